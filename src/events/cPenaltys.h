#pragma once
// Penalties of one side of the open match.
#include "events/EventListStandIn.h"

class cPenaltys : public EventListStandIn {
public:
    // True when an entry of the list has that game time (mmss).
    bool HasTime(qint32 nTime) const;
};
