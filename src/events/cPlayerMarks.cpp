/*
 * Builds the player-mark catalogue in the constructor from tbSpielerMerkmal. The name and
 * abbreviation columns are chosen by appending the language suffix. A missing table, or a database
 * that cannot be asked, leaves the catalogue empty. Each look-up goes through Find, a linear scan
 * for the first mark with the number, and callers differ only in what they return on a miss. The
 * three list texts go through Named, which skips marks without a name. PlayerMarkList and
 * ResetPlayerMarkList hand out and drop the one shared instance.
 */
#include "events/cPlayerMarks.h"

#include "core/Localisation.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "db/cDB.h"
#include "model/LazyGlobal.h"
#include "model/RowReader.h"

cPlayerMarks::cPlayerMarks() {
    bool hasTable = false;
    try {
        // When no database is open, TableExists throws. The catch leaves hasTable false, so the
        // constructor returns with no marks.
        hasTable = DB().TableExists(QStringLiteral("tbSpielerMerkmal"));
    } catch (const std::exception&) {
        // No database open yet (a catalogue created before start-up opens it): no marks.
    }
    if (!hasTable)
        return;
    try {
        const QString sfx = LanguageSuffix;
        // The suffix also goes onto the ORDER BY column, so the sort follows the abbreviation in
        // the user's language.
        const ScopedRecordset rs(QStringLiteral("SELECT * FROM tbSpielerMerkmal ORDER BY Kuerzel") + sfx);
        while (!rs.Eof()) {
            // A text left Null reads as empty: one such row must not cut the catalogue short.
            Add(Vb::CInt(rs.GetField(QStringLiteral("Nr"))),
                RowReader::TextOrEmpty(rs.GetField(QStringLiteral("Name") + sfx)),
                RowReader::TextOrEmpty(rs.GetField(QStringLiteral("Kuerzel") + sfx)),
                Vb::CLng(rs.GetField(QStringLiteral("SpieltNicht"))) != 0);
            // Without this step Eof never turns true and the loop does not end.
            rs.MoveNext();
        }
    } catch (const std::exception& e) {
        // Marks added before the failing row stay in the catalogue.
        LogWrite(QStringLiteral("cPlayerMarks: Class_Initialize"), e);
    }
}

cPlayerMarks::Ptr cPlayerMarks::Find(qint16 nNr) const {
    for (const Ptr& m : mCol.NewEnum())
        if (m->Nr() == nNr)
            return m;
    return nullptr;
}

QString cPlayerMarks::GetName(qint16 nNr) const {
    const Ptr m = Find(nNr);
    return m ? m->Name() : QString();
}

QString cPlayerMarks::GetDescription(qint16 nNr) const {
    try {
        const Ptr m = Find(nNr);
        return m ? m->Bezeichnung() : QString();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cPlayerMarks: GetDescription"), e);
        return QString();
    }
}

cPlayerMarks::Ptr cPlayerMarks::GetByNr(qint16 nNr) const {
    try {
        if (Ptr m = Find(nNr))
            return m;
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cPlayerMarks: GetByNr"), e);
    }
    // On a miss, or after a logged exception, the caller gets a fresh default mark. Changing that
    // mark does not touch the catalogue.
    return std::make_shared<cPlayerMark>();
}

bool cPlayerMarks::IsNotPlaying(qint16 nNr) const {
    const Ptr m = Find(nNr);
    return m && m->SpieltNicht();
}

cPlayerMarks::Ptr cPlayerMarks::Add(qint16 nNr, const QString& sName, const QString& sKuerzel,
                                    bool bSpieltNicht, const QString& key) {
    auto m = std::make_shared<cPlayerMark>();
    m->setNr(nNr);
    m->setName(sName);
    m->setKuerzel(sKuerzel);
    m->setSpieltNicht(bSpieltNicht);
    // A duplicate Nr is appended as well, but Find only ever returns the first one with that
    // number.
    return Append(m, key);
}

QStringList cPlayerMarks::Named(const std::function<QString(const cPlayerMark&)>& text) const {
    QStringList out;
    for (const Ptr& m : mCol.NewEnum())
        if (!m->Name().isEmpty())
            out << text(*m);
    return out;
}

namespace {
QString Lines(const QStringList& items) {
    QString out;
    for (const QString& s : items)
        out += s + QStringLiteral("\r\n");
    return out;
}
} // namespace

QString cPlayerMarks::GetAcronymList() const {
    return Lines(Named([](const cPlayerMark& m) { return m.Kuerzel(); }));
}

QString cPlayerMarks::GetNameList() const {
    return Lines(Named([](const cPlayerMark& m) { return m.Name(); }));
}

QString cPlayerMarks::GetAcronymNameList() const {
    // A mark without an abbreviation gives " - name" here. join puts no separator after the last
    // entry.
    return Named([](const cPlayerMark& m) { return m.Kuerzel() + QStringLiteral(" - ") + m.Name(); })
        .join(QStringLiteral(", "));
}

cPlayerMarks& PlayerMarkList() {
    return LazyGlobal<cPlayerMarks>::get();
}

void ResetPlayerMarkList() {
    LazyGlobal<cPlayerMarks>::reset();
}
