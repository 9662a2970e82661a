#pragma once

// Every wait of the bridge client, in one record for the whole process. The program never
// changes them; tests shorten them to keep stalls and time-outs quick.
struct BridgeTimings
{
    int connectTimeoutMs = 30000;     // TCP connect
    int disconnectTimeoutMs = 30000;  // waiting for the socket to close
    int writeTimeoutMs = 10000;       // until a frame is written
    int readTimeoutMs = 10000;        // for a whole answer, from the request's send to its last byte
    int handshakePauseMs = 1000;      // after each of the first two handshake frames
    int bodyPauseMs = 10;             // between two looks at a frame that is not whole yet

    // The values in effect. Safe from any thread; the client takes a copy per operation.
    static BridgeTimings Current();
    static void SetCurrent(const BridgeTimings& timings);
};
