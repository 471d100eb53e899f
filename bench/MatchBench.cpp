// Loading and saving a whole game of the season-size demo database: the match with every list and both
// rosters, at two sizes (arguments: players per roster, events of the game): 2 x 25 players with 60 events
// and 2 x 40 players with 200 events. The counter "statements" is the number of SQL statements that one load
// or one save runs. Goals (medians): loading 2 x 25 / 60 under 12 ms and 2 x 40 / 200 under 20 ms; saving it
// unchanged under 6 ms and with one goal added under 8 ms.
#include "BenchStatements.h"
#include "core/Seams.h"
#include "db/Vellacor_lib_db.h"
#include "db/cDB.h"
#include "demogen/BenchGame.h"
#include "demogen/DemoGen.h"
#include "events/cGameTimes.h"
#include "events/cGoalies.h"
#include "events/cGoals.h"
#include "events/cPenaltyShots.h"
#include "events/cPenaltys.h"
#include "events/cSoGX.h"
#include "model/cMatch.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

// The demo season, generated once; each size works on a copy of it.
const QTemporaryDir& demoSeason() {
    static QTemporaryDir dir;
    static const bool generated = (DemoGen::Generate(dir.path(), DemoGen::Size::Season, 1), true);
    Q_UNUSED(generated);
    return dir;
}

// A copy of the demo season with the benchmarks' game brought to the size asked for (demogen/BenchGame.h).
class MatchBenchDb {
public:
    MatchBenchDb(int roster, int events) {
        for (const char* file : {"Vellacor.db", "Spieler.db"})
            QFile::copy(QDir(demoSeason().path()).filePath(QLatin1String(file)),
                        m_dir.filePath(QLatin1String(file)));
        m_game = DemoGen::PrepareBenchGame(m_dir.path(), roster, events).nr;
    }
    QString folder() const { return m_dir.path(); }
    int game() const { return m_game; }

private:
    QTemporaryDir m_dir;
    int m_game = 0;
};

// The database of the size asked for, opened as the program opens it.
const MatchBenchDb& useSize(int roster, int events) {
    static std::map<std::pair<int, int>, std::unique_ptr<MatchBenchDb>> dbs;
    static const MatchBenchDb* open = nullptr;
    auto& db = dbs[{roster, events}];
    if (!db)
        db = std::make_unique<MatchBenchDb>(roster, events);
    if (open != db.get()) {
        ResetCurrentMatch();
        ResetTeams();
        ReleaseDB();
        qputenv("VELLACOR_HOME", db->folder().toLocal8Bit());
        Vellacor_lib::OpenDB();
        BenchStatements::Attach();
        open = db.get();
    }
    return *db;
}

// Loads the game as the game loader does: a new match and new teams, the match, then both rosters.
void LoadGame(int game) {
    ResetCurrentMatch();
    ResetTeams();
    CurrentMatch().Init(game);
    HeimTeam().InitTeamPlayers(CurrentMatch());
    GastTeam().InitTeamPlayers(CurrentMatch());
}

void countersOfTheGame(benchmark::State& state) {
    const cMatch& m = CurrentMatch();
    state.counters["rosters"] = HeimTeam().Spieler()->Count() + GastTeam().Spieler()->Count();
    state.counters["events"] = m.HeimTore()->Count(true) + m.GastTore()->Count(true) +
                               m.HeimStrafen()->Count() + m.GastStrafen()->Count() +
                               m.HeimTorhueter()->Count() + m.GastTorhueter()->Count() +
                               m.HeimSoG()->Count() + m.GastSoG()->Count() + m.HeimPenaltyShots()->Count() +
                               m.GastPenaltyShots()->Count() + m.Spielzeiten()->Count();
}

void LoadMatch(benchmark::State& state) {
    const MatchBenchDb& db = useSize(int(state.range(0)), int(state.range(1)));
    BenchStatements::Reset();
    for (auto _ : state)
        LoadGame(db.game());
    state.counters["statements"] = double(BenchStatements::Count()) / double(state.iterations());
    countersOfTheGame(state);
}

// The first save after loading: the game's row and both line-ups are written, the event lists are unchanged.
void SaveUnchanged(benchmark::State& state) {
    const MatchBenchDb& db = useSize(int(state.range(0)), int(state.range(1)));
    qint64 statements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LoadGame(db.game());
        BenchStatements::Reset();
        state.ResumeTiming();
        CurrentMatch().Update();
        statements += BenchStatements::Count();
    }
    state.counters["statements"] = double(statements) / double(state.iterations());
    countersOfTheGame(state);
}

// The same with one goal added to the home side; the goal is taken out again between the runs.
void SaveWithOneGoal(benchmark::State& state) {
    const MatchBenchDb& db = useSize(int(state.range(0)), int(state.range(1)));
    qint64 statements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LoadGame(db.game());
        CurrentMatch().HeimTore()->Add(db.game(), 5959, 0, 0, 0, true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        BenchStatements::Reset();
        state.ResumeTiming();
        CurrentMatch().Update();
        statements += BenchStatements::Count();
        state.PauseTiming();
        DB().ExeSQL(QStringLiteral("DELETE FROM tbTor WHERE Spiel = %1 AND Zeit = 5959").arg(db.game()));
        state.ResumeTiming();
    }
    state.counters["statements"] = double(statements) / double(state.iterations());
    countersOfTheGame(state);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Args({25, 60})->Args({40, 200});
    b->ArgNames({"players", "events"});
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(LoadMatch)->Apply(sizes);
BENCHMARK(SaveUnchanged)->Apply(sizes);
BENCHMARK(SaveWithOneGoal)->Apply(sizes);

} // namespace
