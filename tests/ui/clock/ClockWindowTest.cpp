// The game clock window in the main window of the demo season: the mode of a game of today, start and stop
// written to tbSpielZeit and listed newest first, the status question, the end of a period, the toolbar's
// copy of the start/stop button, a closed game and the close box.
#include "core/Localisation.h"
#include "core/Seams.h"
#include "events/cGameTimes.h"
#include "ui/main/MainWindowFixture.h"
#include "ui/widgets/DataGrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTableView>
#include <QToolButton>

namespace {

class HostSpy : public ClockHost {
public:
    QStringList calls;
    void lblStatus_Click(int index) override { calls << QStringLiteral("lblStatus_Click(%1)").arg(index); }
    void SetStatus() override { calls << QStringLiteral("SetStatus"); }
    void SetStatusBar(bool&) override {}
    qint16 GetOvertimes(qint16, qint16 n, bool&) override { return n; }
    void SetStatusText(const QString&) override {}
    void UpdateAllActionGrids() override {}
    void SetAllEventButtonColors() override {}
    void SetEventButtonColorTemporary(quint8, bool) override {}
    void SetLastEventTime(std::optional<quint8>) override {}
    void CheckForValidIndicentMode() override {}
    void ShowGameClockWindow(bool) override {}
};

class ClockWindowTest : public MainWindowTest {
protected:
    void TearDown() override {
        TestClock::reset();
        MsgBoxService::clear();
        MainWindowTest::TearDown();
    }
    // The main window with a demo game of today in its first period, the clock set up for it.
    void openGameOfToday() {
        openWindow();
        Vellacor_lib::GameTimeEnabled = true;
        Vellacor_lib::GameTimeInputType = Vellacor_lib::GameTimeInputStartStop;
        nr = openGameNr();
        CurrentMatch().Init(nr);
        CurrentMatch().setStatus(1);
        TestClock::set(CurrentMatch().Anfang().addSecs(300));
        AppState = 5;
        CounterForm->Init();
    }
    QStringList storedTypes() const {
        return openDemo()->rows(
            QStringLiteral("SELECT ZeitTyp FROM tbSpielZeit WHERE Spiel = %1 ORDER BY RealZeitUTC").arg(nr));
    }
    bool italic(int row, int col) const {
        return CounterForm->grdGameTime->view()
            ->model()
            ->index(row, col)
            .data(Qt::FontRole)
            .value<QFont>()
            .italic();
    }
    qint32 nr = 0;
};

TEST_F(ClockWindowTest, InitChoosesLiveAndClicksWriteStartAndStopp) {
    openGameOfToday();
    EXPECT_EQ(TimeMode, 0);
    EXPECT_TRUE(CounterForm->optTimeMode[0]->isChecked());
    ASSERT_TRUE(CounterForm->cmdTimer->isEnabled());

    QTest::mouseClick(CounterForm->cmdTimer, Qt::LeftButton);
    EXPECT_TRUE(CounterForm->Clock().IsRunning());
    EXPECT_EQ(storedTypes(), QStringList({"1"}));
    TestClock::advanceMs(65'400);
    CounterForm->Clock().GameTime_Timer();
    EXPECT_EQ(CounterForm->Clock().mnGameSeconds, 65);
    EXPECT_TRUE(CounterForm->cmdTimer->text().endsWith(QStringLiteral(" ..."))) << "running";

    QTest::mouseClick(CounterForm->cmdTimer, Qt::LeftButton);
    EXPECT_FALSE(CounterForm->Clock().IsRunning());
    EXPECT_EQ(storedTypes(), QStringList({"1", "2"}));
    DataGrid* grid = CounterForm->grdGameTime;
    ASSERT_EQ(grid->rows(), 2);
    EXPECT_EQ(grid->text(0, 1), StopWord) << "newest first";
    EXPECT_EQ(grid->text(0, 0), QStringLiteral("2"));
    EXPECT_EQ(grid->text(1, 1), StartWord);
    EXPECT_EQ(grid->text(0, 4), QStringLiteral("01:05"));
    EXPECT_TRUE(italic(0, 1)) << "not yet sent";
    EXPECT_EQ(grid->caption(), LoadResString(2809) + QStringLiteral(" (2)"));

    // The toolbar shows the same button.
    EXPECT_EQ(form->cmdTimer->text(), CounterForm->cmdTimer->text());
    EXPECT_EQ(form->cmdTimer->styleSheet(), CounterForm->cmdTimer->styleSheet());
    EXPECT_TRUE(form->cmdTimer->styleSheet().contains(QStringLiteral("#ff8080"))) << "standing: light red";
    QTest::mouseClick(form->cmdTimer, Qt::LeftButton);
    EXPECT_TRUE(CounterForm->Clock().IsRunning()) << "the toolbar's button starts the clock";
    EXPECT_TRUE(form->cmdTimer->styleSheet().contains(QStringLiteral("#80ff80"))) << "running: light green";
}

TEST_F(ClockWindowTest, StatusMismatchAsksAndNoChangesNothing) {
    openGameOfToday();
    CurrentMatch().setStatus(3);
    MsgBoxService::clear();
    MsgBoxService::queueAnswer(vbNo);
    CounterForm->HandleTimerClick();
    ASSERT_EQ(MsgBoxService::shown().size(), 1);
    EXPECT_EQ(MsgBoxService::shown().first().title, LoadResString(5113));
    EXPECT_FALSE(CounterForm->Clock().IsRunning());
    EXPECT_TRUE(storedTypes().isEmpty());
    EXPECT_EQ(CurrentMatch().Status(), 3);
}

TEST_F(ClockWindowTest, StopAtThePeriodEndAsksForTheNextStatus) {
    openGameOfToday();
    HostSpy host;
    SetClockHost(&host);
    GameClock& clock = CounterForm->Clock();
    clock.ToggleGameTimeTimer(true);
    clock.RefreshClockDisplay(1200, 1, true);
    ASSERT_EQ(clock.msCdTime, QStringLiteral("00:00"));
    MsgBoxService::clear();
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
    CurrentMatch().setStatus(12);
    Vellacor_lib::GameLocked = true;
    CounterForm->LockForm();
    for (QWidget* w : std::initializer_list<QWidget*>{
             CounterForm->cmdTimer, CounterForm->cmdTimerMinus, CounterForm->cmdTimerPlus,
             CounterForm->sldTimerAdjust, CounterForm->chkAdjustRealtime, CounterForm->grdGameTime,
             CounterForm->fNewGameTime, CounterForm->fGameMode, form->cmdTimer, form->cmdTimerMinus,
             form->cmdTimerPlus, form->chkAdjustRealtime})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(ClockWindowTest, ClosingTheWindowHidesIt) {
    openGameOfToday();
    CounterForm->show();
    CounterForm->mbIsShow = true;
    EXPECT_TRUE(CounterForm->close() == false || !CounterForm->isVisible());
    EXPECT_FALSE(CounterForm->isVisible());
    EXPECT_FALSE(CounterForm->mbIsShow);
    ASSERT_NE(CounterForm, nullptr);
}

TEST_F(ClockWindowTest, NoGameShowsNoTimeAndWritesNothing) {
    openWindow();
    Vellacor_lib::GameTimeEnabled = true;
    Vellacor_lib::GameTimeInputType = Vellacor_lib::GameTimeInputStartStop;
    AppState = 5;
    CounterForm->Init();
    CounterForm->Clock().RealTime_Timer();
    EXPECT_EQ(TimeMode, 2);
    EXPECT_EQ(CounterForm->lblRealTimeInfo->text(), QStringLiteral("-:-"));
    EXPECT_EQ(CounterForm->lblPeriod->text(), QStringLiteral("-"));
    EXPECT_FALSE(CounterForm->cmdTimer->isEnabled());
    CounterForm->HandleTimerClick();
    EXPECT_EQ(CounterForm->grdGameTime->rows(), 0);
}

} // namespace
