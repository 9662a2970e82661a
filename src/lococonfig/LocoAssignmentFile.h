#pragma once

#include "LocoAssignment.h"

#include <QString>
#include <QVector>

// The assignment file "locos.cfg": an ini file of the Qt settings class with one group per
// configuration, its "filename" and the array "locos" of "loco".
class LocoAssignmentFile
{
public:
    // One entry per group, groups sorted by name; a missing or unreadable file gives none, and
    // so does one that holds a serialised value (see IniValueScanner), which it never should.
    static QVector<LocoAssignment> Read(const QString& path);
    // Replaces the whole file by the list; false when the file could not be written. A list
    // with a configuration name that would not read back as itself (see UsableName) is not
    // written at all: the file stays as it was. A file that holds a serialised value (which
    // Read does not read) is first moved aside to "<file>.damaged".
    static bool Write(const QString& path, const QVector<LocoAssignment>& list);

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
};
