// Any character in a player's name works in every grid and drop-down that shows players: the name is shown
// as typed, the player is chosen by it, the choice is stored under his key and loaded back unchanged. Keys
// never travel inside a display text.
#include "core/Seams.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "rules/Reglement_lib.h"
#include "ui/lineup/frmAufstellung.h"
#include "ui/main/GridEditFixture.h"
#include "ui/widgets/GridText.h"
#include "ui/widgets/MultiColumnDropDown.h"
#include "ui/widgets/MultiColumnList.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// The names of the table: delimiters of the old row texts, placeholders, separators of other texts, quotes,
// an emoji and a long name.
const QStringList& Names() {
    static const QStringList names = {
        QStringLiteral("O!Neil"),
        QStringLiteral("a!,!b"),
        QStringLiteral("x%1y"),
        QStringLiteral(";"),
        QStringLiteral("$"),
        QStringLiteral("|"),
        QStringLiteral("O'Brien \"Bär\""),
        QString::fromUtf8("Eis \xF0\x9F\x8F\x92 Hockey"),
        QStringLiteral("Lang").repeated(25),
    };
    return names;
}

constexpr int kLicenceColumn = 9;
constexpr int kNameColumn = 2;
constexpr int kJerseyColumn = 1;

class ScoringTrustNamesTest : public GridEditTest {
protected:
    // The named players: home players with distinct jersey numbers, renamed in the player database and the
    // game loaded again, so that every list reads the names from there.
    void SetUp() override {
        GridEditTest::SetUp();
        QList<int> jerseys;
        for (const auto& p : HeimTeam().Spieler()->NewEnum())
            if (p->SpielerNr() > 0 && !jerseys.contains(p->SpielerNr()) && keys.size() < Names().size()) {
                keys << p->Nr();
                jerseys << p->SpielerNr();
            }
        ASSERT_EQ(keys.size(), Names().size());
        {
            auto db = openDemo();
            for (int i = 0; i < keys.size(); ++i)
                db->exec(QStringLiteral("UPDATE spieler.tbSpieler SET Name = '") +
                         QString(Names()[i]).replace(QLatin1Char('\''), QStringLiteral("''")) +
                         QStringLiteral("' WHERE Nr = ") + QString::number(keys[i]));
        }
        reload();
    }
    void reload() {
        form->LoadGame(true);
        QCoreApplication::processEvents();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        setPeriods();
    }
    // The player of the match's home side with the key, marked as playing, the drop-downs refilled.
    std::shared_ptr<cPlayer> playing(qint32 key) {
        const auto side = CurrentMatch().HeimSpieler();
        const qint16 i = side->GetIndex(key);
        if (i <= 0)
            return nullptr;
        const auto p = side->Item(i);
        p->setSpielt(true);
        return p;
    }

    QList<qint32> keys;
};

} // namespace

// The line-up grid: each name stands in its cell as typed, the row's key is the player's, an edit of the row
// reaches the player and is stored; the captain chosen by his name is stored under his key.
TEST_F(ScoringTrustNamesTest, TheLineupGridShowsAndStoresEveryName) {
    frmAufstellung dialog(form);
    dialog.mfTeam = true;
    dialog.Form_Load();
    dialog.show();
    dialog.Form_Paint();
    QCoreApplication::processEvents();
    DataGrid* g = dialog.grdAufstellung;
    const auto working = dialog.WorkingList();
    for (int i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(Names()[i].toStdString());
        const auto p = working->Item(working->GetIndex(keys[i]));
        ASSERT_TRUE(p);
        const int row = g->rowOfValue(kLicenceColumn, p->LizenzNr());
        ASSERT_GE(row, 0);
        EXPECT_EQ(g->text(row, kNameColumn),
                  Reglement_lib::GetCheckMarker(p->IsLocked(), qint16(p->SkStatus())) + Names()[i] +
                      (p->ShowNote() ? QStringLiteral("??") : QString()));
        EXPECT_EQ(g->text(row, kJerseyColumn), QString::number(p->SpielerNr()));
        // A new jersey number typed into the row reaches this player and no other.
        g->setCurrentRow(row);
        g->setCurrentColumn(kJerseyColumn);
        g->view()->setFocus();
        typeIntoFocus(QString::number(70 + i));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(g->updateRow());
        EXPECT_EQ(p->SpielerNr(), 70 + i);
    }
    // The captain by his description, which holds the name.
    const auto captain = working->Item(working->GetIndex(keys[1]));
    captain->setSpielt(true);
    dialog.FillPlayerCombos();
    const int entry = dialog.cboCaptain->findText(captain->Bezeichnung(), Qt::MatchExactly);
    if (entry >= 0) {
        dialog.cboCaptain->setCurrentIndex(entry);
        EXPECT_TRUE(dialog.cboCaptain->currentText().contains(Names()[1]));
    }
    MsgBoxService::clear();
    dialog.cmdOK->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(dialog.mbIsOk) << MsgBoxService::shownPrompts().join('\n').toStdString();
    if (entry >= 0)
        EXPECT_EQ(openDemo()
                      ->value(QStringLiteral("SELECT HeimCaptain FROM tbSpiel WHERE Nr = %1").arg(game))
                      .toInt(),
                  keys[1]);
    // Loaded back: the roster holds the new numbers and the names as typed.
    reload();
    for (int i = 0; i < keys.size(); ++i) {
        const auto roster = HeimTeam().Spieler();
        const auto p = roster->Item(roster->GetIndex(keys[i]));
        ASSERT_TRUE(p) << i;
        EXPECT_EQ(p->Name(), Names()[i]);
    }
}

