/*
 * Loads the age categories from tbKategorie joined with tbNachwuchsConfig, once per database
 * through the LazyGlobal accessor, and answers birth-year questions about them. Lookups by number
 * go through IndexOfNr and give 0 or -1 for an unknown category. GetCategoriesForYear shifts each
 * category's bounds by the distance between the current season and the one asked for.
 */
#include "model/cCategories.h"

#include "core/VbHelpers.h"
#include "db/cDB.h"
#include "model/LazyGlobal.h"
#include "model/RowReader.h"
#include "rules/Reglement_lib.h"

cCategories& CategoryList() {
    return LazyGlobal<cCategories>::get();
}

void ResetCategoryList() {
    LazyGlobal<cCategories>::reset();
}

cCategories::cCategories() {
    RowReader::ForEachRow(
        QStringLiteral(
            "SELECT tbKategorie.*, tbNachwuchsConfig.* FROM tbKategorie INNER JOIN tbNachwuchsConfig"
            " ON tbKategorie.Nr = tbNachwuchsConfig.KategorieNr ORDER BY tbKategorie.Nr"),
        QStringLiteral("cCategories: Class_Initialize"), [this](qint16 h) {
            // Both tables have a column Nr. Where the row does not name the category's by its table, the join
            // column holds the same number.
            QVariant nr = DB().GetField(h, QStringLiteral("tbKategorie.Nr"));
            // When the qualified column gives nothing, the join column KategorieNr is read
            // instead.
            if (Vb::IsEmpty(nr))
                nr = DB().GetField(h, QStringLiteral("KategorieNr"));
            Add(Vb::CLng(nr), Vb::CInt(DB().GetField(h, QStringLiteral("MinJahrgang"))),
                Vb::CInt(DB().GetField(h, QStringLiteral("MaxJahrgang"))),
                Vb::CInt(DB().GetField(h, QStringLiteral("Modus"))));
        });
}

std::shared_ptr<cCategorie> cCategories::Add(qint32 Nr, qint16 MinJahrgang, qint16 MaxJahrgang, qint16 Modus,
                                             const QString& sKey) {
    auto cat = std::make_shared<cCategorie>();
    cat->Nr = Nr;
    cat->MinJahrgang = MinJahrgang;
    cat->MaxJahrgang = MaxJahrgang;
    cat->Modus = Modus;
    return Append(cat, sKey);
}

std::shared_ptr<cCategorie> cCategories::Find(qint32 lNr) const {
    // GetIndex gives -1 for an unknown number, so only a found position reaches mCol.
    const qint16 i = GetIndex(lNr);
    return i > 0 ? mCol.Item(i) : nullptr;
}

qint16 cCategories::GetMinJahrgang(qint32 lNr) const {
    const auto cat = Find(lNr);
    return cat ? cat->MinJahrgang : 0;
}

qint16 cCategories::GetMaxJahrgang(qint32 lNr) const {
    const auto cat = Find(lNr);
    return cat ? cat->MaxJahrgang : 0;
}

qint16 cCategories::GetIndex(qint32 lNr) const {
    return IndexOfNr(lNr);
}

QVariantList cCategories::GetCategoriesForYear(qint32 lYear, std::optional<qint16> nSeason) const {
    const qint16 current = Reglement_lib::GetCurrentSeason();
    // d is the current season minus the asked season. Example: current 2024, asked 2025, so d is
    // -1, and a category with MaxJahrgang 2010 and MinJahrgang 2012 admits 2011 to 2013.
    const qint32 d = current - nSeason.value_or(current);
    QVariantList result;
    for (const auto& cat : mCol.NewEnum())
        if (cat->MaxJahrgang - d <= lYear && lYear <= cat->MinJahrgang - d)
            result.append(QVariant::fromValue<qint16>(static_cast<qint16>(cat->Nr)));
    if (result.isEmpty())
        result.append(QVariant::fromValue<qint16>(0));
    return result;
}
