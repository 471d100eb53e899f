/*
 * Converts a downloaded games or players database, SQLite or Access (Jet), into a fresh local
 * SQLite file that has the program's schema. ImportDatabase reads the file head to pick a Source
 * and derives from its tables and columns which optional schema pieces it carries. It then creates
 * the target for that variant and copies the matching columns of each local table inside one
 * transaction. Table and column names are matched without regard to letter case. Tables and
 * columns the local schema lacks, and unreadable Access columns, are skipped and noted in the
 * report's log lines. On any failure the report carries the problem and the target file is
 * removed.
 */
#include "exchange/DatabaseImport.h"

#include "core/VbError.h"
#include "core/cLogFile.h"
#include "exchange/AccessReader.h"

#include <QFile>
#include <QHash>
#include <QUrl>
#include <memory>
#include <sqlite3.h>

namespace DatabaseImport {

namespace {

// Put in front of every log line written through Note, and of the line that names an Access file's
// format.
const QString LogPrefix = QStringLiteral("DatabaseImport: ");

// What an optional piece of the schema shows in a source: a table, or a column of a table.
struct PieceMark {
    SchemaPiece piece;
    const char* table;
    const char* column; // nullptr: the table alone
};
// In VariantOf, each entry whose table (or column of that table) a games source lacks clears its
// piece from the variant; three entries test columns of tbSpiel rather than whole tables.
constexpr PieceMark GamePieceMarks[] = {
    {SchemaPiece::RealTimeColumn, "tbSpiel", "MitRealzeitErfassung"},
    {SchemaPiece::ForeignerTypes, "tbAuslandTyp", nullptr},
    {SchemaPiece::RevokedGoals, "tbTorAberkannt", nullptr},
    {SchemaPiece::ActionTypes, "tbAktionsTyp", nullptr},
    {SchemaPiece::PlayerMarks, "tbSpielerMerkmal", nullptr},
    {SchemaPiece::GameTimes, "tbSpielZeit", nullptr},
    {SchemaPiece::QuotaExceptions, "tbAuslandKontingentAusnahme", nullptr},
    {SchemaPiece::Rule6047Entries, "tbSKEintragRule6047", nullptr},
    {SchemaPiece::VersionColumn, "tbSpiel", "VellacorVersion"},
    {SchemaPiece::PeriodColumns, "tbSpiel", "AnzahlOvertimes"},
};
// A players source is tested for one piece only: ForeignerTypes, marked by the column Land of
// tbSpieler.
constexpr PieceMark PlayerPieceMarks[] = {
    {SchemaPiece::ForeignerTypes, "tbSpieler", "Land"},
};

// Only the Access reader can report readable as false; such columns are named in the report and
// never copied.
struct Column {
    QString name;
    bool readable = true;
};

// A source database as the import reads it.
class Source {
public:
    virtual ~Source() = default;
    // Columns, RowCount and Copy take the source's own spelling of a table name, as FindName
    // returns it from Tables.
    virtual QStringList Tables() = 0;
    virtual QList<Column> Columns(const QString& table) = 0;
    virtual qint64 RowCount(const QString& table) = 0;
    // Copies the columns of the source table into the target's table; the number of rows copied. Throws
    // VbError on failure.
    virtual qint64 Copy(sqlite3* target, const QString& table, const QString& targetTable,
                        const QStringList& sourceColumns, const QStringList& targetColumns) = 0;
    // Before and after the copies (outside the transaction).
    virtual void Attach(sqlite3*) {}
    // By default these do nothing; the SQLite source overrides them so that its file is reachable
    // from the target connection during the copies.
    virtual void Detach(sqlite3*) {}
};

// Doubles any inner quote before wrapping, so the name a"b becomes "a""b" and cannot end the
// identifier early in the SQL built from it.
QString Quoted(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QString QuotedList(const QStringList& names) {
    QStringList out;
    for (const QString& n : names)
        out << Quoted(n);
    return out.join(QStringLiteral(", "));
}

// The error code and message of the connection's last failed call go into the VbError, after the
// context text in what.
[[noreturn]] void ThrowSqlite(sqlite3* db, const QString& what) {
    throw VbError(sqlite3_errcode(db), what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db)),
                  QStringLiteral("DatabaseImport"));
}

// A Statement finalizes itself when it leaves scope, also when ThrowSqlite unwinds past it.
struct StatementCloser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

Statement Prepare(sqlite3* db, const QString& sql) {
    sqlite3_stmt* stmt = nullptr;
    // A statement that fails to prepare throws with the SQL text itself as context.
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        ThrowSqlite(db, sql);
    return Statement(stmt);
}

void Exec(sqlite3* db, const QString& sql) {
    char* error = nullptr;
    // sqlite3_exec allocates the error text; it is copied and freed before the throw.
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString text = QString::fromUtf8(error);
        sqlite3_free(error);
        throw VbError(sqlite3_errcode(db), sql + QStringLiteral(": ") + text,
                      QStringLiteral("DatabaseImport"));
    }
}

