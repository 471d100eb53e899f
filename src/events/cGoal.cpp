/*
 * Writes a goal to the database and answers whether a player is among its plus or minus entries.
 * Update builds one INSERT for tbTor or tbTorAberkannt from the goal's fields and passes it to
 * InsertEventRow, whose result decides whether Changed is cleared.
 */
#include "events/cGoal.h"

#include "core/VbHelpers.h"
#include "db/Vellacor_lib_db.h"
#include "events/cEventList.h"

#include <QStringList>
#include <algorithm>

namespace {

// Appends the six entries in array order, so they line up with the column names P1 to P6 or M1 to
// M6.
void AppendNumbers(QStringList& values, const std::array<qint32, 6>& numbers) {
    for (qint32 n : numbers)
        values << QString::number(n);
}

} // namespace

void cGoal::setZeit(qint32 n) {
    mark(mZeit, Vb::CInt(n));
}

void cGoal::setIndex(qint32 n) {
    mIndex = Vb::CByte(n);
}

void cGoal::setAberkannt(qint32 n) {
    mAberkannt = Vb::CByte(n);
}

void cGoal::Update(qint32 index) {
    const bool ok = InsertEventRow(QStringLiteral("cGoal"), [&] {
        const quint8 position = Vb::CByte(index);
        // A revoked goal goes to tbTorAberkannt only when that table exists; otherwise, for
        // example Aberkannt 2 without the table, it is written to tbTor with its plus and minus
        // entries and no revocation type.
        const bool revoked = mAberkannt != 0 && Vellacor_lib::HasRevokedGoalTable();
        QStringList values{QString::number(mSpiel),         QString::number(position),
                           QString::number(mZeit),          QString::number(mSpieler),
                           QString::number(mAssist1),       QString::number(mAssist2),
                           QString::number(Vb::CInt(mTeam))};
        QString columns = QStringLiteral(" ( Spiel, Index, Zeit, Spieler, Assist1, Assist2, Team");
        if (revoked) {
            columns += QStringLiteral(",Aberkannt");
            values << QString::number(mAberkannt);
        } else {
            columns += QStringLiteral(", P1, P2, P3, P4, P5, P6, M1, M2, M3, M4, M5, M6");
            AppendNumbers(values, mPlus);
            AppendNumbers(values, mMinus);
        }
        return QStringLiteral("INSERT INTO ") + (revoked ? "tbTorAberkannt" : "tbTor") + columns +
               QStringLiteral(") VALUES (") + values.join(QLatin1Char(',')) + QLatin1Char(')');
    });
    if (ok)
        mChanged = false;
}

bool cGoal::ExistsAsPlusEntry(qint32 nPlayer) const {
    // Searches all six entries; a player listed twice still gives true.
    return std::find(mPlus.begin(), mPlus.end(), nPlayer) != mPlus.end();
}

bool cGoal::ExistsAsMinusEntry(qint32 nPlayer) const {
    return std::find(mMinus.begin(), mMinus.end(), nPlayer) != mMinus.end();
}
