/*
 * Downloads the players and games databases from the server as zip replies, converts each into a
 * staging folder, checks the results and puts them in place of the working files, keeping archived
 * copies. Run drives every step in order: it deals with the held match, clears leftovers, sends
 * both requests, unpacks and converts the games before the players, writes the pair stamp,
 * verifies, asks about unsent local data, then calls Swap and PruneArchive. The SQLite helpers
 * wrap handles in unique_ptr deleters and throw VbError on failure, so callers either catch or let
 * Run fail. AfterDownload resets the cached lists once a download has run.
 */
#include "exchange/DatabaseDownload.h"

#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/Steps.h"
#include "core/VbError.h"
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"
#include "db/DatabaseSwap.h"
#include "db/Vellacor_lib_db.h"
#include "events/cPlayerMarks.h"
#include "exchange/Vellacor_lib_games.h"
#include "exchange/ZipArchive.h"
#include "exchange/cInet.h"
#include "model/CodeTables.h"
#include "model/MatchKeep.h"
#include "model/cCategories.h"
#include "model/cClasses.h"
#include "model/cMatch.h"
#include "rules/Reglement_lib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <limits>
#include <memory>
#include <sqlite3.h>

namespace DatabaseDownload {

namespace {

using DatabaseImport::DatabaseKind;

// Every Log line starts with this prefix; PruneArchive adds it to LogWrite itself, because it lies
// outside the unnamed namespace.
const QString LogPrefix = QStringLiteral("frmDownload: cmdDownload_click: ");
// Both requests go to this one path under the server base and differ only in their query items.
const QString RequestPath = QStringLiteral("platform/apps/vellacor/createmdb.asp");
// Used for the FROM and TO query values: two-digit day and month and a four-digit year, separated
// by dots.
const QString DateFormat = QStringLiteral("dd.MM.yyyy");

// Resource numbers for LoadResString. The download, unzip, deleting and archiving ones go to
// status; the failure, done and question ones go to MsgBox; status(0) clears the status.
constexpr int ResFailed = 5100;
constexpr int ResDone = 5114;
constexpr int ResArchivingPlayers = 5115;
constexpr int ResDeletingPlayers = 5116;
constexpr int ResArchivingGames = 5117;
constexpr int ResDeletingGames = 5118;
constexpr int ResDownloadGames = 5119;
constexpr int ResDownloadPlayers = 5120;
constexpr int ResUnzipGames = 5128;
constexpr int ResUnzipPlayers = 5129;
constexpr int ResUnsentQuestion = 20600;
constexpr int ResMoreGames = 20601;
constexpr int ResHeldMatchNotSaved = 21651;
constexpr int ResFileNotWritten = 21652;
constexpr int ResWrongType = 21653;

// The tables with a game's local data, beside its status.
const char* const LocalDataTables[] = {"tbSpiel_Spieler", "tbSpiel_Spieler_Absenz",
                                       "tbTor",           "tbTorAberkannt",
                                       "tbStrafe",        "tbGoalie",
                                       "tbSoG",           "tbPenalty",
                                       "tbSpielProtest",  "tbSpielZeit"};

// The items go into the query in the order given, and Klasse is appended only when a single class
// is asked for. RequestPath is joined to base by plain concatenation, so base must end with its
// own separator. FullyEncoded percent-encodes the values.
QString BuildUrl(const QString& base, const QList<QPair<QString, QString>>& items, const Request& request) {
    QUrlQuery query;
    for (const auto& [key, value] : items)
        query.addQueryItem(key, value);
    if (!request.allClasses)
        query.addQueryItem(QStringLiteral("Klasse"), QString::number(request.classNr));
    QUrl url(base + RequestPath);
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

void Log(const QString& text) {
    LogWrite(LogPrefix + text);
}

// unique_ptr calls this only for a non-null handle; sqlite3_close_v2 also defers the close until
// open statements are finalized.
struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
// Finalizing releases the statement's resources and locks when the Statement goes out of scope.
struct StatementCloser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// The mode=ro query takes effect only because OpenConnection always adds SQLITE_OPEN_URI.
QString ReadOnlyUri(const QString& path) {
    QUrl url = QUrl::fromLocalFile(path);
    url.setQuery(QStringLiteral("mode=ro"));
    return url.toString(QUrl::FullyEncoded);
}

// The handle is wrapped before rc is checked because sqlite3_open_v2 usually returns a handle even
// on failure. That handle supplies the error message and is closed when the throw unwinds. A plain
// path such as SettleJournal passes is still read as a file name.
Connection OpenConnection(const QString& uri, int flags) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(uri.toUtf8().constData(), &db, flags | SQLITE_OPEN_URI, nullptr);
    Connection c(db);
    if (rc != SQLITE_OK)
        throw VbError(rc, QString::fromUtf8(sqlite3_errmsg(db)), QStringLiteral("DatabaseDownload"));
    return c;
}

// Only the first statement in sql is compiled. The thrown text starts with the SQL, so the log
// shows which query failed.
Statement Prepare(sqlite3* db, const QString& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw VbError(sqlite3_errcode(db), sql + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db)),
                      QStringLiteral("DatabaseDownload"));
    return Statement(stmt);
}

