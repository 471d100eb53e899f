// The game clock without a window: the choice of the time mode, the game's time window, the period limits,
// the tick against a millisecond clock, and the entries that it writes to a real tbSpielZeit.
#include "clock/GameClock.h"
#include "clock/ClockHostSpy.h"
#include "clock/GameClockFixture.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "events/GameTimeDb.h"
#include "model/Vellacor_lib_rules.h"

#include <QTimer>

using namespace Vellacor_lib;

namespace {

using GameClockTest = GameClockFixture;

// Each row passes a match number, a game-of-today value, a status and the admin flag, then checks
// the mode and the live flag. Match 0 gives mode 2 and live. A game not of today gives mode 2, not
// live, or mode 1 for an administrator at -1. On the day, status 11 gives mode 0, and status 12
// gives mode 2 except for an administrator, who gets 0.
TEST_F(GameClockTest, TimeModeTable) {
    const struct {
        qint32 match;
        int today;
        qint32 status;
        bool admin;
        qint32 mode;
        bool live;
    } cases[] = {
        {0, 0, 1, false, 2, true},    {0, 0, 1, true, 2, true},     {812, 1, 1, false, 2, false},
        {812, -1, 1, true, 1, false}, {812, 0, 11, false, 0, true}, {812, 0, 12, false, 2, true},
        {812, 0, 12, true, 0, true},
    };
    for (const auto& c : cases) {
        // The flag is seeded true, so a row expecting false shows that the function clears it.
        bool live = true;
        EXPECT_EQ(GameClock::TimeModeFor(c.match, c.today, c.status, c.admin, live), c.mode)
            << c.match << " " << c.today << " " << c.status << " " << c.admin;
        EXPECT_EQ(live, c.live) << c.match << " " << c.today << " " << c.status << " " << c.admin;
    }
}

// GameOfToday returns -1 from six hours after the start on: a 14:00 start gives 0 up to 19:59:59
// and -1 at 20:00. A start on another calendar day gives 1 before that bound, as with 23:00 on the
// 9th seen at 04:59:59 on the 10th.
TEST_F(GameClockTest, GameOfTodayAndRunningGameAtTheirBoundaries) {
    const struct {
        QDateTime start;
        QDateTime now;
        int expected;
    } days[] = {
        {local(2027, 3, 10, 14, 0), local(2027, 3, 10, 14, 0), 0},
        {local(2027, 3, 10, 14, 0), local(2027, 3, 10, 19, 59, 59), 0},
        {local(2027, 3, 10, 14, 0), local(2027, 3, 10, 20, 0), -1},
        {local(2027, 3, 11, 14, 0), local(2027, 3, 10, 20, 0), 1},
        {local(2027, 3, 9, 23, 0), local(2027, 3, 10, 4, 59, 59), 1},
        {local(2027, 3, 9, 23, 0), local(2027, 3, 10, 5, 0), -1},
    };
    for (const auto& d : days) {
        CurrentMatch().setAnfang(d.start);
        TestClock::set(d.now);
        EXPECT_EQ(clock.GameOfToday(), d.expected)
            << d.start.toString().toStdString() << " " << d.now.toString().toStdString();
    }
    // IsRunningGame reads the clock's own real time, not Now(). It holds from 180 s before the
    // start to six hours after, both ends included.
    const QDateTime start = local(2027, 3, 10, 20, 0);
    CurrentMatch().setAnfang(start);
    const struct {
        QDateTime real;
        bool running;
    } times[] = {{start.addSecs(-181), false},
                 {start.addSecs(-180), true},
                 {start.addSecs(6 * 3600), true},
                 {start.addSecs(6 * 3600 + 1), false}};
    for (const auto& t : times) {
        clock.mdRealDateTime = t.real;
        EXPECT_EQ(clock.IsRunningGame(), t.running) << t.real.toString().toStdString();
    }
    // Match number 0 counts as no game loaded, even at the start time.
    CurrentMatch().setNr(0);
    clock.mdRealDateTime = start;
    EXPECT_FALSE(clock.IsRunningGame()) << "no game loaded";
}

// Periods last 1200 s and the overtime 300 s (the fixture's 5:00), so period 2 spans 1200 to 2400
// and overtime period 4 spans 3600 to 3900. Seconds plus increment are held inside the period:
// 1195+10 becomes 1200, 1210-20 becomes 1200, and 3890+20 becomes 3900.
TEST_F(GameClockTest, PeriodLimitsOfTheRunningClock) {
    CurrentMatch().setOvertimes(1);
    const struct {
        qint16 seconds, increment, period, status, expected;
        const char* what;
    } cases[] = {
        {0, -5, 1, 1, 0, "below 0"},
        {100, 5, 1, 1, 105, "inside the period"},
        {1195, 10, 1, 1, 1200, "across the period end"},
        {1200, 1, 1, 1, 1200, "held at the end"},
        {1210, -20, 2, 3, 1200, "into an earlier period"},
        {1300, -50, 2, 3, 1250, "back inside the period"},
        {2400, 0, 3, 5, 2400, "standing at the start"},
        {3890, 20, 4, 7, 3900, "beyond the end of the overtime"},
        {3700, 30, 4, 7, 3730, "inside the overtime"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameClock::CheckForMaxPeriodGameTime(c.seconds, c.increment, c.period, c.status),
                  c.expected)
            << c.what;
}

// The clock starts at 20:05:00.250 and is ticked at uneven steps. After every tick it must equal
// the whole seconds elapsed, capped at 1200. The first steps give 1500 ms → 1, 3000 → 3, 4003 → 4
// and 5000 → 5, and the 7 s gap jumps to 12 at once.
TEST_F(GameClockTest, TickFollowsTheRealTimeWithoutDrift) {
    TestClock::set(QDateTime(QDate(2027, 3, 10), QTime(20, 5, 0, 250)));
    clock.SetClockState(0, 1, false);
    clock.ToggleGameTimeTimer(true);
    ASSERT_TRUE(clock.IsRunning());
    const QDateTime begin = Now();
    // Ticks 1.5 s apart, a few late ones and a 7 s gap; the clock must equal the whole seconds elapsed.
    const qint64 steps[] = {1500, 1500, 1003, 997, 7000, 1500, 1499, 1501, 2, 998};
    int i = 0;
    // The loop runs about 100 s past the period end to show that the clock holds at 1200.
    while (begin.msecsTo(Now()) < 1300 * 1000) {
        TestClock::advanceMs(steps[i++ % std::size(steps)]);
        clock.GameTime_Timer();
        const qint64 elapsed = begin.msecsTo(Now()) / 1000;
        ASSERT_EQ(clock.mnGameSeconds, std::min<qint64>(elapsed, 1200))
            << "after " << begin.msecsTo(Now()) << " ms";
    }
    EXPECT_EQ(clock.msCdTime, QStringLiteral("00:00")) << "a running period ends on 00:00";
}

// AppState 4 stands for a slider drag and 3 for a status set from code. From 60 s, the 5 s of the
// drag show nothing until the next tick adds them with its 1.2 s, giving 66. The 4 s under state 3
// are dropped, so the next 1 s tick only reaches 67.
TEST_F(GameClockTest, DragAddsItsSecondsWithTheNextTickAndBusyStatesDropThem) {
    TestClock::set(QDateTime(QDate(2027, 3, 10), QTime(20, 5, 0)));
    clock.SetClockState(60, 1, false);
    clock.ToggleGameTimeTimer(true);
    OpenGame.AppState = 4;
    TestClock::advance(5);
    clock.GameTime_Timer();
    EXPECT_EQ(clock.mnGameSeconds, 60) << "no time while the slider is dragged";
    OpenGame.AppState = 5;
    TestClock::advanceMs(1200);
    clock.GameTime_Timer();
    EXPECT_EQ(clock.mnGameSeconds, 66) << "the drag's seconds come with the next tick";
    OpenGame.AppState = 3;
    TestClock::advance(4);
    clock.GameTime_Timer();
    OpenGame.AppState = 5;
    TestClock::advanceMs(1000);
    clock.GameTime_Timer();
    EXPECT_EQ(clock.mnGameSeconds, 67) << "status set from code: its interval is dropped";
}

// The 600 ms are cut off the real time, and the entry is in the table at once. A second call with
// the same type and game time before status 9 returns the same object and changes its stored row.
TEST_F(GameClockTest, CreateGameTimeWritesOverwritesOrLeavesTheLog) {
    const QDateTime t(QDate(2027, 3, 10), QTime(20, 10, 0, 600));
    auto first = clock.CreateGameTime(GameTimeStart, 1, QStringLiteral("512"), t, 1, 0,
                                      cGameTime::ZeroDateText(), false, GameActionStartStopp);
    ASSERT_EQ(log->Count(), 1);
    EXPECT_EQ(first->RealZeit().time().msec(), 0) << "real times are whole seconds";
    ASSERT_EQ(rows().size(), 1);
    const QString stored = rows().first();

    // Same game time and type before status 9: the entry is overwritten in the log and in the table.
    auto again = clock.CreateGameTime(GameTimeStart, 1, QStringLiteral("512"), t.addSecs(30), 1, 0,
                                      cGameTime::ZeroDateText(), false, GameActionStartStopp);
    EXPECT_EQ(again, first);
    EXPECT_EQ(log->Count(), 1);
    ASSERT_EQ(rows().size(), 1);
    EXPECT_NE(rows().first(), stored);

    // At status 9 and above with Start/Stopp input the existing entry stays; a fresh object is returned.
    const QStringList before = rows();
    // At status 9 with Start/Stopp input, neither the log nor the table changes. The returned
    // entry is a new object with an empty UniqueID.
    auto fresh = clock.CreateGameTime(GameTimeStart, 1, QStringLiteral("512"), t.addSecs(60), 9, 0,
                                      cGameTime::ZeroDateText(), false, GameActionStartStopp);
    EXPECT_NE(fresh, first);
    EXPECT_EQ(fresh->UniqueID(), QString());
    EXPECT_EQ(log->Count(), 1);
    EXPECT_EQ(rows(), before);

    // Another game time: a new entry.
    clock.CreateGameTime(GameTimeStopp, 1, QStringLiteral("730"), t.addSecs(200), 1, 0,
                         cGameTime::ZeroDateText(), false, GameActionStartStopp);
    EXPECT_EQ(log->Count(), 2);
    EXPECT_EQ(rows().size(), 2);
}

// GetRealtimeByGametime shifts the entry's real time by the game-time difference. From 10:00 at
// 20:30:00, 9:30 lies 30 s earlier and 11:05 lies 65 s later.
TEST_F(GameClockTest, RealTimesOfGameTimes) {
    const QDateTime real(QDate(2027, 3, 10), QTime(20, 30, 0));
    add(*log, {GameTimeStopp, 1000, real, 1, GameActionStartStopp});
    EXPECT_EQ(GameClock::GetRealtimeByGametime(*log->Item(1), 930), real.addSecs(-30))
        << "negative difference";
    EXPECT_EQ(GameClock::GetRealtimeByGametime(*log->Item(1), 1105), real.addSecs(65));

    // The period end is counted from a Start entry, so without one no time is returned.
    EXPECT_FALSE(clock.GetPeriodEndRealtimeByGameTime(1200).isValid()) << "no Start in the log";
    // A Start at 9:00 and 20:25 puts the end of 20:00 of play eleven minutes later, at 20:36.
    add(*log, {GameTimeStart, 900, real.addSecs(-300), 1, GameActionStartStopp});
    log->SortByTime();
    clock.mdRealDateTime = real;
    OpenGame.AppState = 5;
    // With the clock at 20:30 and idle, the 20:36 end is still ahead, so no time is returned; in
    // AppState 3 it is returned.
    EXPECT_FALSE(clock.GetPeriodEndRealtimeByGameTime(1200).isValid()) << "the period end is still ahead";
    OpenGame.AppState = 3;
    EXPECT_EQ(clock.GetPeriodEndRealtimeByGameTime(1200), real.addSecs(-300 + 11 * 60));

    // The earliest entry sets no lower bound; a later one does.
    qint16 seconds = 300;
    QDateTime d = real.addSecs(-1000);
    const cGameTime& earliest = *log->Item(log->GetIndex(1));
    GameClock::CheckForValidTimeSeconds(earliest, seconds);
    GameClock::CheckForValidRealtime(earliest, d);
    EXPECT_EQ(seconds, 300);
    EXPECT_EQ(d, real.addSecs(-1000));
    const cGameTime& later = *log->Item(log->GetIndex(2));
    // The later entry, at game time 10:00, raises 300 s to 600 s and moves the real time up to its
    // own.
    GameClock::CheckForValidTimeSeconds(later, seconds);
    GameClock::CheckForValidRealtime(later, d);
    EXPECT_EQ(seconds, 600);
    EXPECT_EQ(d, later.RealZeit());
}

// In time mode 1 the clock stands at the game's start, even three days early. Once the simulation
// runs it counts whole elapsed seconds from there (7.4 s → 7). Pausing freezes it, and resuming
// counts on from the frozen time.
TEST_F(GameClockTest, SimulatedClockStandsContinuesAndIsSetByHand) {
    const QDateTime start = CurrentMatch().Anfang();
    TestClock::set(start.addDays(-3));
    OpenGame.TimeMode = 1;
    clock.SetSimulationRunning(true, false);
    clock.RealTime_Timer();
    EXPECT_EQ(clock.mdRealDateTime, start) << "standing at the game's start";
    TestClock::advance(30);
    clock.RealTime_Timer();
    EXPECT_EQ(clock.mdRealDateTime, start) << "still standing";

    clock.chkSimulationTime_Click(true);
    // Two ticks with no time passing must not move the clock.
    clock.RealTime_Timer();
    clock.RealTime_Timer();
    TestClock::advanceMs(7400);
    clock.RealTime_Timer();
    EXPECT_EQ(clock.mdRealDateTime, start.addSecs(7)) << "counting from the start";

    clock.chkSimulationTime_Click(false);
    TestClock::advance(60);
    clock.RealTime_Timer();
    EXPECT_EQ(clock.mdRealDateTime, start.addSecs(7)) << "paused";
    clock.chkSimulationTime_Click(true);
    clock.RealTime_Timer();
    TestClock::advance(5);
    clock.RealTime_Timer();
    EXPECT_EQ(clock.mdRealDateTime, start.addSecs(12)) << "continues from the frozen time";

    // The real-time label's double-click: a date sets the simulated time, anything else changes nothing.
    MsgBoxService::clear();
    MsgBoxService::queueInput(QStringLiteral("kein Datum"));
    clock.lblRealTimeInfo_DblClick();
    EXPECT_EQ(clock.mdRealDateTime, start.addSecs(12));
    // A date in this dd.MM.yyyy HH:mm:ss form sets the simulated real time, which then counts on
    // and shows as 18:30:04.
    MsgBoxService::queueInput(QStringLiteral("11.03.2027 18:30:00"));
    clock.lblRealTimeInfo_DblClick();
    const QDateTime set(QDate(2027, 3, 11), QTime(18, 30));
    EXPECT_EQ(clock.mdRealDateTime, set);
    TestClock::advance(4);
    clock.RealTime_Timer();
    EXPECT_EQ(clock.mdRealDateTime, set.addSecs(4)) << "counts on from the time set";
    EXPECT_EQ(clock.presenter().view().realTimeText, QStringLiteral("18:30:04"));

    // Off: no time at all.
    OpenGame.TimeMode = 2;
    // Mode 2 shows -:- on the next tick.
    clock.RealTime_Timer();
    EXPECT_EQ(clock.presenter().view().realTimeText, QStringLiteral("-:-"));
}

// Without an entry only the prefix comes back. With an entry the number, time and type word are
// appended. Display mode 1 shows the game time 523 as 05:23, and mode 2 shows it as 14:37, which
// is 20:00 minus 5:23.
TEST_F(GameClockTest, StatusTextOfAnEntry) {
    const QDateTime real(QDate(2027, 3, 10), QTime(20, 30, 0));
    add(*log, {GameTimeStart, 523, real, 1, GameActionStartStopp});
    add(*log, {GameTimeHeartbeat, -1, real, 1, GameActionHeartbeat});
    clock.mnStatus = 1;
    const QString prefix = QStringLiteral("Spielzeit erfasst");
    EXPECT_EQ(clock.GetGameTimeStatusText(prefix), prefix);
    OpenGame.TimeEntryMode = 1;
    EXPECT_EQ(clock.GetGameTimeStatusText(prefix, log->Item(1).get()),
              prefix + QStringLiteral(" (Nr. 1, 05:23, ") + GetTimeTypeWord(1) + QLatin1Char(')'));
    OpenGame.TimeEntryMode = 2;
    EXPECT_EQ(clock.GetGameTimeStatusText(prefix, log->Item(1).get()),
              prefix + QStringLiteral(" (Nr. 1, 14:37, ") + GetTimeTypeWord(1) + QLatin1Char(')'));
    EXPECT_TRUE(clock.GetGameTimeStatusText(prefix, log->Item(2).get())
                    .endsWith(GetTimeTypeWord(4) + QLatin1Char(')')));
}

// With three regular periods, period 5 at status 7 is the second overtime (5 - 3). The host is
// asked with that number and answers it back, and a regular status counts 0. Without a host the
// result is 0 and locked is set true again.
TEST_F(GameClockTest, OvertimeOfAStatusAndPeriod) {
    ClockHostSpy host;
    SetClockHost(&host);
    bool locked = true;
    EXPECT_EQ(clock.GetOvertimesByStateAndPeriod(7, 5, locked), 2) << "the second overtime";
    EXPECT_EQ(clock.GetOvertimesByStateAndPeriod(3, 2, locked), 0) << "a regular status counts none";
    EXPECT_EQ(host.overtimesAsked, (QList<QPair<qint16, qint16>>{{7, 2}, {3, 0}}));
    SetClockHost(nullptr);
    EXPECT_EQ(clock.GetOvertimesByStateAndPeriod(7, 5, locked), 0) << "without the main window";
    EXPECT_TRUE(locked);
}

} // namespace
