#include "db/cDB.h"

#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "db/JetSql.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <dlfcn.h>
#include <sqlite3.h>

namespace {

const QString Source = QStringLiteral("SQLite");

constexpr int ErrNotADatabase = 3005;
constexpr int ErrLocked = 3006;
constexpr int ErrNoCurrentRecord = 3021;
constexpr int ErrFileNotFound = 3024;
constexpr int ErrObjectInvalid = 3420;
constexpr int ErrOdbcCall = 3146;
constexpr int ErrOdbcConnection = 3151;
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

// SQLite's upper() and lower() know only ASCII letters, while Jet's UCase and LCase (and the program's own
// upper-casing of the texts it compares with) know all. They are replaced on each connection by functions of
// the SQLite library that Qt's driver has loaded.
struct SqliteApi {
    decltype(&sqlite3_create_function_v2) createFunction = nullptr;
    decltype(&sqlite3_value_type) valueType = nullptr;
    decltype(&sqlite3_value_text16) valueText16 = nullptr;
    decltype(&sqlite3_value_bytes16) valueBytes16 = nullptr;
    decltype(&sqlite3_result_null) resultNull = nullptr;
    decltype(&sqlite3_result_text16) resultText16 = nullptr;

    static const SqliteApi& get() {
        static const SqliteApi api = [] {
            SqliteApi a;
            // Only the library that is loaded already: the handle belongs to it.
            void* lib = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_NOLOAD);
            if (!lib)
                return a;
            a.createFunction =
                reinterpret_cast<decltype(a.createFunction)>(dlsym(lib, "sqlite3_create_function_v2"));
            a.valueType = reinterpret_cast<decltype(a.valueType)>(dlsym(lib, "sqlite3_value_type"));
            a.valueText16 = reinterpret_cast<decltype(a.valueText16)>(dlsym(lib, "sqlite3_value_text16"));
            a.valueBytes16 = reinterpret_cast<decltype(a.valueBytes16)>(dlsym(lib, "sqlite3_value_bytes16"));
            a.resultNull = reinterpret_cast<decltype(a.resultNull)>(dlsym(lib, "sqlite3_result_null"));
            a.resultText16 = reinterpret_cast<decltype(a.resultText16)>(dlsym(lib, "sqlite3_result_text16"));
            return a;
        }();
        return api;
    }
    bool complete() const {
        return createFunction && valueType && valueText16 && valueBytes16 && resultNull && resultText16;
    }
};

template <bool Upper> void unicodeCase(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const SqliteApi& api = SqliteApi::get();
    if (api.valueType(argv[0]) == SQLITE_NULL) {
        api.resultNull(ctx);
        return;
    }
    const auto* text = static_cast<const char16_t*>(api.valueText16(argv[0]));
    const QString s = QString::fromUtf16(text, api.valueBytes16(argv[0]) / 2);
    const QString out = Upper ? s.toUpper() : s.toLower();
    api.resultText16(ctx, out.utf16(), int(out.size() * 2), SQLITE_TRANSIENT);
}

