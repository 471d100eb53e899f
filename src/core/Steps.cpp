#include "core/Steps.h"

// Debug messages of the category are off unless a logging rule turns them on.
Q_LOGGING_CATEGORY(lcSteps, "vellacor.steps", QtWarningMsg)
