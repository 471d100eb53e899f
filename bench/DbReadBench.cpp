// Reading 10,000 rows of 10 columns through the database object (NewRecordset, GetField by name, MoveNext)
// beside the same read with a plain QSqlQuery and with SQLite's own C interface, so that one run shows every
// ratio. Goal: the database object costs at most 1.2 times the plain forward-only QSqlQuery.
#include "core/Seams.h"
#include "db/cDB.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int Rows = 10000;
const QString Statement = QStringLiteral("SELECT * FROM tbBench");
const QStringList Columns = {QStringLiteral("Nr"),       QStringLiteral("Spiel"),  QStringLiteral("Team"),
                             QStringLiteral("Spieler"),  QStringLiteral("Zeit"),   QStringLiteral("Name"),
                             QStringLiteral("Vorname"),  QStringLiteral("Anfang"), QStringLiteral("Minuten"),
                             QStringLiteral("Bemerkung")};

// The database file, built once: 10,000 rows of whole numbers, names, a date and a remark.
class BenchDb {
public:
    BenchDb() {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
            db.setDatabaseName(file());
            db.open();
            QSqlQuery q(db);
            q.exec(QStringLiteral(
                "CREATE TABLE tbBench (Nr INTEGER PRIMARY KEY, Spiel INTEGER, Team INTEGER, Spieler "
                "INTEGER, Zeit INTEGER, Name TEXT COLLATE NOCASE, Vorname TEXT COLLATE NOCASE, "
                "Anfang TEXT, Minuten INTEGER, Bemerkung TEXT COLLATE NOCASE)"));
            db.transaction();
            q.prepare(QStringLiteral("INSERT INTO tbBench VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            for (int i = 1; i <= Rows; ++i) {
                const QVariantList values = {
                    i,
                    1000 + i / 40,
                    i % 2 ? -1 : 0,
                    100000 + i,
                    (i * 37) % 6000,
                    QStringLiteral("Spielername %1").arg(i),
                    QStringLiteral("Vorname %1").arg(i % 97),
                    QStringLiteral("2024-03-%1 19:30:00").arg(1 + i % 28, 2, 10, QChar('0')),
                    (i % 5) * 2,
                    i % 3 ? QVariant(QStringLiteral("Bemerkung zur Zeile %1").arg(i))
                          : QVariant(QMetaType::fromType<QString>())};
                for (int c = 0; c < values.size(); ++c)
                    q.bindValue(c, values[c]);
                q.exec();
            }
            db.commit();
        }
    }
    // Makes the file the database object's database 0 (another benchmark of the program may have opened its
    // own there).
    void use() const {
        ReleaseDB();
        DB().sPathToDB = m_dir.path();
        DB().sDBName = QStringLiteral("Bench.db");
        DB().Connect();
    }
    QString file() const { return m_dir.filePath(QStringLiteral("Bench.db")); }
    static QSqlDatabase db() { return QSqlDatabase::database(QStringLiteral("bench")); }

private:
    QTemporaryDir m_dir;
};

BenchDb& benchDb() {
    static BenchDb db;
    return db;
}

// A read that did not see every row measures nothing: the benchmark says so instead of reporting a time.
void checkRows(benchmark::State& state, qint64 rows) {
    if (rows != qint64(state.iterations()) * Rows)
        state.SkipWithError("the read did not see every row of the table");
    state.SetItemsProcessed(state.iterations() * Rows);
}

void ReadThroughDatabaseObject(benchmark::State& state) {
    benchDb().use();
    qint64 rows = 0;
    for (auto _ : state) {
        qint16 h = DB().NewRecordset(Statement);
        while (!DB().Eof(h)) {
            for (const QString& column : Columns)
                benchmark::DoNotOptimize(DB().GetField(h, column));
            ++rows;
            DB().MoveNext(h);
        }
        h = DB().DelRecordset(h);
    }
    checkRows(state, rows);
}

// The same read with the field positions looked up once (FieldIndex) and the values taken by position.
void ReadThroughDatabaseObjectByPosition(benchmark::State& state) {
    benchDb().use();
    qint64 rows = 0;
    for (auto _ : state) {
        qint16 h = DB().NewRecordset(Statement);
        QList<int> positions;
        for (const QString& column : Columns)
            positions << DB().FieldIndex(h, column);
        while (!DB().Eof(h)) {
            for (int position : std::as_const(positions))
                benchmark::DoNotOptimize(DB().GetFieldAt(h, position));
            ++rows;
            DB().MoveNext(h);
        }
        h = DB().DelRecordset(h);
    }
    checkRows(state, rows);
}

// Argument 1: a forward-only query (the fastest plain read); 0: Qt's default, scrollable query.
void ReadPlainQuery(benchmark::State& state) {
    benchDb();
    qint64 rows = 0;
    for (auto _ : state) {
        QSqlQuery q(BenchDb::db());
        q.setForwardOnly(state.range(0) != 0);
        q.exec(Statement);
        while (q.next()) {
            for (int c = 0; c < Columns.size(); ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++rows;
        }
    }
    checkRows(state, rows);
}

// SQLite's C interface on a connection of its own. Argument 0: each value read in its stored type (the floor
// of any reader); 1: each value made a QVariant as the Qt driver makes it (texts as QString).
void ReadRawSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(benchDb().file().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray sql = Statement.toUtf8();
    const bool asVariants = state.range(0) != 0;
    qint64 rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < Columns.size(); ++c) {
                const int type = sqlite3_column_type(stmt, c);
                if (!asVariants) {
                    if (type == SQLITE_INTEGER)
                        benchmark::DoNotOptimize(sqlite3_column_int64(stmt, c));
                    else
                        benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                    continue;
                }
                QVariant v;
                if (type == SQLITE_INTEGER)
                    v = QVariant(qlonglong(sqlite3_column_int64(stmt, c)));
                else if (type == SQLITE_NULL)
                    v = QVariant(QMetaType::fromType<QString>());
                else
                    v = QString(static_cast<const QChar*>(sqlite3_column_text16(stmt, c)),
                                sqlite3_column_bytes16(stmt, c) / int(sizeof(QChar)));
                benchmark::DoNotOptimize(v);
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    checkRows(state, rows);
}

BENCHMARK(ReadThroughDatabaseObject)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(ReadThroughDatabaseObjectByPosition)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(ReadPlainQuery)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(ReadRawSqlite)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    MsgBoxService::setTestMode(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ReleaseDB();
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return 0;
}
