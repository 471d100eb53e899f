#pragma once
// One row of the shots-on-goal sheet: the shots of one player of one side, period by period and in total,
// optionally against one opposing goalie. The setters of the counts, Spieler and Goalie set Changed to 2 when
// the value differs; Team, Index and Spiel only store.
#include <QtGlobal>

class cSoG {
public:
    // Side: true home, false guest; written as -1 or 0.
    bool Team() const { return mTeam; }
    void setTeam(bool b) { mTeam = b; }
    // Change mark: 2 after a marking setter changed a value, 0 after a successful Update; any other value
    // than 0 counts as changed.
    quint8 Changed() const { return mChanged; }
    void setChanged(quint8 n) { mChanged = n; }
    // Shots in the whole game as the writer sets it; not the sum of the period counts.
    qint16 Total() const { return mTotal; }
    void setTotal(qint16 n) { mark(mTotal, n); }
    // Second overtime.
    qint16 D5() const { return mD5; }
    void setD5(qint16 n) { mark(mD5, n); }
    // First overtime.
    qint16 D4() const { return mD4; }
    void setD4(qint16 n) { mark(mD4, n); }
    qint16 D3() const { return mD3; }
    void setD3(qint16 n) { mark(mD3, n); }
    qint16 D2() const { return mD2; }
    void setD2(qint16 n) { mark(mD2, n); }
    qint16 D1() const { return mD1; }
    void setD1(qint16 n) { mark(mD1, n); }
    // Licence number of the player.
    qint32 Spieler() const { return mSpieler; }
    void setSpieler(qint32 n) { mark(mSpieler, n); }
    // Licence number of the opposing goalie; 0 = none.
    qint32 Goalie() const { return mGoalie; }
    void setGoalie(qint32 n) { mark(mGoalie, n); }
    // 1-based place of the row in its list.
    qint16 Index() const { return mIndex; }
    void setIndex(qint16 n) { mIndex = n; }
    qint32 Spiel() const { return mSpiel; }
    void setSpiel(qint32 n) { mSpiel = n; }

    // Inserts the row into tbSoG with the position (0 to 255) as Index; the row's own Index does not change.
    // Success sets Changed to 0; a failure shows message 5009 and keeps it.
    void Update(qint32 position);

private:
    template <class T> void mark(T& field, T value) {
        if (field != value) {
            field = value;
            mChanged = 2;
        }
    }

    bool mTeam = false;
    quint8 mChanged = 0;
    qint16 mTotal = 0;
    qint16 mD5 = 0;
    qint16 mD4 = 0;
    qint16 mD3 = 0;
    qint16 mD2 = 0;
    qint16 mD1 = 0;
    qint32 mSpieler = 0;
    qint32 mGoalie = 0;
    qint16 mIndex = 0;
    qint32 mSpiel = 0;
};
