#include "db/cDB.h"

#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "db/JetSql.h"
#include "db/SqlShape.h"
#include "db/cDBQuietStatements.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>
// Last: it defines BOOL as a macro.
#include <odbcinst.h>

namespace {

const QString Source = QStringLiteral("SQLite");

constexpr int ErrNotADatabase = 3005;
constexpr int ErrLocked = 3006;
constexpr int ErrNoCurrentRecord = 3021;
constexpr int ErrFileNotFound = 3024;
constexpr int ErrObjectInvalid = 3420;
constexpr int ErrOdbcCall = 3146;
constexpr int ErrObjectNotSet = VbErr::ObjectNotSet;
constexpr size_t MaxSlots = 32768;

VbError sqlError(const QSqlError& e) {
    const int primary = e.nativeErrorCode().toInt() & 0xff;
    int number = primary > 0 ? primary : SQLITE_ERROR;
    if (primary == SQLITE_NOTADB)
        number = ErrNotADatabase;
    else if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        number = ErrLocked;
    QString text = e.databaseText();
    if (text.isEmpty())
        text = e.text();
    return VbError(number, text, Source);
}

QString errorText(const std::exception& e) {
    if (const auto* vb = dynamic_cast<const VbError*>(&e))
        return vb->description();
    return QString::fromLocal8Bit(e.what());
}

void removeConnection(const QString& name) {
    if (!QSqlDatabase::contains(name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QSqlDatabase database(const QString& connection) {
    return QSqlDatabase::database(connection, false);
}

// SQLite's connection under a Qt connection.
sqlite3* sqliteHandle(const QSqlDatabase& db) {
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

// SQLite's upper() and lower() know only ASCII letters, while Jet's UCase and LCase (and the program's own
// upper-casing of the texts it compares with) know all. They are replaced on each connection.
template <bool Upper> void unicodeCase(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(argv[0]));
    const QString s(reinterpret_cast<const QChar*>(text), sqlite3_value_bytes16(argv[0]) / 2);
    const QByteArray out = (Upper ? s.toUpper() : s.toLower()).toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

void registerFunctions(sqlite3* h) {
    const int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(h, "upper", 1, flags, nullptr, &unicodeCase<true>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "lower", 1, flags, nullptr, &unicodeCase<false>, nullptr, nullptr, nullptr);
}

// The lowest free slot of a table, the index one past its end when all are in use, or -1 when the table is
// full.
template <class Slot> qint16 lowestFree(const std::vector<Slot>& table) {
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].flag == 0)
            return qint16(i);
    return table.size() < MaxSlots ? qint16(table.size()) : qint16(-1);
}

template <class Slot> void take(std::vector<Slot>& table, qint16 index) {
    if (size_t(index) == table.size())
        table.emplace_back();
}

cDB* g_db = nullptr;

} // namespace

// ---- statements on SQLite's connection ----

namespace {

VbError statementError(sqlite3* connection, int result) {
    const int primary = result & 0xff;
    int number = primary > 0 ? primary : SQLITE_ERROR;
    if (primary == SQLITE_NOTADB)
        number = ErrNotADatabase;
    else if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        number = ErrLocked;
    return VbError(number, QString::fromUtf16(static_cast<const char16_t*>(sqlite3_errmsg16(connection))),
                   Source);
}

// Prepares one statement; text after it (other than blanks) is refused, as SQLite would run only the first.
sqlite3_stmt* prepare(sqlite3* connection, const QString& sql, bool persistent) {
    sqlite3_stmt* stmt = nullptr;
    const void* tail = nullptr;
    const int result = sqlite3_prepare16_v3(connection, sql.utf16(), int((sql.size() + 1) * sizeof(QChar)),
                                            persistent ? SQLITE_PREPARE_PERSISTENT : 0, &stmt, &tail);
    if (result != SQLITE_OK) {
        sqlite3_finalize(stmt);
        throw statementError(connection, result);
    }
    const auto* rest = static_cast<const QChar*>(tail);
    const auto* end = reinterpret_cast<const QChar*>(sql.utf16()) + sql.size();
    if (rest && rest < end && !QStringView(rest, end - rest).trimmed().isEmpty()) {
        sqlite3_finalize(stmt);
        throw VbError(SQLITE_MISUSE, QStringLiteral("Unable to execute multiple statements at a time"),
                      Source);
    }
    return stmt;
}

// A column of the current row as the Qt driver gives it: whole numbers as qlonglong, other numbers as double,
// texts as QString, binary data as QByteArray, Null as a null QString.
QVariant columnValue(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)),
                          sqlite3_column_bytes(stmt, i));
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default:
        // Copied as it stands: QString::fromUtf16 would take a leading U+FEFF for a byte-order mark.
        return QString(static_cast<const QChar*>(sqlite3_column_text16(stmt, i)),
                       sqlite3_column_bytes16(stmt, i) / qsizetype(sizeof(QChar)));
    }
}

