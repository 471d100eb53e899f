// Resetting the clock from the edit frame, deleting and restoring entries, deleting them all and the undo of
// the start/stop window, against tbSpielZeit of the demo season.
#include "clock/ClockHostSpy.h"
#include "core/ProgramState.h"
#include "ui/clock/ClockFrameFixture.h"

#include "clock/GameTimeSender.h"
#include "fedserver/FedServer.h"
#include "support/GameTimeService.h"

#include <QSignalSpy>

namespace {

class ClockUndoTest : public ClockFrameTest {
protected:
    // Stops the server before the base fixture tears the frame down, including in tests that never
    // started it.
    void TearDown() override {
        server.stop();
        ClockFrameTest::TearDown();
    }
    // Automatic transfer to the stand-in service, started here.
    void transferToService() {
        // A fatal assertion inside a void helper ends only the helper, not the test, so the caller
        // goes on even after a failed start.
        ASSERT_TRUE(server.start());
        SendGameTimesTo(server);
        // Init runs after the server is named as the target and must leave automatic transfer at
        // 1, or transferRun has nothing to drive.
        CounterForm->Init();
        ASSERT_EQ(CounterForm->GetCurrentAutoTransfer(), 1);
    }
    // One transfer run, waited for; the posts it made as "UniqueID Deleted".
    QStringList transferRun() {
        // Counts the posts already on the server first, so the result holds only this run's posts.
        const std::size_t before = server.gameTimes().posts().size();
        // The spy exists before the timer tick, so a runFinished emitted during the tick is not
        // missed.
        QSignalSpy done(&CounterForm->Sender(), &GameTimeSender::runFinished);
        CounterForm->Sender().TransferTime_Timer();
        // When the tick leaves the sender idle, there is no wait; otherwise the run gets up to 20
        // seconds.
        if (CounterForm->Sender().IsRunning())
            EXPECT_TRUE(done.wait(20000));
        // Each post becomes, for example, "<UniqueID> True" for a sent deletion and "<UniqueID>
        // False" for an entry sent upright.
        QStringList out;
        const auto posts = server.gameTimes().posts();
        for (std::size_t i = before; i < posts.size(); ++i)
            out << posts[i].value(QStringLiteral("UniqueID")) + QLatin1Char(' ') +
                       posts[i].value(QStringLiteral("Deleted"));
        return out;
    }
    // The listed entry of that type and game time.
    std::shared_ptr<cGameTime> find(quint8 type, qint16 zeit) const {
        // Scans the clock's log in order; the first entry that matches both type and game time
        // wins.
        for (const auto& e : CounterForm->Clock().moGameTimes->NewEnum())
            if (e->ZeitTyp() == type && e->Zeit() == zeit)
                return e;
        // No match yields an empty cGameTime instead of null, so chained calls such as
        // ->UniqueID() need no check.
        return std::make_shared<cGameTime>();
    }
    fedserver::FedServer server;
};

TEST_F(ClockUndoTest, DeletionsAndRestorationsReachTheServiceOnceAndOnlyWhenNeeded) {
    openGame(1);
    transferToService();
    startStoppStart();
    // startStoppStart leaves three unsent entries, so the first run posts each of them once.
    ASSERT_EQ(transferRun().size(), 3);
    // The ids are taken while both entries still exist, to be matched against the posts of the
    // next run.
    const QString stopp = find(GameTimeStopp, 500)->UniqueID();
    const QString start = find(GameTimeStart, 500)->UniqueID();

    // Sent entries: the Stopp deleted, the Start deleted and restored before the next run.
    for (int nr :
         {find(GameTimeStopp, 500)->Nr(), find(GameTimeStart, 500)->Nr(), find(GameTimeStart, 500)->Nr()})
        CounterForm->DeleteGameTimeEntry(nr);
    // After three calls, the Stopp is struck through (x) because it was sent. The Start is upright
    // again: the second call on an already deleted entry restores it.
    EXPECT_EQ(logTexts(), QStringList({"1 500", "2 500x", "1 0"}));
    // Never sent: it leaves at once.
    entry(GameTimeStopp, 800, 700);
    // Taken before the delete, because this unsent entry leaves the log at once and cannot be
    // found afterwards.
    const QString never = find(GameTimeStopp, 800)->UniqueID();
    int nr = find(GameTimeStopp, 800)->Nr();
    CounterForm->DeleteGameTimeEntry(nr);
    // The log is the same as before the entry was added; nothing struck through is kept for it.
    EXPECT_EQ(logTexts(), QStringList({"1 500", "2 500x", "1 0"}));

    // Two posts are expected: the Stopp's deletion and the restored Start sent again. Only counts
    // are checked, not the order.
    const QStringList posted = transferRun();
    EXPECT_EQ(posted.size(), 2) << posted.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(posted.count(stopp + QStringLiteral(" True")), 1);
    EXPECT_EQ(posted.count(start + QStringLiteral(" False")), 1);
    // Scans every post the server ever received, both runs included.
    for (const auto& p : server.gameTimes().posts())
        EXPECT_NE(p.value(QStringLiteral("UniqueID")), never) << "a deletion never sent is never posted";
    // The deletion was sent: the Stopp has left the log and the table.
    EXPECT_EQ(logTexts(), QStringList({"1 500", "1 0"}));
    // Stored rows read "type|time|deleted". The Stopp row is gone from the table, not merely
    // flagged.
    EXPECT_EQ(storedRows(), QStringList({"1|500|0", "1|0|0"}));
    // A third run posts nothing, so neither entry is sent twice.
    EXPECT_TRUE(transferRun().isEmpty()) << "nothing is left to send";
}

// Each case builds Start 0, Stopp 500, Start 500 and an extra Stopp at 800, then resets the clock
// from the frame entry of that number. A Start removes both Stopps and the clock runs; a Stopp
// removes only the later Stopp at 800 and the clock stands.
TEST_F(ClockUndoTest, ResettingWithAStartDeletesTheStoppsAtItsTimeAndRuns) {
    const struct {
        quint8 frameType;
        int frameNr;
        QStringList left;
        bool running;
    } cases[] = {
        {GameTimeStart, 3, {"1 500", "1 0"}, true},
        {GameTimeStopp, 2, {"1 500", "2 500", "1 0"}, false},
    };
    for (const auto& c : cases) {
        openGame(1);
        startStoppStart();
        entry(GameTimeStopp, 800, 700);
        // Guards the case table: frame number 3 must be the Start and number 2 the Stopp, as
        // startStoppStart numbers them.
        ASSERT_EQ(CounterForm->Clock()
                      .moGameTimes->Item(CounterForm->Clock().moGameTimes->GetIndex(c.frameNr))
                      ->ZeitTyp(),
                  c.frameType);
        clickRow(c.frameNr);
        // The answer is queued before the click, because the question is asked inside
        // cmdSetGameTime_Click.
        MsgBoxService::queueAnswer(vbYes);
        CounterForm->cmdSetGameTime_Click();
        ASSERT_EQ(MsgBoxService::shown().size(), 1);
        EXPECT_EQ(MsgBoxService::shown().first().title, LoadResString(2818));
        // The prompt names the entry's time, 05:00, which is the 300 seconds the clock is then set
        // to.
        EXPECT_TRUE(MsgBoxService::shown().first().prompt.contains(QStringLiteral("05:00")));
        EXPECT_EQ(logTexts(), c.left) << c.frameType;
        EXPECT_EQ(storedRows().size(), c.left.size()) << "never sent: the deleted entries left the table";
        GameClock& clock = CounterForm->Clock();
        EXPECT_EQ(clock.IsRunning(), c.running) << c.frameType;
        EXPECT_EQ(clock.mnGameSeconds, 300);
        EXPECT_EQ(clock.mdLastStartStopTime, Now()) << "the clock's real time, in LIVE the computer's";
        EXPECT_EQ(CounterForm->txtNewNr->text(), QStringLiteral("-")) << "the frame is emptied";
    }
    // Answered No: nothing changes.
    openGame(1);
    entry(GameTimeStart, 0, 0);
    entry(GameTimeStopp, 500, 300);
    clickRow(1);
    MsgBoxService::queueAnswer(vbNo);
    CounterForm->cmdSetGameTime_Click();
    EXPECT_EQ(logTexts(), QStringList({"2 500", "1 0"}));
}

TEST_F(ClockUndoTest, ADeletedEntryLeavesAtOnceUnlessItWasSent) {
    openGame(1);
    startStoppStart();
    // Never sent: gone from the log and the table at once.
    clickRow(3);
    MsgBoxService::queueAnswer(vbYes);
    CounterForm->cmdDelete_Click();
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList({LoadResString(5006)}));
    // Frame number 3 was the newest entry, the Start at 500, so the log keeps the Stopp and the
    // first Start.
    EXPECT_EQ(logTexts(), QStringList({"2 500", "1 0"}));
    EXPECT_EQ(storedRows(), QStringList({"2|500|0", "1|0|0"}));
    EXPECT_EQ(CounterForm->grdGameTime->currentRow(), 0) << "the entry that moved up into its place";

