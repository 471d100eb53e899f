// Editing the shots-on-goal grids of the main window with a demo game loaded: rows typed as a person would
// and read back from tbSoG, the total of the row, the caption, the jersey-number order, the range of the
// counts, the shooter and goalie cells, and deleting.
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "ui/main/ShotGridFixture.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <tuple>
#include <vector>

class SoGGridEdit : public ShotGridTest {
protected:
    // After the base setup, Match entry 5 is selected and events run, so the grids are on screen
    // before a test types into them.
    void SetUp() override {
        ShotGridTest::SetUp();
        form->mnuMatch_Click(5);
        QCoreApplication::processEvents();
    }

    // The side's stored rows: shooter, the five periods, total, goalie; in the order of Index.
    QStringList stored(bool home) {
        // Each row comes back as its fields joined by '|', the form the expectations below use,
        // e.g. "shooter|3|2|0|0|0|5|goalie". side(home) restricts the query to one side of the
        // test game.
        return openDemo()->rows(
            QStringLiteral(
                "SELECT Spieler, D1, D2, D3, D4, D5, Total, Goalie FROM tbSoG WHERE %1 ORDER BY \"Index\"")
                .arg(side(home)));
    }
    QString captionEnd(DataGrid* g) const {
        // The fixed head is: resource 10587, " - ", the grid's team name, ", ", resource 2541 and
        // a space. If the caption lacks that head, the whole caption is returned, so the mismatch
        // shows in the failure.
        const QString head = LoadResString(10587) + QStringLiteral(" - ") +
                             (g == form->grdSoGHeim ? CurrentMatch().HeimName() : CurrentMatch().GastName()) +
                             QStringLiteral(", ") + LoadResString(2541) + QLatin1Char(' ');
        return g->caption().startsWith(head) ? g->caption().mid(head.size()) : g->caption();
    }
    // Types a row into the add-new line: shooter (jersey number, may be empty) and the period counts.
    void typeRow(DataGrid* g, const QString& shooter, const QStringList& periods) {
        // rows() is the index of the add-new line, so the new row's cells start there.
        const int row = g->rows();
        // An empty shooter leaves column 1 untouched; the period counts go to columns 2 and on.
        if (!shooter.isEmpty())
            typeCell(g, row, 1, shooter);
        for (int i = 0; i < periods.size(); ++i)
            typeCell(g, row, 2 + i, periods.at(i));
        // Leaving the grid commits the row, so the stored rows are read only after it.
        leave(g);
    }
};

TEST_F(SoGGridEdit, NewRowIsSummedAndStored) {
    DataGrid* g = form->grdSoGHeim;
    const auto shooter = player(true);
    const auto keeper = goalie(false);
    ASSERT_TRUE(shooter && keeper);
    // The shooter is typed as a jersey number; the cell then shows the player's Bezeichnung and
    // stores his Nr.
    typeCell(g, 0, 1, QString::number(shooter->SpielerNr()));
    typeCell(g, 0, 2, QStringLiteral("3"));
    // Column 7 is the total, updated while typing: 3, then 3 + 2 = 5.
    EXPECT_EQ(g->text(0, 7), QStringLiteral("3"));
    typeCell(g, 0, 3, QStringLiteral("2"));
    EXPECT_EQ(g->text(0, 7), QStringLiteral("5"));
    EXPECT_EQ(g->text(0, 1), shooter->Bezeichnung());
    // Column 9 takes the goalie, here one from the guest side for a home shot.
    typeCell(g, 0, 9, QString::number(keeper->SpielerNr()));
    EXPECT_EQ(g->text(0, 9), keeper->Bezeichnung());
    leave(g);
    EXPECT_EQ(stored(true),
              QStringList{QStringLiteral("%1|3|2|0|0|0|5|%2").arg(shooter->Nr()).arg(keeper->Nr())});
    EXPECT_EQ(g->rows(), 1);
    // Column 0 shows the row's number, 1 for the first row.
    EXPECT_EQ(g->text(0, 0), QStringLiteral("1"));
    EXPECT_EQ(captionEnd(g), QStringLiteral("5"));
    EXPECT_TRUE(stored(false).isEmpty());
    // Only the goal grid's rows run the save-and-send chain.
    EXPECT_EQ(saveChains, 0);
}

