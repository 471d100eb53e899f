// The clock adjustment on a demo game of today with a real log in tbSpielZeit and Now() set by the test: the
// one-second steps of the running and the standing clock and what they rewrite in the log, the limits of a
// step, the slider's preview and question, a slider press that never freezes the clock, and the
// real-time-adjust box's colour and caption.
#include "clock/GameClock.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "events/cGameTimes.h"
#include "ui/clock/ClockWindowFixture.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/GridText.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

namespace {

class ClockAdjustTest : public ClockWindowFixture {
protected:
    // A game of today with the absolute time shown; the clock standing at 00:00 in the first period.
    void openGame() {
        openGameOfToday();
        OpenGame.TimeEntryMode = 1;
        r0 = Now();
    }
    GameClock& clock() const { return CounterForm->Clock(); }
    cGameTimes& log() const { return *CounterForm->Clock().moGameTimes; }
    // The clock's ticks over that many seconds.
    void tick(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            TestClock::advance(1);
            clock().GameTime_Timer();
        }
    }
    // The newest entry of the type.
    cGameTimes::Ptr newest(quint8 type) const {
        for (const auto& gt : log().NewEnum())
            if (gt->ZeitTyp() == type)
                return gt;
        return nullptr;
    }
    static QString hms(const QDateTime& d) { return d.toString(QStringLiteral("HH:mm:ss")); }
    QString since(int res, const QDateTime& d) const {
        return LoadResString(res) + QLatin1Char(' ') + hms(d);
    }
    QDateTime r0;
};

TEST_F(ClockAdjustTest, StepsOfTheRunningClockMoveTheLastStartOnlyWithTheBoxTicked) {
    openGame();
    CounterForm->HandleTimerClick();
    tick(300);
    ASSERT_EQ(clock().mnGameSeconds, 300);
    ASSERT_TRUE(CounterForm->chkAdjustRealtime->isChecked());

    CounterForm->cmdTimerPlus->click();
    EXPECT_EQ(clock().mnGameSeconds, 301);
    EXPECT_EQ(clock().msAbsTime, QStringLiteral("05:01"));
    EXPECT_EQ(newest(GameTimeStart)->RealZeit(), r0.addSecs(-1)) << "the Start one second earlier";
    EXPECT_EQ(CounterForm->grdGameTime->text(0, 5), hms(r0.addSecs(-1))) << "the grid row follows";
    EXPECT_EQ(CounterForm->cmdTimer->text(), QStringLiteral("05:01 ...")) << "shown at once";
    for (QCheckBox* box :
         {CounterForm->chkAdjustRealtime, form->chkAdjustRealtime, StartStoppWindow()->chkAdjustRealtime})
        EXPECT_EQ(box->text(), since(2810, r0.addSecs(-1))) << box->window()->objectName().toStdString();

    // The box cleared on the main window: each window's step moves only the clock.
    form->chkAdjustRealtime->click();
    EXPECT_FALSE(CounterForm->chkAdjustRealtime->isChecked());
    const struct {
        QAbstractButton* button;
        qint16 seconds;
    } steps[] = {{StartStoppWindow()->cmdTimerPlus, 302},
                 {form->cmdTimerPlus, 303},
                 {form->cmdTimerMinus, 302},
                 {StartStoppWindow()->cmdTimerMinus, 301}};
    for (const auto& s : steps) {
        s.button->click();
        EXPECT_EQ(clock().mnGameSeconds, s.seconds) << s.button->objectName().toStdString();
        EXPECT_EQ(newest(GameTimeStart)->RealZeit(), r0.addSecs(-1)) << s.button->objectName().toStdString();
    }

    // The changed Start is written by the next save of the log.
    log().Save(nr);
    cGameTimes stored;
    stored.Load(nr);
    ASSERT_EQ(stored.Count(), 1);
    EXPECT_EQ(stored.Item(1)->RealZeit(), r0.addSecs(-1));
}

