#pragma once
// The penalties of one side of the open match, in list order, loaded from and saved to tbStrafe.
#include "events/cEventList.h"
#include "events/cPenalty.h"

#include <QVariant>
#include <functional>

class cPenaltys : public cEventList<cPenalty> {
public:
    // The foul code of a penalty shot awarded in the earlier catalogue.
    static constexpr quint8 PenaltyShotFoulCode = 25;

    // The position of the first minor penalty (2 minutes or less) running at the game time: Anfang <= time <
    // Ende; -1 when none is.
    qint32 PenaltyExist(qint16 nTime) const;
    // Appends the rows of the side (home for true) of the match, in stored order, with their stored Index.
    void Load(bool bTeam, qint32 lMatch);
    // A new penalty with these values (so marked changed), appended under the key when one is given. Index
    // omitted: the greatest Index plus 1; given: the number its text reads as. Null when it could not be
    // made ("cPenaltys: Add" in the log).
    Ptr Add(qint32 lSpiel, qint32 lSpieler, quint8 nFoul, quint8 nMinuten, qint16 nZeit, qint16 nAnfang,
            qint16 nEnde, qint16 nTeam, const QVariant& Index = QVariant(), const QString& sKey = QString());
    Ptr AddItem(const cPenalty& penalty) override;
    // Orders the list and renumbers Index 1 to n. eSortBy 0: by game time; at the same time a player's
    // penalties stay together, in the order of each player's first penalty, then by Index. Any other value:
    // by Index. Equal keys keep the order of their position texts (10 before 2).
    void Sort(qint32 eSortBy);
    // A penalty shot was awarded at the game time: a penalty at that time of 0 minutes that starts and ends
    // at once, with the penalty-shot code of the earlier catalogue or any code of the current one.
    bool IsFoulPenalty(qint16 nTime) const;
    // A penalty of the list has that game time (mmss).
    bool HasTime(qint32 nTime) const;

protected:
    void Delete(bool bTeam, qint32 lMatch) override;
    QString ClassName() const override { return QStringLiteral("cPenaltys"); }

private:
    // The position of the first penalty at that time of that player; -1 when none.
    qint32 GetIndexByTimeAndPlayer(qint16 nTime, qint32 lSpieler) const;
};
