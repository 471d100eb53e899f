#pragma once
// Database helpers for tests: a connection of its own to a database file (closed and removed at the end of
// the scope), and the demo season built into a test's program folder.
#include "core/Seams.h"
#include "demogen/DemoGen.h"
#include "support/TestHome.h"

#include <QAtomicInteger>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <map>
#include <memory>

// A QSQLITE connection to one file under a name of its own; optional further files are attached under their
// given names ("spieler" for Spieler.db).
class ScopedDb {
public:
    explicit ScopedDb(const QString& path, const QList<QPair<QString, QString>>& attached = {}) {
        static QAtomicInteger<quint64> counter;
        m_name = QStringLiteral("test-db-%1").arg(counter.fetchAndAddRelaxed(1));
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(path);
        m_open = m_db.open();
        for (const auto& [alias, file] : attached)
            exec(QStringLiteral("ATTACH DATABASE '%1' AS %2").arg(QString(file).replace('\'', "''"), alias));
    }
    ~ScopedDb() {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    ScopedDb(const ScopedDb&) = delete;
    ScopedDb& operator=(const ScopedDb&) = delete;

    bool isOpen() const { return m_open; }
    QSqlDatabase& db() { return m_db; }

    // Runs a statement; a failure is a test failure (with the statement and SQLite's message).
    bool exec(const QString& sql) {
        QSqlQuery q(m_db);
        const bool ok = q.exec(sql);
        EXPECT_TRUE(ok) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return ok;
    }
    // The first column of the first row; an invalid QVariant when there is no row or the query fails.
    QVariant value(const QString& sql) {
        QSqlQuery q(m_db);
        if (!q.exec(sql)) {
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return QVariant();
        }
        return q.next() ? q.value(0) : QVariant();
    }
    qint64 count(const QString& sql) { return value(sql).toLongLong(); }
    // Every row of a query, each as its values joined by "|".
    QStringList rows(const QString& sql) {
        QStringList out;
        QSqlQuery q(m_db);
        if (!q.exec(sql)) {
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return out;
        }
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
            out << values.join(QLatin1Char('|'));
        }
        return out;
    }
    // Tables and views of a schema ("main", "spieler"), by name.
    QStringList tables(const QString& schema = QStringLiteral("main")) {
        return rows(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type IN ('table','view') "
                                   "AND name NOT LIKE 'sqlite_%' ORDER BY name")
                        .arg(schema));
    }
    // The columns of a table as "name|type|notnull|default|pk" rows (PRAGMA table_info).
    QStringList columnInfo(const QString& table, const QString& schema = QStringLiteral("main")) {
        return rows(QStringLiteral(
                        "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info('%1', '%2')")
                        .arg(table, schema));
    }
    QStringList columns(const QString& table, const QString& schema = QStringLiteral("main")) {
        QStringList names;
        for (const QString& row : columnInfo(table, schema))
            names << row.section(QLatin1Char('|'), 0, 0);
        return names;
    }

private:
    QString m_name;
    QSqlDatabase m_db;
    bool m_open = false;
};

// Writes the demo season into a folder (Vellacor.db and Spieler.db). Built once per seed, size, schema
// variant and minute of the reference time, then copied, so that many tests can start from it cheaply.
// Without a reference time the program's clock (Now()) is taken.
inline DemoGen::Summary BuildDemo(const QString& folder, DemoGen::Options options = {}) {
    struct Built {
        std::unique_ptr<QTemporaryDir> dir;
        DemoGen::Summary summary;
    };
    static std::map<QString, Built> cache;
    if (!options.now.isValid())
        options.now = Now();
    options.now.setTime(QTime(options.now.time().hour(), options.now.time().minute()));
    const QString key = QStringLiteral("%1/%2/%3/%4")
                            .arg(options.seed)
                            .arg(int(options.size))
                            .arg(int(options.variant.toInt()))
                            .arg(options.now.toString(Qt::ISODate));
    auto it = cache.find(key);
    if (it == cache.end()) {
        Built built{std::make_unique<QTemporaryDir>(), {}};
        built.summary = DemoGen::Generate(built.dir->path(), options);
        it = cache.emplace(key, std::move(built)).first;
    }
    QDir().mkpath(folder);
    for (const QString& file : {QStringLiteral("Vellacor.db"), QStringLiteral("Spieler.db")}) {
        QFile::remove(QDir(folder).filePath(file));
        QFile::copy(QDir(it->second.dir->path()).filePath(file), QDir(folder).filePath(file));
        QFile(QDir(folder).filePath(file)).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return it->second.summary;
}

// The moment a test with the demo season runs at unless it chooses its own: a weekday afternoon in the
// season. The demo is written around it and the program's clock runs from it, so that what the demo holds
// (the games of today, this season's cards) is what the program finds on any day the tests run.
inline QDateTime DemoMoment() {
    return QDateTime(QDate(2026, 11, 18), QTime(14, 0));
}

// A test's program folder with the small demo season in it (seed 4711, built around demoMoment()).
class DemoHome : public TestHome {
protected:
    static constexpr quint64 kDemoSeed = 4711;
    // The moment the test runs at; a test whose subject is a day or an hour gives its own.
    virtual QDateTime demoMoment() const { return DemoMoment(); }
    void SetUp() override {
        TestClock::runFrom(demoMoment());
        TestHome::SetUp();
        DemoGen::Options options;
        options.seed = kDemoSeed;
        m_summary = BuildDemo(home(), options);
    }
    const DemoGen::Summary& demo() const { return m_summary; }
    // A connection to the demo's Vellacor.db with Spieler.db attached as "spieler".
    std::unique_ptr<ScopedDb> openDemo() const {
        return std::make_unique<ScopedDb>(
            path(QStringLiteral("Vellacor.db")),
            QList<QPair<QString, QString>>{{"spieler", path(QStringLiteral("Spieler.db"))}});
    }

private:
    DemoGen::Summary m_summary;
};

// A digest of every row of every table of a database file and its attached files, in row order.
inline QByteArray DatabaseDigest(ScopedDb& db, const QStringList& schemas = {QStringLiteral("main")}) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& schema : schemas) {
        for (const QString& table :
             db.rows(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' "
                                    "AND name NOT LIKE 'sqlite_%' ORDER BY name")
                         .arg(schema))) {
            hash.addData(table.toUtf8());
            for (const QString& row :
                 db.rows(QStringLiteral("SELECT * FROM %1.%2 ORDER BY rowid").arg(schema, table)))
                hash.addData(row.toUtf8() + '\n');
        }
    }
    return hash.result().toHex();
}
