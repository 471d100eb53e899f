/*
 * Loads tbStatus in code order, taking each name from the column for the user's language. It then
 * maps codes to names or display texts and maps texts back to codes. Find and both text lookups
 * scan in load order, so for a repeated code or text the first row wins. GetNrByShownText first
 * tries the exact display text and then a looser match without the trailing blanks.
 */
#include "model/cStates.h"

#include "core/Localisation.h"
#include "core/VbHelpers.h"
#include "db/cDB.h"
#include "model/RowReader.h"

namespace {
// Strips only trailing U+0020 spaces; tabs and leading blanks stay. For example, "Forfait   "
// becomes "Forfait".
QString TrimRight(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}
} // namespace

cStates::cStates() {
    // The name column is "Name" with LanguageSuffix appended, so each language reads its own
    // column.
    const QString nameColumn = QStringLiteral("Name") + LanguageSuffix;
    RowReader::ForEachRow(QStringLiteral("SELECT * FROM tbStatus ORDER BY Nr"),
                          QStringLiteral("cStates: Class_Initialize"), [this, &nameColumn](qint16 h) {
                              Add(Vb::CLng(DB().GetField(h, QStringLiteral("Nr"))),
                                  TrimRight(Vb::CStr(DB().GetField(h, nameColumn))));
                          });
}

std::shared_ptr<cState> cStates::Add(qint32 Nr, const QString& Name, const QString& sKey) {
    auto state = std::make_shared<cState>();
    state->Nr = Nr;
    state->Name = Name;
    return Append(state, sKey);
}

std::shared_ptr<cState> cStates::Find(qint32 nNr) const {
    for (const auto& state : mCol.NewEnum())
        if (state->Nr == nNr)
            return state;
    return nullptr;
}

QString cStates::GetName(quint8 nNr) const {
    const auto state = Find(nNr);
    return state ? state->Name : QString();
}

QString cStates::GetDescription(qint16 nNr) const {
    const auto state = Find(nNr);
    return state ? state->Bezeichnung() : QString();
}

qint32 cStates::GetNrByDescription(const QString& sText) const {
    if (sText.isEmpty())
        return 0;
    const QString wanted = sText.toUpper();
    for (const auto& state : mCol.NewEnum())
        if (state->Bezeichnung().toUpper() == wanted)
            return state->Nr;
    return -1;
}

// An empty text stops at the exact lookup with 0. A text of only blanks fails both steps and gives
// -1.
qint32 cStates::GetNrByShownText(const QString& sText) const {
    const qint32 nr = GetNrByDescription(sText);
    if (nr >= 0)
        return nr;
    // The input is trimmed on both sides, and each display text loses its trailing blanks. So
    // "forfait " matches the status whose display text is "Forfait  ".
    const QString wanted = sText.trimmed();
    if (wanted.isEmpty())
        return -1;
    for (const auto& state : mCol.NewEnum()) {
        QString shown = state->Bezeichnung();
        while (shown.endsWith(QLatin1Char(' ')))
            shown.chop(1);
        if (shown.compare(wanted, Qt::CaseInsensitive) == 0)
            return state->Nr;
    }
    return -1;
}
