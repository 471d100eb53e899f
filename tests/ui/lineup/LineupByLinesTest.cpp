// The line-up by lines over licence data: completing a typed spot, the free players, the absence grid's
// marks, players on two spots, the starting goalie, the rule alert after OK, and a dialog that is opened and
// cancelled without changing anything.
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "model/Vellacor_lib_rules.h"
#include "ui/lineup/LineupFixture.h"
#include "ui/lineup/frmAufstellungVisuell.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/GridText.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

// Each test builds a home roster with roster(), puts players on spots with place(), and opens the
// dialog. It then reads the dialog's working list, which is a different list from the team's
// roster.
class LineupByLinesTest : public LineupFixture {
protected:
    void TearDown() override {
        delete dialog;
        // Some tests set PlayerSelection, and the next test must start in mode 0.
        Vellacor_lib::PlayerSelection = 0;
        LineupFixture::TearDown();
    }
    // The dialog is opened only after the roster is built and placed.
    void open() {
        dialog = new frmAufstellungVisuell;
        show(dialog);
    }
    // Puts the player of key 7000 + jersey on a spot of the roster (before the dialog opens).
    static void place(const std::shared_ptr<cPlayers>& list, int jersey, int line, int position,
                      int linePosition) {
        // Keys are 7000 + jersey, so jersey 12 is key 7012.
        const auto p = list->Item(list->GetIndex(7000 + jersey));
        p->setLinie(quint8(line));
        p->setPosition(quint8(position));
        p->setPositionLinie(qint16(linePosition));
    }
    // Gives the text a spot shows for a player; jersey 7 gives "7 - Name 7007 Vorname".
    static QString description(int jersey) {
        return QStringLiteral("%1 - Name %2 Vorname").arg(jersey).arg(7000 + jersey);
    }
    // Types into a spot and leaves it, as the scorer does.
    void typeSpot(QComboBox* combo, const QString& text) {
        combo->setFocus();
        QApplication::processEvents();
        // Selecting all makes the typed text replace the old one. Moving the focus to Cancel
        // afterwards runs the spot's leave handling, and processEvents delivers the focus events.
        combo->lineEdit()->selectAll();
        typeText(text);
        dialog->cmdCancel->setFocus();
        QApplication::processEvents();
    }
    std::shared_ptr<cPlayer> working(int jersey) const {
        // This reads the dialog's working copy. The tests below show that the team's roster stays
        // the same list after Cancel and becomes a new list after OK.
        return dialog->WorkingList()->Item(dialog->WorkingList()->GetIndex(7000 + jersey));
    }
    DataGrid* grid() const { return dialog->grdAbwesend; }
    // Finds the grid row whose column 1 holds the player's key.
    int gridRow(int jersey) const { return grid()->rowOfValue(1, 7000 + jersey); }
    QStringList listOf(QComboBox* combo) const {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }

    frmAufstellungVisuell* dialog = nullptr;
};

} // namespace

TEST_F(LineupByLinesTest, OpeningFillsSpotsAndCancelChangesNothing) {
    const auto list = roster({{1, {.position = 1}}, {7}, {12}, {23, bench()}, {30}});
    place(list, 1, 1, 1, 0);
    place(list, 7, 1, 3, 2);
    place(list, 30, 6, 3, 1);
    // Each entry records a player's number, playing flag, line and mark, for comparison after
    // Cancel.
    QStringList before;
    for (const auto& p : list->NewEnum())
        before << QStringLiteral("%1 %2 %3 %4")
                      .arg(p->Nr())
                      .arg(p->Spielt())
                      .arg(p->Linie())
                      .arg(p->MerkmalNr());
    open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Aufstellung Adler (visuell)"));
    // frameLine is zero-based, so index 4 is "Linie 5".
    EXPECT_EQ(dialog->frameLine[4]->title(), QStringLiteral("Linie 5"));
    EXPECT_TRUE(dialog->optOnlyPlaying[0]->isChecked());
    EXPECT_EQ(dialog->cboGoalKeeper[0]->currentText(), description(1));
    EXPECT_EQ(dialog->cboLineC[0]->currentText(), description(7));
    EXPECT_EQ(dialog->cboLineFWL[0]->currentText(), QString());
    // Free players: the playing players on no spot, in the list of the first line's left forward.
    EXPECT_EQ(listOf(dialog->cboLineFWL[0]), (QStringList{description(12), description(30)}));
    dialog->cmdCancel->click();
    QStringList after;
    for (const auto& p : HeimTeam().Spieler()->NewEnum())
        after << QStringLiteral("%1 %2 %3 %4")
                     .arg(p->Nr())
                     .arg(p->Spielt())
                     .arg(p->Linie())
                     .arg(p->MerkmalNr());
    EXPECT_EQ(HeimTeam().Spieler(), list);
    EXPECT_EQ(after, before) << "line 6 stays until a save";
    EXPECT_FALSE(dialog->mbIsOk);
    EXPECT_EQ(CurrentMatch().HeimSpieler()->Count(), 0);
    EXPECT_TRUE(prompts().isEmpty());
}

