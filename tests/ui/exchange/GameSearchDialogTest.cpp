/*
 * Tests the game search dialog against the database that GameSearchDbTest provides: the captions
 * and first fill of the league and team lists, how a league choice narrows the teams, searching by
 * league, team and day into the grid, Esc, and the game number that OK, a grid click or Cancel
 * leaves in mlGameNr. Each test gets a fresh dialog that SetUp shows and TearDown deletes, so no
 * state passes between tests. The helpers find controls by object name and read back list and grid
 * texts. mlGameNr holds "-1" whenever no grid row has been taken.
 */
#include "core/Localisation.h"
#include "core/VbHelpers.h"
#include "exchange/GameSearchDb.h"
#include "ui/exchange/frmSpielSuchen.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MaskedEdit.h"
#include "ui/widgets/MultiColumnCombo.h"
#include "ui/widgets/MultiColumnList.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// The dialog runs over the database that the base fixture sets up.
class GameSearchDialogTest : public GameSearchDbTest {
protected:
    void SetUp() override {
        GameSearchDbTest::SetUp();
        dialog = new frmSpielSuchen;
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        // Five event passes give the first paint time to fill the lists; the next assertion checks
        // that it did.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        ASSERT_GT(dialog->cboLiga->list()->rows(), 0) << "the first paint fills the lists";
    }
    void TearDown() override {
        // The dialog is deleted before the base tear-down runs.
        delete dialog;
        GameSearchDbTest::TearDown();
    }

    // The non-fatal EXPECT puts the missing object name into the failure message.
    template <typename T> T* control(const char* name) {
        auto* found = dialog->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Returns every row's display text, in list order.
    static QStringList shown(const MultiColumnList* list) {
        QStringList texts;
        for (int r = 0; r < list->rows(); ++r)
            texts << list->displayText(r);
        return texts;
    }
    // Reads column c of each grid row. Hidden columns can be read too, as column 3 is below.
    QStringList gridColumn(int c) {
        auto* grid = control<DataGrid>("grdSpiele");
        QStringList texts;
        for (int r = 0; r < grid->rows(); ++r)
            texts << grid->text(r, c);
        return texts;
    }
    // Chooses the row of a box whose shown text is given, as a choice from its list does.
    static void choose(MultiColumnCombo* combo, const QString& text) {
        // rowOfText gives a negative row for an unknown text. The ASSERT then ends only this
        // helper, and the calling test goes on.
        const int row = combo->list()->rowOfText(text);
        ASSERT_GE(row, 0) << text.toStdString();
        // Both the row and the text are set, so the box holds a value and shows its text, as after
        // a real choice.
        combo->setCurrentRow(row);
        combo->setText(text);
    }

    frmSpielSuchen* dialog = nullptr;
};

TEST_F(GameSearchDialogTest, FirstPaintListsLeaguesAndTeams) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Spiel suchen"));
    EXPECT_EQ(control<QLabel>("lblSuchen2")->text(), QStringLiteral("Liga"));
    EXPECT_EQ(control<QLabel>("lblSuchen1")->text(), QStringLiteral("Team"));
    EXPECT_EQ(control<QLabel>("lblVellacor0")->text(), QStringLiteral("Datum"));
    EXPECT_EQ(control<QPushButton>("cmdSuchen")->text(), QStringLiteral("S&uchen"));
    EXPECT_EQ(control<QPushButton>("cmdOK")->text(), QStringLiteral("&Ok"));
    EXPECT_EQ(control<QPushButton>("cmdCancel")->text(), QStringLiteral("&Abbrechen"));
    EXPECT_EQ(control<MaskedEdit>("mskDatum")->mask(), QStringLiteral("99.99.9999"));
    EXPECT_EQ(control<MaskedEdit>("mskDatum")->text(), QStringLiteral("__.__.____"));
    auto* grid = control<DataGrid>("grdSpiele");
    ASSERT_EQ(grid->columnCount(), 6);
    // Column 3 is left out of the caption check because it is hidden.
    EXPECT_EQ((QStringList{grid->columnCaption(0), grid->columnCaption(1), grid->columnCaption(2),
                           grid->columnCaption(4), grid->columnCaption(5)}),
              (QStringList{"Spiel-Nr", "Heimteam", "Gastteam", "Datum", "Liga"}));
    EXPECT_FALSE(grid->columnVisible(3));
    EXPECT_EQ(grid->rows(), 0);
    EXPECT_EQ(dialog->mlGameNr, QStringLiteral("-1"));

