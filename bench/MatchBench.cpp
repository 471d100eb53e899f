// Loading and saving a whole game of the season-size demo database: the match with every list and both
// rosters of 25 players, 60 events. Goal: loading, saving it unchanged and saving it with one goal added each
// take under 30 ms (median).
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

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The demo season, written once, with the benchmarks' game prepared in it (demogen/BenchGame.h).
class MatchBenchDb {
public:
    MatchBenchDb() {
        DemoGen::Generate(m_dir.path(), DemoGen::Size::Season, 1);
        m_game = DemoGen::PrepareBenchGame(m_dir.path()).nr;
        qputenv("VELLACOR_HOME", m_dir.path().toLocal8Bit());
        ReleaseDB();
        Vellacor_lib::OpenDB();
    }
    int game() const { return m_game; }

private:
    QTemporaryDir m_dir;
    int m_game = 0;
};

MatchBenchDb& matchDb() {
    static MatchBenchDb db;
    return db;
}

// Loads the game as the game loader does: a new match and new teams, the match, then both rosters.
void LoadGame() {
    ResetCurrentMatch();
    ResetTeams();
    CurrentMatch().Init(matchDb().game());
    HeimTeam().InitTeamPlayers(CurrentMatch());
    GastTeam().InitTeamPlayers(CurrentMatch());
}

void LoadMatch(benchmark::State& state) {
    matchDb();
    for (auto _ : state)
        LoadGame();
    const cMatch& m = CurrentMatch();
    state.counters["rosters"] = HeimTeam().Spieler()->Count() + GastTeam().Spieler()->Count();
    state.counters["events"] = m.HeimTore()->Count(true) + m.GastTore()->Count(true) +
                               m.HeimStrafen()->Count() + m.GastStrafen()->Count() +
                               m.HeimTorhueter()->Count() + m.GastTorhueter()->Count() +
                               m.HeimSoG()->Count() + m.GastSoG()->Count() + m.HeimPenaltyShots()->Count() +
                               m.GastPenaltyShots()->Count() + m.Spielzeiten()->Count();
}

// The first save after loading: the game's row and both line-ups are written, the event lists are unchanged.
void SaveUnchanged(benchmark::State& state) {
    matchDb();
    for (auto _ : state) {
        state.PauseTiming();
        LoadGame();
        state.ResumeTiming();
        CurrentMatch().Update();
    }
}

// The same with one goal added to the home side; the goal is taken out again between the runs.
void SaveWithOneGoal(benchmark::State& state) {
    matchDb();
    for (auto _ : state) {
        state.PauseTiming();
        LoadGame();
        CurrentMatch().HeimTore()->Add(matchDb().game(), 5959, 0, 0, 0, true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0, 0);
        state.ResumeTiming();
        CurrentMatch().Update();
        state.PauseTiming();
        DB().ExeSQL(
            QStringLiteral("DELETE FROM tbTor WHERE Spiel = %1 AND Zeit = 5959").arg(matchDb().game()));
        state.ResumeTiming();
    }
}

BENCHMARK(LoadMatch)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(SaveUnchanged)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(SaveWithOneGoal)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
