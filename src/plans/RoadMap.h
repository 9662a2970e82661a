#pragma once

#include "RoadMapEntry.h"

#include <QString>
#include <QVector>

// A road map: a line as a sequence of points (".sfp" files).
struct RoadMap
{
    QString FilePath;  // where it was last read from; never written into a file
    QString Nickname;
    QString Name;
    QString CreateDate;      // "dd.MM.yyyy"
    QString LastUpdateDate;  // "dd.MM.yyyy"
    QString ExpiryDate;      // "dd.MM.yyyy"
    QString Version = QStringLiteral("0");
    QString UID;
    int Unit = 0;      // of every Distance: 0 kilometres, 1 statute miles
    int FileType = 1;  // 1 road map
    QVector<RoadMapEntry> Entries;
};
