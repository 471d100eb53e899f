#pragma once
// One penalty of a side: the penalised player (or none for the team), the foul code of the catalogue, the
// minutes, the game time of the infraction and the game times at which the penalty time starts and ends (all
// mmss). A penalty shot awarded is recorded as a penalty of 0 minutes that starts and ends at its time.
//
// The content setters mark the penalty changed when the value differs; Team and Spiel do not mark.
#include <QString>

class cPenalty {
public:
    // Side: -1 home, 0 guest.
    qint16 Team() const { return mTeam; }
    void setTeam(qint16 n) { mTeam = n; }
    // Game time of the infraction: the decimal text of an mmss integer ("1234" is 12:34).
    QString Zeit() const { return mZeit; }
    void setZeit(const QString& s) { mark(mZeit, s); }
    // 0 = unchanged, any other value = changed.
    quint8 Changed() const { return mChanged; }
    void setChanged(quint8 n) { mChanged = n; }
    // Inserts the penalty as one row of tbStrafe with the given position as Index (omitted: its own Index).
    // Success clears the change mark; a failure shows message 5009 and keeps it.
    void Update();
    void Update(qint32 nIndex);
    qint16 Ende() const { return mEnde; }
    void setEnde(qint16 n) { mark(mEnde, n); }
    qint16 Anfang() const { return mAnfang; }
    void setAnfang(qint16 n) { mark(mAnfang, n); }
    quint8 Minuten() const { return mMinuten; }
    void setMinuten(quint8 n) { mark(mMinuten, n); }
    // Foul code: the Nr of a catalogue entry.
    quint8 Foul() const { return mFoul; }
    void setFoul(quint8 n) { mark(mFoul, n); }
    // Licence number of the penalised player; 0 = none.
    qint32 Spieler() const { return mSpieler; }
    void setSpieler(qint32 n) { mark(mSpieler, n); }
    // 1-based position in the side's list.
    qint16 Index() const { return mIndex; }
    void setIndex(qint16 n) { mark(mIndex, n); }
    qint32 Spiel() const { return mSpiel; }
    void setSpiel(qint32 n) { mSpiel = n; }

private:
    template <class T> void mark(T& field, const T& value) {
        if (field == value)
            return;
        field = value;
        mChanged = 1;
    }

    qint16 mTeam = 0;
    QString mZeit;
    quint8 mChanged = 0;
    qint16 mEnde = 0;
    qint16 mAnfang = 0;
    quint8 mMinuten = 0;
    quint8 mFoul = 0;
    qint32 mSpieler = 0;
    qint16 mIndex = 0;
    qint32 mSpiel = 0;
};