    // Sent: struck through until its deletion has been sent, and offered for restoring.
    markSent(*CounterForm->Clock().moGameTimes->Item(1));
    // Row 2 is now the Stopp, just marked sent, so deleting it keeps it struck through instead of
    // removing it.
    clickRow(2);
    MsgBoxService::clear();
    MsgBoxService::queueAnswer(vbYes);
    CounterForm->cmdDelete_Click();
    EXPECT_EQ(logTexts(), QStringList({"2 500x", "1 0"}));
    // The stored deleted flag becomes -1, the same text that column 12 of the grid shows.
    EXPECT_EQ(storedRows(), QStringList({"2|500|-1", "1|0|0"}));
    EXPECT_EQ(CounterForm->grdGameTime->text(0, 12), QStringLiteral("-1"));
    EXPECT_EQ(CounterForm->cmdDelete->text(), LoadResString(2871));
    // The frame still holds the struck entry, number 2, while the delete button offers restoring.
    EXPECT_EQ(CounterForm->txtNewNr->text(), QStringLiteral("2"));

    // Restored: upright again, to be sent again.
    MsgBoxService::clear();
    MsgBoxService::queueAnswer(vbYes);
    CounterForm->cmdDelete_Click();
    // A delete on a struck-through entry asks the restore question 2872 instead of 5006.
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList({LoadResString(2872)}));
    EXPECT_EQ(logTexts(), QStringList({"2 500", "1 0"}));
    // Restoring clears the sent mark, so the next transfer run posts the entry again.
    EXPECT_FALSE(CounterForm->Clock().moGameTimes->Item(1)->IsTransfered());

    // A new entry in the frame is only cleared; No deletes nothing.
    CounterForm->cmdCopy_Click();
    MsgBoxService::clear();
    // cmdCopy_Click put a new entry into the frame; deleting it asks nothing and only empties the
    // game time field.
    CounterForm->cmdDelete_Click();
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
    EXPECT_TRUE(CounterForm->txtNewGameTime->text().isEmpty());
    clickRow(1);
    MsgBoxService::queueAnswer(vbNo);
    CounterForm->cmdDelete_Click();
    EXPECT_EQ(logTexts(), QStringList({"2 500", "1 0"}));
}

