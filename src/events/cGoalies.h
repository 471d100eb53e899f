#pragma once
// The goalie changes of one side of the open match. Unlike the other event lists, Remove deletes the entry's
// row at once and leaves the list unmarked, and Load keeps each entry's stored Index.
#include "events/cEventList.h"
#include "events/cGoalie.h"

#include <QVariant>
#include <memory>
#include <optional>

class cGoalies : public cEventList<cGoalie> {
public:
    // Appends a new entry with the values set through its setters and returns it. Index omitted: NewIndex;
    // given: the number its text reads as (an empty value gives 0). Null when the entry could not be made
    // (an index outside 0 to 255): the log line "cGoalies: Add", nothing added.
    Ptr Add(qint32 Spiel, qint16 Zeit, qint32 Spieler, bool Team,
            const std::optional<QVariant>& Index = std::nullopt, const QString& key = QString());
    // A copy of the entry with its Index and without key (the label is not copied).
    Ptr AddItem(const cGoalie& goalie) override;
    // Removes the entry at the position from the list and deletes the row of the side (team -1 or 0) and
    // match whose Index is that position; the list is not marked. The caller passes the position of an
    // entry whose Index equals it (as after SortByTime). An invalid position changes nothing.
    void Remove(qint16 team, qint32 lMatch, qint32 index);
    // Appends the side's entries of the match in the order the database returns them, each with its stored
    // Index.
    void Load(bool bTeam, qint32 lMatch);
    // The position of the first entry of that goalie, or -1.
    qint32 GetIndexByLicence(qint32 nr) const;
    // Reorders the list by Zeit (ties by the text of the former position) and numbers Index 1 to n.
    void SortByTime();
    // A new list with a copy of every entry in list order, each with its Index; this list is not changed.
    std::shared_ptr<cGoalies> Clone() const;
    // The goalie of the entry with the greatest Zeit from 0 up to nTime (the first in list order among
    // equals); 0 when none.
    qint32 GetGolieByTime(qint16 nTime) const;
    // The goalie of the first entry at 00:00 that names one; -1 when none.
    qint32 GetFirstGoalie() const;
    // Whether an entry has that game time.
    bool HasTime(qint32 nTime) const;

protected:
    void Delete(bool bTeam, qint32 lMatch) override;
    QString ClassName() const override { return QStringLiteral("cGoalies"); }
};
