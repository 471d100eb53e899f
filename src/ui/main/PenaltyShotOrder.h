#pragma once
// The order number of a new shoot-out attempt whose number was not typed, from the attempts already stored.
#include <QtGlobal>

class cPenaltyShots;

// A side's first attempt follows an opponent who began with 1 (it gets 2), else it is 1. Later attempts take
// the next number after the opponent's last one when the opponent is one attempt ahead and at most two
// numbers further on (the order of the sides changed); otherwise two more than the side's own last number.
qint32 NextPenaltyShotOrder(const cPenaltyShots* own, const cPenaltyShots* other);
