// The season's download from the stand-in server on 127.0.0.1: both requests, unpacking, conversion,
// verification, the comparison with the working data, the swap, reopening and the list reload, on the
// season-size demo (goal: under 5 s median); conversion and verification alone (part of the goal: under 3 s
// with the swap); and the Access fixture read and converted into a fresh SQLite file of its table (goal:
// under 50 ms median). Run bench/vellacor_downloadbench from the build folder.
#include "WidgetBenchMain.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "db/Vellacor_lib_db.h"
#include "demogen/DemoGen.h"
#include "exchange/AccessReader.h"
#include "exchange/DatabaseDownload.h"
#include "exchange/DatabaseImport.h"
#include "fedserver/FedServer.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Built at compile time from the source folder, so the binary reads the fixture from the source
// tree and not from the build folder.
const QString AccessFixture = QStringLiteral(VELLACOR_SOURCE_DIR "/tests/fixtures/mdb/DateTestDatabase.mdb");

// A program folder with the season-size demo, and the stand-in answering the same season.
struct SeasonHome {
    QTemporaryDir home;
    // A second demo built with the same options and time. ConvertAndVerifySeason uses it as input,
    // so the conversions never touch the working data in home.
    QTemporaryDir source;
    fedserver::FedServer server;
    SeasonHome() {
        // The environment, the current folder and test mode are set before the demos are written
        // and before OpenDB runs at the end.
        qputenv("VELLACOR_HOME", home.path().toLocal8Bit());
        QDir::setCurrent(home.path());
        MsgBoxService::setTestMode(true);
        // One timestamp feeds both demos and the server's download configuration, so all three
        // describe the same moment.
        const QDateTime now = QDateTime::currentDateTime();
        DemoGen::Options options;
        options.size = DemoGen::Size::Season;
        options.now = now;
        DemoGen::Generate(home.path(), options);
        DemoGen::Generate(source.path(), options);
        // The address is not fixed: the program's domain is taken from baseUrl once the server has
        // started.
        server.start(0);
        fedserver::FedServerConfig c = server.config();
        c.databaseDownload.seasonSize = true;
        c.databaseDownload.now = now.toString(Qt::ISODate);
        server.setConfig(c);
        Vellacor_lib::VellacorDomain = server.baseUrl();
        // The benchmark opens the home demo as the program's database, so the download's
        // comparison and swap act on it.
        Vellacor_lib::OpenDB();
    }
};

// Built on the first call, which each benchmark makes before its timed loop, so writing both demos
// is never measured. Both download benchmarks share this one setup.
SeasonHome& Season() {
    static SeasonHome season;
    return season;
}

// Eight months on either side of today, with all classes, covering the generated season.
DatabaseDownload::Request WholeSeason() {
    DatabaseDownload::Request r;
    r.from = QDate::currentDate().addMonths(-8);
    r.to = QDate::currentDate().addMonths(8);
    r.allClasses = true;
    return r;
}

void DownloadSeason(benchmark::State& state) {
    Season();
    for (auto _ : state) {
        // The download's question is answered Yes in advance. clear after each pass drops any
        // answer left unused, so it cannot carry into the next pass.
        MsgBoxService::queueAnswer(vbYes);
        DatabaseDownload::cDatabaseDownload download;
        if (download.Run(WholeSeason()) != DatabaseDownload::Outcome::Done)
            state.SkipWithError("the download failed");
        // The list reload after the download counts in the measured time.
        DatabaseDownload::AfterDownload(WholeSeason());
        MsgBoxService::clear();
    }
}

void ConvertAndVerifySeason(benchmark::State& state) {
    SeasonHome& season = Season();
    const QString out = QDir(season.home.path()).filePath(QStringLiteral("bench"));
    // Each iteration writes both converted files into this subfolder of home, over the ones from
    // the iteration before.
    QDir().mkpath(out);
    for (auto _ : state) {
        const auto g = DatabaseImport::ImportDatabase(
            QDir(season.source.path()).filePath(QStringLiteral("Vellacor.db")),
            out + QStringLiteral("/Vellacor.db"), DatabaseImport::DatabaseKind::Games);
        const auto p = DatabaseImport::ImportDatabase(
            QDir(season.source.path()).filePath(QStringLiteral("Spieler.db")),
            out + QStringLiteral("/Spieler.db"), DatabaseImport::DatabaseKind::Players);
        // The iteration is marked failed when either import fails or the pair check reports any
        // fault.
        if (!g.ok || !p.ok ||
            Vellacor_lib::CheckDatabasePair(out + QStringLiteral("/Vellacor.db"),
                                            out + QStringLiteral("/Spieler.db"))
                    .fault != Vellacor_lib::DatabaseFault::None)
            state.SkipWithError("the conversion failed");
        // The comparison's result is kept alive so the comparison with home's working data stays
        // in the measured work.
        benchmark::DoNotOptimize(DatabaseDownload::GamesWithUnsentData(
            QDir(season.home.path()).filePath(QStringLiteral("Vellacor.db")),
            out + QStringLiteral("/Vellacor.db")));
    }
}

void ConvertAccessFixture(benchmark::State& state) {
    QTemporaryDir dir;
    const QByteArray target = QDir(dir.path()).filePath(QStringLiteral("DateTest.db")).toUtf8();
    for (auto _ : state) {
        // Deleted first because CREATE TABLE would fail on the previous iteration's file.
        QFile::remove(QString::fromUtf8(target));
        cAccessFile file;
        QString problem;
        if (!file.Open(AccessFixture, &problem)) {
            state.SkipWithError("the fixture did not open");
            // Leaves the loop at once, because without the fixture nothing is left to measure.
            break;
        }
        sqlite3* db = nullptr;
        sqlite3_open(target.constData(), &db);
        // As the import writes a fresh file in its staging folder: no journal, no sync.
        sqlite3_exec(db,
                     "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; CREATE TABLE DateTest (IDCol "
                     "INTEGER, DateTimeCol TEXT, DateCol TEXT, TimeCol TEXT, "
                     "LongTextCol TEXT, ShortTextCol TEXT); BEGIN",
                     nullptr, nullptr, nullptr);
        // Prepared once per file. Each row resets and rebinds it instead of preparing again.
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO DateTest VALUES (?1, ?2, ?3, ?4, ?5, ?6)", -1, &insert, nullptr);
        file.ReadRows(QStringLiteral("DateTest"), [&](const QVariantList& row) {
            sqlite3_reset(insert);
            // Column 0 goes in as an integer; columns 1 to 5 go in as their UTF-8 text.
            sqlite3_bind_int64(insert, 1, row[0].toLongLong());
            for (int i = 1; i < 6; ++i) {
                const QByteArray text = row[i].toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because text is
                // destroyed at the end of this loop pass, before sqlite3_step runs.
                sqlite3_bind_text(insert, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
            sqlite3_step(insert);
        });
        sqlite3_finalize(insert);
        // Closes the transaction that the BEGIN in the setup statement opened.
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}

} // namespace

// One download per repetition; the median is taken over the five repetitions.
BENCHMARK(DownloadSeason)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(ConvertAndVerifySeason)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(ConvertAccessFixture)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
