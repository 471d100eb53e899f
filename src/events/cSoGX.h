#pragma once
// Shots-on-goal rows of one side of the open match.
#include "events/EventListStandIn.h"

class cSoGX : public EventListStandIn {};
