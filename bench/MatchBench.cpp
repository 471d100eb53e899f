// Loading and saving a whole game of the season-size demo database: the match with every list and both
// rosters, at two sizes (arguments: players per roster, events of the game): 2 x 25 players with 60 events
// and 2 x 40 players with 200 events. The counter "statements" is the number of SQL statements that one load
// or one save runs. Goals (medians): loading 2 x 25 / 60 under 12 ms and 2 x 40 / 200 under 20 ms; saving it
// unchanged under 6 ms and with one goal added under 8 ms.
#include "BenchStatements.h"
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
#include "rules/Reglement_lib.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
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

// A copy of the demo season with one game brought to the benchmark's size: the first game with a stored
// line-up, reopened (status 5) in the current season, both rosters made exactly `roster` players long (the
// line-up kept, players added or cut), a note valid on the game's day for every fourth roster player, and
// penalties added until the game holds `events` events.
class MatchBenchDb {
public:
    MatchBenchDb(int roster, int events) {
        for (const char* file : {"Vellacor.db", "Spieler.db"})
            QFile::copy(QDir(demoSeason().path()).filePath(QLatin1String(file)),
                        m_dir.filePath(QLatin1String(file)));
        const QString connection = QStringLiteral("matchbench");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(m_dir.filePath(QStringLiteral("Vellacor.db")));
            db.open();
            QSqlQuery q(db);
            const auto run = [&q](const QString& sql) {
                if (!q.exec(sql))
                    qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
            };
            const auto value = [&](const QString& sql) {
                run(sql);
                return q.next() ? q.value(0) : QVariant();
            };
            run(QStringLiteral("ATTACH DATABASE '%1' AS spieler")
                    .arg(m_dir.filePath(QStringLiteral("Spieler.db"))));
            db.transaction();
            m_game = value(QStringLiteral("SELECT s.Nr FROM tbSpiel s WHERE EXISTS (SELECT 1 FROM "
                                          "tbSpiel_Spieler WHERE Spiel = s.Nr) ORDER BY s.Nr LIMIT 1"))
                         .toInt();
            run(QStringLiteral("UPDATE tbSpiel SET Status = 5, Saison = %1 WHERE Nr = %2")
                    .arg(Reglement_lib::GetCurrentSeason())
                    .arg(m_game));
            const QString day = value(QStringLiteral("SELECT Anfang FROM tbSpiel WHERE Nr = %1").arg(m_game))
                                    .toString()
                                    .left(10);
            for (const char* side : {"Heim", "Gast"}) {
                const int team =
                    value(QStringLiteral("SELECT %1 FROM tbSpiel WHERE Nr = %2").arg(side).arg(m_game))
                        .toInt();
                // The line-up first, then the rest of the roster by key; cut behind `roster`.
                run(QStringLiteral(
                        "DELETE FROM tbTeam_Spieler WHERE Team = %1 AND rowid NOT IN (SELECT rowid "
                        "FROM tbTeam_Spieler WHERE Team = %1 ORDER BY Spieler IN (SELECT Spieler "
                        "FROM tbSpiel_Spieler WHERE Spiel = %2) DESC, Spieler LIMIT %3)")
                        .arg(team)
                        .arg(m_game)
                        .arg(roster));
                int have =
                    value(QStringLiteral("SELECT COUNT(*) FROM tbTeam_Spieler WHERE Team = %1").arg(team))
                        .toInt();
                for (int i = 0; have < roster; ++i, ++have) {
                    const qint64 nr = 980000000LL + qint64(team) * 100 + i;
                    run(QStringLiteral(
                            "INSERT INTO tbSpieler (Nr, LizenzNr, Name, Vorname, Geschlecht, Jahrgang, "
                            "Geburtsdatum, Lateborn, Ausland, Land, AuslandTyp, Position, "
                            "PositionLinie) VALUES (%1, %1, 'Bench%2', 'Spieler', 0, 2001, "
                            "'2001-04-05 00:00:00', 0, 0, 43, 0, %3, %4)")
                            .arg(nr)
                            .arg(i)
                            .arg(1 + i % 3)
                            .arg(i % 4));
                    run(QStringLiteral("INSERT INTO tbTeam_Spieler (Team, Spieler, SpielerNr, Partner, SkNr) "
                                       "VALUES (%1, %2, %3, 0, 0)")
                            .arg(team)
                            .arg(nr)
                            .arg(100 + i));
                }
                run(QStringLiteral(
                        "INSERT INTO tbSpielerNotiz (Nr, Spieler, Spiel, NotizTyp, Beginn, Ende, "
                        "Bemerkung, Notiz) SELECT (SELECT IFNULL(MAX(Nr), 0) FROM tbSpielerNotiz) + "
                        "rowid, Spieler, 0, 1, date('%1', '-10 days') || ' 00:00:00', date('%1', "
                        "'+10 days') || ' 00:00:00', 'Bank', 'Notiz' FROM tbTeam_Spieler WHERE "
                        "Team = %2 AND rowid % 4 = 0")
                        .arg(day)
                        .arg(team));
            }
            const int have =
                value(
                    QStringLiteral(
                        "SELECT (SELECT COUNT(*) FROM tbTor WHERE Spiel = %1) + (SELECT COUNT(*) FROM "
                        "tbTorAberkannt WHERE Spiel = %1) + (SELECT COUNT(*) FROM tbStrafe WHERE Spiel = %1) "
                        "+ "
                        "(SELECT COUNT(*) FROM tbGoalie WHERE Spiel = %1) + (SELECT COUNT(*) FROM tbSoG "
                        "WHERE "
                        "Spiel = %1) + (SELECT COUNT(*) FROM tbPenalty WHERE Spiel = %1) + (SELECT COUNT(*) "
                        "FROM tbSpielZeit WHERE Spiel = %1)")
                        .arg(m_game))
                    .toInt();
            for (int i = have; i < events; ++i)
                run(QStringLiteral(
                        "INSERT INTO tbStrafe (Spiel, \"Index\", Spieler, Foul, Minuten, Zeit, Anfang, "
                        "Ende, Team) VALUES (%1, %2, 0, 101, 2, %3, %3, %4, %5)")
                        .arg(m_game)
                        .arg(100 + i)
                        .arg(100 * (i % 55))
                        .arg(100 * (i % 55) + 200)
                        .arg(i % 2 ? -1 : 0));
            db.commit();
        }
        QSqlDatabase::removeDatabase(connection);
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
