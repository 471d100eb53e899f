#include "ui/clock/ClockWindows.h"

frmCounter* CounterForm = nullptr;
frmGameTimes* GameTimesForm = nullptr;