QString columnText(const void* text) {
    return QString::fromUtf16(static_cast<const char16_t*>(text)).remove(QLatin1Char('"'));
}

} // namespace

// ---- cDBRecordset ----

namespace {
// The idle queries a connection keeps; beyond them it starts afresh.
constexpr qsizetype MaxIdleQueries = 256;

// Finalizes the prepared statements of a table, which SQLite needs before the connection closes.
void releaseStatements(QHash<QString, sqlite3_stmt*>* statements) {
    if (!statements)
        return;
    for (sqlite3_stmt* stmt : std::as_const(*statements))
        sqlite3_finalize(stmt);
    statements->clear();
}
} // namespace

cDBRecordset::cDBRecordset(sqlite3* connection, const QString& sqliteText, qint16 database,
                           const std::shared_ptr<IdleQueries>& idle)
    : m_connection(connection), m_database(database) {
    if (idle) {
        m_stmt = idle->take(sqliteText);
        m_text = sqliteText;
        m_idle = idle;
    }
    if (!m_stmt)
        m_stmt = prepare(connection, sqliteText, bool(idle));
    try {
        execute();
    } catch (...) {
        invalidate();
        throw;
    }
}

cDBRecordset::~cDBRecordset() {
    const std::shared_ptr<IdleQueries> idle = m_idle.lock();
    if (m_stmt && idle && !idle->contains(m_text)) {
        // Ready to run again, holding no lock on the database meanwhile.
        sqlite3_reset(m_stmt);
        if (idle->size() >= MaxIdleQueries)
            releaseStatements(idle.get());
        idle->insert(m_text, m_stmt);
        m_stmt = nullptr;
    }
    invalidate();
}

void cDBRecordset::invalidate() {
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
}

// The field names as the statement has them after its first step, which prepares it anew when the schema
// changed since it was prepared.
void cDBRecordset::readNames() {
    const int count = sqlite3_column_count(m_stmt);
    QStringList names;
    QStringList tables;
    QHash<QString, int> occurrences;
    for (int i = 0; i < count; ++i) {
        names << columnText(sqlite3_column_name16(m_stmt, i));
        tables << columnText(sqlite3_column_table_name16(m_stmt, i));
        ++occurrences[names.last()];
    }
    for (int i = 0; i < count; ++i)
        if (occurrences.value(names[i]) > 1 && !tables[i].isEmpty())
            names[i] = tables[i] + QLatin1Char('.') + names[i];
    m_names = names;
    m_trail.clear();
}

namespace {
// Whether the name is the one remembered: the same text in memory (a caller's literal) at once, else by
// comparing the letters.
bool sameName(const QString& remembered, const QString& name) {
    return (remembered.constData() == name.constData() && remembered.size() == name.size()) ||
           remembered == name;
}
bool sameName(const QString& remembered, QLatin1String name) {
    return remembered == name;
}
} // namespace

template <class Name> int cDBRecordset::lookUp(const Name& name) const {
    if (m_trailPos < m_trail.size() && sameName(m_trail[m_trailPos].first, name))
        return m_trail[m_trailPos++].second;
    // The first field of the name, exactly, letter case included.
    int index = -1;
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_names[i] == name) {
            index = i;
            break;
        }
    }
    // From here on the row asks for names in a new order.
    m_trail.resize(m_trailPos);
    m_trail.emplace_back(QString(name), index);
    ++m_trailPos;
    return index;
}

int cDBRecordset::fieldIndex(const QString& name) const {
    return lookUp(name);
}

int cDBRecordset::fieldIndex(QLatin1String name) const {
    return lookUp(name);
}

void cDBRecordset::checkOpen() const {
    if (!m_stmt)
        throw VbError(ErrObjectInvalid, QStringLiteral("Object invalid or no longer set."), Source);
}

void cDBRecordset::stepped(int result) {
    m_trailPos = 0;
    m_eof = result != SQLITE_ROW;
    if (result == SQLITE_ROW)
        return;
    // The end, or a failure: the statement lets go of the database until it runs again.
    if (result == SQLITE_DONE) {
        sqlite3_reset(m_stmt);
        return;
    }
    const VbError error = statementError(m_connection, result);
    sqlite3_reset(m_stmt);
    throw error;
}

