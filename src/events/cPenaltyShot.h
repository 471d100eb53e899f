#pragma once
// One attempt of the shoot-out: its order number over both teams, the shooter, the goalie who faced the shot
// and whether it scored. The setters of Spiel, Reihenfolge, Spieler, Goalie and Tor set Changed to 2 when the
// value differs; Index and Team only store.
#include <QtGlobal>
#include <optional>

class cPenaltyShot {
public:
    // Change mark: 2 after a marking setter changed a value, 0 after a successful Update; any other value
    // than 0 counts as changed.
    quint8 Changed() const { return mChanged; }
    void setChanged(quint8 n) { mChanged = n; }
    // 1-based place of the attempt in its list; not stored.
    qint16 Index() const { return mIndex; }
    void setIndex(qint16 n) { mIndex = n; }
    qint32 Spiel() const { return mSpiel; }
    void setSpiel(qint32 n) { mark(mSpiel, n); }
    // Order number of the attempt in the shoot-out, counted over both teams: 0 to 255; a value outside throws
    // VbError(6).
    quint8 Reihenfolge() const { return mReihenfolge; }
    void setReihenfolge(qint32 n);
    // Licence number of the shooter.
    qint32 Spieler() const { return mSpieler; }
    void setSpieler(qint32 n) { mark(mSpieler, n); }
    // Side of the shooter: true home, false guest; written as -1 or 0.
    bool Team() const { return mTeam; }
    void setTeam(bool b) { mTeam = b; }
    // Licence number of the goalie who faced the shot.
    qint32 Goalie() const { return mGoalie; }
    void setGoalie(qint32 n) { mark(mGoalie, n); }
    // The attempt scored; written as -1 or 0.
    bool Tor() const { return mTor; }
    void setTor(bool b) { mark(mTor, b); }

    // Inserts the attempt into tbPenalty with the order number given (0 to 255), or its own Reihenfolge;
    // Reihenfolge itself does not change. Success sets Changed to 0; a failure shows message 5009 and keeps
    // it.
    void Update(std::optional<qint32> order = std::nullopt);

private:
    template <class T> void mark(T& field, T value) {
        if (field != value) {
            field = value;
            mChanged = 2;
        }
    }

    quint8 mChanged = 0;
    qint16 mIndex = 0;
    qint32 mSpiel = 0;
    quint8 mReihenfolge = 0;
    qint32 mSpieler = 0;
    bool mTeam = false;
    qint32 mGoalie = 0;
    bool mTor = false;
};
