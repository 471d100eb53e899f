// The status strip and the status changes of the main window: which states a match can reach, the end
// light, the requests from the lights and the status combo with their messages, the end time, and the
// overtime combo with the end-time label and the periods box.
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "model/cMatch.h"
#include "ui/main/PreviewCaptions.h"
#include "ui/main/StatusFixture.h"

#include <QLineEdit>

// ---- What a match can reach ----

using frmMainStatusRules = StatusTest;

// Each row loads a game at status 0 with the given periods, overtimes and draw flag, then asks
// about a status that is passed in directly. For example, with two periods, statuses 5 and 6 are
// refused, while three periods allow them. With 0 overtimes, 7 and 10 are refused but 8 and 11 are
// allowed. With -1, 7 is allowed and 8 and 11 are refused. With draw set, 8 and 11 are refused.
TEST_F(frmMainStatusRules, IsStatusAllowedByPeriodsOvertimesDrawAndEndLight) {
    struct Case {
        qint16 periods;
        qint16 overtimes;
        bool draw;
        qint16 status;
        // Every row with a nonzero end light uses three periods, two overtimes and no draw.
        // Against such a light, status 7 passes only for lights 2 and 4, and status 8 only for
        // light 3.
        qint16 endLight;
        bool allowed;
    };
    const Case cases[] = {
        {3, 1, false, 0, 0, true},   {3, 1, false, 1, 0, true},   {2, 1, false, 2, 0, true},
        {2, 1, false, 3, 0, true},   {2, 1, false, 4, 0, true},   {2, 1, false, 5, 0, false},
        {2, 1, false, 6, 0, false},  {3, 1, false, 5, 0, true},   {3, 1, false, 6, 0, true},
        {1, 1, false, 3, 0, false},  {1, 1, false, 4, 0, false},  {3, 0, false, 7, 0, false},
        {3, 0, false, 10, 0, false}, {3, 0, false, 8, 0, true},   {3, 0, false, 11, 0, true},
        {3, -1, false, 7, 0, true},  {3, -1, false, 8, 0, false}, {3, -1, false, 11, 0, false},
        {3, 2, true, 8, 0, false},   {3, 2, true, 11, 0, false},  {3, 2, true, 7, 0, true},
        {3, 2, false, 8, 0, true},   {3, 2, false, 7, 1, false},  {3, 2, false, 7, 2, true},
        {3, 2, false, 7, 3, false},  {3, 2, false, 7, 4, true},   {3, 2, false, 10, 2, true},
        {3, 2, false, 10, 3, false}, {3, 2, false, 8, 1, false},  {3, 2, false, 8, 2, false},
        {3, 2, false, 8, 3, true},   {3, 2, false, 11, 4, true},  {3, 2, false, 9, 4, true},
        {3, 2, false, 12, 1, true},  {3, 2, false, 18, 0, true},
    };
    // Only three fields of a default Periods are overwritten, and the reload on each pass keeps
    // one row from leaking into the next.
    for (const Case& c : cases) {
        Periods p;
        p.periods = c.periods;
        p.overtimes = c.overtimes;
        p.draw = c.draw;
        load(0, p);
        // The failure message names all five inputs, because the table alone does not show which
        // row failed.
        EXPECT_EQ(form->IsStatusAllowed(c.status, c.endLight), c.allowed)
            << "periods " << c.periods << " overtimes " << c.overtimes << " draw " << c.draw << " status "
            << c.status << " end light " << c.endLight;
    }
}

