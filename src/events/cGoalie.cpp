/*
 * Stores one goalie change. The time setter narrows the value to 16 bits before comparing it, and
 * Update inserts one tbGoalie row through InsertEventRow, clearing Changed only on success.
 */
#include "events/cGoalie.h"

#include "core/VbHelpers.h"
#include "events/cEventList.h"

void cGoalie::setSpieler(qint32 n) {
    if (n != mSpieler) {
        mSpieler = n;
        mChanged = true;
    }
}

void cGoalie::setZeit(qint32 n) {
    // Comparing the narrowed value means a repeated time does not mark the entry changed.
    const qint16 zeit = Vb::CInt(n);
    if (zeit != mZeit) {
        mZeit = zeit;
        mChanged = true;
    }
}

void cGoalie::setIndex(qint32 n) {
    mIndex = Vb::CByte(n);
}

void cGoalie::Update(qint32 index) {
    const bool ok = InsertEventRow(QStringLiteral("cGoalie"), [&] {
        return QStringLiteral(
                   "INSERT INTO tbGoalie ( Spiel, Index, Zeit, Spieler, Team) VALUES (%1,%2,%3,%4,%5);")
            .arg(mSpiel)
            .arg(int(Vb::CByte(index)))
            .arg(mZeit)
            .arg(mSpieler)
            .arg(mTeam);
    });
    if (ok)
        mChanged = false;
}