    const MultiColumnList* leagues = control<MultiColumnCombo>("cboLiga")->list();
    // The league value column is hidden, but it is still readable: the second league, Testliga,
    // holds "12".
    EXPECT_EQ(shown(leagues), (QStringList{"Elite-Liga", "Testliga", "1. Division West", "U20 Elite",
                                           "Trainingsliga", "Cup", "Virtuell"}));
    EXPECT_EQ(leagues->value(1).toString(), QStringLiteral("12"));
    EXPECT_FALSE(leagues->columnVisible(1));

    const MultiColumnList* teams = control<MultiColumnCombo>("cboTeam")->list();
    // The team list has one row per distinct team and league pair found in the games, shown as
    // "Team (Liga)". It is sorted by team name, then by league SortOrder, so "Alpha (Elite-Liga)"
    // with value 2001 comes first.
    EXPECT_EQ(shown(teams),
              sql->rows(QStringLiteral(
                  "SELECT t.Name || ' (' || l.Name || ')' FROM (SELECT DISTINCT t.Nr AS Team, s.Liga "
                  "AS Liga FROM tbTeam t JOIN tbSpiel s ON t.Nr IN (s.Heim, s.Gast)) x JOIN tbTeam t "
                  "ON t.Nr = x.Team JOIN tbLiga l ON l.Nr = x.Liga ORDER BY t.Name, l.SortOrder")));
    EXPECT_EQ(teams->displayText(0), QStringLiteral("Alpha (Elite-Liga)"));
    EXPECT_EQ(teams->value(0).toString(), QStringLiteral("2001"));
}

TEST_F(GameSearchDialogTest, ChoosingALeagueLimitsTheTeams) {
    auto* liga = control<MultiColumnCombo>("cboLiga");
    auto* team = control<MultiColumnCombo>("cboTeam");
    // Filling the team box first makes it possible to see the league choice clear it.
    team->setCurrentRow(0);
    team->setText(team->list()->displayText(0));
    liga->setFocus();
    QApplication::processEvents();
    QTest::keyClick(liga, Qt::Key_Down);
    // Two Down presses land on the second league.
    QTest::keyClick(liga, Qt::Key_Down);
    EXPECT_EQ(liga->text(), QStringLiteral("Testliga"));
    EXPECT_EQ(team->text(), QString()) << "a league's choice empties the team";
    // The list is closed before the focus moves, so the team box refills on entry.
    liga->setListOpen(false);
    team->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(shown(team->list()), (QStringList{"Alpha (Testliga)", "Beta (Testliga)", "Gamma (Testliga)"}));

    // The cup league 500 does not limit the teams.
    const int all = int(sql->count(QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT t.Nr, s.Liga FROM "
                                                  "tbTeam t JOIN tbSpiel s ON t.Nr IN (s.Heim, s.Gast))")));
    liga->setFocus();
    QApplication::processEvents();
    choose(liga, QStringLiteral("Cup"));
    liga->setListOpen(false);
    team->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(team->list()->rows(), all);
}

TEST_F(GameSearchDialogTest, SearchByLeagueTeamAndDay) {
    auto* liga = control<MultiColumnCombo>("cboLiga");
    auto* team = control<MultiColumnCombo>("cboTeam");
    control<MaskedEdit>("mskDatum")->setText(QStringLiteral("03.03.2027"));
    choose(team, QStringLiteral("Alpha (Testliga)"));
    QTest::mouseClick(control<QPushButton>("cmdSuchen"), Qt::LeftButton);
    // The team row limits the search by team alone, not by the league in its text. Alpha's games
    // of that day in Cup and Elite-Liga are found as well.
    EXPECT_EQ(gridColumn(0), (QStringList{"T-01", "T-04", "T-05"}));
    EXPECT_EQ(gridColumn(1), (QStringList{"Alpha", "Alpha", "Alpha"}));
    EXPECT_EQ(gridColumn(2), (QStringList{"Beta", "Gamma", "Beta"}));
    // The hidden column 3 holds 9001, 9004 and 9005 for these rows.
    EXPECT_EQ(gridColumn(3), (QStringList{"9001", "9004", "9005"}));
    const QString day = Vb::ShortDateText(kDay);
    EXPECT_EQ(gridColumn(4), (QStringList{day, day, day}));
    EXPECT_EQ(gridColumn(5), (QStringList{"Testliga", "Cup", "Elite-Liga"}));

    // The date 03.03.2027 is still in its box, so this search combines league, team and day.
    choose(liga, QStringLiteral("Testliga"));
    choose(team, QStringLiteral("Gamma (Testliga)"));
    QTest::mouseClick(control<QPushButton>("cmdSuchen"), Qt::LeftButton);
    EXPECT_EQ(gridColumn(0), (QStringList{"T-02"})) << "the game at 23:59 is found by its day";

    // A team text without a chosen row gives no number: the search ends with a log line and the grid stays.
    team->setCurrentRow(-1);
    team->setText(QStringLiteral("zzz"));
    QTest::mouseClick(control<QPushButton>("cmdSuchen"), Qt::LeftButton);
    EXPECT_EQ(gridColumn(0), (QStringList{"T-02"}));
    EXPECT_TRUE(log().contains(QStringLiteral("frmSpielSuchen: cmdSuchen_Click")));
}

