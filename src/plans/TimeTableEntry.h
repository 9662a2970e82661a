#pragma once

#include "RoadMapEntry.h"
#include "TimeTableEntryType.h"

#include <QString>
#include <QTypeInfo>

// One row of a timetable: a road-map point with times, its kind and a remark.
// Elevation and Slope are carried but not stored in timetable files.
struct TimeTableEntry : RoadMapEntry
{
    QString Arrival;         // "HH:mm:ss"
    QString Departure;       // "HH:mm:ss"
    int Type = Leer;         // a TimeTableEntryType value, or whatever number the file held
    QString Remark;
    QString CalculatedTime;  // passing time worked out by the EbuLa display; never in a file
};

// Only QStrings and numbers: moved in memory as a block when a vector grows.
Q_DECLARE_TYPEINFO(TimeTableEntry, Q_MOVABLE_TYPE);

// The row a road-map point stands for: position, limit and texts, no height, times or kind.
TimeTableEntry RoadMapEntryToTimeTableEntry(const RoadMapEntry& point);
