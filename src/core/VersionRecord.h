#pragma once

#include <cstdint>

// The file version that the build places into the program's executable on platforms
// without version resources: one constant in the section ".lokarion_version", laid out
// in the executable's own byte order. FileVersionInfo finds and reads it.
struct LokarionVersionRecord
{
    char magic[8];           // "LOKVER01", not terminated
    std::uint16_t fileVersion[4];  // major, minor, build, revision
    std::uint32_t translation;   // language id in the high 16 bits, code page in the low 16 bits
};

static_assert(sizeof(LokarionVersionRecord) == 20, "the record is read from files by its layout");

#define LOKARION_VERSION_SECTION ".lokarion_version"
#define LOKARION_VERSION_MAGIC "LOKVER01"
