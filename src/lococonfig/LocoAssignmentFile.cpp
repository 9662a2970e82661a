#include "LocoAssignmentFile.h"

#include "IniFileGuard.h"

#include <QDebug>
#include <QSettings>

#include <algorithm>

namespace {

// The element numbers of the array "locos" of the current group that really stand in the file,
// from 1 to the stored size, in order. Neither the size nor an element number is trusted to
// say how much there is to read: a damaged file claiming two billion elements, or one line
// with a huge number, must not make the program walk or fill that many; the work is bounded by
// the file's own lines.
QVector<int> StoredElements(QSettings& settings, int size)
{
    QVector<int> numbers;
    settings.beginGroup("locos");
    for (const QString& element : settings.childGroups()) {
        bool number = false;
        const int n = element.toInt(&number);
        // "01" is not the key the array convention reads for element 1.
        if (number && n >= 1 && n <= size && element == QString::number(n)
            && settings.contains(element + "/loco"))
            numbers.append(n);
    }
    settings.endGroup();
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

LocoAssignment ReadGroup(QSettings& settings, const QString& group)
{
    LocoAssignment entry;
    entry.configName = group;
    settings.beginGroup(group);
    entry.fileName = settings.value("filename").toString();
    const int size = settings.beginReadArray("locos");
    settings.endArray();
    for (const int n : StoredElements(settings, size))
        entry.locos.append(settings.value(QString("locos/%1/loco").arg(n)).toString());
    settings.endGroup();
    return entry;
}

void WriteGroup(QSettings& settings, const LocoAssignment& entry)
{
    settings.beginGroup(entry.configName);
    settings.setValue("filename", entry.fileName);
    // An entry named twice keeps only its later loco list.
    settings.remove("locos");
    settings.beginWriteArray("locos", entry.locos.size());
    for (int i = 0; i < entry.locos.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue("loco", entry.locos[i]);
    }
    settings.endArray();
    settings.endGroup();
}

QMap<QString, QVariant> AllValues(const QSettings& settings)
{
    QMap<QString, QVariant> values;
    for (const QString& key : settings.allKeys())
        values.insert(key, settings.value(key));
    return values;
}

void ReplaceAllValues(QSettings& settings, const QMap<QString, QVariant>& values)
{
    settings.clear();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(it.key(), it.value());
}

} // namespace

std::function<void(const QString&)> LocoAssignmentFile::damageReport;

void LocoAssignmentFile::SetDamageReport(std::function<void(const QString&)> report)
{
    damageReport = std::move(report);
}

void LocoAssignmentFile::ReportMove(const QString& path, IniFileGuard::Problem problem, const QString& aside)
{
    const QString what = problem == IniFileGuard::Problem::NotText ? "is no readable text" : "could not be read safely";
    const QString line = aside.isEmpty()
                             ? QString("(Main) - %1 %2 and could not be moved aside; it is not used").arg(path, what)
                             : QString("(Main) - %1 %2 and was moved to %3").arg(path, what, aside);
    qDebug().noquote() << line;
    if (damageReport)
        damageReport(line);
}

// The file only ever holds texts; one with a serialised value is damaged or forged, and
// letting the settings class parse it (to read it, or to clear it before a write) could end
// the program; one that is no text gives nothing and would be overwritten by the next save.
// Either is moved aside, unparsed, so that what it held is not lost, and said. False when it
// is still in the way.
bool LocoAssignmentFile::MoveAsideWhenUnreadable(const QString& path)
{
    const IniFileGuard::Problem problem = IniFileGuard::JudgeFile(path);
    if (problem == IniFileGuard::Problem::None)
        return true;
    const QString aside = IniFileGuard::MoveAside(path);
    ReportMove(path, problem, aside);
    return !aside.isEmpty();
}

QVector<LocoAssignment> LocoAssignmentFile::Read(const QString& path)
{
    QVector<LocoAssignment> list;
    if (!MoveAsideWhenUnreadable(path))
        return list;
    const std::unique_ptr<QSettings> settings = IniFileGuard::Open(path);
    for (const QString& group : settings->childGroups()) {
        // A key such as "/" makes the settings class report an empty group: no entry has it.
        if (group.isEmpty())
            continue;
        list.append(ReadGroup(*settings, group));
    }
    return list;
}

bool LocoAssignmentFile::Write(const QString& path, const QVector<LocoAssignment>& list)
{
    for (const LocoAssignment& entry : list) {
        if (!UsableName(entry.configName)) {
            qDebug().noquote() << "LocoAssignmentFile::Write can not store the configuration name \""
                                      + entry.configName + "\" in " + path;
            return false;
        }
    }
    // QSettings writes a temporary file and renames it over the old one, so a failed write
    // leaves the previous assignments in place; the failure shows only in status().
    if (!MoveAsideWhenUnreadable(path)) {
        qDebug().noquote() << "LocoAssignmentFile::Write can not write file " + path;
        return false;
    }
    std::unique_ptr<QSettings> settings = IniFileGuard::Open(path);
    const QMap<QString, QVariant> previous = AllValues(*settings);
    settings->clear();
    for (const LocoAssignment& entry : list)
        WriteGroup(*settings, entry);
    // The file may have been changed into an unreadable one since it was judged above.
    IniFileGuard::SyncReport moved;
    const bool written = IniFileGuard::Sync(settings, &moved);
    if (moved.problem != IniFileGuard::Problem::None)
        ReportMove(path, moved.problem, moved.to);
    if (!written) {
        // Unsaved changes stay in a cache that every QSettings on this file shares for the
        // rest of the run; put the old content back so that later reads match the disk.
        ReplaceAllValues(*settings, previous);
        qDebug().noquote() << "LocoAssignmentFile::Write can not write file " + path;
        return false;
    }
    return true;
}

bool LocoAssignmentFile::UsableName(const QString& configName)
{
    if (configName.isEmpty() || configName.contains(QLatin1Char('/')))
        return false;
    return configName == QLatin1String("General")
           || configName.compare(QLatin1String("general"), Qt::CaseInsensitive) != 0;
}

QString LocoAssignmentFile::PlainFileName(const QString& storedName)
{
    const int slash = qMax(storedName.lastIndexOf('/'), storedName.lastIndexOf('\\'));
    const QString name = storedName.mid(slash + 1);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

QString LocoAssignmentFile::BaseName(const QString& plainName)
{
    const int dot = plainName.lastIndexOf('.');
    return dot < 0 ? plainName : plainName.left(dot);
}
