// Costs of reading plans, each beside a reference measured in the same run:
//  - ReadTimeTable of a 20,000-row timetable, beside reading the same bytes, decoding them as
//    UTF-8 and splitting them into lines and fields;
//  - the EbuLa choice page's rebuild after one search keystroke over a folder of 100 timetables
//    of 2,000 rows each, beside reading those files' bytes.
// Run: build/bench/bench_plans [iterations]

#include "AppSettings.h"
#include "PlanFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "WallTimeFigures.h"
#include "WidgetLoadTimeTable.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>

namespace {
using Figures = WallTimeFigures;

void Print(const char* name, const Figures& f)
{
    std::printf("  %-50s median %11.1f us   p99 %11.1f us   mean %11.1f us\n", name, f.medianUs, f.p99Us, f.meanUs);
}

void PrintRatio(const Figures& measured, const Figures& reference, double goal)
{
    std::printf("  ratio (median)                                     %11.2f x   (goal %.1f x)\n\n",
                measured.medianUs / reference.medianUs, goal);
}

TrainTimeTable MakeTimeTable(int rows, const QString& scenario)
{
    TrainTimeTable table;
    table.Name = "Köln - Aachen";
    table.Nickname = "Lokführer";
    table.ScheduleID = "RE 1 " + scenario;
    table.TrainNumber = "RE 10123";
    table.Description = "Regionalexpress\nmit Halt in Düren";
    table.Scenario = scenario;
    table.Vmax = 160;
    for (int i = 0; i < rows; ++i) {
        TimeTableEntry e;
        e.Lat = 50.9f + i * 1e-4f;
        e.Lon = 6.9f - i * 1e-4f;
        e.Distance = i * 0.125f;
        e.Speed = i % 50 == 0 ? 80 + i % 7 * 10 : 0;
        e.Station = i % 20 == 0 ? QString("Bahnhof Düren %1").arg(i) : QString("Sig %1").arg(i);
        e.Type = i % 20 == 0 ? Haltestelle : Leer;
        if (e.Type == Haltestelle) {
            e.Arrival = "08:15:00";
            e.Departure = "08:16:00";
        }
        e.Remark = i % 3 == 0 ? "Bemerkung" : "";
        e.Symbol = i % 7 == 0 ? "LZB" : "";
        e.Gradient = i % 11 == 0 ? "-5" : "";
        table.Entries << e;
    }
    return table;
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

void ReadLargeTimeTable(const QString& folder, int iterations)
{
    const QString path = folder + "/large.tfp";
    if (!WriteTimeTable(path, MakeTimeTable(20000, "Morgens")))
        qFatal("cannot write %s", qPrintable(path));

    TrainTimeTable table;
    const Figures read = Figures::Measure(iterations, [&] {
        if (!ReadTimeTable(path, table, false) || table.Entries.size() != 20000)
            qFatal("read %d rows", int(table.Entries.size()));
    });
    int fields = 0;
    const Figures floor = Figures::Measure(iterations, [&] {
        const QString text = QString::fromUtf8(ReadBytes(path));
        for (const QStringRef& line : text.splitRef(QLatin1Char('\n')))
            fields += line.split(QLatin1Char(';')).size();
    });

    std::printf("ReadTimeTable of 20,000 rows (%lld bytes), %d reads:\n", QFileInfo(path).size(), iterations);
    Print("ReadTimeTable", read);
    Print("read, decode, split lines and fields (reference)", floor);
    PrintRatio(read, floor, 2.0);
}

void SearchKeystroke(const QString& workFolder, int iterations)
{
    const QString folder = workFolder + "/traintimetables";
    QDir().mkpath(folder);
    QStringList paths;
    for (int i = 0; i < 100; ++i) {
        const QString path = folder + QString("/plan%1.tfp").arg(i, 3, 10, QLatin1Char('0'));
        if (!WriteTimeTable(path, MakeTimeTable(2000, i % 2 ? "Szenario A" : "Szenario B")))
            qFatal("cannot write %s", qPrintable(path));
        paths << path;
    }

    AppSettings settings;
    WidgetLoadTimeTable page(&settings, folder, nullptr, Qt::Dialog);
    page.RefreshTable();
    auto* search = page.findChild<QLineEdit*>("lineEdit_search");
    // Each step is the keystroke that changes the last of three characters.
    search->setText("o A");
    int step = 0;
    const Figures rebuild = Figures::Measure(iterations, [&] {
        search->setText(++step % 2 ? "o B" : "o A");
        if (page.tableWidget_files()->rowCount() != 50)
            qFatal("%d rows listed", page.tableWidget_files()->rowCount());
    });
    // Its two main parts, for reading the figure. The page keeps the headers of unchanged files, so
    // a rebuild reads none of them again; the first figure is what it would cost without that.
    TrainTimeTable header;
    const Figures headers = Figures::Measure(iterations, [&] {
        for (const QString& path : paths)
            ReadTimeTable(path, header, true);
    });
    const Figures refresh = Figures::Measure(iterations, [&] { page.RefreshTable(); });
    qint64 bytes = 0;
    const Figures floor = Figures::Measure(iterations, [&] {
        for (const QString& path : paths)
            bytes += ReadBytes(path).size();
    });

    std::printf("Choice page rebuilt after a search keystroke, 100 timetables of 2,000 rows, %d rebuilds:\n",
                iterations);
    Print("WidgetLoadTimeTable rebuild", rebuild);
    Print("  of which: header-only reads of the 100 files", headers);
    Print("  of which: RefreshTable", refresh);
    Print("reading the 100 files' bytes (reference)", floor);
    PrintRatio(rebuild, floor, 1.5);
}
}

int main(int argc, char** argv)
{
    PrepareTestProcess();
    QApplication app(argc, argv);
    PrepareTestApplication();
    // The page writes its screen values to the debug output at construction only.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    TestSettingsFile::Write();
    const int iterations = argc > 1 ? std::max(10, QByteArray(argv[1]).toInt()) : 50;
    ReadLargeTimeTable(TestSettingsFile::WorkFolder(), iterations);
    SearchKeystroke(TestSettingsFile::WorkFolder(), iterations);
    return 0;
}