// A NULL column gives a null pointer, which becomes an empty QString.
QString TextAt(sqlite3_stmt* s, int i) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
}

// The schema name cannot be bound as a parameter, so it is spliced into the text; callers pass
// only "main" or "new". The table name is bound and matched without regard to case.
bool HasTable(sqlite3* db, const QString& schema, const QString& table) {
    const Statement s = Prepare(
        db, QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE")
                .arg(schema));
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(s.get(), 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    return sqlite3_step(s.get()) == SQLITE_ROW;
}

// Per game of a schema: its code, status and the row count of each local-data table.
struct GameData {
    // tbSpiel's Nr, which the local-data tables refer to through their Spiel column.
    qint64 nr = 0;
    QString code;
    qint64 status = 0;
    // One count per entry of LocalDataTables, at the same index.
    QList<qint64> rows;
    // A game has local data when its status is above zero or any of its local tables holds a row
    // for it.
    bool hasLocalData() const {
        if (status > 0)
            return true;
        for (qint64 n : rows)
            if (n > 0)
                return true;
        return false;
    }
};

// The first pass lists the games by Nr and records each one's list index. The second pass counts
// the rows per game in each local table. Counts for a Spiel value that has no game are dropped,
// and a table absent from the schema leaves zeros.
QList<GameData> ReadGames(sqlite3* db, const QString& schema) {
    QList<GameData> games;
    QHash<qint64, qsizetype> byNr;
    {
        const Statement s = Prepare(
            db, QStringLiteral("SELECT Nr, Leitzahl, Status FROM %1.tbSpiel ORDER BY Nr").arg(schema));
        while (sqlite3_step(s.get()) == SQLITE_ROW) {
            GameData g;
            g.nr = sqlite3_column_int64(s.get(), 0);
            g.code = TextAt(s.get(), 1).trimmed();
            g.status = sqlite3_column_int64(s.get(), 2);
            // Sized up front so that rows[t] is a valid index even when table t does not exist.
            g.rows.fill(0, qsizetype(std::size(LocalDataTables)));
            byNr.insert(g.nr, games.size());
            games << g;
        }
    }
    for (qsizetype t = 0; t < qsizetype(std::size(LocalDataTables)); ++t) {
        const QString table = QString::fromLatin1(LocalDataTables[t]);
        if (!HasTable(db, schema, table))
            continue;
        const Statement s = Prepare(
            db, QStringLiteral("SELECT Spiel, COUNT(*) FROM %1.%2 GROUP BY Spiel").arg(schema, table));
        while (sqlite3_step(s.get()) == SQLITE_ROW) {
            const auto it = byNr.constFind(sqlite3_column_int64(s.get(), 0));
            if (it != byNr.constEnd())
                games[*it].rows[t] = sqlite3_column_int64(s.get(), 1);
        }
    }
    return games;
}

// integrity_check returns the single row "ok" for a sound file, otherwise one row per problem; the
// rows are joined with "; " so the caller can compare with "ok".
QString Integrity(const QString& path) {
    const Connection db = OpenConnection(ReadOnlyUri(path), SQLITE_OPEN_READONLY);
    const Statement s = Prepare(db.get(), QStringLiteral("PRAGMA integrity_check"));
    QStringList answers;
    while (sqlite3_step(s.get()) == SQLITE_ROW)
        answers << TextAt(s.get(), 0);
    return answers.join(QStringLiteral("; "));
}

// One database that the swap replaces, and the status texts of its archive steps.
struct Replacement {
    // The staged, working and archived paths of one database.
    DatabaseSwap::Move move;
    int deletingText = 0;
    int archivingText = 0;
};

// SQLite rolls back only a journal whose first byte is not zero; an empty or zero-filled one it passes over
// and leaves where it is.
bool IsHotJournal(const QString& journal) {
    QFile f(journal);
    char first = 0;
    return !f.open(QIODevice::ReadOnly) || (f.read(&first, 1) == 1 && first != 0);
}

// Opens and closes the working file once, so that SQLite rolls back a journal that a crash left; a journal
// that SQLite would pass over is removed. True when no journal is left beside it.
bool SettleJournal(const QString& working) {
    // SQLite names the rollback journal after the database file with "-journal" appended.
    const QString journal = working + QStringLiteral("-journal");
    if (!QFileInfo::exists(journal))
        return true;
    if (!IsHotJournal(journal)) {
        Log(QStringLiteral("the empty journal beside %1 is removed").arg(working));
        return QFile::remove(journal);
    }
    // Opening alone does not roll back; the first read of the schema takes the lock that makes
    // SQLite roll back a hot journal.
    try {
        const Connection db = OpenConnection(working, SQLITE_OPEN_READWRITE);
        const Statement s = Prepare(db.get(), QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
        sqlite3_step(s.get());
    } catch (const std::exception& e) {
        Log(QStringLiteral("journal of %1 cannot be rolled back: %2")
                .arg(working, QString::fromUtf8(e.what())));
    }
    // A failed rollback is only logged, so the result rests solely on whether the journal is still
    // there.
    return !QFileInfo::exists(journal);
}

// Archives the working files and puts the staged ones in their place in one step (DatabaseSwap) with the
// database closed. Nothing here yields to the event loop. On a failure the working files are put back and
// the database is reopened.
bool Swap(QList<Replacement>& replacements, const std::function<void(int)>& status) {
    // The database is closed first so the working files can be copied and replaced. Every failure
    // path below calls reopen, so the caller always returns to an open database.
    Vellacor_lib::CloseDatabase();
    Log(QStringLiteral("DB Closed"));
    qCDebug(lcSteps, "Swap closed");
    const auto reopen = [] { Vellacor_lib::OpenDB(); };
    for (const Replacement& r : replacements) {
        // Only existing working files can have a journal. One journal that stays stops the whole
        // swap before anything is archived.
        if (QFileInfo::exists(r.move.working) && !SettleJournal(r.move.working)) {
            Log(QStringLiteral("a rollback journal stays beside %1").arg(r.move.working));
            reopen();
            return false;
        }
    }
    if (!QFileInfo::exists(ArchiveFolder())) {
        Log(QStringLiteral("Make Dir Begin"));
        if (!QDir().mkpath(ArchiveFolder())) {
            Log(QStringLiteral("the folder %1 cannot be created").arg(ArchiveFolder()));
            reopen();
            return false;
        }
        Log(QStringLiteral("Make Dir End"));
    }
    QList<DatabaseSwap::Move> moves;
    for (Replacement& r : replacements) {
        // The archive keeps generations: the oldest are removed after the swap.
        status(r.deletingText);
        status(r.archivingText);
        // A database with no working file has nothing to archive; the cleared archived path tells
        // the later steps that.
        if (!QFileInfo::exists(r.move.working)) {
            r.move.archived.clear();
        } else if (!QFile::copy(r.move.working, r.move.archived)) {
            Log(QStringLiteral("%1 cannot be archived as %2").arg(r.move.working, r.move.archived));
            reopen();
            return false;
        }
        qCDebug(lcSteps, "Swap archived %s", qPrintable(QFileInfo(r.move.working).fileName()));
        moves << r.move;
    }
    // Replace receives every move at once, including those with an empty archived path.
    if (!DatabaseSwap::Replace(moves)) {
        reopen();
        return false;
    }
    Vellacor_lib::OpenDB();
    // The new pair is opened and tested. If it cannot be used, it is closed, PutBack restores the
    // archived files and the old databases are reopened.
    if (!Vellacor_lib::DatabaseUsable()) {
        Log(QStringLiteral("the new databases cannot be opened; the archived files are put back"));
        Vellacor_lib::CloseDatabase();
        DatabaseSwap::PutBack(moves);
        reopen();
        return false;
    }
    return true;
}

// The columns of the file's tables declared as numbers that hold a text or binary value, as "table.column":
// a game that reads one fails to load.
QStringList WrongTypeColumns(const QString& path) {
    const Connection db = OpenConnection(ReadOnlyUri(path), SQLITE_OPEN_READONLY);
    QStringList tables;
    {
        const Statement s =
            Prepare(db.get(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                             "'table' AND name NOT LIKE 'sqlite%' ORDER BY name"));
        while (sqlite3_step(s.get()) == SQLITE_ROW)
            tables << TextAt(s.get(), 0);
    }
    QStringList wrong;
    for (const QString& table : std::as_const(tables)) {
        QStringList numeric;
        {
            const Statement s = Prepare(db.get(), QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
            while (sqlite3_step(s.get()) == SQLITE_ROW) {
                const QString type = TextAt(s.get(), 2).toUpper();
                if (type.contains(QLatin1String("INT")) || type.contains(QLatin1String("REAL")) ||
                    type.contains(QLatin1String("DOUB")) || type.contains(QLatin1String("FLOA")))
                    numeric << TextAt(s.get(), 1);
            }
        }
        if (numeric.isEmpty())
            continue;
        // One pass over the table for all its number columns.
        QStringList sums;
        for (const QString& c : std::as_const(numeric))
            sums << QStringLiteral("COALESCE(SUM(typeof(\"%1\") IN ('text', 'blob')), 0)").arg(c);
        const Statement s = Prepare(
            db.get(), QStringLiteral("SELECT %1 FROM \"%2\"").arg(sums.join(QStringLiteral(", ")), table));
        // An aggregate without GROUP BY always yields one row; if the step fails, the table is
        // just skipped.
        if (sqlite3_step(s.get()) != SQLITE_ROW)
            continue;
        // Result column i is the sum for numeric[i], because sums was built in that order.
        for (int i = 0; i < numeric.size(); ++i)
            if (sqlite3_column_int64(s.get(), i) > 0)
                wrong << table + QLatin1Char('.') + numeric[i];
    }
    return wrong;
}

// A stamp for the archive names that no archived file bears yet.
QString FreeStamp() {
    QDateTime when = Now();
    for (;;) {
        const QString stamp = when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
        if (!QFileInfo::exists(PathJoin({ArchiveFolder(), QStringLiteral("Vellacor-%1.db").arg(stamp)})) &&
            !QFileInfo::exists(PathJoin({ArchiveFolder(), QStringLiteral("Spieler-%1.db").arg(stamp)})))
            return stamp;
        when = when.addSecs(1);
    }
}

// The downloaded reply of one database: its request, the file it went to, and what became of it.
struct Reply {
    DatabaseKind kind = DatabaseKind::Games;
    QString label; // "Player" or "Vellacor", for the log
    QString zip;
    // True for a reply no larger than SmallReplyBytes: its zip is deleted and every later step
    // skips it.
    bool small = false;
    QString staged; // the converted database in staging
    // Carries the source tables and the source and copied row counts that the verification checks.
    DatabaseImport::ImportReport report;
};

} // namespace

// The players request gives the season of request.from instead of a date range.
QString PlayerRequestUrl(const QString& base, const Request& request, const QString& version) {
    return BuildUrl(base,
                    {{QStringLiteral("StartSpieler"), QStringLiteral("True")},
                     {QStringLiteral("rocallev"), QStringLiteral("user")},
                     {QStringLiteral("version"), version},
                     {QStringLiteral("year"), QString::number(Reglement_lib::GetSeasonOfDate(request.from))}},
                    request);
}

// The games request carries the range as FROM and TO in DateFormat.
QString GamesRequestUrl(const QString& base, const Request& request, const QString& version) {
    return BuildUrl(base,
                    {{QStringLiteral("Start"), QStringLiteral("True")},
                     {QStringLiteral("rocallev"), QStringLiteral("user")},
                     {QStringLiteral("FROM"), request.from.toString(DateFormat)},
                     {QStringLiteral("TO"), request.to.toString(DateFormat)},
                     {QStringLiteral("version"), version}},
                    request);
}

QString StagingFolder() {
    return PathJoin({AppPath(), QStringLiteral("DownloadStaging")});
}

QString ArchiveFolder() {
    return PathJoin({AppPath(), QStringLiteral("Archiv")});
}

// Players need only tbSpieler; games need the library's required tables plus the lookup tables
// listed here. Run compares these names with the report's source tables without regard to case.
QStringList RequiredSourceTables(DatabaseKind kind) {
    if (kind == DatabaseKind::Players)
        return {QStringLiteral("tbSpieler")};
    QStringList tables = Vellacor_lib::RequiredTables();
    tables << QStringLiteral("tbKlasse") << QStringLiteral("tbKategorie") << QStringLiteral("tbLiga")
           << QStringLiteral("tbStatus") << QStringLiteral("tbClub") << QStringLiteral("tbAdresse")
           << QStringLiteral("tbCoach");
    return tables;
}

// Opens the working file read-only and attaches the new one read-only as schema "new". The URI is
// bound as a parameter and accepted because the connection was opened with SQLITE_OPEN_URI.
QStringList GamesWithUnsentData(const QString& workingDb, const QString& newDb) {
    const Connection db = OpenConnection(ReadOnlyUri(workingDb), SQLITE_OPEN_READONLY);
    {
        const Statement attach = Prepare(db.get(), QStringLiteral("ATTACH ?1 AS new"));
        const QByteArray uri = ReadOnlyUri(newDb).toUtf8();
        sqlite3_bind_text(attach.get(), 1, uri.constData(), int(uri.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(attach.get()) != SQLITE_DONE)
            throw VbError(sqlite3_errcode(db.get()), QString::fromUtf8(sqlite3_errmsg(db.get())),
                          QStringLiteral("DatabaseDownload"));
    }
    const QList<GameData> working = ReadGames(db.get(), QStringLiteral("main"));
    QHash<QString, GameData> incoming;
    // Incoming games are matched by code without regard to case; for a duplicated code the first
    // game in Nr order is kept.
    for (const GameData& g : ReadGames(db.get(), QStringLiteral("new")))
        if (!incoming.contains(g.code.toLower()))
            incoming.insert(g.code.toLower(), g);
    QStringList codes;
    for (const GameData& g : working) {
        if (!g.hasLocalData())
            continue;
        // A game without a code is shown by its number, as "#17".
        const QString code = g.code.isEmpty() ? QStringLiteral("#%1").arg(g.nr) : g.code;
        const auto it = incoming.constFind(g.code.toLower());
        // A game is listed when it has no code and so cannot be matched, is missing from the new
        // data, or has a lower status there. Otherwise it is listed when any local table holds
        // fewer rows in the new data: 12 tbTor rows locally against 10 incoming lists it.
        bool lacking = g.code.isEmpty() || it == incoming.constEnd() || it->status < g.status;
        for (qsizetype t = 0; !lacking && t < g.rows.size(); ++t)
            lacking = it->rows[t] < g.rows[t];
        if (lacking)
            codes << code;
    }
    return codes;
}

// For each prefix separately, only names that match the exact pattern count, so Spiel-*.txt files
// and odd names are never touched. With keep = 3 and five files, indices 0 and 1 are removed. A
// failed removal is skipped and not logged.
void PruneArchive(const QString& folder, int keep) {
    static const QRegularExpression generation(QStringLiteral("^(Vellacor|Spieler)-(\\d{8}-\\d{6})\\.db$"));
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString& name : {QStringLiteral("Vellacor"), QStringLiteral("Spieler")}) {
        QStringList mine;
        for (const QString& f : files) {
            const QRegularExpressionMatch m = generation.match(f);
            if (m.hasMatch() && m.captured(1) == name)
                mine << f;
        }
        // The stamp sorts by time; the newest come last.
        mine.sort();
        for (qsizetype i = 0; i + keep < mine.size(); ++i) {
            if (QFile::remove(PathJoin({folder, mine[i]})))
                LogWrite(LogPrefix + QStringLiteral("archive %1 removed").arg(mine[i]));
        }
    }
}

namespace {

// The game's rows in the tables of its local data, one block per table: its name in brackets, the column
// names and one line per row, separated by tabs.
QString GameRowsText(qint32 nr) {
    // tbSpiel is looked up by Nr and the local tables by Spiel. A missing table or a recordset
    // that cannot be opened, shown by a negative handle, is skipped. simplified() folds tabs and
    // line breaks inside a value into spaces, so every row stays on one CRLF-ended line.
    QString text;
    QStringList tables{QStringLiteral("tbSpiel")};
    for (const char* t : LocalDataTables)
        tables << QString::fromLatin1(t);
    for (const QString& table : std::as_const(tables)) {
        if (!DB().TableExists(table))
            continue;
        const QString key =
            table == QStringLiteral("tbSpiel") ? QStringLiteral("Nr") : QStringLiteral("Spiel");
        const qint16 h =
            DB().NewRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2=%3").arg(table, key).arg(nr));
        if (h < 0)
            continue;
        text += QLatin1Char('[') + table + QStringLiteral("]\r\n");
        const cDBRecordset& rs = DB().Rs(h);
        QStringList names;
        for (int i = 0; i < rs.fieldCount(); ++i)
            names << rs.fieldName(i);
        text += names.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
        while (!DB().Eof(h)) {
            QStringList values;
            for (int i = 0; i < names.size(); ++i)
                values << DB().GetFieldAt(h, i).toString().simplified();
            text += values.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
            DB().MoveNext(h);
        }
        DB().DelRecordset(h);
    }
    return text;
}

// Writes the held match's rows, as a save would write them, to the file; the database keeps its stored rows.
bool KeepUnsavedMatch(const QString& file) {
    // rows is filled inside the callback given to WriteAndRollBack; a false return and an empty
    // text both count as failure.
    cMatch& match = CurrentMatch();
    QString rows;
    if (!MatchKeep::WriteAndRollBack(match, [&] { rows = GameRowsText(match.Nr()); }) || rows.isEmpty())
        return false;
    // If the folder cannot be made, the open below fails and false is returned.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    const QByteArray bytes = rows.toUtf8();
    // Success needs the open, a complete write and the flush; an existing file is truncated.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

// The game code as part of a file name.
QString FileNamePart(const QString& code) {
    // Every character other than a letter, digit or '-' becomes '_', so "A 12/3" gives "A_12_3";
    // an empty code gives "0".
    QString part = code.trimmed();
    for (QChar& c : part)
        if (!c.isLetterOrNumber() && c != u'-')
            c = u'_';
    return part.isEmpty() ? QStringLiteral("0") : part;
}

} // namespace

// True only for an existing regular file; a directory of that name gives false.
bool FileExists(const QString& sPath) {
    return QFileInfo(sPath).isFile();
}

// Only the error state matters. It sets mbInetError, which Run resets before the requests and
// checks after each one.
void cDatabaseDownload::Inet_StateChanged(cInet& control, int state) {
    if (state != cInet::icError)
        return;
    mbInetError = true;
    LogWrite(control.objectName() + QStringLiteral("_StateChanged: Fehler ") +
             QString::number(control.ResponseCode()) +
             QStringLiteral(" beim Aufbau der Internet-Verbindung/Download der Daten: ") +
             control.ResponseInfo().remove(QStringLiteral("\r\n")));
}

Outcome cDatabaseDownload::Run(const Request& request) {
    using namespace Vellacor_lib;
    // Chosen first so that the held match's file and both archive copies of this run carry the
    // same stamp.
    const QString stamp = FreeStamp();
    // The held match is saved into the working data now: after the swap nothing is written into new data. A
    // match that cannot be saved (an incomplete load is never saved over the stored rows) leaves the choice
    // to the scorer: keep its unsaved data in a file, go on without them, or no download.
    if (CurrentMatch().Nr() > 0 && CurrentMatch().Changed() != 0) {
        // The match counts as unsaved when its load failed, when Update fails, or when changes
        // remain after Update.
        if (CurrentMatch().LoadFailed() || !CurrentMatch().Update() || CurrentMatch().Changed() != 0) {
            const QString code = CurrentMatch().Leitzahl().trimmed();
            const QString file =
                PathJoin({ArchiveFolder(), QStringLiteral("Spiel-%1-%2.txt").arg(FileNamePart(code), stamp)});
            Log(QStringLiteral("the held match %1 could not be saved").arg(code));
            const int answer = MsgBox(LoadResString(ResHeldMatchNotSaved)
                                          .replace(QStringLiteral("{vbCrLf}"), QStringLiteral("\r\n"))
                                          .replace(QStringLiteral("{0}"), code)
                                          .replace(QStringLiteral("{1}"), QDir::toNativeSeparators(file)),
                                      vbYesNoCancel | vbQuestion);
            // Yes writes the file and goes on, No goes on without it, and any other answer stops
            // before anything is downloaded.
            if (answer == vbYes) {
                if (!KeepUnsavedMatch(file)) {
                    Log(QStringLiteral("the held match's data cannot be written to %1; no download")
                            .arg(file));
                    MsgBox(LoadResString(ResFileNotWritten)
                               .replace(QStringLiteral("{0}"), QDir::toNativeSeparators(file)),
                           vbExclamation);
                    return Outcome::Stopped;
                }
                Log(QStringLiteral("the held match's unsaved data are kept in %1").arg(file));
            } else if (answer == vbNo) {
                Log(QStringLiteral("the held match's unsaved data are left behind"));
            } else {
                Log(QStringLiteral("no download"));
                return Outcome::Stopped;
            }
        }
    }
    const QString staging = StagingFolder();
    // Logs the check, clears the status, shows the failure text with an optional detail and
    // returns Failed. Only the wrong-type check passes a detail.
    const auto failed = [&](const QString& check, const QString& detail = QString()) {
        Log(check);
        status(0);
        MsgBox(detail.isEmpty() ? LoadResString(ResFailed)
                                : LoadResString(ResFailed) + QStringLiteral("\r\n\r\n") + detail,
               vbExclamation);
        LogWrite(LoadResString(ResFailed));
        return Outcome::Failed;
    };
    mbInetError = false;
    // A replacement that the start could not finish keeps its staged files.
    if (QFileInfo::exists(DatabaseSwap::MarkerPath()))
        return failed(QStringLiteral("an unfinished replacement of the databases is pending: ") +
                      DatabaseSwap::MarkerPath());
    // Archives that a download stopped on the way left behind.
    const struct {
        // Each leftover zip that is found is removed, and the matching deleting text is shown.
        const char* name;
        int text;
    } leftovers[] = {{"temp_vellacor.zip", ResDeletingGames}, {"temp_spieler.zip", ResDeletingPlayers}};
    for (const auto& l : leftovers) {
        const QString zip = PathJoin({staging, QString::fromLatin1(l.name)});
        if (FileExists(zip)) {
            QFile::remove(zip);
            status(l.text);
        }
    }
    // Staging is emptied before use, and the cleanup object's destructor removes it again on every
    // return below, including after a successful swap.
    QDir(staging).removeRecursively();
    struct StagingCleanup {
        QString folder;
        ~StagingCleanup() { QDir(folder).removeRecursively(); }
    } cleanup{staging};
    if (!QDir().mkpath(staging))
        return failed(QStringLiteral("the staging folder %1 cannot be created").arg(staging));

    const QString base = GetServerUrl(VellacorDomain, 0);
    const QString version = GetAppVersion();
    // Players come first in the download order; the two references keep the kinds readable below.
    Reply replies[2];
    replies[0].kind = DatabaseKind::Players;
    replies[0].label = QStringLiteral("Player");
    replies[0].zip = PathJoin({staging, QStringLiteral("temp_spieler.zip")});
    replies[1].kind = DatabaseKind::Games;
    replies[1].label = QStringLiteral("Vellacor");
    replies[1].zip = PathJoin({staging, QStringLiteral("temp_vellacor.zip")});
    Reply& playerReply = replies[0];
    Reply& gamesReply = replies[1];
    // The requests, each bounded in size and time.
    for (Reply& reply : replies) {
        const bool players = reply.kind == DatabaseKind::Players;
        status(players ? ResDownloadPlayers : ResDownloadGames);
        const QString url =
            players ? PlayerRequestUrl(base, request, version) : GamesRequestUrl(base, request, version);
        // Each request has its own cInet; the connection to Inet_StateChanged lasts only as long
        // as that object.
        cInet inet;
        inet.setObjectName(players ? QStringLiteral("InetSpieler") : QStringLiteral("InetVellacor"));
        QObject::connect(&inet, &cInet::StateChanged, &inet,
                         [this, &inet](int state) { Inet_StateChanged(inet, state); });
        inet.MaxReplySize = MaxReplyBytes;
        inet.StallTimeout = StallSeconds;
        inet.RequestTimeout = TotalSeconds;
        const bool received = inet.OpenURLToFile(url, reply.zip);
        const int http = inet.HttpStatus();
        // Any one of these fails the run: no file, a nonzero response code, an error signalled
        // during the transfer, or an HTTP status outside 200–299 such as 404.
        if (!received || inet.ResponseCode() != 0 || mbInetError || http < 200 || http > 299)
            return failed(QStringLiteral("%1 request failed: HTTP %2, code %3 %4")
                              .arg(reply.label)
                              .arg(http)
                              .arg(inet.ResponseCode())
                              .arg(inet.ResponseInfo().simplified()));
        QFile zip(reply.zip);
        const qint64 size = zip.size();
        // A small reply is not an error: it stands for no database of that kind. A larger file
        // must begin with the zip local-header signature.
        if (size <= SmallReplyBytes) {
            reply.small = true;
            Log(QStringLiteral("%1 reply of %2 bytes holds no database").arg(reply.label).arg(size));
            zip.remove();
        } else if (!zip.open(QIODevice::ReadOnly) || zip.read(4) != QByteArray("PK\x03\x04", 4)) {
            return failed(
                QStringLiteral("%1 reply of %2 bytes is no zip archive").arg(reply.label).arg(size));
        }
        LogWrite(players ? QStringLiteral("Player-DB download successfully ...")
                         : QStringLiteral("Vellacor-DB download successfully ..."));
    }

    // Unpacking and conversion into staging, the games first.
    QList<Replacement> replacements;
    // Games are unpacked and converted before players. A failure at any step returns before
    // anything is replaced.
    for (Reply* reply : {&gamesReply, &playerReply}) {
        if (reply->small)
            continue;
        const bool players = reply->kind == DatabaseKind::Players;
        status(players ? ResUnzipPlayers : ResUnzipGames);
        Log(QStringLiteral("Create Xzip"));
        Log(QStringLiteral("Zip-Pfad") + reply->zip);
        Log(QStringLiteral("Zip-Pfad-Count: %1").arg(ZipArchive::EntryCount(reply->zip)));
        const QString folder =
            PathJoin({staging, players ? QStringLiteral("spieler") : QStringLiteral("vellacor")});
        QDir().mkpath(folder);
        // The zip is deleted whether or not unpacking worked; only a single entry up to
        // MaxEntryBytes is accepted.
        const ZipArchive::UnpackResult unpacked =
            ZipArchive::UnpackSingleEntry(reply->zip, folder, MaxEntryBytes);
        QFile::remove(reply->zip);
        if (!unpacked.ok) {
            Log(QStringLiteral("UnZip-Fehler: ") + unpacked.problem);
            return failed(
                QStringLiteral("Zip-Fehler: %1 archive refused: %2").arg(reply->label, unpacked.problem));
        }
        const QString fileName = players ? PlayerDatabaseFileName : DatabaseFileName;
        reply->staged = PathJoin({staging, fileName});
        reply->report = DatabaseImport::ImportDatabase(unpacked.filePath, reply->staged, reply->kind);
        if (!reply->report.ok)
            return failed(QStringLiteral("%1 database cannot be converted: %2")
                              .arg(reply->label, reply->report.problem));
        Replacement r;
        // The staged file, its working place under AppPath and its archive name with this run's
        // stamp.
        r.move = {
            reply->staged, PathJoin({AppPath(), fileName}),
            PathJoin({ArchiveFolder(),
                      QStringLiteral("%1-%2.db")
                          .arg(players ? QStringLiteral("Spieler") : QStringLiteral("Vellacor"), stamp)})};
        r.deletingText = players ? ResDeletingPlayers : ResDeletingGames;
        r.archivingText = players ? ResArchivingPlayers : ResArchivingGames;
        replacements << r;
    }

    // The pair stamp: both new files get a new one; a file replaced alone takes the stamp of the working
    // file it will stand beside.
    if (!replacements.isEmpty()) {
        // With both databases replaced, a fresh random stamp in [1, max) is used, so it is never
        // zero. With one replaced, it takes the stamp of the working file of the other kind, which
        // stays in place. A zero stamp writes nothing.
        qint32 pair = 0;
        if (replacements.size() == 2)
            pair = qint32(QRandomGenerator::global()->bounded(1, std::numeric_limits<qint32>::max()));
        else
            pair = DatabaseSwap::PairStamp(
                PathJoin({AppPath(), gamesReply.small ? DatabaseFileName : PlayerDatabaseFileName}));
        for (const Replacement& r : std::as_const(replacements))
            if (pair != 0 && !DatabaseSwap::SetPairStamp(r.move.staged, pair))
                return failed(QStringLiteral("the pair stamp of %1 cannot be written").arg(r.move.staged));
    }

    // Verification, with the working databases open and untouched.
    for (const Reply& reply : replies) {
        if (reply.small)
            continue;
        QStringList missing;
        // Every required table must appear among the source tables of the converted file.
        for (const QString& table : RequiredSourceTables(reply.kind)) {
            bool found = false;
            for (const QString& t : reply.report.sourceTables)
                found = found || t.compare(table, Qt::CaseInsensitive) == 0;
            if (!found)
                missing << table;
        }
        if (!missing.isEmpty())
            return failed(QStringLiteral("verification: the %1 database lacks the tables %2")
                              .arg(reply.label, missing.join(QStringLiteral(", "))));
        // Each source table's row count must equal the copied count; a table missing from
        // copiedRows reads as 0, so 120 source rows against 118 copied fails.
        for (auto it = reply.report.sourceRows.cbegin(); it != reply.report.sourceRows.cend(); ++it) {
            const qint64 copied = reply.report.copiedRows.value(it.key());
            if (copied != it.value())
                return failed(QStringLiteral("verification: table %1 has %2 rows instead of %3")
                                  .arg(it.key())
                                  .arg(copied)
                                  .arg(it.value()));
        }
        QString integrity;
        QStringList wrongTypes;
        // The type check runs only on a file that passed the integrity check. An exception from
        // either check becomes the integrity text and so fails the run.
        try {
            integrity = Integrity(reply.staged);
            if (integrity == QStringLiteral("ok"))
                wrongTypes = WrongTypeColumns(reply.staged);
        } catch (const std::exception& e) {
            integrity = QString::fromUtf8(e.what());
        }
        if (integrity != QStringLiteral("ok"))
            return failed(QStringLiteral("verification: integrity check of the %1 database: %2")
                              .arg(reply.label, integrity));
        if (!wrongTypes.isEmpty())
            return failed(
                QStringLiteral("verification: values of the wrong type in the %1 database: %2")
                    .arg(reply.label, wrongTypes.join(QStringLiteral(", "))),
                LoadResString(ResWrongType)
                    .replace(QStringLiteral("{0}"), wrongTypes.first().section(QLatin1Char('.'), 0, 0))
                    .replace(QStringLiteral("{1}"), wrongTypes.first().section(QLatin1Char('.'), 1)));
    }
    const QString workingGames = PathJoin({AppPath(), DatabaseFileName});
    if (!replacements.isEmpty()) {
        // The pair is checked as it will stand after the swap: the staged file of each replaced
        // kind beside the working file of the kind that stays.
        const DatabaseProblem problem = CheckDatabasePair(
            gamesReply.small ? workingGames : gamesReply.staged,
            playerReply.small ? PathJoin({AppPath(), PlayerDatabaseFileName}) : playerReply.staged);
        if (problem.fault != DatabaseFault::None)
            return failed(QStringLiteral("verification: ") + problem.LogText());
    }

    // Local data that the new games lack: the user decides.
    if (!gamesReply.small && QFileInfo::exists(workingGames)) {
        QStringList unsent;
        try {
            unsent = GamesWithUnsentData(workingGames, gamesReply.staged);
        } catch (const std::exception& e) {
            Log(QStringLiteral("the working database cannot be compared: ") + QString::fromUtf8(e.what()));
        }
        if (!unsent.isEmpty()) {
            // At most ten codes are listed; with 13 the rest is given as a count of 3.
            QStringList shown = unsent.mid(0, 10);
            QString list = shown.join(QStringLiteral(", "));
            if (unsent.size() > 10)
                list += QLatin1Char(' ') +
                        LoadResString(ResMoreGames)
                            .replace(QStringLiteral("{0}"), QString::number(unsent.size() - 10));
            const QString archive = QStringLiteral("Archiv/Vellacor-%1.db").arg(stamp);
            Log(QStringLiteral("games with local data that the new data lack: ") +
                unsent.join(QStringLiteral(", ")));
            status(0);
            if (MsgBox(LoadResString(ResUnsentQuestion)
                           .replace(QStringLiteral("{vbCrLf}"), QStringLiteral("\r\n"))
                           .replace(QStringLiteral("{0}"), list)
                           .replace(QStringLiteral("{1}"), archive),
                       vbYesNo | vbQuestion | vbDefaultButton2) != vbYes) {
                Log(QStringLiteral("the working databases are kept"));
                return Outcome::Stopped;
            }
        }
    }

    if (!replacements.isEmpty()) {
        if (!Swap(replacements, [this](int res) { status(res); }))
            return failed(QStringLiteral("the new databases could not be put in place"));
        // Pruning runs only after a successful swap, so a failed run leaves every archive
        // generation in place.
        PruneArchive(ArchiveFolder());
    }
    status(0);
    // Complete only when both replies held a database; one or two small replies give DonePartly
    // with the failure text.
    const bool complete = !playerReply.small && !gamesReply.small;
    const QString text = LoadResString(complete ? ResDone : ResFailed);
    MsgBox(text, complete ? vbOKOnly : vbExclamation);
    LogWrite(text);
    return complete ? Outcome::Done : Outcome::DonePartly;
}

// Clears the cached player marks, categories and classes and reloads the code tables from the
// current databases.
void AfterDownload(const Request& request) {
    ResetPlayerMarkList();
    ResetCategoryList();
    ResetClassList();
    Vellacor_lib::LoadCodeTables();
    Vellacor_lib::PlayerPermissionsReliable = true;
    // The permissions check runs only for a valid range whose end lies after its start; otherwise
    // the flag stays true.
    if (request.from.isValid() && request.to.isValid() && request.to > request.from)
        Vellacor_lib::PlayerPermissionsReliable = !Vellacor_lib::IsProblemForPlayerPermissions(true);
}

} // namespace DatabaseDownload
