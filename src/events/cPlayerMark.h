#pragma once
// One entry of the player-mark catalogue: an absence or injury mark that a player of the line-up can carry.
// Nr 0 means no mark. A new mark is "-", without abbreviation, and means that the player does not play.
#include <QString>

class cPlayerMark {
public:
    // Name and abbreviation in the user's language.
    QString Name() const { return mName; }
    void setName(const QString& s) { mName = s; }
    QString Kuerzel() const { return mKuerzel; }
    void setKuerzel(const QString& s) { mKuerzel = s; }
    qint16 Nr() const { return mNr; }
    void setNr(qint16 n) { mNr = n; }
    // The mark means that the player does not play.
    bool SpieltNicht() const { return mSpieltNicht; }
    void setSpieltNicht(bool b) { mSpieltNicht = b; }
    // Abbreviation and name joined by " - " when both are there, the one that is there alone, else "-".
    QString Bezeichnung() const {
        if (!mKuerzel.isEmpty() && !mName.isEmpty())
            return mKuerzel + QStringLiteral(" - ") + mName;
        if (!mKuerzel.isEmpty())
            return mKuerzel;
        return mName.isEmpty() ? QStringLiteral("-") : mName;
    }

private:
    QString mName = QStringLiteral("-");
    QString mKuerzel;
    qint16 mNr = 0;
    bool mSpieltNicht = true;
};
