// Game-time capture in the main window: which clock controls show, the event buttons recording incidents
// through the clock, the waiting counts and colours, a new row taking its incident, the highlight mark, the
// last event's time, the usage question per game, the live indicator and the window colours.
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "events/cGameTime.h"
#include "model/CodeTables.h"
#include "model/Vellacor_lib_rules.h"
#include "ui/main/IncidentFixture.h"
#include "ui/main/StatusLight.h"
#include "ui/widgets/DataGrid.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

using namespace Vellacor_lib;

namespace {
// Background the tests expect on an event button, the counter's transfer switch and the counter's
// time-mode option while something of their kind waits; compared with backColor() results.
constexpr quint32 Waiting = 0xC0C0FF;
// Background an event button returns to once nothing of its kind waits, for example after the last
// waiting goal is assigned or the highlight's second runs out.
constexpr quint32 White = 0xFFFFFF;
// Background expected on the incident panel, the goal count label and the real-time box at usage
// 2, and on the live indicator's fill once every log entry is sent.
constexpr quint32 Panel = 0xC0E0FF;
} // namespace

// ---- Which controls show ----

using frmMainIncidentControls = IncidentWindowTest;

// Each row sets the four global clock options and calls ShowTimerControls, then checks switch 29's
// image, enabled and mixed state and tooltip, clock switch 30, and which controls of the main
// window and the counter window are visible. For the row {1, 2, true, true, true}, for example, S
// is true, so the timer buttons and the adjust box show, the incident panel stays hidden, the
// counter's start option shows, and its incident and heartbeat options stay hidden.
TEST_F(frmMainIncidentControls, ShowTimerControlsByInputTransferAndSwitch) {
    openWindow();
    const struct {
        int input, transfer;
        bool onlyTimes, enabled, show;
        int image;
        bool buttonEnabled, mixed;
        const char* part; // the tooltip's part in brackets, by resource numbers joined by "/"
    } cases[] = {
        {0, 0, false, false, false, 22, true, true, "10596"},
        {0, 0, false, true, true, 22, true, false, "10684"},
        {1, 2, true, true, true, 21, true, true, "2834/2835"},
        {1, 1, false, true, false, 18, true, true, "2833"},
        {1, 0, true, false, true, 18, false, true, "10596"},
        {2, 2, false, true, true, 23, false, false, "2834"},
        {2, 1, true, true, false, 22, false, true, "2833/2835"},
        {2, 0, false, true, true, 22, false, false, "10684"},
        {2, 3, true, true, true, 22, false, false, "2835"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.input << "/" << c.transfer << "/" << c.onlyTimes << "/"
                                        << c.enabled << "/" << c.show);
        GameTimeInputType = c.input;
        GameTimeTransfer = c.transfer;
        OnlyGameTimeTransfer = c.onlyTimes;
        GameTimeEnabled = c.enabled;
        // TimeMode is reset to 1 before every call, so the check after hiding sees a change made
        // by this call and not a value left by the previous row.
        OpenGame.TimeMode = 1;
        form->ShowTimerControls(c.show);
        const bool S = c.input == 1, I = c.input == 2;
        EXPECT_EQ(button(29)->property("Image").toInt(), c.image);
        EXPECT_EQ(button(29)->isEnabled(), c.buttonEnabled);
        EXPECT_EQ(form->ButtonMixed(29), c.mixed);
        QStringList parts;
        // The case's part is split on "/" and each number is looked up, so "2834/2835" expects two
        // resource texts joined by "/" inside the brackets after resource 2819's text, and a
        // single number gives one text with no slash.
        for (const QString& n : QString::fromLatin1(c.part).split(QLatin1Char('/')))
            parts << LoadResString(n.toInt());
        EXPECT_EQ(button(29)->toolTip(), LoadResString(2819) + QStringLiteral(" (") +
                                             parts.join(QLatin1Char('/')) + QLatin1Char(')'));
        // Clock switch 30 is expected only when an input type is set and the controls are shown;
        // with input 0 it stays hidden even when c.show is true.
        EXPECT_EQ(button(30)->isVisible(), c.input != 0 && c.show);
        if (!c.show)
            EXPECT_EQ(OpenGame.TimeMode, 2) << "hiding switches the clock off";
        // isVisibleTo checks the widget's own visibility chain up to the form, so the result does
        // not depend on whether the window is actually on screen.
        EXPECT_EQ(form->picIncidentButtons->isVisibleTo(form), c.show && !S);
        // These incident-only controls are checked against their panel, not the form, so they
        // count as visible for input 2 even in rows where the panel itself is hidden.
        for (QWidget* w :
             {static_cast<QWidget*>(form->cmdNotSet), static_cast<QWidget*>(form->cmdHighlight),
              static_cast<QWidget*>(form->cmdEvents), static_cast<QWidget*>(form->txtLastRealtime),
              static_cast<QWidget*>(form->txtRealtime)})
            EXPECT_EQ(w->isVisibleTo(form->picIncidentButtons), I) << w->objectName().toStdString();
        for (QWidget* w :
             {static_cast<QWidget*>(form->cmdTimer), static_cast<QWidget*>(form->cmdTimerMinus),
              static_cast<QWidget*>(form->cmdTimerPlus), static_cast<QWidget*>(form->chkAdjustRealtime)})
            EXPECT_EQ(w->isVisibleTo(form), c.show && S) << w->objectName().toStdString();
        frmCounter* counter = CounterForm;
        // ASSERT ends the row before the counter window is dereferenced when no counter window
        // exists.
        ASSERT_NE(counter, nullptr);
        // The counter's timer button is expected whenever the controls are shown, and also with
        // incident input while they are hidden.
        EXPECT_EQ(counter->cmdTimer->isVisibleTo(counter), c.show || I);
        // Trace of the condition: input 2 shown gives (true || false) && !(true && true) = false;
        // input 2 hidden gives false; input 0 shown gives true && !false = true; input 1 hidden
        // gives (false || true) && true = true.
        EXPECT_EQ(counter->cmdTimerMinus->isVisibleTo(counter), (c.show || S) && !(c.show && I));
        EXPECT_EQ(counter->sldTimerAdjust->isVisibleTo(counter), (c.show || S) && !(c.show && I));
        EXPECT_EQ(counter->optStartStopp[frmCounter::START_OPTION_INDEX]->isVisibleTo(counter), c.show && S);
        EXPECT_EQ(counter->optStartStopp[frmCounter::INCIDENT_OPTION_INDEX]->isVisibleTo(counter),
                  c.show && I);
        EXPECT_EQ(counter->optStartStopp[frmCounter::HEARTBEAT_OPTION_INDEX]->isVisibleTo(counter),
                  c.show && I);
        // In shown incident mode the counter's timer button is present but must be disabled.
        if (c.show && I)
            EXPECT_FALSE(counter->cmdTimer->isEnabled());
        // Hiding must close the counter, the start/stop window and the game-times window together;
        // showing with start/stop input must open the start/stop window.
        if (!c.show)
            EXPECT_FALSE(counter->isVisible() || StartStoppWindow()->isVisible() ||
                         GameTimesWindow()->isVisible());
        else if (S)
            EXPECT_TRUE(StartStoppWindow()->isVisible());
    }
}

