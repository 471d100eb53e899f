#include "db/Vellacor_lib_db.h"

#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "db/DatabaseSwap.h"
#include "db/Schema.h"
#include "db/cDB.h"
#include "db/cDBQuietStatements.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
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
constexpr int ResMismatched = 21650;

constexpr int ResIncomplete = 20402;
constexpr int ResTable = 20403;
constexpr int ResColumn = 20404;

// The start of the detail of a file that has some of the program's tables but not all it reads.
const QString LacksLead = QStringLiteral("incomplete: ");

// A table or view of the schema and its columns.
struct SchemaTable {
    QString name;
    QStringList columns;
};

// The tables, views and columns that every database of every season has: the schema file without its
// optional pieces, built once in a database in memory and read back from it. Whatever the program reads
// and no season may lack is there; a database without one of them cannot be used.
QList<SchemaTable> RequiredSchema(const QString& sql) {
    QList<SchemaTable> tables;
    static QAtomicInteger<quint64> counter;
    const QString connection = QStringLiteral("vellacor-required-%1").arg(counter.fetchAndAddRelaxed(1));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (db.open()) {
            // Without the columns the program does without.
            QStringList lines = FilterSchemaSql(sql, SchemaVariant()).split(QLatin1Char('\n'));
            lines.removeIf(
                [](const QString& line) { return line.endsWith(QLatin1String("-- read when present")); });
            QSqlQuery q(db);
            for (const QString& statement : SplitSqlStatements(lines.join(QLatin1Char('\n'))))
                q.exec(statement);
            q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') ORDER BY "
                                  "rowid"));
            while (q.next())
                tables.append({q.value(0).toString(), {}});
            for (SchemaTable& t : tables) {
                QSqlQuery columns(db);
                columns.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(t.name));
                while (columns.next())
                    t.columns << columns.value(1).toString();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return tables;
}

const QList<SchemaTable>& RequiredVellacorSchema() {
    static const QList<SchemaTable> tables = RequiredSchema(VellacorSchemaSql(SchemaVariant()));
    return tables;
}
const QList<SchemaTable>& RequiredSpielerSchema() {
    static const QList<SchemaTable> tables = RequiredSchema(SpielerSchemaSql(SchemaVariant()));
    return tables;
}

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

// A recordset of the open database's slot, given back on every way out.
struct ScopedSlotRecordset {
    ScopedSlotRecordset(const QString& sql, qint16 slot) : h(DB().NewRecordset(sql, slot)) {}
    ~ScopedSlotRecordset() { DB().DelRecordset(h); }
    ScopedSlotRecordset(const ScopedSlotRecordset&) = delete;
    ScopedSlotRecordset& operator=(const ScopedSlotRecordset&) = delete;
    const qint16 h;
};

// The tables and views of one file of the open database ("main", "spieler"), in upper case.
QSet<QString> TablesOf(const QString& schema, qint16 slot) {
    QSet<QString> names;
    const ScopedSlotRecordset rs(
        QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type IN ('table', 'view')").arg(schema),
        slot);
    while (!DB().Eof(rs.h)) {
        names.insert(DB().GetField(rs.h, QStringLiteral("name")).toString().toUpper());
        DB().MoveNext(rs.h);
    }
    return names;
}

// The columns of a table or view of one file of the open database, in upper case.
QSet<QString> ColumnsOf(const QString& schema, const QString& table, qint16 slot) {
    QSet<QString> names;
    const ScopedSlotRecordset rs(QStringLiteral("SELECT * FROM %1.%2 WHERE 0 = 1").arg(schema, table), slot);
    const cDBRecordset& fields = DB().Rs(rs.h);
    for (int i = 0; i < fields.fieldCount(); ++i)
        names.insert(fields.fieldName(i).toUpper());
    return names;
}