TEST_F(ClockUndoTest, DeletingAStatusChangeRepaintsTheStatusStrip) {
    openGame(1, Vellacor_lib::GameTimeInputIncidents);
    ClockHostSpy host;
    SetClockHost(&host);
    entry(GameTimeIncident, 2000, 1500, GameActionStatus);
    entry(GameTimeIncident, -1, 100, GameActionGoal);
    // The log holds a status incident with a game time and a goal without one (-1). Neither is
    // sent, so each delete removes its entry at once and the log ends empty.
    const struct {
        quint8 action;
        int paints;
    } cases[] = {{GameActionGoal, 0}, {GameActionStatus, 1}};
    for (const auto& c : cases) {
        // Takes the last entry with that action; nr stays 0 when none matches, which the assertion
        // catches.
        int nr = 0;
        for (const auto& e : CounterForm->Clock().moGameTimes->NewEnum())
            if (e->AktionsTyp() == c.action)
                nr = e->Nr();
        ASSERT_GT(nr, 0);
        // The counter is reset for each case: deleting the goal paints nothing, and deleting the
        // status change paints once.
        host.statusBarPaints = 0;
        CounterForm->DeleteGameTimeEntry(nr);
        EXPECT_EQ(host.statusBarPaints, c.paints) << int(c.action);
    }
    EXPECT_EQ(CounterForm->Clock().moGameTimes->Count(), 0);
    // The spy is a local of this test, so the window is set back as the clock host before it goes
    // away.
    SetClockHost(form);
}

