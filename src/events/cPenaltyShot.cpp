/*
 * Writes one shoot-out attempt as a tbPenalty row and stores its order number as a byte.
 */
#include "events/cPenaltyShot.h"

#include "core/VbHelpers.h"
#include "events/cEventList.h"

void cPenaltyShot::setReihenfolge(qint32 n) {
    // The value is converted before mark, so mark compares and stores the byte.
    mark(mReihenfolge, Vb::CByte(n));
}

void cPenaltyShot::Update(std::optional<qint32> order) {
    const bool ok = InsertEventRow(QStringLiteral("cPenaltyShot"), [&] {
        // A given order replaces mReihenfolge only in this statement. Both bools are written as -1
        // or 0.
        return QStringLiteral(
                   "INSERT INTO tbPenalty( Spiel, Reihenfolge, Spieler, Team, Goalie, Tor ) VALUES "
                   "(%1,%2,%3,%4, %5, %6);")
            .arg(mSpiel)
            .arg(int(order ? Vb::CByte(*order) : mReihenfolge))
            .arg(mSpieler)
            .arg(mTeam ? -1 : 0)
            .arg(mGoalie)
            .arg(mTor ? -1 : 0);
    });
    if (ok)
        mChanged = 0;
}