TEST_F(ClockAdjustTest, AStepOfTheStandingClockRewritesTheStoppFromItsStart) {
    openGame();
    CounterForm->HandleTimerClick();
    tick(300);
    CounterForm->HandleTimerClick();
    ASSERT_FALSE(clock().IsRunning());
    ASSERT_EQ(storedTypes(), QStringList({"1", "2"}));

    CounterForm->cmdTimerPlus->click();
    const auto stopp = newest(GameTimeStopp);
    EXPECT_EQ(stopp->Zeit(), 501);
    EXPECT_EQ(stopp->RealZeit(), newest(GameTimeStart)->RealZeit().addSecs(301));
    EXPECT_EQ(clock().mnGameSeconds, 301);
    EXPECT_FALSE(clock().IsRunning());
    DataGrid* grid = CounterForm->grdGameTime;
    EXPECT_EQ(grid->text(0, 4), QStringLiteral("05:01"));
    EXPECT_EQ(grid->text(0, 6), r0.addSecs(301).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    EXPECT_EQ(CounterForm->txtNewGameTime->text(), QStringLiteral("05:01"))
        << "the edit frame shows the Stopp";
    EXPECT_EQ(CounterForm->chkAdjustRealtime->text(), since(2811, r0.addSecs(301)));
    EXPECT_EQ(OpenGame.AppState, 5);
}

// The main window's toolbar copies of the step buttons step once per click, as the clock window's do.
TEST_F(ClockAdjustTest, TheMainWindowsStepButtonsStepOnce) {
    openGame();
    CounterForm->HandleTimerClick();
    tick(300);
    auto* plus = form->findChild<QToolButton*>(QStringLiteral("cmdTimerPlus"));
    auto* minus = form->findChild<QToolButton*>(QStringLiteral("cmdTimerMinus"));
    ASSERT_TRUE(plus && minus);
    plus->click();
    EXPECT_EQ(clock().mnGameSeconds, 301);
    minus->click();
    minus->click();
    EXPECT_EQ(clock().mnGameSeconds, 299);
}

TEST_F(ClockAdjustTest, StepsAreHeldAtThePeriodEndAndByThePreviousEntry) {
    openGame();
    CounterForm->HandleTimerClick();
    CounterForm->cmdTimerMinus_Click();
    EXPECT_EQ(clock().mnGameSeconds, 0) << "not below the period's start";
    EXPECT_EQ(newest(GameTimeStart)->RealZeit(), r0);
    tick(1199);
    for (int i = 0; i < 3; ++i)
        CounterForm->cmdTimerPlus_Click();
    EXPECT_EQ(clock().mnGameSeconds, 1200) << "the period's end";
    EXPECT_EQ(newest(GameTimeStart)->RealZeit(), r0.addSecs(-1))
        << "the Start moved with the one real second";

    // Start 00:00, Stopp 03:00, Start 03:00: a step back stays at the Stopp's time.
    openGame();
    CounterForm->HandleTimerClick();
    tick(180);
    CounterForm->HandleTimerClick();
    TestClock::advance(60);
    CounterForm->HandleTimerClick();
    ASSERT_EQ(log().Count(), 3);
    const QDateTime restart = newest(GameTimeStart)->RealZeit();
    CounterForm->cmdTimerMinus_Click();
    EXPECT_EQ(clock().mnGameSeconds, 180);
    EXPECT_EQ(newest(GameTimeStart)->RealZeit(), restart) << "the clock did not move, neither does the Start";
    EXPECT_EQ(newest(GameTimeStopp)->Zeit(), 300);
}

TEST_F(ClockAdjustTest, OutsideARunningPeriodAStepKeepsTheGameTime) {
    openGame();
    CounterForm->HandleTimerClick();
    tick(300);
    CounterForm->HandleTimerClick();
    // The break after the first period; the clock and the match agree on it.
    CurrentMatch().setStatus(2);
    clock().mnStatus = 2;
    newest(GameTimeStopp)->setStatus(2);
    CounterForm->ReloadGameTimes();
    qint16 increment = -1;
    qint16 realShift = -1;
    CounterForm->GetStepIncrements(5, increment, realShift);
    EXPECT_EQ(increment, 0);
    EXPECT_EQ(realShift, 5);
    CounterForm->GetStepIncrements(-5, increment, realShift);
    EXPECT_EQ(realShift, -5);
    const QDateTime stoppReal = newest(GameTimeStopp)->RealZeit();
    CounterForm->StepGameTime(1);
    EXPECT_EQ(newest(GameTimeStopp)->Zeit(), 500) << "the game time stays";
    EXPECT_EQ(newest(GameTimeStopp)->RealZeit(), stoppReal) << "re-derived from the Start";
}

TEST_F(ClockAdjustTest, SliderPreviewsTheShiftAndAsksBeforeShifting) {
    openGame();
    CounterForm->HandleTimerClick();
    tick(300);
    QSlider* slider = CounterForm->sldTimerAdjust;
    MsgBoxService::clear();

    slider->setSliderDown(true);
    EXPECT_EQ(OpenGame.AppState, 4);
    slider->setSliderPosition(40);
    EXPECT_EQ(CounterForm->cmdTimer->text(), QStringLiteral("05:40 ..."));
    EXPECT_EQ(CounterForm->chkAdjustRealtime->text(), since(2810, r0.addSecs(-40)));
    clock().RealTime_Timer();
    EXPECT_EQ(CounterForm->cmdTimer->text(), QStringLiteral("05:40 ...")) << "the real-time tick keeps it";
    OpenGame.TimeEntryMode = 2;
    slider->setSliderPosition(39);
    slider->setSliderPosition(40);
    EXPECT_EQ(CounterForm->cmdTimer->text(), QStringLiteral("14:20 ...")) << "the countdown less the shift";
    EXPECT_EQ(clock().mnGameSeconds, 300) << "a preview changes nothing";

    MsgBoxService::queueAnswer(vbNo);
    slider->setSliderDown(false);
    ASSERT_EQ(MsgBoxService::shown().size(), 1);
    EXPECT_EQ(MsgBoxService::shown().first().prompt, LoadResString(2818) + QLatin1Char('?'));
    EXPECT_EQ(clock().mnGameSeconds, 300);
    EXPECT_EQ(newest(GameTimeStart)->RealZeit(), r0);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(OpenGame.AppState, 5);
    EXPECT_EQ(CounterForm->cmdTimer->text(), QStringLiteral("15:00 ..."));
    EXPECT_EQ(CounterForm->chkAdjustRealtime->text(), since(2810, r0));

    // The same drag answered Yes; then once more by the same amount.
    for (const int shifted : {340, 380}) {
        MsgBoxService::queueAnswer(vbYes);
        slider->setSliderDown(true);
        slider->setSliderPosition(40);
        slider->setSliderDown(false);
        EXPECT_EQ(clock().mnGameSeconds, shifted);
        EXPECT_EQ(newest(GameTimeStart)->RealZeit(), r0.addSecs(300 - shifted));
        EXPECT_EQ(slider->value(), 0);
        EXPECT_EQ(OpenGame.AppState, 5);
    }
    EXPECT_EQ(CounterForm->cmdTimer->text(), QStringLiteral("13:40 ..."));
}

TEST_F(ClockAdjustTest, ASliderPressNeverFreezesTheClock) {
    openGame();
    CounterForm->HandleTimerClick();
    tick(60);
    QSlider* slider = CounterForm->sldTimerAdjust;
    MsgBoxService::clear();

    // Pressed and released without moving: no question, the drag state ends.
    slider->setSliderDown(true);
    slider->setSliderDown(false);
    EXPECT_EQ(OpenGame.AppState, 5);
    tick(10);
    EXPECT_EQ(clock().mnGameSeconds, 70);

    // Seconds that pass while the slider is held come with the first tick after it.
    slider->setSliderDown(true);
    tick(5);
    EXPECT_EQ(clock().mnGameSeconds, 70);
    slider->setSliderDown(false);
    tick(1);
    EXPECT_EQ(clock().mnGameSeconds, 76);
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());

    // A key moves the slider without a press: the question holds the state only while it is open.
    MsgBoxService::queueAnswer(vbNo);
    QTest::keyClick(slider, Qt::Key_Right);
    ASSERT_EQ(MsgBoxService::shown().size(), 1);
    EXPECT_EQ(OpenGame.AppState, 5);
    EXPECT_EQ(slider->value(), 0);
    tick(10);
    EXPECT_EQ(clock().mnGameSeconds, 86);

    // A click beside the handle, held or not, moves nothing and asks nothing.
    MsgBoxService::clear();
    const QPoint beside(slider->width() - 4, slider->height() / 2);
    QTest::mousePress(slider, Qt::LeftButton, {}, beside);
    QTest::qWait(700);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, beside);
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(OpenGame.AppState, 5);

    // The start/stop window's slider by the mouse: its handle pressed and let go in place, then dragged
    // to the right and answered Yes.
    QSlider* other = StartStoppWindow()->sldTimerAdjust;
    StartStoppWindow()->show();
    const QPoint handle = other->rect().center();
    QTest::mousePress(other, Qt::LeftButton, {}, handle);
    EXPECT_EQ(OpenGame.AppState, 4);
    QTest::mouseRelease(other, Qt::LeftButton, {}, handle);
    EXPECT_EQ(OpenGame.AppState, 5);
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
    MsgBoxService::queueAnswer(vbYes);
    QTest::mousePress(other, Qt::LeftButton, {}, handle);
    QTest::mouseMove(other, handle + QPoint(other->width() / 4, 0));
    ASSERT_GT(other->sliderPosition(), 0);
    const int dragged = other->sliderPosition();
    EXPECT_EQ(StartStoppWindow()->lblTimer->text(),
              GameClock::GetClockTexts(86 + dragged, 1, true).absTime + " ...");
    QTest::mouseRelease(other, Qt::LeftButton, {}, handle + QPoint(other->width() / 4, 0));
    ASSERT_EQ(MsgBoxService::shown().size(), 1);
    EXPECT_EQ(clock().mnGameSeconds, 86 + dragged);
    EXPECT_EQ(other->value(), 0);
    EXPECT_EQ(OpenGame.AppState, 5);
    tick(2);
    EXPECT_EQ(clock().mnGameSeconds, 88 + dragged);

    // And by a key.
    MsgBoxService::clear();
    MsgBoxService::queueAnswer(vbNo);
    QTest::keyClick(other, Qt::Key_Left);
    EXPECT_EQ(MsgBoxService::shown().size(), 1);
    EXPECT_EQ(OpenGame.AppState, 5);
    tick(10);
    EXPECT_EQ(clock().mnGameSeconds, 98 + dragged);
}

