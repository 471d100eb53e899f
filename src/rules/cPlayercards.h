#pragma once
// The player cards (licences) of one player for the season of the open match. Stand-in until the licence data
// is built: Load finds no card; the list holds what Add puts into it.
#include <QList>
#include <QString>
#include <memory>

class cPlayercard {
public:
    // Card number (kept in the player's SkRef).
    qint32 Nr() const { return mNr; }
    void setNr(qint32 n) { mNr = n; }
    // 0 A card, 1 B card, 2 temporary card.
    qint16 Typ() const { return mTyp; }
    void setTyp(qint16 n) { mTyp = n; }
    qint32 ClubNr() const { return mClubNr; }
    void setClubNr(qint32 n) { mClubNr = n; }
    qint32 ClubNr2() const { return mClubNr2; }
    void setClubNr2(qint32 n) { mClubNr2 = n; }
    // "A", "B" or "T".
    QString GetTypAsLetter() const;

private:
    qint32 mNr = 0;
    qint16 mTyp = 0;
    qint32 mClubNr = 0;
    qint32 mClubNr2 = 0;
};

class cPlayercards {
public:
    // Replaces the list with the player's cards of the match season (the stand-in finds none).
    void Load(qint32 vlSpielerNr, qint32 vlClubNr);
    std::shared_ptr<cPlayercard> Add(qint32 Nr, qint32 Saison, qint16 Typ, const QString& Registrierung,
                                     qint32 ClubNr, qint32 ClubNr2, qint32 RQ_KlasseNr, qint32 RQ_NW_KlasseNr,
                                     const QString& sKey = QString());
    // The card at the 1-based position; null when there is none.
    std::shared_ptr<cPlayercard> Item(qint32 index) const;
    qint32 Count() const { return static_cast<qint32>(mCol.size()); }
    void RemoveAll() { mCol.clear(); }
    // Nr of the first card of that type; -1 when none.
    qint32 GetSKNrFromTyp(qint16 nTyp) const;
    // "A" 0, "B" 1, any other text 2.
    qint16 GetTypNrFromLetter(const QString& sTyp) const;
    // The type of the card with that number, as a number text or a letter; "2" or "-" when none has it.
    QString GetActualPlayercardTyp(bool bAsNumber, qint32 vnSKRef) const;
    // The number of the card the player uses for the club; 0 when none qualifies.
    qint32 GetActualPlayercard(qint32 lClubNr, qint16 nJahrgang, bool bOverAge) const;

private:
    QList<std::shared_ptr<cPlayercard>> mCol;
};