TEST_F(SoGGridEdit, TypedTotalAndCaption) {
    DataGrid* g = form->grdSoGGast;
    const auto shooter = player(false);
    ASSERT_TRUE(shooter);
    const QString nr = QString::number(shooter->Nr());
    typeRow(g, QString::number(shooter->SpielerNr()), {QStringLiteral("3"), QStringLiteral("2")});
    EXPECT_EQ(captionEnd(g), QStringLiteral("5"));

    struct Step {
        const char* name;
        int col;
        QString text;
        QString wantRow;
        QString wantCaption;
    };
    const Step steps[] = {
        {"a typed total stays", 7, "7", nr + "|3|2|0|0|0|7|0", "7 (5 ?\?\?)"},
        {"a changed period sums again", 4, "1", nr + "|3|2|1|0|0|6|0", "6"},
        {"an emptied period counts 0", 2, "", nr + "|0|2|1|0|0|3|0", "3"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        clickCell(g, 0, s.col);
        // An empty cell cannot be typed, so one character is typed and then erased.
        typeIntoFocus(s.text.isEmpty() ? QStringLiteral("x") : s.text);
        if (s.text.isEmpty())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        leave(g);
        EXPECT_EQ(stored(false), QStringList{s.wantRow});
        EXPECT_EQ(captionEnd(g), s.wantCaption);
    }
}

TEST_F(SoGGridEdit, ShooterOrderAndEmptyShooter) {
    DataGrid* g = form->grdSoGHeim;
    std::vector<std::shared_ptr<cPlayer>> players;
    for (int i = 0; i < 3; ++i)
        players.push_back(player(true, i));
    ASSERT_TRUE(players[2]);
    // Three home players sorted by jersey number; the assert below makes sure the numbers differ.
    std::sort(players.begin(), players.end(),
              [](const auto& a, const auto& b) { return a->SpielerNr() < b->SpielerNr(); });
    const auto& [low, middle, high] = std::tie(players[0], players[1], players[2]);
    ASSERT_LT(low->SpielerNr(), middle->SpielerNr());

    // Typed in the order high, middle: shown in jersey-number order.
    typeRow(g, QString::number(high->SpielerNr()), {QStringLiteral("1")});
    typeRow(g, QString::number(middle->SpielerNr()), {QStringLiteral("2")});
    ASSERT_EQ(g->rows(), 2);
    EXPECT_EQ(g->value(0, 1).toInt(), middle->Nr());
    EXPECT_EQ(g->value(1, 1).toInt(), high->Nr());

    // A changed count keeps the rows in place.
    typeCell(g, 1, 2, QStringLiteral("4"));
    leave(g);
    EXPECT_EQ(g->value(1, 1).toInt(), high->Nr());
    EXPECT_EQ(g->text(1, 7), QStringLiteral("4"));
    // The stored Index follows the grid's order when the list was saved: middle first, then high.
    EXPECT_EQ(stored(true), (QStringList{QStringLiteral("%1|2|0|0|0|0|2|0").arg(middle->Nr()),
                                         QStringLiteral("%1|4|0|0|0|0|4|0").arg(high->Nr())}));

    // A new shooter moves the row to its place.
    typeCell(g, 1, 1, QString::number(low->SpielerNr()));
    leave(g);
    EXPECT_EQ(g->value(0, 1).toInt(), low->Nr());
    EXPECT_EQ(g->text(0, 7), QStringLiteral("4"));
    EXPECT_EQ(g->value(1, 1).toInt(), middle->Nr());
    // The list is saved before the refill sorts it: the stored rows keep their former Index.
    EXPECT_EQ(stored(true), (QStringList{QStringLiteral("%1|2|0|0|0|0|2|0").arg(middle->Nr()),
                                         QStringLiteral("%1|4|0|0|0|0|4|0").arg(low->Nr())}));

    // A row left without shooter is stored with 0, before every jersey number.
    typeRow(g, QString(), {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")});
    ASSERT_EQ(g->rows(), 3);
    EXPECT_EQ(g->text(0, 1), QString());
    EXPECT_EQ(stored(true).size(), 3);
    EXPECT_TRUE(stored(true).contains(QStringLiteral("0|0|0|1|0|0|1|0")));
}

TEST_F(SoGGridEdit, PlayerCellsThatFitNobody) {
    DataGrid* g = form->grdSoGHeim;
    const auto shooter = player(true);
    const auto keeper = goalie(false);
    ASSERT_TRUE(shooter && keeper);
    // The goalie column searches the guest side: a home goalie's name fits nobody there.
    for (const int col : {1, 9}) {
        SCOPED_TRACE(col);
        MultiColumnDropDown* list = g->columnDropDown(col);
        typeCell(g, 0, col, QStringLiteral("zzzz nobody"));
        EXPECT_EQ(g->text(0, col), QString());
        EXPECT_EQ(g->columnDropDown(col), list) << "offered again";
    }
    // The first four letters of the guest goalie's name are enough to pick him in the goalie
    // column.
    typeCell(g, 0, 9, keeper->Name().left(4));
    EXPECT_EQ(g->value(0, 9).toInt(), keeper->Nr());
    typeCell(g, 0, 2, QStringLiteral("1"));
    leave(g);
    // The row has no shooter (0), one shot in the first period and the goalie's Nr.
    EXPECT_EQ(stored(true), QStringList{QStringLiteral("0|1|0|0|0|0|1|%1").arg(keeper->Nr())});
    EXPECT_TRUE(MsgBoxService::shownPrompts().isEmpty())
        << MsgBoxService::shownPrompts().join('\n').toStdString();
}

TEST_F(SoGGridEdit, CountsOutsideSixteenBitsAreRefusedInTheirCell) {
    DataGrid* g = form->grdSoGHeim;
    // With 30000 in the first period, both the period and the total hold 30000.
    typeRow(g, QString(), {QStringLiteral("30000")});
    ASSERT_EQ(stored(true), QStringList{QStringLiteral("0|30000|0|0|0|0|30000|0")});
    // Builds the expected message by putting the bounds into placeholders {0} and {1} of resource
    // 19600.
    const auto range = [](int low, int high) {
        return LoadResString(19600)
            .replace("{0}", QString::number(low))
            .replace("{1}", QString::number(high));
    };
    struct Case {
        int col;
        QString text;
        QString message;
    };
    // The total (column 7) and the first period (column 2) must stay within -32768..32767. Column
    // 3 is refused above 2767, because 30000 + 2768 = 32768 would overflow the total.
    const Case cases[] = {
        {7, "40000", range(-32768, 32767)},
        {7, "-32769", range(-32768, 32767)},
        {3, "2768", range(-32768, 2767)},
        {2, "32768", range(-32768, 32767)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        MsgBoxService::clear();
        clickCell(g, 0, c.col);
        typeIntoFocus(c.text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{c.message});
        // The refused value keeps the cursor in its cell.
        EXPECT_EQ(g->currentColumn(), c.col) << "the cursor stays in the cell";
        leave(g);
        EXPECT_EQ(stored(true), QStringList{QStringLiteral("0|30000|0|0|0|0|30000|0")});
        // The cell gets back its stored value: 0 for column 3, and 30000 for both the first period
        // and the total.
        EXPECT_EQ(g->text(0, c.col), c.col == 3 ? QStringLiteral("0") : QStringLiteral("30000"));
    }
    // The largest total that fits is taken.
    typeCell(g, 0, 3, QStringLiteral("2767"));
    leave(g);
    EXPECT_EQ(stored(true), QStringList{QStringLiteral("0|30000|2767|0|0|0|32767|0")});
}

TEST_F(SoGGridEdit, DeletingARow) {
    DataGrid* g = form->grdSoGGast;
    // Three shooterless guest rows with counts 1, 2 and 3, kept in the order typed.
    for (const char* count : {"1", "2", "3"})
        typeRow(g, QString(), {QString::fromLatin1(count)});
    ASSERT_EQ(stored(false).size(), 3);
    // Answers No, Cancel and Yes in turn; only Yes deletes the selected first row.
    for (const int answer : {vbNo, vbCancel, vbYes}) {
        SCOPED_TRACE(answer);
        MsgBoxService::queueAnswer(answer);
        clickCell(g, 0, 2);
        g->selectRow(0);
        g->setFocus();
        QTest::keyClick(g->view(), Qt::Key_Delete);
        QCoreApplication::processEvents();
        // DeletedEntryIndex is 1 after the deleting Yes and 0 after No or Cancel.
        EXPECT_EQ(OpenGame.DeletedEntryIndex, answer == vbYes ? 1 : 0);
        EXPECT_EQ(stored(false).size(), answer == vbYes ? 2 : 3);
        EXPECT_EQ(g->rows(), answer == vbYes ? 2 : 3);
    }
    // The question was asked once per Delete press, three times in all.
    EXPECT_EQ(shown(5006), 3);
    EXPECT_EQ(g->currentRow(), 1) << "on the last row";
    // After the row with 1 is gone, the caption total is 2 + 3 = 5.
    EXPECT_EQ(captionEnd(g), QStringLiteral("5"));
    EXPECT_EQ(saveChains, 0);
}

TEST_F(SoGGridEdit, AGoalAddsNoShotsOnGoalRow) {
    const auto scorer = player(true);
    ASSERT_TRUE(scorer);
    // Match entry 1 selects the goal grids. A time and a scorer are typed, and clicking into the
    // guest goal grid commits the row, running the save-and-send chain once.
    form->mnuMatch_Click(1);
    QCoreApplication::processEvents();
    typeCell(form->grdToreHeim, 0, 0, QStringLiteral("1000"));
    typeCell(form->grdToreHeim, 0, 3, QString::number(scorer->SpielerNr()));
    clickCell(form->grdToreGast, 0, 3);
    ASSERT_EQ(saveChains, 1);
    // The goal must not create a shots-on-goal row, neither stored nor shown.
    EXPECT_TRUE(stored(true).isEmpty());
    EXPECT_EQ(form->grdSoGHeim->rows(), 0);
}

TEST_F(SoGGridEdit, AHeaderClickReadsBothSidesAgain) {
    const auto shooter = player(false);
    ASSERT_TRUE(shooter);
    auto db = openDemo();
    // The row goes straight into tbSoG, bypassing the grids, with a stored total of 9 against a
    // period sum of 4.
    ASSERT_TRUE(
        db->exec(QStringLiteral("INSERT INTO tbSoG (Spiel, Team, \"Index\", Spieler, D1, D2, D3, D4, D5, "
                                "Total, Goalie) VALUES (%1, 0, 1, %2, 4, 0, 0, 0, 0, 9, 0)")
                     .arg(game)
                     .arg(shooter->Nr())));
    // Releases the demo handle before the window reads the table again.
    db.reset();
    DataGrid* g = form->grdSoGHeim;
    showPageOf(g);
    QHeaderView* header = g->view()->horizontalHeader();
    // Clicks inside the header of column 2 of the home grid, 5 pixels in from its edge.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(g->view()->columnViewportPosition(2) + 5, header->height() - 5));
    QCoreApplication::processEvents();
    ASSERT_EQ(form->grdSoGGast->rows(), 1);
    EXPECT_EQ(form->grdSoGGast->value(0, 1).toInt(), shooter->Nr());
    // The guest grid is refilled from the table; its caption shows the stored total with the
    // differing sum in brackets, while the home grid stays empty.
    EXPECT_EQ(captionEnd(form->grdSoGGast), QStringLiteral("9 (4 ?\?\?)"));
    EXPECT_EQ(g->rows(), 0);
}
