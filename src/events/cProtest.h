#pragma once
// The protest of one side of the open match: one row of tbSpielProtest, found by match and team number.
// Unlike the event lists it is saved by its own change state: an insert for a new protest that has been
// filled, an update for a changed one, a delete for one marked for deletion.
#include "db/cDB.h"

#include <QString>
#include <QtGlobal>

class cProtest {
public:
    // The raw change state 0 to 4 (see ChangeState.h).
    quint8 GetChangedFlag() const { return mChanged; }

    // Every setter stores a new value only when it differs from the stored one and then marks the protest
    // changed.
    qint32 Nr() const { return m.Nr; }
    void setNr(qint32 n);
    qint32 Spiel() const { return m.Spiel; }
    void setSpiel(qint32 n);
    // The team number of the protesting side (tbTeam.Nr), not the side flag of the event lists.
    qint32 TeamNr() const { return m.TeamNr; }
    void setTeamNr(qint32 n);
    // Game time mmss, held in 16 bits: a value outside that range throws VbError(6).
    qint32 Zeit() const { return m.Zeit; }
    void setZeit(qint32 n);
    // Stored without leading and trailing blanks.
    QString Grund() const { return m.Grund; }
    void setGrund(const QString& s);
    bool Bestaetigt() const { return m.Bestaetigt; }
    void setBestaetigt(bool b);

    // Makes the object the empty protest of that match and team, in state new.
    void Init(qint32 nSpiel, qint32 nTeamNr);
    // Reads the stored protest of that match and team (state unchanged), or makes the object the empty one
    // (state new). A match number of 0 or less does nothing.
    void Load(qint32 rSpiel, qint32 rTeamNr);
    // Writes the protest by its change state, one statement per state. A failure shows message 5009 and
    // leaves the state as it was, so the next save tries again; so does a rollback of the caller's
    // transaction.
    void Save();
    // Marks the protest for deletion and saves it: the row goes, the object becomes the empty protest.
    void Delete();

private:
    // Guards the undo action that a save inside a caller's transaction registers.
    cDBLifeToken mLife;
    // The stored values, one per column.
    struct Values {
        qint32 Nr = 0;
        qint32 Spiel = 0;
        qint32 TeamNr = 0;
        qint16 Zeit = 0;
        QString Grund;
        bool Bestaetigt = false;
    };

    // Reads 1 for a new protest whether it has been filled or not.
    quint8 Changed() const;
    void setChanged(quint8 n);
    void SetValues(qint32 nNr, qint32 nSpiel, qint32 nTeamNr, qint32 nZeit, const QString& sGrund,
                   bool bBestaetigt);
    template <class T> void mark(T& field, const T& value);

    bool InsertRow();
    // Puts values and state back as they were before a save whose transaction was rolled back later.
    void KeepForRollback();

    quint8 mChanged = 1;
    Values m;
};