// Clicks switch 29 twice after hiding the controls. For inputs 0 and 2, the first click shows the
// incident panel and the second hides it again; for input 1, the panel never shows and the timer
// button is visible after both clicks.
TEST_F(frmMainIncidentControls, ClockSwitchClickedTwiceInEachMode) {
    openWindow();
    GameTimeEnabled = true;
    GameTimeTransfer = 2;
    // Input type: shown after the first click, after the second click.
    const struct {
        int input;
        bool first, second;
    } cases[] = {{0, true, false}, {1, false, false}, {2, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        GameTimeInputType = c.input;
        // Each row starts from hidden controls, so the first click toggles from the same state
        // whatever the previous row left.
        form->ShowTimerControls(false);
        form->tbVellacor_ButtonClick(29);
        // Start/stop: the switch stays mixed and every click shows the clock controls.
        EXPECT_EQ(form->cmdTimer->isVisibleTo(form), c.input == 1);
        EXPECT_EQ(form->picIncidentButtons->isVisibleTo(form), c.first);
        form->tbVellacor_ButtonClick(29);
        EXPECT_EQ(form->cmdTimer->isVisibleTo(form), c.input == 1);
        EXPECT_EQ(form->picIncidentButtons->isVisibleTo(form), c.second);
    }
}

// The window and status colours depend only on the test-system flag. The incident panel, goal
// count label and real-time box take Panel only at usage 2 and otherwise follow the window colour.
// The incident columns (8 of the home goals, 11 of the guest penalties, 5 of the home goalies)
// show only at usage 2.
TEST_F(frmMainIncidentControls, WindowColoursAndIncidentColumns) {
    const QString game = prepareGame(false);
    const struct {
        bool testSystem;
        int usage;
        quint32 window, panel;
    } cases[] = {{false, 0, 0x8000000F, 0x8000000F},
                 {true, 0, 0xFFC0C0, 0xFFC0C0},
                 {false, 2, 0x8000000F, Panel},
                 {true, 2, 0xFFC0C0, Panel}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.testSystem << " " << c.usage);
        loadWith(c.usage, game);
        // The flag is set after loading and SetWindowColours is called by hand, so the colours
        // checked are the ones computed with this row's flag.
        IsTestSystem = c.testSystem;
        form->SetWindowColours();
        form->ShowIncidentColumns();
        EXPECT_EQ(backColor(form), c.window);
        EXPECT_EQ(backColor(form->picStatus), c.window);
        for (const QWidget* w :
             {static_cast<QWidget*>(form->picIncidentButtons), static_cast<QWidget*>(form->lblGoalNof),
              static_cast<QWidget*>(form->txtRealtime)})
            EXPECT_EQ(backColor(w), c.panel);
        const bool incidents = c.usage == 2;
        EXPECT_EQ(form->grdToreHeim->columnVisible(8), incidents);
        EXPECT_EQ(form->grdStrafenGast->columnVisible(11), incidents);
        EXPECT_EQ(form->grdGoalieHeim->columnVisible(5), incidents);
    }
}

