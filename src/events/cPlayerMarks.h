#pragma once
// The catalogue of player marks (tbSpielerMerkmal), read once when it is created, ordered by the abbreviation
// in the user's language; a database without the table gives an empty catalogue. Look-ups take the first
// mark with the number; the list texts serve the mark legends and drop-downs.
#include "events/cPlayerMark.h"
#include "model/ListOf.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class cPlayerMarks : public ListOf<cPlayerMark> {
public:
    using Ptr = std::shared_ptr<cPlayerMark>;

    cPlayerMarks();

    // Name of the mark; empty when no mark has the number.
    QString GetName(qint16 nNr) const;
    // Bezeichnung of the mark; empty when no mark has the number.
    QString GetDescription(qint16 nNr) const;
    // The catalogue's mark; when no mark has the number, a new mark (Nr 0, Name "-", SpieltNicht true), a
    // separate object at each call.
    Ptr GetByNr(qint16 nNr) const;
    // SpieltNicht of the mark; false when no mark has the number.
    bool IsNotPlaying(qint16 nNr) const;
    Ptr Add(qint16 nNr, const QString& sName, const QString& sKuerzel, bool bSpieltNicht,
            const QString& key = QString());

    // Of the marks that have a name, in catalogue order: each abbreviation followed by CR LF; each name
    // followed by CR LF (so line n of both belongs to one mark); "abbreviation - name" joined by ", ".
    QString GetAcronymList() const;
    QString GetNameList() const;
    QString GetAcronymNameList() const;

private:
    // The first mark with the number, or null.
    Ptr Find(qint16 nNr) const;
    QStringList Named(const std::function<QString(const cPlayerMark&)>& text) const;
};

// The one catalogue, created (and read) on first use.
cPlayerMarks& PlayerMarkList();
// Drops the catalogue; the next use creates a new one (after a download, and in tests).
void ResetPlayerMarkList();
