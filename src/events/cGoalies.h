#pragma once
// Goalie changes of one side of the open match.
#include "events/EventListStandIn.h"

class cGoalies : public EventListStandIn {
public:
    // True when an entry of the list has that game time (mmss).
    bool HasTime(qint32 nTime) const;
};