// GetEndStateLight takes the light from the status and the time of the last goal, with times
// written as minutes times 100 plus seconds. For example, status 9 gives 1 with a last goal at
// 5959 and 3 with one at 6000, even with no overtimes. Status 10 at 6230 gives 2, status 11 at
// 6500 gives 4, and statuses 5 and 12 give 0.
TEST_F(frmMainStatusRules, EndLightByTheLastGoal) {
    // Three periods of 20:00; overtimes of 5:00: regulation ends at 60:00, one overtime at 65:00.
    struct Case {
        qint16 overtimes;
        quint8 status;
        // Only the last entry is printed on failure; an empty list is reported as 0.
        QList<qint16> goals;
        qint16 light;
    };
    const Case cases[] = {
        {1, 5, {1000}, 0},  {1, 8, {6500}, 0},  {1, 9, {}, 1},      {1, 9, {1000, 5959}, 1},
        {1, 9, {6000}, 3},  {0, 9, {6000}, 3},  {0, 11, {6000}, 3}, {1, 10, {6230}, 2},
        {1, 11, {6500}, 4}, {2, 10, {6230}, 2}, {1, 12, {7000}, 0}, {1, 13, {2000, 5000}, 1},
    };
    // Only the overtimes count is varied; the period and overtime lengths keep the Periods
    // defaults that the comment above describes.
    for (const Case& c : cases) {
        Periods p;
        p.overtimes = c.overtimes;
        load(c.status, p, c.goals);
        EXPECT_EQ(form->GetEndStateLight(), c.light)
            << "status " << int(c.status) << " overtimes " << c.overtimes << " last goal "
            << (c.goals.isEmpty() ? 0 : c.goals.last());
    }
}

// An end request (9) is rewritten into the end that fits the game so far. From 7 it becomes 10 and
// from 8 it becomes 11. From 5 with a goal at 6230 it becomes 10, and from 8 with a goal at 6230
// it also becomes 10. From 6 with a goal at 6000 and no overtimes it stays 9.
TEST_F(frmMainStatusRules, EndRequestBecomesTheEndOfOvertimeOrShootOut) {
    struct Case {
        quint8 current;
        QList<qint16> goals;
        qint16 overtimes;
        qint16 becomes;
    };
    const Case cases[] = {
        {5, {}, 1, 9},      {6, {5959}, 1, 9},  {7, {}, 1, 10},     {8, {}, 1, 11},     {7, {3000}, 1, 10},
        {8, {6000}, 1, 11}, {5, {6230}, 1, 10}, {7, {6500}, 1, 11}, {8, {6230}, 1, 10}, {7, {6300}, 2, 10},
        {8, {6500}, 1, 11}, {6, {6000}, 0, 9},  {9, {6100}, 1, 10},
    };
    for (const Case& c : cases) {
        Periods p;
        p.overtimes = c.overtimes;
        // One more home goal early in the game, so that the score is never level.
        load(c.current, p, QList<qint16>{100} + c.goals);
        // The request is a named variable because TreatStatusChange takes it by reference and
        // writes back the status it actually set.
        qint16 n = 9;
        form->TreatStatusChange(n);
        // Both the written-back request and the match are checked, so a change to only one of them
        // is caught.
        EXPECT_EQ(n, c.becomes) << "from " << int(c.current);
        EXPECT_EQ(CurrentMatch().Status(), c.becomes) << "from " << int(c.current);
    }
}

