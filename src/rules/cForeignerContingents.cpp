/*
 * Reads the clubs' own foreigner quotas from tbAuslandKontingentAusnahme into the list once, when
 * the list is built, and answers a club's quota in a class from them, falling back to the quota of
 * the class in the class list. The shared list is built on first use through
 * ForeignerContingents(), which also registers a code-tables reload hook once; the hook resets the
 * list, so the next use builds a new one from the database.
 */
#include "rules/cForeignerContingents.h"

#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "db/cDB.h"
#include "model/CodeTables.h"
#include "model/LazyGlobal.h"
#include "model/RowReader.h"
#include "model/cClasses.h"

namespace {
const QString Table = QStringLiteral("tbAuslandKontingentAusnahme");
} // namespace

cForeignerContingents::cForeignerContingents() {
    const QString logText = QStringLiteral("cForeignerContingents: Class_Initialize");
    try {
        // A database without the table returns before any read and leaves the list empty; a
        // failing check is logged and leaves it empty as well.
        if (!DB().TableExists(Table))
            return;
    } catch (const std::exception& e) {
        LogWrite(logText, e);
        return;
    }
    // Rows are appended in the order the statement returns them, and GetContingent takes the first
    // match, so an earlier row for the same club and class wins over a later one.
    RowReader::ForEachRow(QStringLiteral("SELECT * FROM ") + Table, logText, [this](qint16 h) {
        const auto field = [h](const char* name) { return DB().GetField(h, QString::fromLatin1(name)); };
        const qint32 nr = Vb::CLng(field("Nr"));
        const qint16 klasse = Vb::CInt(field("KlasseNr"));
        const qint32 club = Vb::CLng(field("ClubNr"));
        const qint16 kontingent = Vb::CInt(field("Kontingent"));
        Add(nr, klasse, club, kontingent);
    });
}

// The constructor ignores the result, so a failed append (for instance under a key already used)
// is only logged and that row is skipped.
std::shared_ptr<cForeignerContingent> cForeignerContingents::Add(qint32 Nr, qint16 Klasse, qint32 Club,
                                                                 qint16 Kontingent, const QString& sKey) {
    try {
        auto e = std::make_shared<cForeignerContingent>();
        e->Nr = Nr;
        e->Klasse = Klasse;
        e->Club = Club;
        e->Kontingent = Kontingent;
        return Append(e, sKey);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cForeignerContingents: Add"), e);
        return nullptr;
    }
}

qint16 cForeignerContingents::GetContingent(qint32 lKlasse, qint32 lClub) const {
    try {
        // The class's own quota is read before the exceptions are searched, so when this lookup
        // throws the result is 0 even for a club that has an exception in that class.
        qint16 quota = ClassList().Item(ClassList().GetIndex(lKlasse))->AuslandKontingent;
        for (const auto& e : mCol.NewEnum())
            if (e->Club == lClub && e->Klasse == lKlasse) {
                quota = e->Kontingent;
                break;
            }
        return quota;
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cForeignerContingents: GetContingent"), e);
        return 0;
    }
}

cForeignerContingents& ForeignerContingents() {
    // The clubs' quotas are read again at their next use after the code tables were, so that a download's new
    // ones apply.
    static const bool forgottenOnReload = [] {
        Vellacor_lib::AddCodeTablesReloadHook(ResetForeignerContingents);
        return true;
    }();
    Q_UNUSED(forgottenOnReload);
    return LazyGlobal<cForeignerContingents>::get();
}

void ResetForeignerContingents() {
    LazyGlobal<cForeignerContingents>::reset();
}
