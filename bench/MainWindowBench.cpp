// Loading a game into the shown main window on the season-size demo (the benchmarks' game: two rosters of
// 25, 60 events): the code typed into the game-number box and Enter, until the window is idle again. Goal:
// under 100 ms (median) for the whole load. The same game as a rule-check game (type 1, both teams in the
// game's league), every player checked and his result stored: under 60 ms (median), given beside the same
// load without the check (a type the rules do not apply to). The match alone (match and rosters, as
// MatchBench loads it) is measured beside it; the difference is the window fill. And one side's goal refill
// with 30 goals and their plus/minus rows: under 5 ms (median). And a goal row typed into the home goal grid
// and committed by leaving the grid (store, save, save-and-send chain, refill of the goal and plus/minus
// grids): under 100 ms (median).
#include "BenchProgramFolder.h"
#include "WidgetBenchMain.h"
#include "app/Shutdown.h"
#include "clock/ClockDesk.h"
#include "clock/ClockHost.h"
#include "clock/GameTimeSender.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_db.h"
#include "db/cDB.h"
#include "demogen/BenchGame.h"
#include "demogen/DemoGen.h"
#include "events/cGoals.h"
#include "events/cPenaltys.h"
#include "model/GameSheetHost.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "ui/clock/ClockWindows.h"
#include "ui/main/EventWatch.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MaskedEdit.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <optional>

namespace {

class MainWindowBenchSetup {
public:
    MainWindowBenchSetup() {
        // The program's own start from the database on (options, code tables, the main window built and
        // loaded), so that every load below finds what the program's loads find.
        m_game = PrepareBenchProgramFolder(m_dir.path());
        SetStyleNames();
        ReleaseDB();
        OpenDataAndMainWindow();
        if (!Vellacor_lib::DatabaseUsable())
            qFatal("the benchmarks' database could not be opened");
        MainForm->show();
        const QDeadlineTimer deadline(10000);
        while (!MainForm->mskSpielnummer->isEnabled() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    const DemoGen::BenchGame& game() const { return m_game; }
    // Makes the game a rule-check game (type 1, both teams in the game's league) or one of a type that the
    // rules do not apply to (type 2); -1 gives it its own type back. Its stored results are removed.
    void setRuleCheck(int on) const {
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("benchtype"));
            db.setDatabaseName(m_dir.filePath(QStringLiteral("Vellacor.db")));
            db.open();
            QSqlQuery q(db);
            if (m_type < 0) {
                q.exec(QStringLiteral("SELECT Typ FROM tbSpiel WHERE Nr = %1").arg(m_game.nr));
                m_type = q.next() ? q.value(0).toInt() : 0;
            }
            q.exec(QStringLiteral("UPDATE tbSpiel SET Typ = %1 WHERE Nr = %2")
                       .arg(on < 0 ? m_type
                            : on   ? 1
                                   : 2)
                       .arg(m_game.nr));
            q.exec(QStringLiteral(
                       "UPDATE tbTeam SET Liga = (SELECT Liga FROM tbSpiel WHERE Nr = %1) WHERE Nr IN "
                       "(SELECT Heim FROM tbSpiel WHERE Nr = %1 UNION SELECT Gast FROM tbSpiel WHERE "
                       "Nr = %1)")
                       .arg(m_game.nr));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("benchtype"));
        removeResults();
    }
    // Removes the game's stored results (the next load writes them all).
    void removeResults() const {
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("benchresults"));
            db.setDatabaseName(m_dir.filePath(QStringLiteral("Vellacor.db")));
            db.open();
            QSqlQuery q(db);
            q.exec(
                QStringLiteral("DELETE FROM tbSpiel_Spieler_Berechtigung WHERE Spiel = %1").arg(m_game.nr));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("benchresults"));
    }
    qint64 storedResults() const {
        qint64 n = 0;
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("benchrows"));
            db.setDatabaseName(m_dir.filePath(QStringLiteral("Vellacor.db")));
            db.open();
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT COUNT(*) FROM tbSpiel_Spieler_Berechtigung WHERE Spiel = %1")
                       .arg(m_game.nr));
            n = q.next() ? q.value(0).toLongLong() : 0;
        }
        QSqlDatabase::removeDatabase(QStringLiteral("benchrows"));
        return n;
    }

private:
    QTemporaryDir m_dir;
    DemoGen::BenchGame m_game;
    mutable int m_type = -1;
};

MainWindowBenchSetup& setup() {
    static MainWindowBenchSetup s;
    return s;
}

// The window built whole, its grid pages with the window itself, as the start-up built it before.
class EagerMainWindow : public frmMain {
public:
    EagerMainWindow() { EnsureGridPages(); }
};