// GetOvertimes(status, played, locked) returns an overtimes count and reports through locked
// whether the count may still change. At status 7 with length 500 and 0 played, it gives 1 and
// unlocked, but with both lengths 0 it gives 0 and locked. Statuses 6, 9 and 13 give 0 and locked,
// and status 12 with 2 played gives 2 and locked.
TEST_F(frmMainStatusRules, OvertimesValidForAStatus) {
    struct Case {
        qint16 overtimes;
        qint16 length;
        qint16 length2;
        qint16 status;
        qint16 played;
        qint16 result;
        bool locked;
    };
    const Case cases[] = {
        {2, 0, 0, 7, 1, 0, true},    {2, 500, 0, 6, 1, 0, true},    {2, 500, 0, 9, 2, 0, true},
        {2, 500, 0, 13, 2, 0, true}, {2, 500, 0, 7, 0, 1, false},   {2, 500, 0, 10, 2, 2, false},
        {2, 500, 0, 8, 0, 2, false}, {-1, 500, 0, 11, 0, 1, false}, {2, 500, 0, 11, 1, 1, false},
        {2, 500, 0, 12, 2, 2, true}, {2, 0, 1000, 7, 0, 1, false},
    };
    for (const Case& c : cases) {
        Periods p;
        p.overtimes = c.overtimes;
        // Overtime lengths use the same minutes-times-100 form as the period length, so 500 is
        // shown as 5' and 1000 as 10'.
        p.overtime = c.length;
        p.overtime2 = c.length2;
        load(0, p);
        // Starting with the opposite of the expected value proves that the call wrote the flag,
        // instead of the flag just keeping what it had.
        bool locked = !c.locked;
        EXPECT_EQ(form->GetOvertimes(c.status, c.played, locked), c.result) << "status " << c.status;
        EXPECT_EQ(locked, c.locked) << "status " << c.status;
    }
}

// ---- Requests ----

using frmMainStatusChanges = StatusTest;

