// The line-up grid dialog over licence data: the row texts and markers, the caption's count, the edits
// under the eligibility rules (the quota box, the eligibility question, line and mark), the role boxes, the
// 22-player limit and what OK and Cancel leave in the roster and the match.
#include "core/ProgramState.h"
#include "events/cSoGX.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cCoaches.h"
#include "ui/lineup/LineupFixture.h"
#include "ui/lineup/frmAufstellung.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/GridText.h"
#include "ui/widgets/MultiColumnDropDown.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {

using namespace LineupGrid;

// Each test builds the home roster with the fixture's roster before calling open, because the
// dialog's Form_Load, run by show, reads that roster and the match as they stand at that moment.
class LineupGridTest : public LineupFixture {
protected:
    // Loop tests delete the dialog and set the pointer back to null after each case, so this
    // delete is then a no-op instead of a second delete.
    void TearDown() override {
        delete dialog;
        LineupFixture::TearDown();
    }
    // Creates a fresh dialog on every call; a caller that opens twice must delete and null the
    // previous one first, or the pointer is overwritten.
    void open() {
        dialog = new frmAufstellung;
        show(dialog);
    }
    DataGrid* grid() const { return dialog->grdAufstellung; }
    // Rows are found by the jersey number shown in colNr, so after a jersey edit the new number
    // must be used (in JerseyChangeRenamesTheRoleEntries the row of 7 becomes the row of 77).
    int rowOf(int jersey) const { return grid()->rowOfValue(colNr, jersey); }
    QString cell(int jersey, int col) const { return grid()->text(rowOf(jersey), col); }
    // Uses the fixed base 7000 rather than keyBase, so it finds the right player only in tests
    // that leave keyBase at its default, e.g. jersey 12 gives key 7012.
    std::shared_ptr<cPlayer> working(int jersey) const {
        return dialog->WorkingList()->Item(dialog->WorkingList()->GetIndex(7000 + jersey));
    }
    // Focus goes to the grid's view last, because key and typeText send their keys to whatever
    // widget has the focus.
    void goTo(int row, int col) {
        grid()->setCurrentRow(row);
        grid()->setCurrentColumn(col);
        grid()->view()->setFocus();
    }
    // A tick or untick of "Spielt" by the space key, the row then committed.
    void toggle(int jersey) {
        goTo(rowOf(jersey), colSpielt);
        key(Qt::Key_Space);
        grid()->updateRow();
    }
    // Return ends the cell edit, and updateRow then commits the row the same way toggle does.
    void typeCell(int jersey, int col, const QString& text) {
        goTo(rowOf(jersey), col);
        typeText(text);
        key(Qt::Key_Return);
        grid()->updateRow();
    }
    // The typed text is only taken once the combo loses focus to the grid; processEvents lets that
    // handling run, which completes the text to a matching entry or clears it.
    void chooseRole(QComboBox* combo, const QString& text) {
        combo->setFocus();
        combo->setEditText(text);
        grid()->view()->setFocus();
        QApplication::processEvents();
    }

    // Stays null until open, so TearDown can delete it unconditionally.
    frmAufstellung* dialog = nullptr;
};

} // namespace

