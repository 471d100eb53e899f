#pragma once
// Temporary: the grid widgets still name this shared service by its former place in app/.
#include "core/VbHelpers.h"
