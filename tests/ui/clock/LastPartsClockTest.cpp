// The clock windows' handlers under their own names: the game time box of the edit frame refreshes the
// frame's buttons on every change, the assignment dialog takes Ctrl+Tab before its controls, and the four
// windows of the game are disabled and enabled together.
#include "core/ProgramState.h"
#include "ui/clock/ClockFrameFixture.h"

#include "model/CodeTables.h"

#include <QTabBar>

class LastPartsClockTest : public ClockFrameTest {};

TEST_F(LastPartsClockTest, EveryChangeOfTheGameTimeRefreshesTheButtons) {
    openGame(5);
    frmCounter* f = CounterForm;
    f->ClearEditFields();
    f->optStartStopp[frmCounter::STOPP_OPTION_INDEX]->setChecked(true);
    frmCounter::FillActions(f->cboActionType, GameTimeStopp);
    f->cboActionType->setCurrentIndex(0);
    f->txtNewRealDate->setText(t0.toString(QStringLiteral("dd.MM.yyyy")));
    f->txtNewRealTime->setText(QStringLiteral("20:45:00"));
    f->cboOvertime->setCurrentIndex(0);
    chooseStatus(3);
    f->txtNewPeriodNr->setText(QStringLiteral("2"));
    f->txtNewGameTime->clear();
    // Only the game time is missing.
    ASSERT_FALSE(f->cmdSave->isEnabled());
    ASSERT_FALSE(f->cmdSetGameTime->isEnabled());
    f->txtNewGameTime->setFocus();
    QTest::keyClicks(f->txtNewGameTime, QStringLiteral("1"));
    EXPECT_TRUE(f->cmdSave->isEnabled());
    EXPECT_TRUE(f->cmdSetGameTime->isEnabled());
    QTest::keyClick(f->txtNewGameTime, Qt::Key_Backspace);
    EXPECT_FALSE(f->cmdSave->isEnabled());
    EXPECT_FALSE(f->cmdSetGameTime->isEnabled());
}

TEST_F(LastPartsClockTest, CtrlTabSelectsTheNextTabAndOtherKeysPassOn) {
    openGame(5);
    frmGameTimes* dialog = GameTimesWindow();
    ASSERT_TRUE(dialog);
    const int tabs = dialog->tbsOptions->count();
    ASSERT_GT(tabs, 1);
    const struct {
        int start;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool taken;
        int selected;
    } cases[] = {
        {0, Qt::Key_Tab, Qt::ControlModifier, true, 1},
        {tabs - 1, Qt::Key_Tab, Qt::ControlModifier, true, 0}, // after the last the first
        {0, Qt::Key_Tab, Qt::NoModifier, false, 0},
        {0, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, false, 0},
        {0, Qt::Key_Right, Qt::ControlModifier, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start * 1000 + c.key);
        dialog->tbsOptions->setCurrentIndex(c.start);
        EXPECT_EQ(dialog->Form_KeyDown(c.key, c.modifiers), c.taken);
        EXPECT_EQ(dialog->tbsOptions->currentIndex(), c.selected);
    }
}

TEST_F(LastPartsClockTest, TheFourWindowsOfTheGameAreDisabledAndEnabledTogether) {
    openGame(5);
    ClockWindows* windows = TheClockWindows();
    ASSERT_TRUE(windows);
    const QList<QWidget*> four = {form, StartStoppWindow(), GameTimesWindow(), CounterForm};
    for (const bool enabled : {false, true}) {
        windows->EnableClockForms(enabled);
        for (QWidget* w : four)
            EXPECT_EQ(w->isEnabled(), enabled) << w->objectName().toStdString();
    }
}
