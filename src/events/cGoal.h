#pragma once
// One goal of a side: its game time and, for a revoked goal, the code of the reason.
#include <QtGlobal>

class cGoal {
public:
    // Game time as an mmss integer.
    qint16 Zeit() const { return mZeit; }
    void setZeit(qint16 n) { mZeit = n; }
    // 0 for a valid goal, else the code of the reason for which it was revoked.
    quint8 Aberkannt() const { return mAberkannt; }
    void setAberkannt(quint8 n) { mAberkannt = n; }

private:
    qint16 mZeit = 0;
    quint8 mAberkannt = 0;
};