TEST_F(ClockUndoTest, TheGridsDeleteKeyAsksAndTheRowGoesOnlyThroughTheRefill) {
    openGame(1);
    entry(GameTimeStart, 0, 0);
    entry(GameTimeStopp, 500, 300);
    clickRow(2);
    // The grid is enabled, and row 0, the newest entry (the Stopp), is selected before the key
    // goes to its view.
    CounterForm->grdGameTime->setEnabled(true);
    CounterForm->grdGameTime->selectRow(0);
    MsgBoxService::queueAnswer(vbNo);
    QTest::keyClick(CounterForm->grdGameTime->view(), Qt::Key_Delete);
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList({LoadResString(5006)}));
    EXPECT_EQ(CounterForm->grdGameTime->rows(), 2) << "refused: the row stays";
    MsgBoxService::queueAnswer(vbYes);
    CounterForm->grdGameTime->selectRow(0);
    QTest::keyClick(CounterForm->grdGameTime->view(), Qt::Key_Delete);
    // With Yes, the Stopp is gone and only the first Start's row remains.
    EXPECT_EQ(logTexts(), QStringList({"1 0"}));
    EXPECT_EQ(CounterForm->grdGameTime->rows(), 1);
}

TEST_F(ClockUndoTest, UndoOfAStoppLetsTheClockRunOnFromItsStart) {
    for (const bool wasSent : {false, true}) {
        openGame(1);
        OpenGame.TimeEntryMode = 1;
        entry(GameTimeStart, 0, 0);
        entry(GameTimeStopp, 500, 300);
        // A sent entry stays listed only while its deletion is to be sent by the automatic transfer.
        Vellacor_lib::GameTimeTransfer = wasSent ? Vellacor_lib::GameTimeTransferAutomatic : 0;
        // Only in the sent case is the Stopp marked sent; it then stays struck through instead of
        // leaving.
        if (wasSent)
            markSent(*CounterForm->Clock().moGameTimes->Item(1));
        GameClock& clock = CounterForm->Clock();
        // The clock is set to 300 s in period 1 and stopped, as after the Stopp, while the test
        // clock stands 360 s past t0.
        clock.SetClockState(300, 1, false);
        TestClock::set(t0.addSecs(360));
        MsgBoxService::queueAnswer(vbYes);
        CounterForm->UndoLastGameTime();
        ASSERT_EQ(MsgBoxService::shown().size(), 1);
        // The question is text 2850 followed by "?", under title 2812.
        EXPECT_EQ(MsgBoxService::shown().first().prompt, LoadResString(2850) + QLatin1Char('?'));
        EXPECT_EQ(MsgBoxService::shown().first().title, LoadResString(2812));
        EXPECT_EQ(logTexts(), wasSent ? QStringList({"2 500x", "1 0"}) : QStringList({"1 0"})) << wasSent;
        EXPECT_TRUE(clock.IsRunning()) << wasSent;
        // After the undo the clock runs from the Start's game time 0. The next tick adds the 360 s
        // since t0, not only the time since the Stopp.
        EXPECT_EQ(clock.mnGameSeconds, 0);
        clock.GameTime_Timer();
        EXPECT_EQ(clock.mnGameSeconds, 360) << "as if it had never stopped";
    }
}

TEST_F(ClockUndoTest, UndoOfAStartReturnsToTheStoppAndStands) {
    openGame(1);
    startStoppStart();
    GameClock& clock = CounterForm->Clock();
    // The clock runs after the second Start; undoing that Start brings it back to the Stopp at 300
    // s, standing, with the match status still 1.
    clock.ToggleGameTimeTimer(true);
    MsgBoxService::queueAnswer(vbYes);
    CounterForm->UndoLastGameTime();
    EXPECT_EQ(logTexts(), QStringList({"2 500", "1 0"}));
    EXPECT_FALSE(clock.IsRunning());
    EXPECT_EQ(clock.mnGameSeconds, 300);
    EXPECT_EQ(CurrentMatch().Status(), 1);

    // No: nothing changes.
    MsgBoxService::queueAnswer(vbNo);
    CounterForm->UndoLastGameTime();
    EXPECT_EQ(logTexts(), QStringList({"2 500", "1 0"}));
}

