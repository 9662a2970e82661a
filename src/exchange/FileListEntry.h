#pragma once

#include <QMetaType>
#include <QString>

// One file of the web service's shared-file list, and how it compares with the local copy.
struct FileListEntry
{
    // 0 not compared, 1 no local copy, 2 the server's version is newer, 3 same version,
    // 4 the local version is newer.
    quint8 state = 0;
    QString Name;
    QString Author;
    QString Version;
    // The local copy's version, trimmed; empty until a local copy was read.
    QString localVersion;
    // 1 road map, 2 timetable, 3 loco configuration; 0 when the list named none.
    quint8 type = 0;
    QString Description;
    QString LastUpdate;
    QString Scenario;
    // The path on the server, relative to the base address (it starts with ".").
    QString Filename;
    // The name in the local folder of its category.
    QString Basename;
    QString UID;
};
Q_DECLARE_TYPEINFO(FileListEntry, Q_MOVABLE_TYPE);