// Every row of the summary of requests: the status in the match and in the stored row, the messages, whether
// the save chain ran (the upload stand-in sees each run that gets that far) and the abandonment print.
TEST_F(frmMainStatusChanges, EveryKindOfRequest) {
    // Light clicks a status light, Combo chooses the entry in cboStatus, and Code calls
    // TreatStatusChange directly.
    enum class By { Light, Combo, Code };
    // The answers go to the message boxes in the order they appear. The status is checked in the
    // match and separately in the stored row. The messages are the ids shown, uploads counts the
    // save chain runs that reached the transfer, and printed tells whether the abandonment preview
    // opened.
    struct Case {
        const char* what;
        quint8 start;
        By by;
        qint16 request;
        bool admin;
        bool level;
        QList<int> answers;
        quint8 status;
        quint8 storedStatus;
        QList<int> messages;
        int uploads;
        bool printed;
    };
    // For example, "closing declined" answers No to 10593 and No to 5122, so both the match and
    // the row stay at 9 with no upload. "Postponed without administrator" is refused with 10548
    // before any question is asked.
    const Case cases[] = {
        {"a period light", 0, By::Light, 1, false, false, {}, 1, 1, {}, 1, false},
        {"a break from the combo", 1, By::Combo, 2, false, false, {}, 2, 2, {}, 1, false},
        {"back to an earlier light", 5, By::Light, 3, false, false, {}, 3, 3, {}, 1, false},
        {"forfeit by code", 5, By::Code, 15, true, true, {}, 15, 15, {}, 1, false},
        {"the end with level goals", 5, By::Light, 9, false, true, {}, 5, 5, {10531}, 0, false},
        {"the end", 5, By::Light, 9, false, false, {}, 9, 9, {}, 1, false},
        {"the end light at the end after overtime", 10, By::Light, 9, false, false, {}, 10, 10, {}, 1, false},
        {"closing, verified, confirmed",
         9,
         By::Combo,
         12,
         false,
         false,
         {vbNo, vbYes},
         12,
         12,
         {10593, 5122},
         1,
         false},
        {"closing declined", 9, By::Combo, 12, false, false, {vbNo, vbNo}, 9, 9, {10593, 5122}, 0, false},
        {"closing with level goals", 9, By::Code, 12, false, true, {}, 9, 9, {10531}, 0, false},
        {"closing the closed game", 12, By::Combo, 12, true, false, {}, 12, 12, {}, 0, false},
        {"postponed without administrator", 9, By::Code, 13, false, false, {}, 9, 9, {10548}, 0, false},
        {"postponed by the administrator", 9, By::Combo, 13, true, true, {vbYes}, 13, 13, {5122}, 1, true},
        {"abandoned with level goals", 5, By::Combo, 14, false, true, {vbYes}, 14, 14, {5122}, 1, true},
        {"abandoned, closing declined", 5, By::Combo, 14, false, false, {vbNo}, 5, 5, {5122}, 0, true},
        {"abandoned after closing", 12, By::Combo, 14, true, false, {}, 14, 14, {}, 1, true},
        {"the abandoned game again", 14, By::Code, 14, false, false, {}, 14, 14, {}, 0, false},
        {"cancelled without administrator", 9, By::Code, 17, false, false, {}, 9, 9, {10548}, 0, false},
        {"cancelled by the administrator", 9, By::Code, 17, true, false, {vbYes}, 17, 17, {5122}, 1, false},
        {"by sanction without administrator", 9, By::Code, 18, false, false, {}, 9, 9, {10548}, 0, false},
        {"by sanction from a closed game", 12, By::Code, 18, true, false, {}, 18, 18, {}, 1, false},
        {"the separator line", 5, By::Combo, -1, false, false, {}, 5, 5, {10628}, 0, false},
        {"no state by code", 5, By::Code, -1, false, false, {}, 5, 5, {10628}, 0, false},
    };
    for (const Case& c : cases) {
        // With level set, a second goal list {1500} is passed next to {1000}, which is the set-up
        // that the case names call level goals.
        load(c.start, Periods(), {1000}, c.level ? QList<qint16>{1500} : QList<qint16>{});
        setTransfer(true);
        // AdminMode is a global; it is reset at the end of each pass so later rows and tests do
        // not inherit it.
        Vellacor_lib::AdminMode = c.admin;
        ResetSeams();
        // The first queued answer goes to the first box shown. In the closing rows, that is 10593,
        // and the second answer goes to 5122.
        for (int a : c.answers)
            MsgBoxService::queueAnswer(a);
        // The abandonment form's preview, answered with the match's status when it opens.
        PreviewCaptions previews([]() { return QString::number(CurrentMatch().Status()); });
        switch (c.by) {
        case By::Light:
            clickLight(c.request);
            break;
        case By::Combo:
            // A negative request picks the "-----" separator line, which the status list contains
            // between Abgeschlossen and Verschoben.
            choose(c.request < 0 ? QStringLiteral("-----") : stateName(c.request));
            break;
        case By::Code: {
            // A copy is passed because TreatStatusChange may overwrite its argument.
            qint16 n = c.request;
            form->TreatStatusChange(n);
            break;
        }
        }
        EXPECT_EQ(CurrentMatch().Status(), c.status) << c.what;
        EXPECT_EQ(storedStatus(), c.storedStatus) << c.what;
        EXPECT_EQ(shownIds(), c.messages) << c.what;
        EXPECT_EQ(uploads(), c.uploads) << c.what;
        // The print is detected by caption 10699 among the previews that opened during the
        // request.
        EXPECT_EQ(previews.captions.contains(LoadResString(10699)), c.printed) << c.what;
        // The preview note holds the status at the moment the preview opened; it equals the start,
        // so the print comes before the status changes.
        if (c.printed)
            EXPECT_EQ(previews.notes, QStringList{QString::number(c.start)})
                << c.what << ": before the change";
        // The window shows the status that the match has, where the list holds it.
        if (c.request >= 0 && form->cboStatus->findText(stateName(c.status), Qt::MatchStartsWith) >= 0)
            EXPECT_EQ(form->cboStatus->currentText().trimmed(), stateName(c.status)) << c.what;
        // Reset here rather than at the top, so that the last row also leaves the flag off.
        Vellacor_lib::AdminMode = false;
    }
}

