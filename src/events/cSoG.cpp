/*
 * Writes one shots-on-goal row as an INSERT built from its fields through InsertEventRow, and
 * clears the change mark only when the insert succeeds.
 */
#include "events/cSoG.h"

#include "core/VbHelpers.h"
#include "events/cEventList.h"

#include <QStringList>

void cSoG::Update(qint32 position) {
    const bool ok = InsertEventRow(QStringLiteral("cSoG"), [&] {
        // Index is written as an 8-bit value: a side holds at most 255 rows.
        QStringList values;
        // The side is written as -1 for home and 0 for guest. CByte narrows the position and
        // throws above 255. Goalie is appended after the joined values.
        for (qint32 n : {mSpiel, qint32(mTeam ? -1 : 0), qint32(Vb::CByte(position)), mSpieler, qint32(mD1),
                         qint32(mD2), qint32(mD3), qint32(mD4), qint32(mD5), qint32(mTotal)})
            values << QString::number(n);
        return QStringLiteral(
                   "INSERT INTO tbSoG( Spiel, Team, Index, Spieler, D1, D2, D3, D4, D5, Total, Goalie "
                   ") VALUES (") +
               values.join(QLatin1Char(',')) + QStringLiteral(", ") + QString::number(mGoalie) +
               QStringLiteral(");");
    });
    // A failed insert keeps Changed nonzero, so the row still counts as changed.
    if (ok)
        mChanged = 0;
}
