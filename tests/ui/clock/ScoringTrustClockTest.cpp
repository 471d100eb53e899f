// The game clock loses no time: stops between ticks keep their part of a second over a whole game, and a
// change of the computer's time moves neither the running clock nor the simulated one. Driven through the
// clock window's start/stop button in the main window of the demo season; the stored Stopp entries prove it.
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Vellacor_lib_general.h"
#include "model/Vellacor_lib_gametime.h"
#include "ui/clock/ClockWindowFixture.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

class ScoringTrustClockTest : public ClockWindowFixture {
protected:
    // The latest game time of the stored Stopp entries, "mm:ss".
    QString lastStoppTime() const {
        const QStringList r = openDemo()->rows(
            QStringLiteral("SELECT Zeit FROM tbSpielZeit WHERE Spiel = %1 AND ZeitTyp = 2 ORDER BY Zeit DESC")
                .arg(nr));
        return r.isEmpty() ? QString() : Vellacor_lib::FormatGameTime(r.first());
    }
    // Lets the clock run for ms, its timer ticking every full second of the run.
    void runFor(qint64 ms) {
        GameClock& clock = CounterForm->Clock();
        for (; ms >= 1000; ms -= 1000) {
            TestClock::advanceMs(1000);
            clock.GameTime_Timer();
        }
        TestClock::advanceMs(ms);
    }
    void clickTimer() { QTest::mouseClick(CounterForm->cmdTimer, Qt::LeftButton); }
};

TEST_F(ScoringTrustClockTest, StopsBetweenTicksLoseNothingOverAWholeGame) {
    const struct {
        const char* what;
        qint16 status;
        qint32 startSeconds;
        int stops;
        qint64 runMs;
    } cases[] = {
        {"stops after less than a tick", 1, 0, 100, 700},
        {"60 stops after 10.6 s", 1, 0, 60, 10'600},
        {"second period, 30 stops after 39.9 s", 3, 1200, 30, 39'900},
        {"third period, 33 stops after 36.35 s", 5, 2400, 33, 36'350},
    };
    openGameOfToday();
    GameClock& clock = CounterForm->Clock();
    for (const auto& c : cases) {
        CurrentMatch().setStatus(quint8(c.status));
        clock.SetClockState(qint16(c.startSeconds), c.status, false);
        ASSERT_TRUE(CounterForm->cmdTimer->isEnabled()) << c.what;
        qint64 ran = 0;
        for (int i = 0; i < c.stops; ++i) {
            clickTimer();
            ASSERT_TRUE(clock.IsRunning()) << c.what << " stop " << i;
            runFor(c.runMs);
            ran += c.runMs;
            clickTimer();
            ASSERT_FALSE(clock.IsRunning()) << c.what << " stop " << i;
            ASSERT_EQ(clock.mnGameSeconds, c.startSeconds + ran / 1000) << c.what << " after stop " << i;
        }
        EXPECT_EQ(lastStoppTime(), Vellacor_lib::SecondsToTime(qint16(c.startSeconds + ran / 1000)))
            << c.what;
    }
}

TEST_F(ScoringTrustClockTest, AChangeOfTheComputersTimeMovesNothing) {
    const struct {
        const char* what;
        int mode; // the option button: 0 LIVE, 1 Simulation
        qint64 step;
    } cases[] = {
        {"LIVE, 5 s back", 0, -5},
        {"LIVE, an hour forward", 0, 3600},
        {"LIVE, a day back", 0, -86400},
        {"Simulation, 5 s back", 1, -5},
        {"Simulation, an hour forward", 1, 3600},
    };
    openGameOfToday();
    GameClock& clock = CounterForm->Clock();
    qint16 start = 0;
    for (const auto& c : cases) {
        start = qint16(start + 100);
        if (OpenGame.TimeMode != c.mode)
            QTest::mouseClick(CounterForm->optTimeMode[c.mode], Qt::LeftButton);
        ASSERT_EQ(OpenGame.TimeMode, c.mode) << c.what;
        clock.SetClockState(start, 1, false);
        clickTimer();
        ASSERT_TRUE(clock.IsRunning()) << c.what;
        runFor(61'000);
        ASSERT_EQ(clock.mnGameSeconds, start + 61) << c.what;
        clock.RealTime_Timer();
        const QDateTime realBefore = clock.mdRealDateTime;

        // The system time steps while the clock runs: the next ticks count only the time that ran.
        TestClock::stepWall(c.step);
        runFor(1000);
        EXPECT_EQ(clock.mnGameSeconds, start + 62) << c.what;
        runFor(2500);
        EXPECT_EQ(clock.mnGameSeconds, start + 64) << c.what;
        if (c.mode == 1) {
            clock.RealTime_Timer();
            EXPECT_EQ(realBefore.secsTo(clock.mdRealDateTime), 3) << c.what << ": the simulated time";
        }

        // And while it stands: the stop keeps its half second, the start counts on from there.
        clickTimer();
        EXPECT_EQ(clock.mnGameSeconds, start + 64) << c.what;
        TestClock::stepWall(-c.step);
        clickTimer();
        runFor(1000);
        EXPECT_EQ(clock.mnGameSeconds, start + 65) << c.what;
        runFor(500);
        clickTimer();
        EXPECT_FALSE(clock.IsRunning()) << c.what;
        EXPECT_EQ(clock.mnGameSeconds, start + 66) << c.what << ": 66.0 s ran";
        EXPECT_EQ(lastStoppTime(), Vellacor_lib::SecondsToTime(qint16(start + 66))) << c.what;
    }
}

TEST_F(ScoringTrustClockTest, ASuspendWhileTheClockRunsCountsAsElapsed) {
    openGameOfToday();
    GameClock& clock = CounterForm->Clock();
    clock.SetClockState(0, 1, false);
    clickTimer();
    runFor(10'400);
    // The computer sleeps for two minutes: no tick, the running time goes on.
    TestClock::advanceMs(120'000);
    runFor(1000);
    EXPECT_EQ(clock.mnGameSeconds, 131);
    clickTimer();
    EXPECT_EQ(lastStoppTime(), QStringLiteral("02:11"));
}

} // namespace
