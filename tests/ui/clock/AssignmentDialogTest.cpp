// The game-time assignment dialog on the main window of the demo season, over the clock window's real log:
// the tab and row it opens on for an event, assigning and removing game times, the button states, Ctrl+Tab,
// a locked game, editing an entry's real time, action and status, deleting and restoring, and its modal use
// while it is open as the permanent window.
#include "clock/ClockHostSpy.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Vellacor_lib_general.h"
#include "events/cGameTimes.h"
#include "events/cGoals.h"
#include "fedserver/FedServer.h"
#include "model/CodeTables.h"
#include "support/GameTimeService.h"
#include "ui/main/MainWindowFixture.h"
#include "ui/widgets/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>

namespace {

// Fixture that opens the main window on an open game with game-time input by incidents, sets the
// test clock at a known time in the running match and fetches the game-times dialog initialised;
// tests drive it through its widgets or call its handlers.
class AssignmentDialogTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // In test mode message boxes show nothing, so tests queue answers with queueAnswer and
        // read the prompts back with shownPrompts.
        MsgBoxService::setTestMode(true);
        // The start-up loads the action names before the windows.
        Vellacor_lib::LoadActionTypes();
        openWindow();
        Vellacor_lib::GameTimeEnabled = true;
        Vellacor_lib::GameTimeInputType = Vellacor_lib::GameTimeInputIncidents;
        nr = openGameNr();
        CurrentMatch().Init(nr);
        CurrentMatch().setStatus(1);
        // The test clock stands 600 seconds after the match start.
        TestClock::set(CurrentMatch().Anfang().addSecs(600));
        OpenGame.AppState = 5;
        CounterForm->Init();
        dlg = GameTimesWindow();
        // A failed ASSERT in SetUp skips the test body; TearDown still runs and checks dlg for
        // null first.
        ASSERT_NE(dlg, nullptr);
        dlg->Init();
    }
    void TearDown() override {
        if (dlg) {
            // The permanent-window flag is cleared before the dialog is hidden.
            dlg->mbIsShow = false;
            dlg->hide();
        }
        // The test clock returns to normal time, and queued answers and recorded prompts are
        // dropped before the main window is torn down.
        TestClock::reset();
        MsgBoxService::clear();
        MainWindowTest::TearDown();
    }

    // The clock window's log that the dialog lists; tests reload or reshow the dialog after adding
    // so its grid shows the new entry.
    cGameTimes& log() { return *CounterForm->Clock().moGameTimes; }
    // Adds an entry to the log, saved, and returns its UniqueID.
    QString add(quint8 type, qint16 zeit, quint8 action, bool sent = false, bool deleted = false) {
        const QString id = Vellacor_lib::NewGuid();
        // Each entry gets a real time one minute after the previous one, starting at one minute
        // after the match start, so entries keep the order they were added in.
        ++minute;
        // A sent entry carries the match start as its send stamp, an unsent one the zero-date
        // text.
        const QString stamp = sent ? CurrentMatch().Anfang().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                   : cGameTime::ZeroDateText();
        log().Add(0, type, zeit, zeit < 0 ? 1 : 1, CurrentMatch().Anfang().addSecs(minute * 60), 1,
                  sent ? 1 : 0, stamp, deleted, action, 0, id);
        // Saving right away puts the entry in tbSpielZeit, so stored() queries can see it.
        log().Save(nr);
        return id;
    }
    std::shared_ptr<cGameTime> entry(const QString& id) { return log().Item(id); }
    // Finds the row whose column 0 holds the entry's Nr, compared as numbers; -1 when the entry is
    // not listed, e.g. on another tab.
    int rowOf(const QString& id) {
        const int n = entry(id)->Nr();
        for (int r = 0; r < grid()->rows(); ++r)
            if (grid()->text(r, 0).toInt() == n)
                return r;
        return -1;
    }
    DataGrid* grid() const { return dlg->grdGameTime; }
    // Opens the dialog as the main window's event grid does, for an event at 12:34 in period 1.
    void forEvent(quint8 action, const QString& time = QStringLiteral("12:34")) {
        // Action is zeroed first and set to the wanted value only after time, period, status and
        // entry text are in place.
        dlg->Action = 0;
        dlg->msTime = time;
        dlg->mnPeriod = 1;
        dlg->mnStatus = 1;
        // The entry text the dialog's title shows after resource string 2858, as the first test
        // checks.
        dlg->msForEntry = QStringLiteral(" Tor  07:26  (P1), 12 Muster / Heim");
        dlg->Action = action;
        showModeless();
    }
    void showModeless() {
        // With mbIsShow set and the dialog hidden, ShowForEvent opens it modeless; a failed ASSERT
        // here returns only from this helper, not from the calling test.
        dlg->mbIsShow = true;
        dlg->hide();
        dlg->ShowForEvent();
        ASSERT_TRUE(dlg->isVisible());
    }
    // Clicks the centre of the row's column 1, as a user would, so the selection handlers fill the
    // frame; a row of -1 fails the helper's assertion and returns from it only.
    void clickRow(int row) {
        ASSERT_GE(row, 0);
        QTableView* v = grid()->view();
        const QRect r = v->visualRect(v->model()->index(row, 1));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    }
    QList<int> selected() const { return grid()->selectedRows(); }
    // Runs one query on the demo database and returns its single number, e.g. the saved Zeit of
    // one entry.
    qint64 stored(const QString& sql) const { return openDemo()->count(sql); }

    // The open game's number, the minute counter add() raises, and the dialog under test.
    qint32 nr = 0;
    int minute = 0;
    frmGameTimes* dlg = nullptr;
};

