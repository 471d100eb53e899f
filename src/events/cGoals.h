#pragma once
// The goals of one side of the open match, revoked goals included, in list order.
#include "events/EventListStandIn.h"
#include "events/cGoal.h"

#include <QList>
#include <memory>

class cGoals : public EventListStandIn {
public:
    // The number of goals; without revoked goals when bWithRevoke is false.
    qint16 Count(bool bWithRevoke) const;
    // The goal at a 1-based position; a position outside the list throws.
    cGoal& Item(int nIndex) const;
    // True when a goal of the list, revoked or not, has that game time (mmss).
    bool HasTime(qint32 nTime) const;

private:
    QList<std::shared_ptr<cGoal>> mCol;
};
