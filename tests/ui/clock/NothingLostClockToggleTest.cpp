// The toolbar's game-time switch shows and hides the clock controls only: the clock keeps its mode, its time
// and whether it runs, and the stored log keeps every record as it was; a later start and stop add records of
// their own.
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "events/cGameTime.h"
#include "ui/clock/ClockWindowFixture.h"
#include "ui/clock/frmStartStoppButton.h"

#include <QLabel>
#include <QPushButton>

namespace {

class NothingLostClockToggleTest : public ClockWindowFixture {
protected:
    // Every stored record of the game with all its fields, by number.
    QStringList storedLog() const {
        return openDemo()->rows(
            QStringLiteral(
                "SELECT ZeitTyp, Zeit, Periode, RealZeitUTC, Status, AktionsTyp, UniqueID, LastUpdate, "
                "IsDeleted, Transfered, LastTransfered FROM tbSpielZeit WHERE Spiel = %1 ORDER BY "
                "RealZeitUTC, ZeitTyp")
                .arg(nr));
    }
    QStringList uniqueIds() const {
        return openDemo()->rows(
            QStringLiteral("SELECT UniqueID FROM tbSpielZeit WHERE Spiel = %1 ORDER BY RealZeitUTC, ZeitTyp")
                .arg(nr));
    }
    // "ZeitTyp|Zeit" of the stored records, oldest first.
    QStringList typesAndTimes() const {
        return openDemo()->rows(
            QStringLiteral(
                "SELECT ZeitTyp, Zeit FROM tbSpielZeit WHERE Spiel = %1 ORDER BY RealZeitUTC, ZeitTyp")
                .arg(nr));
    }
    // What the clock shows and holds.
    QString clockState() const {
        const GameClock& clock = CounterForm->Clock();
        return QStringList{QString::number(clock.mnGameSeconds),
                           clock.msAbsTime,
                           clock.msCdTime,
                           QString::number(OpenGame.TimeMode),
                           clock.IsRunning() ? "running" : "standing",
                           CounterForm->cmdTimer->text(),
                           StartStoppWindow()->cmdTimer->text()}
            .join(QLatin1Char('|'));
    }
    void startStop(qint64 runMs) {
        QTest::mouseClick(form->cmdTimer, Qt::LeftButton);
        ASSERT_TRUE(CounterForm->Clock().IsRunning());
        TestClock::advanceMs(runMs);
        CounterForm->Clock().GameTime_Timer();
        QTest::mouseClick(form->cmdTimer, Qt::LeftButton);
        ASSERT_FALSE(CounterForm->Clock().IsRunning());
    }
    // The toolbar's game-time switch, clicked twice (off and on where the usage hides the controls).
    void switchTwice() {
        form->tbVellacor_ButtonClick(29);
        form->tbVellacor_ButtonClick(29);
        QCoreApplication::processEvents();
    }
};

TEST_F(NothingLostClockToggleTest, TheSwitchKeepsAStoppedClockAndItsLogInEveryUsage) {
    openGameOfToday();
    form->ShowTimerControls(true);
    // Start at 00:00, stop at 00:05.
    startStop(5'000);
    ASSERT_EQ(CounterForm->Clock().mnGameSeconds, 5);
    const QStringList log = storedLog();
    ASSERT_EQ(log.size(), 2);
    const QString state = clockState();
    // Off and on in each usage: start/stop, none, incidents, and start/stop again.
    for (const qint32 usage : {Vellacor_lib::GameTimeInputStartStop, Vellacor_lib::GameTimeInputNone,
                               Vellacor_lib::GameTimeInputIncidents, Vellacor_lib::GameTimeInputStartStop}) {
        SCOPED_TRACE(usage);
        Vellacor_lib::GameTimeInputType = usage;
        switchTwice();
        Vellacor_lib::GameTimeInputType = Vellacor_lib::GameTimeInputStartStop;
        form->ShowTimerControls(true, false);
        EXPECT_EQ(clockState(), state);
        EXPECT_EQ(storedLog(), log) << "no record rewritten";
    }
    // The next start counts on from 00:05 and writes records of its own: every second is kept.
    TestClock::advance(30);
    startStop(7'000);
    EXPECT_EQ(CounterForm->Clock().mnGameSeconds, 12);
    const QStringList after = storedLog();
    ASSERT_EQ(after.size(), 4);
    EXPECT_EQ(after.mid(0, 2), log);
    const QStringList ids = uniqueIds();
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 4) << "four records, four UniqueIDs";
    EXPECT_EQ(typesAndTimes(), QStringList({"1|0", "2|5", "1|5", "2|12"}));
}

TEST_F(NothingLostClockToggleTest, ARunningClockRunsOnThroughTheSwitch) {
    openGameOfToday();
    form->ShowTimerControls(true);
    QTest::mouseClick(form->cmdTimer, Qt::LeftButton);
    ASSERT_TRUE(CounterForm->Clock().IsRunning());
    TestClock::advanceMs(4'000);
    CounterForm->Clock().GameTime_Timer();
    const QStringList log = storedLog();
    switchTwice();
    EXPECT_TRUE(CounterForm->Clock().IsRunning());
    EXPECT_EQ(storedLog(), log);
    TestClock::advanceMs(6'000);
    CounterForm->Clock().GameTime_Timer();
    EXPECT_EQ(CounterForm->Clock().mnGameSeconds, 10) << "the seconds around the switch are kept";
    QTest::mouseClick(form->cmdTimer, Qt::LeftButton);
    EXPECT_EQ(typesAndTimes(), QStringList({"1|0", "2|10"}));
}

} // namespace
