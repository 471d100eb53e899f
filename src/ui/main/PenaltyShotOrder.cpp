/*
 * Derives the next shoot-out order number from both sides' stored attempts; a missing list or a
 * non-numeric order counts as 0.
 */
#include "ui/main/PenaltyShotOrder.h"

#include "core/Vellacor_lib_general.h"
#include "events/cPenaltyShots.h"

namespace {
qint32 OrderOf(QVariant value) {
    return Vellacor_lib::ValOrZero(value);
}
} // namespace

qint32 NextPenaltyShotOrder(const cPenaltyShots* own, const cPenaltyShots* other) {
    const qint32 ownLast = own ? OrderOf(own->LastOrderValue()) : 0;
    const qint32 otherFirst = other ? OrderOf(other->FirstOrderValue()) : 0;
    const qint32 otherLast = other ? OrderOf(other->LastOrderValue()) : 0;
    const qint32 ownCount = own ? own->Count() : 0;
    const qint32 otherCount = other ? other->Count() : 0;
    if (ownLast <= 0)
        return otherFirst == 1 ? 2 : 1;
    // E.g. own last 3 after 2 attempts, and the opponent has 3 attempts ending at 5: the result is
    // 6 rather than 5.
    if (ownCount == otherCount - 1 && otherLast > ownLast && otherLast - ownLast <= 2)
        return otherLast + 1;
    return ownLast + 2;
}