void cDBRecordset::execute() {
    sqlite3_reset(m_stmt);
    const int result = sqlite3_step(m_stmt);
    readNames();
    stepped(result);
}

bool cDBRecordset::eof() const {
    checkOpen();
    return m_eof;
}

QVariant cDBRecordset::value(int index) const {
    checkOpen();
    if (m_eof)
        throw VbError(ErrNoCurrentRecord, QStringLiteral("No current record."), Source);
    if (index < 0 || index >= m_names.size())
        return QVariant();
    return columnValue(m_stmt, index);
}

void cDBRecordset::next() {
    checkOpen();
    if (m_eof)
        throw VbError(ErrNoCurrentRecord, QStringLiteral("No current record."), Source);
    stepped(sqlite3_step(m_stmt));
}

void cDBRecordset::first() {
    checkOpen();
    execute();
}

// ---- cDB ----

cDB::cDB() : m_databases(1), m_recordsets(1) {}

cDB::~cDB() {
    m_recordsets.clear();
    for (const ConnectionSlot& slot : m_connections)
        if (slot.flag)
            removeConnection(slot.connection);
    for (DatabaseSlot& slot : m_databases) {
        if (!slot.flag)
            continue;
        releaseStatements(slot.statements.get());
        releaseStatements(slot.queries.get());
        removeConnection(slot.connection);
    }
}

qint16 cDB::FindFreeDatabaseSlot() {
    const qint16 slot = lowestFree(m_databases);
    if (slot < 0)
        MsgBox(QStringLiteral("Error ") + VbErrorText(VbErr::Overflow), vbOKOnly);
    return slot;
}

qint16 cDB::FindFreeConnectionSlot() {
    const qint16 slot = lowestFree(m_connections);
    if (slot < 0)
        MsgBox(QStringLiteral("Error ") + VbErrorText(VbErr::Overflow), vbOKOnly);
    return slot;
}

qint16 cDB::FindFreeRecordsetSlot() {
    const qint16 slot = lowestFree(m_recordsets);
    if (slot < 0)
        throw VbError(VbErr::Overflow, VbErrorText(VbErr::Overflow), QStringLiteral("cDB"));
    return slot;
}

qint16 cDB::databaseIndex(const QVariant& d) const {
    const qint32 index = Vb::CInt(d);
    if (index < 0 || size_t(index) >= m_databases.size())
        throw VbError(VbErr::SubscriptOutOfRange, VbErrorText(VbErr::SubscriptOutOfRange),
                      QStringLiteral("cDB"));
    return qint16(index);
}

const QString& cDB::connection(const QVariant& d) const {
    const DatabaseSlot& slot = m_databases[size_t(databaseIndex(d))];
    if (!slot.flag)
        throw VbError(ErrObjectNotSet, VbErrorText(ErrObjectNotSet), QStringLiteral("cDB"));
    return slot.connection;
}

void cDB::closeDatabase(qint16 index) {
    for (RecordsetSlot& r : m_recordsets)
        if (r.rs && r.rs->database() == index)
            r.rs->invalidate();
    releaseStatements(m_databases[size_t(index)].statements.get());
    releaseStatements(m_databases[size_t(index)].queries.get());
    removeConnection(m_databases[size_t(index)].connection);
    m_databases[size_t(index)] = DatabaseSlot();
}

qint16 cDB::Connect(const QVariant& kind, const QString& fileName, const QString& folder) {
    Q_UNUSED(kind);
    const QString name = fileName.isNull() ? sDBName : fileName;
    const QString dir = folder.isNull() ? sPathToDB : folder;
    try {
        return OpenFile(dir.isEmpty() ? name : PathJoin({dir, name}));
    } catch (const VbError& e) {
        if (e.number() != ErrNotADatabase && e.number() != ErrLocked)
            MsgBox(e.description(), vbOKOnly | vbExclamation);
        return -1;
    }
}

