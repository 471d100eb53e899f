#pragma once
// The program's one gateway to its local database (SQLite: Qt Sql opens the connection, the statements run
// through SQLite's own interface on it). Statements are Jet SQL text, which JetSql turns into SQLite before
// it runs. Callers hold only small integer handles: a database handle from Connect, a recordset handle from
// NewRecordset; -1 is the handle of nothing.
//
// Reading follows one pattern:
//     qint16 h = DB().NewRecordset(sql);
//     while (!DB().Eof(h)) { … DB().GetField(h, "Name") …; DB().MoveNext(h); }
//     h = DB().DelRecordset(h);
//
// GetField gives Empty (an invalid QVariant) for the handle -1 and for a field name that the query does not
// return (names compare exactly, letter case included), Null (a valid QVariant whose isNull() is true) for a
// NULL value, and the value as stored otherwise: whole numbers as qlonglong, other numbers as double, texts
// (dates included, "yyyy-MM-dd hh:mm:ss") as QString, binary data as QByteArray.
//
// Errors that the operations pass to their callers are VbError exceptions. Their number is SQLite's result
// code, except 3005 (not a database, SQLITE_NOTADB), 3006 (locked, SQLITE_BUSY/SQLITE_LOCKED), 3021 (no
// current row), 3024 (file not found), 3142 (text after the statement's end), 3146 (an ODBC connection that
// failed), 3420 (recordset of a closed database), 9 (no such slot) and 91 (an empty slot).
//
// ODBC goes through unixODBC: ConnectODBC opens a data source with Qt's ODBC driver, RegisterODBCSource
// writes one to the user's data sources (~/.odbc.ini, or the file that ODBCINI names) for the MDB Tools
// driver of Access files or the FreeTDS driver of database servers.
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// An open recordset: a statement of the database's connection positioned on its current row, read forward
// (MoveFirst runs it again). A value is converted from the row only when it is asked for.
class cDBRecordset {
public:
    // The prepared queries of a connection that no recordset runs at the moment, by their SQLite text.
    using IdleQueries = QHash<QString, sqlite3_stmt*>;

    // Prepares the statement (or takes it prepared from idle) and moves to its first row; throws VbError when
    // it cannot. With idle, the statement goes back there when the recordset is closed.
    cDBRecordset(sqlite3* connection, const QString& sqliteText, qint16 database,
                 const std::shared_ptr<IdleQueries>& idle = nullptr);
    ~cDBRecordset();
    cDBRecordset(const cDBRecordset&) = delete;
    cDBRecordset& operator=(const cDBRecordset&) = delete;

    // The index of the field of exactly that name, or -1. Fields whose name occurs more than once in the
    // result (a join of tables with the same column) are named "table.column". A reader asks for the same
    // names in the same order on every row: the recordset remembers that order, so from the second row on
    // a name costs one comparison.
    int fieldIndex(const QString& name) const;
    int fieldIndex(QLatin1String name) const;
    int fieldCount() const { return int(m_names.size()); }
    const QString& fieldName(int i) const { return m_names[i]; }
    bool eof() const;
    QVariant value(int index) const;
    void next();
    void first();
    qint16 database() const { return m_database; }
    // The database is being closed under the recordset: every further use fails with 3420.
    void invalidate();
    void checkOpen() const;

private:
    void execute();
    // Takes the result of a step: a row, the end, or an error that is thrown.
    void stepped(int result);
    void readNames();
    template <class Name> int lookUp(const Name& name) const;

    sqlite3* m_connection;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_text;
    std::weak_ptr<IdleQueries> m_idle;
    QStringList m_names;
    qint16 m_database;
    bool m_eof = true;
    // The names asked for on the current row so far, in order, with their indexes; the same sequence is
    // expected on the next row.
    mutable std::vector<std::pair<QString, int>> m_trail;
    mutable size_t m_trailPos = 0;
};

// Held as a member by an object that registers undo actions with cDB::OnRollback: an action registered with
// the token is skipped when the object is gone by the time of the rollback. A copy is a token of its own.
class cDBLifeToken {
public:
    cDBLifeToken() = default;
    cDBLifeToken(const cDBLifeToken&) {}
    cDBLifeToken& operator=(const cDBLifeToken&) { return *this; }
    std::weak_ptr<char> weak() const { return m_alive; }

private:
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};

class cDB {
public:
    cDB();
    ~cDB();
    cDB(const cDB&) = delete;
    cDB& operator=(const cDB&) = delete;

    // The folder of the database file and its name; nType has no effect. Empty until set.
    QString sPathToDB;
    quint8 nType = 0;
    QString sDBName;
    // How long a statement waits for a lock that another program holds before it fails with 3006.
    int BusyTimeoutMs = 5000;

