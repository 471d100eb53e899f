#pragma once
// The windows' internal steps as a logging category, off unless turned on (QT_LOGGING_RULES=
// "vellacor.steps.debug=true"): each step of the main window's first paint ("FirstPaint InitForm", …), each
// game load that replaces the match ("Load"), each side's eligibility check ("CheckSide home"/"CheckSide
// guest"), each save chain after a grid edit ("SaveChain") and each time the clock is told of a status
// change ("ClockFollows").
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSteps)
