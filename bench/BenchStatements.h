#pragma once
// Counts the SQL statements that SQLite runs on the database object's connections: every start of a
// statement (a prepared statement run again counts again), the schema probes' own queries and the
// transactions' BEGIN and COMMIT included. The count is taken below the database object, so it measures
// any version of it alike. RowChanges counts the rows those connections wrote.
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringList>
#include <QVariant>
#include <sqlite3.h>

namespace BenchStatements {

inline qint64& counter() {
    static qint64 n = 0;
    return n;
}

inline int onTrace(unsigned, void*, void*, void*) {
    ++counter();
    return 0;
}

// Calls f with every open SQLite connection of the database object.
template <class F> void ForEachConnection(F f) {
    for (const QString& name : QSqlDatabase::connectionNames()) {
        if (!name.startsWith(QLatin1String("vellacor-db-")))
            continue;
        const QVariant handle = QSqlDatabase::database(name, false).driver()->handle();
        if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
            continue;
        if (sqlite3* db = *static_cast<sqlite3* const*>(handle.constData()))
            f(db);
    }
}

// Hooks every open connection of the database object; call it again after the database was reopened.
inline void Attach() {
    ForEachConnection([](sqlite3* db) { sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &onTrace, nullptr); });
}

// The rows that the open connections of the database object have inserted, updated or deleted since they
// were opened.
inline qint64 RowChanges() {
    qint64 n = 0;
    ForEachConnection([&n](sqlite3* db) { n += sqlite3_total_changes64(db); });
    return n;
}

inline void Reset() {
    counter() = 0;
}

inline qint64 Count() {
    return counter();
}

} // namespace BenchStatements
