#pragma once

// How long the poll timer waits between ticks, given how many jobs the worker has not
// yet taken. A slow simulator lets the queue grow; a longer interval lets it drain
// before the displays fall too far behind.
class PollIntervalPolicy
{
public:
    static constexpr int NoChange = -1;

    // The interval the timer should run at with `queued` jobs waiting and `base` as the
    // configured interval, or NoChange when the current interval is to stay (5 to 30
    // waiting jobs, or the timer already at the target).
    static int Target(int base, int queued, int current);
};
