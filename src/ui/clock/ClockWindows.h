#pragma once
// The clock windows as the main window uses them: the game clock window frmCounter, the start/stop window
// frmStartStoppButton and the assignment dialog frmGameTimes. Each window has one instance for the program's
// run, created and loaded hidden by the main window's load.
#include "ui/clock/frmCounter.h"
#include "ui/clock/frmGameTimes.h"
#include "ui/clock/frmStartStoppButton.h"

// The one instance of each window (nullptr until the main window loads them).
extern frmCounter* CounterForm;
extern frmGameTimes* GameTimesForm;
