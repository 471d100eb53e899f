#pragma once
// The change state of a record, shared by the match, the teams, the players, the protests and the game-time
// records, and the guarded transitions that the match, the protest and the game-time record apply to it.
#include <QtGlobal>

enum ChangeState : quint8 {
    csUnchanged = 0,  // a save writes nothing
    csNew = 1,        // created but not filled: a save writes nothing
    csChanged = 2,    // a save updates the row
    csNewChanged = 3, // a save inserts the row
    csDelete = 4,     // a save deletes the row
};

// The stored state after writing `written` over `stored`: 0, 1 and 4 are stored as they are; 2 turns 1 into
// 3, keeps 3 and turns 0, 2 or 4 into 2; 3 and any value above 4 change nothing.
quint8 GuardedChangeState(quint8 stored, quint8 written);
// What a guarded record reports as its state: a new record reads as new whether it was filled or not.
quint8 VisibleChangeState(quint8 stored);
