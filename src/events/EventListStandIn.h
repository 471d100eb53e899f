#pragma once
// What every per-side event list of the match offers before the event records exist: an empty list with its
// list-changed mark. Loading reads nothing, saving writes nothing; both clear the mark.
#include <QtGlobal>

class EventListStandIn {
public:
    void Load(bool bTeam, qint32 lMatch) {
        Q_UNUSED(bTeam);
        Q_UNUSED(lMatch);
        mColChanged = false;
    }
    void Save(bool bTeam, qint32 lMatch) {
        Q_UNUSED(bTeam);
        Q_UNUSED(lMatch);
        mColChanged = false;
    }
    // Empties the list and marks it, so that the next save deletes the side's rows.
    void RemoveAll() { mColChanged = true; }
    qint16 Count() const { return 0; }
    bool ColChanged() const { return mColChanged; }
    void setColChanged(bool b) { mColChanged = b; }

private:
    bool mColChanged = false;
};
