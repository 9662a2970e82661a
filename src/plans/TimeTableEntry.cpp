#include "TimeTableEntry.h"

// Copies position, speed limit and texts; the row's Index stays as the point read it.
TimeTableEntry RoadMapEntryToTimeTableEntry(const RoadMapEntry& point)
{
    // Arrival, Departure, Remark, Elevation and Slope keep defaults; Type stays Leer.
    TimeTableEntry row;
    row.Index = point.Index;
    row.Lat = point.Lat;
    row.Lon = point.Lon;
    row.Distance = point.Distance;
    row.Speed = point.Speed;
    row.Station = point.Station;
    row.Symbol = point.Symbol;
    row.Gradient = point.Gradient;
    return row;
}
