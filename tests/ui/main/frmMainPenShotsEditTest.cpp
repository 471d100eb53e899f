// Editing the penalty-shot grids of the main window with a demo game loaded: attempts typed across both
// grids as a person would and read back from tbPenalty, the order number of a new attempt, the required
// cells, the caption, re-sorting, the range of the order number, and deleting.
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "ui/main/ShotGridFixture.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <QTableView>

// Fixture for the two penalty-shot grids; each test starts with the shooters and goalies of both
// sides looked up, index 0 for the home side and 1 for the guests.
class PenaltyShotGridEdit : public ShotGridTest {
protected:
    void SetUp() override {
        ShotGridTest::SetUp();
        // Switches to match page 6 and lets its queued events run before any grid is touched.
        form->mnuMatch_Click(6);
        QCoreApplication::processEvents();
        shooters = {player(true), player(false)};
        goalies = {goalie(true), goalie(false)};
        // Any missing player stops the test here, since every helper dereferences these pointers.
        ASSERT_TRUE(shooters[0] && shooters[1] && goalies[0] && goalies[1]);
    }

    DataGrid* grid(bool home) const { return home ? form->grdPenaltyShotHeim : form->grdPenaltyShotGast; }
    // Types an attempt into the add-new line of the side's grid: the order (when given), the shooter, the
    // opposing goalie, the goal box clicked when it scored; then leaves the grid.
    void typeAttempt(bool home, const QString& order, bool scored = false) {
        DataGrid* g = grid(home);
        // The add-new line sits after the stored rows, so its index equals the row count.
        const int row = g->rows();
        // With no order typed, column 0 is left alone and the grid picks the number itself.
        if (!order.isEmpty())
            typeCell(g, row, 0, order);
        typeCell(g, row, 1, QString::number(shooters[home ? 0 : 1]->SpielerNr()));
        // The goalie is always the other side's: goalies[1] for a home attempt, goalies[0] for a
        // guest one.
        typeCell(g, row, 2, QString::number(goalies[home ? 1 : 0]->SpielerNr()));
        if (scored)
            clickCell(g, row, 3);
        leave(g);
    }
    // Both sides' attempts by order number: "H" or "G", the order, the goal flag.
    QStringList stored() {
        // Team <> 0 marks home rows; the goal flag reads -1 when scored and 0 otherwise, so one
        // stored row reads like "G|1|-1".
        return openDemo()->rows(
            QStringLiteral(
                "SELECT CASE WHEN Team <> 0 THEN 'H' ELSE 'G' END, Reihenfolge, Tor FROM tbPenalty "
                "WHERE Spiel = %1 ORDER BY Reihenfolge, Team")
                .arg(game));
    }
    // The attempts are removed in the model and written with Update before the grids are refilled,
    // so the next case starts with an empty table and empty grids.
    void clearAttempts() {
        cMatch& m = CurrentMatch();
        m.HeimPenaltyShots()->RemoveAll();
        m.GastPenaltyShots()->RemoveAll();
        m.Update();
        form->UpdatePenShots();
    }
    QString captionEnd(bool home) const {
        const QString head = LoadResString(1108) + QStringLiteral(" - ") +
                             (home ? CurrentMatch().HeimName() : CurrentMatch().GastName()) +
                             QStringLiteral(", ");
        const QString caption = grid(home)->caption();
        // If the caption does not start with the expected prefix, the whole caption is returned,
        // so a failed check shows what was there.
        return caption.startsWith(head) ? caption.mid(head.size()) : caption;
    }
    void deleteFirstRow(bool home, int answer) {
        DataGrid* g = grid(home);
        // The answer is queued before the Delete key so the confirmation box takes it rather than
        // blocking.
        MsgBoxService::queueAnswer(answer);
        clickCell(g, 0, 1);
        g->selectRow(0);
        g->setFocus();
        QTest::keyClick(g->view(), Qt::Key_Delete);
        QCoreApplication::processEvents();
    }

    std::array<std::shared_ptr<cPlayer>, 2> shooters;
    std::array<std::shared_ptr<cPlayer>, 2> goalies;
};

