// The clock windows as the main window uses them until the game clock is built: their set-up for a match,
// the answers they give, and an incident recorded through the clock with its calls back into the main
// window (the ClockHost that the main window registers).
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "events/cGameTime.h"
#include "events/cGameTimes.h"
#include "ui/main/MainWindowFixture.h"
#include "ui/widgets/DataGrid.h"

#include <QCheckBox>
#include <QLabel>

namespace {
// Records what the clock calls in the main window.
class RecordingHost : public ClockHost {
public:
    // Holds the calls in the order the clock made them, so tests can compare whole sequences.
    QStringList calls;
    void lblStatus_Click(int index) override { calls << QStringLiteral("lblStatus_Click(%1)").arg(index); }
    void SetStatus() override { calls << QStringLiteral("SetStatus"); }
    void SetStatusBar(bool&) override { calls << QStringLiteral("SetStatusBar"); }
    // Returns n unchanged and is not recorded.
    qint16 GetOvertimes(qint16, qint16 n, bool&) override { return n; }
    void SetStatusText(const QString& s) override { calls << QStringLiteral("SetStatusText(") + s + ")"; }
    void UpdateAllActionGrids() override { calls << QStringLiteral("UpdateAllActionGrids"); }
    void SetAllEventButtonColors() override { calls << QStringLiteral("SetAllEventButtonColors"); }
    void SetEventButtonColorTemporary(quint8 a, bool on) override {
        calls << QStringLiteral("SetEventButtonColorTemporary(%1,%2)").arg(a).arg(on ? "true" : "false");
    }
    void SetLastEventTime(std::optional<quint8> a) override {
        calls << QStringLiteral("SetLastEventTime(%1)").arg(a ? int(*a) : -1);
    }
    qint16 GetLastGoalTime() const override { return lastGoal; }
    // The value that GetLastGoalTime reports, which a test can set.
    qint16 lastGoal = 0;
    void CheckForValidIndicentMode() override { calls << QStringLiteral("CheckForValidIndicentMode"); }
    void ShowGameClockWindow(bool b) override {
        calls << QStringLiteral("ShowGameClockWindow(%1)").arg(b ? "true" : "false");
    }
};
} // namespace

using frmMainShellClock = MainWindowTest;

// The main window registers itself as the clock's host, and status text sent through the host
// reaches status panel 0. Closing the window removes both the host and the clock windows.
TEST_F(frmMainShellClock, TheMainWindowIsTheClocksHost) {
    openWindow();
    EXPECT_EQ(GetClockHost(), static_cast<ClockHost*>(form.data()));
    GetClockHost()->SetStatusText(QStringLiteral("Spiel geladen"));
    EXPECT_EQ(form->sbPanels[0]->text(), QStringLiteral("Spiel geladen"));
    closeWindow();
    EXPECT_EQ(GetClockHost(), nullptr);
    EXPECT_EQ(CounterForm, nullptr) << "the clock windows go with the main window";
}

TEST_F(frmMainShellClock, InitTakesTheMatchsLogOrSwitchesTheClockOff) {
    openWindow();
    CurrentMatch().Init(openGameNr());
    // A game of today: LIVE.
    TestClock::set(CurrentMatch().Anfang());
    // Disabled game time leaves AppState at 5, sets TimeMode 2 and takes no log. When enabled,
    // AppState 0 becomes 5, while 2 and 5 stay as they are, TimeMode stays 0 and the match's
    // game-time list is taken.
    const struct {
        bool enabled;
        qint32 before;
        qint32 after;
        qint32 timeMode;
        bool takesLog;
    } cases[] = {
        {false, 5, 5, 2, false}, {true, 2, 2, 0, true}, {true, 5, 5, 0, true}, {true, 0, 5, 0, true}};
    for (const auto& c : cases) {
        // The log is reset and TimeMode set back to 0 so that each case shows only what this Init
        // does.
        CounterForm->Clock().moGameTimes.reset();
        OpenGame.TimeMode = 0;
        OpenGame.AppState = c.before;
        Vellacor_lib::GameTimeEnabled = c.enabled;
        CounterForm->Init();
        EXPECT_EQ(OpenGame.AppState, c.after) << c.enabled << c.before;
        EXPECT_EQ(OpenGame.TimeMode, c.timeMode) << c.enabled << c.before;
        // Compares the pointers, so the clock must hold the match's own game-time list.
        EXPECT_EQ(CounterForm->Clock().moGameTimes == CurrentMatch().Spielzeiten(), c.takesLog)
            << c.enabled << c.before;
    }
    // Only adjusting the mode leaves the log alone.
    CounterForm->Clock().moGameTimes.reset();
    // Init(true) leaves a reset log null.
    CounterForm->Init(true);
    EXPECT_EQ(CounterForm->Clock().moGameTimes, nullptr);
}

