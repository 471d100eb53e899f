/*
 * Writes one penalty to tbStrafe as an INSERT built from its fields; the parameterless Update uses
 * the penalty's own Index.
 */
#include "events/cPenalty.h"

#include "core/VbError.h"
#include "events/cEventList.h"

#include <QRegularExpression>

void cPenalty::Update() {
    Update(mIndex);
}

void cPenalty::Update(qint32 nIndex) {
    const bool ok = InsertEventRow(QStringLiteral("cPenalty"), [&] {
        // Zeit goes into the statement unquoted, so it must be a whole number and nothing else.
        static const QRegularExpression wholeNumber(QStringLiteral("^-?[0-9]+$"));
        // "1234" and "-5" pass, while "12:34" or an empty text throws before any statement is
        // built.
        if (!wholeNumber.match(mZeit).hasMatch())
            throw VbError(VbErr::TypeMismatch, VbErrorText(VbErr::TypeMismatch));
        // The values follow the order of the column list in the INSERT.
        const QStringList values{
            QString::number(mSpiel),  QString::number(nIndex),   QString::number(mSpieler),
            QString::number(mFoul),   QString::number(mMinuten), mZeit,
            QString::number(mAnfang), QString::number(mEnde),    QString::number(mTeam)};
        return QStringLiteral(
                   "INSERT INTO tbStrafe( Spiel, Index, Spieler, Foul, Minuten, Zeit, Anfang, Ende, "
                   "Team ) VALUES (") +
               values.join(QLatin1Char(',')) + QStringLiteral(");");
    });
    // The change mark is cleared only when InsertEventRow reports success.
    if (ok)
        mChanged = 0;
}
