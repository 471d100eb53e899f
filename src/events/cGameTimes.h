#pragma once
// The game-time log of the open match. The match and the game clock share one list.
#include <QtGlobal>

class cGameTimes {
public:
    void Load(qint32 lMatch);
    void Save(qint32 lMatch);
    int Count() const { return 0; }
    bool ColChanged() const { return mColChanged; }

private:
    bool mColChanged = false;
};