// Going from 7 to the shoot-out light uploads a page containing text 5012. The end request that
// follows becomes 11, as in the end-request table, and its page contains 5013.
TEST_F(frmMainStatusChanges, TheUploadIsInterimUpToTheShootOutAndFinalAfter) {
    load(7, Periods(), {1000});
    setTransfer(true);
    clickLight(8);
    ASSERT_EQ(uploads(), 1);
    EXPECT_EQ(CurrentMatch().Status(), 8);
    EXPECT_TRUE(page().contains(LoadResString(5012)));
    clickLight(9);
    ASSERT_EQ(uploads(), 2);
    EXPECT_EQ(CurrentMatch().Status(), 11);
    EXPECT_TRUE(page().contains(LoadResString(5013)));
}

// Without a loaded game, a light click shows only message 2705 and leaves status 0.
TEST_F(frmMainStatusChanges, ClicksThatChangeNothing) {
    // Without a game.
    openWindow();
    clickLight(1);
    EXPECT_EQ(shownIds(), QList<int>{2705});
    EXPECT_EQ(CurrentMatch().Status(), 0);

    struct Case {
        const char* what;
        Periods periods;
        quint8 start;
        QList<qint16> goals;
        int light;
    };
    // Each variant changes one field of the defaults, so that the refusal in each row comes from
    // that field alone.
    Periods two;
    two.periods = 2;
    Periods noOvertime;
    noOvertime.overtimes = 0;
    Periods draw;
    draw.draw = true;
    const Case cases[] = {
        {"two periods: the third", two, 3, {}, 5},
        {"no overtime: light 7", noOvertime, 6, {}, 7},
        {"draw allowed: the shoot-out", draw, 7, {}, 8},
        {"end in regulation: the overtime light", Periods(), 9, {3000}, 7},
        {"end in regulation: the shoot-out light", Periods(), 9, {3000}, 8},
    };
    // Every one of these clicks is refused silently: the status is unchanged, no box is shown and
    // nothing is uploaded.
    for (const Case& c : cases) {
        load(c.start, c.periods, c.goals);
        setTransfer(true);
        ResetSeams();
        clickLight(c.light);
        EXPECT_EQ(CurrentMatch().Status(), c.start) << c.what;
        EXPECT_TRUE(MsgBoxService::shown().isEmpty()) << c.what;
        EXPECT_EQ(uploads(), 0) << c.what;
    }

    // A game that may no longer be saved only shows the kind of end on the end light's tooltip.
    load(12);
    // The lock is set by hand after the load, so the click meets a game at status 12 that may not
    // be saved.
    OpenGame.GameLocked = true;
    const StepRecorder clockSteps;
    const int before = clockSteps.count(QStringLiteral("ClockFollows"));
    clickLight(9);
    EXPECT_EQ(CurrentMatch().Status(), 12);
    EXPECT_EQ(form->lblStatus[9]->toolTip().trimmed(), QStringLiteral("Ende"));
    // Even though nothing is saved, the clock is told once, which is the same count as
    // SetEndStateToolTip with its default argument.
    EXPECT_EQ(clockSteps.count(QStringLiteral("ClockFollows")), before + 1);
}