// ---- Event buttons, counts and assignment ----

using frmMainIncidentButtons = IncidentWindowTest;

// Three goals are clicked a minute apart and a not-set event ten minutes after the first, then
// goal incidents are assigned to rows at game times 512, 512 again, 615, 730, 845 and 950. The
// goal count runs 3, 2, 2, 1, then empty. When no goal waits, the error message appears only while
// the clock is on.
TEST_F(frmMainIncidentButtons, GoalsWaitAndNewRowsTakeTheOldest) {
    const QString game = prepareGame();
    const qint32 nr = value(QStringLiteral("SELECT Nr FROM tbSpiel WHERE Leitzahl = '%1'").arg(game)).toInt();
    // Removing the game's stored game-time rows makes the counts come only from the clicks below.
    exec(QStringLiteral("DELETE FROM tbSpielZeit WHERE Spiel = %1").arg(nr));
    loadWith(2, game);
    ASSERT_EQ(GameTimeInputType, 2);
    ASSERT_TRUE(form->picIncidentButtons->isVisibleTo(form));
    OpenGame.TimeMode = 1;
    const QDateTime first(QDate(2026, 1, 17), QTime(20, 1, 0));
    for (int i = 0; i < 3; ++i) {
        // Setting the clock's real time before each click fixes each incident's time to 20:01:00,
        // 20:02:00 and 20:03:00, so the oldest waiting goal is known.
        CounterForm->Clock().mdRealDateTime = first.addSecs(60 * i);
        QTest::mouseClick(form->cmdGoal, Qt::LeftButton);
    }
    // 600 seconds after the first goal gives 20:11:00, the time the last-event box must show with
    // the not-set action's name, ActionTypeList.Item(0).
    CounterForm->Clock().mdRealDateTime = first.addSecs(600);
    QTest::mouseClick(form->cmdNotSet, Qt::LeftButton);
    EXPECT_EQ(form->tbsMatch->currentIndex(), 1) << "the goal button shows tab 2";
    EXPECT_EQ(backColor(form->cmdGoal), Waiting);
    EXPECT_EQ(form->lblGoalNof->text(), QStringLiteral("3"));
    EXPECT_EQ(form->lblNotSetNof->text(), QStringLiteral("1"));
    EXPECT_EQ(form->txtLastRealtime->text(),
              QStringLiteral("20:11:00 (") + ActionTypeList.Item(0) + QLatin1Char(')'));

    ASSERT_GT(form->grdToreHeim->rows(), 0);
    int afterUpdates = 0;
    // Counts the grid's afterUpdate signals, to show that marking an incident does not go through
    // the row's save path.
    QObject::connect(form->grdToreHeim, &DataGrid::afterUpdate, form, [&]() { ++afterUpdates; });
    form->grdToreHeim->setCurrentRow(0);
    form->MarkAssignedIncident(form->grdToreHeim, 512, 3, 8);
    qint32 taken = -1;
    // The log is indexed from 1 to Count(); the loop finds the entry whose game time the
    // assignment set to 512.
    for (qint32 i = 1; i <= log()->Count(); ++i)
        if (log()->Item(i)->Zeit() == 512)
            taken = i;
    ASSERT_GT(taken, 0);
    EXPECT_EQ(log()->Item(taken)->RealZeit(), first) << "the oldest waiting goal incident";
    EXPECT_EQ(form->lblGoalNof->text(), QStringLiteral("2"));
    EXPECT_EQ(afterUpdates, 0) << "the mark does not run the row's save again";

    // A second row at the same time takes nothing and says nothing.
    form->MarkAssignedIncident(form->grdToreHeim, 512, 3, 8);
    EXPECT_EQ(form->lblGoalNof->text(), QStringLiteral("2"));
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());

    // Two more assignments take the remaining two goals, so the button turns White and the count
    // label empties.
    form->MarkAssignedIncident(form->grdToreHeim, 615, 3, 8);
    form->MarkAssignedIncident(form->grdToreHeim, 730, 3, 8);
    EXPECT_EQ(backColor(form->cmdGoal), White);
    EXPECT_EQ(form->lblGoalNof->text(), QString());
    // Assignments from the goal grid take only goal incidents, so the not-set count stays at 1.
    EXPECT_EQ(form->lblNotSetNof->text(), QStringLiteral("1")) << "an unknown incident is never taken";
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());

    // No waiting incident: the message with the clock on, nothing with it off.
    form->MarkAssignedIncident(form->grdToreHeim, 845, 3, 8);
    ASSERT_EQ(MsgBoxService::shown().size(), 1);
    EXPECT_EQ(MsgBoxService::shown().first().prompt, LoadResString(2870));
    EXPECT_EQ(MsgBoxService::shown().first().title, LoadResString(2858));
    EXPECT_EQ(MsgBoxService::shown().first().buttons, vbCritical);
    // With TimeMode 2, the same missing-incident case adds no second message.
    OpenGame.TimeMode = 2;
    form->MarkAssignedIncident(form->grdToreHeim, 950, 3, 8);
    EXPECT_EQ(MsgBoxService::shown().size(), 1);
    EXPECT_EQ(afterUpdates, 0);
}

