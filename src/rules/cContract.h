#pragma once
// One training contract that binds a player to a club up to its end date.
#include <QDateTime>

class cContract {
public:
    qint32 Nr() const { return mNr; }
    void setNr(qint32 n) { mNr = n; }
    qint32 Spieler() const { return mSpieler; }
    void setSpieler(qint32 n) { mSpieler = n; }
    qint32 Club() const { return mClub; }
    void setClub(qint32 n) { mClub = n; }
    // The last day of the contract, as stored.
    QDateTime VertragsEnde() const { return mVertragsEnde; }
    void setVertragsEnde(const QDateTime& d) { mVertragsEnde = d; }
    quint8 VertragsTyp() const { return mVertragsTyp; }
    void setVertragsTyp(quint8 n) { mVertragsTyp = n; }

private:
    qint32 mNr = 0;
    qint32 mSpieler = 0;
    qint32 mClub = 0;
    QDateTime mVertragsEnde;
    quint8 mVertragsTyp = 0;
};
