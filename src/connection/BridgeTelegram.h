#pragma once

#include <QByteArray>
#include <QString>

// One frame of the Kestrelink bridge protocol:
//   "@" LLLLLL ";" CCC ";" SSSSSS ";" payload ";"
// L counts the UTF-8 bytes from the first command digit to the final ";" (payload bytes
// + 12), so a frame is L + 8 bytes long. The payload is not escaped and may hold ";";
// only the length tells where it ends.
class BridgeTelegram
{
public:
    // The largest length the six digits can carry.
    static constexpr int MaxLength = 999999;
    // Length field of a frame whose payload is empty.
    static constexpr int EmptyLength = 12;
    // Bytes before the payload: "@LLLLLL;CCC;SSSSSS;".
    static constexpr int HeaderSize = 19;

    BridgeTelegram() = default;
    // Builds the frame. Numbers wider than their field are written in full and break the
    // format: senders check GetLength() against MaxLength and keep their numbers in range.
    BridgeTelegram(int command, int sequence, const QString& payload);
    // Keeps the bytes as the frame and parses them.
    explicit BridgeTelegram(const QByteArray& frame);
    explicit BridgeTelegram(const QString& frame);

    // Splits `frame` into its fields. Fewer than 19 bytes or no leading "@": false, numbers 0
    // and payload empty. Separators and the length's agreement with the size are not checked;
    // a field that is no number reads as 0.
    bool Parse(const QByteArray& frame);

    QByteArray GetFrame() const { return frame; }
    // The payload without its last character, which in a received frame is the final ";".
    QString GetPayload() const;
    int GetLength() const { return length; }
    int GetCommand() const { return command; }
    int GetSequence() const { return sequence; }

private:
    QByteArray frame;
    int length = 0;
    int command = 0;
    int sequence = 0;
    // Built: the payload as given. Parsed: the decoded bytes from offset 19 to the end.
    QString payload;
};
