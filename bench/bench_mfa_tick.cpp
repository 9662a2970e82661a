// One update tick of a shown BR 145 MFA window (940 x 570, offscreen) with every one of the 68
// function slots configured and values that do not change, beside one forced full repaint of
// the same window measured in the same run, and the tick of the hidden window (the walk
// alone). GUI-thread CPU time, median of many runs; the paint events each causes are counted.
// Goal: the steady tick costs at most 1.2 times the full repaint.

#include "CoreResources.h"
#include "LocoData.h"
#include "TickBench.h"
#include "WidgetMFA_BR145.h"

#include <QApplication>
#include <cstdio>

namespace {
void Configure(LocoData& loco)
{
    loco.Display = 1;
    loco.ConfigTyp = 6;
    for (int i = 0; i < LocoData::SlotCount; ++i) {
        VControllerBase* slot = loco.Slot(i);
        slot->CtrlID = 100 + i;
        slot->CtrlMin = 0;
        slot->CtrlMax = 200;
        slot->CtrlValue = float(i % 3);
        slot->secondId = 1000 + i;
        loco.configuredSlots.append(slot);
    }
    loco.Speedometer.CtrlValue = 87.5f;
    loco.Beschleunigungsmesser.CtrlValue = 40;
    loco.LZBDistance.CtrlValue = 2500;
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitCoreResources();

    TrainData train;
    train.speed = 54.4f;
    LocoData loco;
    Configure(loco);

    auto* display = new WidgetMFA_BR145(nullptr, &train);
    display->resize(940, 570);
    display->show();
    display->SetLocoData(&loco);
    TickBench bench(20, 1001);
    bench.WatchAllPaints();
    display->UpdateDisplay();
    QCoreApplication::processEvents();

    const TickBench::Result tick = bench.Measure([display](int) { display->UpdateDisplay(); });
    const TickBench::Result repaint = bench.MeasureRepaint(*display);
    display->hide();
    QCoreApplication::processEvents();
    const TickBench::Result hidden = bench.Measure([display](int) { display->UpdateDisplay(); });

    std::printf("BR 145 MFA, 940 x 570, 68 configured slots, values unchanged (median of %d, GUI-thread CPU)\n",
                bench.Runs());
    std::printf("  steady tick, shown     %9.1f us  %6.2f paint events\n", tick.median, tick.paintsPerRun);
    std::printf("  full repaint           %9.1f us  %6.2f paint events\n", repaint.median, repaint.paintsPerRun);
    std::printf("  tick, hidden (walk)    %9.1f us  %6.2f paint events\n", hidden.median, hidden.paintsPerRun);
    std::printf("  steady tick / full repaint = %.3f (goal <= 1.2)\n", tick.median / repaint.median);
    delete display;
    return 0;
}
