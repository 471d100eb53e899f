#pragma once
// The shoot-out attempts of one side of the open match. The order numbers run over both sides' attempts.
// Unlike the other event lists, Add leaves the list unmarked (a new attempt is written through its own change
// mark), the table has no Index column, and Save lets every attempt write its own order number instead of
// its position.
#include "events/cEventList.h"
#include "events/cPenaltyShot.h"

#include <QVariant>
#include <optional>

class cPenaltyShots : public cEventList<cPenaltyShot> {
public:
    // Appends a new attempt with the values set through its setters, under the key when it is not empty, and
    // returns it; the list mark is not set. Index omitted: NewIndex; given: the number its text reads as,
    // 16 bits (an empty value gives 0). Null when the attempt could not be made (an order number outside 0 to
    // 255, a key in use): the log line "cPenaltyShots: Add", nothing added.
    Ptr Add(qint32 Spiel, bool Team, qint32 Spieler, qint32 Goalie, bool Tor, qint32 Reihenfolge,
            const std::optional<QVariant>& Index = std::nullopt, const QString& key = QString());
    // A copy of the attempt with a new Index (NewIndex) and without key; marks the list.
    Ptr AddItem(const cPenaltyShot& shot) override;
    // Appends the side's stored attempts of the match in order of Reihenfolge, with Index 1 to n.
    void Load(bool bTeam, qint32 lMatch);
    // The position of the first attempt with that order number, or -1.
    qint16 GetIndexByOrder(qint32 rOrder) const;
    // Reorders the attempts by Reihenfolge (ties by the text of the former position) and numbers Index 1 to
    // n.
    void SortByOrder();
    // Reihenfolge of the attempt at the first or the last position; Empty for an empty list.
    QVariant FirstOrderValue() const;
    QVariant LastOrderValue() const;
    // The number of attempts that scored.
    qint16 NofGoals() const;
    // Whether the shooter has two or more attempts among positions 1 to nMaxIndex; a position beyond the list
    // throws VbError(9).
    bool SamePlayerExists(qint32 nLicenceNr, qint16 nMaxIndex) const;

protected:
    void Delete(bool bTeam, qint32 lMatch) override;
    QString ClassName() const override { return QStringLiteral("cPenaltyShots"); }
    // A save writes every attempt with its own order number, not its position.
    void WriteRecord(cPenaltyShot& shot, qint32) override { shot.Update(); }
};