// Every table and column of the schema must be in the file that the open database knows under that schema
// name ("main", "spieler"). None of the tables: the file is empty or of another program. Some missing: the
// file is named with what it lacks.
void RequireSchema(const QString& path, const QString& schema, const QList<SchemaTable>& tables,
                   qint16 slot) {
    QStringList missingTables;
    QStringList missingColumns;
    Check(path, [&] {
        const QSet<QString> present = TablesOf(schema, slot);
        for (const SchemaTable& t : tables) {
            if (!present.contains(t.name.toUpper())) {
                missingTables << t.name;
                continue;
            }
            const QSet<QString> columns = ColumnsOf(schema, t.name, slot);
            for (const QString& column : t.columns)
                if (!columns.contains(column.toUpper()))
                    missingColumns << t.name + QLatin1Char('.') + column;
        }
    });
    if (missingTables.isEmpty() && missingColumns.isEmpty())
        return;
    QStringList detail;
    for (const QString& t : std::as_const(missingTables))
        detail << QStringLiteral("no table ") + t;
    for (const QString& c : std::as_const(missingColumns))
        detail << QStringLiteral("no column ") + c;
    // None of the program's tables: an empty file or one of another program. Some: the file lacks them.
    const QString lead = missingTables.size() < tables.size() ? LacksLead : QString();
    throw DatabaseFailure{{DatabaseFault::EmptyOrOld, path, lead + detail.join(QStringLiteral(", "))}};
}

// The user's text of what a file lacks, from the detail written above; at most a few of them, so that the
// message stays readable (the log has them all).
QString MissingText(const QString& detail) {
    QStringList shown;
    for (const QString& item : detail.mid(LacksLead.size()).split(QStringLiteral(", "))) {
        if (item.startsWith(QLatin1String("no table ")))
            shown << LoadResString(ResTable) + QLatin1Char(' ') + item.mid(9);
        else if (item.startsWith(QLatin1String("no column ")))
            shown << LoadResString(ResColumn) + QLatin1Char(' ') + item.mid(10);
    }
    constexpr int kShown = 6;
    if (shown.size() > kShown) {
        shown = shown.mid(0, kShown);
        shown << QStringLiteral("…");
    }
    return shown.join(QStringLiteral(", "));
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
    case DatabaseFault::Mismatched:
        return QStringLiteral("from another download than");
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
    case DatabaseFault::Mismatched:
        return ResMismatched;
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
        RequireSchema(path, QStringLiteral("main"), RequiredVellacorSchema(), slot);
        // The player table lives in its own file beside the database. A main database with a table
        // tbSpieler of its own keeps using it, as unqualified names resolve to the main schema first.
        Check(playerPath, [&] {
            db.AttachDatabase(playerPath, QStringLiteral("spieler"), slot);
            db.QuickCheck(QStringLiteral("spieler"), slot);
        });
        RequireSchema(playerPath, QStringLiteral("spieler"), RequiredSpielerSchema(), slot);
        // Both files of one download bear its stamp; a file without one (0) is of unknown origin.
        const qint32 games = DatabaseSwap::PairStamp(path);
        const qint32 players = DatabaseSwap::PairStamp(playerPath);
        if (games != 0 && players != 0 && games != players)
            throw DatabaseFailure{{DatabaseFault::Mismatched, path, playerPath}};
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
    if (fault == DatabaseFault::EmptyOrOld && detail.startsWith(LacksLead))
        return LoadResString(ResIncomplete)
            .replace(QStringLiteral("{0}"), QDir::toNativeSeparators(file))
            .replace(QStringLiteral("{1}"), MissingText(detail));
    return LoadResString(ReasonTextNumber(fault))
        .replace(QStringLiteral("{0}"), QDir::toNativeSeparators(file))
        .replace(QStringLiteral("{1}"),
                 fault == DatabaseFault::Mismatched ? QDir::toNativeSeparators(detail) : detail);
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
        DatabaseSwap::FinishInterrupted();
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

bool EnsureGameTimeTable() {
    try {
        if (!DatabaseUsable())
            return false;
        if (DB().TableExists(QStringLiteral("tbSpielZeit")))
            return true;
        const cDBQuietStatements quiet;
        for (const QString& statement : VellacorPieceStatements(SchemaPiece::GameTimes))
            if (!DB().ExeSQL(statement))
                return false;
        LogWrite(QStringLiteral("Vellacor_lib: EnsureGameTimeTable: table tbSpielZeit created"));
        return DB().TableExists(QStringLiteral("tbSpielZeit"));
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Vellacor_lib: EnsureGameTimeTable"), e);
        return false;
    }
}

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
