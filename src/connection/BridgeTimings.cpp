/*
 * Holds the process-wide BridgeTimings record behind one mutex, so Current and SetCurrent each
 * copy the whole record under that lock.
 */
#include "BridgeTimings.h"

#include <QMutex>

namespace {
QMutex timingsMutex;
BridgeTimings currentTimings;
}

BridgeTimings BridgeTimings::Current()
{
    QMutexLocker lock(&timingsMutex);
    return currentTimings;
}

void BridgeTimings::SetCurrent(const BridgeTimings& timings)
{
    QMutexLocker lock(&timingsMutex);
    currentTimings = timings;
}
