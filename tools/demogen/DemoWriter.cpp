/*
 * Opens one SQLite file through Qt SQL and inserts generated rows into it inside a single
 * transaction, fitting each row to the columns the file actually has. The table layouts read
 * through columnsOf are cached per table. Prepared statements are cached per table and column set,
 * so rows of the same shape reuse one statement. The rows become permanent only when finish()
 * commits; a writer destroyed without finish() rolls them back.
 */
#include "demogen/DemoWriter.h"

#include "core/VbError.h"

#include <QAtomicInteger>
#include <QSqlError>

namespace DemoGen {

DemoWriter::DemoWriter(const QString& path) {
    // Each writer takes the next number from a process-wide counter, so several writers, even on
    // different threads, never share a Qt connection name.
    static QAtomicInteger<quint64> counter;
    m_connection = QStringLiteral("vellacor-demogen-%1").arg(counter.fetchAndAddRelaxed(1));
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    m_db.setDatabaseName(path);
    if (!m_db.open())
        throw VbError(VbErr::PathFileAccess,
                      QStringLiteral("Cannot open %1: %2").arg(path, m_db.lastError().text()),
                      QStringLiteral("DemoGen"));
    // Every insert runs inside this transaction and nothing is stored until finish() commits it.
    m_db.transaction();
}

DemoWriter::~DemoWriter() {
    // The cached queries are dropped before the connection is closed and removed, so no query
    // still refers to it.
    m_prepared.clear();
    if (m_db.isOpen()) {
        // Reached only when finish() was not called or did not close the file, so rows written so
        // far are discarded.
        m_db.rollback();
        m_db.close();
    }
    // The handle is released first so that removeDatabase finds no copy of the connection still in
    // use.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}

const QStringList& DemoWriter::columnsOf(const QString& table) {
    auto it = m_columns.find(table);
    if (it == m_columns.end()) {
        QStringList names;
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table));
        while (q.next())
            names << q.value(0).toString();
        it = m_columns.emplace(table, names).first;
    }
    return it->second;
}

bool DemoWriter::has(const char* table, const char* column) {
    const QStringList& columns = columnsOf(QLatin1String(table));
    // With no column given this asks only whether the table exists, that is, whether it has any
    // columns at all.
    return column ? columns.contains(QLatin1String(column)) : !columns.isEmpty();
}

void DemoWriter::insert(const char* table, const Row& row) {
    // The cache key is the table plus the row's column names in order, for example
    // "tbTor|Nr|Spiel", so rows of a different shape get their own statement.
    QString key = QLatin1String(table);
    for (const auto& [name, value] : row)
        key += QLatin1Char('|') + name;
    auto it = m_prepared.find(key);
    if (it == m_prepared.end()) {
        Prepared p;
        const QStringList& columns = columnsOf(QLatin1String(table));
        p.skip = columns.isEmpty();
        QStringList names, marks;
        int position = 0;
        // For a row (Nr, Name, Neu) in a table with only Nr and Name, used becomes {0, 1} and the
        // SQL becomes INSERT INTO t ("Nr","Name") VALUES (?,?).
        for (const auto& [name, value] : row) {
            if (columns.contains(name)) {
                p.used.push_back(position);
                names << QStringLiteral("\"%1\"").arg(name);
                marks << QStringLiteral("?");
            }
            ++position;
        }
        if (!p.skip) {
            p.query = std::make_unique<QSqlQuery>(m_db);
            const QString sql =
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(QLatin1String(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
            if (!p.query->prepare(sql))
                throw VbError(p.query->lastError().nativeErrorCode().toInt(),
                              p.query->lastError().text() + QStringLiteral(" in: ") + sql,
                              QStringLiteral("DemoGen"));
        }
        it = m_prepared.emplace(key, std::move(p)).first;
    }
    Prepared& p = it->second;
    // Rows for tables the file lacks are dropped quietly.
    if (p.skip)
        return;
    const auto* values = row.data();
    for (int i = 0; i < int(p.used.size()); ++i) {
        const QVariant& value = values[p.used[i]].second;
        // An empty text is stored as '' (a null QString would bind as Null); Null is the invalid QVariant,
        // which the driver needs as a typed null.
        if (value.typeId() == QMetaType::QString && value.toString().isNull())
            p.query->bindValue(i, QStringLiteral(""));
        else if (!value.isValid())
            p.query->bindValue(i, QVariant(QMetaType::fromType<int>()));
        else
            p.query->bindValue(i, value);
    }
    if (!p.query->exec())
        throw VbError(p.query->lastError().nativeErrorCode().toInt(),
                      p.query->lastError().text() + QStringLiteral(" in table ") + QLatin1String(table),
                      QStringLiteral("DemoGen"));
}

void DemoWriter::finish() {
    // The cached statements are released before the commit so that none is still open on the
    // connection.
    m_prepared.clear();
    if (!m_db.commit())
        throw VbError(m_db.lastError().nativeErrorCode().toInt(), m_db.lastError().text(),
                      QStringLiteral("DemoGen"));
    m_db.close();
}

} // namespace DemoGen
