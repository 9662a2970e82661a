/*
 * Now() returns the fixed time while it is valid, else the current local time.
 */
#include "Clock.h"

namespace {
QDateTime fixedTime;
}

QDateTime Clock::Now()
{
    return fixedTime.isValid() ? fixedTime : QDateTime::currentDateTime();
}

void Clock::SetFixedTime(const QDateTime& time)
{
    fixedTime = time;
}

void Clock::ClearFixedTime()
{
    fixedTime = QDateTime();
}
