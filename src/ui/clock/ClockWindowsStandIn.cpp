/*
 * Defines the two global window handles, both null until set.
 */
#include "ui/clock/ClockWindowsStandIn.h"

frmCounter* CounterForm = nullptr;
frmGameTimes* GameTimesForm = nullptr;
