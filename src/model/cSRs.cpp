/*
 * Loads the officials from tbAdresse and answers lookups by number and by typed text. OfficialList
 * makes one shared list on first use, and ResetOfficialList drops it so that the next call reads
 * the database again. GetDescription always searches that shared list, not the object it is called
 * on.
 */
#include "model/cSRs.h"

#include "core/VbHelpers.h"
#include "db/cDB.h"
#include "model/LazyGlobal.h"
#include "model/RowReader.h"

cSRs& OfficialList() {
    return LazyGlobal<cSRs>::get();
}

void ResetOfficialList() {
    LazyGlobal<cSRs>::reset();
}

// The IIF sort key is 'B' for a surname that is empty or only blanks and 'A' otherwise, so a row
// whose Name is "  " comes after every named official; each group is then sorted by surname and
// first name.
cSRs::cSRs() {
    using RowReader::TextOrEmpty;
    // A Null surname or first name reads as the empty text, so one incomplete address does not cut the list.
    RowReader::ForEachRow(
        QStringLiteral("SELECT * FROM tbAdresse ORDER BY IIF(LEN(LTRIM(Name))=0,'B','A'),Name, Vorname"),
        QStringLiteral("cSRs: Class_Initialize"), [this](qint16 h) {
            // The number goes through Vb::CLng.
            Add(Vb::CLng(DB().GetField(h, QStringLiteral("Nr"))),
                TextOrEmpty(DB().GetField(h, QStringLiteral("Name"))),
                TextOrEmpty(DB().GetField(h, QStringLiteral("Vorname"))));
        });
}

std::shared_ptr<cSR> cSRs::Add(qint32 Nr, const QString& Nachname, const QString& Vorname,
                               const QString& sKey) {
    auto sr = std::make_shared<cSR>();
    sr->Nr = Nr;
    sr->Nachname = Nachname;
    sr->Vorname = Vorname;
    return Append(sr, sKey);
}

qint16 cSRs::GetIndex(qint32 lNr) const {
    return IndexOfNr(lNr);
}

qint32 cSRs::GetNr(const QString& sText) const {
    return NrByPrefix(sText, [](const cSR& sr) { return sr.Bezeichnung(); });
}

QString cSRs::GetDescription(qint32 lNr) const {
    // The position is 1-based and GetIndex gives -1 for an unknown number, so only i > 0 names a
    // real official.
    const cSRs& list = OfficialList();
    const qint16 i = list.GetIndex(lNr);
    return i > 0 ? list.Item(i)->Bezeichnung() : QString();
}
