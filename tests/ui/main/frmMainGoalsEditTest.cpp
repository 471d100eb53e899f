// Editing the goal and plus/minus grids of the main window with a demo game loaded: the period check of a
// countdown with its question answered as a person would, the range check, typed goal rows stored in
// tbTor, the row checks, deleting, and the plus/minus players of a goal.
#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/Vellacor_lib_general.h"
#include "events/cGameTime.h"
#include "events/cGameTimes.h"
#include "events/cGoal.h"
#include "events/cGoals.h"
#include "events/cPenaltys.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "ui/main/GridEditFixture.h"
#include "ui/main/frmPeriod.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MaskedEdit.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

class GoalGridEdit : public GridEditTest {
protected:
    // Menu entry 1 of the match menu brings up the page with the goal grids, and processing the
    // pending events lets that switch finish before any test clicks a cell.
    void SetUp() override {
        GridEditTest::SetUp();
        form->mnuMatch_Click(1);
        QCoreApplication::processEvents();
    }

    // Leaves the grid for the other grid of the page: the pending row is committed.
    void leave(DataGrid* g) {
        // Any grid other than grdToreHeim maps to grdToreHeim, so this works for either side.
        // Clicking the other grid moves the focus out of g, and that is what commits its pending
        // row.
        DataGrid* other = g == form->grdToreHeim ? form->grdToreGast : form->grdToreHeim;
        clickCell(other, 0, 3);
    }
    // Reads tbTor directly rather than the in-memory goal list, so a passing check shows the row
    // really reached the database. Home rows have a non-zero Team and guest rows Team = 0. The
    // rows come back ordered by Zeit, which is why the expected strings read
    // "Zeit|Spieler|Assist1|Assist2".
    QStringList storedGoals(bool home) {
        return openDemo()->rows(
            QStringLiteral("SELECT Zeit, Spieler, Assist1, Assist2 FROM tbTor WHERE Spiel = %1 "
                           "AND Team %2 ORDER BY Zeit")
                .arg(game)
                .arg(home ? QStringLiteral("<> 0") : QStringLiteral("= 0")));
    }
    // The messages of the goal grid (the save chain's checks may add their own).
    QStringList gridMessages() const {
        // Only the first 12 characters of each resource text are compared, so a prompt whose
        // placeholders were filled in or that has a "!" appended still counts as the grid's own
        // message.
        QStringList out;
        for (const QString& p : MsgBoxService::shownPrompts())
            for (const int res : {5005, 5006, 5007, 10529, 10530})
                if (p.startsWith(LoadResString(res).left(12)))
                    out << p;
        return out;
    }
};

// ---- The period check and the range check ----

TEST_F(GoalGridEdit, PeriodOfACountdown) {
    // One reply given to one showing of the period dialog.
    struct Answer {
        QString text;  // "" = Cancel
        QString error; // the error line shown with this question
    };
    struct Case {
        const char* name;
        QString countdown, absolute, period;
        QList<Answer> answers;
        QString wantCountdown, wantAbsolute;
        qint16 wantPeriod;
    };
    // Expected error line for countdown 25:00 in period 1. The 10650 text is filled with the time
    // and the period, then a bracketed note adds the 10648 label with the 20:00 limit that 25:00
    // exceeds.
    const QString err25 = LoadResString(10650).replace("{0}", "25:00").replace("{1}", "1") + "\r\n(" +
                          LoadResString(10648) + ": 20:00!)";
    const QString err4 = LoadResString(10649).replace("{0}", "4");
    // Each case gives a countdown, an absolute time and a period, and expects them back rewritten.
    // For example, in "status decides" an empty row with countdown 15:00 lands in period 2 as
    // 25:00, which is 20:00 plus (20:00 − 15:00).
    const Case cases[] = {
        {"status decides", "15:00", "", "", {}, "15:00", "25:00", 2},
        {"row decides", "15:00", "05:00", "1", {}, "15:00", "05:00", 1},
        {"time in another period asks", "20:00", "20:00", "2", {{"2", ""}}, "20:00", "20:00", 2},
        {"too long, cancelled", "25:00", "", "1", {{"", err25}}, "00:00", "20:00", 1},
        {"out of range, then text, then 2",
         "20:00",
         "20:00",
         "2",
         {{"4", ""}, {"x", err4}, {"2", err4}},
         "20:00",
         "20:00",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList errors;
        QList<Answer> answers = c.answers;
        // Each dialog handled answers once and then re-arms WhenModal for the next reply while any
        // remain. The error label is read on entry, so errors[i] is the line shown with the i-th
        // question.
        std::function<void(frmPeriod*)> answer = [&](frmPeriod* d) {
            errors << d->lblError->text();
            EXPECT_EQ(d->framePeriod->title(), LoadResString(10651).replace("{0}", c.countdown));
            const Answer a = answers.takeFirst();
            if (a.text.isEmpty()) {
                d->cmdCancel->click();
            } else {
                d->txtPeriod->setText(a.text);
                QTest::keyClick(d->txtPeriod, Qt::Key_Return);
            }
            if (!answers.isEmpty())
                WhenModal<frmPeriod>(answer);
        };
        if (!c.answers.isEmpty())
            WhenModal<frmPeriod>(answer);
        QString cd = c.countdown, abs = c.absolute;
        bool asked = false;
        // CheckIncidentTime returns the chosen period and rewrites cd and abs in place. asked
        // reports whether the period dialog appeared at all.
        EXPECT_EQ(form->CheckIncidentTime(cd, abs, c.period, asked), c.wantPeriod);
        EXPECT_EQ(cd, c.wantCountdown);
        EXPECT_EQ(abs, c.wantAbsolute);
        EXPECT_EQ(asked, !c.answers.isEmpty());
        QStringList want;
        for (const Answer& a : c.answers)
            want << a.error;
        EXPECT_EQ(errors, want);
        // Every queued answer was taken, so the dialog appeared exactly as many times as the case
        // expects.
        EXPECT_TRUE(answers.isEmpty());
    }
}

// Times are minutes × 100 + seconds, so 6000 is 60:00. Both ends, 0 and 6000, are accepted. 6001
// is refused with 10529 naming 60:00.
TEST_F(GoalGridEdit, TimeRangeOfTheGame) {
    MsgBoxService::clear();
    EXPECT_TRUE(form->CheckTimeRange(0));
    EXPECT_TRUE(form->CheckTimeRange(6000));
    EXPECT_TRUE(gridMessages().isEmpty());
    EXPECT_FALSE(form->CheckTimeRange(6001));
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{LoadResString(10529).replace("{0}", "60:00")});
}

