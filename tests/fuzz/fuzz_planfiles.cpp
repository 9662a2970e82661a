// Feeds arbitrary bytes to the road-map and timetable readers in all their forms. Where a read
// succeeds, the plan is written, read back and written again: plans travel between users, so
// what one installation writes must read back to the same file.
#include "PlanFiles.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
void Fail(const char* what, const QByteArray& first, const QByteArray& second)
{
    std::fprintf(stderr, "%s\nfirst write:\n%s\nsecond write:\n%s\n", what, first.toHex().constData(),
                 second.toHex().constData());
    std::abort();
}

void CheckRoadMapSettles(const RoadMap& map)
{
    const QByteArray first = RoadMapBytes(map);
    RoadMap again;
    ReadRoadMapBytes(first, map.FilePath, again);
    const QByteArray second = RoadMapBytes(again);
    if (first != second)
        Fail("road map changed between two writes", first, second);
}

void CheckTimeTableSettles(const TrainTimeTable& table)
{
    const QByteArray first = TimeTableBytes(table);
    TrainTimeTable again;
    if (!ReadTimeTableBytes(first, table.FilePath, again, false))
        Fail("written timetable refused", first, QByteArray());
    const QByteArray second = TimeTableBytes(again);
    if (first != second)
        Fail("timetable changed between two writes", first, second);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));

    RoadMap map;
    ReadRoadMapBytes(bytes, "fuzz.sfp", map);
    CheckRoadMapSettles(map);
    CheckTimeTableSettles(RoadMapToTimeTable(map));

    TrainTimeTable table;
    if (ReadTimeTableBytes(bytes, "fuzz.tfp", table, false))
        CheckTimeTableSettles(table);

    TrainTimeTable header;
    ReadTimeTableBytes(bytes, "fuzz.tfp", header, true);
    TrainTimeTable kept;
    ReadTimeTableHeaderBytes(bytes, kept);
    return 0;
}