TEST_F(AssignmentDialogTest, OpensOnTheEventsTabWithItsIncidentSelected) {
    const struct {
        const char* name;
        // A game time of -1 marks an incident not yet assigned.
        QList<QPair<qint16, quint8>> incidents; // game time, action
        int tab;
        int selectedIncident; // index into incidents, -1 none
    } cases[] = {
        {"its goal incident at 12:34", {{1234, 3}, {-1, 3}, {1500, 4}}, 3, 0},
        {"an unassigned goal incident only", {{-1, 3}, {1500, 4}}, 3, -1},
        {"neither", {{1500, 4}, {-1, 4}}, 0, -1},
        {"a penalty incident at 12:34", {{1234, 4}, {-1, 3}}, 0, 0},
    };
    // Each case opens for a goal at 12:34: tab 3 whenever a goal incident is logged, assigned or
    // not, else tab 0; the incident at game time 1234 is selected whatever its action.
    for (const auto& c : cases) {
        // Clearing both the log and its stored rows keeps the cases from seeing each other's
        // entries.
        log().RemoveAll();
        log().Save(nr);
        QStringList ids;
        for (const auto& [time, action] : c.incidents)
            ids << add(GameTimeIncident, time, action);
        dlg->ReloadGameTimes();
        forEvent(GameActionGoal);
        EXPECT_EQ(dlg->tbsOptions->currentIndex(), c.tab) << c.name;
        // The action filter follows the tab index.
        EXPECT_EQ(dlg->ActionFilter(), c.tab) << c.name;
        if (c.selectedIncident < 0) {
            EXPECT_TRUE(selected().isEmpty()) << c.name;
        } else {
            const int row = rowOf(ids[c.selectedIncident]);
            EXPECT_EQ(selected(), QList<int>({row})) << c.name;
            // The frame's time box shows the selected entry's real time as hours, minutes and
            // seconds.
            EXPECT_EQ(dlg->txtTime->text(), entry(ids[c.selectedIncident])->RealZeit().toString("HH:mm:ss"));
        }
        EXPECT_EQ(dlg->windowTitle(), LoadResString(2858) + QStringLiteral(": ") + dlg->msForEntry) << c.name;
    }
    // The list shows the goal tab's entries only, and column 14 marks an entry at an event's time.
    log().RemoveAll();
    const QString goal = add(GameTimeIncident, 1234, GameActionGoal);
    add(GameTimeIncident, 1500, GameActionPenalty);
    // A home goal at 1234 in the match gives the goal incident at the same time an event to be
    // marked against.
    CurrentMatch().HeimTore()->Add(nr, 1234, 0, 0, 0, true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // The list is reloaded with no row to select; tab 3 then leaves the penalty incident out, so
    // the caption counts 1.
    dlg->ReloadGameTimes(std::nullopt, 0);
    dlg->tbsOptions->setCurrentIndex(3);
    ASSERT_EQ(grid()->rows(), 1);
    EXPECT_EQ(grid()->text(0, 14), QStringLiteral("X"));
    // The column caption is the first letter of resource string 2859.
    EXPECT_EQ(grid()->columnCaption(14), LoadResString(2859).left(1));
    EXPECT_EQ(grid()->caption(), LoadResString(2857) + QStringLiteral(" (1)"));
    EXPECT_EQ(rowOf(goal), 0);
}

TEST_F(AssignmentDialogTest, AssignTakesTheEventsTimeAndKeepsAnExistingAction) {
    // By the button, and by a double click on the row.
    const struct {
        // Both entries are added before the dialog opens; the first has no action and takes the
        // goal, the second keeps its penalty though the event is a goal.
        QString id;
        quint8 action;
        bool doubleClick;
    } cases[] = {{add(GameTimeIncident, -1, GameActionNone), GameActionGoal, false},
                 {add(GameTimeIncident, -1, GameActionPenalty), GameActionPenalty, true}};
    for (const auto& c : cases) {
        forEvent(GameActionGoal);
        // Tab 0 lists every entry, so both incidents are found whatever their action.
        dlg->tbsOptions->setCurrentIndex(0);
        clickRow(rowOf(c.id));
        ASSERT_TRUE(dlg->cmdAssign->isEnabled());
        // Cleared before the assignment, so the check after it shows this assignment set the flag.
        dlg->HasChanged = false;
        if (c.doubleClick) {
            QTableView* v = grid()->view();
            QTest::mouseDClick(v->viewport(), Qt::LeftButton, {},
                               v->visualRect(v->model()->index(rowOf(c.id), 1)).center());
        } else {
            QTest::mouseClick(dlg->cmdAssign, Qt::LeftButton);
        }
        EXPECT_FALSE(dlg->isVisible()) << "Zuweisen hides the dialog";
        EXPECT_TRUE(dlg->mbIsShow) << "a permanent window stays one";
        EXPECT_TRUE(dlg->HasChanged);
        const auto e = entry(c.id);
        // Game time 1234 comes from the event's 12:34, and period and status 1 from forEvent.
        EXPECT_EQ(e->Zeit(), 1234);
        EXPECT_EQ(e->PeriodeNr(), 1);
        EXPECT_EQ(e->Status(), 1);
        EXPECT_EQ(e->AktionsTyp(), c.action) << "the action only when it was not set";
        EXPECT_EQ(stored(QStringLiteral("SELECT Zeit FROM tbSpielZeit WHERE UniqueID = '%1'").arg(c.id)),
                  1234);
    }
}

TEST_F(AssignmentDialogTest, RemoveAsksAndTakesTheGameTimeBack) {
    const QString id = add(GameTimeIncident, 1234, GameActionGoal);
    forEvent(GameActionGoal);
    ASSERT_EQ(selected(), QList<int>({rowOf(id)}));
    // No must leave the time and Yes takes it back to -1; each click shows prompt 2867 once.
    for (const int answer : {vbNo, vbYes}) {
        MsgBoxService::clear();
        MsgBoxService::queueAnswer(answer);
        dlg->HasChanged = false;
        QTest::mouseClick(dlg->cmdRemove, Qt::LeftButton);
        ASSERT_EQ(MsgBoxService::shownPrompts(), QStringList({LoadResString(2867)}));
        EXPECT_EQ(entry(id)->Zeit(), answer == vbYes ? -1 : 1234);
        EXPECT_EQ(dlg->HasChanged, answer == vbYes);
        EXPECT_TRUE(dlg->isVisible()) << "the dialog stays open";
    }
    const int row = rowOf(id);
    // A row without a game time shows "-" in columns 2 and 4.
    EXPECT_EQ(grid()->text(row, 4), QStringLiteral("-"));
    EXPECT_EQ(grid()->text(row, 2), QStringLiteral("-"));
    EXPECT_EQ(stored(QStringLiteral("SELECT Zeit FROM tbSpielZeit WHERE UniqueID = '%1'").arg(id)), -1);

    // Nothing selected: 5001.
    grid()->clearSelection();
    MsgBoxService::clear();
    // Called directly with nothing selected, each handler shows prompt 5001 once.
    dlg->cmdRemove_Click();
    dlg->cmdAssign_Click();
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList({LoadResString(5001), LoadResString(5001)}));
}

