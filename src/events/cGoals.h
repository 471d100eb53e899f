#pragma once
// The goals of one side of the open match, revoked goals included, in list order. A side holds at most 255
// goals, since a goal's Index is 8 bits.
#include "events/cEventList.h"
#include "events/cGoal.h"

#include <QVariant>
#include <optional>

class cGoals : public cEventList<cGoal> {
public:
    // Appends a new goal with the values set through its setters and returns it. Index omitted: NewIndex;
    // given: the number its text reads as (an empty value gives 0). Aberkannt is 0 to 255. Null when the goal
    // could not be made (the index would be 256, or a value is out of range): the log line
    // "cGoals: Add", nothing added.
    Ptr Add(qint32 Spiel, qint16 Zeit, qint32 Spieler, qint32 Assist1, qint32 Assist2, bool Team, qint32 P1,
            qint32 P2, qint32 P3, qint32 P4, qint32 P5, qint32 P6, qint32 M1, qint32 M2, qint32 M3, qint32 M4,
            qint32 M5, qint32 M6, qint32 Aberkannt, const std::optional<QVariant>& Index = std::nullopt,
            const QString& key = QString());
    // A copy of the goal with its Index and without key.
    Ptr AddItem(const cGoal& goal) override;
    // The number of goals; with false only the valid ones (Aberkannt 0).
    qint16 Count(bool bWithRevoke) const;
    // Appends the side's goals of the match from tbTor and, when the database has it, tbTorAberkannt, in
    // order of Zeit. The rows carry no Index: every loaded goal has Index 0 until a sort or a save.
    void Load(bool bTeam, qint32 lMatch);
    // Reorders the list by Zeit (ties by the text of the former position) and numbers Index 1 to n.
    void SortByTime();
    // Whether a goal, revoked or not, has that game time.
    bool HasTime(qint32 nTime) const;

protected:
    void Delete(bool bTeam, qint32 lMatch) override;
    QString ClassName() const override { return QStringLiteral("cGoals"); }
};
