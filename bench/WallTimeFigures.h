#pragma once

#include <functional>

// Wall time of a call repeated `iterations` times, after a tenth as many warm-up calls:
// median, 99th percentile and mean, in microseconds.
struct WallTimeFigures
{
    double medianUs = 0;
    double p99Us = 0;
    double meanUs = 0;

    static WallTimeFigures Measure(int iterations, const std::function<void()>& once);
};
