// The entries that the game clock writes by itself, against a real tbSpielZeit with Now() set: heartbeats
// around the scheduled start, the status entry after a change of the match status, and the incidents of the
// event buttons.
#include "clock/ClockHostSpy.h"
#include "clock/GameClockFixture.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "events/GameTimeDb.h"
#include "events/cGoals.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/Vellacor_lib_rules.h"

#include <QTimer>

using namespace Vellacor_lib;

namespace {

// Each test gets a clock with game times enabled and the spy as the clock's host, so the events
// and live checks the clock reports can be counted. The period length of 2000 reads as 20:00,
// which is 1200 s, the value the end-of-period test expects.
class ClockEntriesTest : public GameClockFixture {
protected:
    void SetUp() override {
        GameClockFixture::SetUp();
        // When the base fixture skips the test there is no log or clock to set up, so the rest of
        // SetUp is not run.
        if (IsSkipped())
            return;
        GameTimeEnabled = true;
        CurrentMatch().setDauerDrittel(2000);
        SetClockHost(&host);
    }
    void TearDown() override {
        // AdminMode and GameTimeEnabled are program-wide values that the cases change, so they are
        // put back here. The spy is a member of this fixture, so it is detached first.
        SetClockHost(nullptr);
        AdminMode = false;
        GameTimeEnabled = false;
        GameClockFixture::TearDown();
    }
    // Ticks the real-time and heartbeat timers every 5 s from `from` to `to`, both included, the clock loaded
    // in the minute before `from`; the real times of the heartbeats written.
    QList<QDateTime> heartbeats(const QDateTime& from, const QDateTime& to,
                                const std::function<void(const QDateTime&)>& beforeTick = nullptr) {
        // Marking the minute before `from` as the last heartbeat minute makes the first ticked
        // minute count as new. For `from` 19:41:00 that is 19:40, so 19:41 is not treated as used
        // up.
        clock.mdLastHeartbeatMinute =
            QDateTime(from.date(), QTime(from.time().hour(), from.time().minute())).addSecs(-60);
        // Ticks at from, from+5 s and so on up to `to`. From 19:41:00 to 19:43:00 gives 120/5+1 =
        // 25 ticks, the live-check count the condition test expects.
        for (QDateTime t = from; t <= to; t = t.addSecs(5)) {
            TestClock::set(t);
            // The hook runs after Now() is set but before the timers fire, so it changes the
            // program state that this very tick sees.
            if (beforeTick)
                beforeTick(t);
            clock.RealTime_Timer();
            clock.HeartbeatTime_Timer();
        }
        QList<QDateTime> out;
        for (const auto& gt : log->NewEnum())
            if (gt->ZeitTyp() == GameTimeHeartbeat)
                out << gt->RealZeit();
        // The list is sorted so the comparison with the expected list does not depend on the order
        // in which the log enumerates its entries.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The clock running in the first period since a Start at 00:00 at 20:00:00.
    void runningFirstPeriod(const QDateTime& now) {
        // Leaves a Start at game time 0 and real time 20:00 in the log and the match at status 1.
        // The clock is set to the seconds elapsed since 20:00, so at 20:25 it holds 1500 s, past
        // the 1200 s period.
        add(*log, {GameTimeStart, 0, local(2027, 3, 10, 20, 0), 1, GameActionStartStopp});
        log->SortByTime();
        CurrentMatch().setStatus(1);
        TestClock::set(now);
        clock.SetClockState(qint16(local(2027, 3, 10, 20, 0).secsTo(now)), 1, false);
        // Starting the game-time timer and firing one real-time tick make the clock run at `now`
        // before any status change.
        clock.ToggleGameTimeTimer(true);
        clock.RealTime_Timer();
    }
    ClockHostSpy host;
};

// Puts each clock time on the given day, keeping the order of the list.
QList<QDateTime> At(const QDate& d, std::initializer_list<QTime> times) {
    QList<QDateTime> out;
    for (const QTime& t : times)
        out << QDateTime(d, t);
    return out;
}

// With a 19:45 start the heartbeats 19:27 to 19:52, five minutes apart, all lie in 19:25 to 19:55,
// from twenty minutes before the start to ten after. The second and third cases hit those ends
// exactly: 19:22 for a 19:42 start and 19:57 for a 19:47 start.
TEST_F(ClockEntriesTest, HeartbeatsInTheHalfHourAroundTheStart) {
    const QDate day(2027, 3, 10);
    const struct {
        QTime start;
        QTime from;
        QTime to;
        QList<QDateTime> expected;
    } cases[] = {
        {QTime(19, 45), QTime(19, 15), QTime(20, 5),
         At(day, {QTime(19, 27), QTime(19, 32), QTime(19, 37), QTime(19, 42), QTime(19, 47), QTime(19, 52)})},
        // The window's first and last minute, both ends included, on the first tick of the minute only.
        {QTime(19, 42), QTime(19, 22), QTime(19, 23), At(day, {QTime(19, 22)})},
        {QTime(19, 47), QTime(19, 57), QTime(19, 58), At(day, {QTime(19, 57)})},
        {QTime(19, 47), QTime(19, 57, 5), QTime(19, 58), {}},
    };
    for (const auto& c : cases) {
        // Each case starts on an empty log at status 0, so only its own heartbeats are compared.
        log->RemoveAll();
        CurrentMatch().setAnfang(QDateTime(day, c.start));
        CurrentMatch().setStatus(0);
        EXPECT_EQ(heartbeats(QDateTime(day, c.from), QDateTime(day, c.to)), c.expected)
            << c.start.toString().toStdString() << " from " << c.from.toString().toStdString();
    }
    // rows() reads the table, so this checks that the heartbeats were stored and not only put in
    // the log. The first row is checked for its fixed leading fields and the status 0, action 7
    // pair.
    const auto stored = rows();
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_TRUE(stored.first().startsWith(QStringLiteral("4|-1|0|"))) << stored.first().toStdString();
    EXPECT_TRUE(stored.first().contains(QStringLiteral("|0|7|"))) << "status 0, action 7";
}

// Each case resets every condition to its passing value and then breaks one. It ticks from
// 19:41:00 to 19:43:00, around the heartbeat minute 19:42 of a 19:45 start. One heartbeat is
// expected when all conditions hold and none otherwise.
TEST_F(ClockEntriesTest, NoHeartbeatOutsideItsConditions) {
    const QDateTime start = local(2027, 3, 10, 19, 45);
    CurrentMatch().setAnfang(start);
    // Around the heartbeat minute 19:42.
    const QDateTime from = local(2027, 3, 10, 19, 41, 0);
    const struct {
        const char* what;
        std::function<void()> set;
        qsizetype written;
    } cases[] = {
        {"every condition met", [] {}, 1},
        {"administrator mode", [] { AdminMode = true; }, 0},
        {"Simulation", [] { OpenGame.TimeMode = 1; }, 0},
        {"clock off", [] { OpenGame.TimeMode = 2; }, 0},
        {"status 1", [] { CurrentMatch().setStatus(1); }, 0},
        {"no input type", [] { GameTimeInputType = GameTimeInputNone; }, 0},
        {"game times disabled", [] { GameTimeEnabled = false; }, 0},
        {"busy", [] { OpenGame.AppState = 2; }, 0},
    };
    for (const auto& c : cases) {
        log->RemoveAll();
        AdminMode = false;
        OpenGame.TimeMode = 0;
        OpenGame.AppState = 5;
        GameTimeEnabled = true;
        GameTimeInputType = GameTimeInputStartStop;
        CurrentMatch().setStatus(0);
        c.set();
        // The counter is reset per case because the spy counts the live-indicator check of every
        // tick, whether a heartbeat is written or not: 25 ticks each.
        host.liveChecks = 0;
        EXPECT_EQ(heartbeats(from, from.addSecs(120)).size(), c.written) << c.what;
        EXPECT_EQ(host.liveChecks, 25) << c.what << ": the live indicator is checked on every tick";
    }
    // A minute is used up by its first tick: busy then, idle five seconds later, still no heartbeat.
    log->RemoveAll();
    AdminMode = false;
    OpenGame.TimeMode = 0;
    CurrentMatch().setStatus(0);
    // 19:47 is two minutes past the start and inside the window. Only its first tick, at 19:47:00,
    // is busy; the 11 later idle ticks of that minute must still write nothing.
    const QDateTime minute = start.addSecs(2 * 60);
    const auto written = heartbeats(minute, minute.addSecs(55),
                                    [&](const QDateTime& t) { OpenGame.AppState = t == minute ? 2 : 5; });
    EXPECT_TRUE(written.isEmpty());
}

// The period started at 20:00 with 20:00 of play, so it ends at real time 20:20. At 20:25 that end
// lies behind the clock, and the Stopp is dated 20:20, counted from the Start. At 20:15 the end
// lies ahead, and the Stopp takes the clock's own 20:15. In both cases the Stopp carries 2000 and
// the clock stops at 1200 s, even from 900 s at 20:15.
TEST_F(ClockEntriesTest, EndOfAPeriodWritesItsStoppAtThePeriodEnd) {
    // The period end lies behind the clock's real time: counted from the Start. Ahead of it: the clock's.
    const struct {
        QDateTime now;
        QDateTime real;
    } cases[] = {{local(2027, 3, 10, 20, 25), local(2027, 3, 10, 20, 20)},
                 {local(2027, 3, 10, 20, 15), local(2027, 3, 10, 20, 15)}};
    for (const auto& c : cases) {
        log->RemoveAll();
        runningFirstPeriod(c.now);
        CurrentMatch().setStatus(2);
        clock.UpdateTimeViaState();
        log->SortByTime();
        // The log holds the Start from runningFirstPeriod plus the new Stopp, which the test reads
        // as Item(1).
        ASSERT_EQ(log->Count(), 2) << c.now.toString().toStdString();
        const auto stopp = log->Item(1);
        EXPECT_EQ(stopp->ZeitTyp(), GameTimeStopp);
        EXPECT_EQ(stopp->Zeit(), 2000);
        EXPECT_EQ(stopp->PeriodeNr(), 1);
        EXPECT_EQ(stopp->Status(), 2);
        EXPECT_EQ(stopp->AktionsTyp(), GameActionStartStopp);
        EXPECT_EQ(stopp->RealZeit(), c.real) << c.now.toString().toStdString();
        EXPECT_FALSE(clock.IsRunning());
        EXPECT_EQ(clock.mnGameSeconds, 1200);
    }
    EXPECT_EQ(host.lastEvents.last(), GameActionStartStopp);
    // rows() counts the table, so both entries are stored without any separate save.
    EXPECT_EQ(rows().size(), 2) << "written at once";

    // The same status again: the Stopp is there already; nothing more is written.
    clock.UpdateTimeViaState();
    // Setting the same status again must not add a second Stopp.
    EXPECT_EQ(log->Count(), 2);
    // The next period begins: a Start at 20:00 and the clock runs.
    CurrentMatch().setStatus(3);
    clock.UpdateTimeViaState();
    log->SortByTime();
    ASSERT_EQ(log->Count(), 3);
    EXPECT_EQ(log->Item(1)->ZeitTyp(), GameTimeStart);
    // The new Start continues at 2000, where the first period ended, and belongs to period 2.
    EXPECT_EQ(log->Item(1)->Zeit(), 2000);
    EXPECT_EQ(log->Item(1)->PeriodeNr(), 2);
    EXPECT_TRUE(clock.IsRunning());
}

// Home has three goals and guest two valid ones plus one revoked at 6100; counting the revoked
// goal would make it 3:3. Without draws the game is decided, so the Stopp lands at the host's last
// goal, 6214. That is 62:14, which is 134 s into the overtime begun at 60:00 (3600 s), at real
// time 21:32:14 with the clock at 3734 s.
TEST_F(ClockEntriesTest, OvertimeDecidedByAGoalEndsAtThatGoal) {
    CurrentMatch().setOvertimes(1);
    CurrentMatch().setMitUnentschieden(false);
    for (int i = 0; i < 3; ++i)
        CurrentMatch().HeimTore()->Add(kMatch, qint16(1000 + i), 0, 0, 0, true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0, 0, 0);
    for (int i = 0; i < 2; ++i)
        CurrentMatch().GastTore()->Add(kMatch, qint16(2000 + i), 0, 0, 0, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0, 0, 0);
    // A revoked goal does not count.
    CurrentMatch().GastTore()->Add(kMatch, 6100, 0, 0, 0, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    // The spy returns this as the game time of the last goal.
    host.lastGoal = 6214;
    const QDateTime otStart = local(2027, 3, 10, 21, 30);
    add(*log, {GameTimeStart, 6000, otStart, 7, GameActionStartStopp});
    log->SortByTime();
    CurrentMatch().setStatus(7);
    TestClock::set(otStart.addSecs(300));
    // Five minutes of real time have passed since the overtime Start, but by game time the clock
    // is only 134 s in. The Stopp's real time follows the game time counted from the Start, not
    // Now().
    clock.SetClockState(3600 + 134, 7, false);
    clock.ToggleGameTimeTimer(true);
    clock.RealTime_Timer();
    CurrentMatch().setStatus(10);
    clock.UpdateTimeViaState();
    log->SortByTime();
    ASSERT_EQ(log->Count(), 2);
    EXPECT_EQ(log->Item(1)->Zeit(), 6214);
    EXPECT_EQ(log->Item(1)->ZeitTyp(), GameTimeStopp);
    EXPECT_EQ(log->Item(1)->RealZeit(), otStart.addSecs(134));
    EXPECT_EQ(clock.mnGameSeconds, 3734);

    // A draw is a result: the end of the overtime instead.
    log->Remove(1);
    CurrentMatch().setMitUnentschieden(true);
    CurrentMatch().setStatus(7);
    // The clock is put back to 134 s into the overtime at status 7 before the status change is
    // repeated.
    clock.SetClockState(3600 + 134, 7, false);
    CurrentMatch().setStatus(10);
    clock.UpdateTimeViaState();
    log->SortByTime();
    ASSERT_EQ(log->Count(), 2);
    // With draws allowed the Stopp goes to the overtime's end, 6500: 60:00 plus the fixture's 5:00
    // overtime.
    EXPECT_EQ(log->Item(1)->Zeit(), 6500);
}

// Each case restarts the first period with Start/Stopp input and then switches to the case's input
// type and status. A count of 1 means only the Start is there. A count of 2 means one more entry,
// whose type, game time, period, action and status are then compared.
TEST_F(ClockEntriesTest, WhichStatusesAndInputTypesWriteAnEntry) {
    const struct {
        qint32 input;
        quint8 status;
        qint32 count;
        quint8 type;
        qint16 zeit;
        qint16 period;
        quint8 action;
    } cases[] = {
        {1, 13, 1, 0, 0, 0, 0},
        {1, 14, 2, GameTimeStopp, -1, 0, GameActionStartStopp},
        {2, 14, 2, GameTimeIncident, -1, 0, GameActionStatus},
        {2, 2, 2, GameTimeIncident, 2000, 1, GameActionStatus},
        {0, 2, 1, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        log->RemoveAll();
        GameTimeInputType = GameTimeInputStartStop;
        runningFirstPeriod(local(2027, 3, 10, 20, 25));
        GameTimeInputType = c.input;
        CurrentMatch().setStatus(c.status);
        clock.UpdateTimeViaState();
        const std::string label = std::to_string(c.input) + "/" + std::to_string(c.status);
        ASSERT_EQ(log->Count(), c.count) << label;
        if (c.count < 2)
            continue;
        const auto e = log->NewEnum();
        // The extra entry may enumerate before or after the Start at game time 0, so whichever
        // entry is not that Start is taken.
        const auto entry =
            e.first()->ZeitTyp() == GameTimeStart && e.first()->Zeit() == 0 ? e.last() : e.first();
        EXPECT_EQ(entry->ZeitTyp(), c.type) << label;
        EXPECT_EQ(entry->Zeit(), c.zeit) << label;
        EXPECT_EQ(entry->PeriodeNr(), c.period) << label;
        EXPECT_EQ(entry->AktionsTyp(), c.action) << label;
        EXPECT_EQ(entry->Status(), c.status) << label;
    }
}

// AppState 3 stands for a status set from code: no entry is written and mnStatus stays 1. With the
// clock off the status is still taken over from the match, again without an entry.
TEST_F(ClockEntriesTest, NoEntryWhileTheStatusIsSetByCodeOrTheClockIsOff) {
    runningFirstPeriod(local(2027, 3, 10, 20, 25));
    CurrentMatch().setStatus(2);
    OpenGame.AppState = 3;
    clock.UpdateTimeViaState();
    EXPECT_EQ(log->Count(), 1);
    EXPECT_EQ(clock.mnStatus, 1) << "left alone";
    OpenGame.AppState = 5;
    OpenGame.TimeMode = 2;
    clock.UpdateTimeViaState();
    EXPECT_EQ(log->Count(), 1);
    EXPECT_EQ(clock.mnStatus, 2) << "re-seeded from the match";
    // Not a running game (long after the start): only the display moves.
    OpenGame.TimeMode = 0;
    // 08:00 the next day is more than six hours after the 20:00 start, so this is no running game.
    // Status 3 reaches the clock and the seconds stay at 1200, but no Start is logged.
    TestClock::set(local(2027, 3, 11, 8, 0));
    clock.RealTime_Timer();
    CurrentMatch().setStatus(3);
    clock.UpdateTimeViaState();
    EXPECT_EQ(log->Count(), 1);
    EXPECT_EQ(clock.mnGameSeconds, 1200);
    EXPECT_EQ(clock.mnStatus, 3);
}

// The real time is set on the clock directly, and every written incident must carry it. Writing
// happens with time mode 0 or 1, input 2 and status 1, 11 or 5. Input 1 or 0, time mode 2, and
// statuses 0 and 12 write nothing.
TEST_F(ClockEntriesTest, EventButtonsWriteIncidentsOnlyInIncidentInputOfARunningGame) {
    clock.mdRealDateTime = local(2027, 3, 10, 20, 15, 3);
    const struct {
        qint32 timeMode;
        qint32 input;
        quint8 status;
        bool written;
    } cases[] = {{0, 2, 1, true},  {0, 2, 11, true}, {1, 2, 5, true},  {0, 1, 3, false},
                 {0, 0, 3, false}, {2, 2, 3, false}, {0, 2, 0, false}, {0, 2, 12, false}};
    for (const auto& c : cases) {
        OpenGame.TimeMode = c.timeMode;
        GameTimeInputType = c.input;
        CurrentMatch().setStatus(c.status);
        // The log is not cleared between cases, so the count is compared against its size before
        // the button press.
        const qint32 before = log->Count();
        const auto entry = clock.AddGameTimeIncident(GameActionGoal);
        const std::string label =
            std::to_string(c.timeMode) + "/" + std::to_string(c.input) + "/" + std::to_string(c.status);
        ASSERT_EQ(log->Count(), before + (c.written ? 1 : 0)) << label;
        if (!c.written)
            continue;
        EXPECT_EQ(entry->ZeitTyp(), GameTimeIncident) << label;
        EXPECT_EQ(entry->Zeit(), -1) << label;
        // The expected period comes from GetPeriodOfStatus, so each status is checked through the
        // rules rather than against a fixed number.
        EXPECT_EQ(entry->PeriodeNr(), GetPeriodOfStatus(1, c.status)) << label;
        EXPECT_EQ(entry->RealZeit(), clock.mdRealDateTime) << label;
        EXPECT_EQ(entry->Status(), c.status) << label;
        EXPECT_TRUE(entry->IsNotAssigned()) << label;
    }
    // Three cases wrote an entry, and rows() reads the table, so each incident was stored as it
    // was made.
    EXPECT_EQ(rows().size(), 3) << "each written at once";
}

} // namespace
