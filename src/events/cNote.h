#pragma once
// One note of the federation about a player: its kind and text in the user's language, a free remark, and the
// days on which it is valid. Read from the database only; no setter marks a change.
#include <QDateTime>
#include <QString>
#include <QtGlobal>

class cNote {
public:
    // Last and first day of validity.
    QDateTime Ende() const { return mEnde; }
    void setEnde(const QDateTime& d) { mEnde = d; }
    QDateTime Beginn() const { return mBeginn; }
    void setBeginn(const QDateTime& d) { mBeginn = d; }
    // The match the note belongs to (column Spiel).
    qint32 SpielNr() const { return mSpielNr; }
    void setSpielNr(qint32 n) { mSpielNr = n; }
    // Key of the player the note is about (column Spieler).
    qint32 SpielerNr() const { return mSpielerNr; }
    void setSpielerNr(qint32 n) { mSpielerNr = n; }
    QString Bemerkung() const { return mBemerkung; }
    void setBemerkung(const QString& s) { mBemerkung = s; }
    // Name of the kind of note.
    QString NotizName() const { return mNotizName; }
    void setNotizName(const QString& s) { mNotizName = s; }
    QString Notiz() const { return mNotiz; }
    void setNotiz(const QString& s) { mNotiz = s; }

private:
    QDateTime mEnde;
    QDateTime mBeginn;
    qint32 mSpielNr = 0;
    qint32 mSpielerNr = 0;
    QString mBemerkung;
    QString mNotizName;
    QString mNotiz;
};