// TestClock fixes the current time. An end equal to the start, or before it, counts as open and
// takes the current time without seconds: 22:07:41 becomes 22:07. An end after the start is kept.
// A current time on another day, or before the start, leaves the end unchanged.
TEST_F(frmMainStatusChanges, TheEndTimeIsFilledInOnTheGameDayWhenStillOpen) {
    const QDate today(2026, 3, 14);
    struct Case {
        const char* what;
        QDateTime start;
        QDateTime end;
        QDateTime now;
        QDateTime expected;
    };
    const QDateTime start(today, QTime(19, 45));
    const Case cases[] = {
        {"open end", start, start, QDateTime(today, QTime(22, 7, 41)), QDateTime(today, QTime(22, 7))},
        {"end before the start", start, QDateTime(today, QTime(10, 0)), QDateTime(today, QTime(22, 7, 41)),
         QDateTime(today, QTime(22, 7))},
        {"end already set", start, QDateTime(today, QTime(21, 50)), QDateTime(today, QTime(22, 7)),
         QDateTime(today, QTime(21, 50))},
        {"another day", start, start, QDateTime(today.addDays(1), QTime(0, 30)), start},
        {"before the start", start, start, QDateTime(today, QTime(19, 0)), start},
    };
    for (const Case& c : cases) {
        loadOn(c.start, c.end);
        TestClock::set(c.now);
        clickLight(9);
        EXPECT_EQ(CurrentMatch().Status(), 9) << c.what;
        EXPECT_EQ(CurrentMatch().Ende(), c.expected) << c.what;
        // The end-time field is checked only when the end changed, because otherwise there is no
        // new text to compare it with.
        if (c.expected != c.end)
            EXPECT_EQ(form->mskZeit[1]->text(), c.expected.toString(QStringLiteral("HH:mm"))) << c.what;
    }
    // A second end request the same day keeps the end already set.
    loadOn(start, start);
    // The first request fills in 22:07. The second, at 23:15, finds an end after the start and
    // keeps 22:07.
    TestClock::set(QDateTime(today, QTime(22, 7)));
    clickLight(9);
    TestClock::set(QDateTime(today, QTime(23, 15)));
    clickLight(9);
    EXPECT_EQ(CurrentMatch().Ende(), QDateTime(today, QTime(22, 7)));
}

