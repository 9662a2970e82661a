// One update tick of a shown BR 145 MFA window (940 x 570, offscreen) with every one of the 68
// function slots configured and values that do not change, beside one forced full repaint of
// the same window measured in the same run, and the tick of the hidden window (the walk
// alone). GUI-thread CPU time, median of many runs; the paint events each causes are counted.
// Goal: the steady tick costs at most 1.2 times the full repaint.

#include "CoreResources.h"
#include "LocoData.h"
#include "WidgetMFA_BR145.h"

#include <QApplication>
#include <QEvent>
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

class PaintCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

struct Figures
{
    double median = 0;
    double paintsPerRun = 0;
};

// Runs `step` and then the events it posted (the repaints), kRuns times.
Figures Measure(const std::function<void()>& step, PaintCounter& counter)
{
    for (int i = 0; i < kWarmUpRuns; ++i) {
        step();
        QCoreApplication::processEvents();
    }
    std::vector<double> times;
    times.reserve(kRuns);
    counter.count = 0;
    for (int i = 0; i < kRuns; ++i) {
        const double start = ThreadCpuMicroseconds();
        step();
        QCoreApplication::processEvents();
        times.push_back(ThreadCpuMicroseconds() - start);
    }
    std::nth_element(times.begin(), times.begin() + kRuns / 2, times.end());
    return {times[kRuns / 2], double(counter.count) / kRuns};
}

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
    PaintCounter counter;
    app.installEventFilter(&counter);
    display->UpdateDisplay();
    QCoreApplication::processEvents();

    const Figures tick = Measure([display] { display->UpdateDisplay(); }, counter);
    const Figures repaint = Measure([display] { display->repaint(); }, counter);
    display->hide();
    QCoreApplication::processEvents();
    const Figures hidden = Measure([display] { display->UpdateDisplay(); }, counter);

    std::printf("BR 145 MFA, 940 x 570, 68 configured slots, values unchanged (median of %d, GUI-thread CPU)\n",
                kRuns);
    std::printf("  steady tick, shown     %9.1f us  %6.2f paint events\n", tick.median, tick.paintsPerRun);
    std::printf("  full repaint           %9.1f us  %6.2f paint events\n", repaint.median, repaint.paintsPerRun);
    std::printf("  tick, hidden (walk)    %9.1f us  %6.2f paint events\n", hidden.median, hidden.paintsPerRun);
    std::printf("  steady tick / full repaint = %.3f (goal <= 1.2)\n", tick.median / repaint.median);
    delete display;
    return 0;
}
