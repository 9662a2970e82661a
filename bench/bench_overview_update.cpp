// Cost of one refresh of the controller overview while it is open: OnUpdateControllerList
// with 300 controllers whose values all changed, CPU time per call, median of many calls.
// Floor, measured in the same run: the same 300 value texts set with QTableWidgetItem::setText
// on the existing items of an equal table, which is the least any refresh must do.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_overview_update [calls]

#include "AppSettings.h"
#include "DlgOverviewControllerlist.h"
#include "TickBench.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int controllerCount = 300;

QVector<VControllerBase> Controllers(int round)
{
    QVector<VControllerBase> controllers;
    controllers.reserve(controllerCount);
    for (int i = 0; i < controllerCount; ++i) {
        VControllerBase controller(QString("Controller%1").arg(i), i, 0, 1000);
        controller.CtrlValue = float(i) * 0.37f + float(round % 2 ? round : -round);
        controllers.append(controller);
    }
    return controllers;
}
}

int main(int argc, char** argv)
{
    // A settings file of its own, never the user's.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    const int calls = argc > 1 ? std::max(10, atoi(argv[1])) : 1000;
    AppSettings settings;

    DlgOverviewControllerlist overview(&settings);
    DlgOverviewControllerlist floorTable(&settings);
    overview.show();
    floorTable.show();
    overview.OnUpdateControllerList(Controllers(0));
    floorTable.OnUpdateControllerList(Controllers(0));
    auto* table = floorTable.findChild<QTableWidget*>("tableWidget");
    std::vector<QTableWidgetItem*> valueItems;
    for (int row = 0; row < table->rowCount(); ++row)
        valueItems.push_back(table->item(row, 2));
    app.processEvents();

    std::vector<double> update, floor;
    for (int call = 1; call <= calls; ++call) {
        const QVector<VControllerBase> controllers = Controllers(call);
        // The floor's texts are made outside its timing: it measures the table alone.
        QStringList texts;
        for (const VControllerBase& controller : controllers)
            texts << DlgOverviewControllerlist::ValueText(controller.CtrlValue);

        // Painting happens between poll ticks, outside both timings; each timing starts
        // after it, so neither finds the caches warmed by the other.
        app.processEvents();
        double start = TickBench::ThreadCpuMicroseconds();
        overview.OnUpdateControllerList(controllers);
        update.push_back(TickBench::ThreadCpuMicroseconds() - start);

        app.processEvents();
        start = TickBench::ThreadCpuMicroseconds();
        for (int i = 0; i < controllerCount; ++i)
            valueItems[size_t(i)]->setText(texts.at(i));
        floor.push_back(TickBench::ThreadCpuMicroseconds() - start);
    }
    const double updateUs = TickBench::Median(update);
    const double floorUs = TickBench::Median(floor);
    std::printf("OnUpdateControllerList, %d controllers: %.1f us per call (median of %d)\n", controllerCount,
                updateUs, calls);
    std::printf("floor (setText on the existing items):  %.1f us per call\n", floorUs);
    std::printf("ratio: %.2f (goal: at most 2)\n", updateUs / floorUs);
    return 0;
}