// The main window built, loaded and shown as the start-up does (the database already open), until the window
// is idle again; "build" is the constructor's share, "paint" the time until the game-number box first shows
// enabled (the first paint done). state.range(0) = 1 builds the window whole (EagerMainWindow). The window of
// the other benchmarks is replaced by the one built last.
void BuildToFirstPaint(benchmark::State& state) {
    setup();
    double built = 0;
    double painted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MainForm->UnloadingByCode = true;
        delete MainForm;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        MainForm = state.range(0) ? new EagerMainWindow : new frmMain;
        built += double(clock.nsecsElapsed()) / 1e6;
        std::optional<qint64> paint;
        new EventWatch(MainForm->mskSpielnummer, QEvent::Paint, [&paint, &clock]() {
            if (!paint && MainForm->mskSpielnummer->isEnabled())
                paint = clock.nsecsElapsed();
        });
        MainForm->Form_Load();
        MainForm->show();
        const QDeadlineTimer deadline(10000);
        while (!MainForm->mskSpielnummer->isEnabled() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 1);
        if (!paint)
            state.SkipWithError("no first paint");
        else
            painted += double(*paint) / 1e6;
    }
    state.counters["build_ms"] = benchmark::Counter(built, benchmark::Counter::kAvgIterations);
    state.counters["paint_ms"] = benchmark::Counter(painted, benchmark::Counter::kAvgIterations);
}

// Makes the box's code count as new again without saving, as the download dialog does.
void ForgetLoadedGame() {
    CurrentMatch().setLeitzahl(QString());
    MainForm->mnLastLeitzahl = 0;
    MainForm->mskSpielnummer->setText(QString());
}

void LoadByEnter(benchmark::State& state, bool removeResults) {
    const QString code = setup().game().leitzahl;
    for (auto _ : state) {
        state.PauseTiming();
        if (removeResults)
            setup().removeResults();
        ForgetLoadedGame();
        MainForm->mskSpielnummer->setFocus();
        state.ResumeTiming();
        QTest::keyClicks(MainForm->mskSpielnummer, code);
        QTest::keyClick(MainForm->mskSpielnummer, Qt::Key_Return);
        if (OpenGame.AppState != 5 || CurrentMatch().Leitzahl() != code)
            state.SkipWithError("the game did not load");
    }
}

void LoadGameByEnter(benchmark::State& state) {
    LoadByEnter(state, false);
}

// The load of the benchmarks' game with the eligibility check of both rosters (state.range(0) = 1: the
// results stored by the previous load, as when a game is opened again; 2: no results stored yet, each load
// writes them all) or without it (0).
void LoadRuleCheckGameByEnter(benchmark::State& state) {
    setup().setRuleCheck(state.range(0) > 0 ? 1 : 0);
    LoadByEnter(state, state.range(0) == 2);
    int checked = 0;
    int locked = 0;
    for (const auto& list : {HeimTeam().Spieler(), GastTeam().Spieler()})
        for (const auto& p : list->NewEnum()) {
            checked += 1;
            locked += p->IsLocked() ? 1 : 0;
        }
    state.counters["players"] = checked;
    state.counters["locked"] = locked;
    state.counters["rows"] = double(setup().storedResults());
    setup().setRuleCheck(-1);
}

void LoadMatchOnly(benchmark::State& state) {
    const int nr = setup().game().nr;
    for (auto _ : state) {
        ResetCurrentMatch();
        ResetTeams();
        CurrentMatch().Init(nr);
        HeimTeam().InitTeamPlayers(CurrentMatch());
        GastTeam().InitTeamPlayers(CurrentMatch());
    }
}

void UpdateGoalsThirtyGoals(benchmark::State& state) {
    setup();
    ForgetLoadedGame();
    MainForm->mskSpielnummer->setText(setup().game().leitzahl);
    MainForm->LoadGame();
    const std::shared_ptr<cGoals> goals = CurrentMatch().HeimTore();
    while (goals->Count(true) < 30)
        goals->Add(setup().game().nr, 100 * (goals->Count(true) + 1), 0, 0, 0, true, 0, 0, 0, 0, 0, 0, 0, 0,
                   0, 0, 0, 0, 0);
    for (auto _ : state)
        MainForm->UpdateGoals(true);
}

void ClickCell(DataGrid* g, int row, int col) {
    if (!g->isVisible()) {
        MainForm->mnuMatch_Click(1);
        QApplication::processEvents();
    }
    g->view()->setFocus();
    const QRect r = g->view()->visualRect(g->view()->model()->index(row, col));
    QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
}

void TypeCell(DataGrid* g, int row, int col, const QString& text) {
    ClickCell(g, row, col);
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
}

