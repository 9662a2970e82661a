// One feeding tick of a shown US display window (932 x 770, offscreen) with the eight slots
// the ES44AC screen shows configured (speed, throttle, reverser, the four pressures, effort)
// and values that do not change, the events it posts processed until its repaints are done,
// beside one repaint of a SpeedometerUsDigital of the size the form gives the dial, measured
// in the same run. The dial repaints on every value it is fed, so its repaint is the floor of
// a tick. GUI-thread CPU time, median of many runs; the paint events each causes are counted.
// Goal: a tick costs at most twice the dial's repaint.

#include "CoreResources.h"
#include "LocoData.h"
#include "SpeedometerUsDigital.h"
#include "TickBench.h"
#include "TrainData.h"
#include "WidgetMainUsDisplay.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <cstdio>

namespace {
void Configure(VControllerBase& slot, int id, int ctrlMax, float value)
{
    slot.CtrlID = id;
    slot.CtrlMin = 0;
    slot.CtrlMax = ctrlMax;
    slot.CtrlValue = value;
}

void Configure(LocoData& loco)
{
    loco.Display = 100;
    Configure(loco.Speedometer, 1, 80, 54.5f);
    Configure(loco.Zugkraftvorwahl, 2, 1, 0.45f);
    Configure(loco.Reverser, 3, 1, 1);
    Configure(loco.TrainBrakeCylinderBar, 4, 110, 90);
    Configure(loco.HLL, 5, 110, 89.5f);
    Configure(loco.HBL, 6, 150, 140);
    Configure(loco.LocoBrakeCylinderBar, 7, 80, 2);
    Configure(loco.Beschleunigungsmesser, 8, 200, 120);
    loco.Beschleunigungsmesser.adjust = 1;
    loco.Beschleunigungsmesser.CtrolOverMax = 100;
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitCoreResources();

    TrainData train;
    train.gradient = 0.0123f;
    LocoData loco;
    Configure(loco);

    // The main page reads no setting, so the bench needs no settings file.
    auto* display = new WidgetMainUsDisplay(nullptr, &train, &loco, nullptr, {});
    display->resize(932, 770);
    display->show();
    TickBench bench(20, 1001);
    bench.WatchAllPaints();
    display->OnUpdateTimer();
    QCoreApplication::processEvents();

    // The floor: a dial alone in a window of the size and look it has in the form.
    const SpeedometerUsDigital* formDial = display->Screen()->findChild<SpeedometerUsDigital*>("widget_speed");
    // Its look is inherited from the screen there: set here in full.
    SpeedometerUsDigital dial;
    QPalette look;
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText})
        look.setColor(QPalette::All, role, formDial->palette().color(role));
    dial.setPalette(look);
    QFont font;
    font.fromString(formDial->font().toString());
    dial.setFont(font);
    dial.resize(formDial->size());
    dial.setValue(55);
    dial.show();
    QCoreApplication::processEvents();

    const TickBench::Result tick = bench.Measure([display](int) { display->OnUpdateTimer(); });
    const TickBench::Result repaint = bench.MeasureRepaint(dial);
    display->hide();
    QCoreApplication::processEvents();
    const TickBench::Result hidden = bench.Measure([display](int) { display->OnUpdateTimer(); });

    std::printf("US display (ES44AC), 932 x 770, 8 configured slots, values unchanged (median of %d, GUI-thread CPU)\n",
                bench.Runs());
    std::printf("  feeding tick, shown        %9.1f us  %6.2f paint events\n", tick.median, tick.paintsPerRun);
    std::printf("  dial repaint, %d x %d    %9.1f us  %6.2f paint events\n", dial.width(), dial.height(),
                repaint.median, repaint.paintsPerRun);
    std::printf("  feeding tick, hidden       %9.1f us  %6.2f paint events\n", hidden.median, hidden.paintsPerRun);
    std::printf("  tick / dial repaint = %.3f (goal <= 2)\n", tick.median / repaint.median);
    display->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
