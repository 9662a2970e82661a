#pragma once

#include <QString>
#include <QTypeInfo>

// One point of a road map, in line order.
struct RoadMapEntry
{
    int Index = -1;        // row number as read; the writers put a running number in its place
    float Lat = 0;         // degrees
    float Lon = 0;         // degrees
    float Elevation = 0;   // metres
    float Slope = 0;       // the simulator's gradient value
    float Distance = 0;    // along the line, in the plan's Unit
    int Speed = 0;         // km/h from here on; 0: the nearest earlier non-zero limit goes on
    QString Station;       // operating point or signal
    QString Symbol;        // mark shown at the point
    QString Gradient;      // gradient class
};

// Only QStrings and numbers: moved in memory as a block when a vector grows.
Q_DECLARE_TYPEINFO(RoadMapEntry, Q_MOVABLE_TYPE);
