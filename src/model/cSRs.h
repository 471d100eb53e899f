#pragma once
// Every address of the local database as an official, with empty or blank surnames last, then by surname and
// first name. Turns an official's number into his display text and a typed text back into a number.
#include "model/ListOf.h"
#include "model/cSR.h"

#include <QList>
#include <memory>

class cSRs : public ListOf<cSR> {
public:
    // Loads the officials from tbAdresse.
    cSRs();

    std::shared_ptr<cSR> Add(qint32 Nr, const QString& Nachname, const QString& Vorname,
                             const QString& sKey = QString());

    // 1-based position of the first official with that number, or -1.
    qint16 GetIndex(qint32 lNr) const;
    // 0 for an empty text; else the number of the first official whose display text begins with the text,
    // regardless of case; -1 when none does.
    qint32 GetNr(const QString& sText) const;
    // The display text of the official with that number in the global list, or "".
    QString GetDescription(qint32 lNr) const;

protected:
    // Removes every official, from the last to the first. Nothing in the program empties the list.
    void RemoveAll() { mCol.RemoveAll(); }
};

// The officials of the current database, created on first use.
cSRs& OfficialList();
// Drops the list; the next use of OfficialList reads the database again.
void ResetOfficialList();
