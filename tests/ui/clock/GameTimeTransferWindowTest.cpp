// The transfer switch, status lines and caption of the clock window in the main window of the demo season,
// with a run against the stand-in server in-process: the windows stay usable while a POST waits.
#include "app/frmConfig.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "events/cGameTimes.h"
#include "fedserver/FedServer.h"
#include "support/GameTimeService.h"
#include "ui/main/MainWindowFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>

namespace {

class GameTimeTransferWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The in-process server must be listening before a test points the transfer at it.
        ASSERT_TRUE(server.start());
    }
    void TearDown() override {
        server.stop();
        // The test clock is reset so that a time set by openGameOfToday does not reach later
        // tests.
        TestClock::reset();
        MainWindowTest::TearDown();
    }
    // A game of today in its first period, the clock in LIVE, automatic transfer to the stand-in.
    void openGameOfToday() {
        openWindow();
        Vellacor_lib::GameTimeEnabled = true;
        Vellacor_lib::GameTimeInputType = Vellacor_lib::GameTimeInputStartStop;
        SendGameTimesTo(server);
        CurrentMatch().Init(openGameNr());
        CurrentMatch().setStatus(1);
        // The test clock is set 300 seconds after the game's start.
        TestClock::set(CurrentMatch().Anfang().addSecs(300));
        OpenGame.AppState = 5;
        CounterForm->Init();
    }
    fedserver::FedServer server;
};

TEST_F(GameTimeTransferWindowTest, SwitchStatusLinesAndCaption) {
    openGameOfToday();
    QCheckBox* sw = CounterForm->chkTransferOnOff;
    ASSERT_TRUE(sw->isEnabled());
    EXPECT_TRUE(sw->isChecked());
    EXPECT_EQ(sw->text(), LoadResString(1105) + QStringLiteral(" ON"));
    EXPECT_EQ(sw->toolTip(), LoadResString(10708) + QStringLiteral(" ON"));
    EXPECT_EQ(CounterForm->windowTitle(), LoadResString(2808) + QStringLiteral(" (00:00)  -  LIVE (") +
                                              server.baseUrl() + QLatin1Char(')'));

    // Off by the keyboard: the run's setting follows, and the assignment dialog's switch mirrors it.
    sw->setFocus();
    QTest::keyClick(sw, Qt::Key_Space);
    EXPECT_FALSE(sw->isChecked());
    // Off gives the run's setting 2, and 1 when switched on again below.
    EXPECT_EQ(CounterForm->Sender().mTransferEnabled, 2);
    EXPECT_EQ(CounterForm->GetCurrentAutoTransfer(), 2);
    EXPECT_EQ(sw->text(), LoadResString(1105) + QStringLiteral(" OFF"));
    ASSERT_TRUE(GameTimesWindow());
    EXPECT_FALSE(GameTimesWindow()->chkTransferOnOff->isChecked());
    EXPECT_EQ(GameTimesWindow()->chkTransferOnOff->toolTip(), LoadResString(10708) + QStringLiteral(" OFF"));

    // A start while off waits; switched on, the tick sends it while the windows stay usable.
    QTest::mouseClick(CounterForm->cmdTimer, Qt::LeftButton);
    ASSERT_EQ(CurrentMatch().Spielzeiten()->Count(), 1);
    CounterForm->Sender().TransferTime_Timer();
    EXPECT_FALSE(CounterForm->Sender().IsRunning());
    QTest::mouseClick(sw, Qt::LeftButton);
    EXPECT_EQ(CounterForm->Sender().mTransferEnabled, 1);
    server.gameTimes().setAnswer({200, std::nullopt, 400});
    // The spy is made before the tick so that a quick end of the run is still caught.
    QSignalSpy done(&CounterForm->Sender(), &GameTimeSender::runFinished);
    CounterForm->Sender().TransferTime_Timer();
    ASSERT_TRUE(CounterForm->Sender().IsRunning());
    // While the POST waits, both the clock window and the main window stay enabled.
    EXPECT_TRUE(CounterForm->isEnabled());
    EXPECT_TRUE(form->isEnabled());
    EXPECT_TRUE(CounterForm->sbCounter->currentMessage().startsWith(LoadResString(2840) +
                                                                    QStringLiteral(" (Nr. 1, ")))
        << CounterForm->sbCounter->currentMessage().toStdString();
    EXPECT_TRUE(CounterForm->sbCounter->currentMessage().endsWith(QStringLiteral(") ...")));
    // The run may take up to 20 seconds; the entry is then marked as transferred.
    ASSERT_TRUE(done.wait(20000));
    const auto entry = CurrentMatch().Spielzeiten()->Item(1);
    EXPECT_TRUE(entry->IsTransfered());
    // The closing line is resource 2839 with both placeholders set to 1, then resource 2842 and
    // "!", shown both in the clock window's status bar and in the main window's first panel.
    const QString closing = LoadResString(2839)
                                .replace(QStringLiteral("{0}"), QStringLiteral("1"))
                                .replace(QStringLiteral("{1}"), QStringLiteral("1")) +
                            QStringLiteral(" - ") + LoadResString(2842) + QLatin1Char('!');
    EXPECT_EQ(CounterForm->sbCounter->currentMessage(), closing);
    EXPECT_EQ(CounterForm->pbTransfer->value(), 100);
    EXPECT_EQ(form->sbPanels[0]->text(), closing);
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

TEST_F(GameTimeTransferWindowTest, TheConfigurationDialogResetsTheRunsSettingAndKeepsTheSwitch) {
    openGameOfToday();
    QCheckBox* sw = CounterForm->chkTransferOnOff;
    // One click turns the switch off, so the run's setting is 2.
    QTest::mouseClick(sw, Qt::LeftButton);
    ASSERT_EQ(CounterForm->Sender().mTransferEnabled, 2);
    Vellacor_lib::GameTimeTransfer = Vellacor_lib::GameTimeTransferManual;
    CounterForm->SetAutoTransfer();
    // Manual transfer disables the switch.
    ASSERT_FALSE(sw->isEnabled());
    Vellacor_lib::GameTimeTransfer = Vellacor_lib::GameTimeTransferAutomatic;
    frmConfig dlg;
    dlg.Form_Load();
    dlg.show();
    Vellacor_lib::AutoTransferUrl = QStringLiteral("https://elsewhere.example.org/gametime");
    dlg.txtAutoGameTimeTransferUrl->setText(Vellacor_lib::AutoTransferUrl);
    dlg.optWithGameTime[0]->setChecked(true);
    dlg.optGameTimeTransferType[2]->setChecked(true);
    dlg.cmdOK_Click();
    // The dialog's OK resets the run's setting to 0 and the current transfer to 1, enables the
    // switch again and leaves it unchecked.
    EXPECT_EQ(CounterForm->Sender().mTransferEnabled, 0);
    EXPECT_EQ(CounterForm->GetCurrentAutoTransfer(), 1);
    EXPECT_FALSE(sw->isChecked()) << "the switch keeps its value until it is clicked";
    EXPECT_TRUE(sw->isEnabled());
    // The caption names the new address only up to its host, without the path.
    EXPECT_TRUE(CounterForm->windowTitle().endsWith(QStringLiteral("LIVE (https://elsewhere.example.org/)")))
        << CounterForm->windowTitle().toStdString();
}

} // namespace
