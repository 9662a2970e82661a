// Feeds arbitrary bytes as "locos.cfg" to the assignment reader, then saves what it read over
// it. Both go through the Qt settings class, which only works on files, so each input goes to
// a temporary file. Each run takes a new name: the settings class keeps what it parsed per
// file name and, for a file of the same size written within the same millisecond, would hand
// back the last input.
#include "LocoAssignmentFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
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
    // Saving goes through the same settings class, which first parses the old file. What a
    // write reports as saved must read back as written: every entry, under its own name (two
    // entries of one name are one group, the later one's).
    if (LocoAssignmentFile::Write(path, list)) {
        QMap<QString, LocoAssignment> written;
        for (const LocoAssignment& entry : list)
            written.insert(entry.configName, entry);
        // Read from a copy under a new name: the settings class would answer the same name from
        // what it holds in memory, not from the disk. An empty list may leave no file at all.
        const QString copy = path + QStringLiteral(".back");
        if (QFile::exists(path) && !QFile::copy(path, copy))
            __builtin_trap();
        const QVector<LocoAssignment> back = LocoAssignmentFile::Read(copy);
        QFile::remove(copy);
        if (back.size() != written.size())
            __builtin_trap();
        for (const LocoAssignment& entry : back) {
            const auto found = written.constFind(entry.configName);
            if (found == written.constEnd() || found->fileName != entry.fileName || found->locos != entry.locos)
                __builtin_trap();
        }
    }
    QFile::remove(path);
    // A file the writer could not read is kept beside it.
    QFile::remove(path + ".damaged");
    return 0;
}