TEST_F(ClockAdjustTest, BoxColourByInputTypeValueAndClock) {
    openGame();
    const struct {
        qint32 input;
        bool ticked;
        bool running;
        quint32 colour;
    } cases[] = {{1, true, true, 0xC0FFC0},     {1, true, false, 0xC0C0FF}, {1, false, true, 0x8000000F},
                 {1, false, false, 0x8000000F}, {2, true, true, 0xC0E0FF},  {0, false, false, 0xC0E0FF}};
    for (const auto& c : cases) {
        Vellacor_lib::GameTimeInputType = 1;
        if (c.running != clock().IsRunning())
            clock().ToggleGameTimeTimer(c.running);
        CounterForm->UpdateAdjustRealtimeCheckbox(c.ticked);
        Vellacor_lib::GameTimeInputType = c.input;
        EXPECT_EQ(CounterForm->GetAdjustRealtimeBackcolor(), c.colour) << c.input << c.ticked << c.running;
        CounterForm->UpdateAdjustRealtimeCheckbox();
        const QString css = vbColor(c.colour).name();
        for (QCheckBox* box :
             {CounterForm->chkAdjustRealtime, form->chkAdjustRealtime, StartStoppWindow()->chkAdjustRealtime})
            EXPECT_TRUE(box->styleSheet().contains(css))
                << box->window()->objectName().toStdString() << " " << c.input;
    }

    // Incident input: the box is disabled and shows no time on every window.
    Vellacor_lib::GameTimeInputType = Vellacor_lib::GameTimeInputIncidents;
    CounterForm->Init();
    for (QCheckBox* box :
         {CounterForm->chkAdjustRealtime, form->chkAdjustRealtime, StartStoppWindow()->chkAdjustRealtime}) {
        EXPECT_FALSE(box->isEnabled()) << box->window()->objectName().toStdString();
        EXPECT_EQ(box->text(), QStringLiteral("...")) << box->window()->objectName().toStdString();
    }
}

} // namespace
