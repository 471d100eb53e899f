/*
 * Builds the league list from tbLiga in its sort order, reading each name from the column for the
 * user's language, and looks up a league's name by its number.
 */
#include "model/cLigues.h"

#include "core/Localisation.h"
#include "core/VbHelpers.h"
#include "db/cDB.h"
#include "model/RowReader.h"

cLigues::cLigues() {
    // The language suffix is appended to "Name", so each language reads its own name column of
    // tbLiga.
    const QString nameColumn = QStringLiteral("Name") + LanguageSuffix;
    RowReader::ForEachRow(QStringLiteral("SELECT * FROM tbLiga ORDER BY SortOrder"),
                          QStringLiteral("cLigues: Class_Initialize"), [this, &nameColumn](qint16 h) {
                              Add(Vb::CInt(DB().GetField(h, QStringLiteral("Nr"))),
                                  Vb::CStr(DB().GetField(h, nameColumn)));
                          });
}

QString cLigues::GetName(qint16 nNr) const {
    const qint16 i = IndexOfNr(nNr);
    // A position not above zero is taken as not found and gives the empty text.
    return i > 0 ? mCol.Item(i)->Name : QString();
}

std::shared_ptr<cLigue> cLigues::Add(qint16 Nr, const QString& Name, const QString& sKey) {
    auto ligue = std::make_shared<cLigue>();
    ligue->Nr = Nr;
    ligue->Name = Name;
    return Append(ligue, sKey);
}