// ---- Typed goal rows ----

TEST_F(GoalGridEdit, TypedGoalRowsAreStored) {
    DataGrid* g = form->grdToreHeim;
    const auto scorer = player(true);
    const auto assist = player(true, 1);
    ASSERT_TRUE(scorer && assist);
    // Countdown 05:00 in the second period, the scorer by jersey number, the assist by name prefix.
    typeCell(g, 0, 0, QStringLiteral("500"));
    // Countdown 05:00 falls in period 2 for this game, giving 20:00 + (20:00 − 05:00) = 35:00. It
    // is stored as 3500.
    EXPECT_EQ(g->text(0, 2), QStringLiteral("35:00"));
    EXPECT_EQ(g->text(0, 1), QStringLiteral("2"));
    typeCell(g, 0, 3, QString::number(scorer->SpielerNr()));
    typeCell(g, 0, 4, assist->Name().left(4));
    // A second assist that matches nobody is stored as 0 rather than stopping the row.
    typeCell(g, 0, 5, QStringLiteral("zzzz nobody"));
    leave(g);
    EXPECT_EQ(storedGoals(true),
              QStringList{QStringLiteral("3500|%1|%2|0").arg(scorer->Nr()).arg(assist->Nr())});
    // Unlike the goalie grid, a committed goal row runs the save-and-send chain once.
    EXPECT_EQ(saveChains, 1);
    EXPECT_TRUE(gridMessages().isEmpty()) << MsgBoxService::shownPrompts().join('\n').toStdString();
    EXPECT_EQ(g->text(0, 6), QStringLiteral("1"));
    // The plus/minus grid gets one row per stored goal.
    EXPECT_EQ(form->grdPMHeim->rows(), 1);

    // Changing the stored goal rewrites its row.
    typeCell(g, 0, 0, QStringLiteral("1000"));
    leave(g);
    EXPECT_EQ(storedGoals(true),
              QStringList{QStringLiteral("3000|%1|%2|0").arg(scorer->Nr()).arg(assist->Nr())});
    EXPECT_EQ(saveChains, 2);

    // Deleting: No keeps the row, Yes deletes it; nothing is sent.
    for (const int answer : {vbNo, vbYes}) {
        // The queued answer replies to the 5006 confirmation raised by the Delete key.
        MsgBoxService::queueAnswer(answer);
        clickCell(g, 0, 3);
        g->selectRow(0);
        g->setFocus();
        QTest::keyClick(g->view(), Qt::Key_Delete);
        QCoreApplication::processEvents();
        EXPECT_EQ(storedGoals(true).size(), answer == vbYes ? 0 : 1);
        EXPECT_EQ(g->rows(), answer == vbYes ? 0 : 1);
    }
    // The confirmation appears for both No and Yes, and deleting never starts the save chain.
    EXPECT_EQ(shown(5006), 2);
    EXPECT_EQ(form->grdPMHeim->rows(), 0);
    EXPECT_EQ(saveChains, 2);
}

