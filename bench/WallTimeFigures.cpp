/*
 * Times repeated calls with a monotonic timer after untimed warm-up calls, then reduces the sorted
 * samples to median, 99th percentile and mean.
 */
#include "WallTimeFigures.h"

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

WallTimeFigures WallTimeFigures::Measure(int iterations, const std::function<void()>& once)
{
    for (int i = 0; i < iterations / 10 + 1; ++i)
        once();  // warm-up
    std::vector<double> samples;
    samples.reserve(iterations);
    QElapsedTimer timer;
    double total = 0;
    for (int i = 0; i < iterations; ++i) {
        timer.start();
        once();
        const double us = timer.nsecsElapsed() / 1000.0;
        samples.push_back(us);
        total += us;
    }
    std::sort(samples.begin(), samples.end());
    // With 1000 samples, the median is element 500 and the 99th percentile is element 990 of the
    // sorted list.
    return {samples[samples.size() / 2], samples[samples.size() * 99 / 100], total / iterations};
}
