// The eligibility check of both rosters (25 players each) of a game of the season-size demo database, as the
// game loading runs it: per team a fresh counter, the team's list handed over, every player checked in list
// order. The check writes a player's result row only when the stored row differs, so it is measured in both
// cases by name: AllRowsWritten (the game's results removed before each check, untimed: every row written, as
// on the game's first load) and RowsAsStored (the results of the check before stored: nothing written, as on
// every later load). Each checks the rows written and fails when they are not what its name says. Goal: under
// 30 ms (median) for both teams together with all rows written.
#include "BenchStatements.h"
#include "db/Vellacor_lib_db.h"
#include "db/cDB.h"
#include "demogen/DemoGen.h"
#include "model/cCategories.h"
#include "model/cClasses.h"
#include "model/cMatch.h"
#include "model/cPlayerCounter.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "rules/Reglement_lib.h"
#include "rules/cForeignerContingents.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int RosterSize = 25;

// The demo season, written once; the first game of type 1 whose teams have a line-up and 25 players or more
// each, reopened.
class EligibilityBenchDb {
public:
    EligibilityBenchDb() {
        DemoGen::Generate(m_dir.path(), DemoGen::Size::Season, 1);
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("eligibilitybench"));
            db.setDatabaseName(m_dir.filePath(QStringLiteral("Vellacor.db")));
            db.open();
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT s.Nr FROM tbSpiel s WHERE s.Typ = 1 AND EXISTS (SELECT 1 FROM "
                                  "tbSpiel_Spieler WHERE Spiel "
                                  "= s.Nr) AND (SELECT COUNT(*) FROM tbTeam_Spieler WHERE Team = s.Heim) >= "
                                  "25 AND (SELECT COUNT(*) "
                                  "FROM tbTeam_Spieler WHERE Team = s.Gast) >= 25 ORDER BY s.Nr LIMIT 1"));
            m_game = q.next() ? q.value(0).toInt() : 0;
            // Reopened, so that the rosters are loaded with the line-up.
            q.exec(QStringLiteral("UPDATE tbSpiel SET Status = 5 WHERE Nr = %1").arg(m_game));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("eligibilitybench"));
    }
    // Opens the demo as the program's database and loads the game with both rosters, each cut to 25 players.
    void load() const {
        qputenv("VELLACOR_HOME", m_dir.path().toLocal8Bit());
        ReleaseDB();
        ResetClassList();
        ResetCategoryList();
        ResetForeignerContingents();
        Vellacor_lib::OpenDB();
        ResetCurrentMatch();
        ResetTeams();
        CurrentMatch().Init(m_game);
        for (cTeam* team : {&HeimTeam(), &GastTeam()}) {
            team->InitTeamPlayers(CurrentMatch());
            const auto players = team->Spieler();
            while (players->Count() > RosterSize)
                players->Remove(players->Count());
        }
    }

    // Removes the game's stored results.
    void removeResults() const {
        DB().ExeSQL(QStringLiteral("DELETE FROM tbSpiel_Spieler_Berechtigung WHERE Spiel = %1").arg(m_game));
    }

private:
    QTemporaryDir m_dir;
    int m_game = 0;
};

const EligibilityBenchDb& eligibilityDb() {
    static EligibilityBenchDb db;
    return db;
}

void CheckBothRosters(benchmark::State& state, bool allRowsWritten) {
    eligibilityDb().load();
    const auto home = HeimTeam().Spieler();
    const auto guest = GastTeam().Spieler();
    const auto check = [&] {
        Reglement_lib::CheckTeam(home, std::make_shared<cPlayerCounter>());
        Reglement_lib::CheckTeam(guest, std::make_shared<cPlayerCounter>());
    };
    const int players = home->Count() + guest->Count();
    // Stored as the check leaves them, whatever an earlier benchmark left.
    eligibilityDb().removeResults();
    check();
    qint64 written = 0;
    for (auto _ : state) {
        if (allRowsWritten) {
            state.PauseTiming();
            eligibilityDb().removeResults();
            state.ResumeTiming();
        }
        const qint64 before = BenchStatements::RowChanges();
        check();
        const qint64 rows = BenchStatements::RowChanges() - before;
        written += rows;
        if (allRowsWritten ? rows < players : rows != 0) {
            state.SkipWithError(allRowsWritten ? "not every result row was written"
                                               : "result rows were written although stored");
            break;
        }
    }
    int locked = 0;
    for (const auto& list : {home, guest})
        for (const auto& p : list->NewEnum())
            locked += p->IsLocked() ? 1 : 0;
    state.counters["players"] = players;
    state.counters["locked"] = locked;
    state.counters["rows_written"] = benchmark::Counter(double(written), benchmark::Counter::kAvgIterations);
    state.counters["mode"] = Reglement_lib::GetRuleCheckMode();
}

BENCHMARK_CAPTURE(CheckBothRosters, AllRowsWritten, true)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(CheckBothRosters, RowsAsStored, false)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
