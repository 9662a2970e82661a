// Feeds arbitrary text to the readers of the web service's answers: the version file and the
// login reply.
#include "LoginReply.h"
#include "VersionNumber.h"

#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const auto version = VersionNumber::Parse(text);
    const auto builtIn = VersionNumber::Parse("1.1.1.279");
    if (version && builtIn && version->Compare(*builtIn) != -builtIn->Compare(*version))
        __builtin_trap();
    const LoginReply reply = LoginReply::Parse(text);
    if (reply.success == reply.failText.isEmpty())
        return 0;
    __builtin_trap();
}
