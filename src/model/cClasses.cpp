/*
 * Reads tbKlasse once per database into a lazily created list and answers lookups by position,
 * number and category. Each class is linked to the neighbouring rows of the same category, and its
 * name comes from the Name column with the language suffix appended. UpNr and DownNr step by list
 * position whatever the category, while the Up and Down fields stay within one category.
 */
#include "model/cClasses.h"

#include "core/Localisation.h"
#include "core/VbHelpers.h"
#include "core/Vellacor_lib_general.h"
#include "db/cDB.h"
#include "model/LazyGlobal.h"
#include "model/RowReader.h"

#include <vector>

namespace {

// Holds one row while reading, because the links need the whole ordered list before any class is
// added.
struct ClassRow {
    qint32 Nr;
    qint32 KategorieNr;
    QString Name;
    qint16 AuslandKontingent;
};
} // namespace

cClasses& ClassList() {
    return LazyGlobal<cClasses>::get();
}

void ResetClassList() {
    LazyGlobal<cClasses>::reset();
}

cClasses::cClasses() {
    // The rows come by ascending number; a class is linked to the row before and after it when that row has
    // the same category. A failing row ends the list, and the links are those among the rows read.
    const QString nameColumn = QStringLiteral("Name") + LanguageSuffix;
    std::vector<ClassRow> rows;
    RowReader::ForEachRow(QStringLiteral("SELECT * FROM tbKlasse ORDER BY Nr"),
                          QStringLiteral("cClasses: Class_Initialize"), [&rows, &nameColumn](qint16 h) {
                              ClassRow row;
                              row.KategorieNr = Vb::CLng(DB().GetField(h, QStringLiteral("KategorieNr")));
                              row.Nr = Vb::CLng(DB().GetField(h, QStringLiteral("Nr")));
                              row.Name = Vb::CStr(DB().GetField(h, nameColumn));
                              row.AuslandKontingent =
                                  Vb::CInt(DB().GetField(h, QStringLiteral("AuslandKontingent")));
                              rows.push_back(row);
                          });
    for (size_t i = 0; i < rows.size(); ++i) {
        const ClassRow& row = rows[i];
        // Example: rows 10 and 20 (category 1) and 30 (category 2) give class 10 up 20, class 20
        // down 10 and up 0, and class 30 down 0.
        const qint32 down = (i > 0 && rows[i - 1].KategorieNr == row.KategorieNr) ? rows[i - 1].Nr : 0;
        const qint32 up =
            (i + 1 < rows.size() && rows[i + 1].KategorieNr == row.KategorieNr) ? rows[i + 1].Nr : 0;
        // Add takes up before down, so the arguments come in that order.
        Add(row.Nr, row.KategorieNr, row.Name, up, down, row.AuslandKontingent);
    }
}

std::shared_ptr<cClass> cClasses::Add(qint32 Nr, qint32 KategorieNr, const QString& Name, qint32 Up,
                                      qint32 Down, qint16 AuslandKontingent, const QString& sKey) {
    auto cls = std::make_shared<cClass>();
    cls->Nr = Nr;
    cls->KategorieNr = KategorieNr;
    cls->Name = Name;
    cls->Up = Up;
    cls->Down = Down;
    cls->AuslandKontingent = AuslandKontingent;
    return Append(cls, sKey);
}

qint32 cClasses::UpNr(qint16 nIndex) const {
    // nIndex may be at most Count-1 so that nIndex+1 is still in the list; e.g. with 5 classes,
    // position 4 gives the fifth class's number and position 5 gives 0.
    if (nIndex > Count() - 1)
        return 0;
    return mCol.Item(nIndex + 1)->Nr;
}

qint32 cClasses::DownNr(qint16 nIndex) const {
    // Position 1 has no predecessor and gives 0.
    if (nIndex < 2)
        return 0;
    return mCol.Item(nIndex - 1)->Nr;
}

qint16 cClasses::GetIndex(qint32 lNr) const {
    return IndexOfNr(lNr);
}

QVariantList cClasses::GetForCategegories(const QVariantList& categories) const {
    QVariantList result;
    for (const auto& cls : mCol.NewEnum())
        if (Vellacor_lib::ArrayContains(categories, cls->KategorieNr))
            result.append(QVariant::fromValue<qint16>(static_cast<qint16>(cls->Nr)));
    if (result.isEmpty())
        result.append(QVariant::fromValue<qint16>(0));
    return result;
}
