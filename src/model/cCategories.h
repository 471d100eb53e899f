#pragma once
// The age categories with their birth-year bounds: tbKategorie joined with its youth configuration rows
// (tbNachwuchsConfig), by category number. A category without a configuration row is not in the list; one
// with several rows is in it once per row.
#include "model/ListOf.h"
#include "model/cCategorie.h"

#include <QList>
#include <QVariantList>
#include <memory>
#include <optional>

class cCategories : public ListOf<cCategorie> {
public:
    // Loads the categories.
    cCategories();

    std::shared_ptr<cCategorie> Add(qint32 Nr, qint16 MinJahrgang, qint16 MaxJahrgang, qint16 Modus,
                                    const QString& sKey = QString());

    // MinJahrgang / MaxJahrgang of the first category with that number, or 0.
    qint16 GetMinJahrgang(qint32 lNr) const;
    qint16 GetMaxJahrgang(qint32 lNr) const;
    // 1-based position of the first category with that number, or -1.
    qint16 GetIndex(qint32 lNr) const;
    // The numbers (16-bit) of the categories that admit the birth year in the season (default: the current
    // season), in list order; the bounds move one year later per season after the current one. No category
    // gives the one-element array holding 0.
    QVariantList GetCategoriesForYear(qint32 lYear, std::optional<qint16> nSeason = std::nullopt) const;

protected:
    // Removes every category, from the last to the first. Nothing in the program empties the list.
    void RemoveAll() { mCol.RemoveAll(); }

private:
    std::shared_ptr<cCategorie> Find(qint32 lNr) const;
};

// The categories of the current database, created on first use.
cCategories& CategoryList();
// Drops the list; the next use of CategoryList reads the database again.
void ResetCategoryList();
