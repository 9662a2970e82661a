// Feeds arbitrary bytes to both readers of the simulator's route files, and each line of the
// input, as a package entry name, to the entry check: an accepted name whose target lies
// outside the target folder traps.
#include "RouteFiles.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
void CheckEntry(const QString& name)
{
    const QString folder = "/target/route";
    const QString target = PackageEntryTarget(folder, name);
    if (target.isEmpty())
        return;
    // Where the system would put it, with both separators read as one.
    const QString cleaned = QDir::cleanPath(QString(target).replace('\\', '/'));
    if (!cleaned.startsWith(folder + "/")) {
        std::fprintf(stderr, "entry \"%s\" accepted with target \"%s\"\n", qPrintable(name), qPrintable(target));
        std::abort();
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QString name;
    QString error;
    ReadRouteDisplayName(bytes, name, error);
    QString scenario;
    ReadScenarioDisplayName(bytes, scenario, error);
    if (scenario.length() > 0 && scenario.length() <= 2) {
        std::fprintf(stderr, "short scenario name taken\n");
        std::abort();
    }

    const QList<QByteArray> lines = bytes.split('\n');
    for (const QByteArray& line : lines) {
        CheckEntry(QString::fromUtf8(line));
        CheckEntry(QString::fromLatin1(line));
        QString folder;
        if (IsPackedScenarioProperties(QString::fromUtf8(line), folder) && (folder.contains('/') || folder.isEmpty())) {
            std::fprintf(stderr, "packed scenario folder \"%s\"\n", qPrintable(folder));
            std::abort();
        }
    }
    return 0;
}