    // Opens folder/fileName (defaults sPathToDB and sDBName) into the lowest free database slot and returns
    // it. On failure: a warning message with the error's text (none for 3005 and 3006), and -1.
    qint16 Connect(const QVariant& kind = QVariant(), const QString& fileName = QString(),
                   const QString& folder = QString());
    // Opens the file as Connect does but shows nothing: a failure is thrown (3024 missing, 3005 not a
    // database, 3006 locked, SQLite's code otherwise) and the slot stays free.
    qint16 OpenFile(const QString& filePath);
    // Whether slot d holds an open database.
    bool IsOpen(const QVariant& d = 0) const;
    // SQLite's quick check of a schema of database d ("main" or an attached one): throws VbError (SQLite's
    // code 11, the first problem found) when its pages are damaged.
    void QuickCheck(const QString& schema, const QVariant& d = 0);
    // Opens the ODBC data source of that name (default sDBName) into the lowest free connection slot and
    // returns it, without asking for anything missing. A connection that fails throws VbError(3146) with the
    // driver manager's text, and its slot stays free; -1 when every slot is taken. Disconnect and
    // DisconnectAll leave connections open: a connection is closed when the object is released.
    qint16 ConnectODBC(const QString& name = QString());
    // The open ODBC connection of slot h; throws for a slot that does not exist or holds none.
    QSqlDatabase OdbcConnection(qint16 h) const;
    // Closes the recordset of handle h, if it names one, and returns -1 for the caller's handle variable.
    qint16 DelRecordset(qint16 h);
    // Closes the database of slot d; false when there is none. Its recordsets keep their slots but are dead.
    bool Disconnect(const QVariant& d = 0);
    bool DisconnectAll();
    // Runs an action statement as a whole. On failure: the log line "cDB: ExeSQL", the message
    // "SQL-Error: " CR LF "'statement'", and false.
    bool ExeSQL(const QString& sql, const QVariant& d = 0);
    QVariant GetField(qint16 h, const QString& name);
    QVariant GetField(qint16 h, QLatin1String name);
    // Reading by position: the index of the field as GetField names it (-1 for the handle -1 or a name that
    // the query does not return), and the value of the current row at that index (Empty for -1), with the
    // failures of GetField.
    int FieldIndex(qint16 h, const QString& name);
    int FieldIndex(qint16 h, QLatin1String name);
    QVariant GetFieldAt(qint16 h, int index);
    // Opens a recordset on the first row of the statement's result. On failure: a message with the error's
    // text, and -1.
    qint16 NewRecordset(const QString& sql, const QVariant& d = 0);
    // Whether database d has a table of that name (letter case ignored), attached databases included. The
    // connection reads the names of its tables once and answers from them until its schema changes through
    // it (a CREATE, DROP or ALTER statement of ExeSQL, an attached database) or it is closed; a database
    // whose files are replaced is closed and connected again first.
    bool TableExists(const QString& name, const QVariant& d = 0);
    // True for a negative handle or when the recordset has no current row. ("EOF" is a C macro.)
    bool Eof(qint16 h);
    void MoveNext(qint16 h);
    // Goes back to the first row; the statement runs again.
    void MoveFirst(qint16 h);
    // Writes the data source to the user's ODBC data sources without a dialog: driver kind 1 is MDB Tools (an
    // Access file, the database its path), 2 FreeTDS (a database server), any other none. The database
    // defaults to sDBName. On failure, one message "Error <number>" CR "<text>" per error of the driver
    // manager's configuration library (a driver that is not installed is its error 6).
    void RegisterODBCSource(const QString& dataSource, const QString& description, const QString& server,
                            quint8 driverKind, const QString& database = QString());
    static bool RsFieldExists(const cDBRecordset& rs, const QString& name);
    // The recordset of slot h; throws for a slot that does not exist or holds none.
    cDBRecordset& Rs(qint16 h);

    // Transactions of database d nest: only the outermost BeginTrans starts one and only the outermost
    // CommitTrans ends it. A statement of ExeSQL that fails meanwhile marks the transaction failed, and the
    // outermost CommitTrans then rolls everything back. CommitTrans returns false when the transaction has
    // failed (at any level) or could not be committed; Rollback marks it failed and, at the outermost level,
    // undoes it. BeginTrans returns false when no transaction could be started.
    bool BeginTrans(const QVariant& d = 0);
    bool CommitTrans(const QVariant& d = 0);
    void Rollback(const QVariant& d = 0);
    // Whether a transaction of database d is open, and whether it has failed.
    // Marks the open transaction of database d failed, as a failed statement does; nothing outside one.
    void FailTransaction(const QVariant& d = 0);
    bool InTransaction(const QVariant& d = 0) const;
    bool TransactionFailed(const QVariant& d = 0) const;
    // Registers what puts the objects in memory back to "not yet saved" should the open transaction of
    // database d be rolled back (a list that cleared its change mark after writing its rows, for instance).
    // Run once at the outermost rollback, dropped at the commit; ignored outside a transaction.
    void OnRollback(std::function<void()> undo, const QVariant& d = 0);
    // The same for an undo action that touches its owner: skipped when the owner is gone.
    void OnRollback(const cDBLifeToken& owner, std::function<void()> undo, const QVariant& d = 0);

