#pragma once
// The league classes (tbKlasse, by number; a smaller number is a higher class), each linked to the classes of
// its category that stand right before and after it in the list.
#include "model/ListOf.h"
#include "model/cClass.h"

#include <QList>
#include <QVariantList>
#include <memory>

class cClasses : public ListOf<cClass> {
public:
    // Loads the classes with their names in the user's language.
    cClasses();

    std::shared_ptr<cClass> Add(qint32 Nr, qint32 KategorieNr, const QString& Name, qint32 Up, qint32 Down,
                                qint16 AuslandKontingent, const QString& sKey = QString());

    // The number of the class at the next position, whatever its category; 0 past the end. A position below
    // 0 throws.
    qint32 UpNr(qint16 nIndex) const;
    // The number of the class at the previous position; 0 at position 1 or below. A position beyond the end
    // throws.
    qint32 DownNr(qint16 nIndex) const;
    // 1-based position of the first class with that number, or -1.
    qint16 GetIndex(qint32 lNr) const;
    // The numbers (16-bit) of the classes whose category is one of the given ones (compared as upper-case
    // texts), in list order; none gives the one-element array holding 0.
    QVariantList GetForCategegories(const QVariantList& categories) const;
};

// The classes of the current database, created on first use.
cClasses& ClassList();
// Drops the list; the next use of ClassList reads the database again.
void ResetClassList();
