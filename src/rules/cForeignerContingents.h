#pragma once
// The clubs' own foreigner quotas (tbAuslandKontingentAusnahme, in row order), read when the list is
// created, and the quota of a club in a class.
#include "model/ListOf.h"
#include "rules/cForeignerContingent.h"

#include <memory>

class cForeignerContingents : public ListOf<cForeignerContingent> {
public:
    // Reads the exceptions; a database without the table has none. A failure is logged
    // ("cForeignerContingents: Class_Initialize") and keeps the exceptions read so far.
    cForeignerContingents();
    // The club's first exception in the class, else the class's own quota; 0 (logged) for a class that is not
    // in the class list.
    qint16 GetContingent(qint32 lKlasse, qint32 lClub) const;

private:
    std::shared_ptr<cForeignerContingent> Add(qint32 Nr, qint16 Klasse, qint32 Club, qint16 Kontingent,
                                              const QString& sKey = QString());
};

// The exceptions of the open database, created on first use.
cForeignerContingents& ForeignerContingents();
// Drops the list, so that the next use reads the database again (after a download; tests).
void ResetForeignerContingents();
