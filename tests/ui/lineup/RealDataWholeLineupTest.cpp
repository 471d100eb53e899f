// The number cells of the line-up grid store what they show: a typed line, jersey number, function or line
// position that the column cannot hold is refused in the cell with a message that names what the column
// takes, and the cell and the stored row keep the value they had; what the column can hold is stored as the
// cell shows it. The dialog is the one the main window opens over a demo game, driven by keys; the stored
// line-up row is read from the database after OK.
#include "model/CodeTables.h"
#include "ui/lineup/LineupFixture.h"
#include "ui/lineup/frmAufstellung.h"
#include "ui/main/StatusFixture.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MultiColumnDropDown.h"
#include "ui/widgets/MultiColumnList.h"

#include <QTableView>

namespace {

using namespace LineupGrid;

class RealDataWholeLineupTest : public StatusTest {
protected:
    void SetUp() override {
        StatusTest::SetUp();
        // The function and line-position lists as the start-up fills them.
        Vellacor_lib::LoadFunctions();
        Vellacor_lib::LoadLinePositions();
    }
    void TearDown() override {
        delete dialog;
        Vellacor_lib::PositionList = Vellacor_lib::CodeDictionary();
        Vellacor_lib::LinePositionList = Vellacor_lib::CodeDictionary();
        StatusTest::TearDown();
    }
    void openLineup() {
        delete dialog;
        dialog = new frmAufstellung(form);
        dialog->mfTeam = true;
        dialog->Form_Load();
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        dialog->Form_Paint();
        QApplication::processEvents();
    }
    DataGrid* grid() const { return dialog->grdAufstellung; }
    int row() const { return grid()->rowOfValue(colLizenz, licence); }
    // Types into the player's cell as the scorer does: the cell made current, the keys, Enter, the row left.
    void typeCell(int col, const QString& text) {
        grid()->setCurrentRow(row());
        grid()->setCurrentColumn(col);
        grid()->view()->setFocus();
        typeText(text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        grid()->updateRow();
        QApplication::processEvents();
    }
    // The player's stored line-up row: "Linie|SpielerNr|Position|PositionLinie".
    QString stored() {
        return openDemo()
            ->rows(QStringLiteral("SELECT Linie, SpielerNr, Position, PositionLinie FROM tbSpiel_Spieler "
                                  "WHERE Spiel = %1 AND Spieler = %2")
                       .arg(nr)
                       .arg(licence))
            .join(QLatin1Char('/'));
    }
    static QString entries(const MultiColumnDropDown* list) {
        QStringList names;
        for (int r = 0; r < list->list()->rows(); ++r)
            names << list->list()->displayText(r);
        return names.join(QStringLiteral(", "));
    }

    frmAufstellung* dialog = nullptr;
    qint32 licence = 0;
};

} // namespace

TEST_F(RealDataWholeLineupTest, NumberCellsStoreWhatTheyShowOrRefuseWithAWord) {
    // A played game of the demo with its line-ups and lines, opened again.
    nr = openDemo()
             ->value(
                 QStringLiteral("SELECT s.Nr FROM tbSpiel s WHERE s.Liga NOT BETWEEN 70 AND 79 AND EXISTS "
                                "(SELECT 1 FROM tbSpiel_Spieler p WHERE p.Spiel = s.Nr AND p.TeamNr = s.Heim "
                                "AND p.Linie > 0 AND p.SpielerNr > 0) ORDER BY s.Nr"))
             .toInt();
    ASSERT_GT(nr, 0);
    openDemo()->exec(QStringLiteral("UPDATE tbSpiel SET Status = 1 WHERE Nr = %1").arg(nr));
    load(1);
    for (const auto& p : CurrentMatch().HeimSpieler()->NewEnum())
        if (p->Spielt() && p->SpielerNr() > 0 && p->Linie() > 0) {
            licence = p->LizenzNr();
            break;
        }
    ASSERT_GT(licence, 0);
    const QString before = stored();
    ASSERT_FALSE(before.isEmpty());

    const auto range = [](const char* typed, int caption, int highest) {
        return LoadResString(21740)
            .replace("{0}", QLatin1String(typed))
            .replace("{1}", LoadResString(caption))
            .replace("{2}", "0")
            .replace("{3}", QString::number(highest));
    };
    const auto list = [](const char* typed, int caption, const QString& names) {
        return LoadResString(21741)
            .replace("{0}", QLatin1String(typed))
            .replace("{1}", LoadResString(caption))
            .replace("{2}", names);
    };
    const struct {
        const char* what;
        int col;
        const char* typed;
        // The message; empty: none, the cell takes the typed value.
        std::function<QString(const frmAufstellung&)> message;
        // The cell's text and the stored field afterwards; empty: as before.
        const char* shown;
        int field; // index in the stored row
        const char* value;
    } cases[] = {
        {"a letter as the line", colLinie, "G", [&](auto&) { return range("G", 2555, 255); }, "", 0, ""},
        {"a line beyond a byte", colLinie, "300", [&](auto&) { return range("300", 2555, 255); }, "", 0, ""},
        {"a negative line", colLinie, "-1", [&](auto&) { return range("-1", 2555, 255); }, "", 0, ""},
        {"a line", colLinie, "4", nullptr, "4", 0, "4"},
        {"a line with a leading zero", colLinie, "07", nullptr, "7", 0, "7"},
        {"letters as the jersey", colNr, "abc", [&](auto&) { return range("abc", 2551, 999); }, "", 1, ""},
        {"a jersey beyond 999", colNr, "1000", [&](auto&) { return range("1000", 2551, 999); }, "", 1, ""},
        {"a jersey", colNr, "98", nullptr, "98", 1, "98"},
        {"a function that is none", colFunktion, "Center",
         [&](const frmAufstellung& d) { return list("Center", 2554, entries(d.cboPositionen)); }, "", 2, ""},
        {"a line position that is none", colLP, "Links aussen",
         [&](const frmAufstellung& d) { return list("Links aussen", 2556, entries(d.cboPositionLinie)); }, "",
         3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList was = stored().split(QLatin1Char('|'));
        openLineup();
        ASSERT_GE(row(), 0);
        const QString cellBefore = grid()->text(row(), c.col);
        MsgBoxService::clear();
        typeCell(c.col, QString::fromUtf8(c.typed));
        if (c.message) {
            EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{c.message(*dialog)});
            EXPECT_EQ(grid()->text(row(), c.col), cellBefore);
            EXPECT_EQ(grid()->currentColumn(), c.col) << "the refused cell stays current";
        } else {
            EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList());
            EXPECT_EQ(grid()->text(row(), c.col), QLatin1String(c.shown));
        }
        dialog->cmdOK->click();
        ASSERT_TRUE(dialog->mbIsOk);
        const QStringList now = stored().split(QLatin1Char('|'));
        ASSERT_EQ(now.size(), 4) << stored().toStdString();
        QStringList expected = was;
        if (*c.value)
            expected[c.field] = QLatin1String(c.value);
        EXPECT_EQ(now, expected);
    }
    // A function of the list, typed by its name, is stored as its code (an entry that the keys can type).
    openLineup();
    const MultiColumnList* positions = dialog->cboPositionen->list();
    int entry = -1;
    for (int r = 0; r < positions->rows() && entry < 0; ++r) {
        const QString name = positions->displayText(r);
        if (std::all_of(name.cbegin(), name.cend(), [](QChar ch) { return ch.unicode() < 128; }) &&
            gridtext::text(positions->value(r)) != stored().split(QLatin1Char('|')).value(2))
            entry = r;
    }
    ASSERT_GE(entry, 0);
    MsgBoxService::clear();
    typeCell(colFunktion, positions->displayText(entry));
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList());
    dialog->cmdOK->click();
    EXPECT_EQ(stored().split(QLatin1Char('|')).value(2), gridtext::text(positions->value(entry)));
}