void CommitTypedGoalRow(benchmark::State& state) {
    setup();
    ForgetLoadedGame();
    MainForm->mskSpielnummer->setFocus();
    QTest::keyClicks(MainForm->mskSpielnummer, setup().game().leitzahl);
    QTest::keyClick(MainForm->mskSpielnummer, Qt::Key_Return);
    MainForm->activateWindow();
    QTest::qWaitForWindowActive(MainForm);
    // The header complete, so that the save chain's check finds nothing to show.
    CurrentMatch().setTorrichter2Name(QStringLiteral("079 000 00 00"));
    MainForm->mnuMatch_Click(1);
    QApplication::processEvents();
    DataGrid* g = MainForm->grdToreHeim;
    const std::shared_ptr<cGoals> goals = CurrentMatch().HeimTore();
    const int before = goals->Count(true);
    qint32 scorer = 0;
    for (const auto& p : CurrentMatch().HeimSpieler()->NewEnum())
        if (p->SpielerNr() > 0) {
            p->setSpielt(true);
            scorer = p->SpielerNr();
            break;
        }
    MainForm->cboSpielerHeim_InitColumnProps();
    // A countdown in the third period when the guests serve no penalty (that would show the penalty grid).
    int countdown = 1900;
    while (countdown > 0 && CurrentMatch().GastStrafen()->PenaltyExist(qint16(6000 - countdown)) > 0)
        countdown -= 100;
    const QString time = QString::number(countdown);
    for (auto _ : state) {
        state.PauseTiming();
        const int row = g->rows();
        TypeCell(g, row, 0, time);
        TypeCell(g, row, 3, QString::number(scorer));
        state.ResumeTiming();
        // Leaving the grid for the guest grid commits the row.
        ClickCell(MainForm->grdToreGast, 0, 3);
        state.PauseTiming();
        if (goals->Count(true) != before + 1) {
            qWarning().noquote() << MsgBoxService::shownPrompts().join(QLatin1Char('\n'));
            state.SkipWithError("the goal was not stored");
            break;
        }
        while (goals->Count(true) > before)
            goals->Remove(goals->Count(true));
        CurrentMatch().Update();
        MainForm->UpdateGoals(true);
        state.ResumeTiming();
    }
}

BENCHMARK(BuildToFirstPaint)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The start of the main window once the database is open: built, loaded (Form_Load) and shown until its
// first paint has run (the game-number box enabled); the window is taken down untimed and the loaded
// window's registrations are put back. It runs last.
void StartToFirstPaint(benchmark::State& state) {
    frmMain* const loaded = (setup(), MainForm);
    frmCounter* const counter = CounterForm;
    frmGameTimes* const gameTimes = GameTimesForm;
    frmStartStoppButton* const startStopp = StartStoppForm;
    ClockHost* const clockHost = GetClockHost();
    ClockDesk* const clockDesk = GetClockDesk();
    GameSheetHost* const sheet = GetGameSheetHost();
    for (auto _ : state) {
        auto* form = new frmMain;
        MainForm = form;
        form->Form_Load();
        form->show();
        const QDeadlineTimer deadline(10000);
        while (!form->mskSpielnummer->isEnabled() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        state.PauseTiming();
        if (!form->mskSpielnummer->isEnabled())
            state.SkipWithError("the first paint did not run");
        form->UnloadingByCode = true;
        delete form;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainForm = loaded;
        CounterForm = counter;
        GameTimesForm = gameTimes;
        StartStoppForm = startStopp;
        SetClockHost(clockHost);
        SetClockDesk(clockDesk);
        SetGameSheetHost(sheet);
        state.ResumeTiming();
    }
}

// One clock window built and loaded as the main window's load builds it (state.range(0): 0 the game clock
// window, 1 the start/stop window, 2 the assignment dialog), to tell each window's share of the start; the
// window is taken down untimed and the loaded window's clock windows are put back. It runs after the start.
void BuildClockWindow(benchmark::State& state) {
    setup();
    frmCounter* const counter = CounterForm;
    frmGameTimes* const gameTimes = GameTimesForm;
    frmStartStoppButton* const startStopp = StartStoppForm;
    for (auto _ : state) {
        QWidget* window = nullptr;
        if (state.range(0) == 0) {
            auto* w = new frmCounter(MainForm);
            w->Form_Load();
            window = w;
        } else if (state.range(0) == 1) {
            auto* w = new frmStartStoppButton(MainForm);
            w->Form_Load();
            window = w;
        } else {
            auto* w = new frmGameTimes(MainForm);
            w->Form_Load();
            window = w;
        }
        state.PauseTiming();
        delete window;
        CounterForm = counter;
        GameTimesForm = gameTimes;
        StartStoppForm = startStopp;
        if (counter)
            SetCurrentSender(&counter->Sender());
        state.ResumeTiming();
    }
}

BENCHMARK(LoadGameByEnter)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(LoadRuleCheckGameByEnter)
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(LoadMatchOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(UpdateGoalsThirtyGoals)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(CommitTypedGoalRow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(StartToFirstPaint)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BuildClockWindow)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