// A foul click switches to tab index 2 and counts one foul. An assignment at game time 3 marks
// nothing while no goal waits, and marks "X" once a goal has been clicked. With input type 1, the
// goalkeeper-change button still switches the tab, but no count appears.
TEST_F(frmMainIncidentButtons, MarkWritesXIntoTheCurrentRow) {
    const QString game = prepareGame();
    loadWith(2, game);
    OpenGame.TimeMode = 1;
    QTest::mouseClick(form->cmdFoul, Qt::LeftButton);
    EXPECT_EQ(form->tbsMatch->currentIndex(), 2);
    EXPECT_EQ(form->lblFoulNof->text(), QStringLiteral("1"));
    // A goal row at a time without a goal: the refill does not mark it, the assignment does.
    form->grdToreHeim->setCurrentRow(0);
    // Column 8 is cleared first, so any "X" seen later comes from the assignment and not from the
    // load.
    form->grdToreHeim->setCellValue(0, 8, QString());
    form->MarkAssignedIncident(form->grdToreHeim, 3, 3, 8);
    EXPECT_EQ(form->grdToreHeim->text(0, 8), QString()) << "no goal incident waits";
    QTest::mouseClick(form->cmdGoal, Qt::LeftButton);
    // UpdateGoals(true) refills the grid, so the current row is set again before the assignment.
    form->UpdateGoals(true);
    form->grdToreHeim->setCurrentRow(0);
    form->MarkAssignedIncident(form->grdToreHeim, 3, 3, 8);
    EXPECT_EQ(form->grdToreHeim->text(0, 8), QStringLiteral("X"));
    // Outside incident input nothing is assigned.
    GameTimeInputType = 1;
    QTest::mouseClick(form->cmdGkChange, Qt::LeftButton);
    EXPECT_EQ(form->tbsMatch->currentIndex(), 3);
    // An empty count label means the click recorded no incident to wait for assignment.
    EXPECT_EQ(form->lblGkChangeNof->text(), QString());
}

