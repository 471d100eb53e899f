#pragma once
// The coaches of the local database, one entry per coach and team he coaches, ordered by name, first name,
// team and league. Turns a coach's number into his position and a typed text back into a number.
#include "model/ListOf.h"
#include "model/cCoach.h"

#include <QList>
#include <memory>

class cCoaches : public ListOf<cCoach> {
public:
    // Loads the coaches from tbCoach with their teams and leagues.
    cCoaches();

    std::shared_ptr<cCoach> Add(qint32 Nr, const QString& Vorname, const QString& Nachname,
                                const QString& Bezeichnung, const QString& sKey = QString());

    // 1-based position of the first entry with that number, or -1.
    qint16 GetIndex(qint32 lNr) const;
    // 0 for an empty text; else the number of the first entry whose display text begins with the text,
    // regardless of case; -1 when none does.
    qint32 GetNr(const QString& sText) const;
    // The display text "{Name} {Vorname} ({TeamName}-{LigaName})" with the placeholders replaced in this
    // order: first name, surname, team name, league name.
    QString GetBez(const QString& sVorname, const QString& sName, const QString& sTeamName,
                   const QString& sLigaName) const;

protected:
    // Removes every coach entry, from the last to the first. Nothing in the program empties the list.
    void RemoveAll() { mCol.RemoveAll(); }
};

// The coaches of the current database, created on first use.
cCoaches& CoachList();
// Drops the list; the next use of CoachList reads the database again.
void ResetCoachList();
