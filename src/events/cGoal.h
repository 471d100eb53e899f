#pragma once
// One goal of a side: game time, scorer, assistants, the players on the ice for the scoring side (plus
// entries P1 to P6) and for the conceding side (minus entries M1 to M6), and the revocation type.
//
// The setters of the time and the players mark the goal changed when the value differs; Spiel, Index, Team
// and Aberkannt only store. A valid goal is a row of tbTor; a revoked goal is a row of
// tbTorAberkannt, without plus and minus entries, when the database has that table.
#include <QtGlobal>
#include <array>

class cGoal {
public:
    qint32 M6() const { return mMinus[5]; }
    void setM6(qint32 n) { mark(mMinus[5], n); }
    qint32 M5() const { return mMinus[4]; }
    void setM5(qint32 n) { mark(mMinus[4], n); }
    qint32 M4() const { return mMinus[3]; }
    void setM4(qint32 n) { mark(mMinus[3], n); }
    qint32 M3() const { return mMinus[2]; }
    void setM3(qint32 n) { mark(mMinus[2], n); }
    qint32 M2() const { return mMinus[1]; }
    void setM2(qint32 n) { mark(mMinus[1], n); }
    qint32 M1() const { return mMinus[0]; }
    void setM1(qint32 n) { mark(mMinus[0], n); }
    qint32 P6() const { return mPlus[5]; }
    void setP6(qint32 n) { mark(mPlus[5], n); }
    qint32 P5() const { return mPlus[4]; }
    void setP5(qint32 n) { mark(mPlus[4], n); }
    qint32 P4() const { return mPlus[3]; }
    void setP4(qint32 n) { mark(mPlus[3], n); }
    qint32 P3() const { return mPlus[2]; }
    void setP3(qint32 n) { mark(mPlus[2], n); }
    qint32 P2() const { return mPlus[1]; }
    void setP2(qint32 n) { mark(mPlus[1], n); }
    qint32 P1() const { return mPlus[0]; }
    void setP1(qint32 n) { mark(mPlus[0], n); }
    // Side of the scoring team: -1 home, 0 guest.
    qint32 Team() const { return mTeam; }
    void setTeam(qint32 n) { mTeam = n; }

    bool Changed() const { return mChanged; }
    void setChanged(bool b) { mChanged = b; }

    // Inserts the goal as one new row with that Index (0 to 255; the goal's own Index when omitted) into
    // tbTor, or into tbTorAberkannt when the goal is revoked and the table exists. Success clears Changed; a
    // failure shows message 5009 and keeps it.
    void Update(qint32 index);
    void Update() { Update(mIndex); }

    qint32 Assist1() const { return mAssist1; }
    void setAssist1(qint32 n) { mark(mAssist1, n); }
    qint32 Assist2() const { return mAssist2; }
    void setAssist2(qint32 n) { mark(mAssist2, n); }
    // Licence number of the scorer.
    qint32 Spieler() const { return mSpieler; }
    void setSpieler(qint32 n) { mark(mSpieler, n); }
    // Game time mmss, -1 when not assigned; stored in 16 bits, a value outside them throws VbError(6).
    qint32 Zeit() const { return mZeit; }
    void setZeit(qint32 n);
    // Position in the side's list, 0 to 255; a value outside throws VbError(6).
    quint8 Index() const { return mIndex; }
    void setIndex(qint32 n);
    qint32 Spiel() const { return mSpiel; }
    void setSpiel(qint32 n) { mSpiel = n; }
    // 0 for a valid goal, else the revocation type, 0 to 255; a value outside throws VbError(6).
    quint8 Aberkannt() const { return mAberkannt; }
    void setAberkannt(qint32 n);

    // Whether nPlayer is one of P1 to P6, or of M1 to M6; 0 matches an empty entry.
    bool ExistsAsPlusEntry(qint32 nPlayer) const;
    bool ExistsAsMinusEntry(qint32 nPlayer) const;

private:
    template <class T> void mark(T& field, T value) {
        if (field != value) {
            field = value;
            mChanged = true;
        }
    }

    std::array<qint32, 6> mMinus{};
    std::array<qint32, 6> mPlus{};
    qint32 mTeam = 0;
    bool mChanged = false;
    qint32 mAssist1 = 0;
    qint32 mAssist2 = 0;
    qint32 mSpieler = 0;
    qint16 mZeit = 0;
    quint8 mIndex = 0;
    qint32 mSpiel = 0;
    quint8 mAberkannt = 0;
};
