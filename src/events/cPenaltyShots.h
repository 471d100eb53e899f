#pragma once
// Shoot-out attempts of one side of the open match.
#include "events/EventListStandIn.h"

class cPenaltyShots : public EventListStandIn {};
