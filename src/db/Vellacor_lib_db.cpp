#include "db/Vellacor_lib_db.h"

#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "db/cDB.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <sqlite3.h>

namespace Vellacor_lib {

const QString DatabaseFileName = QStringLiteral("Vellacor.db");
const QString PlayerDatabaseFileName = QStringLiteral("Spieler.db");

bool NewFoulCodesPresent = false;

namespace {

// The numbers under which cDB passes the open failures on.
constexpr int ErrNotADatabase = 3005;
constexpr int ErrLocked = 3006;
constexpr int ErrFileNotFound = 3024;

// String-table texts of the messages about an unusable database.
constexpr int ResMissing = 19010;
constexpr int ResNotADatabase = 19011;
constexpr int ResDamaged = 19012;
constexpr int ResEmptyOrOld = 19013;
constexpr int ResLocked = 19014;
constexpr int ResDoDownload = 19015;
constexpr int ResCloseOtherProgram = 19016;
constexpr int ResGoesOnWithout = 19017;
constexpr int ResTitle = 19019;
constexpr int ResUnreadable = 19020;

const QString PlayerTable = QStringLiteral("tbSpieler");

DatabaseProblem g_problem;

// Between the parts of a message.
const QString Paragraph = QStringLiteral("\n\n");

// An open failure that names a database, so that the fault can be told apart.
struct DatabaseFailure {
    DatabaseProblem problem;
};

bool HasSqliteHeader(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3", 16);
}

// The fault of a file from the error that opening or checking it gave.
DatabaseProblem Classify(const QString& path, const VbError& e) {
    DatabaseFault fault = DatabaseFault::Unreadable;
    switch (e.number()) {
    case ErrFileNotFound:
        fault = DatabaseFault::Missing;
        break;
    case ErrLocked:
        fault = DatabaseFault::Locked;
        break;
    case ErrNotADatabase:
        // SQLite says the same of a foreign file and of a database whose header is destroyed.
        fault = HasSqliteHeader(path) ? DatabaseFault::Damaged : DatabaseFault::NotADatabase;
        break;
    case SQLITE_CORRUPT:
    case SQLITE_IOERR:
        fault = DatabaseFault::Damaged;
        break;
    default:
        break;
    }
    return {fault, path, e.description()};
}

// Runs a step of the opening; a failure of the engine is the fault of the file.
template <class Step> void Check(const QString& path, Step step) {
    try {
        step();
    } catch (const VbError& e) {
        throw DatabaseFailure{Classify(path, e)};
    }
}

void RequireTables(const QString& path, const QStringList& tables, qint16 slot) {
    QStringList missing;
    Check(path, [&] {
        for (const QString& table : tables)
            if (!DB().TableExists(table, slot))
                missing << table;
    });
    if (!missing.isEmpty())
        throw DatabaseFailure{{DatabaseFault::EmptyOrOld, path,
                               QStringLiteral("no table ") + missing.join(QStringLiteral(", "))}};
}

QString Reason(DatabaseFault fault) {
    switch (fault) {
    case DatabaseFault::None:
        return QString();
    case DatabaseFault::Missing:
        return QStringLiteral("missing");
    case DatabaseFault::NotADatabase:
        return QStringLiteral("not a database");
    case DatabaseFault::Damaged:
        return QStringLiteral("damaged");
    case DatabaseFault::EmptyOrOld:
        return QStringLiteral("empty or old");
    case DatabaseFault::Locked:
        return QStringLiteral("locked by another program");
    case DatabaseFault::Unreadable:
        return QStringLiteral("cannot be read");
    }
    return QString();
}

int ReasonTextNumber(DatabaseFault fault) {
    switch (fault) {
    case DatabaseFault::Missing:
        return ResMissing;
    case DatabaseFault::NotADatabase:
        return ResNotADatabase;
    case DatabaseFault::Damaged:
        return ResDamaged;
    case DatabaseFault::EmptyOrOld:
        return ResEmptyOrOld;
    case DatabaseFault::Locked:
        return ResLocked;
    case DatabaseFault::None:
    case DatabaseFault::Unreadable:
        break;
    }
    return ResUnreadable;
}

// Opens the pair into a free slot of the database object and checks it; throws DatabaseFailure. The slot
// stays open and is returned.
qint16 OpenCheckedPair(cDB& db, const QString& path, const QString& playerPath) {
    qint16 slot = -1;
    try {
        Check(path, [&] { slot = db.OpenFile(path); });
        if (slot < 0)
            throw VbError(VbErr::Overflow, VbErrorText(VbErr::Overflow), QStringLiteral("cDB"));
        Check(path, [&] { db.QuickCheck(QStringLiteral("main"), slot); });
        RequireTables(path, RequiredTables(), slot);
        // The player table lives in its own file beside the database. A main database with a table
        // tbSpieler of its own keeps using it, as unqualified names resolve to the main schema first.
        Check(playerPath, [&] {
            db.AttachDatabase(playerPath, QStringLiteral("spieler"), slot);
            db.QuickCheck(QStringLiteral("spieler"), slot);
        });
        RequireTables(playerPath, {PlayerTable}, slot);
    } catch (const DatabaseFailure&) {
        // Nothing of an unusable pair stays open: every reader then knows that there is no database.
        if (slot >= 0)
            db.Disconnect(slot);
        throw;
    }
    return slot;
}

} // namespace

const QStringList& RequiredTables() {
    static const QStringList tables{QStringLiteral("tbSpiel"),         QStringLiteral("tbTeam"),
                                    QStringLiteral("tbFoul"),          QStringLiteral("tbPosition"),
                                    QStringLiteral("tbPositionLinie"), QStringLiteral("tbAuslandStatus")};
    return tables;
}

DatabaseProblem CheckDatabasePair(const QString& path, const QString& playerPath) {
    try {
        cDB& db = DB();
        db.Disconnect(OpenCheckedPair(db, path, playerPath));
    } catch (const DatabaseFailure& failure) {
        return failure.problem;
    } catch (const std::exception& e) {
        return {DatabaseFault::Unreadable, path, QString::fromUtf8(e.what())};
    }
    return DatabaseProblem();
}

void CloseDatabase() {
    DB().DisconnectAll();
    ReleaseDB();
}

QString DatabaseProblem::LogText() const {
    return QStringLiteral("Cannot open database '%1': %2 - %3").arg(file, Reason(fault), detail);
}

QString DatabaseProblem::ReasonText() const {
    if (fault == DatabaseFault::None)
        return QString();
    return LoadResString(ReasonTextNumber(fault))
        .replace(QStringLiteral("{0}"), QDir::toNativeSeparators(file))
        .replace(QStringLiteral("{1}"), detail);
}

QString DatabaseProblem::RemedyText() const {
    if (fault == DatabaseFault::None)
        return QString();
    return LoadResString(fault == DatabaseFault::Locked ? ResCloseOtherProgram : ResDoDownload);
}

const DatabaseProblem& LastDatabaseProblem() {
    return g_problem;
}

void OpenDB() {
    try {
        cDB& db = DB();
        db.sPathToDB = AppPath();
        db.sDBName = DatabaseFileName;
        db.nType = 1;
        g_problem = DatabaseProblem();
        const QString path = PathJoin({db.sPathToDB, db.sDBName});
        const QString playerPath = PathJoin({db.sPathToDB, PlayerDatabaseFileName});
        try {
            OpenCheckedPair(db, path, playerPath);
        } catch (const DatabaseFailure& failure) {
            g_problem = failure.problem;
            LogWrite(QStringLiteral("Vellacor_lib: OpenDB: ") + g_problem.LogText());
            MsgBox(g_problem.ReasonText() + Paragraph + LoadResString(ResGoesOnWithout) + Paragraph +
                       g_problem.RemedyText(),
                   vbExclamation | vbOKOnly, LoadResString(ResTitle));
            return;
        }
        NewFoulCodesPresent = HasNewFoulCodes();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Vellacor_lib: OpenDB"), e);
    }
}

bool DatabaseUsable() {
    return DB().IsOpen();
}

void ReportNoDatabase(const QString& procedure, int lead) {
    QString log = procedure + QStringLiteral(": No usable database is open");
    QString message = LoadResString(lead);
    if (g_problem.fault != DatabaseFault::None) {
        log += QStringLiteral(": ") + g_problem.LogText();
        message += Paragraph + g_problem.ReasonText() + Paragraph + g_problem.RemedyText();
    }
    LogWrite(log);
    MsgBox(message, vbExclamation | vbOKOnly, LoadResString(ResTitle));
}

bool HasRealTimeColumn() {
    if (!DatabaseUsable())
        return false;
    const qint16 h = DB().NewRecordset(QStringLiteral("SELECT TOP 1 * FROM tbSpiel"));
    const bool exists = cDB::RsFieldExists(DB().Rs(h), QStringLiteral("MitRealzeitErfassung"));
    DB().DelRecordset(h);
    return exists;
}

namespace {
bool HasTable(const QString& name) {
    return DatabaseUsable() && DB().TableExists(name);
}
} // namespace

bool HasForeignerTypeTable() {
    return HasTable(QStringLiteral("tbAuslandTyp"));
}

bool HasRevokedGoalTable() {
    return HasTable(QStringLiteral("tbTorAberkannt"));
}

bool HasActionTypeTable() {
    return HasTable(QStringLiteral("tbAktionsTyp"));
}

bool HasNewFoulCodes() {
    if (!DatabaseUsable())
        return false;
    const qint16 h = DB().NewRecordset(QStringLiteral("SELECT Count(*) AS Nof FROM tbFoul WHERE Nr >= 100"));
    const QVariant nof = DB().GetField(h, QStringLiteral("Nof"));
    DB().DelRecordset(h);
    return Vb::CLng(nof) > 0;
}

} // namespace Vellacor_lib