// Stepping stops at the first result that is not a row, so an error part-way through yields a
// shorter list and no exception.
QStringList ColumnTexts(sqlite3* db, const QString& sql) {
    QStringList out;
    const Statement stmt = Prepare(db, sql);
    while (sqlite3_step(stmt.get()) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
    return out;
}

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

Connection OpenSqlite(const QString& path, int flags) {
    sqlite3* db = nullptr;
    // SQLITE_OPEN_URI lets the file: URI with mode=ro built by UriOf be understood; a plain path
    // still opens as a file.
    const int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags | SQLITE_OPEN_URI, nullptr);
    // The handle is wrapped before the check, so a failed open is still closed after ThrowSqlite
    // has read its message.
    Connection c(db);
    if (rc != SQLITE_OK)
        ThrowSqlite(db, QStringLiteral("open ") + path);
    return c;
}

// An SQLite source: read through a read-only connection of its own, copied by attaching it read-only to the
// target.
class SqliteSource : public Source {
public:
    explicit SqliteSource(const QString& path) : m_path(path) {
        m_db = OpenSqlite(UriOf(path), SQLITE_OPEN_READONLY);
    }
    QStringList Tables() override {
        // The backslash escape makes the underscore literal (in LIKE it matches any one
        // character), so only SQLite's internal sqlite_ tables are left out.
        return ColumnTexts(m_db.get(),
                           QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                          "name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
    }
    QList<Column> Columns(const QString& table) override {
        QList<Column> out;
        const Statement stmt =
            Prepare(m_db.get(), QStringLiteral("PRAGMA table_info(%1)").arg(Quoted(table)));
        while (sqlite3_step(stmt.get()) == SQLITE_ROW)
            out.append(
                {QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1))), true});
        return out;
    }
    qint64 RowCount(const QString& table) override {
        const Statement stmt =
            Prepare(m_db.get(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(Quoted(table)));
        if (sqlite3_step(stmt.get()) != SQLITE_ROW)
            ThrowSqlite(m_db.get(), QStringLiteral("count ") + table);
        return sqlite3_column_int64(stmt.get(), 0);
    }
    qint64 Copy(sqlite3* target, const QString& table, const QString& targetTable,
                const QStringList& sourceColumns, const QStringList& targetColumns) override {
        // The copy runs inside SQLite as one INSERT … SELECT through the attached schema src; the
        // columns pair up by position, so both lists must have the same length and order.
        const Statement copy =
            Prepare(target, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM src.%4")
                                .arg(Quoted(targetTable), QuotedList(targetColumns),
                                     QuotedList(sourceColumns), Quoted(table)));
        if (sqlite3_step(copy.get()) != SQLITE_DONE)
            ThrowSqlite(target, QStringLiteral("copy ") + table);
        // The rows inserted by that single statement, which is the number copied.
        return sqlite3_changes64(target);
    }
    // The file is attached once under the fixed name src; further calls do nothing while
    // m_attached is set.
    void Attach(sqlite3* target) override {
        if (!m_attached) {
            const Statement attach = Prepare(target, QStringLiteral("ATTACH ?1 AS src"));
            const QByteArray uri = UriOf(m_path).toUtf8();
            sqlite3_bind_text(attach.get(), 1, uri.constData(), int(uri.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(attach.get()) != SQLITE_DONE)
                ThrowSqlite(target, QStringLiteral("attach ") + m_path);
            m_attached = true;
        }
    }
    // The result of DETACH is not checked; the flag is cleared either way.
    void Detach(sqlite3* target) override {
        if (m_attached)
            sqlite3_exec(target, "DETACH src", nullptr, nullptr, nullptr);
        m_attached = false;
    }

private:
    static QString UriOf(const QString& path) {
        QUrl url = QUrl::fromLocalFile(path);
        url.setQuery(QStringLiteral("mode=ro"));
        return url.toString(QUrl::FullyEncoded);
    }
    QString m_path;
    Connection m_db;
    bool m_attached = false;
};

// An Access source read with libmdb; rows are written with one prepared statement per table.
class AccessSource : public Source {
public:
    // An open failure throws VbError with the reader's problem text.
    explicit AccessSource(const QString& path) {
        QString problem;
        if (!m_file.Open(path, &problem))
            throw VbError(3343, problem, QStringLiteral("DatabaseImport"));
    }
    QString FormatName() const { return m_file.FormatName(); }
    QStringList Tables() override { return m_file.Tables(); }
    QList<Column> Columns(const QString& table) override {
        QList<Column> out;
        for (const cAccessFile::Column& c : m_file.Columns(table))
            out.append({c.name, c.readable});
        return out;
    }
    qint64 RowCount(const QString& table) override { return m_file.RowCount(table); }
    qint64 Copy(sqlite3* target, const QString& table, const QString& targetTable,
                const QStringList& sourceColumns, const QStringList& targetColumns) override {
        // The readable columns in the reader's order, and where each goes.
        QList<int> places;
        // places holds, for each readable column in the reader's order, its index in
        // sourceColumns; reader columns Id, Foto (unreadable), Name with sourceColumns [Id, Name]
        // give places [0, 1]. A readable column missing from sourceColumns gets -1 and its values
        // are skipped.
        for (const cAccessFile::Column& c : m_file.Columns(table)) {
            if (c.readable)
                places << int(sourceColumns.indexOf(c.name));
        }
        QStringList params;
        // One numbered parameter per target column, ?1 to ?n, matching the binding at slot + 1
        // below.
        for (qsizetype i = 0; i < targetColumns.size(); ++i)
            params << QStringLiteral("?%1").arg(i + 1);
        const Statement insert = Prepare(target, QStringLiteral("INSERT INTO main.%1 (%2) VALUES (%3)")
                                                     .arg(Quoted(targetTable), QuotedList(targetColumns),
                                                          params.join(QStringLiteral(", "))));
        sqlite3_stmt* s = insert.get();
        qint64 written = 0;
        m_file.ReadRows(table, [&](const QVariantList& values) {
            // Resetting and clearing each row makes a value skipped in this row NULL instead of
            // the previous row's value.
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
            // Bounded by both sizes, so a row longer or shorter than places never indexes out of
            // range.
            for (qsizetype i = 0; i < values.size() && i < places.size(); ++i) {
                const int slot = places[i];
                if (slot < 0)
                    continue;
                const QVariant& v = values[i];
                const int p = slot + 1;
                // Nulls, 64-bit integers and doubles are bound natively; every other type is bound
                // as the UTF-8 text of toString, which SQLite copies (SQLITE_TRANSIENT).
                if (v.isNull())
                    sqlite3_bind_null(s, p);
                else if (v.typeId() == QMetaType::LongLong)
                    sqlite3_bind_int64(s, p, v.toLongLong());
                else if (v.typeId() == QMetaType::Double)
                    sqlite3_bind_double(s, p, v.toDouble());
                else {
                    const QByteArray text = v.toString().toUtf8();
                    sqlite3_bind_text(s, p, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                }
            }
            // Each row is a separate step; a failing insert throws out of the callback and ends
            // the whole import.
            if (sqlite3_step(s) != SQLITE_DONE)
                ThrowSqlite(target, QStringLiteral("insert into ") + targetTable);
            ++written;
        });
        return written;
    }

private:
    cAccessFile m_file;
};

// The source's name of a table or column, found without regard to letter case; empty when there is none.
QString FindName(const QStringList& names, const QString& name) {
    for (const QString& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return QString();
}

// Starts from the full schema and clears each piece whose marker table or column the source lacks,
// so the target is created without the pieces the source cannot fill.
SchemaVariant VariantOf(Source& source, const QStringList& tables, DatabaseKind kind) {
    SchemaVariant variant = FullSchema();
    const auto check = [&](const PieceMark& mark) {
        const QString table = FindName(tables, QString::fromLatin1(mark.table));
        bool present = !table.isEmpty();
        if (present && mark.column) {
            QStringList names;
            for (const Column& c : source.Columns(table))
                names << c.name;
            present = !FindName(names, QString::fromLatin1(mark.column)).isEmpty();
        }
        if (!present)
            variant &= ~SchemaVariant(mark.piece);
    };
    if (kind == DatabaseKind::Games) {
        for (const PieceMark& mark : GamePieceMarks)
            check(mark);
    } else {
        for (const PieceMark& mark : PlayerPieceMarks)
            check(mark);
    }
    return variant;
}

// Keeps the line in the report and writes it to the log with the prefix.
void Note(ImportReport& report, const QString& line) {
    report.logLines << line;
    LogWrite(LogPrefix + line);
}

} // namespace

// Only the first 32 bytes are read: the 16-byte SQLite header including its NUL, or a Jet or ACE
// signature at offset 4. A file that cannot be opened, or whose head matches none of these, is
// Unknown.
SourceFormat DetectFormat(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return SourceFormat::Unknown;
    const QByteArray head = f.read(32);
    if (head.startsWith(QByteArray("SQLite format 3\0", 16)))
        return SourceFormat::SQLite;
    if (head.mid(4, 15) == "Standard Jet DB")
        return SourceFormat::Access;
    if (head.mid(4, 15) == "Standard ACE DB")
        return SourceFormat::Ace;
    return SourceFormat::Unknown;
}

ImportReport ImportDatabase(const QString& sourcePath, const QString& targetPath, DatabaseKind kind) {
    ImportReport report;
    // The name after the last '/', used in every message about this source.
    const QString fileName = QFile(sourcePath).fileName().section(QLatin1Char('/'), -1);
    try {
        std::unique_ptr<Source> source;
        switch (DetectFormat(sourcePath)) {
        case SourceFormat::SQLite:
            source = std::make_unique<SqliteSource>(sourcePath);
            break;
        case SourceFormat::Access: {
            auto access = std::make_unique<AccessSource>(sourcePath);
            LogWrite(LogPrefix +
                     QStringLiteral("'%1' is an Access file (%2)").arg(fileName, access->FormatName()));
            source = std::move(access);
            break;
        }
        // ACE and unknown files return before any target is created, with only the problem noted.
        case SourceFormat::Ace:
            report.problem =
                QStringLiteral("'%1' is an Access 2007 file (ACE), which cannot be read").arg(fileName);
            Note(report, report.problem);
            return report;
        case SourceFormat::Unknown:
            report.problem = QStringLiteral("'%1' is neither an Access nor an SQLite database").arg(fileName);
            Note(report, report.problem);
            return report;
        }
        // The variant depends on the source's tables and columns, so it is known before the target
        // is created.
        report.sourceTables = source->Tables();
        report.variant = VariantOf(*source, report.sourceTables, kind);
        if (kind == DatabaseKind::Games)
            CreateVellacorDb(targetPath, report.variant);
        else
            CreateSpielerDb(targetPath, report.variant);

        Connection target = OpenSqlite(targetPath, SQLITE_OPEN_READWRITE);
        sqlite3* db = target.get();
        // A fresh file in the staging folder: a crash leaves nothing that matters, so no journal is kept.
        Exec(db, QStringLiteral("PRAGMA journal_mode = OFF"));
        Exec(db, QStringLiteral("PRAGMA synchronous = OFF"));
        const QStringList localTables =
            ColumnTexts(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                           "name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
        // Source tables without a local counterpart are only noted; the loop below walks local
        // tables and never reaches them.
        for (const QString& table : report.sourceTables)
            if (FindName(localTables, table).isEmpty())
                Note(report, QStringLiteral("table %1 skipped: not in the local schema").arg(table));

        // The source is attached before BEGIN, since SQLite does not allow ATTACH inside a
        // transaction.
        source->Attach(db);
        Exec(db, QStringLiteral("BEGIN"));
        // Local tables in name order, all inside one transaction; any throw lands in the catch,
        // which removes the file.
        for (const QString& local : localTables) {
            const QString table = FindName(report.sourceTables, local);
            if (table.isEmpty())
                continue;
            QStringList localColumns;
            {
                // The target's columns are read from main so that a table of the same name in src
                // cannot answer.
                const Statement info =
                    Prepare(db, QStringLiteral("PRAGMA main.table_info(%1)").arg(Quoted(local)));
                while (sqlite3_step(info.get()) == SQLITE_ROW)
                    localColumns << QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1)));
            }
            QStringList sourceColumns, targetColumns, skipped, unreadable;
            // Each source column pairs with the local spelling of its name; columns missing
            // locally and unreadable ones are kept apart for the notes.
            for (const Column& c : source->Columns(table)) {
                const QString match = FindName(localColumns, c.name);
                if (match.isEmpty())
                    skipped << c.name;
                else if (!c.readable)
                    unreadable << c.name;
                else {
                    sourceColumns << c.name;
                    targetColumns << match;
                }
            }
            if (!skipped.isEmpty())
                Note(report, QStringLiteral("table %1: columns skipped, not in the local schema: %2")
                                 .arg(table, skipped.join(QStringLiteral(", "))));
            if (!unreadable.isEmpty())
                Note(report, QStringLiteral("table %1: binary or OLE columns skipped: %2")
                                 .arg(table, unreadable.join(QStringLiteral(", "))));
            // The source count is recorded even when no column can be copied; copiedRows is then
            // 0, so the two counts can differ.
            report.sourceRows[local] = source->RowCount(table);
            report.copiedRows[local] =
                targetColumns.isEmpty() ? 0 : source->Copy(db, table, local, sourceColumns, targetColumns);
        }
        // Detach follows COMMIT, because SQLite refuses to detach a schema while a transaction is
        // open.
        Exec(db, QStringLiteral("COMMIT"));
        source->Detach(db);
        report.ok = true;
    } catch (const std::exception& e) {
        report.problem =
            QStringLiteral("'%1' cannot be converted: %2").arg(fileName, QString::fromUtf8(e.what()));
        Note(report, report.problem);
        QFile::remove(targetPath);
    }
    return report;
}

} // namespace DatabaseImport