TEST_F(ClockUndoTest, UndoWithNothingBeforeItOrNothingToUndoChangesTheClockNotAndSaysSo) {
    openGame(1);
    OpenGame.TimeEntryMode = 1;
    entry(GameTimeStart, 0, 0);
    GameClock& clock = CounterForm->Clock();
    // The clock is put at 200 s and started, so the reset back to 0 can be seen.
    clock.SetClockState(200, 1, false);
    clock.ToggleGameTimeTimer(true);
    MsgBoxService::queueAnswer(vbYes);
    CounterForm->UndoLastGameTime();
    // Undoing the only Start empties the log and shows two message boxes: the question and a
    // second notice.
    EXPECT_TRUE(logTexts().isEmpty());
    EXPECT_EQ(MsgBoxService::shown().size(), 2);
    // The log is empty: the clock is seeded again from the match.
    EXPECT_EQ(clock.mnGameSeconds, 0);

    // Only incidents without a game time: nothing to undo.
    openGame(1, Vellacor_lib::GameTimeInputIncidents);
    // This game uses incident input, and its only entry has no game time (-1). There is nothing to
    // undo, so the question and notice 19342 appear and the entry stays.
    entry(GameTimeIncident, -1, 100);
    MsgBoxService::queueAnswer(vbYes);
    CounterForm->UndoLastGameTime();
    EXPECT_EQ(MsgBoxService::shown().size(), 2);
    EXPECT_EQ(MsgBoxService::shown().last().prompt, LoadResString(19342));
    EXPECT_EQ(CounterForm->Clock().moGameTimes->Count(), 1);
}

TEST_F(ClockUndoTest, DeleteAllAsksTwiceAndNoOrCancelChangesNothing) {
    openGame(1);
    entry(GameTimeStart, 0, 0);
    entry(GameTimeStopp, 500, 300);
    const struct {
        int first;
        int second;
    } refusals[] = {{vbNo, vbYes}, {vbYes, vbNo}, {vbYes, vbCancel}};
    // Three refusals are tried: No at the first question, and Yes followed by No or Cancel at the
    // second. None of them may touch the log or the table.
    for (const auto& r : refusals) {
        // The boxes are cleared for each case, so after the loop shown() holds only the last
        // case's two questions.
        MsgBoxService::clear();
        MsgBoxService::queueAnswer(r.first);
        MsgBoxService::queueAnswer(r.second);
        CounterForm->cmdDeleteAll_Click();
        EXPECT_EQ(logTexts(), QStringList({"2 500", "1 0"})) << r.first << " " << r.second;
        EXPECT_EQ(storedRows().size(), 2);
    }
    EXPECT_EQ(MsgBoxService::shown().size(), 2);
    // The second question offers Yes, No and Cancel, is marked critical, and has No as its
    // default.
    EXPECT_EQ(MsgBoxService::shown().last().buttons, vbYesNoCancel | vbCritical | vbDefaultButton2);
    EXPECT_EQ(MsgBoxService::shown().last().title, LoadResString(2827));

    // Yes twice with the automatic transfer on: a sent entry stays struck through, the other leaves.
    Vellacor_lib::GameTimeTransfer = Vellacor_lib::GameTimeTransferAutomatic;
    // With automatic transfer on, the Stopp marked sent stays struck through with -1 stored, while
    // the unsent Start leaves. The status bar reports this with text 2842 and "!".
    markSent(*CounterForm->Clock().moGameTimes->Item(1));
    MsgBoxService::queueAnswer(vbYes);
    MsgBoxService::queueAnswer(vbYes);
    CounterForm->cmdDeleteAll_Click();
    EXPECT_EQ(logTexts(), QStringList({"2 500x"}));
    EXPECT_EQ(storedRows(), QStringList({"2|500|-1"}));
    EXPECT_TRUE(CounterForm->sbCounter->currentMessage().endsWith(LoadResString(2842) + QLatin1Char('!')));
}

} // namespace
