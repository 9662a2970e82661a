// The ES44AC track display following a 5,000-row plan that the train does not reach (every
// row is examined on every tick), beside a bare loop of GreatCircleDistance over the same rows
// measured in the same run. GUI-thread CPU time, median of many runs; the heap allocations of
// one follow are counted as well: the plan must not be copied and no row may allocate.
// Goal: following costs at most 1.5 times the bare loop.
// Run: build/bench/bench_us_follow [runs]

#include "AppSettings.h"
#include "ClickedLabelUs.h"
#include "GeoHelpers.h"
#include "PlanFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "TickBench.h"
#include "TrainData.h"
#include "WidgetES44AC.h"

#include <QApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QTableWidget>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {
std::atomic<long> allocations {0};

constexpr int kRows = 5000;

TrainTimeTable MakePlan()
{
    TrainTimeTable table;
    table.ScheduleID = "Long Line";
    table.Scenario = "Far away";
    table.TrainNumber = "Q 5000";
    for (int i = 0; i < kRows; ++i) {
        TimeTableEntry e;
        // About 100 km north of the train and beyond, one row every 11 m.
        e.Lat = 51.0f + i * 1e-4f;
        e.Lon = 8.0f + (i % 100) * 1e-4f;
        e.Distance = i * 0.011f;
        e.Station = i % 50 == 0 ? QString("Halt %1").arg(i) : QString("Sig %1").arg(i);
        e.Type = i % 50 == 0 ? Haltestelle : Leer;
        table.Entries << e;
    }
    return table;
}

double MedianCpu(int runs, const std::function<void()>& once)
{
    for (int i = 0; i < runs / 10 + 1; ++i)
        once();
    std::vector<double> times;
    times.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        const double start = TickBench::ThreadCpuMicroseconds();
        once();
        times.push_back(TickBench::ThreadCpuMicroseconds() - start);
    }
    return TickBench::Median(std::move(times));
}
}

// Every heap allocation of the process, Qt's containers (which call malloc) included:
// glibc's allocator behind a counting front.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);

void* malloc(std::size_t size)
{
    ++allocations;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size)
{
    ++allocations;
    return __libc_calloc(count, size);
}
void* realloc(void* pointer, std::size_t size)
{
    ++allocations;
    return __libc_realloc(pointer, size);
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareTestProcess();
    QApplication app(argc, argv);
    PrepareTestApplication();
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    TestSettingsFile::Write();
    const int runs = argc > 1 ? std::max(11, QByteArray(argv[1]).toInt()) : 501;

    const QString folder = TestSettingsFile::WorkFolder() + "/traintimetables";
    QDir().mkpath(folder);
    if (!WriteTimeTable(folder + "/long.tfp", MakePlan()))
        qFatal("cannot write the plan");

    // Loaded as the driver does it: "Track", "Select Track", the row, "Load Track".
    AppSettings settings;
    TrainData train;  // no position yet: the list is not filtered
    WidgetES44AC screen(nullptr, &settings, &train);
    const long beforeLoad = allocations;
    screen.ShowTrackSelection();
    screen.findChild<QTableWidget*>("tableWidget_tracks")->setCurrentCell(0, 0);
    emit screen.findChild<ClickedLabelUs*>("label_top_0")->clicked();
    const QVector<TimeTableEntry>& entries = screen.Plan().Entries;
    if (screen.PageMode() != 1 || entries.size() != kRows)
        qFatal("plan not loaded (%d rows)", int(entries.size()));
    // The count must see Qt's allocations too, or its figure below would mean nothing.
    if (allocations - beforeLoad < kRows)
        qFatal("allocations are not counted");

    train.latitude = 50.0f;
    train.longitude = 8.0f;
    screen.FollowTimeTable();
    if (screen.CurrentEntryIndex() != -1)
        qFatal("the train reaches row %d", screen.CurrentEntryIndex());

    const long before = allocations;
    screen.FollowTimeTable();
    const long perFollow = allocations - before;

    const double follow = MedianCpu(runs, [&] { screen.FollowTimeTable(); });
    volatile int reached = 0;
    const double loop = MedianCpu(runs, [&] {
        const double tolerance = 0.05;
        int found = -1;
        for (int i = 0; i < entries.size(); ++i) {
            if (tolerance >= double(GreatCircleDistance(entries[i].Lat, entries[i].Lon, train.latitude, train.longitude)))
                found = i;
        }
        reached = found;
    });

    std::printf("ES44AC track display, plan of %d rows not reached (median of %d, GUI-thread CPU)\n", kRows, runs);
    std::printf("  FollowTimeTable                   %9.1f us  %ld heap allocations per follow\n", follow, perFollow);
    std::printf("  GreatCircleDistance loop (floor)  %9.1f us\n", loop);
    std::printf("  follow / loop = %.3f (goal <= 1.5)\n", follow / loop);
    return 0;
}
