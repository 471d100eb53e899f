// The game clock under load, offscreen. Goals (medians, Release): one GameTime tick plus one RealTime tick
// with the presenter updating the clock window and the toolbar's copies, under 1 ms; a refill of the log
// grid with 300 entries (rows, styles, one paint), under 30 ms.
#include "BenchDb.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/Vellacor_lib_general.h"
#include "events/cGameTimes.h"
#include "model/cMatch.h"
#include "ui/clock/ClockWindows.h"
#include "ui/widgets/DataGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A stand-in owner with the toolbar's clock controls, and the clock window on a running first period.
struct ClockRig {
    QWidget owner;
    // Also published through the global CounterForm; main sets that global back to null before it
    // returns.
    frmCounter* counter = nullptr;
    // Builds the three timer buttons, the adjust check box and the real-time field under fixed
    // object names, shows the owner, then creates, loads and shows the counter window.
    ClockRig() {
        auto* row = new QHBoxLayout(&owner);
        for (const char* name : {"cmdTimerMinus", "cmdTimer", "cmdTimerPlus"}) {
            auto* b = new QPushButton(&owner);
            b->setObjectName(QLatin1String(name));
            row->addWidget(b);
        }
        auto* adjust = new QCheckBox(&owner);
        adjust->setObjectName(QStringLiteral("chkAdjustRealtime"));
        auto* real = new QLineEdit(&owner);
        real->setObjectName(QStringLiteral("txtRealtime"));
        row->addWidget(adjust);
        row->addWidget(real);
        owner.show();
        counter = new frmCounter(&owner);
        // Set before Form_Load, so the global already names this window while it loads.
        CounterForm = counter;
        counter->Form_Load();
        counter->show();
        // Handles the pending show and layout events here, in setup, rather than inside a timed
        // iteration.
        QApplication::processEvents();
    }
};

void GameAndRealTimeTicks(benchmark::State& state) {
    ClockRig rig;
    CurrentMatch().setStatus(1);
    TestClock::set(CurrentMatch().Anfang().addSecs(600));
    OpenGame.AppState = 5;
    // The match is set to status 1 and the test clock to 600 s after its start before Init, so the
    // clock starts from that state.
    rig.counter->Init();
    GameClock& clock = rig.counter->Clock();
    clock.ToggleGameTimeTimer(true);
    for (auto _ : state) {
        // Resetting the clock and advancing the test clock stay outside the measured time.
        state.PauseTiming();
        // Keep the clock inside its period.
        if (clock.mnGameSeconds > 1100)
            clock.SetClockState(0, 1, false);
        // One tick pair per simulated second: each iteration moves the test clock 1000 ms ahead.
        TestClock::advanceMs(1000);
        state.ResumeTiming();
        clock.GameTime_Timer();
        clock.RealTime_Timer();
    }
}

void RefillThreeHundredEntries(benchmark::State& state) {
    ClockRig rig;
    auto log = std::make_shared<cGameTimes>();
    const QDateTime start = CurrentMatch().Anfang();
    for (int i = 0; i < 300; ++i) {
        // The type cycles 1, 2, 3, 4 (i = 5 gives 2). Types 1 and 2 get a time of (i * 7) % 6000,
        // e.g. 70 for i = 10; types 3 and 4 get -1.
        const quint8 type = quint8(1 + i % 4);
        log->Add(qint16(i + 1), type, type <= 2 ? qint16((i * 7) % 6000) : qint16(-1), 1,
                 start.addSecs(i * 20), 1, qint16(i % 2), cGameTime::ZeroDateText(), i % 9 == 0,
                 type <= 2   ? 1
                 : type == 3 ? 3
                             : 7,
                 0, Vellacor_lib::NewGuid());
    }
    // The refill reads from this log, so every iteration rebuilds the grid from the same 300
    // entries.
    rig.counter->Clock().moGameTimes = log;
    for (auto _ : state) {
        rig.counter->ReloadGameTimes();
        // repaint paints at once instead of scheduling a paint, so the paint counts in the
        // iteration.
        rig.counter->grdGameTime->repaint();
    }
}

BENCHMARK(GameAndRealTimeTicks)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(RefillThreeHundredEntries)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

// The offscreen platform is used only when the caller has not chosen one, and it must be set
// before QApplication is built.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Lives until main returns, so the database folder outlasts every benchmark.
    QTemporaryDir home;
    // No benchmark runs when the database cannot be connected.
    if (!OpenBenchDb(home.path()))
        return 1;
    // Set once before any benchmark, so every ClockRig loads the same match: number 1 and three
    // regular periods.
    Vellacor_lib::GameTimeEnabled = true;
    Vellacor_lib::GameTimeInputType = Vellacor_lib::GameTimeInputStartStop;
    SetStyleNames();
    CurrentMatch().setNr(1);
    CurrentMatch().setRegulaerePerioden(3);
    CurrentMatch().setAnfang(QDateTime(QDate(2027, 3, 10), QTime(20, 0)));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Each rig that set this pointer went out of scope when its benchmark ended.
    CounterForm = nullptr;
    return 0;
}