TEST_F(AssignmentDialogTest, ButtonStatesByRowAndLock) {
    const struct {
        quint8 type;
        qint16 zeit;
        quint8 action;
        bool assign, remove;
    } rows[] = {
        {GameTimeHeartbeat, -1, GameActionHeartbeat, false, false},
        {GameTimeIncident, 1234, GameActionStatus, false, false},
        {GameTimeIncident, -1, GameActionGoal, true, false},
        {GameTimeIncident, 1234, GameActionGoal, true, true},
    };
    QStringList ids;
    for (const auto& r : rows)
        ids << add(r.type, r.zeit, r.action);
    forEvent(GameActionGoal);
    dlg->tbsOptions->setCurrentIndex(0);
    for (int i = 0; i < ids.size(); ++i) {
        clickRow(rowOf(ids[i]));
        EXPECT_EQ(dlg->cmdAssign->isEnabled(), rows[i].assign) << i;
        EXPECT_EQ(dlg->cmdRemove->isEnabled(), rows[i].remove) << i;
        EXPECT_TRUE(dlg->cmdDelete->isEnabled()) << i;
    }
    // Without an event (the permanent window) nothing can be assigned.
    dlg->msTime.clear();
    // Without an event time an assigned row can still have its time removed.
    clickRow(rowOf(ids[3]));
    EXPECT_FALSE(dlg->cmdAssign->isEnabled());
    EXPECT_TRUE(dlg->cmdRemove->isEnabled());

    // A locked game keeps the three buttons off, also when a row is selected or the window repaints.
    CurrentMatch().setStatus(12);
    OpenGame.GameLocked = true;
    dlg->LockForm();
    // msTime is set again so the lock alone keeps Assign off; the reload selects the assigned goal
    // row by its Nr.
    dlg->msTime = QStringLiteral("12:34");
    dlg->ReloadGameTimes(CurrentMatch().Spielzeiten()->Item(ids[3])->Nr());
    dlg->Form_Paint();
    for (QWidget* w : std::initializer_list<QWidget*>{dlg->cmdAssign, dlg->cmdRemove, dlg->cmdDelete,
                                                      dlg->cmdSaveTime, dlg->txtTime, dlg->grdGameTime})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The tab strip stays usable in a locked game, for browsing.
    EXPECT_TRUE(dlg->tbsOptions->isEnabled());

    // Without a match every editing control stays off.
    ResetCurrentMatch();
    OpenGame.GameLocked = false;
    // The lock flag is cleared before Init, so the missing match alone turns the controls off.
    dlg->Init();
    for (QWidget* w :
         std::initializer_list<QWidget*>{dlg->grdGameTime, dlg->fEvent, dlg->cmdAssign, dlg->cmdDelete,
                                         dlg->cmdRemove, dlg->cmdSaveTime, dlg->cboStatus})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(AssignmentDialogTest, CtrlTabMovesOnAndWrapsToAll) {
    // A goal and a penalty incident and one heartbeat entry, all unassigned.
    for (quint8 a : {GameActionGoal, GameActionPenalty, GameActionHeartbeat})
        add(a == GameActionHeartbeat ? GameTimeHeartbeat : GameTimeIncident, -1, a);
    showModeless();
    // Ctrl+Tab from tab 6 goes to tab 7, the last, and then wraps to tab 0.
    dlg->tbsOptions->setCurrentIndex(6);
    // Tab 0 is All, then one tab per action type 1 to 7, named from ActionTypeList.
    ASSERT_EQ(dlg->tbsOptions->count(), 8);
    EXPECT_EQ(dlg->tbsOptions->tabText(0), QStringLiteral("All"));
    for (int k = 1; k < 8; ++k)
        EXPECT_EQ(dlg->tbsOptions->tabText(k), Vellacor_lib::ActionTypeList.Item(qint16(k))) << k;
    QTest::keyClick(grid()->view(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dlg->tbsOptions->currentIndex(), 7);
    EXPECT_EQ(grid()->rows(), 1) << "heartbeats only";
    QTest::keyClick(grid()->view(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dlg->tbsOptions->currentIndex(), 0);
    EXPECT_EQ(grid()->rows(), 3);
    dlg->ReloadGameTimes();
    EXPECT_EQ(grid()->rows(), 3) << "later reloads keep every entry";
}

TEST_F(AssignmentDialogTest, TimeStepsAndTypedTimes) {
    const QString id = add(GameTimeIncident, 1234, GameActionGoal);
    // One second before midnight, so the plus step crosses into the next day.
    entry(id)->setRealZeit(QDateTime(QDate(2027, 3, 10), QTime(23, 59, 59)));
    forEvent(GameActionGoal);
    ASSERT_EQ(dlg->txtTime->text(), QStringLiteral("23:59:59"));
    // One second per step, rolling the date over; the time box shows only the time, the label date
    // and time.
    dlg->cmdTimePlus->click();
    EXPECT_EQ(dlg->txtTime->text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(dlg->lblDateTime->text(), QStringLiteral("11.03.2027 00:00:00"));
    // Two minus steps go back across midnight to one second before the first time.
    dlg->cmdTimetMinus->click();
    dlg->cmdTimetMinus->click();
    EXPECT_EQ(dlg->lblDateTime->text(), QStringLiteral("10.03.2027 23:59:58"));
    EXPECT_EQ(entry(id)->RealZeit().time(), QTime(23, 59, 59)) << "the entry changes only with Save";

    // Four digits read as hours and minutes, so 1234 gives 12:34:00; 2561 stays in the box as
    // typed, 25:61:00, while the label keeps the last valid time.
    const struct {
        QString typed, shown, dateTime;
    } typed[] = {{QStringLiteral("1234"), QStringLiteral("12:34:00"), QStringLiteral("10.03.2027 12:34:00")},
                 {QStringLiteral("2561"), QStringLiteral("25:61:00"), QStringLiteral("10.03.2027 12:34:00")}};
    for (const auto& t : typed) {
        dlg->txtTime->setText(t.typed);
        // Called directly, as leaving the box would.
        dlg->txtTime_LostFocus();
        EXPECT_EQ(dlg->txtTime->text(), t.shown) << t.typed.toStdString();
        EXPECT_EQ(dlg->lblDateTime->text(), t.dateTime) << t.typed.toStdString();
    }
    // Enter in the box takes the typed time and assigns nothing.
    dlg->txtTime->setText(QStringLiteral("0815"));
    QTest::keyClick(dlg->txtTime, Qt::Key_Return);
    // 0815 becomes 08:15:00 in the label only; the entry keeps its real time until saved.
    EXPECT_EQ(dlg->lblDateTime->text(), QStringLiteral("10.03.2027 08:15:00"));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(entry(id)->RealZeit().time(), QTime(23, 59, 59));
}

TEST_F(AssignmentDialogTest, SaveWritesRealTimeActionStatusAndPeriod) {
    // Added as sent and marked transferred, so the save can be seen clearing the mark.
    const QString id = add(GameTimeIncident, 1234, GameActionGoal, true);
    entry(id)->SetIsTransfered();
    ASSERT_TRUE(entry(id)->IsTransfered());
    forEvent(GameActionGoal);
    dlg->tbsOptions->setCurrentIndex(0);
    clickRow(rowOf(id));
    // Six digits read as hours, minutes and seconds: 201500 gives 20:15:00.
    dlg->txtTime->setText(QStringLiteral("201500"));
    dlg->txtTime_LostFocus();
    dlg->cboActionType->setCurrentText(Vellacor_lib::ActionTypeList.Item(GameActionPenalty));
    // Status 3 is chosen by the clock's description text; the saved period becomes 2 with it.
    dlg->cboStatus->setCurrentText(CounterForm->Clock().StatusDescription(3));
    dlg->cmdSaveTime->click();
    auto e = entry(id);
    EXPECT_EQ(e->RealZeit().time(), QTime(20, 15, 0));
    EXPECT_EQ(e->AktionsTyp(), GameActionPenalty);
    EXPECT_EQ(e->Status(), 3);
    EXPECT_EQ(e->PeriodeNr(), 2);
    EXPECT_EQ(e->Zeit(), 1234) << "the game time stays";
    EXPECT_FALSE(e->IsTransfered()) << "to be sent again";
    EXPECT_TRUE(dlg->txtTime->text().isEmpty()) << "the frame is emptied";

    // A status text that names no status keeps the entry's status (and period).
    for (const QString& text :
         {QStringLiteral("-----"), QStringLiteral("Verlängerung (1)"), QStringLiteral("xyz")}) {
        // The row is clicked before each save, since a save empties the frame.
        clickRow(rowOf(id));
        dlg->cboStatus->setCurrentText(text);
        dlg->cmdSaveTime->click();
        EXPECT_EQ(entry(id)->Status(), 3) << text.toStdString();
        EXPECT_EQ(entry(id)->PeriodeNr(), 2) << text.toStdString();
    }
    // An unknown action text saves "not set".
    clickRow(rowOf(id));
    dlg->cboActionType->setCurrentText(QStringLiteral("???"));
    dlg->cmdSaveTime->click();
    EXPECT_EQ(entry(id)->AktionsTyp(), GameActionNone);
    // The stored status is still 3 after all these saves.
    EXPECT_EQ(stored(QStringLiteral("SELECT Status FROM tbSpielZeit WHERE UniqueID = '%1'").arg(id)), 3);
}

TEST_F(AssignmentDialogTest, DeleteAndRestore) {
    // One entry never sent and one sent and marked transferred; the log is saved so the marks
    // reach the table.
    const QString never = add(GameTimeIncident, 1234, GameActionGoal);
    const QString sent = add(GameTimeIncident, 1300, GameActionGoal, true);
    entry(sent)->SetIsTransfered();
    log().Save(nr);
    dlg->ReloadGameTimes();
    showModeless();

    // The Delete key asks and never removes a row by itself.
    clickRow(rowOf(never));
    MsgBoxService::clear();
    MsgBoxService::queueAnswer(vbNo);
    // With No the row and entry stay; with Yes the never-sent entry leaves the log, both grids and
    // the table.
    QTest::keyClick(grid()->view(), Qt::Key_Delete);
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList({LoadResString(5006)}));
    EXPECT_EQ(grid()->rows(), 2);
    EXPECT_FALSE(entry(never)->IsDeleted());
    MsgBoxService::queueAnswer(vbYes);
    QTest::keyClick(grid()->view(), Qt::Key_Delete);
    EXPECT_EQ(log().Count(), 1) << "a never-sent entry leaves at once";
    EXPECT_EQ(grid()->rows(), 1);
    // The clock window's own grid is refreshed as well.
    EXPECT_EQ(CounterForm->grdGameTime->rows(), 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM tbSpielZeit WHERE Spiel = %1").arg(nr)), 1);

    // A sent entry stays marked until its deletion has been sent.
    clickRow(rowOf(sent));
    MsgBoxService::clear();
    MsgBoxService::queueAnswer(vbYes);
    dlg->cmdDelete->click();
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList({LoadResString(5006)}));
    ASSERT_EQ(grid()->rows(), 1);
    EXPECT_TRUE(entry(sent)->IsDeleted());
    EXPECT_FALSE(entry(sent)->IsTransfered()) << "its deletion is to be sent";
    // Selecting the deleted row shows the restore caption 2871 on the delete button.
    clickRow(0);
    EXPECT_EQ(dlg->cmdDelete->text(), LoadResString(2871));

    // Restoring asks 2872 and makes it an ordinary entry to send again.
    MsgBoxService::clear();
    MsgBoxService::queueAnswer(vbYes);
    dlg->cmdDelete->click();
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList({LoadResString(2872)}));
    EXPECT_FALSE(entry(sent)->IsDeleted());
    EXPECT_FALSE(entry(sent)->IsTransfered());
    EXPECT_EQ(stored(QStringLiteral("SELECT IsDeleted FROM tbSpielZeit WHERE UniqueID = '%1'").arg(sent)), 0);

    // Restoring a status change repaints the main window's status strip.
    struct StripSpy : ClockHostSpy {
        // Counts the SetStatusBar calls made on the clock host while the spy is in place.
        int strips = 0;
        void SetStatusBar(bool&) override { ++strips; }
    } spy;
    // Only EXPECT checks come before SetClockHost(form) below, so the main window is always put
    // back as host.
    SetClockHost(&spy);
    // A sent status-change entry that is already deleted, so the delete button restores it.
    const QString status = add(GameTimeIncident, -1, GameActionStatus, true, true);
    dlg->ReloadGameTimes();
    clickRow(rowOf(status));
    MsgBoxService::queueAnswer(vbYes);
    dlg->cmdDelete->click();
    EXPECT_FALSE(entry(status)->IsDeleted());
    // The status strip is repainted exactly once.
    EXPECT_EQ(spy.strips, 1);
    SetClockHost(form);

    // Nothing selected: 5001.
    grid()->clearSelection();
    MsgBoxService::clear();
    dlg->cmdDelete_Click();
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList({LoadResString(5001)}));
}

TEST_F(AssignmentDialogTest, ModalUseOfThePermanentWindowGivesItBack) {
    add(GameTimeIncident, 1234, GameActionGoal);
    // Opened as the permanent, modeless window.
    showModeless();
    ASSERT_FALSE(dlg->isModal());
    dlg->msTime = QStringLiteral("12:34");
    dlg->mnPeriod = 1;
    bool wasModal = false;
    // The handler runs when a frmGameTimes goes modal; closing it there ends the modal use.
    WhenModal<frmGameTimes>([&wasModal](frmGameTimes* w) {
        wasModal = true;
        w->close();
    });
    // Called on the open permanent window, ShowForEvent runs it modally, and then it is visible,
    // permanent and modeless again, with no modal widget left.
    dlg->ShowForEvent();
    EXPECT_TRUE(wasModal);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->mbIsShow);
    EXPECT_FALSE(dlg->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Closing the permanent window hides it.
    dlg->close();
    EXPECT_FALSE(dlg->isVisible());
    // Closing clears the permanent-window flag.
    EXPECT_FALSE(dlg->mbIsShow);
}

TEST_F(AssignmentDialogTest, FromAGoalRowModalAndBackToTheRow) {
    const QString goal = add(GameTimeIncident, -1, GameActionGoal);
    dlg->ReloadGameTimes();
    OpenGame.TimeEntryMode = 2;
    // The goal at 12:34 from the match, then a row still without a time.
    CurrentMatch().HeimTore()->Add(nr, 1234, 0, 0, 0, true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    form->UpdateGoals(true);
    DataGrid* goals = form->grdToreHeim;
    ASSERT_EQ(goals->rows(), 1);
    goals->addRow({"", "1", "", "0", "0", "0", "99", "0", ""});
    // A row without an absolute time opens nothing (as the hidden permanent window it would show modeless).
    dlg->mbIsShow = true;
    goals->setCurrentRow(1);
    // The row without a time leaves msTime empty and the dialog hidden; the flag is cleared
    // afterwards so the next call opens modally.
    form->ShowGameTimesForRow(true, GameActionGoal);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(dlg->msTime.isEmpty());
    dlg->mbIsShow = false;

    goals->setCurrentRow(0);
    bool opened = false;
    // Runs while the dialog is modal: it opens on the goal tab with nothing selected, and the
    // click on Assign closes it.
    WhenModal<frmGameTimes>([&opened, goal, this](frmGameTimes* w) {
        opened = true;
        EXPECT_EQ(w->tbsOptions->currentIndex(), 3) << "the goal tab";
        EXPECT_TRUE(w->grdGameTime->selectedRows().isEmpty());
        clickRow(rowOf(goal));
        QTest::mouseClick(w->cmdAssign, Qt::LeftButton);
    });
    form->ShowGameTimesForRow(true, GameActionGoal);
    ASSERT_TRUE(opened);
    // The event's time, period and status come from goal row 0.
    EXPECT_EQ(dlg->msTime, QStringLiteral("12:34"));
    EXPECT_EQ(dlg->mnPeriod, 1);
    EXPECT_EQ(dlg->mnStatus, 1);
    EXPECT_TRUE(dlg->msForEntry.startsWith(QStringLiteral(" ") +
                                           Vellacor_lib::ActionTypeList.Item(GameActionGoal) +
                                           QStringLiteral("  07:26  (P1), ")))
        << dlg->msForEntry.toStdString();
    EXPECT_EQ(entry(goal)->Zeit(), 1234);
    EXPECT_FALSE(dlg->HasChanged) << "read and reset by the caller";
    EXPECT_FALSE(dlg->isVisible());
    // Only the match's one goal is listed again, its incident marked in column 8, the current row
    // kept and the selection cleared.
    EXPECT_EQ(goals->rows(), 1) << "the side's goals refilled";
    EXPECT_EQ(goals->text(0, 8), QStringLiteral("X")) << "its incident is marked";
    EXPECT_EQ(goals->currentRow(), 0);
    EXPECT_TRUE(goals->selectedRows().isEmpty());

    // While the permanent window is open, a goal row uses it modally and gives it back.
    dlg->mbIsShow = true;
    dlg->show();
    // Closing it inside the modal use gives the window back as the modeless permanent one.
    WhenModal<frmGameTimes>([](frmGameTimes* w) { w->close(); });
    goals->setCurrentRow(0);
    form->ShowGameTimesForRow(true, GameActionGoal);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->mbIsShow);
    EXPECT_FALSE(dlg->isModal());
}

TEST_F(AssignmentDialogTest, TransferSwitchFollowsTheClockWindows) {
    Vellacor_lib::GameTimeTransfer = Vellacor_lib::GameTimeTransferAutomatic;
    // Init reads the automatic transfer setting, so the clock window's box starts on and enabled.
    CounterForm->Init();
    showModeless();
    QCheckBox* clock = CounterForm->chkTransferOnOff;
    ASSERT_TRUE(clock->isEnabled());
    ASSERT_TRUE(clock->isChecked());
    EXPECT_TRUE(dlg->chkTransferOnOff->isChecked());
    // A click on the dialog's box switches the clock window's, and the dialog's follows it.
    for (const bool on : {false, true}) {
        QTest::mouseClick(dlg->chkTransferOnOff, Qt::LeftButton);
        EXPECT_EQ(clock->isChecked(), on);
        // mTransferEnabled reads 1 when on and 2 when off.
        EXPECT_EQ(CounterForm->Sender().mTransferEnabled, on ? 1 : 2);
        EXPECT_EQ(dlg->chkTransferOnOff->isChecked(), on);
        EXPECT_EQ(dlg->chkTransferOnOff->text(), clock->text());
    }
}

TEST_F(AssignmentDialogTest, ChangesReachTheServiceWithTheNextRun) {
    // A local instance of the service that the sender posts to, stopped at the end.
    fedserver::FedServer server;
    ASSERT_TRUE(server.start());
    SendGameTimesTo(server);
    CounterForm->Init();
    // Starts one run through the timer handler and waits up to 20 seconds for runFinished; the spy
    // exists before the run starts, so no emitted signal is missed.
    const auto run = [this]() {
        QSignalSpy done(&CounterForm->Sender(), &GameTimeSender::runFinished);
        CounterForm->Sender().TransferTime_Timer();
        return done.wait(20000);
    };
    // The value of one key in the latest message the service holds for an entry, or an empty
    // string when the entry or key is absent.
    const auto latest = [&server](const QString& id, const QString& key) {
        for (const auto& [k, v] : server.gameTimes().latest().value(id))
            if (k == key)
                return v;
        return QString();
    };
    const QString id = add(GameTimeIncident, -1, GameActionNone);
    forEvent(GameActionGoal);
    dlg->tbsOptions->setCurrentIndex(0);
    clickRow(rowOf(id));
    QTest::mouseClick(dlg->cmdAssign, Qt::LeftButton);
    ASSERT_TRUE(run());
    // Posted with game time 1234 and action 3, the goal.
    EXPECT_EQ(latest(id, "Time"), QStringLiteral("1234"));
    EXPECT_EQ(latest(id, "ActionType"), QStringLiteral("3"));
    EXPECT_TRUE(entry(id)->IsTransfered());
    // The dialog's status bar shows the run as the clock window's does.
    EXPECT_EQ(dlg->sbGameTimes->currentMessage(), CounterForm->sbCounter->currentMessage());
    EXPECT_FALSE(dlg->sbGameTimes->currentMessage().isEmpty());
    EXPECT_EQ(dlg->pbTransfer->value(), CounterForm->pbTransfer->value());

    // Saved again from the frame: sent again with its game time.
    showModeless();
    dlg->tbsOptions->setCurrentIndex(0);
    clickRow(rowOf(id));
    dlg->cboActionType->setCurrentText(Vellacor_lib::ActionTypeList.Item(GameActionPenalty));
    dlg->cmdSaveTime->click();
    ASSERT_TRUE(run());
    // A second version now in the service's history, with action 4.
    EXPECT_EQ(server.gameTimes().history(id).size(), 2);
    EXPECT_EQ(latest(id, "Time"), QStringLiteral("1234"));
    EXPECT_EQ(latest(id, "ActionType"), QStringLiteral("4"));

    // Deleted and restored before the next run: posted as not deleted.
    clickRow(rowOf(id));
    MsgBoxService::queueAnswer(vbYes);
    dlg->cmdDelete->click();
    ASSERT_TRUE(entry(id)->IsDeleted());
    clickRow(rowOf(id));
    MsgBoxService::queueAnswer(vbYes);
    dlg->cmdDelete->click();
    ASSERT_TRUE(run());
    // The same message as the version the service has: taken as that version, not stored again.
    EXPECT_TRUE(server.gameTimes().posts().back().repeat);
    EXPECT_EQ(server.gameTimes().history(id).size(), 2);
    EXPECT_EQ(latest(id, "Deleted"), QStringLiteral("False"));
    EXPECT_TRUE(entry(id)->IsTransfered());

    // Deleted: it stays, struck through, until its deletion has been sent.
    clickRow(rowOf(id));
    MsgBoxService::queueAnswer(vbYes);
    dlg->cmdDelete->click();
    // The deleted entry is still listed before its deletion has been sent.
    ASSERT_EQ(grid()->rows(), 1);
    ASSERT_TRUE(run());
    EXPECT_EQ(latest(id, "Deleted"), QStringLiteral("True"));
    // After the run the entry leaves the log and the grid.
    EXPECT_EQ(log().Count(), 0);
    EXPECT_EQ(grid()->rows(), 0);
    server.stop();
}

TEST_F(AssignmentDialogTest, ArrowKeysSelectTheRowAndFillTheFrame) {
    add(GameTimeIncident, -1, GameActionGoal);
    add(GameTimeIncident, -1, GameActionPenalty);
    dlg->ReloadGameTimes();
    showModeless();
    clickRow(0);
    // Down moves the selection to row 1, and the frame takes its time from column 5 and its action
    // from column 9.
    QTest::keyClick(grid()->view(), Qt::Key_Down);
    EXPECT_EQ(selected(), QList<int>({1}));
    EXPECT_EQ(dlg->txtTime->text(), grid()->text(1, 5));
    EXPECT_EQ(dlg->cboActionType->currentText(), grid()->text(1, 9));
    EXPECT_TRUE(dlg->cmdDelete->isEnabled());
}

} // namespace
