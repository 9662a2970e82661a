// Feeds arbitrary bytes to the frame parser of the bridge protocol, then builds a frame from
// what it read, as the client does when it answers with the same numbers.
#include "BridgeTelegram.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    BridgeTelegram telegram(bytes);
    const QString payload = telegram.GetPayload();
    BridgeTelegram rebuilt(telegram.GetCommand(), telegram.GetSequence(), payload);
    // A frame that ends as a received one does (with its ";") must come back the same when
    // its fields are framed again. Negative numbers do not fit the zero-padded fields; the
    // program only frames its own commands and sequence numbers, which never are.
    const BridgeTelegram reparsed(rebuilt.GetFrame());
    if (bytes.size() >= BridgeTelegram::HeaderSize && bytes.startsWith('@') && bytes.endsWith(';')
        && telegram.GetCommand() >= 0 && telegram.GetSequence() >= 0
        && (reparsed.GetCommand() != telegram.GetCommand() || reparsed.GetSequence() != telegram.GetSequence()
            || reparsed.GetPayload() != payload))
        __builtin_trap();
    BridgeTelegram fromText(QString::fromUtf8(bytes));
    fromText.GetPayload();
    return 0;
}
