// Feeds arbitrary bytes to the bridge frame parser, as a peer could send them.
#include "BridgeTelegram.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    BridgeTelegram telegram(bytes);
    telegram.GetPayload();
    // The text path of the client: decoded first, encoded again by the constructor.
    BridgeTelegram fromText(QString::fromUtf8(bytes));
    fromText.GetPayload();
    return 0;
}