TEST_F(PenaltyShotGridEdit, OrderOfANewAttempt) {
    struct Attempt {
        bool home;
        QString typed;
        QString want; // "H|1" and the like
    };
    struct Case {
        const char* name;
        QList<Attempt> attempts;
    };
    // Worked case: the guest types 5 first, then home gets 1 and, on its next attempt, 3.
    const Case cases[] = {
        {"home first", {{true, "", "H|1"}, {false, "", "G|2"}}},
        {"guest first", {{false, "", "G|1"}, {true, "", "H|2"}}},
        {"alternating", {{true, "", "H|1"}, {false, "", "G|2"}, {true, "", "H|3"}, {false, "", "G|4"}}},
        {"the guest takes over the lead",
         {{true, "", "H|1"},
          {false, "", "G|2"},
          {true, "", "H|3"},
          {false, "", "G|4"},
          {true, "", "H|5"},
          {false, "", "G|6"},
          {false, "7", "G|7"},
          {true, "", "H|8"}}},
        {"0 and text count as empty", {{true, "0", "H|1"}, {false, "abc", "G|2"}}},
        {"a typed order is taken", {{false, "5", "G|5"}, {true, "", "H|1"}, {true, "", "H|3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearAttempts();
        QStringList want;
        for (const Attempt& a : c.attempts) {
            // Each attempt is checked right after it is stored, so a wrong number points at the
            // attempt that caused it.
            typeAttempt(a.home, a.typed);
            want << a.want + QStringLiteral("|0");
            // Both lists are sorted so only their contents are compared, whatever the row order.
            want.sort();
            QStringList got = stored();
            got.sort();
            EXPECT_EQ(got, want) << a.want.toStdString();
        }
    }
    // A whole run of typed attempts must raise no prompt and start no save chain.
    EXPECT_TRUE(MsgBoxService::shownPrompts().isEmpty());
    EXPECT_EQ(saveChains, 0);
}

TEST_F(PenaltyShotGridEdit, ShooterAndGoalieAreRequired) {
    DataGrid* g = grid(true);
    // Only the goalie is filled, so leaving the grid brings up the prompt from resource 10590.
    typeCell(g, 0, 2, QString::number(goalies[1]->SpielerNr()));
    leave(g);
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{LoadResString(10590) + QStringLiteral("!")});
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(g->rowChanged()) << "the row stays in edit";

    // cancelUpdate drops the refused row so the next step starts from an empty add-new line.
    g->cancelUpdate();
    MsgBoxService::clear();
    typeCell(g, 0, 1, QString::number(shooters[0]->SpielerNr()));
    leave(g);
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{LoadResString(10597) + QStringLiteral("!")});
    EXPECT_TRUE(stored().isEmpty());

    MsgBoxService::clear();
    typeCell(g, 0, 2, QString::number(goalies[1]->SpielerNr()));
    leave(g);
    EXPECT_TRUE(MsgBoxService::shownPrompts().isEmpty());
    EXPECT_EQ(stored(), QStringList{QStringLiteral("H|1|0")});
    auto db = openDemo();
    // The typed jersey numbers must be stored as the players' Nr values, not as the jersey
    // numbers.
    EXPECT_EQ(db->rows(QStringLiteral("SELECT Spieler, Goalie FROM tbPenalty WHERE Spiel = %1").arg(game)),
              QStringList{QStringLiteral("%1|%2").arg(shooters[0]->Nr()).arg(goalies[1]->Nr())});
}

TEST_F(PenaltyShotGridEdit, CaptionsAndDeleting) {
    typeAttempt(false, "", true);
    typeAttempt(false, "");
    typeAttempt(false, "");
    // Three guest attempts with no home attempts between them get 1, 3 and 5; only the first
    // scored.
    EXPECT_EQ(stored(), (QStringList{"G|1|-1", "G|3|0", "G|5|0"}));
    EXPECT_EQ(captionEnd(false), QStringLiteral("1 %1 %2 3").arg(LoadResString(10622), LoadResString(2540)));
    EXPECT_EQ(captionEnd(true), QStringLiteral("0 %1 %2 0").arg(LoadResString(1083), LoadResString(2540)));

    // The goal box of a stored attempt, clicked twice: the caption follows each update.
    DataGrid* g = grid(false);
    // Clicking the goal box of the stored second row switches its flag: the goal count goes from 1
    // to 2, then back to 1 on the second click.
    clickCell(g, 1, 3);
    leave(g);
    EXPECT_EQ(captionEnd(false), QStringLiteral("2 %1 %2 3").arg(LoadResString(1083), LoadResString(2540)));
    clickCell(g, 1, 3);
    leave(g);
    EXPECT_EQ(captionEnd(false), QStringLiteral("1 %1 %2 3").arg(LoadResString(10622), LoadResString(2540)));

    // No and Cancel must both leave the row in the grid and in tbPenalty.
    for (const int answer : {vbNo, vbCancel}) {
        deleteFirstRow(false, answer);
        EXPECT_EQ(OpenGame.DeletedEntryIndex, 0);
        EXPECT_EQ(g->rows(), 3);
    }
    EXPECT_EQ(stored().size(), 3);
    for (int left = 2; left >= 0; --left) {
        deleteFirstRow(false, vbYes);
        EXPECT_EQ(g->rows(), left);
        EXPECT_EQ(stored().size(), left);
        // After each delete the cursor is on the last remaining row, and on -1 once the grid is
        // empty.
        EXPECT_EQ(g->currentRow(), left - 1) << "on the last row";
    }
    // Prompt 5006 appears once per delete request: two refused and three accepted.
    EXPECT_EQ(shown(5006), 5);
    EXPECT_EQ(captionEnd(false), QStringLiteral("0 %1 %2 0").arg(LoadResString(1083), LoadResString(2540)));
}

TEST_F(PenaltyShotGridEdit, ChangingAStoredAttempt) {
    typeAttempt(true, "");
    typeAttempt(true, "");
    typeAttempt(true, "");
    DataGrid* g = grid(true);
    ASSERT_EQ(g->rows(), 3);
    const auto other = player(true, 1);
    ASSERT_TRUE(other);

    // Another shooter keeps the rows in place; a new order number sorts them again.
    typeCell(g, 0, 1, QString::number(other->SpielerNr()));
    leave(g);
    // The cell keeps its row and holds the player's Nr, although the jersey number was typed.
    EXPECT_EQ(g->value(0, 1).toInt(), other->Nr());
    EXPECT_EQ(g->text(0, 0), QStringLiteral("1"));
    // Order 9 moves this row below the others, so the old rows 3 and 5 now come first.
    typeCell(g, 0, 0, QStringLiteral("9"));
    leave(g);
    EXPECT_EQ(g->text(2, 0), QStringLiteral("9"));
    EXPECT_EQ(g->value(2, 1).toInt(), other->Nr());
    EXPECT_EQ(g->text(0, 0), QStringLiteral("3"));
    EXPECT_EQ(stored(), (QStringList{"H|3|0", "H|5|0", "H|9|0"}));

    // An order outside 0 to 255 is refused in its cell, which keeps its number.
    for (const QString& typed : {QStringLiteral("256"), QStringLiteral("-1")}) {
        MsgBoxService::clear();
        clickCell(g, 0, 0);
        typeIntoFocus(typed);
        // Tab commits the editor, and the range check runs at that point.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(MsgBoxService::shownPrompts(),
                  QStringList{LoadResString(19600).replace("{0}", "0").replace("{1}", "255")});
        // The refused value is not kept; the cell still shows its old number 3.
        EXPECT_EQ(g->text(0, 0), QStringLiteral("3"));
        leave(g);
    }
    EXPECT_EQ(stored(), (QStringList{"H|3|0", "H|5|0", "H|9|0"}));
}

TEST_F(PenaltyShotGridEdit, AShotsOnGoalRefillLeavesNewAttemptsStored) {
    // Page 5 holds the shots-on-goal grids; one home row is typed there before returning to page
    // 6.
    form->mnuMatch_Click(5);
    QCoreApplication::processEvents();
    typeCell(form->grdSoGHeim, 0, 2, QStringLiteral("2"));
    leave(form->grdSoGHeim);
    ASSERT_EQ(form->grdSoGHeim->rows(), 1);
    form->mnuMatch_Click(6);
    QCoreApplication::processEvents();
    typeAttempt(true, "");
    EXPECT_EQ(stored(), QStringList{QStringLiteral("H|1|0")});
    // Column 4 of the new attempt must read "1" after the shots-on-goal refill.
    EXPECT_EQ(grid(true)->text(0, 4), QStringLiteral("1"));
}
