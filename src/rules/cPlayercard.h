#pragma once
// One licence card of a player in a season: its licence club and the partner club of that club, the
// registration date, the re-qualification classes, the games played on it (five entry lists) and the
// card-level questions of the rules. Game counts and club questions read the database.
#include "rules/cPlayercardEntrys.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

class cPlayercard {
public:
    using EntrysPtr = std::shared_ptr<cPlayercardEntrys>;

    // The card number (tbSpielerkarte.Nr, kept in the player's SkRef).
    qint32 Nr() const { return mNr; }
    void setNr(qint32 n) { mNr = n; }
    qint32 Saison() const { return mSaison; }
    void setSaison(qint32 n) { mSaison = n; }
    // 0 A card, 1 B card, 2 temporary card.
    qint16 Typ() const { return mTyp; }
    void setTyp(qint16 n) { mTyp = n; }
    // The registration date.
    QDateTime Registered() const { return mRegistered; }
    void setRegistered(const QDateTime& d) { mRegistered = d; }
    // The licence club.
    qint32 ClubNr() const { return mClubNr; }
    void setClubNr(qint32 n) { mClubNr = n; }
    // The partner club of the licence club; 0 when none.
    qint32 ClubNr2() const { return mClubNr2; }
    void setClubNr2(qint32 n) { mClubNr2 = n; }
    // The re-qualification classes for active and for junior play; 0 when none.
    qint32 RQ_KlasseNr() const { return mRQ_KlasseNr; }
    void setRQ_KlasseNr(qint32 n) { mRQ_KlasseNr = n; }
    qint32 RQ_NW_KlasseNr() const { return mRQ_NW_KlasseNr; }
    void setRQ_NW_KlasseNr(qint32 n) { mRQ_NW_KlasseNr = n; }

    // The games on the card (tbSKEintrag) and the games that the rules of codes 6006, 6007, 6011 and 6047
    // count.
    EntrysPtr PlayercardEntrys() const { return mEntrys; }
    void setPlayercardEntrys(EntrysPtr v) { mEntrys = std::move(v); }
    EntrysPtr PlayercardEntrysRule6006() const { return mRule6006; }
    void setPlayercardEntrysRule6006(EntrysPtr v) { mRule6006 = std::move(v); }
    EntrysPtr PlayercardEntrysRule6007() const { return mRule6007; }
    void setPlayercardEntrysRule6007(EntrysPtr v) { mRule6007 = std::move(v); }
    EntrysPtr PlayercardEntrysRule6011() const { return mRule6011; }
    void setPlayercardEntrysRule6011(EntrysPtr v) { mRule6011 = std::move(v); }
    EntrysPtr PlayercardEntrysRule6047() const { return mRule6047; }
    void setPlayercardEntrysRule6047(EntrysPtr v) { mRule6047 = std::move(v); }

    // One of the re-qualification classes is the class.
    bool isRQForClass(qint32 vnKlasseNr) const;
    // The games on the card in the class as tbSKEintrag holds them (the first row; 0 when none); with
    // bOnlyMaxEntries at most 1 in classes 10 and 20 and at most 3 in the others.
    qint16 GetSpieleByKlasseNr(qint16 nKlasseNr, bool bOnlyMaxEntries = true) const;
    // The largest game count of the card's rows in tbSKEintrag (0 when none), at most 1 in a game of
    // category 10 and at most 3 in any other game.
    qint16 GetMaxEintraege() const;
    // The name of the licence club (of the last row found); empty when none.
    QString GetClubname() const;
    // The card has games in class nTeamKlasse for a team of that class other than nTeamNr (of club nClubNr
    // when it is above 0).
    bool HasOtherTeamGames(qint32 nTeamKlasse, qint32 nTeamNr, qint32 nClubNr) const;
    // "B" for a B card, "-" for a temporary card, "A" for any other type.
    QString GetTypAsLetter() const;
    // The type of a letter as the card list reads it: "A" 0, "B" 1, any other text 2.
    static qint16 GetTypNrFromLetter(const QString& sTyp);
    // The card's entries include one of class 10, 20, 300 or 305, whatever its games.
    bool HasNLGames() const;
    // The class is one of 10, 20, 300 and 305.
    static bool isNL(qint32 nKlasseNr);
    // The class is a class at all (not 0) and none of 10, 20, 300 and 305.
    static bool isAL(qint32 nKlasseNr);
    // The team belongs to the licence club or to the partner club.
    bool CheckForValidTeam(qint32 nTeamNr) const;

    // Fills the five entry lists from the database; rule6047Table tells whether its table exists.
    void LoadEntries(bool rule6047Table);
    // The same for many cards at once, with one statement per table for all of them.
    static void LoadEntries(const QList<std::shared_ptr<cPlayercard>>& cards, bool rule6047Table);

private:
    qint32 mNr = 0;
    qint32 mSaison = 0;
    qint16 mTyp = 0;
    QDateTime mRegistered;
    qint32 mClubNr = 0;
    qint32 mClubNr2 = 0;
    qint32 mRQ_KlasseNr = 0;
    qint32 mRQ_NW_KlasseNr = 0;
    EntrysPtr mEntrys = std::make_shared<cPlayercardEntrys>();
    EntrysPtr mRule6006 = std::make_shared<cPlayercardEntrys>();
    EntrysPtr mRule6007 = std::make_shared<cPlayercardEntrys>();
    EntrysPtr mRule6011 = std::make_shared<cPlayercardEntrys>();
    EntrysPtr mRule6047 = std::make_shared<cPlayercardEntrys>();
};
