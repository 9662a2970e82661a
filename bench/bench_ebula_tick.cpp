// One tick of the EbuLa display with a 5,000-row timetable, shown in a real cab display frame
// (800 x 600, offscreen): the GUI thread's CPU time of the tick together with the repaint of
// the view it causes, median of many ticks, for (a) a tick that keeps the page, (b) a tick
// that turns it and (c) a tick with the train more than 50 km from every row, which draws the
// page again every second.
// Floors measured in the same run: (1) the distance from the train to all 5,000 rows plus the
// repaint after one changed text; (2) floor 1 plus one page's worth of text and line items in
// the same fonts, added, painted and taken away again.
// Goals: (a) at most 2x floor 1; (b) and (c) at most 2x floor 2. Then 10,000 ticks of (c):
// the scene's item count and the heap in use must stay flat. Last, for scale: working out the
// passing times of the plan once, which the tick leaves to the load and the correction.

#include "AppSettings.h"
#include "CoreResources.h"
#include "EbulaGraphicsScene.h"
#include "EbulaPage.h"
#include "GeoHelpers.h"
#include "TickBench.h"
#include "TrainData.h"
#include "WidgetMFD.h"

#include <QApplication>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QPen>
#include <QTemporaryDir>
#include <QTime>
#include <cstdio>
#include <malloc.h>
#include <vector>

namespace {
constexpr int RowCount = 5000;
constexpr float RowStep = 0.0045f;  // about 0.5 km going north

// A long line: rows 0.5 km apart, a stop every 20 rows, the limit changing every 7 rows.
TrainTimeTable LongPlan()
{
    TrainTimeTable table;
    table.ScheduleID = "RE 4711";
    table.ExpiryDate = "31.12.2030";
    table.Vmax = 160;
    for (int i = 0; i < RowCount; ++i) {
        TimeTableEntry row;
        row.Index = i;
        row.Lat = 40.0f + i * RowStep;
        row.Lon = 8.0f;
        row.Distance = i * 0.5f;
        row.Speed = 80 + (i / 7 % 4) * 20;
        row.Station = QString("Bahnhof %1").arg(i);
        row.Symbol = i % 5 ? QString() : QStringLiteral("S");
        row.Gradient = QString::number(i % 9 - 4);
        row.Type = i == 0 ? Start : (i == RowCount - 1 ? Ende : (i % 20 == 0 ? Haltestelle : Leer));
        if (row.Type != Leer) {
            row.Arrival = QTime(6, 0).addSecs(i * 18).toString("HH:mm:ss");
            row.Departure = row.Type == Ende ? QString() : QTime(6, 0).addSecs(i * 18 + 30).toString("HH:mm:ss");
        }
        table.Entries << row;
    }
    return table;
}

void SetClock(TrainData& train, int run)
{
    train.hour = 8 + run / 3600 % 12;
    train.minute = run / 60 % 60;
    train.second = run % 60;
}

size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

// One page's worth of the items a page of rows is made of, in the page's fonts.
struct PageItems
{
    QGraphicsScene& scene;
    QFont font;
    QFont bold;
    const EbulaGeometry& g;
    std::vector<QGraphicsItem*> items;

    void Replace(int run)
    {
        for (QGraphicsItem* item : items)
            delete item;
        items.clear();
        const QPen thick(Qt::black, 5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        for (int k = 0; k < EbulaPage::RowsPerPage; ++k) {
            const double y = g.table.top() + k * g.rh;
            const QString row = QString::number(run + k);
            for (int column = 0; column < 6; ++column) {
                auto* text = new QGraphicsSimpleTextItem(column == 2 ? "Bahnhof " + row : row);
                text->setFont(column == 2 ? bold : font);
                text->setPos(g.w7 + column * g.w7 + 10, y);
                scene.addItem(text);
                items.push_back(text);
            }
            items.push_back(scene.addLine(20 + k, y + 2, 20 + k, y + g.rh - 2, thick));
        }
    }
};
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    InitCoreResources();

    AppSettings settings;
    settings.SetUpdateInterval(1000000);
    // Steady ticks: the one start-time correction of a run is not what is measured.
    settings.SetTimetableCorrectionTime(false);
    TrainData train;
    train.intern.trainNumber = "RE 4711";

    // As the main window opens it: shown first, then the scene takes the view's size.
    WidgetMFD window(&settings, 1, nullptr, {});
    window.resize(800, 600);
    window.show();
    window.SetPage(3);
    auto* scene = new EbulaGraphicsScene(&settings, &window, &train);
    window.SetScene(scene);
    QGraphicsView* view = window.GetGraphicsView();
    QCoreApplication::processEvents();

    const TrainTimeTable plan = LongPlan();
    scene->SetTimeTable(plan);
    const QVector<TimeTableEntry>& rows = scene->TimeTable().Entries;
    train.longitude = 8.0f;
    train.latitude = rows[1000].Lat;
    scene->RenderTimeTable(0);
    QCoreApplication::processEvents();
    std::printf("scene %.0f x %.0f, view %d x %d, %d rows\n\n", scene->width(), scene->height(), view->width(),
                view->height(), int(rows.size()));

    TickBench bench(50, 1001);
    bench.WatchPaints(window);

