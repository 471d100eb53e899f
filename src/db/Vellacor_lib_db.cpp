#include "db/Vellacor_lib_db.h"

#include "core/Seams.h"
#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "db/cDB.h"

namespace Vellacor_lib {

const QString DatabaseFileName = QStringLiteral("Vellacor.db");
const QString PlayerDatabaseFileName = QStringLiteral("Spieler.db");

bool NewFoulCodesPresent = false;

void OpenDB() {
    try {
        cDB& db = DB();
        db.sPathToDB = AppPath();
        db.sDBName = DatabaseFileName;
        db.nType = 1;
        if (db.Connect() < 0)
            throw VbError(
                3049, QStringLiteral("Cannot open database '%1'.").arg(PathJoin({db.sPathToDB, db.sDBName})),
                QStringLiteral("cDB"));
        try {
            // The player table lives in its own file beside the database. A main database with a table
            // tbSpieler of its own keeps using it, as unqualified names resolve to the main schema first.
            db.AttachDatabase(PathJoin({db.sPathToDB, PlayerDatabaseFileName}), QStringLiteral("spieler"));
        } catch (const std::exception& e) {
            // Without the player file the games can still be read; reads of tbSpieler fail one by one.
            LogWrite(QStringLiteral("Vellacor_lib: OpenDB"), e);
        }
        NewFoulCodesPresent = HasNewFoulCodes();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Vellacor_lib: OpenDB"), e);
    }
}

bool HasRealTimeColumn() {
    const qint16 h = DB().NewRecordset(QStringLiteral("SELECT TOP 1 * FROM tbSpiel"));
    const bool exists = cDB::RsFieldExists(DB().Rs(h), QStringLiteral("MitRealzeitErfassung"));
    DB().DelRecordset(h);
    return exists;
}

bool HasForeignerTypeTable() {
    return DB().TableExists(QStringLiteral("tbAuslandTyp"));
}

bool HasRevokedGoalTable() {
    return DB().TableExists(QStringLiteral("tbTorAberkannt"));
}

bool HasActionTypeTable() {
    return DB().TableExists(QStringLiteral("tbAktionsTyp"));
}

bool HasNewFoulCodes() {
    const qint16 h = DB().NewRecordset(QStringLiteral("SELECT Count(*) AS Nof FROM tbFoul WHERE Nr >= 100"));
    const QVariant nof = DB().GetField(h, QStringLiteral("Nof"));
    DB().DelRecordset(h);
    return Vb::CLng(nof) > 0;
}

} // namespace Vellacor_lib
