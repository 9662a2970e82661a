#include "BridgeFrameReader.h"

namespace {
// "@", six length digits, ";".
constexpr int headerBytes = 8;

// Whether a header may start at `at`, judged on the header bytes that are here. `length` is
// the frame's length field once all eight are here, -1 before.
bool MayStartFrame(const QByteArray& buffer, int at, int& length)
{
    const int here = qMin(buffer.size() - at, headerBytes);
    int value = 0;
    for (int i = 1; i < here && i < headerBytes - 1; ++i) {
        const char c = buffer[at + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (here < headerBytes) {
        length = -1;
        return true;
    }
    // A length of 0 announces no body: no frame, and waiting for one would wait for nothing.
    length = value;
    return buffer[at + headerBytes - 1] == ';' && value > 0;
}
}

BridgeFrameReader::Piece BridgeFrameReader::Next(QByteArray& bytes)
{
    int length = -1;
    int at = buffer.indexOf('@');
    while (at >= 0 && !MayStartFrame(buffer, at, length))
        at = buffer.indexOf('@', at + 1);
    const int junk = at < 0 ? buffer.size() : at;
    if (junk > 0) {
        bytes = buffer.left(junk);
        buffer.remove(0, junk);
        return Piece::Junk;
    }
    if (buffer.isEmpty() || length < 0 || buffer.size() < headerBytes + length)
        return Piece::None;
    bytes = buffer.left(headerBytes + length);
    buffer.remove(0, headerBytes + length);
    return Piece::Frame;
}

bool BridgeFrameReader::HoldsFrameBegun() const
{
    BridgeFrameReader rest = *this;
    QByteArray piece;
    while (rest.Next(piece) != Piece::None) {
    }
    return !rest.IsEmpty();
}
