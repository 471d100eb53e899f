// Loading and saving a whole game of the season-size demo database: the match with every list and both
// rosters of 25 players, 60 events. Goal: loading, saving it unchanged and saving it with one goal added each
// take under 30 ms (median).
#include "core/Seams.h"
#include "db/Vellacor_lib_db.h"
#include "db/cDB.h"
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

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int RosterSize = 25;
constexpr int Events = 60;

// The demo season, written once, with one played game brought to the benchmark's size: its status reopened,
// both rosters cut to 25 players (the line-up kept), and penalties added until the game holds 60 events.
class MatchBenchDb {
public:
    MatchBenchDb() {
        DemoGen::Generate(m_dir.path(), DemoGen::Size::Season, 1);
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("matchbench"));
            db.setDatabaseName(m_dir.filePath(QStringLiteral("Vellacor.db")));
            db.open();
            QSqlQuery q(db);
            const auto value = [&q](const QString& sql) {
                q.exec(sql);
                return q.next() ? q.value(0).toInt() : 0;
            };
            // A game with a line-up whose teams have at least 25 players each.
            m_game = value(QStringLiteral(
                "SELECT s.Nr FROM tbSpiel s WHERE EXISTS (SELECT 1 FROM tbSpiel_Spieler WHERE Spiel = s.Nr) "
                "AND (SELECT COUNT(*) FROM tbTeam_Spieler WHERE Team = s.Heim) >= 25 "
                "AND (SELECT COUNT(*) FROM tbTeam_Spieler WHERE Team = s.Gast) >= 25 ORDER BY s.Nr LIMIT 1"));
            q.exec(QStringLiteral("UPDATE tbSpiel SET Status = 5 WHERE Nr = %1").arg(m_game));
            for (const QString side : {QStringLiteral("Heim"), QStringLiteral("Gast")}) {
                const int team =
                    value(QStringLiteral("SELECT %1 FROM tbSpiel WHERE Nr = %2").arg(side).arg(m_game));
                q.exec(QStringLiteral(
                           "DELETE FROM tbTeam_Spieler WHERE Team = %1 AND rowid NOT IN (SELECT rowid "
                           "FROM tbTeam_Spieler WHERE Team = %1 ORDER BY Spieler IN (SELECT Spieler "
                           "FROM tbSpiel_Spieler WHERE Spiel = %2) DESC, Spieler LIMIT %3)")
                           .arg(team)
                           .arg(m_game)
                           .arg(RosterSize));
            }
            const int events = value(
                QStringLiteral(
                    "SELECT (SELECT COUNT(*) FROM tbTor WHERE Spiel = %1) + (SELECT COUNT(*) FROM "
                    "tbTorAberkannt "
                    "WHERE Spiel = %1) + (SELECT COUNT(*) FROM tbStrafe WHERE Spiel = %1) + (SELECT COUNT(*) "
                    "FROM "
                    "tbGoalie WHERE Spiel = %1) + (SELECT COUNT(*) FROM tbSoG WHERE Spiel = %1) + (SELECT "
                    "COUNT(*) "
                    "FROM tbPenalty WHERE Spiel = %1) + (SELECT COUNT(*) FROM tbSpielZeit WHERE Spiel = %1)")
                    .arg(m_game));
            for (int i = events; i < Events; ++i)
                q.exec(QStringLiteral("INSERT INTO tbStrafe (Spiel, \"Index\", Spieler, Foul, Minuten, Zeit, "
                                      "Anfang, Ende, Team) VALUES (%1, %2, 0, 101, 2, %3, %3, %4, %5)")
                           .arg(m_game)
                           .arg(100 + i)
                           .arg(100 * (i % 55))
                           .arg(100 * (i % 55) + 200)
                           .arg(i % 2 ? -1 : 0));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("matchbench"));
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