    // Floor 1: the distances to every row and one changed text.
    volatile float sink = 0;
    const TickBench::Result floor1 = bench.Measure([&](int run) {
        float sum = 0;
        for (const TimeTableEntry& row : rows)
            sum += GreatCircleDistance(row.Lat, row.Lon, train.latitude, train.longitude);
        sink = sink + sum;
        scene->ClockItem()->setText(QString::number(run));
        QCoreApplication::processEvents();
    });

    // Floor 2: floor 1 plus a page of items replaced and painted.
    const QFont rowFont = scene->StationTexts().first()->font();
    QFont bold = rowFont;
    bold.setWeight(75);
    PageItems page{*scene, rowFont, bold, scene->Geometry(), {}};
    const TickBench::Result floor2 = bench.Measure([&](int run) {
        float sum = 0;
        for (const TimeTableEntry& row : rows)
            sum += GreatCircleDistance(row.Lat, row.Lon, train.latitude, train.longitude);
        sink = sink + sum;
        scene->ClockItem()->setText(QString::number(run));
        page.Replace(run);
        QCoreApplication::processEvents();
    });
    page.Replace(0);
    for (QGraphicsItem* item : page.items)
        delete item;
    page.items.clear();

    // (a) The page stays: the train moves between two rows in the lower half of the page.
    train.latitude = rows[1000].Lat;
    scene->RenderTimeTable(0);
    const TickBench::Result keep = bench.Measure([&](int run) {
        SetClock(train, run);
        train.latitude = rows[1003 + run % 2].Lat;
        scene->OnTimeOneSeconds();
        QCoreApplication::processEvents();
    });
    const bool keptPage = scene->RowIndexes().last() == 1000;

    // (b) The page turns: each tick the train stands at the second row from the top of the page
    // drawn the tick before, so the page is drawn again from there.
    int turns = 0;
    int at = 0;
    train.latitude = rows[at].Lat;
    scene->RenderTimeTable(0);
    const TickBench::Result turn = bench.Measure([&](int run) {
        SetClock(train, run);
        at = (at + 10) % (RowCount - 100);
        train.latitude = rows[at].Lat;
        const int before = scene->RowIndexes().last();
        scene->OnTimeOneSeconds();
        turns += scene->RowIndexes().last() != before ? 1 : 0;
        QCoreApplication::processEvents();
    });

    // (c) Far from the plan: the page is drawn again every tick.
    train.latitude = 10.0f;
    const TickBench::Result far = bench.Measure([&](int run) {
        SetClock(train, run);
        scene->OnTimeOneSeconds();
        QCoreApplication::processEvents();
    });

    std::printf("%-44s %10s %9s %12s\n", "case", "median us", "ratio", "paints/tick");
    std::printf("%-44s %10.1f %9s %12.1f\n", "floor 1: 5,000 distances + one text", floor1.median, "",
                floor1.paintsPerRun);
    std::printf("%-44s %10.1f %9s %12.1f\n", "floor 2: floor 1 + a page of items", floor2.median, "",
                floor2.paintsPerRun);
    std::printf("%-44s %10.1f %9.2f %12.1f   goal <= 2 x floor 1%s\n", "(a) tick keeping the page", keep.median,
                keep.median / floor1.median, keep.paintsPerRun, keptPage ? "" : "  (PAGE MOVED)");
    std::printf("%-44s %10.1f %9.2f %12.1f   goal <= 2 x floor 2  (%d of %d ticks turned)\n",
                "(b) tick turning the page", turn.median, turn.median / floor2.median, turn.paintsPerRun, turns,
                50 + bench.Runs());
    std::printf("%-44s %10.1f %9.2f %12.1f   goal <= 2 x floor 2\n", "(c) tick far from every row", far.median,
                far.median / floor2.median, far.paintsPerRun);

    // 10,000 ticks of (c): nothing may pile up.
    for (int i = 0; i < 100; ++i) {
        scene->OnTimeOneSeconds();
        QCoreApplication::processEvents();
    }
    const int itemsBefore = scene->items().size();
    const size_t heapBefore = HeapInUse();
    for (int i = 0; i < 10000; ++i) {
        SetClock(train, i);
        scene->OnTimeOneSeconds();
        QCoreApplication::processEvents();
    }
    const int itemsAfter = scene->items().size();
    const size_t heapAfter = HeapInUse();
    std::printf("\n10,000 ticks far from the plan: items %d -> %d, heap in use %zu -> %zu bytes (%+lld)\n",
                itemsBefore, itemsAfter, heapBefore, heapAfter, (long long)heapAfter - (long long)heapBefore);

    // For scale: the passing times of the whole plan, worked out once per plan.
    std::vector<double> samples;
    for (int i = 0; i < 51; ++i) {
        const double start = TickBench::ThreadCpuMicroseconds();
        const QVector<QString> times = EbulaPage::PassingTimes(rows, plan.Vmax);
        samples.push_back(TickBench::ThreadCpuMicroseconds() - start);
        sink = sink + times.size();
    }
    std::printf("passing times of the 5,000 rows (once per load or correction): %.1f us\n",
                TickBench::Median(samples));
    return 0;
}