TEST_F(GoalGridEdit, RowChecksBeforeTheStore) {
    DataGrid* g = form->grdToreGast;
    // No time: 5007 and the cursor on the countdown column.
    const auto scorer = player(false);
    ASSERT_TRUE(scorer);
    typeCell(g, 0, 3, QString::number(scorer->SpielerNr()));
    leave(g);
    EXPECT_EQ(shown(5007), 1);
    // After the 5007 message the cursor sits on the countdown column. cancelUpdate then drops the
    // half-typed row so the next check starts from an empty grid.
    EXPECT_EQ(g->currentColumn(), 0);
    EXPECT_TRUE(storedGoals(false).isEmpty());
    g->cancelUpdate();

    // No scorer in a game of type 1: 10530.
    MsgBoxService::clear();
    typeCell(g, 0, 0, QStringLiteral("1200"));
    leave(g);
    // The time is now present but the scorer is missing. The 10530 text with "!" is the only grid
    // message shown.
    EXPECT_EQ(gridMessages(), QStringList{LoadResString(10530) + QStringLiteral("!")});
    EXPECT_TRUE(storedGoals(false).isEmpty());
    g->cancelUpdate();
    EXPECT_EQ(saveChains, 0);
}

// ---- Plus/minus ----

TEST_F(GoalGridEdit, PlusMinusPlayersOfAGoal) {
    cMatch& m = CurrentMatch();
    const auto scorer = player(true);
    const auto own = player(true, 1);
    ASSERT_TRUE(scorer && own);
    // The goal is put into the model directly. UpdateGoals refills the goal grids, and menu entry
    // 4 opens the plus/minus page.
    m.HeimTore()->Add(m.Nr(), 1500, scorer->Nr(), 0, 0, true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    m.Update();
    form->UpdateGoals();
    form->mnuMatch_Click(4);
    QCoreApplication::processEvents();
    DataGrid* pm = form->grdPMHeim;
    ASSERT_EQ(pm->rows(), 1);
    typeCell(pm, 0, 3, own->Name().left(4));
    // Column 8 searches the guest side, so a home jersey number typed there leaves M2 at 0.
    typeCell(pm, 0, 8, QString::number(own->SpielerNr()));
    // A time typed into the plus/minus grid does not move the goal: Zeit stays 1500 and the cell
    // shows 15:00 again after the commit.
    typeCell(pm, 0, 0, QStringLiteral("1900"));
    clickCell(form->grdPMGast, 0, 1);
    const auto goal = m.HeimTore()->Item(1);
    EXPECT_EQ(goal->P3(), own->Nr());
    EXPECT_EQ(goal->M2(), 0) << "column 8 searches the guest side";
    EXPECT_EQ(goal->Zeit(), 1500);
    EXPECT_EQ(pm->text(0, 0), QStringLiteral("15:00"));
    EXPECT_EQ(pm->rows(), 1);
    // P3 reached tbTor, not only the goal in memory.
    auto db = openDemo();
    EXPECT_EQ(db->value(QStringLiteral("SELECT P3 FROM tbTor WHERE Spiel = %1").arg(game)).toInt(),
              own->Nr());
    db.reset();

    // A cleared cell stores 0.
    clickCell(pm, 0, 3);
    // Typing then erasing leaves the cell empty. Tab leaves the cell, and the click on the guest
    // grid commits the row.
    typeIntoFocus(QStringLiteral("x"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    clickCell(form->grdPMGast, 0, 1);
    EXPECT_EQ(m.HeimTore()->Item(1)->P3(), 0);
}

// ---- Time entry, the shoot-out goal and the opponent's running penalty ----

TEST_F(GoalGridEdit, AbsoluteEntryAndShootOutGoal) {
    DataGrid* g = form->grdToreHeim;
    const auto scorer = player(true);
    const auto assist = player(true, 1);
    ASSERT_TRUE(scorer && assist);
    form->SetTimeInputAbsolute();
    // 12:34 in absolute entry falls in period 1, so the countdown shows 20:00 − 12:34 = 07:26.
    typeCell(g, 0, 2, QStringLiteral("1234"));
    EXPECT_EQ(g->text(0, 2), QStringLiteral("12:34"));
    EXPECT_EQ(g->text(0, 1), QStringLiteral("1"));
    EXPECT_EQ(g->text(0, 0), QStringLiteral("07:26"));
    g->cancelUpdate();

    // At the end of the game: stored without its assists.
    typeCell(g, 0, 2, QStringLiteral("6000"));
    typeCell(g, 0, 3, QString::number(scorer->SpielerNr()));
    typeCell(g, 0, 4, QString::number(assist->SpielerNr()));
    leave(g);
    EXPECT_EQ(storedGoals(true), QStringList{QStringLiteral("6000|%1|0|0").arg(scorer->Nr())});
    EXPECT_TRUE(gridMessages().isEmpty());
    form->SetTimeInputCountdown();
}

TEST_F(GoalGridEdit, GoalDuringTheOpponentsMinor) {
    cMatch& m = CurrentMatch();
    const auto offender = player(false);
    const auto scorer = player(true);
    ASSERT_TRUE(offender && scorer);
    // Guest penalties run from 1100 to 1300 and from 1250 to 1750.
    m.GastStrafen()->Add(m.Nr(), offender->Nr(), 1, 2, 1100, 1100, 1300, 0);
    m.GastStrafen()->Add(m.Nr(), offender->Nr(), 1, 5, 1250, 1250, 1750, 0);
    m.Update();
    form->UpdatePen();
    DataGrid* g = form->grdToreHeim;
    struct Case {
        QString countdown;
        int messages;
    };
    // 12:00 is 08:00 left in the first period, 13:00 is 07:00 left (status 1).
    m.setStatus(1);
    // Where the focus stands when the save chain starts, right after the jump (its checks may move it on).
    bool penaltyGridFocused = false;
    // The focus is sampled at the start of the save chain, right after the 5005 message moved it.
    // Any focus inside the guest penalty grid, such as a cell editor, counts.
    const StepRecorder chainStart([&](const QString& step) {
        if (step != QLatin1String("SaveChain"))
            return;
        QWidget* focus = QApplication::focusWidget();
        penaltyGridFocused =
            focus && (focus == form->grdStrafenGast || form->grdStrafenGast->isAncestorOf(focus));
    });
    for (const Case& c : {Case{"0800", 1}, Case{"0700", 0}}) {
        SCOPED_TRACE(c.countdown.toStdString());
        MsgBoxService::clear();
        // Opens the goal page again so the second round starts there after the first round's jump
        // to the penalty grid.
        form->mnuMatch_Click(1);
        QCoreApplication::processEvents();
        // A row index equal to rows() types into a new row appended below the existing ones.
        typeCell(g, g->rows(), 0, c.countdown);
        typeCell(g, g->rows(), 3, QString::number(scorer->SpielerNr()));
        leave(g);
        EXPECT_EQ(shown(5005), c.messages);
        EXPECT_EQ(penaltyGridFocused, c.messages == 1) << "the opponent's penalty grid has the focus";
    }
    // Both goals are stored, each with its own run of the save chain.
    EXPECT_EQ(storedGoals(true).size(), 2);
    EXPECT_EQ(saveChains, 2);
}

TEST_F(GoalGridEdit, NewGoalSortedBeforeAStoredOneTakesTheWaitingIncident) {
    cMatch& m = CurrentMatch();
    const auto scorer = player(true);
    ASSERT_TRUE(scorer);
    m.HeimTore()->Add(m.Nr(), 3000, scorer->Nr(), 0, 0, true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    form->UpdateGoals(true);
    Vellacor_lib::GameTimeInputType = Vellacor_lib::GameTimeInputIncidents;
    // Restores the start/stop input type at scope exit, even when an ASSERT below returns early.
    struct Reset {
        ~Reset() { Vellacor_lib::GameTimeInputType = Vellacor_lib::GameTimeInputStartStop; }
    } reset;
    cGameTimes& log = *m.Spielzeiten();
    const QDateTime older = m.Anfang().addSecs(600);
    // The newer incident is logged first and the older one second, so log order differs from time
    // order. The test checks that the oldest one by RealZeit is chosen.
    for (const QDateTime& at : {older.addSecs(60), older})
        log.Add(qint16(log.Count() + 1), GameTimeIncident, -1, 1, at, 1, 0, cGameTime::ZeroDateText(), false,
                GameActionGoal, 0, Vellacor_lib::NewGuid());
    // Countdown 15:00 in the second period is 25:00: typed below the stored goal, sorted above it.
    DataGrid* g = form->grdToreHeim;
    // Countdown 15:00 in period 2 is 25:00. It is typed into row 1 but sorts above the stored
    // 30:00 goal.
    typeCell(g, 1, 0, QStringLiteral("1500"));
    typeCell(g, 1, 3, QString::number(scorer->SpielerNr()));
    leave(g);
    ASSERT_EQ(g->rows(), 2);
    EXPECT_EQ(g->text(0, 2), QStringLiteral("25:00"));
    // Column 8 marks the row that took the incident. The mark follows the new row to its sorted
    // place at index 0.
    EXPECT_EQ(g->text(0, 8), QStringLiteral("X"));
    EXPECT_EQ(g->text(1, 8), QString());
    qint16 oldestTime = -2;
    for (const auto& e : log.NewEnum())
        if (e->RealZeit() == older)
            oldestTime = qint16(e->Zeit());
    // The oldest waiting incident now carries the new goal's time, 2500.
    EXPECT_EQ(oldestTime, 2500) << "the oldest waiting goal incident";
}
