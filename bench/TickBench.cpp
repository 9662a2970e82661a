/*
 * Counts paint events with one event filter that stays installed across every measurement, and
 * times each step on the GUI thread's CPU clock. After each step, the events it posted are
 * processed within the timed span, so the repaints it triggers are included. Warm-up runs come
 * before the measured runs and are excluded both from the times and from the paint count.
 */
#include "TickBench.h"

#include "LocoData.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <ctime>

TickBench::TickBench(int warmUpRuns, int runs)
    : m_warmUpRuns(warmUpRuns)
    , m_runs(runs)
{
}

void TickBench::WatchPaints(QWidget& window)
{
    window.installEventFilter(this);
    for (QWidget* child : window.findChildren<QWidget*>())
        child->installEventFilter(this);
}

void TickBench::WatchAllPaints()
{
    QCoreApplication::instance()->installEventFilter(this);
}

TickBench::Result TickBench::Measure(const std::function<void(int run)>& step)
{
    for (int i = 0; i < m_warmUpRuns; ++i) {
        step(i);
        QCoreApplication::processEvents();
    }
    std::vector<double> times;
    times.reserve(m_runs);
    // The counter keeps running across calls, so only its growth from here counts: 2002 paints
    // over 1001 runs give 2.0 per run.
    const int paintsBefore = m_paints;
    for (int i = 0; i < m_runs; ++i) {
        const double start = ThreadCpuMicroseconds();
        // Run numbers continue after the warm-up: with 50 warm-up runs, the measured runs get 50
        // to 1050.
        step(m_warmUpRuns + i);
        QCoreApplication::processEvents();
        times.push_back(ThreadCpuMicroseconds() - start);
    }
    return {Median(std::move(times)), double(m_paints - paintsBefore) / m_runs};
}

TickBench::Result TickBench::MeasureRepaint(QWidget& window)
{
    return Measure([&window](int) { window.repaint(); });
}

double TickBench::ThreadCpuMicroseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

double TickBench::Median(std::vector<double> samples)
{
    // For an even count this takes the upper middle value: 4 samples give the third smallest.
    const auto middle = samples.begin() + samples.size() / 2;
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

void TickBench::LoadFullConfiguration(LocoData& loco, const QString& path,
                                      const std::function<void(LocoData& written)>& adjust)
{
    LocoData written;
    for (int i = 0; i < LocoData::SlotCount; ++i) {
        VControllerBase* slot = written.Slot(i);
        slot->CtrlID = i + 1;
        slot->CtrlName = LocoData::SlotKey(i);
        slot->CtrlMin = 0;
        slot->CtrlMax = 1000;
    }
    adjust(written);
    if (!written.WriteFile(path) || !loco.ReadFile(path))
        qFatal("cannot write or read %s", qPrintable(path));
}

bool TickBench::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        ++m_paints;
    // Returning false passes every event on to its target, so the filter only counts.
    return false;
}
