/*
 * Holds the single registered ClockHost pointer; it is nullptr until SetClockHost stores one.
 */
#include "clock/ClockHost.h"

namespace {
ClockHost* registeredHost = nullptr;
}

ClockHost* GetClockHost() {
    return registeredHost;
}

void SetClockHost(ClockHost* host) {
    registeredHost = host;
}
