/*
 * Five-second waits for connect, disconnect, write and read, with handshake pauses of 20 ms and
 * body pauses of 1 ms.
 */
#include "QuickBridgeTimings.h"

BridgeTimings QuickBridgeTimings()
{
    BridgeTimings timings;
    timings.connectTimeoutMs = 5000;
    timings.disconnectTimeoutMs = 5000;
    timings.writeTimeoutMs = 5000;
    timings.readTimeoutMs = 5000;
    timings.handshakePauseMs = 20;
    timings.bodyPauseMs = 1;
    return timings;
}
