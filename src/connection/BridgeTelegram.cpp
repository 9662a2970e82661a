#include "BridgeTelegram.h"

namespace {
// Writes `value` zero-padded to `width` digits. Frames are built for every request, so the
// usual case is written straight into the frame; a value the field cannot hold goes the
// general way, in full, as the format comment says.
void AppendDigits(QByteArray& frame, int value, int width)
{
    char digits[6];
    Q_ASSERT(width <= int(sizeof digits));
    int limit = 1;
    for (int i = 0; i < width; ++i)
        limit *= 10;
    if (value < 0 || value >= limit) {
        frame.append(QByteArray::number(value).rightJustified(width, '0'));
        return;
    }
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = char('0' + value % 10);
        value /= 10;
    }
    frame.append(digits, width);
}

// The number in bytes [from, from + width). Every answer carries three of them, nearly
// always plain digits, which are read in place; anything else is left to toInt() and its
// rules (signs, blanks, 0 for no number).
int ReadNumber(const QByteArray& bytes, int from, int width)
{
    int value = 0;
    for (int i = from; i < from + width; ++i) {
        const char c = bytes.at(i);
        if (c < '0' || c > '9')
            return bytes.mid(from, width).toInt();
        value = value * 10 + (c - '0');
    }
    return value;
}
}

BridgeTelegram::BridgeTelegram(int command, int sequence, const QString& payload)
    : command(command), sequence(sequence), payload(payload)
{
    const QByteArray bytes = payload.toUtf8();
    length = bytes.size() + EmptyLength;
    frame.reserve(length + 8);
    frame.append('@');
    AppendDigits(frame, length, 6);
    frame.append(';');
    AppendDigits(frame, command, 3);
    frame.append(';');
    AppendDigits(frame, sequence, 6);
    frame.append(';');
    frame.append(bytes).append(';');
}

BridgeTelegram::BridgeTelegram(const QByteArray& frame)
{
    Parse(frame);
}

BridgeTelegram::BridgeTelegram(const QString& frame)
{
    Parse(frame.toUtf8());
}

bool BridgeTelegram::Parse(const QByteArray& bytes)
{
    frame = bytes;
    length = 0;
    command = 0;
    sequence = 0;
    payload.clear();
    if (bytes.size() < HeaderSize || bytes.at(0) != '@')
        return false;
    // toInt() gives 0 for anything that is not a number, as the protocol wants.
    length = ReadNumber(bytes, 1, 6);
    command = ReadNumber(bytes, 8, 3);
    sequence = ReadNumber(bytes, 12, 6);
    // The whole body, decoded in place rather than from a copy: invalid and cut sequences become
    // U+FFFD, so the text is always valid and framing it again gives the same text back.
    payload = QString::fromUtf8(bytes.constData() + HeaderSize, bytes.size() - HeaderSize);
    return true;
}

QString BridgeTelegram::GetPayload() const
{
    // One character, which may be a surrogate pair: half of one would be no text at all.
    QString text = payload;
    const int size = text.size();
    text.chop(size >= 2 && text.at(size - 1).isLowSurrogate() && text.at(size - 2).isHighSurrogate() ? 2 : 1);
    return text;
}
