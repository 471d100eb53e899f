// The game clock window in the main window of the demo season: the mode of a game of today, start and stop
// written to tbSpielZeit and listed newest first, the status question, the end of a period, the toolbar's
// copy of the start/stop button, a closed game and the close box.
#include "clock/ClockHostSpy.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Vellacor_lib_general.h"
#include "events/cGameTimes.h"
#include "model/CodeTables.h"
#include "ui/clock/ClockWindowFixture.h"
#include "ui/widgets/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSlider>
#include <QTableView>
#include <QToolButton>

namespace {

// Adds a helper to the window fixture that reads whether a log grid cell is drawn in italic, using
// the model's font role.
class ClockWindowTest : public ClockWindowFixture {
protected:
    // Asks the view's model, so it sees the font the grid hands out for that cell. An unset font
    // role yields a default QFont, which is not italic.
    bool italic(int row, int col) const {
        return CounterForm->grdGameTime->view()
            ->model()
            ->index(row, col)
            .data(Qt::FontRole)
            .value<QFont>()
            .italic();
    }
};

TEST_F(ClockWindowTest, InitChoosesLiveAndClicksWriteStartAndStopp) {
    openGameOfToday();
    // A game of today in its first period opens in mode 0, LIVE.
    EXPECT_EQ(OpenGame.TimeMode, 0);
    EXPECT_TRUE(CounterForm->optTimeMode[0]->isChecked());
    // LIVE keeps the run's transfer switch as automatic transfer has it.
    for (const qint32 transfer : {2, 1}) {
        Vellacor_lib::GameTimeTransfer = transfer;
        CounterForm->Init();
        EXPECT_EQ(CounterForm->chkTransferOnOff->isChecked(), transfer == 2) << transfer;
    }
    ASSERT_TRUE(CounterForm->cmdTimer->isEnabled());

    // The first click starts the clock and stores a Start (type 1).
    QTest::mouseClick(CounterForm->cmdTimer, Qt::LeftButton);
    EXPECT_TRUE(CounterForm->Clock().IsRunning());
    EXPECT_EQ(storedTypes(), QStringList({"1"}));
    // One tick 65.4 s later shows 65 s; the fraction is dropped.
    TestClock::advanceMs(65'400);
    CounterForm->Clock().GameTime_Timer();
    EXPECT_EQ(CounterForm->Clock().mnGameSeconds, 65);
    EXPECT_TRUE(CounterForm->cmdTimer->text().endsWith(QStringLiteral(" ..."))) << "running";

    // The second click stops the clock and stores a Stopp (type 2).
    QTest::mouseClick(CounterForm->cmdTimer, Qt::LeftButton);
    EXPECT_FALSE(CounterForm->Clock().IsRunning());
    EXPECT_EQ(storedTypes(), QStringList({"1", "2"}));
    DataGrid* grid = CounterForm->grdGameTime;
    ASSERT_EQ(grid->rows(), 2);
    // The grid lists newest first: row 0 is the Stopp, Nr 2, with 01:05 in column 4 for its 65 s.
    EXPECT_EQ(grid->text(0, 1), StopWord) << "newest first";
    EXPECT_EQ(grid->text(0, 0), QStringLiteral("2"));
    EXPECT_EQ(grid->text(1, 1), StartWord);
    EXPECT_EQ(grid->text(0, 4), QStringLiteral("01:05"));
    EXPECT_TRUE(italic(0, 1)) << "not yet sent";
    // The caption carries the entry count, here " (2)".
    EXPECT_EQ(grid->caption(), LoadResString(2809) + QStringLiteral(" (2)"));

    // The toolbar shows the same button and the clock's real time.
    CounterForm->Clock().RealTime_Timer();
    // The toolbar's real time field matches the window's label and the test clock, shown as
    // HH:mm:ss.
    EXPECT_EQ(form->txtRealtime->text(), CounterForm->lblRealTimeInfo->text());
    EXPECT_EQ(form->txtRealtime->text(), Now().toString(QStringLiteral("HH:mm:ss")));
    EXPECT_EQ(form->cmdTimer->text(), CounterForm->cmdTimer->text());
    EXPECT_EQ(form->cmdTimer->styleSheet(), CounterForm->cmdTimer->styleSheet());
    EXPECT_TRUE(form->cmdTimer->styleSheet().contains(QStringLiteral("#ff8080"))) << "standing: light red";
    // The toolbar copy of the button acts like the window's own.
    QTest::mouseClick(form->cmdTimer, Qt::LeftButton);
    EXPECT_TRUE(CounterForm->Clock().IsRunning()) << "the toolbar's button starts the clock";
    EXPECT_TRUE(form->cmdTimer->styleSheet().contains(QStringLiteral("#80ff80"))) << "running: light green";
}

TEST_F(ClockWindowTest, StatusMismatchAsksAndNoChangesNothing) {
    openGameOfToday();
    // Status 3 does not match the clock's state, so the click asks first (title 5113) before doing
    // anything.
    CurrentMatch().setStatus(3);
    MsgBoxService::clear();
    MsgBoxService::queueAnswer(vbNo);
    CounterForm->HandleTimerClick();
    ASSERT_EQ(MsgBoxService::shown().size(), 1);
    EXPECT_EQ(MsgBoxService::shown().first().title, LoadResString(5113));
    // No leaves the clock standing, the table empty and the status at 3.
    EXPECT_FALSE(CounterForm->Clock().IsRunning());
    EXPECT_TRUE(storedTypes().isEmpty());
    EXPECT_EQ(CurrentMatch().Status(), 3);
}

TEST_F(ClockWindowTest, StopAtThePeriodEndAsksForTheNextStatus) {
    openGameOfToday();
    ClockHostSpy host;
    // A spy host records what the clock hands over to the window.
    SetClockHost(&host);
    GameClock& clock = CounterForm->Clock();
    clock.ToggleGameTimeTimer(true);
    // The display is set to 1200 s in period 1, which puts the countdown at 00:00, the end of the
    // period.
    clock.RefreshClockDisplay(1200, 1, true);
    ASSERT_EQ(clock.msCdTime, QStringLiteral("00:00"));
    MsgBoxService::clear();
    // Stopping at 00:00 asks question 2831 and passes status 2 to the host's lblStatus_Click.
    CounterForm->HandleTimerClick();
    ASSERT_EQ(MsgBoxService::shown().size(), 1);
    EXPECT_EQ(MsgBoxService::shown().first().prompt, LoadResString(2831));
    EXPECT_EQ(host.calls, QStringList({"lblStatus_Click(2)"}));
    EXPECT_TRUE(storedTypes().isEmpty()) << "the status change writes the period's entry";
    SetClockHost(form);
}

TEST_F(ClockWindowTest, AClosedGameDisablesEveryClockControl) {
    openGameOfToday();
    ASSERT_TRUE(CounterForm->cmdTimerPlus->isEnabled());
    // Status 12 with the game locked: LockForm must disable the clock controls of the window and
    // of the toolbar alike.
    CurrentMatch().setStatus(12);
    OpenGame.GameLocked = true;
    CounterForm->LockForm();
    for (QWidget* w : std::initializer_list<QWidget*>{
             CounterForm->cmdTimer, CounterForm->cmdTimerMinus, CounterForm->cmdTimerPlus,
             CounterForm->sldTimerAdjust, CounterForm->chkAdjustRealtime, CounterForm->grdGameTime,
             CounterForm->fNewGameTime, CounterForm->optTimeMode[0], CounterForm->optTimeMode[1],
             CounterForm->optTimeMode[2], CounterForm->chkTransferOnOff, form->cmdTimer, form->cmdTimerMinus,
             form->cmdTimerPlus, form->chkAdjustRealtime})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(ClockWindowTest, ClosingTheWindowHidesIt) {
    openGameOfToday();
    CounterForm->show();
    CounterForm->mbIsShow = true;
    // close() may refuse and hide, or close outright. Either way the window ends hidden, its shown
    // flag cleared, and the form object still there.
    EXPECT_TRUE(CounterForm->close() == false || !CounterForm->isVisible());
    EXPECT_FALSE(CounterForm->isVisible());
    EXPECT_FALSE(CounterForm->mbIsShow);
    ASSERT_NE(CounterForm, nullptr);
}

TEST_F(ClockWindowTest, AGameOfAnotherDayOrGameTimesOffLeaveTheClockOff) {
    const struct {
        bool enabled;
        qint64 daysLater;
        bool liveEnabled;
    } cases[] = {{true, 2, false}, {false, 0, true}};
    // Two cases end in mode 2. With game times enabled but the game two days away, LIVE cannot be
    // chosen. With game times disabled on the game's day, the LIVE option stays enabled.
    for (const auto& c : cases) {
        openGameOfToday();
        Vellacor_lib::GameTimeEnabled = c.enabled;
        // The test clock is moved relative to the game's start before Init, so Init sees the day.
        TestClock::set(CurrentMatch().Anfang().addDays(c.daysLater));
        CounterForm->Init();
        CounterForm->Clock().RealTime_Timer();
        EXPECT_EQ(OpenGame.TimeMode, 2) << c.enabled;
        EXPECT_EQ(CounterForm->optTimeMode[0]->isEnabled(), c.liveEnabled) << c.enabled;
        // No real time is shown, the start button is off, and a click writes nothing and leaves
        // app state 5.
        EXPECT_EQ(CounterForm->lblRealTimeInfo->text(), QStringLiteral("-:-")) << c.enabled;
        EXPECT_FALSE(CounterForm->cmdTimer->isEnabled()) << c.enabled;
        if (c.enabled)
            EXPECT_FALSE(CounterForm->chkTransferOnOff->isChecked()) << "the clock off: no transfer";
        CounterForm->HandleTimerClick();
        EXPECT_TRUE(storedTypes().isEmpty()) << c.enabled;
        EXPECT_EQ(OpenGame.AppState, 5) << c.enabled;
    }
}

TEST_F(ClockWindowTest, AnAdministratorGetsSimulationForAGameOfAnotherDay) {
    openGameOfToday();
    // In admin mode, a game three days away opens in mode 1, simulation, with LIVE disabled and
    // the simulation box shown but unchecked.
    Vellacor_lib::AdminMode = true;
    const QDateTime start = CurrentMatch().Anfang();
    TestClock::set(start.addDays(3));
    CounterForm->Init();
    EXPECT_EQ(OpenGame.TimeMode, 1);
    EXPECT_TRUE(CounterForm->optTimeMode[1]->isChecked());
    EXPECT_FALSE(CounterForm->optTimeMode[0]->isEnabled());
    EXPECT_TRUE(CounterForm->chkSimulationTime->isVisibleTo(CounterForm));
    EXPECT_FALSE(CounterForm->chkSimulationTime->isChecked()) << "the simulated clock stands after Init";
    TestClock::advance(20);
    CounterForm->Clock().RealTime_Timer();
    // The simulated clock stands: 20 s later, the real time label still shows the game's start.
    EXPECT_EQ(CounterForm->lblRealTimeInfo->text(), start.toString(QStringLiteral("HH:mm:ss")));

    // The first start sets the simulated time counting and stamps the game's start.
    CounterForm->HandleTimerClick();
    EXPECT_TRUE(CounterForm->chkSimulationTime->isChecked());
    EXPECT_EQ(storedTypes(), QStringList({"1"}));
    // The Start's RealZeit equals the game's start, although the test clock is three days and 20 s
    // later.
    EXPECT_EQ(CounterForm->Clock().moGameTimes->Item(1)->RealZeit(), start);
    TestClock::advance(30);
    CounterForm->Clock().RealTime_Timer();
    CounterForm->Clock().GameTime_Timer();
    // From then on the simulated time counts: 30 s later, both the real date time and the game
    // seconds have moved by 30.
    EXPECT_EQ(CounterForm->Clock().mdRealDateTime, start.addSecs(30));
    EXPECT_EQ(CounterForm->Clock().mnGameSeconds, 30);
}

TEST_F(ClockWindowTest, NoGameShowsNoTimeAndWritesNothing) {
    openWindow();
    Vellacor_lib::GameTimeEnabled = true;
    Vellacor_lib::GameTimeInputType = Vellacor_lib::GameTimeInputStartStop;
    // With no game opened, Init falls to mode 2 with empty labels, and a click adds no row.
    OpenGame.AppState = 5;
    CounterForm->Init();
    CounterForm->Clock().RealTime_Timer();
    EXPECT_EQ(OpenGame.TimeMode, 2);
    EXPECT_EQ(CounterForm->lblRealTimeInfo->text(), QStringLiteral("-:-"));
    EXPECT_EQ(CounterForm->lblPeriod->text(), QStringLiteral("-"));
    EXPECT_FALSE(CounterForm->cmdTimer->isEnabled());
    CounterForm->HandleTimerClick();
    EXPECT_EQ(CounterForm->grdGameTime->rows(), 0);
}

TEST_F(ClockWindowTest, ChangingTheModeOfARunningClockAsksFirst) {
    openGameOfToday();
    CounterForm->HandleTimerClick();
    ASSERT_TRUE(CounterForm->Clock().IsRunning());
    MsgBoxService::clear();
    // Cancel on the mode question (title 2846) keeps LIVE and the running clock, with only the
    // Start stored.
    MsgBoxService::queueAnswer(vbCancel);
    CounterForm->optTimeMode[2]->click();
    ASSERT_EQ(MsgBoxService::shown().size(), 1);
    EXPECT_EQ(MsgBoxService::shown().first().title, LoadResString(2846));
    EXPECT_EQ(OpenGame.TimeMode, 0);
    EXPECT_TRUE(CounterForm->optTimeMode[0]->isChecked());
    EXPECT_TRUE(CounterForm->Clock().IsRunning());
    EXPECT_EQ(storedTypes(), QStringList({"1"}));

    // OK switches to mode 2, which stops the clock and stores its Stopp; the start button is then
    // disabled.
    MsgBoxService::queueAnswer(vbOK);
    TestClock::advance(10);
    CounterForm->optTimeMode[2]->click();
    EXPECT_EQ(OpenGame.TimeMode, 2);
    EXPECT_FALSE(CounterForm->Clock().IsRunning());
    EXPECT_EQ(storedTypes(), QStringList({"1", "2"})) << "stopping writes its Stopp";
    EXPECT_FALSE(CounterForm->cmdTimer->isEnabled());
}

TEST_F(ClockWindowTest, LogGridRowsStylesAndServices) {
    openGameOfToday();
    Vellacor_lib::LoadActionTypes();
    cGameTimes& log = *CounterForm->Clock().moGameTimes;
    const QDateTime start = CurrentMatch().Anfang();
    const QString sent = start.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
    const struct {
        quint8 type;
        qint16 zeit;
        quint8 action;
        bool deleted;
        bool transferred;
    } entries[] = {{GameTimeStart, 0, GameActionStartStopp, false, true},
                   {GameTimeStopp, 412, GameActionStartStopp, false, false},
                   {GameTimeIncident, 412, GameActionStatus, false, true},
                   {GameTimeIncident, -1, GameActionGoal, false, false},
                   {GameTimeHeartbeat, -1, GameActionHeartbeat, false, true},
                   {GameTimeStart, 412, GameActionStartStopp, true, true}};
    int minute = 0;
    // Adds six entries, Nr 1 to 6, each a minute apart from the game's start. Sent entries carry
    // the start as ISO text and the others the zero date text. The set covers a Start, a Stopp, a
    // status incident, an incident without game time, a heartbeat and a deleted Start.
    for (const auto& e : entries)
        log.Add(qint16(log.Count() + 1), e.type, e.zeit, 1, start.addSecs(++minute * 60), 1,
                e.transferred ? 1 : 0, e.transferred ? sent : cGameTime::ZeroDateText(), e.deleted, e.action,
                0, Vellacor_lib::NewGuid());
    // Mode 2 (countdown typed) is set before the reload, so the absolute time column is shown as
    // computed.
    OpenGame.TimeEntryMode = 2;
    CounterForm->ReloadGameTimes();
    DataGrid* grid = CounterForm->grdGameTime;
    ASSERT_EQ(grid->rows(), 6);
    EXPECT_EQ(grid->caption(), LoadResString(2809) + QStringLiteral(" (6)"));
    const auto back = [grid](int row, int col) {
        const QVariant b = grid->view()->model()->index(row, col).data(Qt::BackgroundRole);
        return b.isValid() ? b.value<QBrush>().color() : QColor();
    };
    const auto font = [grid](int row, int col) {
        return grid->view()->model()->index(row, col).data(Qt::FontRole).value<QFont>();
    };
    // Each row by its kind: type colour (none for a Start or Stopp not yet sent), struck through when
    // deleted, italic until sent; the period and the computed absolute time grey.
    const QString statusAction = Vellacor_lib::ActionTypeList.Item(GameActionStatus);
    QSet<QString> kinds;
    int withoutTime = -1;
    int sentStart = -1;
    for (int r = 0; r < grid->rows(); ++r) {
        const QString word = grid->text(r, 1);
        const bool deleted = grid->text(r, 12) != QLatin1String("0");
        const bool transferred = grid->text(r, 13) != QLatin1String("0");
        // The expected background depends on the kind: 0x80FF80 for a sent Start, 0x8080FF for a
        // sent Stopp, none when unsent, 0x80FFFF for a heartbeat, 0xC0E0FF for a status incident
        // (found by its action name) and 0xC0C0FF for other incidents.
        quint32 colour = 0;
        if (word == StartWord)
            colour = transferred ? 0x80FF80 : 0;
        else if (word == StopWord)
            colour = transferred ? 0x8080FF : 0;
        else if (word == HeartbeatWord)
            colour = 0x80FFFF;
        else
            colour = grid->text(r, 9) == statusAction ? 0xC0E0FF : 0xC0C0FF;
        // Type, action and deleted mark form each row's key, so six distinct keys show that every
        // entry is listed once.
        kinds << word + grid->text(r, 9) + (deleted ? "x" : "");
        EXPECT_EQ(back(r, 1), colour ? vbColor(colour) : QColor()) << r;
        EXPECT_EQ(font(r, 1).strikeOut(), deleted) << r;
        EXPECT_EQ(font(r, 1).italic(), !transferred) << r;
        EXPECT_EQ(back(r, 3), vbColor(0xC0C0C0)) << "the period is grey";
        EXPECT_EQ(back(r, 4), vbColor(0xC0C0C0)) << "countdown typed: the absolute time is computed";
        // Remembers the incident without game time and the sent, undeleted Start for the checks
        // below.
        if (word == IncidentWord && grid->text(r, 4) == QLatin1String("-"))
            withoutTime = r;
        if (word == StartWord && transferred && !deleted)
            sentStart = r;
    }
    EXPECT_EQ(kinds.size(), 6);
    EXPECT_TRUE(grid->text(0, 0).toInt() == 6) << "the newest row carries the highest Nr";
    ASSERT_GE(withoutTime, 0);
    ASSERT_GE(sentStart, 0);
    EXPECT_EQ(grid->text(withoutTime, 2), QStringLiteral("-")) << "no game time";
    EXPECT_EQ(back(withoutTime, 1), vbColor(0xC0C0FF)) << "waits for its event";
    // Column 11 shows the sent stamp as dd.MM.yyyy HH:mm:ss, and "-" for unsent entries.
    EXPECT_EQ(grid->text(sentStart, 11), start.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    EXPECT_EQ(grid->text(withoutTime, 11), QStringLiteral("-"));
    // In mode 1 the absolute time is typed, so the grey moves to countdown column 2 and column 4
    // takes the type colour.
    OpenGame.TimeEntryMode = 1;
    grid->refresh();
    EXPECT_EQ(back(sentStart, 2), vbColor(0xC0C0C0)) << "absolute typed: the countdown is computed";
    EXPECT_EQ(back(sentStart, 4), vbColor(0x80FF80));

    // Selecting a deleted row offers to restore it.
    int deletedRow = -1;
    // Keeps the last row whose deleted flag is not "0".
    for (int r = 0; r < grid->rows(); ++r)
        if (grid->text(r, 12) != QLatin1String("0"))
            deletedRow = r;
    ASSERT_GE(deletedRow, 0);
    // Selecting a deleted row turns the delete button into restore (2871). A live row brings back
    // 1080 and selects only that row.
    CounterForm->SelectGridRow(deletedRow);
    EXPECT_EQ(CounterForm->cmdDelete->text(), LoadResString(2871));
    CounterForm->SelectGridRow(sentStart);
    EXPECT_EQ(CounterForm->cmdDelete->text(), LoadResString(1080));
    EXPECT_EQ(grid->selectedRows(), QList<int>({sentStart}));

    // The words name the types exactly; the actions follow the type.
    const struct {
        QString word;
        qint16 type;
    } words[] = {{StartWord, 1},           {StopWord, 2},
                 {IncidentWord, 3},        {HeartbeatWord, 4},
                 {StartWord.toLower(), 0}, {QStringLiteral("START "), 0}};
    // GetGameTimeType matches the words exactly, so lowercase or a trailing space gives 0.
    for (const auto& w : words)
        EXPECT_EQ(GetGameTimeType(w.word), w.type) << w.word.toStdString();
    QComboBox box;
    const struct {
        qint16 type;
        QList<qint16> actions;
    } actions[] = {{1, {1}}, {3, {2, 3, 4, 5, 6}}, {4, {7}}, {0, {}}};
    // FillActions lists the actions allowed for a type and skips any that are not loaded; type 0
    // gets none.
    for (const auto& a : actions) {
        // The same box is refilled for each type, so each fill must replace the previous items.
        frmCounter::FillActions(&box, a.type);
        QStringList expected;
        for (qint16 k : a.actions)
            if (Vellacor_lib::ActionTypeList.Exists(k))
                expected << Vellacor_lib::ActionTypeList.Item(k);
        QStringList shown;
        for (int i = 0; i < box.count(); ++i)
            shown << box.itemText(i);
        EXPECT_EQ(shown, expected) << a.type;
    }
    EXPECT_FALSE(Vellacor_lib::ActionTypeList.Exists(99));
    Vellacor_lib::ActionTypeList.Item(99);
    EXPECT_FALSE(Vellacor_lib::ActionTypeList.Exists(99)) << "reading a name adds no key";
}

TEST(GetDateFromIso, ServerStampsNullDateAndOtherTexts) {
    // ISO stamps become dd.MM.yyyy HH:mm:ss, with fractions and offset dropped. A space instead of
    // T is accepted, the zero date becomes "-", empty stays empty, and other texts are cut.
    const struct {
        QString in, out;
    } cases[] = {
        {QStringLiteral("2027-03-10T20:15:03"), QStringLiteral("10.03.2027 20:15:03")},
        {QStringLiteral("2027-03-10T20:15:03.123+01:00"), QStringLiteral("10.03.2027 20:15:03")},
        {cGameTime::ZeroDateText(), QStringLiteral("-")},
        {QStringLiteral("-"), QStringLiteral("-")},
        {QString(), QString()},
        {QStringLiteral("2024-10-05 18:12:41"), QStringLiteral("05.10.2024 18:12:41")},
        {QStringLiteral("*** Error (ERROR 500 internal)"), QStringLiteral("*** Error (ERROR 50")},
        {QStringLiteral("keine Antwort vom Server erhalten"), QStringLiteral("keine Antwort vom Se")}};
    // Expected values are cut to 19 characters, the length of dd.MM.yyyy HH:mm:ss. So "*** Error
    // (ERROR 500 internal)" comes back as "*** Error (ERROR 50".
    for (const auto& c : cases)
        EXPECT_EQ(GetDateFromIso(c.in), c.out.left(19)) << c.in.toStdString();
}

} // namespace
