// The start/stop window in the main window of the demo season: a close request minimises it, Enter asks the
// undo question, its controls forward to the game clock window and show the same clock, and a locked game
// disables its adjustment controls. With VELLACOR_STARTSTOP_SCREENSHOT set to a folder, pictures of the
// window standing and running are written there (run under Xvfb to look at them).
#include "clock/GameClock.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "events/cGameTimes.h"
#include "ui/clock/ClockWindowFixture.h"
#include "ui/widgets/GridText.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QToolButton>

namespace {

// Checks the start/stop window against the game clock window CounterForm, the main window form and
// the stored tbSpielZeit rows of today's demo game. Each test opens the game through the fixture,
// then drives the window by clicks, key presses or direct calls on the clock, and compares labels,
// status bar, colours and button pictures with CounterForm's or with the stored entries. back and
// picture read a widget's window colour and its first image index. storedEntries reads the game's
// rows without identifiers, so entries written in separate runs can be compared as text.
class StartStopWindowTest : public ClockWindowFixture {
protected:
    static QColor back(const QWidget* w) { return w->palette().color(QPalette::Window); }
    // Reads the first entry of the "Images" property list; QList::value gives 0 when the list is
    // empty, so a button without pictures reads as 0.
    static int picture(const QPushButton* b) { return b->property("Images").toList().value(0).toInt(); }
    // The stored entries without their identifiers.
    QStringList storedEntries() const {
        // Has no ORDER BY, so rows come in whatever order SQLite returns them; UniqueID is left
        // out because it differs on each write.
        return openDemo()->rows(QStringLiteral("SELECT ZeitTyp || '|' || Zeit || '|' || Periode || '|' || "
                                               "RealZeitUTC || '|' || Status || '|' || AktionsTyp FROM "
                                               "tbSpielZeit WHERE Spiel = %1")
                                    .arg(nr));
    }
};

// close() returning false means the request was refused and the window only minimised; the same
// window then keeps following the clock started below.
TEST_F(StartStopWindowTest, ClosingMinimisesAndTheWindowKeepsShowingTheClock) {
    openGameOfToday();
    StartStoppWindow()->show();
    EXPECT_FALSE(StartStoppWindow()->close());
    EXPECT_TRUE(StartStoppWindow()->isMinimized());
    ASSERT_NE(StartStoppWindow(), nullptr);
    CounterForm->HandleTimerClick();
    EXPECT_EQ(StartStoppWindow()->lblTimer->text(), CounterForm->cmdTimer->text());
    // A running clock's label ends in " ..."; a standing one ends in a plain space, as the
    // countdown test further down shows.
    EXPECT_TRUE(StartStoppWindow()->lblTimer->text().endsWith(QStringLiteral(" ...")));
    EXPECT_EQ(StartStoppWindow()->sbButton->currentMessage(), CounterForm->sbCounter->currentMessage());
    EXPECT_TRUE(StartStoppWindow()->sbButton->currentMessage().startsWith(LoadResString(2843)));
    // Ticked by hand so the real-time label is refreshed now instead of at the next one-second
    // tick.
    CounterForm->Clock().RealTime_Timer();
    EXPECT_EQ(StartStoppWindow()->lblRealTimeInfo->text(), Now().toString(QStringLiteral("HH:mm:ss")));
    EXPECT_EQ(StartStoppWindow()->lblPeriod->text(), CounterForm->lblPeriod->text());
}

TEST_F(StartStopWindowTest, EnterAsksTheUndoQuestionUnlessAnotherButtonHasTheFocus) {
    openGameOfToday();
    CounterForm->HandleTimerClick();
    MsgBoxService::clear();
    MsgBoxService::queueAnswer(vbNo);
    // Return on the window itself goes to its default button cmdUndo; the queued vbNo answers the
    // question, so nothing is undone.
    QTest::keyClick(StartStoppWindow(), Qt::Key_Return);
    ASSERT_EQ(MsgBoxService::shown().size(), 1);
    EXPECT_EQ(MsgBoxService::shown().first().prompt, LoadResString(2850) + QLatin1Char('?'));
    EXPECT_EQ(MsgBoxService::shown().first().title, LoadResString(2812));
    EXPECT_TRUE(StartStoppWindow()->cmdUndo->isEnabled()) << "enabled again after the answer";
    EXPECT_TRUE(StartStoppWindow()->cmdUndo->isDefault());

    // Enter on the focused plus button steps the clock instead.
    MsgBoxService::clear();
    const qint16 before = CounterForm->Clock().mnGameSeconds;
    // With the focus on cmdTimerPlus, Return triggers that button instead: one second is added and
    // no question is shown.
    QTest::keyClick(StartStoppWindow()->cmdTimerPlus, Qt::Key_Return);
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
    EXPECT_EQ(CounterForm->Clock().mnGameSeconds, before + 1);
}

TEST_F(StartStopWindowTest, ItsBigButtonWritesTheSameStartAsTheClockWindows) {
    QStringList written;
    // One run through the start/stop window's own button, one through CounterForm's; all entries
    // are deleted after each run so the second starts from an empty table.
    for (const bool own : {true, false}) {
        openGameOfToday();
        QPushButton* button = own ? StartStoppWindow()->cmdTimer : CounterForm->cmdTimer;
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(CounterForm->Clock().IsRunning()) << own;
        written << storedEntries();
        openDemo()->exec(QStringLiteral("DELETE FROM tbSpielZeit"));
    }
    ASSERT_EQ(written.size(), 2);
    EXPECT_EQ(written[0], written[1]);
    // Per the SELECT's column order: ZeitTyp 1, game time 0, period 1.
    EXPECT_TRUE(written[0].startsWith(QStringLiteral("1|0|1|")));
}

TEST_F(StartStopWindowTest, SimulationAndAdjustBoxesAgreeAfterAClickOnEither) {
    openGameOfToday();
    Vellacor_lib::AdminMode = true;
    // Three days after the game's start, with AdminMode on, the test expects Init to pick TimeMode
    // 1, the simulation mode.
    TestClock::set(CurrentMatch().Anfang().addDays(3));
    CounterForm->Init();
    ASSERT_EQ(OpenGame.TimeMode, 1);
    QCheckBox* own = StartStoppWindow()->chkSimulationTime;
    QCheckBox* twin = CounterForm->chkSimulationTime;
    EXPECT_TRUE(own->isVisibleTo(StartStoppWindow()));
    // After each click the two boxes, the clock's SimulationRunning and the tooltips must agree,
    // whichever window was clicked.
    for (QCheckBox* clicked : {own, twin, own}) {
        clicked->click();
        EXPECT_EQ(own->isChecked(), twin->isChecked()) << clicked->window()->objectName().toStdString();
        EXPECT_EQ(own->isChecked(), CounterForm->Clock().SimulationRunning());
        EXPECT_EQ(own->toolTip(), twin->toolTip());
    }
    EXPECT_TRUE(own->isChecked());
    // With the simulation running, 20 s on the test clock must show the same simulated real time
    // in both windows.
    TestClock::advance(20);
    CounterForm->Clock().RealTime_Timer();
    EXPECT_EQ(StartStoppWindow()->lblRealTimeInfo->text(), CounterForm->lblRealTimeInfo->text());

    const QList<QCheckBox*> boxes{StartStoppWindow()->chkAdjustRealtime, CounterForm->chkAdjustRealtime,
                                  form->chkAdjustRealtime};
    // Clicked in the order start/stop window, main window, CounterForm; after each click all three
    // boxes take the clicked box's state and CounterForm's stylesheet.
    for (QCheckBox* clicked : {boxes[0], boxes[2], boxes[1]}) {
        clicked->click();
        for (QCheckBox* b : boxes) {
            EXPECT_EQ(b->isChecked(), clicked->isChecked()) << b->window()->objectName().toStdString();
            EXPECT_EQ(b->styleSheet(), boxes[1]->styleSheet()) << b->window()->objectName().toStdString();
        }
    }
    EXPECT_FALSE(boxes[1]->isChecked());
}

TEST_F(StartStopWindowTest, CaptionShowsTheAbsoluteTimeAndTheLookFollowsTheClock) {
    openGameOfToday();
    // TimeEntryMode 2 makes lblTimer count down while the title shows the elapsed time: 327 s
    // gives 05:27 in the title and 14:33 in the label, which together make 20:00.
    OpenGame.TimeEntryMode = 2;
    // Pictures are written only when the variable names a folder; left empty, grab() is skipped.
    const QString shots = qEnvironmentVariable("VELLACOR_STARTSTOP_SCREENSHOT");
    StartStoppWindow()->show();
    CounterForm->Clock().RefreshClockDisplay(327, 1);
    CounterForm->Clock().RealTime_Timer();
    EXPECT_EQ(StartStoppWindow()->windowTitle(), LoadResString(2807) + QStringLiteral(" (05:27)"));
    EXPECT_EQ(StartStoppWindow()->lblTimer->text(), QStringLiteral("14:33 ")) << "the countdown, standing";
    EXPECT_EQ(back(StartStoppWindow()->picStartStopp), vbColor(0xC0C0FF));
    EXPECT_EQ(picture(StartStoppWindow()->cmdTimer), 2);
    EXPECT_EQ(picture(StartStoppWindow()->cmdTimerMinus), 9);
    EXPECT_EQ(picture(StartStoppWindow()->cmdTimerPlus), 10);
    if (!shots.isEmpty())
        StartStoppWindow()->grab().save(QDir(shots).filePath(QStringLiteral("startstop-standing.png")));

    CounterForm->HandleTimerClick();
    // Three seconds on the test clock and one GameTime_Timer tick move 327 to 330 s: the title
    // shows 05:30, the countdown 14:30 with " ..." for the running clock.
    TestClock::advance(3);
    CounterForm->Clock().GameTime_Timer();
    CounterForm->Clock().RealTime_Timer();
    EXPECT_EQ(StartStoppWindow()->windowTitle(), LoadResString(2807) + QStringLiteral(" (05:30)"));
    EXPECT_EQ(StartStoppWindow()->lblTimer->text(), QStringLiteral("14:30 ..."));
    EXPECT_EQ(back(StartStoppWindow()->picStartStopp), vbColor(0xC0FFC0));
    EXPECT_EQ(back(StartStoppWindow()->lblPeriod), vbColor(0xC0FFC0));
    EXPECT_EQ(picture(StartStoppWindow()->cmdTimer), 5);
    EXPECT_EQ(picture(StartStoppWindow()->cmdTimerMinus), 15);
    EXPECT_EQ(picture(StartStoppWindow()->cmdTimerPlus), 16);
    EXPECT_EQ(StartStoppWindow()->cmdTimerPlus->toolTip(), LoadResString(2825));
    if (!shots.isEmpty())
        StartStoppWindow()->grab().save(QDir(shots).filePath(QStringLiteral("startstop-running.png")));

    // Every picture of the image list exists; the first six carry their keys.
    for (int i = 1; i <= 18; ++i)
        EXPECT_FALSE(frmStartStoppButton::imlButtons(i).isNull()) << i;
    EXPECT_STREQ(frmStartStoppButton::imlButtonsKey(4), "StartDisabled");
    // The list holds pictures 1 to 18, so index 19 is past its end and gives a null pixmap.
    EXPECT_TRUE(frmStartStoppButton::imlButtons(19).isNull());
}

TEST_F(StartStopWindowTest, ALockedGameDisablesTheAdjustmentOnAllWindowsAndTheDetailButtonTogglesTheClock) {
    openGameOfToday();
    const QList<QWidget*> controls{StartStoppWindow()->cmdTimerMinus,
                                   StartStoppWindow()->cmdTimerPlus,
                                   StartStoppWindow()->sldTimerAdjust,
                                   StartStoppWindow()->chkAdjustRealtime,
                                   CounterForm->cmdTimerMinus,
                                   CounterForm->cmdTimerPlus,
                                   CounterForm->sldTimerAdjust,
                                   CounterForm->chkAdjustRealtime,
                                   form->cmdTimerMinus,
                                   form->cmdTimerPlus,
                                   form->chkAdjustRealtime};
    for (QWidget* w : controls)
        EXPECT_TRUE(w->isEnabled()) << w->window()->objectName().toStdString() << " "
                                    << w->objectName().toStdString();
    // Status 12 with GameLocked set, then LockForm, must disable all eleven adjustment controls
    // across the three windows.
    CurrentMatch().setStatus(12);
    OpenGame.GameLocked = true;
    CounterForm->LockForm();
    for (QWidget* w : controls)
        EXPECT_FALSE(w->isEnabled()) << w->window()->objectName().toStdString() << " "
                                     << w->objectName().toStdString();
    const qint16 before = CounterForm->Clock().mnGameSeconds;
    // click() on a disabled button does nothing in Qt, while the direct call to cmdTimerPlus_Click
    // bypasses that; the unchanged seconds show the handler itself refuses on a locked game.
    StartStoppWindow()->cmdTimerPlus->click();
    CounterForm->cmdTimerPlus_Click();
    EXPECT_EQ(CounterForm->Clock().mnGameSeconds, before);

    const bool shown = CounterForm->mbIsShow;
    // The detail button still toggles CounterForm's mbIsShow on a locked game; a second click
    // restores it.
    StartStoppWindow()->cmdTimerDetail->click();
    EXPECT_EQ(CounterForm->mbIsShow, !shown);
    StartStoppWindow()->cmdTimerDetail->click();
    EXPECT_EQ(CounterForm->mbIsShow, shown);
}

} // namespace
