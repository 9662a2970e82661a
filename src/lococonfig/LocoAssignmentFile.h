#pragma once

#include "IniFileGuard.h"
#include "LocoAssignment.h"

#include <QString>
#include <QVector>
#include <functional>

// The assignment file "locos.cfg": an ini file of the Qt settings class with one group per
// configuration, its "filename" and the array "locos" of "loco".
class LocoAssignmentFile
{
public:
    // One entry per group, groups sorted by name; a missing file gives none. A file the
    // settings class must not parse (see IniFileGuard: a serialised value, no text) gives none
    // either: it is moved aside to "<file>.damaged" and the move is reported.
    static QVector<LocoAssignment> Read(const QString& path);
    // Replaces the whole file by the list; false when the file could not be written. A list
    // with a configuration name that would not read back as itself (see UsableName) is not
    // written at all: the file stays as it was. A file that Read would not read is first moved
    // aside as Read does.
    static bool Write(const QString& path, const QVector<LocoAssignment>& list);

    // Where a file moved aside (or one in the way that could not be moved) is said, one line
    // each; the main window points it at its log pane. Unset, the debug output alone has it.
    static void SetDamageReport(std::function<void(const QString&)> report);

    // Whether `configName` can name a group of the file and be read back unchanged: not
    // empty (the settings class would put the entry at the top level, where it reads back as
    // a phantom "locos" group), without "/" (a group separator), and not "general" in another
    // case than "General" (the settings class's name for the top level, read back as that).
    static bool UsableName(const QString& configName);

    // The last component of a stored file name, whether its folders are separated by "/" or
    // "\" (names stored on Windows); empty when nothing usable is left ("", ".", "..").
    static QString PlainFileName(const QString& storedName);
    // A plain file name without its last suffix.
    static QString BaseName(const QString& plainName);

private:
    static bool MoveAsideWhenUnreadable(const QString& path);
    // Says where a file that could not be read went (`aside`), or that it could not be moved.
    static void ReportMove(const QString& path, IniFileGuard::Problem problem, const QString& aside);

    static std::function<void(const QString&)> damageReport;
};