// A mode chosen by the scorer takes the spots in: a playing player on no spot loses his line, and keeps
// playing.
TEST_F(LineupByLinesTest, ModeChangeTakesTheSpotsIn) {
    const auto list = roster({{7}, {30}});
    place(list, 7, 1, 3, 2);
    place(list, 30, 6, 3, 1);
    open();
    EXPECT_EQ(working(30)->Linie(), 6);
    dialog->optOnlyPlaying[1]->click();
    EXPECT_TRUE(dialog->optOnlyPlaying[1]->isChecked());
    EXPECT_EQ(working(30)->Linie(), 0);
    EXPECT_TRUE(working(30)->Spielt());
    EXPECT_EQ(working(7)->Linie(), 1);
    EXPECT_EQ(dialog->cboLineC[0]->currentText(), description(7));
    EXPECT_GE(gridRow(30), 0) << "free again, he is listed in the grid";
}

TEST_F(LineupByLinesTest, TypingCompletesOrEmptiesTheSpot) {
    roster({{7}, {12}, {23}});
    open();
    typeSpot(dialog->cboLineFWL[0], QStringLiteral("7012"));
    EXPECT_EQ(dialog->cboLineFWL[0]->currentText(), description(12));
    EXPECT_EQ(working(12)->Linie(), 1);
    EXPECT_EQ(working(12)->Position(), 3);
    EXPECT_EQ(working(12)->PositionLinie(), 1);
    // A player on a spot is offered on no other spot.
    dialog->cboLineC[0]->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(listOf(dialog->cboLineC[0]).contains(description(12)));
    // A text that matches no player empties the spot.
    typeSpot(dialog->cboLineC[0], QStringLiteral("nobody"));
    EXPECT_EQ(dialog->cboLineC[0]->currentText(), QString());
}

TEST_F(LineupByLinesTest, AllPlayersModeMakesAPlacedPlayerPlay) {
    Vellacor_lib::PlayerSelection = 1;
    roster({{7}, {12, bench()}});
    open();
    // Mode 1 is chosen at opening from PlayerSelection.
    EXPECT_TRUE(dialog->optOnlyPlaying[1]->isChecked());
    typeSpot(dialog->cboLineDL[1], QStringLiteral("7012"));
    EXPECT_EQ(dialog->cboLineDL[1]->currentText(), description(12));
    EXPECT_TRUE(working(12)->Spielt());
    EXPECT_EQ(working(12)->MerkmalNr(), 0);
    EXPECT_EQ(working(12)->Position(), 2);
    EXPECT_EQ(working(12)->Linie(), 2);
}

TEST_F(LineupByLinesTest, MarksActAsOptionButtons) {
    const auto list = roster({{7}, {12}});
    place(list, 7, 2, 3, 2);
    open();
    // Player 12 stands on no spot: he is listed with a column per mark.
    ASSERT_GE(gridRow(12), 0);
    // The mark columns start at column 3; here there are three marks, for six columns in all.
    EXPECT_EQ(grid()->columnCount(), 6);
    EXPECT_EQ(grid()->columnCaption(3), QStringLiteral("B")) << "marks in catalogue order";
    // The injured and ill columns are found as offsets from column 3.
    const int injured = 3 + 2, ill = 3 + 1;
    grid()->setCurrentRow(gridRow(12));
    grid()->setCurrentColumn(injured);
    grid()->view()->setFocus();
    // Space toggles the mark in the current cell. Checking ill after injured leaves only ill set,
    // and column 2 then holds its number, 2.
    key(Qt::Key_Space);
    grid()->setCurrentColumn(ill);
    key(Qt::Key_Space);
    EXPECT_FALSE(gridtext::isTrue(grid()->value(injured)));
    EXPECT_TRUE(gridtext::isTrue(grid()->value(ill)));
    EXPECT_EQ(grid()->value(2).toInt(), 2);
    grid()->updateRow();
    EXPECT_EQ(working(12)->MerkmalNr(), 2);
    EXPECT_FALSE(working(12)->Spielt());
    EXPECT_EQ(working(12)->Linie(), 0);
    EXPECT_EQ(dialog->lblAbwCodes->text(), QStringLiteral("B - Bank, K - Krank, V - Verletzt"));
}

