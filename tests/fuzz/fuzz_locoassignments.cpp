// Feeds arbitrary bytes as "locos.cfg" to the assignment reader. The reader goes through the
// Qt settings class, which only reads files, so each input goes to a temporary file. Each run
// takes a new name: the settings class keeps what it parsed per file name and, for a file of
// the same size written within the same millisecond, would hand back the last input.
#include "LocoAssignmentFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char arg0[] = "fuzz_locoassignments";
    static char* argv[] = {arg0, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir folder;
    static quint64 run = 0;
    const QString path = folder.filePath(QStringLiteral("locos-%1.cfg").arg(++run));

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        __builtin_trap();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();

    for (const LocoAssignment& entry : LocoAssignmentFile::Read(path)) {
        const QString plain = LocoAssignmentFile::PlainFileName(entry.fileName);
        // The name is joined to the configuration folder: it must never lead out of it.
        if (plain.contains(QLatin1Char('/')) || plain.contains(QLatin1Char('\\')) || plain == QLatin1String("..")
            || plain == QLatin1String("."))
            __builtin_trap();
        LocoAssignmentFile::BaseName(plain);
    }
    QFile::remove(path);
    return 0;
}