TEST_F(frmMainShellClock, AnswersOfTheClockWindow) {
    openWindow();
    // The game of today: within six hours of its start on its day.
    const QDateTime now(QDate(2027, 3, 10), QTime(20, 0));
    TestClock::set(now);
    const struct {
        QDateTime start;
        int expected;
    } days[] = {{now.addSecs(-3600), 0}, {now.addSecs(3600), 0}, {now.addSecs(-7 * 3600), -1},
                {now.addDays(1), 1},     {now.addDays(-1), -1},  {now.addSecs(-6 * 3600), -1}};
    for (const auto& d : days) {
        CurrentMatch().setAnfang(d.start);
        EXPECT_EQ(CounterForm->GameOfToday(), d.expected) << d.start.toString().toStdString();
    }
    // The transfer: off unless automatic, then the switch as last clicked (not off before a click).
    const struct {
        qint32 transfer;
        std::optional<bool> clickedOn;
        int expected;
    } transfers[] = {{0, true, 2}, {1, true, 2}, {2, std::nullopt, 1}, {2, true, 1}, {2, false, 2}};
    OpenGame.TimeMode = 0;
    for (const auto& t : transfers) {
        Vellacor_lib::GameTimeTransfer = t.transfer;
        // Reset for each case so that an earlier click does not carry over.
        CounterForm->Sender().mTransferEnabled = 0;
        if (t.clickedOn) {
            CounterForm->chkTransferOnOff->setChecked(*t.clickedOn);
            CounterForm->chkTransferOnOff_Click();
        }
        EXPECT_EQ(CounterForm->GetCurrentAutoTransfer(), t.expected)
            << t.transfer << t.clickedOn.value_or(-1);
    }
    // The back colour of the real-time-adjust box.
    const struct {
        qint32 input;
        bool ticked;
        quint32 colour;
    } colours[] = {{1, true, 0xC0C0FF}, {1, false, 0x8000000F}, {2, true, 0xC0E0FF}, {0, false, 0xC0E0FF}};
    for (const auto& c : colours) {
        Vellacor_lib::GameTimeInputType = c.input;
        CounterForm->chkAdjustRealtime->setChecked(c.ticked);
        EXPECT_EQ(CounterForm->GetAdjustRealtimeBackcolor(), c.colour) << c.input << c.ticked;
    }
    // Nothing is sent from here.
    cGameTime entry;
    // A default entry passes the check.
    EXPECT_TRUE(CounterForm->CheckTransferGameTimes(entry));
}

TEST_F(frmMainShellClock, AnIncidentIsRecordedOnlyInIncidentModeOfARunningGame) {
    openWindow();
    CurrentMatch().Init(openGameNr());
    // The recording host stands in for the main window until it is restored at the end of the
    // test.
    RecordingHost host;
    SetClockHost(&host);
    // A fixed real time lets the test compare the new entry's real time exactly.
    CounterForm->Clock().mdRealDateTime = QDateTime(QDate(2027, 3, 10), QTime(20, 15, 3));
    const struct {
        qint32 timeMode;
        qint32 input;
        quint8 status;
        bool recorded;
    } cases[] = {{2, 2, 3, false},  {0, 1, 3, false}, {0, 2, 0, false},
                 {0, 2, 12, false}, {0, 2, 3, true},  {1, 2, 11, true}};
    for (const auto& c : cases) {
        OpenGame.TimeMode = c.timeMode;
        Vellacor_lib::GameTimeInputType = c.input;
        CurrentMatch().setStatus(c.status);
        const qint32 before = CurrentMatch().Spielzeiten()->Count();
        host.calls.clear();
        CounterForm->AddGameTimeIncident(GameActionGoal);
        // The status bar shows the entry first.
        const QString announced = QStringLiteral("SetStatusText(") + LoadResString(2869);
        // When an entry is recorded, the first call must announce it with text 2869. takeFirst
        // removes that call, so the rest can be compared whole.
        EXPECT_EQ(!host.calls.isEmpty() && host.calls.takeFirst().startsWith(announced), c.recorded);
        const std::string label =
            std::to_string(c.timeMode) + "/" + std::to_string(c.input) + "/" + std::to_string(c.status);
        EXPECT_EQ(CurrentMatch().Spielzeiten()->Count(), before + (c.recorded ? 1 : 0)) << label;
        // After the announcement come exactly the button colours and then the last event time;
        // nothing is called when no entry is recorded.
        EXPECT_EQ(host.calls, c.recorded ? QStringList({"SetAllEventButtonColors", "SetLastEventTime(3)"})
                                         : QStringList())
            << label;
    }
    // The entry waits for its event: an incident without game time, at the clock's real time.
    auto entry = CurrentMatch().Spielzeiten()->NewEnum().last();
    EXPECT_EQ(entry->ZeitTyp(), GameTimeIncident);
    EXPECT_EQ(entry->Zeit(), -1);
    EXPECT_EQ(entry->AktionsTyp(), GameActionGoal);
    EXPECT_EQ(entry->RealZeit(), CounterForm->Clock().mdRealDateTime);
    EXPECT_TRUE(entry->IsNotAssigned());
    // The game-time grid shows one row per entry.
    EXPECT_EQ(CounterForm->grdGameTime->rows(), CurrentMatch().Spielzeiten()->Count());
    EXPECT_EQ(GameTimesWindow()->Action, GameActionGoal);
    // A highlight also lights its button for a moment.
    host.calls.clear();
    CounterForm->AddGameTimeIncident(GameActionHighlight);
    ASSERT_FALSE(host.calls.isEmpty());
    // Drops the announcement. A highlight adds a temporary button colour between the two other
    // calls.
    host.calls.removeFirst();
    EXPECT_EQ(host.calls, QStringList({"SetAllEventButtonColors", "SetEventButtonColorTemporary(6,true)",
                                       "SetLastEventTime(6)"}));
    // The main window becomes the host again.
    SetClockHost(form);
}