// A highlight keeps the current tab, turns its button to Waiting with count 1 and starts the
// EventButtonColor timer. When the timer runs out, the button is White again, the label is empty
// and the timer has stopped.
TEST_F(frmMainIncidentButtons, HighlightShowsForOneSecond) {
    loadWith(2, prepareGame());
    OpenGame.TimeMode = 1;
    const int tab = form->tbsMatch->currentIndex();
    QTest::mouseClick(form->cmdHighlight, Qt::LeftButton);
    EXPECT_EQ(form->tbsMatch->currentIndex(), tab);
    EXPECT_EQ(backColor(form->cmdHighlight), Waiting);
    EXPECT_EQ(form->lblHighlightNof->text(), QStringLiteral("1"));
    EXPECT_TRUE(form->EventButtonColor->isActive());
    form->SetAllEventButtonColors();
    EXPECT_EQ(form->lblHighlightNof->text(), QStringLiteral("1"))
        << "a highlight is never counted as waiting";
    // The highlight's second runs out on its timer; a busy machine may take longer to get there.
    EXPECT_TRUE(QTest::qWaitFor([this] { return backColor(form->cmdHighlight) == White; }, 10000));
    EXPECT_EQ(form->lblHighlightNof->text(), QString());
    EXPECT_FALSE(form->EventButtonColor->isActive());
}

// The last-event box shows the clock's real time as hh:mm:ss with the goal action's name,
// ActionTypeList.Item(3), and loading the game again leaves it empty. The events button toggles
// the game-times window and resets its fields each time it opens.
TEST_F(frmMainIncidentButtons, LastEventTimeAndTheAssignmentDialog) {
    const QString game = prepareGame();
    loadWith(2, game);
    OpenGame.TimeMode = 1;
    CounterForm->Clock().mdRealDateTime = QDateTime(QDate(2026, 1, 17), QTime(20, 15, 3));
    QTest::mouseClick(form->cmdGoal, Qt::LeftButton);
    EXPECT_EQ(form->txtLastRealtime->text(),
              QStringLiteral("20:15:03 (") + ActionTypeList.Item(3) + QLatin1Char(')'));
    loadWith(2, game);
    EXPECT_EQ(form->txtLastRealtime->text(), QString());

    // Non-default values are preset, so the reset on opening is visible: empty time, status -1,
    // action 0.
    GameTimesWindow()->msTime = QStringLiteral("12:00");
    GameTimesWindow()->mnStatus = 3;
    GameTimesWindow()->Action = 4;
    QTest::mouseClick(form->cmdEvents, Qt::LeftButton);
    EXPECT_TRUE(GameTimesWindow()->isVisible());
    EXPECT_TRUE(GameTimesWindow()->mbIsShow);
    EXPECT_EQ(GameTimesWindow()->msTime, QString());
    EXPECT_EQ(GameTimesWindow()->mnStatus, -1);
    EXPECT_EQ(GameTimesWindow()->Action, 0);
    QTest::mouseClick(form->cmdEvents, Qt::LeftButton);
    EXPECT_FALSE(GameTimesWindow()->isVisible());
    EXPECT_FALSE(GameTimesWindow()->mbIsShow);
}

// ---- The usage question per game ----

using frmMainIncidentUsage = IncidentWindowTest;

