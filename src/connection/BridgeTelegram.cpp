#include "BridgeTelegram.h"

namespace {
QByteArray Digits(int value, int width)
{
    return QByteArray::number(value).rightJustified(width, '0');
}
}

BridgeTelegram::BridgeTelegram(int command, int sequence, const QString& payload)
    : command(command), sequence(sequence), payload(payload)
{
    const QByteArray bytes = payload.toUtf8();
    length = bytes.size() + EmptyLength;
    frame.reserve(length + 8);
    frame.append('@').append(Digits(length, 6)).append(';');
    frame.append(Digits(command, 3)).append(';');
    frame.append(Digits(sequence, 6)).append(';');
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
    length = bytes.mid(1, 6).toInt();
    command = bytes.mid(8, 3).toInt();
    sequence = bytes.mid(12, 6).toInt();
    payload = QString::fromUtf8(bytes.mid(HeaderSize));
    return true;
}

QString BridgeTelegram::GetPayload() const
{
    QString text = payload;
    text.chop(1);
    return text;
}
