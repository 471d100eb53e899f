#include "events/cPenaltys.h"

bool cPenaltys::HasTime(qint32 nTime) const {
    Q_UNUSED(nTime);
    return false;
}
