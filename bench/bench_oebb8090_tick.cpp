// One tick of a shown ÖBB 8090 MFA window (731 x 541, offscreen) with all 68 function slots
// bound in an "RWA Railjet" configuration (family 1, display 8), GUI-thread CPU time including
// the repaints it causes, median of many ticks: a steady train, only the clock's second
// advancing, against the clock label alone changing and repainting.
// Goal: at most 2x.

#include "CoreResources.h"
#include "LocoData.h"
#include "WidgetMFA_OEBB8090.h"

#include <QApplication>
#include <QLabel>
#include <QTime>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {
constexpr int kWarmUpRuns = 20;
constexpr int kRuns = 1001;

double ThreadCpuMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

double Measure(const std::function<void()>& step)
{
    for (int i = 0; i < kWarmUpRuns; ++i) {
        step();
        QCoreApplication::processEvents();
    }
    std::vector<double> times;
    times.reserve(kRuns);
    for (int i = 0; i < kRuns; ++i) {
        const double start = ThreadCpuMicroseconds();
        step();
        QCoreApplication::processEvents();
        times.push_back(ThreadCpuMicroseconds() - start);
    }
    std::nth_element(times.begin(), times.begin() + kRuns / 2, times.end());
    return times[kRuns / 2];
}

// Every slot bound, the train rolling at 80 km/h under PZB 85 and LZB with a target ahead,
// Sifa and the main switch on, a status line lit.
void Configure(LocoData& loco)
{
    loco.configName = "RWA Railjet";
    loco.Display = 8;
    loco.ConfigTyp = 1;
    for (int i = 0; i < LocoData::SlotCount; ++i) {
        VControllerBase* slot = loco.Slot(i);
        slot->CtrlID = 100 + i;
        slot->secondId = 1000 + i;
        slot->CtrlMin = 0;
        slot->CtrlMax = 1;
        slot->CtrlValue = 0;
        loco.configuredSlots.append(slot);
    }
    loco.Speedometer.CtrlMax = 250;
    loco.Speedometer.CtrlValue = 80;
    loco.Beschleunigungsmesser.CtrlMin = -300;
    loco.Beschleunigungsmesser.CtrlMax = 300;
    loco.Beschleunigungsmesser.CtrlValue = 100;
    loco.Zugkraftvorwahl.CtrlMin = -300;
    loco.Zugkraftvorwahl.CtrlMax = 300;
    loco.Zugkraftvorwahl.CtrlValue = 150;
    loco.VThrottleControl.CtrlValue = 0.5f;
    loco.Zugart.CtrlValue = 1;
    loco.Hauptschalter.CtrlValue = 1;
    loco.Zugsammelschiene.CtrlValue = 1;
    loco.Sifa_Weg.CtrlValue = 1;
    loco.PZB_Active.CtrlValue = 1;
    loco.PZB_State.CtrlValue = 2;
    loco.LZBPanelStatus.CtrlValue = 1;
    loco.LZBDistance.CtrlValue = 2500;
    loco.LZBSpeed.CtrlValue = 120;
    loco.LZBTargetSpeed.CtrlValue = 80;
    loco.LZB_ML_ENDE.CtrlValue = 1;
    loco.LocoBrakeCylinderBar.CtrlValue = 1;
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
    auto* display = new WidgetMFA_OEBB8090(nullptr, &train);
    display->resize(731, 541);
    display->show();
    display->SetLocoData(&loco);
    display->UpdateDisplay();
    QCoreApplication::processEvents();
    QLabel* clock = display->Form().label_clock;
    auto advance = [&train] { train.second = (train.second + 1) % 60; };

    const double steady = Measure([&] {
        advance();
        display->UpdateDisplay();
    });
    const double clockOnly = Measure([&] {
        advance();
        clock->setText(QTime(train.hour, train.minute, train.second).toString("hh:mm:ss"));
    });
    std::printf("ÖBB 8090 MFA, 731 x 541, 68 bound slots (median of %d, GUI-thread CPU)\n", kRuns);
    std::printf("  steady tick %9.1f us   clock label alone %9.1f us   ratio %.2f (goal <= 2)\n", steady, clockOnly,
                steady / clockOnly);
    delete display;
    return 0;
}
