#pragma once
// The shots-on-goal rows of one side of the open match. Unlike the other event lists, the rows carry no keys,
// Add leaves the list unmarked (a new row is written through its own change mark) and the sort is by the
// players' jersey numbers.
#include "events/cEventList.h"
#include "events/cSoG.h"

#include <QVariant>
#include <optional>

class cSoGX : public cEventList<cSoG> {
public:
    // Appends a new row with the values set through its setters and returns it; the list mark is not set.
    // Index omitted: NewIndex; given: the number its text reads as, 16 bits (an empty value gives 0). The key
    // is not used. Null when the row could not be made: the log line "cSoGX: Add", nothing added.
    Ptr Add(qint32 Spiel, bool Team, qint32 Spieler, qint16 D1, qint16 D2, qint16 D3, qint16 D4, qint16 D5,
            qint16 Total, qint32 Goalie, const std::optional<QVariant>& Index = std::nullopt,
            const QString& key = QString());
    // A copy of the row with its Index; marks the list.
    Ptr AddItem(const cSoG& row) override;
    // Appends the side's stored rows of the match in order of their Index. A row that cannot be taken in (an
    // empty Index) is skipped and the load counts as failed.
    void Load(bool bTeam, qint32 lMatch);
    // The position of the first row of that player, or -1.
    qint16 GetIndex_Nr(qint32 nLicence) const;
    // The sum of Total over all rows, or over the rows of one player.
    qint16 GetTotal() const;
    qint16 GetPlayerTotal(qint32 nLicence) const;
    // Reorders the rows by the jersey number of their player in the roster of the row's team (0 when he is
    // not in it; ties by the text of the former position) and numbers Index 1 to n.
    void SortByPlayerNo();
    // The position of the first row of the player that, when nGoalie is above 0, is against that goalie;
    // -1 when none.
    qint16 GetIndexForPlayerAndGoalie(qint32 nPlayer, qint32 nGoalie) const;
    // Whether a row of the player has Goalie 0 and Total 0 (the period counts are not looked at).
    bool HasZeroEntryForPlayer(qint32 nPlayer) const;

protected:
    void Delete(bool bTeam, qint32 lMatch) override;
    QString ClassName() const override { return QStringLiteral("cSoGX"); }
};
