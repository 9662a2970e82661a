#pragma once

#include "RoadMap.h"
#include "TimeTableEntry.h"

#include <QString>
#include <QVector>

// One train's timetable along a line (".tfp" files).
struct TrainTimeTable
{
    QString FilePath;  // where it was last read from; never written into a file
    QString Nickname;
    QString Name;
    QString Description;  // may hold line breaks
    QString Scenario;
    QString CreateDate;
    QString LastUpdateDate;
    QString ExpiryDate;
    QString ScheduleID;  // the title shown in lists of timetables
    QString TrainNumber;
    int TrainWeight = 0;  // tonnes; 0 or less: not given
    int TrainLength = 0;  // metres; 0 or less: not given
    QString Version = QStringLiteral("0");
    QString UID;
    int Vmax = 0;  // km/h; 0 or less: not given
    int Unit = 0;
    int FileType = 2;  // 2 timetable (the reader also accepts 0)
    QVector<TimeTableEntry> Entries;
};

// A road map as a timetable without times, train data or stops, so that the displays can
// follow a plain road map. Keeps the road map's FilePath.
TrainTimeTable RoadMapToTimeTable(const RoadMap& map);
