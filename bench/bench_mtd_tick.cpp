// One update tick of a shown BR 145 MTD (800 x 500, offscreen) with a configuration of all
// 68 function slots as the configurator writes it: the GUI thread's CPU time for the tick and
// the repaints it causes, median of many ticks, (a) with unchanged values and (b) with every
// shown value changed. Reference in the same run: one forced full repaint of the window.
// Goals: (a) at most 0.2x, (b) at most 1.5x the reference. The base page is shown; (b) is
// measured once more on the traction page.
// Last, on the train-data entry page with unchanged values: the tick while a confirmed entry
// waits for the vigilance key (listed, not held) beside the same tick without a waiting
// entry, the two interleaved tick by tick. Goal: at most 1.05x.

#include "AppSettings.h"
#include "CoreResources.h"
#include "LocoData.h"
#include "TickBench.h"
#include "TrainData.h"
#include "WidgetMTD_BR145.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {
// Every function slot bound to a controller, written and read back as a file.
void LoadFullConfiguration(LocoData& loco, const QString& folder)
{
    TickBench::LoadFullConfiguration(loco, folder + "/full.cfg", [](LocoData& written) {
        written.Display = 1;
        written.IsDMI = true;
        written.Spannung.CtrlMax = 20;
        written.Oberstrom.CtrlMax = 600;
        written.Beschleunigungsmesser.CtrlMin = -300;
        written.Beschleunigungsmesser.CtrlMax = 300;
    });
}

// Live values of state 0 or 1: in state 1 every value the screen shows differs.
void SetState(LocoData& loco, TrainData& train, int state)
{
    const bool odd = state % 2;
    loco.Hauptschalter.CtrlValue = odd ? 0 : 1;
    loco.StromabnehmerStatus.CtrlValue = odd ? 0 : 1;
    loco.Spannung.CtrlValue = odd ? 14 : 15;
    loco.Oberstrom.CtrlValue = odd ? 250 : 300;
    loco.Beschleunigungsmesser.CtrlValue = odd ? -120 : 200;
    loco.Zugkraftvorwahl.CtrlValue = odd ? 100 : 200;
    loco.Fuehrerstand.CtrlValue = odd ? 2 : 1;
    loco.Zugsammelschiene.CtrlValue = odd ? 0 : 1;
    loco.Batteriespannung.CtrlValue = odd ? 109 : 110;
    train.speed = odd ? 50 : 51;
    train.intern.runningDistance = odd ? 1000 : 1001;
    train.intern.trainNumber = odd ? "IC 2013" : "IC 2014";
    train.hour = 12;
    train.minute = odd ? 30 : 31;
    train.second = odd ? 15 : 16;
}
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
    TrainData train;
    LocoData loco;
    LoadFullConfiguration(loco, home.path());
    // The timer stays out of the way: the benchmark calls the tick itself.
    settings.SetUpdateInterval(1000000);

    WidgetMTD_BR145 window(&settings, 0);
    window.resize(800, 500);
    window.show();
    window.SetTrainData(&train);
    window.SetLocoData(&loco);
    SetState(loco, train, 0);
    window.OnUpdateSecondTimer();
    QCoreApplication::processEvents();

    const int warmUp = 50;
    TickBench bench(warmUp, 1001);
    bench.WatchPaints(window);

    const TickBench::Result reference = bench.MeasureRepaint(window);
    const TickBench::Result unchanged = bench.Measure([&](int) { window.OnUpdateSecondTimer(); });
    const TickBench::Result changed = bench.Measure([&](int run) {
        SetState(loco, train, run);
        window.OnUpdateSecondTimer();
    });

    // The same on the traction page, whose four motor bars change with the effort.
    window.findChild<QStackedWidget*>("stackedWidget")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    const TickBench::Result tractionReference = bench.MeasureRepaint(window);
    const TickBench::Result tractionChanged = bench.Measure([&](int run) {
        SetState(loco, train, run);
        window.OnUpdateSecondTimer();
    });

    // The train-data entry: "4" "1" opens it, "E" "E" confirms BRH 160; the vigilance key
    // stays at 0, so the entry keeps waiting. The confirmation state is switched between the
    // timed ticks, so both cases see the same machine load.
    window.findChild<QStackedWidget*>("stackedWidget")->setCurrentIndex(0);
    for (const char* key : {"0", "4", "1", "E", "E"})
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
            if (button->text() == key) {
                button->click();
                break;
            }
    QLabel* confirmation = window.findChild<QLabel*>("label_menu_E");
    if (confirmation->property("type").toString() != "PZB_WACH")
        qFatal("the entry does not wait for the vigilance key");
    loco.PZB_wach.CtrlValue = 0;
    SetState(loco, train, 0);
    std::vector<double> waiting, idle;
    for (int i = 0; i < warmUp + 2 * bench.Runs(); ++i) {
        const bool wait = i % 2 == 0;
        confirmation->setProperty("type", wait ? "PZB_WACH" : "");
        const double start = TickBench::ThreadCpuMicroseconds();
        window.OnUpdateSecondTimer();
        QCoreApplication::processEvents();
        const double spent = TickBench::ThreadCpuMicroseconds() - start;
        if (i >= warmUp)
            (wait ? waiting : idle).push_back(spent);
    }
    const double waitingMedian = TickBench::Median(waiting);
    const double idleMedian = TickBench::Median(idle);

    std::printf("%-36s %10s %9s %14s\n", "case", "median us", "ratio", "paints/tick");
    std::printf("%-36s %10.1f %9.2f %14.1f\n", "full repaint (reference)", reference.median, 1.0,
                reference.paintsPerRun);
    std::printf("%-36s %10.1f %9.2f %14.1f   goal <= 0.2\n", "(a) tick, values unchanged", unchanged.median,
                unchanged.median / reference.median, unchanged.paintsPerRun);
    std::printf("%-36s %10.1f %9.2f %14.1f   goal <= 1.5\n", "(b) tick, every value changed", changed.median,
                changed.median / reference.median, changed.paintsPerRun);
    std::printf("%-36s %10.1f %9.2f %14.1f\n", "traction page: full repaint", tractionReference.median, 1.0,
                tractionReference.paintsPerRun);
    std::printf("%-36s %10.1f %9.2f %14.1f   goal <= 1.5\n", "traction page: every value changed",
                tractionChanged.median, tractionChanged.median / tractionReference.median,
                tractionChanged.paintsPerRun);
    std::printf("%-36s %10.1f %9.2f\n", "entry page: tick, no entry waiting", idleMedian, 1.0);
    std::printf("%-36s %10.1f %9.2f %14s   goal <= 1.05\n", "entry page: tick, entry waiting", waitingMedian,
                waitingMedian / idleMedian, "");
    return 0;
}