// Each row writes a usage to the INI, loads a game with or without real times and answers Yes,
// then loads again and answers No. Row {0, true}: the prompt quotes texts 10692 and 10693, Yes
// gives input type 2 and the No load keeps 0. Row {3, false}: Yes gives 0 and No gives 1. Usage 1
// with real times and usage 0 without are not asked.
TEST_F(frmMainIncidentUsage, QuestionWhenTheUsageDoesNotFitTheGame) {
    const struct {
        int usage;
        bool realTimes;
        bool asked;
        int current, recommended; // resource numbers; 0 = empty
        int afterYes;             // GameTimeInputType after Yes
        int afterNo;              // GameTimeInputType after the next load, answered No
    } cases[] = {
        {0, true, true, 10692, 10693, 2, 0}, {3, false, true, 10695, 10692, 0, 1},
        {-1, true, true, 0, 10693, 2, 2},    {1, true, false, 0, 0, 0, 0},
        {3, true, true, 10695, 10693, 2, 1}, {0, false, false, 0, 0, 0, 0},
    };
    const QString ini = path(QStringLiteral("Vellacor.INI"));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.usage << " " << c.realTimes);
        const QString game = prepareGame(c.realTimes);
        // The INI holds only this row's usage lines; its bytes are read before the load, so any
        // write during the load would show as a difference.
        writeIni(QByteArray(), usageLines(c.usage));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        MsgBoxService::clear();
        // The queued Yes answers the question this load asks.
        MsgBoxService::queueAnswer(vbYes);
        loadWith(c.usage, game);
        if (!c.asked) {
            EXPECT_TRUE(MsgBoxService::shown().isEmpty());
            continue;
        }
        ASSERT_EQ(MsgBoxService::shown().size(), 1);
        const auto& box = MsgBoxService::shown().first();
        const QString quote = QStringLiteral("\"");
        // A current value of 0 expects an empty pair of quotes in the prompt, as for usage -1.
        EXPECT_TRUE(box.prompt.contains(quote + (c.current ? LoadResString(c.current) : QString()) + quote))
            << box.prompt.toStdString();
        EXPECT_TRUE(box.prompt.contains(quote + LoadResString(c.recommended) + quote));
        // The prompt must carry a real CR LF line break and no literal "{vbCrLf}" marker.
        EXPECT_TRUE(box.prompt.contains(QStringLiteral("\r\n")));
        EXPECT_FALSE(box.prompt.contains(QStringLiteral("{vbCrLf}")));
        EXPECT_EQ(box.title, LoadResString(1045) + QLatin1Char(' ') + LoadResString(10661));
        EXPECT_EQ(box.buttons, vbYesNo | vbInformation);
        EXPECT_EQ(GameTimeInputType, c.afterYes);
        QFile g(ini);
        ASSERT_TRUE(g.open(QIODevice::ReadOnly));
        EXPECT_EQ(g.readAll(), before) << "the INI file is never written";
        // The next load reads the INI options again.
        MsgBoxService::clear();
        MsgBoxService::queueAnswer(vbNo);
        loadWith(c.usage, game);
        EXPECT_EQ(GameTimeInputType, c.afterNo);
    }
}