// With the default periods the list has 17 entries. With two periods and unlimited overtimes, "3.
// Periode", "Ende 3. Periode", "Penalty" and "Ende nach Penaltyschiessen" are left out, which
// leaves 13. The texts are trimmed before comparison.
TEST_F(frmMainStatusChanges, ComboListAndLeavingTheCombo) {
    load(5);
    QStringList items;
    for (int i = 0; i < form->cboStatus->count(); ++i)
        items << form->cboStatus->itemText(i).trimmed();
    EXPECT_EQ(items, (QStringList{"vor Spielbeginn", "1. Periode", "Pause 1./2. Periode", "2. Periode",
                                  "Pause 2./3. Periode", "3. Periode", "Ende 3. Periode", "Verlängerung",
                                  "Penalty", "Ende", "Ende nach Verlängerung", "Ende nach Penaltyschiessen",
                                  "Abgeschlossen", "-----", "Verschoben", "Abgebrochen", "Strafbeglaubigt"}));
    Periods p;
    p.periods = 2;
    p.overtimes = -1;
    load(3, p);
    items.clear();
    for (int i = 0; i < form->cboStatus->count(); ++i)
        items << form->cboStatus->itemText(i).trimmed();
    EXPECT_EQ(items, (QStringList{"vor Spielbeginn", "1. Periode", "Pause 1./2. Periode", "2. Periode",
                                  "Pause 2./3. Periode", "Verlängerung", "Ende", "Ende nach Verlängerung",
                                  "Abgeschlossen", "-----", "Verschoben", "Abgebrochen", "Strafbeglaubigt"}));

    // Leaving the combo with a text that names no status puts the current name back.
    form->cboStatus->setFocus();
    // The scorer types text that matches no entry; moving focus to another field is what triggers
    // the check.
    ScorerTypes(form->cboStatus->lineEdit(), QStringLiteral("irgendwas"));
    form->txtZeitnehmer->setFocus();
    // The focus change is delivered through the event loop, so events are processed before the
    // combo is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(form->cboStatus->currentText().trimmed(), QStringLiteral("2. Periode"));
    EXPECT_EQ(CurrentMatch().Status(), 3);
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

TEST_F(frmMainStatusChanges, ARepaintOfAnotherStatusRunsAsStatusSetByCode) {
    load(5, Periods(), {1000}, {1000});
    OpenGame.AppState = 5;
    // QProgressBar emits valueChanged only when the value actually changes, so the bar is set to 0
    // to make the repaint emit it.
    form->elaStatus->setValue(0);
    int seen = -1;
    // The clock is told of the repaint while AppState says "set by code", and the state comes back after.
    QObject::connect(form->elaStatus, &QProgressBar::valueChanged, form,
                     [&seen]() { seen = OpenGame.AppState; });
    // The two goal lists make the goals level, so the end request is refused with 10531. The strip
    // is still repainted, with AppState reading 3 during the repaint, and AppState goes back to 5
    // afterwards.
    clickLight(9);
    EXPECT_EQ(shownIds(), QList<int>{10531});
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(OpenGame.AppState, 5);
}

// ---- Overtimes, end time and periods ----

using frmMainStatusOvertime = StatusTest;

// Clicking the end-time field shows the defined periods in an OK box. A single overtime is shown
// without a count (" 5'"), unlimited overtimes are shown as "X x", and overtime2 adds "+ 10'" only
// when the overtimes count is positive. With 0 overtimes only the regulation periods are shown.
TEST_F(frmMainStatusOvertime, PeriodsBoxTexts) {
    struct Case {
        qint16 periods;
        qint16 length;
        qint16 overtimes;
        qint16 overtime;
        qint16 overtime2;
        const char* text;
    };
    const Case cases[] = {
        {3, 2000, 2, 500, 1000, "3 x 20'  +  2 x 5'  +  10'"},
        {3, 2000, 1, 500, 0, "3 x 20'  +   5'"},
        {3, 2000, 1, 500, 1000, "3 x 20'  +   5'  +  10'"},
        {3, 2000, -1, 2000, 0, "3 x 20'  +  X x 20'"},
        {3, 2000, -1, 500, 1000, "3 x 20'  +  X x 5'"},
        {2, 2500, 0, 500, 0, "2 x 25'"},
        {3, 1500, 0, 0, 1000, "3 x 15'"},
    };
    for (const Case& c : cases) {
        // The fields are filled in the order periods, length, overtimes, overtime, overtime2,
        // draw, matching the Case fields above.
        Periods p{c.periods, c.length, c.overtimes, c.overtime, c.overtime2, false};
        load(0, p);
        QTest::mouseClick(form->txtMaxSpielzeit, Qt::LeftButton);
        ASSERT_EQ(MsgBoxService::shown().size(), 1) << c.text;
        EXPECT_EQ(MsgBoxService::shown()[0].prompt, QString::fromUtf8(c.text));
        EXPECT_EQ(MsgBoxService::shown()[0].title, QStringLiteral("Definierte Perioden"));
        EXPECT_EQ(MsgBoxService::shown()[0].buttons, vbOKOnly);
    }
}

// The label adds the overtimes to 60:00. For example, unlimited overtimes with 3 played at status
// 7 give 60 + 3 x 5 = 75:00, and two overtimes plus a 10' overtime2 with 3 played give 60 + 5 + 5
// + 10 = 80:00. Before the game, unlimited overtimes show "65:00+". The caption shows the count
// only at status 7.
TEST_F(frmMainStatusOvertime, EndTimeLabelAndOvertimeCombo) {
    struct Case {
        quint8 status;
        qint16 overtimes;
        qint16 overtime2;
        qint16 played;
        const char* label;
        const char* caption;
    };
    const Case cases[] = {
        {0, 1, 0, 0, "Ende: 60:00", "Verlängerung"},
        {0, -1, 0, 0, "Ende: 65:00+", "Verlängerung"},
        {3, -1, 0, 0, "Ende: 65:00", "Verlängerung"},
        {7, -1, 0, 3, "Ende: 75:00", "Verlängerung (3)"},
        {7, 2, 1000, 2, "Ende: 70:00", "Verlängerung (2)"},
        {7, 2, 1000, 3, "Ende: 80:00", "Verlängerung (3)"},
        {7, 1, 0, 1, "Ende: 65:00", "Verlängerung (1)"},
        {0, 0, 0, 0, "Ende: 60:00", "Verlängerung"},
    };
    for (const Case& c : cases) {
        Periods p;
        p.overtimes = c.overtimes;
        p.overtime2 = c.overtime2;
        load(c.status, p);
        // The overtimes played are set after the load, and both display methods are then called
        // directly, so the rows do not depend on any repaint that the load might trigger.
        CurrentMatch().setOvertimes(c.played);
        form->ShowGameEndTime();
        form->ShowOvertimeCaption();
        EXPECT_EQ(form->txtMaxSpielzeit->text(), QString::fromUtf8(c.label))
            << int(c.status) << " " << c.overtimes;
        EXPECT_EQ(form->lblStatus[7]->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(form->lblStatus[7]->toolTip(), QString::fromUtf8(c.caption));
    }

    // In overtime the combo is open: a choice sets the overtimes played, the caption, the label and the
    // clock.
    Periods p;
    p.overtimes = -1;
    load(7, p);
    EXPECT_EQ(form->cboOvertime->currentText(), QStringLiteral("1"));
    EXPECT_FALSE(form->cboOvertime->lineEdit()->isReadOnly());
    // Items 0 to 3 are added so that findText can find each choice below.
    for (int i = 0; i <= 3; ++i)
        form->cboOvertime->addItem(QString::number(i));
    const struct {
        qint32 timeMode;
        int item;
        int clockCalls;
    } choices[] = {{0, 3, 1}, {2, 2, 0}};
    // With TimeMode 0 the choice tells the clock once; with 2 it does not tell it at all.
    for (const auto& choice : choices) {
        OpenGame.TimeMode = choice.timeMode;
        const StepRecorder clockSteps;
        const int before = clockSteps.count(QStringLiteral("ClockFollows"));
        const int index = form->cboOvertime->findText(QString::number(choice.item));
        form->cboOvertime->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt emits only for user choices, so the
        // signal is sent by hand to run the combo's handler.
        emit form->cboOvertime->activated(index);
        EXPECT_EQ(CurrentMatch().Overtimes(), choice.item);
        EXPECT_EQ(form->lblStatus[7]->text(), QStringLiteral("Verlängerung (%1)").arg(choice.item));
        // Five minutes per overtime played, counted on top of the 60:00 regulation end.
        EXPECT_EQ(form->txtMaxSpielzeit->text(), QStringLiteral("Ende: %1:00").arg(60 + 5 * choice.item));
        EXPECT_EQ(clockSteps.count(QStringLiteral("ClockFollows")), before + choice.clockCalls);
    }
    // Typing a number and leaving the combo sets it too; text that is no number counts as none.
    OpenGame.TimeMode = 0;
    const struct {
        const char* typed;
        qint16 overtimes;
        const char* label;
    } typed[] = {{"4", 4, "Ende: 80:00"}, {"x", 0, "Ende: 65:00"}};
    for (const auto& t : typed) {
        form->cboOvertime->setFocus();
        ScorerTypes(form->cboOvertime->lineEdit(), QString::fromLatin1(t.typed));
        form->txtZeitnehmer->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(CurrentMatch().Overtimes(), t.overtimes) << t.typed;
        EXPECT_EQ(form->txtMaxSpielzeit->text(), QString::fromLatin1(t.label)) << t.typed;
    }

    // Before the overtime the combo is locked and keeps 0.
    load(5, p);
    EXPECT_TRUE(form->cboOvertime->lineEdit()->isReadOnly());
    EXPECT_EQ(form->cboOvertime->currentText(), QStringLiteral("0"));
    form->cboOvertime->addItem(QStringLiteral("2"));
    const int index = form->cboOvertime->findText(QStringLiteral("2"));
    form->cboOvertime->setCurrentIndex(index);
    emit form->cboOvertime->activated(index);
    EXPECT_EQ(CurrentMatch().Overtimes(), 0);
    EXPECT_EQ(form->cboOvertime->currentText(), QStringLiteral("0"));
}
