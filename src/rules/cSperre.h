#pragma once
// One suspension of a player: for a number of games (type 1) or for a period of days (type 2), in one class.
#include <QDate>
#include <QDateTime>
#include <QString>

class cSperre {
public:
    // " -" without a number of games, else "games (served)", e.g. "3 (1)".
    QString GetAnzAbgAsString() const;
    // " -" without an end, else the end day in the user's short date form.
    QString GetEndeAsString() const;
    // "Spielsperre", "Zeitsperre" or "Undefiniert" in the user's language.
    QString GetTypAsString() const;

    qint16 AnzahlAktuell() const { return mAnzahlAktuell; }
    void setAnzahlAktuell(qint16 n) { mAnzahlAktuell = n; }
    // The number of games of a game suspension; 0 when none.
    qint16 Anzahl() const { return mAnzahl; }
    void setAnzahl(qint16 n) { mAnzahl = n; }
    // The end of a time suspension; an invalid date-time when there is none.
    QDateTime Ende() const { return mEnde; }
    void setEnde(const QDateTime& d) { mEnde = d; }
    // The day the suspension begins (the stored date-time keeps its time of day).
    QDate Beginn() const { return mBeginn.date(); }
    void setBeginn(const QDateTime& d) { mBeginn = d; }
    QString KlasseName() const { return mKlasseName; }
    void setKlasseName(const QString& s) { mKlasseName = s; }
    // tbSperre.Nr; the rules keep it as the player's SperreNr.
    qint32 Nr() const { return mNr; }
    void setNr(qint32 n) { mNr = n; }
    qint32 KlasseNr() const { return mKlasseNr; }
    void setKlasseNr(qint32 n) { mKlasseNr = n; }
    QString Grund() const { return mGrund; }
    void setGrund(const QString& s) { mGrund = s; }
    // 1 game suspension, 2 time suspension; other values are undefined.
    qint16 Typ() const { return mTyp; }
    void setTyp(qint16 n) { mTyp = n; }

private:
    qint32 mNr = 0;
    qint16 mTyp = 0;
    QString mGrund;
    qint32 mKlasseNr = 0;
    QString mKlasseName;
    QDateTime mBeginn;
    QDateTime mEnde;
    qint16 mAnzahl = 0;
    qint16 mAnzahlAktuell = 0;
};
