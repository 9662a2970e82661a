// One update tick of a shown BR 442 display (800 x 500, offscreen) with a configuration of all
// 68 function slots, for each lamp routine (DTG, vR, RWA): the GUI thread's CPU time for the
// tick and the repaints it causes, median of many ticks, (a) with unchanged values and (b) with
// every lamp and status line changing. Reference in the same run: one forced full repaint.
// Goals: (a) at most 0.25x, (b) at most 1.5x the reference.

#include "AppSettings.h"
#include "CoreResources.h"
#include "LocoData.h"
#include "TickBench.h"
#include "TrainData.h"
#include "WidgetMFA_BR442.h"

#include <QApplication>
#include <QDir>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// Every function slot bound to a controller, written and read back as a file.
void LoadFullConfiguration(LocoData& loco, const QString& folder, int configTyp)
{
    const QString path = folder + QString("/full%1.cfg").arg(configTyp);
    TickBench::LoadFullConfiguration(loco, path, [configTyp](LocoData& written) {
        written.Display = 10;
        written.ConfigTyp = configTyp;
        written.IsDDI = true;
        written.Speedometer.CtrlMax = 200;
        written.Beschleunigungsmesser.CtrlMin = -300;
        written.Beschleunigungsmesser.CtrlMax = 300;
    });
}

// Live values of state 0 or 1: in state 1 every lamp and status line differs.
void SetState(LocoData& loco, TrainData& train, int state)
{
    const float on = state % 2;
    const float off = 1 - on;
    for (VControllerBase* slot :
         {&loco.PZB_Active, &loco.PZB85, &loco.PZB55_inv, &loco.PZB1000Hz, &loco.PZB500Hz_inv, &loco.PZB_restriction,
          &loco.PZB_zwang, &loco.LZB_ML_S, &loco.LZB_ML_G_inv, &loco.LZB_ML_B, &loco.Sifa_zwang})
        slot->CtrlValue = on;
    for (VControllerBase* slot : {&loco.Sifa_Weg, &loco.PZB70, &loco.PZBBefehl40, &loco.LZB_ML_G, &loco.LZB_ML_ENDE,
                                  &loco.LZBOnOff, &loco.Zugsammelschiene})
        slot->CtrlValue = off;
    loco.Sifa_zwang.CtrlValue = on * 2;
    loco.Hauptschalter.CtrlValue = off;
    loco.Zugart.CtrlValue = 1;
    loco.LZBPanelStatus.CtrlValue = 1;
    loco.LZBDistance.CtrlValue = on ? 2.5f : 3.5f;
    loco.LZBSpeed.CtrlValue = on ? 120 : 100;
    train.hour = 12;
    train.minute = 30;
    train.second = state % 60;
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
    settings.SetUpdateInterval(1000000);
    std::printf("%-30s %10s %9s %14s\n", "case", "median us", "ratio", "paints/tick");
    const struct { int configTyp; const char* name; } routines[] = {{3, "DTG"}, {2, "vR"}, {1, "RWA"}};
    for (const auto& routine : routines) {
        TrainData train;
        LocoData loco;
        LoadFullConfiguration(loco, home.path(), routine.configTyp);
        WidgetMFA_BR442 window(&settings, 0);
        window.resize(800, 500);
        window.show();
        window.SetTrainData(&train);
        window.SetLocoData(&loco);
        SetState(loco, train, 0);
        window.OnUpdateSecondTimer();
        QCoreApplication::processEvents();

        TickBench bench(50, 1001);
        bench.WatchPaints(window);
        const TickBench::Result reference = bench.MeasureRepaint(window);
        const TickBench::Result unchanged = bench.Measure([&](int) { window.OnUpdateSecondTimer(); });
        const TickBench::Result changed = bench.Measure([&](int run) {
            SetState(loco, train, run);
            window.OnUpdateSecondTimer();
        });
        std::printf("%-30s %10.1f %9.2f %14.1f\n", (QString(routine.name) + ": full repaint").toUtf8().constData(),
                    reference.median, 1.0, reference.paintsPerRun);
        std::printf("%-30s %10.1f %9.2f %14.1f   goal <= 0.25\n",
                    (QString(routine.name) + ": (a) unchanged").toUtf8().constData(), unchanged.median,
                    unchanged.median / reference.median, unchanged.paintsPerRun);
        std::printf("%-30s %10.1f %9.2f %14.1f   goal <= 1.5\n",
                    (QString(routine.name) + ": (b) all changed").toUtf8().constData(), changed.median,
                    changed.median / reference.median, changed.paintsPerRun);
    }
    return 0;
}
