// Feeds arbitrary bytes to the road-map and timetable readers in all their forms. Where a read
// succeeds, the plan is written, read back and written again: plans travel between users, so
// what one installation writes must read back to the same file. The header-only readers must
// agree with the full reader.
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

    // The header-only read finds the header lines its own way: it must find the same ones.
    TrainTimeTable header;
    const bool headerResult = ReadTimeTableBytes(bytes, "fuzz.tfp", header, true);
    TrainTimeTable full;
    const bool fullResult = ReadTimeTableBytes(bytes, "fuzz.tfp", full, false);
    full.Entries.clear();
    if (headerResult != fullResult || TimeTableBytes(header) != TimeTableBytes(full))
        Fail("header-only read differs from the full read", TimeTableBytes(header), TimeTableBytes(full));
    TrainTimeTable kept;
    kept.FilePath = "fuzz.tfp";
    ReadTimeTableHeaderBytes(bytes, kept);
    if (fullResult && TimeTableBytes(kept) != TimeTableBytes(full))
        Fail("header reader differs from the full read", TimeTableBytes(kept), TimeTableBytes(full));
    return 0;
}
