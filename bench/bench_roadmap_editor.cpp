// Costs of the road-map editor's files, each beside a floor measured in the same run:
//  - LoadFile of a 5,000-row road map, beside ReadRoadMap of that file plus filling a bare
//    nine-column QTableWidget with the same texts, signals blocked;
//  - WriteFile of that table, beside WriteRoadMap of the same record: once as a user saves
//    (the file opened once) and once more after the repeated loads of the LoadFile measurement.
// Run: build/bench/bench_roadmap_editor [iterations]

#include "AppSettings.h"
#include "PlanFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "TrainData.h"
#include "WallTimeFigures.h"
#include "WindowRoadMapEditor.h"

#include <QApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>

namespace {
using Figures = WallTimeFigures;
constexpr int Rows = 5000;

void Print(const char* name, const Figures& f)
{
    std::printf("  %-50s median %11.1f us   p99 %11.1f us   mean %11.1f us\n", name, f.medianUs, f.p99Us, f.meanUs);
}

void PrintRatio(const Figures& measured, const Figures& reference, double goal)
{
    std::printf("  ratio (median)                                     %11.2f x   (goal %.1f x)\n\n",
                measured.medianUs / reference.medianUs, goal);
}

RoadMap MakeRoadMap()
{
    RoadMap map;
    map.Name = "Köln - Aachen";
    map.Nickname = "Lokführer";
    map.CreateDate = "01.02.2026";
    map.LastUpdateDate = "03.04.2026";
    map.ExpiryDate = "01.02.2031";
    map.Version = "3";
    map.UID = "{4a0b7f36-7c1e-4a43-9a52-0d7f1c2e5b11}";
    map.FileType = 1;
    for (int i = 0; i < Rows; ++i) {
        RoadMapEntry e;
        e.Lat = 50.9f + i * 1e-4f;
        e.Lon = 6.9f - i * 1e-4f;
        e.Distance = i * 0.125f;
        e.Speed = i % 50 == 0 ? 80 + i % 7 * 10 : 0;
        e.Station = i % 20 == 0 ? QString("Bahnhof Düren %1").arg(i) : QString("Sig %1").arg(i);
        e.Symbol = i % 7 == 0 ? "LZB" : "";
        e.Elevation = 120.5f + i % 30;
        e.Slope = i % 9 == 0 ? -0.0012f : 0.0f;
        e.Gradient = i % 11 == 0 ? "-5" : "";
        map.Entries << e;
    }
    return map;
}

QString Number(float value)
{
    return QString::number(double(value), 'g', 6);
}

// The same texts as the editor's rows, in a table that nothing else looks at.
void FillBareTable(QTableWidget& table, const RoadMap& map)
{
    const QSignalBlocker blocker(&table);
    table.setRowCount(0);
    table.setRowCount(map.Entries.size());
    for (int row = 0; row < map.Entries.size(); ++row) {
        const RoadMapEntry& e = map.Entries.at(row);
        table.setItem(row, 0, new QTableWidgetItem(Number(e.Lat)));
        table.setItem(row, 1, new QTableWidgetItem(Number(e.Lon)));
        table.setItem(row, 2, new QTableWidgetItem(Number(e.Elevation)));
        table.setItem(row, 3, new QTableWidgetItem(Number(e.Slope)));
        table.setItem(row, 4, new QTableWidgetItem(Number(e.Distance)));
        table.setItem(row, 5, new QTableWidgetItem(e.Speed == 0 ? QString() : QString::number(e.Speed)));
        table.setItem(row, 6, new QTableWidgetItem(e.Station));
        table.setItem(row, 7, new QTableWidgetItem(e.Symbol));
        table.setItem(row, 8, new QTableWidgetItem(e.Gradient));
    }
}

void MeasureWrite(const char* title, WindowRoadMapEditor& editor, const RoadMap& record, const QString& folder,
                  int iterations)
{
    const QString written = folder + "/written.sfp";
    const QString plain = folder + "/plain.sfp";
    const Figures write = Figures::Measure(iterations, [&] {
        if (!editor.WriteFile(written))
            qFatal("cannot write %s", qPrintable(written));
    });
    const Figures writeFloor = Figures::Measure(iterations, [&] {
        if (!WriteRoadMap(plain, record))
            qFatal("cannot write %s", qPrintable(plain));
    });

    std::printf("WriteFile of the %d-row table %s, %d writes:\n", Rows, title, iterations);
    Print("WindowRoadMapEditor::WriteFile", write);
    Print("WriteRoadMap of the same record (floor)", writeFloor);
    PrintRatio(write, writeFloor, 2.0);
}
}

int main(int argc, char** argv)
{
    PrepareTestProcess();
    QApplication app(argc, argv);
    PrepareTestApplication();
    // The editor writes its screen values to the debug output at construction only.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    TestSettingsFile::Write();
    const int iterations = argc > 1 ? std::max(10, QByteArray(argv[1]).toInt()) : 30;

    const QString folder = TestSettingsFile::WorkFolder() + "/roadsections";
    const QString source = folder + "/large.sfp";
    AppSettings settings;
    TrainData trainData;
    WindowRoadMapEditor editor(&settings, &trainData);
    if (!WriteRoadMap(source, MakeRoadMap()))
        qFatal("cannot write %s", qPrintable(source));
    RoadMap read;
    if (!ReadRoadMap(source, read))
        qFatal("cannot read %s", qPrintable(source));

    // As a user saves: the file opened once, then written.
    if (!editor.LoadFile(source))
        qFatal("cannot load %s", qPrintable(source));
    MeasureWrite("opened once", editor, read, folder, iterations);

    const Figures load = Figures::Measure(iterations, [&] {
        if (!editor.LoadFile(source))
            qFatal("cannot load %s", qPrintable(source));
    });
    QTableWidget bare(0, 9);
    const Figures loadFloor = Figures::Measure(iterations, [&] {
        if (!ReadRoadMap(source, read))
            qFatal("cannot read %s", qPrintable(source));
        FillBareTable(bare, read);
    });
    if (bare.rowCount() != Rows)
        qFatal("%d rows read", bare.rowCount());

    std::printf("LoadFile of a %d-row road map (%lld bytes), %d loads:\n", Rows, QFileInfo(source).size(),
                iterations);
    Print("WindowRoadMapEditor::LoadFile", load);
    Print("ReadRoadMap + filling a bare table (floor)", loadFloor);
    PrintRatio(load, loadFloor, 1.5);

    // The same after the many loads above: the cells now lie scattered over the heap that the
    // loads and the bare tables churned, and reading them back waits on memory.
    MeasureWrite("after the loads above", editor, read, folder, iterations);
    return 0;
}