// Player 7 has no birth year, 12 is on the bench with a note, and 23 is suspended with a note; 7
// and 23 play, which gives the caption's "2 von 3".
TEST_F(LineupGridTest, RowTextsCaptionAndBanner) {
    roster({{7, {.jahrgang = 0}},
            {12, {.spielt = false, .notes = 1}},
            {23, {.suspensions = {suspended()}, .notes = 1}}});
    open();
    ASSERT_EQ(grid()->rows(), 3);
    EXPECT_EQ(cell(7, colJg), QString()) << "no birth year";
    EXPECT_EQ(grid()->value(rowOf(7), colAbwesend).toString(), QStringLiteral("0")) << "no mark";
    EXPECT_EQ(grid()->value(rowOf(7), colLizenz).toString(), QStringLiteral("7007"));
    EXPECT_EQ(cell(7, colSK), QStringLiteral("A"));
    EXPECT_EQ(cell(12, colName), QStringLiteral("**Name 7012??")) << "a note is shown";
    EXPECT_EQ(cell(12, colNotiz), QStringLiteral("Notiz"));
    EXPECT_FALSE(gridtext::isTrue(grid()->value(rowOf(12), colSpielt)));
    EXPECT_EQ(cell(23, colName), QStringLiteral("**Name 7023")) << "suspended: marker, never ??";
    EXPECT_EQ(cell(23, colVorname), QStringLiteral("**Vorname"));
    // The status value is the same resource id whose text appears as the reason in
    // EligibilityQuestionBeforeAnIneligiblePlayerPlays.
    EXPECT_EQ(grid()->value(rowOf(23), colStatus).toInt(), 6000);
    EXPECT_GT(grid()->value(rowOf(23), colSperre).toInt(), 0);
    EXPECT_EQ(grid()->caption(), QStringLiteral("Aufstellung Adler (gewählt: 2 von 3)"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Aufstellung Adler"));
    EXPECT_EQ(dialog->txtWarning->text(), LoadResString(10556));
    EXPECT_EQ(grid()->columnCaption(colSpielt), QStringLiteral("Spielt"));
    EXPECT_EQ(grid()->columnCaption(colAbwesend), QStringLiteral("Abwesend"));
    EXPECT_FALSE(grid()->columnVisible(colLizenz));
    // The fixture's SetUp sets AbsenceMode to 0, so the mark column is locked and greyed and the
    // mark box is disabled; LineTicksAndNotPlayingMarkUnticks shows the opposite with mode 1.
    EXPECT_TRUE(grid()->columnLocked(colAbwesend)) << "absence mode off";
    EXPECT_EQ(grid()->columnBackColor(colAbwesend), vbColor(0xC0C0C0));
    EXPECT_FALSE(dialog->cboMerkmal->isEnabled());
    EXPECT_EQ(dialog->lblAufstellung[4]->text(), QStringLiteral("Topscorer"));
}

// With game type 2 no rule checks run: suspended 23 shows a plain name, ticks raise no box, and
// the caption simply counts the ticks.
TEST_F(LineupGridTest, TeamOutsideTheRulesShowsNoMarkersAndCountsTicks) {
    roster({{7}, {12, bench()}, {23, {.suspensions = {suspended()}}}}, {.typ = 2});
    open();
    EXPECT_EQ(cell(23, colName), QStringLiteral("Name 7023"));
    EXPECT_EQ(grid()->caption(), QStringLiteral("Aufstellung Adler (gewählt: 2 von 3)"));
    EXPECT_EQ(dialog->txtWarning->text(), LoadResString(10634));
    toggle(12);
    EXPECT_EQ(grid()->caption(), QStringLiteral("Aufstellung Adler (gewählt: 3 von 3)"));
    EXPECT_TRUE(prompts().isEmpty());
    toggle(7);
    EXPECT_EQ(grid()->caption(), QStringLiteral("Aufstellung Adler (gewählt: 2 von 3)"));
    EXPECT_FALSE(working(7)->Spielt());
}

// With a quota of 2, players 9 and 17 play and 4 does not, so ticking 4 would make three counted
// foreigners and raise the quota box.
TEST_F(LineupGridTest, QuotaBoxListsTheCountedForeignersInJerseyOrder) {
    foreignerQuota(30, 2);
    roster({{4, foreigner(false)}, {9, foreigner()}, {17, foreigner()}, {30}});
    open();
    // The box lists the counted foreigners sorted by jersey (4, 9, 17), and the "---" separator
    // follows the second line because the quota is 2.
    const QString box =
        LoadResString(5135).replace(QStringLiteral("{0}"), QStringLiteral("2")) +
        QStringLiteral("\r\n\r\nGezählte Spieler:\r\n\r\n1) 4 - Name 7004 Vorname\r\n2) 9 - Name "
                       "7009 Vorname\r\n---\r\n3) 17 - Name 7017 Vorname\r\n\r\n") +
        LoadResString(5134);
    // No: player 4 stays out, with the result he had before the tick.
    const QString before = cell(4, colName);
    // The answer is queued before the tick, because the box is answered from the queue when it is
    // shown.
    MsgBoxService::queueAnswer(vbNo);
    toggle(4);
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_EQ(prompts()[0], box);
    // The default button is No, the second button.
    EXPECT_EQ(MsgBoxService::shown()[0].buttons, vbYesNo | vbExclamation | vbDefaultButton2);
    EXPECT_FALSE(gridtext::isTrue(grid()->value(rowOf(4), colSpielt)));
    EXPECT_FALSE(working(4)->Spielt());
    EXPECT_EQ(cell(4, colName), before);
    EXPECT_EQ(cell(4, colLinie), QStringLiteral("0"));
    EXPECT_FALSE(dialog->Counter()->IsCounted(7004));
    // Playing after the refusal are 9, 17 and 30, hence "3 von 4".
    EXPECT_EQ(grid()->caption(), QStringLiteral("Aufstellung Adler (gewählt: 3 von 4)"));

    // Yes: he plays, and whichever was ticked last, the highest jersey number is the surplus one.
    MsgBoxService::clear();
    // After Yes, 4, 9 and 17 play; sorted by jersey, 17 is third and so beyond the quota of 2,
    // even though 4 was ticked last.
    MsgBoxService::queueAnswer(vbYes);
    toggle(4);
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_EQ(prompts()[0], box);
    EXPECT_TRUE(working(4)->Spielt());
    EXPECT_EQ(cell(17, colName), QStringLiteral("++Name 7017")) << "the grid was rebuilt";
    EXPECT_EQ(grid()->caption(), QStringLiteral("Aufstellung Adler (gewählt: 4 von 4)"));
    EXPECT_EQ(grid()->currentRow(), rowOf(4)) << "the rebuilt grid keeps the player's row";
    EXPECT_EQ(grid()->currentColumn(), colNr) << "and goes on to the next column that can be edited";

    // Unticking asks nothing; the row is committed by the move to the next row, which rebuilds the grid.
    MsgBoxService::clear();
    // No explicit updateRow here: Key_Down leaves the row and commits it.
    goTo(rowOf(9), colSpielt);
    key(Qt::Key_Space);
    key(Qt::Key_Down);
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_FALSE(working(9)->Spielt());
    // With 4 and 17 the only playing foreigners, the count equals the quota of 2 and no name
    // carries "++".
    EXPECT_EQ(cell(17, colName), QStringLiteral("Name 7017")) << "two foreigners play: nobody is surplus";
    EXPECT_EQ(grid()->caption(), QStringLiteral("Aufstellung Adler (gewählt: 3 von 4)"));
}

// Rebuilding the grid after a quota decision keeps the edited player's row where it was in the window.
TEST_F(LineupGridTest, RebuiltGridKeepsItsScrollPosition) {
    // Players 28 and 29 are playing foreigners and 30 is a foreigner on the bench; all others are
    // on the bench, so ticking 30 makes a third foreigner and he, with the highest jersey, becomes
    // the surplus one.
    foreignerQuota(30, 2);
    QList<Member> members;
    for (int j = 1; j <= 60; ++j)
        members.append(Member{j, j >= 28 && j <= 30 ? foreigner(j < 30) : PlayerSpec{.spielt = false}});
    roster(members);
    open();
    // Needs fewer visible rows than the 60 on the roster, so that the first visible row can really
    // be moved.
    ASSERT_LT(grid()->visibleRowCount(), 40);
    goTo(rowOf(30), colSpielt);
    grid()->setFirstVisibleRow(rowOf(30) - 3);
    const int first = grid()->firstVisibleRow();
    ASSERT_EQ(first, rowOf(30) - 3);
    MsgBoxService::queueAnswer(vbYes);
    key(Qt::Key_Space);
    grid()->updateRow();
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_EQ(cell(30, colName), QStringLiteral("++Name 7030"));
    EXPECT_EQ(grid()->firstVisibleRow(), first);
    EXPECT_EQ(grid()->currentRow(), rowOf(30));
}

// Player 23 is suspended and unticked; the question is built from message 5132, the reason text
// 6000 and the closing text 5134.
TEST_F(LineupGridTest, EligibilityQuestionBeforeAnIneligiblePlayerPlays) {
    roster({{7}, {23, {.spielt = false, .suspensions = {suspended()}}}});
    open();
    const QString question = LoadResString(5132) + QStringLiteral("\r\nGrund: ") + LoadResString(6000) +
                             QStringLiteral("\r\n\r\n\r\n") + LoadResString(5134);
    MsgBoxService::queueAnswer(vbNo);
    toggle(23);
    ASSERT_EQ(prompts(), QStringList{question});
    EXPECT_EQ(MsgBoxService::shown()[0].buttons, vbYesNo | vbExclamation | vbDefaultButton2);
    EXPECT_FALSE(working(23)->Spielt());
    // Answering No still re-runs the check, and the suspension marker stays.
    EXPECT_EQ(cell(23, colName), QStringLiteral("**Name 7023")) << "the marker of the new check";
    MsgBoxService::clear();
    MsgBoxService::queueAnswer(vbYes);
    toggle(23);
    EXPECT_EQ(prompts().size(), 1);
    EXPECT_TRUE(working(23)->Spielt());
    EXPECT_TRUE(dialog->Counter()->IsCounted(7023));
    // After Yes, 7 and 23 play, so the role boxes list two entries.
    EXPECT_EQ(dialog->cboCaptain->count(), 2) << "the role boxes list the playing players";
}

TEST_F(LineupGridTest, LineTicksAndNotPlayingMarkUnticks) {
    // Must be set before roster and open, because the dialog reads the absence mode when it loads.
    OpenGame.AbsenceMode = 1;
    roster({{7}, {12, bench()}});
    open();
    EXPECT_FALSE(grid()->columnLocked(colAbwesend));
    EXPECT_TRUE(dialog->cboMerkmal->isEnabled());
    // A line above 0 on an unticked player ticks him.
    typeCell(12, colLinie, QStringLiteral("2"));
    EXPECT_TRUE(gridtext::isTrue(grid()->value(rowOf(12), colSpielt)));
    EXPECT_TRUE(working(12)->Spielt());
    EXPECT_EQ(working(12)->Linie(), 2);
    EXPECT_TRUE(dialog->Counter()->IsCounted(7012));
    // A mark that means "does not play" unticks a playing player and clears his line.
    typeCell(12, colAbwesend, QStringLiteral("V - Verletzt"));
    EXPECT_FALSE(gridtext::isTrue(grid()->value(rowOf(12), colSpielt)));
    EXPECT_EQ(cell(12, colLinie), QStringLiteral("0"));
    EXPECT_FALSE(working(12)->Spielt());
    EXPECT_EQ(working(12)->Linie(), 0);
    EXPECT_EQ(working(12)->MerkmalNr(), kInjured);
    EXPECT_FALSE(dialog->Counter()->IsCounted(7012));
    // A mark of a player who plays on leaves him ticked.
    typeCell(7, colAbwesend, QStringLiteral("B - Bank"));
    EXPECT_TRUE(working(7)->Spielt());
    EXPECT_EQ(working(7)->MerkmalNr(), kBench);
    EXPECT_TRUE(prompts().isEmpty());
}

// Types 1, 2 and 11 in the current season, and type 1 in the previous season, which gets the same
// banner as type 2.
TEST_F(LineupGridTest, RuleBannerByGameType) {
    const struct {
        int typ;
        int saison;
        int text;
        bool red;
    } cases[] = {{1, kSeason, 10556, false},
                 {2, kSeason, 10634, true},
                 {11, kSeason, 10635, true},
                 {1, kSeason - 1, 10634, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typ);
        // Each case's players get fresh keys (7107, then 7207, and so on), so working(), which
        // assumes 7000, is not used here.
        keyBase += 100;
        roster({{7}}, {.typ = c.typ, .saison = c.saison});
        open();
        EXPECT_EQ(dialog->txtWarning->text(), LoadResString(c.text));
        // The red banner is detected by the colour in the label's style sheet.
        EXPECT_EQ(dialog->txtWarning->styleSheet().contains(QStringLiteral("#FF0000")), c.red);
        // Deleted and nulled before the next case opens a new dialog, so TearDown does not delete
        // it again.
        delete dialog;
        dialog = nullptr;
    }
}

// A team under the rule checks in a game without them (another season): the playing players are counted all
// the same, so the caption, the role boxes and the save see them.
TEST_F(LineupGridTest, RuleTeamWithoutRuleChecksCountsItsPlayers) {
    // The previous season switches the rule checks off, yet 7 and 12 are still counted, giving "2
    // von 3" and two captain entries.
    roster({{7}, {12}, {23, bench()}}, {.saison = kSeason - 1});
    open();
    EXPECT_EQ(grid()->caption(), QStringLiteral("Aufstellung Adler (gewählt: 2 von 3)"));
    EXPECT_EQ(dialog->cboCaptain->count(), 2);
    // "7012" completes to the first entry containing it, "12 - Name 7012 Vorname", and the captain
    // is saved by licence key.
    chooseRole(dialog->cboCaptain, QStringLiteral("7012"));
    dialog->cmdOK->click();
    EXPECT_EQ(CurrentMatch().HeimCaptain(), 7012);
}

// The coach is shown with his whole description and saved by his number, also beside a namesake.
TEST_F(LineupGridTest, CoachByNumber) {
    roster({{7}});
    for (const int nr : {81, 82})
        exec(QStringLiteral("INSERT INTO tbCoach (Nr, Name, Vorname) VALUES (%1, 'Muster', 'Hans')").arg(nr));
    // Both coaches share the same name; the guest team's coach is 81 and the home team's is 82.
    exec(QStringLiteral("UPDATE tbTeam SET Coach = 81 WHERE Nr = %1").arg(GuestTeam(30)));
    exec(QStringLiteral("UPDATE tbTeam SET Coach = 82 WHERE Nr = %1").arg(HomeTeam(30)));
    // Reloaded after the inserts, so the coach box sees both rows.
    ResetCoachList();
    HeimTeam().setCoach(82);
    open();
    ASSERT_EQ(dialog->cboCoach->count(), 2);
    // The match is checked against the entry holding data 82, not the first entry whose text
    // matches, because the two namesakes' entries begin with the same name.
    const int second = dialog->cboCoach->findData(82);
    EXPECT_EQ(dialog->cboCoach->currentText(), dialog->cboCoach->itemText(second)) << "the team's own coach";
    EXPECT_TRUE(dialog->cboCoach->currentText().startsWith(QStringLiteral("Muster Hans (")));
    dialog->cmdOK->click();
    EXPECT_EQ(CurrentMatch().HeimCoach(), 82);
}

TEST_F(LineupGridTest, JerseyChangeRenamesTheRoleEntries) {
    roster({{7}, {12}});
    // The captain is set by licence key before open, and the box shows him by his jersey.
    CurrentMatch().setHeimCaptain(7007);
    open();
    EXPECT_EQ(dialog->cboCaptain->currentText(), QStringLiteral("7 - Name 7007 Vorname"));
    // The jersey edit is carried into every role box: the entry with 77 is present and the old
    // entry with 7 is gone.
    typeCell(7, colNr, QStringLiteral("77"));
    EXPECT_EQ(dialog->cboCaptain->currentText(), QStringLiteral("77 - Name 7007 Vorname"));
    EXPECT_NE(dialog->cboAssistent1->findText(QStringLiteral("77 - Name 7007 Vorname")), -1);
    EXPECT_EQ(dialog->cboAssistent1->findText(QStringLiteral("7 - Name 7007 Vorname")), -1);
    EXPECT_EQ(working(7)->SpielerNr(), 77);
}

TEST_F(LineupGridTest, TypedRoleTextCompletesToTheFirstContainingEntry) {
    roster({{7}, {12}});
    open();
    chooseRole(dialog->cboCaptain, QStringLiteral("name 7012"));
    EXPECT_EQ(dialog->cboCaptain->currentText(), QStringLiteral("12 - Name 7012 Vorname"));
    chooseRole(dialog->cboCaptain, QStringLiteral("Nobody"));
    EXPECT_EQ(dialog->cboCaptain->currentText(), QString());
}

TEST_F(LineupGridTest, TwentyTwoPlayerLimit) {
    const struct {
        const char* label;
        int players;
        int typ;
        bool saved;
        bool message;
    } cases[] = {
        {"22 under the rules", 22, 1, true, false},
        {"23 under the rules", 23, 1, false, true},
        {"23 outside the rules", 23, 2, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        MsgBoxService::clear();
        QList<Member> members;
        for (int j = 1; j <= c.players; ++j)
            members.append(Member{j});
        keyBase += 100;
        // The match's home players are emptied before each case, so the count after OK reflects
        // only this case's save.
        CurrentMatch().HeimSpieler()->RemoveAll();
        // A save replaces the team's roster with a new list, so an unchanged pointer means nothing
        // was saved.
        const auto before = roster(members, {.typ = c.typ});
        open();
        dialog->cmdOK->click();
        EXPECT_EQ(dialog->mbIsOk, c.saved);
        EXPECT_EQ(shownCount(5010), c.message ? 1 : 0);
        if (c.message)
            EXPECT_EQ(prompts()[0], LoadResString(5010) + QString::number(c.players));
        EXPECT_EQ(HeimTeam().Spieler() != before, c.saved);
        EXPECT_EQ(CurrentMatch().HeimSpieler()->Count(), c.saved ? c.players : 0);
        delete dialog;
        dialog = nullptr;
    }
}

TEST_F(LineupGridTest, SavingRolesGoalieAndTheIncompleteWarning) {
    // Jersey 1 is a goalie, 23 is on the bench but set as captain, and 7001 is already the first
    // goalie.
    roster({{1, {.position = 1}}, {7}, {12}, {23, bench()}});
    CurrentMatch().HeimTorhueter()->Add(kGame, 0, 7001, true);
    CurrentMatch().setHeimCaptain(7023);
    open();
    EXPECT_EQ(dialog->cboFirstKeeper->currentText(), QStringLiteral("1 - Name 7001 Vorname"));
    EXPECT_EQ(dialog->cboCaptain->currentText(), QStringLiteral("23 - Name 7023 Vorname"))
        << "the match's captain is shown although he does not play";
    // Only one box entry, because 1 is the only goalie who plays.
    EXPECT_EQ(dialog->cboFirstKeeper->count(), 1) << "only the playing goalies";
    // No captain that plays: the line-up is saved and message 5008 warns.
    chooseRole(dialog->cboAssistent1, QStringLiteral("7 - Name"));
    dialog->cboFirstKeeper->setEditText(QString());
    dialog->cmdOK->click();
    EXPECT_TRUE(dialog->mbIsOk);
    // A captain who does not play is saved as -1 and triggers warning 5008, but the line-up is
    // still saved; roles left empty are stored as 0.
    EXPECT_EQ(CurrentMatch().HeimCaptain(), -1);
    EXPECT_EQ(CurrentMatch().HeimAssistent1(), 7007);
    EXPECT_EQ(CurrentMatch().HeimAssistent2(), 0);
    EXPECT_EQ(CurrentMatch().HeimCoach(), 0);
    EXPECT_EQ(CurrentMatch().HeimTorhueter()->GetFirstGoalie(), -1) << "the emptied first goalie is removed";
    EXPECT_EQ(prompts(), QStringList{LoadResString(5008)});
    EXPECT_EQ(CurrentMatch().HeimSpieler()->Count(), 4);
    // The roster is the edited list, in jersey-number order.
    QList<int> jerseys;
    for (const auto& p : HeimTeam().Spieler()->NewEnum())
        jerseys << p->SpielerNr();
    EXPECT_EQ(jerseys, (QList<int>{1, 7, 12, 23}));
}

// Before the game, in a class with shots on goal, every player of the side gets his row once.
TEST_F(LineupGridTest, ShotsOnGoalRowsBeforeTheGame) {
    // Only before the game (status 0) and in a class with shots on goal does each of the three
    // players, bench player 23 included, get a row; otherwise only 12's existing row stays.
    const struct {
        const char* label;
        bool withSog;
        int status;
        int rows;
    } cases[] = {
        {"before the game", true, 0, 3}, {"class without", false, 0, 1}, {"game running", true, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        keyBase += 100;
        roster({{7}, {12}, {23, bench()}});
        CurrentMatch().setHeimSoG(std::make_shared<cSoGX>());
        // Player 12 already has a row, so the "before the game" case yields 3 rows and not 4: each
        // player gets his row once.
        CurrentMatch().HeimSoG()->Add(kGame, true, keyBase + 12, 1, 0, 0, 0, 0, 1, 0);
        CurrentMatch().setStatus(quint8(c.status));
        // The dialog reads mbWithPlusMinusAndSog from the main form that MainForm points to.
        frmMain window;
        MainForm = &window;
        window.mbWithPlusMinusAndSog = c.withSog;
        open();
        dialog->cmdOK->click();
        EXPECT_TRUE(dialog->mbIsOk);
        const auto sog = CurrentMatch().HeimSoG();
        EXPECT_EQ(sog->Count(), c.rows);
        for (const int jersey : {7, 12, 23})
            EXPECT_EQ(sog->GetIndexForPlayerAndGoalie(keyBase + jersey, 0) > 0, c.rows == 3 || jersey == 12)
                << jersey;
        delete dialog;
        dialog = nullptr;
    }
}

// Each kind of edit is made, then cancelled: a tick, a jersey change, a mark and a captain.
TEST_F(LineupGridTest, CancelLeavesRosterAndMatchAsTheyWere) {
    OpenGame.AbsenceMode = 1;
    const auto before = roster({{7}, {12, bench()}, {23}});
    CurrentMatch().HeimTorhueter()->Add(kGame, 0, 7023, true);
    QStringList snapshot;
    for (const auto& p : before->NewEnum())
        snapshot << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(p->SpielerNr())
                        .arg(p->Spielt())
                        .arg(p->Linie())
                        .arg(p->MerkmalNr())
                        .arg(p->Bezeichnung());
    open();
    toggle(12);
    typeCell(7, colNr, QStringLiteral("70"));
    typeCell(23, colAbwesend, QStringLiteral("K - Krank"));
    // "70" matches the entry renamed by the jersey change just made.
    chooseRole(dialog->cboCaptain, QStringLiteral("70"));
    dialog->cmdCancel->click();
    EXPECT_FALSE(dialog->mbIsOk);
    // The roster pointer and every snapshotted field must be unchanged, so the dialog's edits live
    // only in its working list until OK.
    EXPECT_EQ(HeimTeam().Spieler(), before);
    QStringList after;
    for (const auto& p : before->NewEnum())
        after << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(p->SpielerNr())
                     .arg(p->Spielt())
                     .arg(p->Linie())
                     .arg(p->MerkmalNr())
                     .arg(p->Bezeichnung());
    EXPECT_EQ(after, snapshot);
    EXPECT_EQ(CurrentMatch().HeimSpieler()->Count(), 0);
    EXPECT_EQ(CurrentMatch().HeimCaptain(), 0);
    EXPECT_EQ(CurrentMatch().HeimTorhueter()->GetFirstGoalie(), 7023);
}

TEST_F(LineupGridTest, LockedGameAllowsOnlyCancel) {
    roster({{7}});
    // The lock is in force only while the dialog loads and is cleared right after, so the
    // controls' state is fixed at load time.
    CurrentMatch().setStatus(14);
    OpenGame.GameLocked = true;
    open();
    OpenGame.GameLocked = false;
    EXPECT_FALSE(grid()->isEnabled());
    EXPECT_FALSE(dialog->cmdOK->isEnabled());
    EXPECT_FALSE(dialog->cboCaptain->isEnabled());
    EXPECT_FALSE(dialog->cboCoach->isEnabled());
    EXPECT_TRUE(dialog->cmdCancel->isEnabled());
}

TEST_F(LineupGridTest, TemporaryLicenceOpensNoCard) {
    roster({{7}});
    open();
    // The row's licence cell is overwritten with the value the test name calls temporary, so the
    // double-click on the name shows message 10502 instead of a card.
    grid()->setCellValue(0, colLizenz, QStringLiteral("999011001"));
    goTo(0, colName);
    QTest::mouseDClick(grid()->view()->viewport(), Qt::LeftButton, {},
                       grid()->view()->visualRect(grid()->view()->model()->index(0, colName)).center());
    EXPECT_EQ(prompts(), QStringList{LoadResString(10502)});
}
