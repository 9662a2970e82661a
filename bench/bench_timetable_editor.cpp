// The timetable editor with 2,000 rows, each beside a reference measured in the same run:
//  - LoadFile of a timetable whose rows all carry a type selector and one or two time fields,
//    beside a floor: ReadTimeTable of the same file plus filling a bare 13-column QTableWidget
//    with the same items and cell widgets in one pass, signals blocked, updates off (goal at
//    most 1.5 x: no row inserted in the middle, no renumbering per row);
//  - one OnTimer (position line and highlight) with every colour already set, beside 2,000
//    GreatCircleDistance calls.
// Both sides run on the thread's CPU clock, so that other work on the machine counts little.
// Both tables stay hidden and the events that a fill posts (and the widgets it lets go) are
// handled between the runs, outside the clock, as the event loop would handle them: with the
// window shown, Qt's own handling of thousands of visible cell widgets afterwards costs far
// more than either fill and would be the same on both sides.
// Run: build/bench/bench_timetable_editor [iterations]

#include "AppSettings.h"
#include "GeoHelpers.h"
#include "PlanFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "TrainData.h"
#include "WindowTrainScheduleEditor.h"

#include <QApplication>
#include <QComboBox>
#include <QLoggingCategory>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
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

void FillBare(QTableWidget& table, const TrainTimeTable& read, const QStringList& typeItems)
{
    const QSignalBlocker blocker(&table);
    table.setUpdatesEnabled(false);
    table.setRowCount(0);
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
        const QString times[] = {e.Arrival, e.Departure};
        for (int i = 0; i < 2; ++i) {
            if (times[i].isEmpty()) {
                text(8 + i, QString());
            } else {
                auto* field = new QTimeEdit;
                field->setDisplayFormat("HH:mm:ss");
                field->setTime(QTime::fromString(times[i], "HH:mm:ss"));
                table.setCellWidget(row, 8 + i, field);
            }
        }
        text(10, QString());
        auto* selector = new QComboBox;
        selector->addItems(typeItems);
        selector->setCurrentIndex(e.Type);
        table.setCellWidget(row, 10, selector);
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
    WindowTrainScheduleEditor editor(&settings, &train);
    auto* table = editor.findChild<QTableWidget*>("tableWidget_roadmap");

    const double load = MedianUs(iterations, [&] { editor.LoadFile(path); });
    if (table->rowCount() != Rows)
        return 2;

    QTableWidget bare;
    bare.setColumnCount(13);
    bare.resize(table->size());
    bare.setFont(table->font()); // the form's 11 points, which every cell widget takes over
    const QStringList typeItems = WindowTrainScheduleEditor::TypeItems();
    const double floor = MedianUs(iterations, [&] {
        TrainTimeTable read;
        ReadTimeTable(path, read, false);
        FillBare(bare, read, typeItems);
    });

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

    std::printf("LoadFile of %d rows:                             median %10.1f us CPU over %d runs\n", Rows, load,
                iterations);
    std::printf("floor (ReadTimeTable + bare table, same cells):   median %10.1f us CPU\n", floor);
    std::printf("ratio: %.2fx (goal at most 1.5x)\n\n", load / floor);
    std::printf("OnTimer over %d rows, colours unchanged:         median %10.1f us CPU\n", Rows, tick);
    std::printf("%d GreatCircleDistance calls:                    median %10.1f us CPU\n", Rows, distances);
    std::printf("ratio: %.2fx\n", tick / distances);
    return 0;
}
