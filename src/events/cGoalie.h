#pragma once
// One goalie change of a side: the goalie who enters the net at a game time; an entry at 00:00 names the
// goalie who started the game. The setters of Spieler and Zeit mark the entry changed when the value differs;
// the others only store.
#include <QString>
#include <QtGlobal>

class cGoalie {
public:
    // A free label, not stored.
    QString Bezeichnung() const { return mBezeichnung; }
    void setBezeichnung(const QString& s) { mBezeichnung = s; }
    bool Changed() const { return mChanged; }
    void setChanged(bool b) { mChanged = b; }
    // Licence number of the goalie who enters the net.
    qint32 Spieler() const { return mSpieler; }
    void setSpieler(qint32 n);
    // Game time mmss of the change, 0 = from the start; stored in 16 bits, a value outside throws VbError(6).
    qint32 Zeit() const { return mZeit; }
    void setZeit(qint32 n);
    // Position in the side's list, 0 to 255; a value outside throws VbError(6).
    quint8 Index() const { return mIndex; }
    void setIndex(qint32 n);
    // Side: -1 home, 0 guest.
    qint16 Team() const { return mTeam; }
    void setTeam(qint16 n) { mTeam = n; }
    qint32 Spiel() const { return mSpiel; }
    void setSpiel(qint32 n) { mSpiel = n; }

    // Inserts the entry as one new row of tbGoalie with that Index (0 to 255; the entry's own Index when
    // omitted). Success clears Changed; a failure shows message 5009 and keeps it.
    void Update(qint32 index);
    void Update() { Update(mIndex); }

private:
    QString mBezeichnung;
    bool mChanged = false;
    qint32 mSpieler = 0;
    qint16 mZeit = 0;
    quint8 mIndex = 0;
    qint16 mTeam = 0;
    qint32 mSpiel = 0;
};
