// Feeds arbitrary bytes to the reader of a running-distance file's first line.
#include "RunningDistanceFile.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RunningDistanceFile::ParseFirstLine(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    return 0;
}
