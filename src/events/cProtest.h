#pragma once
// The protest of one side of the open match (one row of tbSpielProtest), saved by its own change state.
#include <QString>
#include <QtGlobal>

class cProtest {
public:
    quint8 GetChangedFlag() const { return mChanged; }
    qint32 Nr() const { return mNr; }
    void setNr(qint32 n);
    qint32 Spiel() const { return mSpiel; }
    void setSpiel(qint32 n);
    qint32 TeamNr() const { return mTeamNr; }
    void setTeamNr(qint32 n);
    qint32 Zeit() const { return mZeit; }
    void setZeit(qint32 n);
    QString Grund() const { return mGrund; }
    void setGrund(const QString& s);
    bool Bestaetigt() const { return mBestaetigt; }
    void setBestaetigt(bool b);

    // Makes the object the empty protest of that match and team, in state new.
    void Init(qint32 nSpiel, qint32 nTeamNr);
    // Reads the stored protest of that match and team; a key of 0 or less does nothing.
    void Load(qint32 rSpiel, qint32 rTeamNr);
    void Save();
    void Delete();

private:
    quint8 Changed() const;
    void setChanged(quint8 n);
    template <class T> void mark(T& field, const T& value);

    quint8 mChanged = 1;
    qint32 mNr = 0;
    qint32 mSpiel = 0;
    qint32 mTeamNr = 0;
    qint16 mZeit = 0;
    QString mGrund;
    bool mBestaetigt = false;
};
