// Opening the season-size demo database pair at start-up, with the check of every page that finds a damaged
// file, against the quick check alone. Goal: opening takes under 100 ms (median).
#include "db/Vellacor_lib_db.h"
#include "db/cDB.h"
#include "demogen/DemoGen.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The demo season, written once; the program folder points at it.
class OpenBenchDb {
public:
    OpenBenchDb() {
        DemoGen::Generate(m_dir.path(), DemoGen::Size::Season, 1);
        qputenv("VELLACOR_HOME", m_dir.path().toLocal8Bit());
    }

private:
    QTemporaryDir m_dir;
};

void openBenchDb() {
    static OpenBenchDb db;
}

void OpenDatabase(benchmark::State& state) {
    openBenchDb();
    for (auto _ : state) {
        ReleaseDB();
        Vellacor_lib::OpenDB();
        if (!Vellacor_lib::DatabaseUsable())
            state.SkipWithError("the demo database did not open");
    }
    ReleaseDB();
}

void QuickCheckBoth(benchmark::State& state) {
    openBenchDb();
    ReleaseDB();
    Vellacor_lib::OpenDB();
    for (auto _ : state) {
        DB().QuickCheck(QStringLiteral("main"));
        DB().QuickCheck(QStringLiteral("spieler"));
    }
    ReleaseDB();
}

} // namespace

BENCHMARK(OpenDatabase)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(QuickCheckBoth)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
