// One update tick of a shown BR 442 display (800 x 500, offscreen) with a configuration of all
// 68 function slots, for each lamp routine (DTG, vR, RWA): the GUI thread's CPU time for the
// tick and the repaints it causes, median of many ticks, (a) with unchanged values and (b) with
// every lamp and status line changing. Reference in the same run: one forced full repaint.
// Goals: (a) at most 0.25x, (b) at most 1.5x the reference.

#include "AppSettings.h"
#include "CoreResources.h"
#include "LocoData.h"
#include "TrainData.h"
#include "WidgetMFA_BR442.h"

#include <QApplication>
#include <QDir>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {
constexpr int kWarmUp = 50;
constexpr int kTicks = 1001;

double ThreadCpuMicroseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

// Counts paint events of the window and all its children.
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

void WatchPaints(QWidget& window, PaintCounter& counter)
{
    window.installEventFilter(&counter);
    for (QWidget* child : window.findChildren<QWidget*>())
        child->installEventFilter(&counter);
}

struct Result
{
    double median = 0;
    double paintsPerRun = 0;
};

Result Measure(const std::function<void(int)>& run, PaintCounter& counter)
{
    for (int i = 0; i < kWarmUp; ++i) {
        run(i);
        QCoreApplication::processEvents();
    }
    std::vector<double> times;
    times.reserve(kTicks);
    const int paintsBefore = counter.count;
    for (int i = 0; i < kTicks; ++i) {
        const double start = ThreadCpuMicroseconds();
        run(kWarmUp + i);
        // The repaints the tick asked for happen here, as they would after the timer's slot.
        QCoreApplication::processEvents();
        times.push_back(ThreadCpuMicroseconds() - start);
    }
    std::nth_element(times.begin(), times.begin() + kTicks / 2, times.end());
    return {times[kTicks / 2], double(counter.count - paintsBefore) / kTicks};
}

// Every function slot bound to a controller, written and read back as a file.
void LoadFullConfiguration(LocoData& loco, const QString& folder, int configTyp)
{
    LocoData written;
    written.Display = 10;
    written.ConfigTyp = configTyp;
    written.IsDDI = true;
    for (int i = 0; i < LocoData::SlotCount; ++i) {
        VControllerBase* slot = written.Slot(i);
        slot->CtrlID = i + 1;
        slot->CtrlName = LocoData::SlotKey(i);
        slot->CtrlMin = 0;
        slot->CtrlMax = 1000;
    }
    written.Speedometer.CtrlMax = 200;
    written.Beschleunigungsmesser.CtrlMin = -300;
    written.Beschleunigungsmesser.CtrlMax = 300;
    const QString path = folder + QString("/full%1.cfg").arg(configTyp);
    if (!written.WriteFile(path) || !loco.ReadFile(path))
        qFatal("cannot write or read %s", qPrintable(path));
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

        PaintCounter counter;
        WatchPaints(window, counter);
        const Result reference = Measure([&](int) { window.repaint(); }, counter);
        const Result unchanged = Measure([&](int) { window.OnUpdateSecondTimer(); }, counter);
        const Result changed = Measure(
            [&](int run) {
                SetState(loco, train, run);
                window.OnUpdateSecondTimer();
            },
            counter);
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