    // Attaches the database file under the schema name, so that its tables are reached unqualified (the
    // substitute of a linked table). Throws VbError when the file is missing or cannot be attached.
    void AttachDatabase(const QString& filePath, const QString& schema, const QVariant& d = 0);

private:
    struct DatabaseSlot {
        QString connection;
        qint16 flag = 0;
        int transactionDepth = 0;
        bool transactionFailed = false;
        std::vector<std::function<void()>> onRollback;
        // The upper-cased names of the tables of every schema of the connection, once read.
        std::optional<QSet<QString>> tables;
        // The schema versions of the connection's databases when the names were read: a table created or
        // dropped through another connection changes them, and the names are read again.
        QString tablesStamp;
        // SQLite's connection under the Qt connection, on which the statements run.
        sqlite3* handle = nullptr;
        // The prepared action statements by their shape (SqlShape), run again with new values.
        std::shared_ptr<QHash<QString, sqlite3_stmt*>> statements;
        // The prepared queries that no recordset runs, by their text: a query read again (a game loaded
        // again after a change of its line-up) is not parsed again.
        std::shared_ptr<cDBRecordset::IdleQueries> queries;
    };
    // Ends the transaction level; at the outermost level commits or rolls back. False when it failed.
    bool endTransaction(const QVariant& d, bool commit);
    struct RecordsetSlot {
        std::unique_ptr<cDBRecordset> rs;
        qint16 flag = 0;
    };

    struct ConnectionSlot {
        QString connection;
        qint16 flag = 0;
    };

    qint16 FindFreeDatabaseSlot();
    qint16 FindFreeConnectionSlot();
    qint16 FindFreeRecordsetSlot();
    qint16 databaseIndex(const QVariant& d) const;
    const QString& connection(const QVariant& d) const;
    // The open database of slot d; throws as connection() does.
    DatabaseSlot& openSlot(const QVariant& d);
    // Runs an action statement in SQLite text on the database of the slot; throws VbError on failure.
    void run(DatabaseSlot& slot, const QString& sqlite);
    void closeDatabase(qint16 index);
    // Drops what database d learnt of its schema.
    void forgetSchema(const QVariant& d);

    // The SQLite text of a query in Jet SQL, translated once while it is read again and again.
    QString translatedQuery(const QString& jet);

    std::vector<DatabaseSlot> m_databases;
    std::vector<RecordsetSlot> m_recordsets;
    std::vector<ConnectionSlot> m_connections;
    QHash<QString, QString> m_translations;
};

// The one database object of the run, created on first use.
cDB& DB();
// Releases the database object and everything it holds; the next DB() creates a fresh one.
void ReleaseDB();

// A transaction of the database that is rolled back when the object goes out of scope without Commit.
class cDBTransaction {
public:
    explicit cDBTransaction(const QVariant& d = 0) : m_d(d), m_open(DB().BeginTrans(d)) {}
    ~cDBTransaction() {
        if (m_open)
            DB().Rollback(m_d);
    }
    cDBTransaction(const cDBTransaction&) = delete;
    cDBTransaction& operator=(const cDBTransaction&) = delete;
    // Ends this level; false when the transaction failed, could not be committed or was never started.
    bool Commit() {
        if (!m_open)
            return false;
        m_open = false;
        return DB().CommitTrans(m_d);
    }

private:
    QVariant m_d;
    bool m_open;
};

// Replaces stored rows as a whole: runs write in a transaction level of its own and registers markAgain for a
// later rollback of the caller's transaction (skipped once the owner is gone). write returns false, or a
// statement fails, when the rows could not all be written: the level is then rolled back. A failure at the
// outermost level shows message 5009; inside a caller's transaction the caller reports it once. True when
// everything was written. An error thrown by write rolls the level back and reaches the caller.
bool WriteAsWhole(const cDBLifeToken& owner, std::function<void()> markAgain,
                  const std::function<bool()>& write);

// Gives a recordset handle back when it goes out of scope.
class ScopedRecordset {
public:
    explicit ScopedRecordset(const QString& sql) : h(DB().NewRecordset(sql)) {}
    ~ScopedRecordset() { DB().DelRecordset(h); }
    ScopedRecordset(const ScopedRecordset&) = delete;
    ScopedRecordset& operator=(const ScopedRecordset&) = delete;
    bool Eof() const { return DB().Eof(h); }
    void MoveNext() const { DB().MoveNext(h); }
    QVariant GetField(const QString& name) const { return DB().GetField(h, name); }
    QVariant GetField(QLatin1String name) const { return DB().GetField(h, name); }

    const qint16 h;
};
