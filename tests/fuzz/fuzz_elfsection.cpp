// Feeds arbitrary bytes as an executable to the reader of the file-version record.
#include "ElfSectionReader.h"
#include "VersionRecord.h"

#include <QBuffer>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ElfSectionReader reader(&buffer);
    const QByteArray record = reader.Section(LOKARION_VERSION_SECTION, sizeof(LokarionVersionRecord));
    if (!record.isEmpty() && record.size() != int(sizeof(LokarionVersionRecord)))
        __builtin_trap();
    return 0;
}
