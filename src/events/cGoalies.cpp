#include "events/cGoalies.h"

bool cGoalies::HasTime(qint32 nTime) const {
    Q_UNUSED(nTime);
    return false;
}
