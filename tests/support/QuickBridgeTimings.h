#pragma once

#include "BridgeTimings.h"

// The bridge client's waits cut short for tests: the handshake's pauses cost milliseconds,
// not seconds, while every wait for an answer stays far above what a loaded machine needs.
// Tests that wait for something that never comes shorten the read wait further.
BridgeTimings QuickBridgeTimings();
