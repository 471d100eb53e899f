#include "events/cPenalty.h"

#include "app/VbError.h"
#include "events/cEventList.h"

#include <QRegularExpression>

void cPenalty::Update() {
    Update(mIndex);
}

void cPenalty::Update(qint32 nIndex) {
    // A level of its own: when the row is not written, leaving it without commit marks the caller's
    // transaction failed, so a save of the side never ends with its rows deleted and this one missing.
    cDBTransaction tx;
    const bool ok = InsertEventRow(QStringLiteral("cPenalty"), [&] {
        // Zeit goes into the statement unquoted, so it must be a whole number and nothing else.
        static const QRegularExpression wholeNumber(QStringLiteral("^-?[0-9]+$"));
        if (!wholeNumber.match(mZeit).hasMatch())
            throw VbError(VbErr::TypeMismatch, VbErrorText(VbErr::TypeMismatch));
        const QStringList values{
            QString::number(mSpiel),  QString::number(nIndex),   QString::number(mSpieler),
            QString::number(mFoul),   QString::number(mMinuten), mZeit,
            QString::number(mAnfang), QString::number(mEnde),    QString::number(mTeam)};
        return QStringLiteral(
                   "INSERT INTO tbStrafe( Spiel, Index, Spieler, Foul, Minuten, Zeit, Anfang, Ende, "
                   "Team ) VALUES (") +
               values.join(QLatin1Char(',')) + QStringLiteral(");");
    });
    if (ok && tx.Commit())
        mChanged = 0;
}