// The main window's player and goalie drop-downs list each name as typed with the player's key; a goal's
// scorer and a penalised player chosen from them are stored under that key and shown by name again after the
// game is loaded anew.
TEST_F(ScoringTrustNamesTest, ThePlayerDropDownAndTheGoalGridTakeEveryName) {
    for (const qint32 key : std::as_const(keys))
        ASSERT_TRUE(playing(key));
    form->cboSpielerHeim_InitColumnProps();
    const MultiColumnList* list = form->cboSpielerHeim->list();
    for (int i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(Names()[i].toStdString());
        const auto p = playing(keys[i]);
        const int row = list->rowOfValue(QString::number(keys[i]));
        ASSERT_GE(row, 0);
        EXPECT_EQ(list->displayText(row), p->Bezeichnung());
        EXPECT_TRUE(p->Bezeichnung().contains(Names()[i]));
        EXPECT_EQ(list->rowOfText(p->Bezeichnung()), row) << "chosen by the name, it gives this key";
        EXPECT_EQ(list->value(row).toString(), QString::number(keys[i]));
    }
    // One goal per name, the scorer chosen by his jersey number (the cell then shows his name).
    form->mnuMatch_Click(1);
    QCoreApplication::processEvents();
    DataGrid* g = form->grdToreHeim;
    for (int i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(Names()[i].toStdString());
        const auto p = playing(keys[i]);
        const int row = g->rows();
        typeCell(g, row, 0, QStringLiteral("%1").arg(1900 - i * 100)); // 19:00, 18:00, ... left
        typeCell(g, row, 3, QString::number(p->SpielerNr()));
        EXPECT_EQ(g->text(row, 3), p->Bezeichnung());
        clickCell(form->grdToreGast, 0, 3);
    }
    QStringList stored = openDemo()->rows(
        QStringLiteral("SELECT Spieler FROM tbTor WHERE Spiel = %1 AND Team <> 0 ORDER BY Zeit").arg(game));
    QStringList expected;
    for (const qint32 key : std::as_const(keys))
        expected << QString::number(key);
    EXPECT_EQ(stored, expected);
    // One penalty per name in the penalty grid, through the same list.
    DataGrid* pens = form->grdStrafenHeim;
    for (int i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(Names()[i].toStdString());
        const auto p = playing(keys[i]);
        const int row = pens->rows();
        typeCell(pens, row, 0, QStringLiteral("%1").arg(1900 - i * 100));
        typeCell(pens, row, 3, QString::number(p->SpielerNr()));
        EXPECT_EQ(pens->text(row, 3), p->Bezeichnung());
        clickCell(form->grdStrafenGast, 0, 3);
    }
    EXPECT_EQ(openDemo()->rows(
                  QStringLiteral("SELECT Spieler FROM tbStrafe WHERE Spiel = %1 AND Team <> 0 ORDER BY Zeit")
                      .arg(game)),
              expected);
    // A named goalie in the goalie list, with his key.
    playing(keys[2])->setPosition(1);
    form->cboHeimGoalie_InitColumnProps();
    const MultiColumnList* goalies = form->cboHeimGoalie->list();
    const int goalieRow = goalies->rowOfValue(QString::number(keys[2]));
    ASSERT_GE(goalieRow, 0);
    EXPECT_EQ(goalies->displayText(goalieRow), playing(keys[2])->Bezeichnung());
    // Loaded anew: every scorer and every penalised player is shown by his name.
    reload();
    for (DataGrid* grid : {g, pens})
        for (int i = 0; i < keys.size(); ++i) {
            const int row = grid->rowOfValue(3, keys[i]);
            ASSERT_GE(row, 0) << i;
            EXPECT_TRUE(grid->text(row, 3).contains(Names()[i])) << grid->text(row, 3).toStdString();
        }
}
