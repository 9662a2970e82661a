#include "PollIntervalPolicy.h"

namespace {
// Between these bounds the queue is neither short nor long: leave the interval alone,
// so it does not flap while the queue hovers around one threshold.
constexpr int ShortQueue = 5;
constexpr int LongQueue = 30;

int WantedInterval(int base, int queued)
{
    if (queued > 200)
        return base + 5000;
    if (queued > 100)
        return base + 2000;
    if (queued > LongQueue)
        return base + 1000;
    if (queued < ShortQueue)
        return base;
    return PollIntervalPolicy::NoChange;
}
}

int PollIntervalPolicy::Target(int base, int queued, int current)
{
    const int wanted = WantedInterval(base, queued);
    return wanted == current ? NoChange : wanted;
}
