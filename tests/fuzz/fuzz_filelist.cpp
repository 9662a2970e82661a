// Feeds arbitrary bytes to the shared-file list reader, as the web service's reply body. The
// reader must end (at the text's end or its first XML error) with the entries read so far; the
// same body must always give the same list, and each entry's category is what the rules allow.
#include "SharedFileList.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), int(size));
    const SharedFileList list = ReadSharedFileList(body);
    if (list.hasError == list.errorText.isEmpty()) {
        std::fprintf(stderr, "error flag and error text disagree\n");
        std::abort();
    }
    const SharedFileList again = ReadSharedFileList(body);
    if (again.entries.size() != list.entries.size() || again.errorText != list.errorText) {
        std::fprintf(stderr, "two reads of one body differ\n");
        std::abort();
    }
    for (const FileListEntry& entry : list.entries) {
        if (entry.state != 0 || !entry.localVersion.isEmpty()) {
            std::fprintf(stderr, "an entry came out compared\n");
            std::abort();
        }
        // The version rule and the name guard take any text.
        (void)CompareSharedFileVersions(entry.Version, entry.Basename);
        (void)IsPlainSharedFileName(entry.Basename);
    }
    return 0;
}
