// The timetable editor with 2,000 rows, each beside a reference measured in the same run:
//  - opening: LoadFile into a shown editor plus the first paint of its table, beside the
//    floor: ReadTimeTable of the same file plus filling a shown plain 13-column QTableWidget
//    of the same size with the same rows as texts, plus its first paint (goal at most 3 x);
//  - one OnTimer (position line and highlight) with every colour already set, beside 2,000
//    GreatCircleDistance calls.
// Both sides run on the thread's CPU clock, so that other work on the machine counts little;
// offscreen, painting happens on that thread too. Each opening starts from a fresh window,
// shown and settled before the clock starts, and ends when the table's viewport has painted
// the loaded rows and the posted events are handled.
// Run: build/bench/bench_timetable_editor [iterations]

#include "AppSettings.h"
#include "GeoHelpers.h"
#include "PlanFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "TrainData.h"
#include "WindowTrainScheduleEditor.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {
constexpr int Rows = 2000;

double ThreadCpuMicroseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

void HandlePendingEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

double MedianUs(int iterations, const std::function<void()>& once)
{
    for (int i = 0; i < 2; ++i) {
        once();  // warm-up
        HandlePendingEvents();
    }
    std::vector<double> samples;
    for (int i = 0; i < iterations; ++i) {
        const double start = ThreadCpuMicroseconds();
        once();
        samples.push_back(ThreadCpuMicroseconds() - start);
        HandlePendingEvents();
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Handles events until `counter` saw a paint after `before`, then what that paint left.
void WaitForPaint(const PaintCounter& counter, int before)
{
    for (int round = 0; round < 10000 && counter.paints == before; ++round)
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The median CPU time of `open` over fresh windows that `make` builds, shows and settles
// outside the clock; `open` fills the window and returns once it has painted.
template <typename Window>
double MedianOpeningUs(int iterations, const std::function<Window*()>& make,
                       const std::function<void(Window*)>& open)
{
    std::vector<double> samples;
    for (int i = 0; i < iterations + 1; ++i) {
        std::unique_ptr<Window> window(make());
        window->show();
        QCoreApplication::processEvents();
        HandlePendingEvents();
        const double start = ThreadCpuMicroseconds();
        open(window.get());
        const double elapsed = ThreadCpuMicroseconds() - start;
        if (i > 0) // the first one warms up
            samples.push_back(elapsed);
        window.reset();
        HandlePendingEvents();
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

TrainTimeTable MakeTimeTable()
{
    TrainTimeTable table;
    table.Name = "Köln - Aachen";
    table.Nickname = "Lokführer";
    table.ScheduleID = "RE 1";
    table.TrainNumber = "RE 10123";
    for (int i = 0; i < Rows; ++i) {
        TimeTableEntry e;
        e.Lat = 50.9f + i * 1e-3f;
        e.Lon = 6.9f - i * 1e-3f;
        e.Distance = i * 0.125f;
        e.Speed = i % 50 == 0 ? 80 + i % 7 * 10 : 0;
        e.Station = QString("Sig %1").arg(i);
        // Every other row a stop with both times, the others passed with a departure time.
        e.Type = i % 2 == 0 ? Haltestelle : Durchfahrt;
        if (i % 2 == 0)
            e.Arrival = QTime(8, 0).addSecs(i * 30).toString("HH:mm:ss");
        e.Departure = QTime(8, 0).addSecs(i * 30 + 20).toString("HH:mm:ss");
        e.Remark = i % 10 == 0 ? "Gleis 2" : QString();
        e.Gradient = "<";
        table.Entries.append(e);
    }
    return table;
}

// The same rows as plain texts: times as they show, the type as its selector shows it.
void FillTexts(QTableWidget& table, const TrainTimeTable& read, const QStringList& typeItems)
{
    const QSignalBlocker blocker(&table);
    table.setUpdatesEnabled(false);
    table.setRowCount(read.Entries.size());
    for (int row = 0; row < read.Entries.size(); ++row) {
        const TimeTableEntry& e = read.Entries.at(row);
        const auto text = [&](int column, const QString& value) { table.setItem(row, column, new QTableWidgetItem(value)); };
        text(0, QString::number(double(e.Lat), 'g', 6));
        text(1, QString::number(double(e.Lon), 'g', 6));
        text(2, "0");
        text(3, "0");
        text(4, QString::number(double(e.Distance), 'g', 6));
        text(5, QString::number(e.Speed));
        text(6, e.Station);
        text(7, e.Symbol);
        text(8, e.Arrival);
        text(9, e.Departure);
        text(10, typeItems.value(e.Type));
        text(11, e.Remark);
        text(12, e.Gradient);
    }
    table.setUpdatesEnabled(true);
}
}

int main(int argc, char** argv)
{
    PrepareTestProcess();
    QApplication app(argc, argv);
    PrepareTestApplication();
    QLoggingCategory::setFilterRules("*.debug=false");
    const int iterations = argc > 1 ? QString(argv[1]).toInt() : 9;

    TestSettingsFile::Write();
    AppSettings settings;
    QTemporaryDir folder;
    const QString path = folder.filePath("bench.tfp");
    if (!WriteTimeTable(path, MakeTimeTable()))
        return 1;

    TrainData train;
    const QStringList typeItems = WindowTrainScheduleEditor::TypeItems();
    QSize tableSize;
    int shownRows = 0;
    const double open = MedianOpeningUs<WindowTrainScheduleEditor>(
        iterations, [&] { return new WindowTrainScheduleEditor(&settings, &train); },
        [&](WindowTrainScheduleEditor* editor) {
            auto* table = editor->findChild<QTableWidget*>("tableWidget_roadmap");
            PaintCounter counter;
            table->viewport()->installEventFilter(&counter);
            editor->LoadFile(path);
            WaitForPaint(counter, 0);
            tableSize = table->size();
            shownRows = table->rowCount();
            table->viewport()->removeEventFilter(&counter);
        });
    if (shownRows != Rows)
        return 2;

    QFont tableFont;
    {
        WindowTrainScheduleEditor probe(&settings, &train);
        tableFont = probe.findChild<QTableWidget*>("tableWidget_roadmap")->font();
    }
    const double floor = MedianOpeningUs<QTableWidget>(
        iterations,
        [&] {
            auto* table = new QTableWidget;
            table->setColumnCount(13);
            table->setFont(tableFont); // the form's 11 points
            table->resize(tableSize); // as large as the editor's table
            return table;
        },
        [&](QTableWidget* table) {
            PaintCounter counter;
            table->viewport()->installEventFilter(&counter);
            TrainTimeTable read;
            ReadTimeTable(path, read, false);
            FillTexts(*table, read, typeItems);
            WaitForPaint(counter, 0);
            table->viewport()->removeEventFilter(&counter);
        });

    WindowTrainScheduleEditor editor(&settings, &train);
    editor.LoadFile(path);
    // The train in the middle of the line: a few rows green, the rest white, set once before.
    train.latitude = 50.9f + Rows / 2 * 1e-3f;
    train.longitude = 6.9f - Rows / 2 * 1e-3f;
    train.gradient = 0.5f;
    editor.OnTimer();
    const double tick = MedianUs(iterations * 10, [&] { editor.OnTimer(); });
    std::vector<float> lats, lons;
    for (int i = 0; i < Rows; ++i) {
        lats.push_back(50.9f + i * 1e-3f);
        lons.push_back(6.9f - i * 1e-3f);
    }
    volatile float sink = 0;
    const double distances = MedianUs(iterations * 10, [&] {
        float sum = 0;
        for (int i = 0; i < Rows; ++i)
            sum += GreatCircleDistance(lats[i], lons[i], train.latitude, train.longitude);
        sink = sink + sum;
    });

    std::printf("opening %d rows (LoadFile + first paint):        median %10.1f us CPU over %d runs\n", Rows, open,
                iterations);
    std::printf("floor (ReadTimeTable + plain text table + paint): median %10.1f us CPU\n", floor);
    std::printf("ratio: %.2fx (goal at most 3x)\n\n", open / floor);
    std::printf("OnTimer over %d rows, colours unchanged:         median %10.1f us CPU\n", Rows, tick);
    std::printf("%d GreatCircleDistance calls:                    median %10.1f us CPU\n", Rows, distances);
    std::printf("ratio: %.2fx\n", tick / distances);
    return 0;
}
