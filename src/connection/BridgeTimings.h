#pragma once

// Every wait of the bridge client, in one record for the whole process. The program never
// changes them; tests shorten them to keep stalls and time-outs quick.
struct BridgeTimings
{
    int connectTimeoutMs = 30000;     // TCP connect
    int disconnectTimeoutMs = 30000;  // waiting for the socket to close
    int writeTimeoutMs = 10000;       // until a frame is written
    int readTimeoutMs = 10000;        // for the first bytes of an answer and for each body part
    int handshakePauseMs = 1000;      // after each of the first two handshake frames
    int bodyPauseMs = 10;             // between two reads of one body
    int maxBodyPasses = 1000;         // reads of one body before giving up on the rest

    // The values in effect. Safe from any thread; the client takes a copy per operation.
    static BridgeTimings Current();
    static void SetCurrent(const BridgeTimings& timings);
};
