#pragma once
// The licence cards of one player for the season of the open match, in load order (A cards, then B cards,
// then temporary cards), with the look-ups that choose the card a player uses in a game. A card whose club
// takes part in several club links is in the list once per link (same Nr, each with its link's partner club).
#include "model/RowReader.h"
#include "model/VbCollection.h"
#include "rules/cPlayercard.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

class cPlayercards {
public:
    using Ptr = std::shared_ptr<cPlayercard>;

    // Replaces the list with the player's cards of the match season, each with its five entry lists. The
    // club is not used. A failure is logged ("cPlayercards: Load") and keeps the cards read so far.
    void Load(qint32 vlSpielerNr, qint32 vlClubNr);
    // Load for many lists at once, with one statement for the cards of all their players and one per entry
    // table for all those cards: each list gets what Load(player) would give it, in the same order, with the
    // same failures and log lines.
    static void LoadEach(const QList<std::pair<std::shared_ptr<cPlayercards>, qint32>>& lists);
    // Appends a card (under the key when it is not empty) and returns it. An invalid registration date
    // stands for none: the card is then registered on 5 September of the year of the current season.
    Ptr Add(qint32 Nr, qint32 Saison, qint16 Typ, const QDateTime& Registrierung, qint32 ClubNr,
            qint32 ClubNr2, qint32 RQ_KlasseNr, qint32 RQ_NW_KlasseNr, const QString& sKey = QString());
    // The same with the registration as text: empty for none, else a date in the stored form
    // ("yyyy-MM-dd hh:mm:ss") or as day.month.year; any other text throws VbError(13) and adds nothing.
    Ptr Add(qint32 Nr, qint32 Saison, qint16 Typ, const QString& Registrierung, qint32 ClubNr, qint32 ClubNr2,
            qint32 RQ_KlasseNr, qint32 RQ_NW_KlasseNr, const QString& sKey = QString());
    // The card at the 1-based position or under the key; null when there is none.
    Ptr Item(qint32 vntIndexKey) const { return mCol.Find(vntIndexKey); }
    Ptr Item(const QString& vntIndexKey) const { return mCol.Find(vntIndexKey); }
    qint32 Count() const { return mCol.Count(); }
    // Removes the card at the position or under the key; one that is not there throws.
    void Remove(qint32 vntIndexKey) { mCol.Remove(vntIndexKey); }
    void Remove(const QString& vntIndexKey) { mCol.Remove(vntIndexKey); }
    // Removes every card, from the last to the first.
    void RemoveAll() { mCol.RemoveAll(); }
    // The cards in list order.
    QList<Ptr> NewEnum() const { return mCol.NewEnum(); }
    // The cards in list order, each card number once (its first row).
    QList<Ptr> UniqueCards() const;

    // Nr of the first card of the type; -1 when none.
    qint32 GetSKNrFromTyp(qint16 nTyp) const;
    // Position of the last card of the type; -1 when none.
    qint16 GetSKIndexFromTyp(qint16 nTyp) const;
    // "A" 0, "B" 1, any other text 2 (letter case counts).
    static qint16 GetTypNrFromLetter(const QString& sTyp);
    // Position of the first card with that number; 0 when none.
    qint16 GetIndexFromSkNr(qint32 vlSkNr) const;
    // The type of the card with that number, as a number text or a letter; "2" or "-" when none has it.
    QString GetActualPlayercardTyp(bool bAsNumber, qint32 vnSKRef) const;
    // Position of the first card that is not the card vlSKRef and not a temporary card; 0 when none or for
    // a number of 0 or less.
    qint16 GetNotActualPlayercardIndex(qint32 vlSKRef) const;
    // The number of the card the player uses for the club: the first card of the club, or whose partner club
    // it is when the player is born in the year (current season - 20) or later or vbIsOverage; 0 when none.
    qint32 GetActualPlayercard(qint32 vlClubNr, qint16 viJahrgang, bool vbIsOverage) const;
    // The partner club of a link of the club: the other club of the link when both are set and the link is a
    // partner link (type 1); else 0.
    static qint32 GetClubNrAlternative(qint32 vlClubNrOrig, qint32 vlCandidate1, qint32 vlCandidate2,
                                       qint16 nVerbindungstyp = 0);
    // The list holds two cards or more and the first two have the same licence club.
    bool HasTwoCardsWithSameClubNr() const;
    // A card's re-qualification class (active or junior, above 0) is the open game's class.
    bool CheckRQKlasse() const;

private:
    // Appends the card of a stored row (without its entries) and returns it.
    Ptr AddRow(const RowReader::Field& field);
    // The index of the first card that meets the condition: 1-based, or 0.
    template <class Pred> qint16 IndexOf(Pred pred) const {
        for (qint32 i = 1; i <= mCol.Count(); ++i)
            if (pred(*mCol.Item(i)))
                return static_cast<qint16>(i);
        return 0;
    }

    VbCollection<cPlayercard> mCol;
};