qint16 cDB::OpenFile(const QString& path) {
    static int serial = 0;
    const qint16 slot = FindFreeDatabaseSlot();
    if (slot < 0)
        return -1;
    take(m_databases, slot);
    const QString conn = QStringLiteral("vellacor-db-%1").arg(++serial);
    sqlite3* handle = nullptr;
    try {
        if (!QFileInfo(path).isFile())
            throw VbError(ErrFileNotFound, QStringLiteral("Could not find file '%1'.").arg(path), Source);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
            db.setDatabaseName(path);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
            if (!db.open())
                throw sqlError(db.lastError());
            // SQLite reads the file only when it first needs it: a file that is no database, or one that
            // another program holds locked, shows here.
            QSqlQuery probe(db);
            if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
                throw sqlError(probe.lastError());
            handle = sqliteHandle(db);
            if (!handle)
                throw VbError(ErrNotADatabase, QStringLiteral("The database driver is not SQLite's."),
                              Source);
            registerFunctions(handle);
            // SQLite's rollback journal in its default form stays: each commit is on disk when it returns,
            // a transaction that writes both database files commits them together, and a closed database is
            // one file that can be copied or replaced. (A write-ahead log would save a disk sync per commit
            // but keeps committed rows in side files until a checkpoint and commits each file on its own.)
        }
        DatabaseSlot& taken = m_databases[size_t(slot)];
        taken = DatabaseSlot();
        taken.connection = conn;
        taken.flag = 1;
        taken.handle = handle;
        taken.statements = std::make_shared<QHash<QString, sqlite3_stmt*>>();
        taken.queries = std::make_shared<cDBRecordset::IdleQueries>();
        return slot;
    } catch (const VbError&) {
        removeConnection(conn);
        throw;
    }
}

bool cDB::IsOpen(const QVariant& d) const {
    try {
        connection(d);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void cDB::QuickCheck(const QString& schema, const QVariant& d) {
    QString name = schema;
    name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    QSqlQuery q(database(connection(d)));
    if (!q.exec(QStringLiteral("PRAGMA \"%1\".quick_check(1)").arg(name)))
        throw sqlError(q.lastError());
    if (!q.next()) {
        if (q.lastError().isValid())
            throw sqlError(q.lastError());
        return;
    }
    QStringList problems = q.value(0).toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (problems == QStringList{QStringLiteral("ok")})
        return;
    // Without the heading "*** in database main ***" that a named schema gets.
    problems.removeIf([](const QString& line) { return line.startsWith(QLatin1String("***")); });
    throw VbError(SQLITE_CORRUPT, problems.join(QStringLiteral("; ")), Source);
}

qint16 cDB::ConnectODBC(const QString& name) {
    static int serial = 0;
    const QString source = name.isNull() ? sDBName : name;
    const qint16 slot = FindFreeConnectionSlot();
    if (slot < 0)
        return -1;
    take(m_connections, slot);
    const QString conn = QStringLiteral("vellacor-odbc-%1").arg(++serial);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), conn);
        // The connect text "ODBC;uid=;pwd=;database=<name>" as a connection string of the driver manager:
        // Qt's driver puts "DSN=" before it and never prompts. No user and password are set.
        db.setDatabaseName(source + QStringLiteral(";UID=;PWD=;DATABASE=") + source);
        if (!db.open()) {
            QString text = db.lastError().databaseText();
            if (text.isEmpty())
                text = db.lastError().text();
            db = QSqlDatabase();
            removeConnection(conn);
            throw VbError(ErrOdbcCall, QStringLiteral("ODBC--call failed: ") + text, QStringLiteral("ODBC"));
        }
    }
    m_connections[size_t(slot)] = {conn, 1};
    return slot;
}

QSqlDatabase cDB::OdbcConnection(qint16 h) const {
    if (h < 0 || size_t(h) >= m_connections.size())
        throw VbError(VbErr::SubscriptOutOfRange, VbErrorText(VbErr::SubscriptOutOfRange),
                      QStringLiteral("cDB"));
    const ConnectionSlot& slot = m_connections[size_t(h)];
    if (!slot.flag)
        throw VbError(ErrObjectNotSet, VbErrorText(ErrObjectNotSet), QStringLiteral("cDB"));
    return database(slot.connection);
}

