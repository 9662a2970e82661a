// One tick of a shown Railjet MFA window (801 x 495, offscreen) with all 68 function slots
// configured as "RWA Railjet", GUI-thread CPU time including the repaints it causes, median
// of many ticks: (a) a steady train, only the clock's second advancing, against the clock
// label alone changing; (b) a moving train (speed +1 km/h, effort +3 kN, one lamp toggling)
// against the same changes made straight to the same widgets without the walk.
// Goals: (a) at most 2x, (b) at most 1.5x.

#include "CoreResources.h"
#include "LabelRailjet.h"
#include "LocoData.h"
#include "Speedometer.h"
#include "TickBench.h"
#include "WidgetMFA_Railjet.h"
#include "ZugkraftDisplay.h"

#include <QApplication>
#include <cstdio>

namespace {
void Configure(LocoData& loco)
{
    loco.Display = 5;
    loco.ConfigTyp = 1;
    for (int i = 0; i < LocoData::SlotCount; ++i) {
        VControllerBase* slot = loco.Slot(i);
        slot->CtrlID = 100 + i;
        slot->CtrlMin = 0;
        slot->CtrlMax = 1;
        slot->CtrlValue = 0;
        slot->secondId = 1000 + i;
        loco.configuredSlots.append(slot);
    }
    loco.Speedometer.CtrlMax = 250;
    loco.Speedometer.CtrlValue = 80;
    loco.Beschleunigungsmesser.CtrlMin = -300;
    loco.Beschleunigungsmesser.CtrlMax = 300;
    loco.Beschleunigungsmesser.CtrlValue = 100;
    loco.Zugkraftvorwahl.CtrlMin = -300;
    loco.Zugkraftvorwahl.CtrlMax = 300;
    loco.LZBPanelStatus.CtrlValue = 1;
    loco.LZBDistance.CtrlValue = 2500;
    loco.PZB_Active.CtrlValue = 1;
    loco.Hauptschalter.CtrlValue = 1;
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitCoreResources();

    TrainData train;
    train.hour = 10;
    LocoData loco;
    Configure(loco);
    auto* display = new WidgetMFA_Railjet(nullptr, &train);
    display->resize(801, 495);
    display->show();
    display->SetLocoData(&loco);
    display->UpdateDisplay();
    QCoreApplication::processEvents();
    auto* clock = display->findChild<LabelRailjet*>("label_clock");
    auto* speed = display->findChild<Speedometer*>("widget_speedometer");
    auto* effort = display->findChild<ZugkraftDisplay*>("widget_zugkraft");
    auto* sifa = display->findChild<QLabel*>("label_sifa");
    auto* effortText = display->findChild<LabelRailjet*>("label_zugkraft");
    auto advance = [&train] { train.second = (train.second + 1) % 60; };
    TickBench bench(20, 1001);

    const double steady = bench.Measure([&](int) { advance(); display->UpdateDisplay(); }).median;
    const double clockOnly = bench.Measure([&](int) {
        advance();
        clock->setText(QTime(train.hour, train.minute, train.second).toString("hh:mm:ss"));
    }).median;
    int step = 0;
    const double moving = bench.Measure([&](int) {
        ++step;
        advance();
        loco.Speedometer.CtrlValue = 80 + step % 100;
        loco.Beschleunigungsmesser.CtrlValue = 100 + 3 * (step % 50);
        loco.Sifa_Weg.CtrlValue = step % 2;
        display->UpdateDisplay();
    }).median;
    const double direct = bench.Measure([&](int) {
        ++step;
        advance();
        clock->setText(QTime(train.hour, train.minute, train.second).toString("hh:mm:ss"));
        speed->setSpeed(80 + step % 100);
        const double kN = 100 + 3 * (step % 50);
        effort->setValue(kN);
        effortText->setText(QString("%1 kN").arg(int(kN)));
        display->SetLabel(sifa, step % 2 ? "SIFA" : "", Qt::white, Qt::black, step % 2 ? 15 : 10);
    }).median;
    std::printf("Railjet MFA, 801 x 495, 68 configured slots (median of %d, GUI-thread CPU)\n", bench.Runs());
    std::printf("  (a) steady tick        %9.1f us   clock label alone %9.1f us   ratio %.2f (goal <= 2)\n",
                steady, clockOnly, steady / clockOnly);
    std::printf("  (b) moving tick        %9.1f us   direct changes    %9.1f us   ratio %.2f (goal <= 1.5)\n",
                moving, direct, moving / direct);
    delete display;
    return 0;
}