// A game of season 2024 asks nothing even though it has real times; with no game loaded, calling
// the check directly asks nothing either.
TEST_F(frmMainIncidentUsage, NoQuestionForAnEarlierSeasonOrWithoutAGame) {
    const QString game = prepareGame(true);
    exec(QStringLiteral("UPDATE tbSpiel SET Saison = 2024 WHERE Leitzahl = '%1'").arg(game));
    loadWith(0, game);
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
    ResetCurrentMatch();
    form->IsGameThatShouldHaveGameTimeIncident();
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

// The rows run in sequence without a reset, so each row must set all four options itself. Input 0
// disables capture; 1 gives type 1, transfer 2 and times only; 2 gives type 2 and transfer 2. The
// unknown 7 is handled like 2.
TEST_F(frmMainIncidentUsage, OverrideTable) {
    openWindow();
    const struct {
        int input;
        bool enabled;
        int type, transfer;
        bool onlyTimes;
    } cases[] = {
        {0, false, 0, 0, false}, {1, true, 1, 2, true}, {2, true, 2, 2, false}, {7, true, 2, 2, false}};
    for (const auto& c : cases) {
        form->OverrideCurrentGameTimeInputType(c.input);
        EXPECT_EQ(GameTimeEnabled, c.enabled) << c.input;
        EXPECT_EQ(GameTimeInputType, c.type) << c.input;
        EXPECT_EQ(GameTimeTransfer, c.transfer) << c.input;
        EXPECT_EQ(OnlyGameTimeTransfer, c.onlyTimes) << c.input;
    }
}

// ---- Live indicator ----

using frmMainIncidentLive = IncidentWindowTest;

// A highlight leaves an untransferred log entry. With the game locked and both transfer switches
// disabled, the check colours the live indicator, sets tooltip 19541, enables both switches again
// and colours the counter's switch Waiting. Once every entry is transferred, the check gives back
// the Panel fill, an empty tooltip and the counter switch's default colour.
TEST_F(frmMainIncidentLive, LockedGameWithUnsentEntriesAsksForTransfer) {
    const QString game = prepareGame();
    loadWith(2, game);
    // The switches are set by hand below; the real-time tick, which publishes the clock's view once a second
    // of wall time, stays out of it, so that a slow machine sees the same.
    CounterForm->Clock().RealTime->stop();
    // The game-times window is created here, before its transfer switch is disabled below.
    GameTimesWindow();
    OpenGame.TimeMode = 1;
    // A highlight can be sent at once.
    QTest::mouseClick(form->cmdHighlight, Qt::LeftButton);
    ASSERT_FALSE(log()->GetUntransfered().isEmpty());
    OpenGame.GameLocked = true;
    CounterForm->chkTransferOnOff->setEnabled(false);
    GameTimesWindow()->chkTransferOnOff->setEnabled(false);
    form->CheckForValidIndicentMode();
    EXPECT_EQ(form->eleRealtime->property("FillColor").toUInt(), 0x8080FFu);
    EXPECT_EQ(form->eleRealtime->property("BorderColor").toUInt(), 0x40C0u);
    EXPECT_EQ(form->txtRealtime->toolTip(), LoadResString(19541));
    EXPECT_TRUE(CounterForm->chkTransferOnOff->isEnabled());
    EXPECT_TRUE(GameTimesWindow()->chkTransferOnOff->isEnabled());
    EXPECT_EQ(backColor(CounterForm->chkTransferOnOff), Waiting);
    // Everything sent: back to the panel colour.
    for (qint32 i = 1; i <= log()->Count(); ++i) {
        // Each entry gets a last-update stamp before being marked transferred; the ASSERT then
        // proves nothing is left unsent.
        log()->Item(i)->setLastUpdate(QStringLiteral("2026-01-17 20:16:00"));
        log()->Item(i)->SetIsTransfered();
    }
    ASSERT_TRUE(log()->GetUntransfered().isEmpty());
    form->CheckForValidIndicentMode();
    EXPECT_EQ(form->eleRealtime->property("FillColor").toUInt(), Panel);
    EXPECT_EQ(form->txtRealtime->toolTip(), QString());
    EXPECT_EQ(backColor(CounterForm->chkTransferOnOff), 0x8000000Fu);
}

// With the transfer switch off, mTransferEnabled 2 and AppState 5, the check joins texts 19540 and
// 19541 with " ... ", colours the second time-mode option Waiting and the indicator's fill
// 0x8080FF. AppState 2 or disabled game time leaves a preset tooltip untouched.
TEST_F(frmMainIncidentLive, TodayInSimulationWithTransferOffGivesBothHints) {
    const QString game = prepareGame();
    exec(QStringLiteral("UPDATE tbSpiel SET Anfang = '2026-01-17 20:00:00' WHERE Leitzahl = '%1'").arg(game));
    loadWith(2, game);
    // The expected result of GameOfToday for this game's start is 0, and the hints below are
    // checked only under that result.
    ASSERT_EQ(CounterForm->GameOfToday(), 0);
    OpenGame.TimeMode = 1;
    CounterForm->chkTransferOnOff->setChecked(false);
    CounterForm->Sender().mTransferEnabled = 2;
    OpenGame.AppState = 5;
    form->CheckForValidIndicentMode();
    EXPECT_EQ(form->txtRealtime->toolTip(),
              LoadResString(19540) + QStringLiteral(" ... ") + LoadResString(19541));
    EXPECT_EQ(backColor(CounterForm->optTimeMode[1]), Waiting);
    EXPECT_EQ(backColor(CounterForm->optTimeMode[0]), 0x8000000Fu);
    EXPECT_EQ(form->eleRealtime->property("FillColor").toUInt(), 0x8080FFu);
    // The idle conditions: while not idle nothing changes.
    form->txtRealtime->setToolTip(QStringLiteral("kept"));
    OpenGame.AppState = 2;
    form->CheckForValidIndicentMode();
    EXPECT_EQ(form->txtRealtime->toolTip(), QStringLiteral("kept"));
    OpenGame.AppState = 5;
    GameTimeEnabled = false; // usage 0
    form->CheckForValidIndicentMode();
    EXPECT_EQ(form->txtRealtime->toolTip(), QStringLiteral("kept"));
}
