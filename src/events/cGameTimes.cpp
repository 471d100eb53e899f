#include "events/cGameTimes.h"

void cGameTimes::Load(qint32 lMatch) {
    Q_UNUSED(lMatch);
    mColChanged = false;
}

void cGameTimes::Save(qint32 lMatch) {
    Q_UNUSED(lMatch);
    mColChanged = false;
}
