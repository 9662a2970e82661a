#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class LocoData;
class QWidget;

// The measurement the display tick benches share: the GUI thread's CPU time of one step
// together with the events it posted (the repaints, processed at once as they would be after
// the timer's slot), median of many runs, with the paint events counted meanwhile.
class TickBench : public QObject
{
public:
    struct Result
    {
        double median = 0;
        double paintsPerRun = 0;
    };

    TickBench(int warmUpRuns, int runs);

    int Runs() const { return m_runs; }

    // Counts the paint events of `window` and of the children it has now.
    void WatchPaints(QWidget& window);
    // Counts the paint events of every widget of the application.
    void WatchAllPaints();

    // `step` gets the run's number: the warm-up runs first, then the measured ones.
    Result Measure(const std::function<void(int run)>& step);
    // The usual reference: one forced full repaint of `window`.
    Result MeasureRepaint(QWidget& window);

    static double ThreadCpuMicroseconds();
    static double Median(std::vector<double> samples);

    // Every function slot bound to a controller (ids 1 to 68, range 0 to 1000), then the
    // changes `adjust` makes, written to `path` and read back into `loco` as the program would.
    static void LoadFullConfiguration(LocoData& loco, const QString& path,
                                      const std::function<void(LocoData& written)>& adjust);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_warmUpRuns;
    int m_runs;
    int m_paints = 0;
};