namespace {
// The names of the drivers in the driver manager's list of installed drivers.
QStringList installedOdbcDrivers() {
    QByteArray list(0xffff, '\0');
    WORD used = 0;
    if (!SQLGetInstalledDrivers(list.data(), WORD(list.size() - 1), &used))
        return {};
    QStringList names;
    for (const char* p = list.constData(); p < list.constData() + list.size() && *p; p += qstrlen(p) + 1)
        names << QString::fromUtf8(p);
    return names;
}

// The errors of the configuration library's list, oldest first.
QList<std::pair<quint32, QString>> installerErrors() {
    QList<std::pair<quint32, QString>> errors;
    for (WORD i = 1; i <= 8; ++i) {
        DWORD code = 0;
        char text[1024] = {};
        WORD length = 0;
        const RETCODE r = SQLInstallerError(i, &code, text, WORD(sizeof text - 1), &length);
        if (r != SQL_SUCCESS && r != SQL_SUCCESS_WITH_INFO)
            break;
        errors.append({quint32(code), QString::fromUtf8(text)});
    }
    return errors;
}

// Writes the data source with its driver and attributes (in their order) to the user's data sources and
// gives the configuration library's errors of the step that failed (none when the source was written). A
// driver that is not installed is refused as Windows' installer refuses it, with "component not found".
QList<std::pair<quint32, QString>> writeUserDataSource(const QString& dsn, const QString& driver,
                                                       const QList<std::pair<QString, QString>>& attributes) {
    const bool installed = !driver.isEmpty() && installedOdbcDrivers().contains(driver, Qt::CaseInsensitive);
    UWORD mode = ODBC_BOTH_DSN;
    SQLGetConfigMode(&mode);
    // Set back after the errors are read: setting the mode empties their list.
    const auto restore = qScopeGuard([mode] { SQLSetConfigMode(mode); });
    // The list then holds the errors of this registration only. Each call of the library empties the list
    // before it starts, but unixODBC's emptying drops only the newest error: setting the mode (a call that
    // does nothing else) repeats it until the list is empty; it holds at most ten.
    for (int i = 0; i < 16; ++i) {
        SQLSetConfigMode(ODBC_USER_DSN);
        DWORD code = 0;
        char text[1024] = {};
        WORD length = 0;
        if (SQLInstallerError(1, &code, text, WORD(sizeof text - 1), &length) == SQL_NO_DATA)
            break;
    }
    if (!installed) {
        SQLPostInstallerError(ODBC_ERROR_COMPONENT_NOT_FOUND, "");
        return installerErrors();
    }
    const QByteArray name = dsn.toUtf8();
    if (!SQLWriteDSNToIni(name.constData(), driver.toUtf8().constData()))
        return installerErrors();
    for (const auto& [key, value] : attributes)
        if (!SQLWritePrivateProfileString(name.constData(), key.toUtf8().constData(),
                                          value.toUtf8().constData(), "ODBC.INI"))
            return installerErrors();
    return {};
}
} // namespace

void cDB::RegisterODBCSource(const QString& dataSource, const QString& description, const QString& server,
                             quint8 driverKind, const QString& database) {
    // Debian's names of the drivers that its packages odbc-mdbtools and tdsodbc install.
    const QString driver = driverKind == 1   ? QStringLiteral("MDBTools")
                           : driverKind == 2 ? QStringLiteral("FreeTDS")
                                             : QString();
    // MDB Tools opens the Access file that Database names; FreeTDS reaches the server that Server names and
    // uses the database that Database names on it.
    const QList<std::pair<QString, QString>> attributes = {
        {QStringLiteral("Description"), description},
        {QStringLiteral("OemToAnsi"), QStringLiteral("No")},
        {QStringLiteral("Network"), QStringLiteral("(Default)")},
        {QStringLiteral("Address"), QStringLiteral("(Default)")},
        {QStringLiteral("Server"), server},
        {QStringLiteral("Database"), database.isNull() ? sDBName : database}};
    for (const auto& [number, text] : writeUserDataSource(dataSource, driver, attributes))
        MsgBox(QStringLiteral("Error %1\r%2").arg(number).arg(text), vbOKOnly);
}

qint16 cDB::DelRecordset(qint16 h) {
    if (h >= 0 && size_t(h) < m_recordsets.size() && m_recordsets[size_t(h)].flag) {
        m_recordsets[size_t(h)].rs.reset();
        m_recordsets[size_t(h)].flag = 0;
    }
    return -1;
}

