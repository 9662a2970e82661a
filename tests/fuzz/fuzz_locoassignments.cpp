// Feeds arbitrary bytes as "locos.cfg" to the assignment reader, then saves what it read over
// it. Both go through the Qt settings class, which only works on files, so each input goes to
// a temporary file. Each run takes a new name: the settings class keeps what it parsed per
// file name and, for a file of the same size written within the same millisecond, would hand
// back the last input.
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

    const QVector<LocoAssignment> list = LocoAssignmentFile::Read(path);
    for (const LocoAssignment& entry : list) {
        const QString plain = LocoAssignmentFile::PlainFileName(entry.fileName);
        // The name is joined to the configuration folder: it must never lead out of it.
        if (plain.contains(QLatin1Char('/')) || plain.contains(QLatin1Char('\\')) || plain == QLatin1String("..")
            || plain == QLatin1String("."))
            __builtin_trap();
        LocoAssignmentFile::BaseName(plain);
    }
    // Saving goes through the same settings class, which first parses the old file.
    LocoAssignmentFile::Write(path, list);
    QFile::remove(path);
    return 0;
}
