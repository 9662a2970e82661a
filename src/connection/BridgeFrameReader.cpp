#include "BridgeFrameReader.h"

#include "BridgeTelegram.h"

namespace {
// "@LLLLLL;CCC;SSSSSS;": what each byte of a header must be, 'd' for a digit.
constexpr char headerShape[] = "@dddddd;ddd;dddddd;";
constexpr int headerBytes = BridgeTelegram::HeaderSize;
// Where the length's digits are.
constexpr int lengthFrom = 1;
constexpr int lengthTo = 7;

bool ByteFits(char byte, char shape)
{
    return shape == 'd' ? byte >= '0' && byte <= '9' : byte == shape;
}

// Whether a header may start at `at`, judged on the header bytes that are here. `length` is
// the frame's length field once the whole header is here, -1 before.
bool MayStartFrame(const QByteArray& buffer, int at, int& length)
{
    const int here = qMin(buffer.size() - at, headerBytes);
    for (int i = 1; i < here; ++i)
        if (!ByteFits(buffer[at + i], headerShape[i]))
            return false;
    length = -1;
    if (here < lengthTo)
        return true;
    int value = 0;
    for (int i = lengthFrom; i < lengthTo; ++i)
        value = value * 10 + (buffer[at + i] - '0');
    // Every frame has its command, number and final ";" after the length: a shorter length
    // announces no frame, and waiting for one would wait for nothing.
    if (value < BridgeTelegram::EmptyLength)
        return false;
    if (here == headerBytes)
        length = value;
    return true;
}

// Whether a header starts anywhere in [from, to) of `buffer`, all of its bytes here.
bool HoldsHeader(const QByteArray& buffer, int from, int to)
{
    for (int at = buffer.indexOf('@', from); at >= 0 && at < to && at + headerBytes <= buffer.size();
         at = buffer.indexOf('@', at + 1)) {
        int length = -1;
        if (MayStartFrame(buffer, at, length))
            return true;
    }
    return false;
}

// Whether a header begins in [from, end) of `buffer`: an "@" whose bytes up to `end` are all
// right for one.
bool BeginsHeader(const QByteArray& buffer, int from, int end)
{
    for (int at = buffer.indexOf('@', from); at >= 0 && at < end; at = buffer.indexOf('@', at + 1)) {
        int i = 1;
        while (i < headerBytes && at + i < end && ByteFits(buffer[at + i], headerShape[i]))
            ++i;
        if (i == headerBytes || at + i == end)
            return true;
    }
    return false;
}

// Whether the frame of `length` at `at`, all of it here, ends where its length says: with its
// final ";" and with no other frame begun inside it. A frame cut short and followed by the next
// one would otherwise swallow that one's first bytes as its own. Judged on the frame's own
// bytes alone, so that it does not matter how the stream was cut into reads.
bool EndsWhereItSays(const QByteArray& buffer, int at, int length)
{
    const int end = at + lengthTo + 1 + length;
    return buffer[end - 1] == ';' && !BeginsHeader(buffer, at + headerBytes, end);
}
}

BridgeFrameReader::Piece BridgeFrameReader::Next(QByteArray& bytes)
{
    int length = -1;
    int at = buffer.indexOf('@');
    while (at >= 0) {
        if (MayStartFrame(buffer, at, length)) {
            // Not whole yet: waited for, unless the next frame has begun inside it. Whole: a
            // frame, or no frame, and the search goes on.
            if (length < 0)
                break;
            if (buffer.size() < at + lengthTo + 1 + length) {
                if (!HoldsHeader(buffer, at + headerBytes, buffer.size()))
                    break;
            } else if (EndsWhereItSays(buffer, at, length)) {
                break;
            }
        }
        at = buffer.indexOf('@', at + 1);
    }
    const int junk = at < 0 ? buffer.size() : at;
    if (junk > 0) {
        bytes = buffer.left(junk);
        buffer.remove(0, junk);
        return Piece::Junk;
    }
    if (buffer.isEmpty() || length < 0 || buffer.size() < lengthTo + 1 + length)
        return Piece::None;
    bytes = buffer.left(lengthTo + 1 + length);
    buffer.remove(0, lengthTo + 1 + length);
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