bool cDB::Disconnect(const QVariant& d) {
    try {
        const qint16 index = databaseIndex(d);
        connection(d);
        closeDatabase(index);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool cDB::DisconnectAll() {
    for (size_t i = 0; i < m_databases.size(); ++i)
        if (m_databases[i].flag)
            closeDatabase(qint16(i));
    return true;
}

namespace {
// Whether an action statement may change the schema: it begins with CREATE, DROP, ALTER, ATTACH or DETACH.
bool changesSchema(const QString& sql) {
    qsizetype i = 0;
    while (i < sql.size() && sql[i].isSpace())
        ++i;
    const QStringView rest = QStringView(sql).mid(i);
    for (const char* word : {"CREATE", "DROP", "ALTER", "ATTACH", "DETACH"})
        if (rest.startsWith(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    return false;
}
} // namespace

cDB::DatabaseSlot& cDB::openSlot(const QVariant& d) {
    connection(d);
    return m_databases[size_t(databaseIndex(d))];
}

namespace {
// The prepared statements a database keeps; beyond them it starts afresh.
constexpr qsizetype MaxPreparedStatements = 256;

// Runs a prepared statement to its end (a query, to its first row) and resets it; throws on failure.
void runPrepared(sqlite3* connection, sqlite3_stmt* stmt) {
    const int result = sqlite3_step(stmt);
    if (result == SQLITE_ROW || result == SQLITE_DONE) {
        sqlite3_reset(stmt);
        return;
    }
    const VbError error = statementError(connection, result);
    sqlite3_reset(stmt);
    throw error;
}
} // namespace

void cDB::run(DatabaseSlot& slot, const QString& sqlite) {
    if (std::optional<SqlShape> shape = ShapeOf(sqlite)) {
        QHash<QString, sqlite3_stmt*>& statements = *slot.statements;
        sqlite3_stmt* stmt = statements.value(shape->text);
        if (!stmt) {
            try {
                stmt = prepare(slot.handle, shape->text, true);
            } catch (const VbError&) {
                // The statement as written reports what is wrong with it.
                stmt = nullptr;
            }
            if (stmt) {
                if (statements.size() >= MaxPreparedStatements)
                    releaseStatements(&statements);
                statements.insert(shape->text, stmt);
            }
        }
        if (stmt) {
            sqlite3_clear_bindings(stmt);
            for (int i = 0; i < shape->values.size(); ++i) {
                const QVariant& v = shape->values[i];
                if (v.typeId() == QMetaType::QString) {
                    // An empty text is bound as one, never as Null. The text goes in as UTF-8: SQLite takes
                    // a leading U+FEFF of UTF-16 text for a byte-order mark and drops it.
                    const QByteArray text = static_cast<const QString*>(v.constData())->toUtf8();
                    sqlite3_bind_text(stmt, i + 1, text.isEmpty() ? "" : text.constData(), int(text.size()),
                                      SQLITE_TRANSIENT);
                } else {
                    sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
                }
            }
            // The values bound are the shape's: they must not outlive it.
            const auto unbind = qScopeGuard([stmt] { sqlite3_clear_bindings(stmt); });
            runPrepared(slot.handle, stmt);
            return;
        }
    }
    sqlite3_stmt* stmt = prepare(slot.handle, sqlite, false);
    try {
        runPrepared(slot.handle, stmt);
    } catch (...) {
        sqlite3_finalize(stmt);
        throw;
    }
    sqlite3_finalize(stmt);
}

bool cDB::ExeSQL(const QString& sql, const QVariant& d) {
    if (changesSchema(sql))
        forgetSchema(d);
    try {
        run(openSlot(d), JetSql::ToSqlite(sql));
        return true;
    } catch (const std::exception& e) {
        FailTransaction(d);
        LogWrite(QStringLiteral("cDB: ExeSQL"), e);
        if (!cDBQuietStatements::Active())
            MsgBox(QStringLiteral("SQL-Error: \r\n'") + sql + QLatin1Char('\''), vbOKOnly);
        return false;
    }
}

bool cDB::BeginTrans(const QVariant& d) {
    try {
        const QString& conn = connection(d);
        DatabaseSlot& slot = m_databases[size_t(databaseIndex(d))];
        if (slot.transactionDepth == 0) {
            QSqlDatabase db = database(conn);
            if (!db.transaction())
                throw sqlError(db.lastError());
            slot.transactionFailed = false;
        }
        ++slot.transactionDepth;
        return true;
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cDB: BeginTrans"), e);
        return false;
    }
}

bool cDB::endTransaction(const QVariant& d, bool commit) {
    try {
        const QString& conn = connection(d);
        DatabaseSlot& slot = m_databases[size_t(databaseIndex(d))];
        if (slot.transactionDepth == 0)
            return false;
        if (!commit)
            slot.transactionFailed = true;
        if (--slot.transactionDepth > 0)
            return !slot.transactionFailed;
        QSqlDatabase db = database(conn);
        std::vector<std::function<void()>> undo;
        undo.swap(slot.onRollback);
        if (!slot.transactionFailed && db.commit())
            return true;
        if (!slot.transactionFailed)
            LogWrite(QStringLiteral("cDB: CommitTrans"), sqlError(db.lastError()));
        if (!db.rollback())
            LogWrite(QStringLiteral("cDB: Rollback"), sqlError(db.lastError()));
        // A table created or dropped inside the transaction is gone or back.
        slot.tables.reset();
        slot.transactionFailed = false;
        for (auto it = undo.rbegin(); it != undo.rend(); ++it)
            (*it)();
        return false;
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cDB: CommitTrans"), e);
        return false;
    }
}

bool cDB::CommitTrans(const QVariant& d) {
    return endTransaction(d, true);
}

void cDB::Rollback(const QVariant& d) {
    endTransaction(d, false);
}

void cDB::FailTransaction(const QVariant& d) {
    if (InTransaction(d))
        m_databases[size_t(databaseIndex(d))].transactionFailed = true;
}

void cDB::OnRollback(std::function<void()> undo, const QVariant& d) {
    if (InTransaction(d))
        m_databases[size_t(databaseIndex(d))].onRollback.push_back(std::move(undo));
}

void cDB::OnRollback(const cDBLifeToken& owner, std::function<void()> undo, const QVariant& d) {
    OnRollback(
        [alive = owner.weak(), undo = std::move(undo)] {
            if (!alive.expired())
                undo();
        },
        d);
}

bool cDB::InTransaction(const QVariant& d) const {
    try {
        connection(d);
        return m_databases[size_t(databaseIndex(d))].transactionDepth > 0;
    } catch (const std::exception&) {
        return false;
    }
}

bool cDB::TransactionFailed(const QVariant& d) const {
    return InTransaction(d) && m_databases[size_t(databaseIndex(d))].transactionFailed;
}

qint16 cDB::NewRecordset(const QString& sql, const QVariant& d) {
    try {
        const qint16 slot = FindFreeRecordsetSlot();
        take(m_recordsets, slot);
        DatabaseSlot& database = openSlot(d);
        auto rs = std::make_unique<cDBRecordset>(database.handle, translatedQuery(sql), databaseIndex(d),
                                                 database.queries);
        m_recordsets[size_t(slot)] = {std::move(rs), 1};
        return slot;
    } catch (const std::exception& e) {
        MsgBox(errorText(e), vbOKOnly);
        return -1;
    }
}

namespace {
// The translated queries kept; beyond them the table starts afresh.
constexpr qsizetype MaxTranslations = 512;
} // namespace

QString cDB::translatedQuery(const QString& jet) {
    const auto known = m_translations.constFind(jet);
    if (known != m_translations.constEnd())
        return *known;
    QString sqlite = JetSql::ToSqlite(jet);
    if (m_translations.size() >= MaxTranslations)
        m_translations.clear();
    m_translations.insert(jet, sqlite);
    return sqlite;
}

namespace {
template <class Name> QVariant fieldOf(const cDBRecordset& rs, const Name& name) {
    rs.checkOpen();
    const int index = rs.fieldIndex(name);
    return index < 0 ? QVariant() : rs.value(index);
}
} // namespace

QVariant cDB::GetField(qint16 h, const QString& name) {
    return h < 0 ? QVariant() : fieldOf(Rs(h), name);
}

QVariant cDB::GetField(qint16 h, QLatin1String name) {
    return h < 0 ? QVariant() : fieldOf(Rs(h), name);
}

int cDB::FieldIndex(qint16 h, const QString& name) {
    if (h < 0)
        return -1;
    const cDBRecordset& rs = Rs(h);
    rs.checkOpen();
    return rs.fieldIndex(name);
}

int cDB::FieldIndex(qint16 h, QLatin1String name) {
    if (h < 0)
        return -1;
    const cDBRecordset& rs = Rs(h);
    rs.checkOpen();
    return rs.fieldIndex(name);
}

QVariant cDB::GetFieldAt(qint16 h, int index) {
    if (h < 0 || index < 0)
        return QVariant();
    return Rs(h).value(index);
}

namespace {
// The schema version of every database of the connection, as one text. The names come from the connection
// itself and each version's statement is prepared once, kept among the connection's statements.
QString schemaStamp(sqlite3* handle, QHash<QString, sqlite3_stmt*>& statements) {
    QString stamp;
    if (!handle)
        return stamp;
    for (int i = 0; const char* name = sqlite3_db_name(handle, i); ++i) {
        // The temporary schema changes only through this connection, which forgets the names itself.
        if (qstrcmp(name, "temp") == 0)
            continue;
        const QString sql =
            QStringLiteral("PRAGMA \"%1\".schema_version")
                .arg(QString::fromUtf8(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")));
        sqlite3_stmt* version = statements.value(sql);
        if (!version) {
            if (statements.size() >= MaxPreparedStatements)
                releaseStatements(&statements);
            if (sqlite3_prepare16_v3(handle, sql.utf16(), int(sql.size() * sizeof(QChar)),
                                     SQLITE_PREPARE_PERSISTENT, &version, nullptr) != SQLITE_OK) {
                sqlite3_finalize(version);
                version = nullptr;
            } else {
                statements.insert(sql, version);
            }
        }
        if (version && sqlite3_step(version) == SQLITE_ROW)
            stamp += QString::number(sqlite3_column_int64(version, 0));
        if (version)
            sqlite3_reset(version);
        stamp += QLatin1Char(';');
    }
    return stamp;
}
} // namespace

bool cDB::TableExists(const QString& name, const QVariant& d) {
    const QSqlDatabase db = database(connection(d));
    DatabaseSlot& slot = m_databases[size_t(databaseIndex(d))];
    const QString stamp = schemaStamp(slot.handle, *slot.statements);
    if (slot.tables && slot.tablesStamp != stamp)
        slot.tables.reset();
    if (!slot.tables) {
        slot.tablesStamp = stamp;
        QSet<QString> names;
        QSqlQuery schemas(db);
        if (!schemas.exec(QStringLiteral("PRAGMA database_list")))
            throw sqlError(schemas.lastError());
        while (schemas.next()) {
            QString schema = schemas.value(1).toString();
            schema.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            QSqlQuery tables(db);
            if (!tables.exec(
                    QStringLiteral("SELECT name FROM \"%1\".sqlite_master WHERE type = 'table'").arg(schema)))
                throw sqlError(tables.lastError());
            while (tables.next())
                names.insert(tables.value(0).toString().toUpper());
        }
        slot.tables = std::move(names);
    }
    return slot.tables->contains(name.toUpper());
}

void cDB::forgetSchema(const QVariant& d) {
    try {
        m_databases[size_t(databaseIndex(d))].tables.reset();
    } catch (const std::exception&) {
        // No such database: nothing learnt.
    }
}

bool cDB::Eof(qint16 h) {
    return h < 0 || Rs(h).eof();
}

void cDB::MoveNext(qint16 h) {
    if (h >= 0)
        Rs(h).next();
}

void cDB::MoveFirst(qint16 h) {
    if (h >= 0)
        Rs(h).first();
}

bool cDB::RsFieldExists(const cDBRecordset& rs, const QString& name) {
    return rs.fieldIndex(name) >= 0;
}

cDBRecordset& cDB::Rs(qint16 h) {
    if (h < 0 || size_t(h) >= m_recordsets.size())
        throw VbError(VbErr::SubscriptOutOfRange, VbErrorText(VbErr::SubscriptOutOfRange),
                      QStringLiteral("cDB"));
    RecordsetSlot& slot = m_recordsets[size_t(h)];
    if (!slot.flag || !slot.rs)
        throw VbError(ErrObjectNotSet, VbErrorText(ErrObjectNotSet), QStringLiteral("cDB"));
    return *slot.rs;
}

void cDB::AttachDatabase(const QString& filePath, const QString& schema, const QVariant& d) {
    const QSqlDatabase db = database(connection(d));
    if (!QFileInfo(filePath).isFile())
        throw VbError(ErrFileNotFound, QStringLiteral("Could not find file '%1'.").arg(filePath), Source);
    QString file = filePath;
    file.replace(QLatin1Char('\''), QStringLiteral("''"));
    QString name = schema;
    name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    forgetSchema(d);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("ATTACH DATABASE '%1' AS \"%2\"").arg(file, name)))
        throw sqlError(q.lastError());
    if (!q.exec(QStringLiteral("SELECT count(*) FROM \"%1\".sqlite_master").arg(name))) {
        const VbError e = sqlError(q.lastError());
        q.exec(QStringLiteral("DETACH DATABASE \"%1\"").arg(name));
        throw e;
    }
}

cDB& DB() {
    if (!g_db) {
        g_db = new cDB();
        static bool cleanupRegistered = false;
        if (!cleanupRegistered && QCoreApplication::instance()) {
            // Connections must go before Qt Sql's own globals do.
            qAddPostRoutine(ReleaseDB);
            cleanupRegistered = true;
        }
    }
    return *g_db;
}

void ReleaseDB() {
    delete g_db;
    g_db = nullptr;
}

bool WriteAsWhole(const cDBLifeToken& owner, std::function<void()> markAgain,
                  const std::function<bool()>& write) {
    const bool outermost = !DB().InTransaction();
    cDBTransaction tx;
    DB().OnRollback(owner, std::move(markAgain));
    const bool ok = write() && tx.Commit();
    if (!ok && outermost)
        MsgBox(LoadResString(5009), vbOKOnly | vbExclamation);
    return ok;
}
