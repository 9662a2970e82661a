/*
 * Turns a road map into a timetable the displays can follow: header texts and Unit carry over, and
 * each point becomes one row, in order.
 */
#include "TrainTimeTable.h"

TrainTimeTable RoadMapToTimeTable(const RoadMap& map)
{
    TrainTimeTable table;
    table.FilePath = map.FilePath;
    table.Nickname = map.Nickname;
    table.Name = map.Name;
    table.CreateDate = map.CreateDate;
    table.LastUpdateDate = map.LastUpdateDate;
    table.ExpiryDate = map.ExpiryDate;
    table.Version = map.Version;
    table.UID = map.UID;
    table.Unit = map.Unit;
    // The road map's Name becomes ScheduleID, the title shown in timetable lists.
    table.ScheduleID = map.Name;
    // Type 2 is one the timetable reader accepts.
    table.FileType = 2;
    // Reserved once, so the loop appends without regrowing.
    table.Entries.reserve(map.Entries.size());
    for (const RoadMapEntry& point : map.Entries)
        table.Entries.append(RoadMapEntryToTimeTableEntry(point));
    return table;
}