// A mark cleared again: with "Alle Spieler" the player stays out, with "Nur spielende/abwesende Spieler" he
// plays again; absent players stay listed in the grid with their marks.
TEST_F(LineupByLinesTest, ClearedMarkByPlayerMode) {
    // The test runs in mode 1 first, then in mode 0.
    for (const int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        // Each pass looks its players up by keyBase + jersey, and the base rises by 100 per pass.
        keyBase += 100;
        Vellacor_lib::PlayerSelection = qint16(mode);
        const auto list = roster({{7}, {12}});
        const auto twelve = list->Item(list->GetIndex(keyBase + 12));
        twelve->setMerkmal(PlayerMarkList().GetByNr(kInjured));
        twelve->setSpielt(false);
        open();
        const int row = grid()->rowOfValue(1, keyBase + 12);
        ASSERT_GE(row, 0) << "the absent player is listed";
        const int injured = 3 + 2;
        EXPECT_TRUE(gridtext::isTrue(grid()->value(row, injured)));
        grid()->setCurrentRow(row);
        grid()->setCurrentColumn(injured);
        grid()->view()->setFocus();
        // Space clears the injured mark, and updateRow commits it.
        key(Qt::Key_Space);
        grid()->updateRow();
        const auto p = dialog->WorkingList()->Item(dialog->WorkingList()->GetIndex(keyBase + 12));
        EXPECT_EQ(p->MerkmalNr(), 0);
        // Only mode 0 makes the player play again.
        EXPECT_EQ(p->Spielt(), mode == 0);
        // Nulling the pointer keeps TearDown from deleting this pass's dialog a second time.
        delete dialog;
        dialog = nullptr;
    }
}

TEST_F(LineupByLinesTest, PlayerOnThreeSpotsIsListedOnce) {
    roster({{7}, {12}});
    open();
    for (QComboBox* c : {dialog->cboLineC[0], dialog->cboLineC[1], dialog->cboLineFWR[3]})
        c->setEditText(description(7));
    dialog->cmdOK->click();
    // OK refuses: the dialog is not accepted and one prompt is shown.
    EXPECT_FALSE(dialog->mbIsOk);
    ASSERT_EQ(prompts().size(), 1);
    const QString entry = QStringLiteral("- Adler: ");
    // The team entry appears once, even though the player is on three spots.
    EXPECT_EQ(prompts()[0].count(entry), 1) << prompts()[0].toStdString();
    EXPECT_TRUE(prompts()[0].contains(LoadResString(10589) + QStringLiteral(":\r\n") + entry));
    EXPECT_EQ(MsgBoxService::shown()[0].title, QStringLiteral("Fehler bei 'Teamaufstellungen'"));
    for (QComboBox* c : {dialog->cboLineC[0], dialog->cboLineC[1], dialog->cboLineFWR[3]})
        EXPECT_EQ(c->palette().color(QPalette::Base), vbColor(0xC0E0FF)) << c->objectName().toStdString();
    EXPECT_NE(dialog->cboLineC[2]->palette().color(QPalette::Base), vbColor(0xC0E0FF));
    EXPECT_EQ(CurrentMatch().HeimSpieler()->Count(), 0) << "nothing saved";
}

TEST_F(LineupByLinesTest, OkSavesGoalieLinesAndAlertsFlaggedPlayers) {
    const auto list = roster({{1, {.position = 1}}, {7}, {12, {.suspensions = {suspended()}}}, {30}});
    // Player 7030 is the match's first goalie before the dialog opens.
    CurrentMatch().HeimTorhueter()->Add(kGame, 0, 7030, true);
    open();
    typeSpot(dialog->cboGoalKeeper[0], QStringLiteral("7001"));
    typeSpot(dialog->cboLineC[0], QStringLiteral("7012"));
    dialog->cmdOK->click();
    EXPECT_TRUE(dialog->mbIsOk);
    // After OK, the player typed into the first goalie box replaces 7030 as the first goalie.
    EXPECT_EQ(CurrentMatch().HeimTorhueter()->GetFirstGoalie(), 7001) << "GK1 is the starting goalie";
    // All four roster players are saved to the match.
    EXPECT_EQ(CurrentMatch().HeimSpieler()->Count(), 4);
    const auto saved = HeimTeam().Spieler();
    EXPECT_NE(saved, list);
    const auto seven = saved->Item(saved->GetIndex(7007));
    EXPECT_TRUE(seven->Spielt()) << "a playing player on no spot keeps playing";
    EXPECT_EQ(seven->Linie(), 0);
    ASSERT_EQ(prompts().size(), 1);
    // One prompt, beginning with resource text 5132 and naming the team, follows OK because player
    // 12 has a suspension.
    EXPECT_TRUE(prompts()[0].startsWith(LoadResString(5132)));
    EXPECT_TRUE(prompts()[0].contains(QStringLiteral("- Adler: ")));
}

TEST_F(LineupByLinesTest, LockedGameAllowsOnlyCancel) {
    roster({{7}});
    CurrentMatch().setStatus(14);
    OpenGame.GameLocked = true;
    open();
    // The lock is cleared right after opening, yet the controls stay disabled, so the dialog reads
    // the lock when it opens.
    OpenGame.GameLocked = false;
    EXPECT_FALSE(dialog->frameLine[0]->isEnabled());
    EXPECT_FALSE(dialog->cboGoalKeeper[1]->isEnabled());
    EXPECT_FALSE(dialog->optOnlyPlaying[1]->isEnabled());
    EXPECT_FALSE(dialog->grdAbwesend->isEnabled());
    EXPECT_FALSE(dialog->cmdOK->isEnabled());
    EXPECT_TRUE(dialog->cmdCancel->isEnabled());
}