void registerFunctions(const QSqlDatabase& db) {
    const SqliteApi& api = SqliteApi::get();
    const QVariant handle = db.driver()->handle();
    if (!api.complete() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    sqlite3* h = *static_cast<sqlite3* const*>(handle.constData());
    if (!h)
        return;
    const int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
    api.createFunction(h, "upper", 1, flags, nullptr, &unicodeCase<true>, nullptr, nullptr, nullptr);
    api.createFunction(h, "lower", 1, flags, nullptr, &unicodeCase<false>, nullptr, nullptr, nullptr);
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

// ---- cDBRecordset ----

cDBRecordset::cDBRecordset(const QString& connection, const QString& sqliteText, qint16 database)
    : m_query(std::make_unique<QSqlQuery>(::database(connection))), m_sql(sqliteText), m_database(database) {
    m_query->setForwardOnly(true);
    execute();
    const QSqlRecord rec = m_query->record();
    QHash<QString, int> occurrences;
    for (int i = 0; i < rec.count(); ++i)
        ++occurrences[rec.fieldName(i)];
    for (int i = 0; i < rec.count(); ++i) {
        QString name = rec.fieldName(i);
        const QString table = rec.field(i).tableName();
        if (occurrences.value(name) > 1 && !table.isEmpty())
            name = table + QLatin1Char('.') + name;
        m_names << name;
        if (!m_fields.contains(name))
            m_fields.insert(name, i);
    }
}

void cDBRecordset::checkOpen() const {
    if (!m_query)
        throw VbError(ErrObjectInvalid, QStringLiteral("Object invalid or no longer set."), Source);
}

void cDBRecordset::execute() {
    if (!m_query->exec(m_sql))
        throw sqlError(m_query->lastError());
    m_eof = !m_query->next();
    if (m_eof && m_query->lastError().isValid())
        throw sqlError(m_query->lastError());
}

bool cDBRecordset::eof() const {
    checkOpen();
    return m_eof;
}

QVariant cDBRecordset::value(int index) const {
    checkOpen();
    if (m_eof)
        throw VbError(ErrNoCurrentRecord, QStringLiteral("No current record."), Source);
    return m_query->value(index);
}

void cDBRecordset::next() {
    checkOpen();
    if (m_eof)
        throw VbError(ErrNoCurrentRecord, QStringLiteral("No current record."), Source);
    m_eof = !m_query->next();
    if (m_eof && m_query->lastError().isValid())
        throw sqlError(m_query->lastError());
}

void cDBRecordset::first() {
    checkOpen();
    execute();
}

// ---- cDB ----

cDB::cDB() : m_databases(1), m_recordsets(1) {}

cDB::~cDB() {
    m_recordsets.clear();
    for (size_t i = 0; i < m_databases.size(); ++i)
        if (m_databases[i].flag)
            removeConnection(m_databases[i].connection);
}

qint16 cDB::FindFreeDatabaseSlot() {
    const qint16 slot = lowestFree(m_databases);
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
            registerFunctions(db);
        }
        m_databases[size_t(slot)] = DatabaseSlot{conn, 1, 0, false, {}};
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
    throw VbError(ErrOdbcConnection,
                  QStringLiteral("ODBC--connection to '%1' failed: ODBC is not available.")
                      .arg(name.isNull() ? sDBName : name),
                  QStringLiteral("cDB"));
}

void cDB::RegisterODBCSource(const QString&, const QString&, const QString&, quint8, const QString&) {
    MsgBox(QStringLiteral("Error %1\rODBC--call failed: ODBC is not available.").arg(ErrOdbcCall), vbOKOnly);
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

bool cDB::ExeSQL(const QString& sql, const QVariant& d) {
    try {
        QSqlQuery q(database(connection(d)));
        if (!q.exec(JetSql::ToSqlite(sql)))
            throw sqlError(q.lastError());
        return true;
    } catch (const std::exception& e) {
        FailTransaction(d);
        LogWrite(QStringLiteral("cDB: ExeSQL"), e);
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
        auto rs = std::make_unique<cDBRecordset>(connection(d), JetSql::ToSqlite(sql), databaseIndex(d));
        m_recordsets[size_t(slot)] = {std::move(rs), 1};
        return slot;
    } catch (const std::exception& e) {
        MsgBox(errorText(e), vbOKOnly);
        return -1;
    }
}

QVariant cDB::GetField(qint16 h, const QString& name) {
    if (h < 0)
        return QVariant();
    const cDBRecordset& rs = Rs(h);
    rs.checkOpen();
    const int index = rs.fieldIndex(name);
    if (index < 0)
        return QVariant();
    return rs.value(index);
}

bool cDB::TableExists(const QString& name, const QVariant& d) {
    const QSqlDatabase db = database(connection(d));
    const QString wanted = name.toUpper();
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
            if (tables.value(0).toString().toUpper() == wanted)
                return true;
    }
    return false;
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