// Esc is pressed with the focus on OK.
TEST_F(GameSearchDialogTest, EscSearches) {
    choose(control<MultiColumnCombo>("cboLiga"), QStringLiteral("Testliga"));
    control<QPushButton>("cmdOK")->setFocus();
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    // All six Testliga rows come back, including a code with an apostrophe and a duplicated code
    // listed twice.
    EXPECT_EQ(gridColumn(0), (QStringList{"O'Neil-1", "T-01", "T-02", "T-03", "T-DUP", "T-DUP"}));
    EXPECT_EQ(dialog->mlGameNr, QStringLiteral("-1"));
}

TEST_F(GameSearchDialogTest, OkOrAGridClickTakesTheCurrentRow) {
    choose(control<MultiColumnCombo>("cboLiga"), QStringLiteral("Testliga"));
    QTest::mouseClick(control<QPushButton>("cmdSuchen"), Qt::LeftButton);
    auto* grid = control<DataGrid>("grdSpiele");
    EXPECT_EQ(grid->currentRow(), 0);
    // Row 2 of the grid is T-02, so OK takes column 0 of that row.
    grid->setCurrentRow(2);
    QTest::mouseClick(control<QPushButton>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(dialog->mlGameNr, QStringLiteral("T-02"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());

    // The grid keeps its rows while the dialog is hidden and shown again.
    dialog->show();
    QApplication::processEvents();
    QTableView* view = grid->view();
    // The click point is the centre of the cell in row 1, column 0, in viewport coordinates, which
    // is where the view takes mouse clicks.
    const QRect cell = view->visualRect(view->model()->index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(dialog->mlGameNr, QStringLiteral("T-01"));
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(GameSearchDialogTest, CancelAndOkWithoutResultGiveMinusOne) {
    // OK before any search finds an empty grid.
    QTest::mouseClick(control<QPushButton>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(dialog->mlGameNr, QStringLiteral("-1"));

    dialog->show();
    choose(control<MultiColumnCombo>("cboLiga"), QStringLiteral("Testliga"));
    QTest::mouseClick(control<QPushButton>("cmdSuchen"), Qt::LeftButton);
    ASSERT_GT(control<DataGrid>("grdSpiele")->rows(), 0);
    // Cancel gives "-1" even though rows exist.
    QTest::mouseClick(control<QPushButton>("cmdCancel"), Qt::LeftButton);
    EXPECT_EQ(dialog->mlGameNr, QStringLiteral("-1"));
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());

    // A search that finds nothing empties the grid; OK then gives "-1".
    dialog->show();
    // Testliga is still chosen, and together with this day nothing matches.
    control<MaskedEdit>("mskDatum")->setText(QStringLiteral("01.01.2020"));
    QTest::mouseClick(control<QPushButton>("cmdSuchen"), Qt::LeftButton);
    EXPECT_EQ(control<DataGrid>("grdSpiele")->rows(), 0);
    QTest::mouseClick(control<QPushButton>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(dialog->mlGameNr, QStringLiteral("-1"));
}

TEST_F(GameSearchDialogTest, VirtualModeFindsOnlyVirtualGames) {
    // The search runs with no league, team or date.
    VirtualMode = true;
    QTest::mouseClick(control<QPushButton>("cmdSuchen"), Qt::LeftButton);
    QStringList leagues = gridColumn(5);
    // Removing duplicates and sorting makes the check independent of the rows' order.
    leagues.removeDuplicates();
    leagues.sort();
    EXPECT_EQ(leagues, (QStringList{"Trainingsliga", "Virtuell"}));
    EXPECT_TRUE(gridColumn(0).contains(QStringLiteral("T-09")));
    EXPECT_TRUE(gridColumn(0).contains(QStringLiteral("T-10")));
    EXPECT_FALSE(gridColumn(0).contains(QStringLiteral("T-01")));
}
