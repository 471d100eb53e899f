// A goal or penalty row being typed is stored however the scorer leaves it: Enter through its cells as Tab
// goes, another row, another control, another tab or a click on something in the window that takes no
// focus; the grid then stands on the row it was on.
#include "core/Localisation.h"
#include "core/Seams.h"
#include "model/CodeTables.h"
#include "ui/main/GridEditFixture.h"

#include <QStatusBar>
#include <QTabBar>

class PartsInFullRowKeepingTest : public GridEditTest {
protected:
    void SetUp() override {
        GridEditTest::SetUp();
        Vellacor_lib::LoadPenaltyMinutes();
        form->cboMinuten_InitColumnProps();
        scorer = player(true);
        ASSERT_TRUE(scorer);
    }
    void TearDown() override {
        Vellacor_lib::PenaltyMinuteList = Vellacor_lib::CodeDictionary();
        GridEditTest::TearDown();
    }
    bool isGoals(const DataGrid* g) const { return g == form->grdToreHeim; }
    // The home side's stored rows of the grid's kind, in time order: goals "Zeit|Spieler", penalties
    // "Zeit|Spieler|Foul|Minuten|Ende".
    QStringList stored(const DataGrid* g) {
        return openDemo()->rows(
            isGoals(g)
                ? QStringLiteral("SELECT Zeit, Spieler FROM tbTor WHERE Spiel = %1 AND Team <> 0 "
                                 "ORDER BY Zeit")
                      .arg(game)
                : QStringLiteral("SELECT Zeit, Spieler, Foul, Minuten, Ende FROM tbStrafe WHERE Spiel = "
                                 "%1 AND Team <> 0 ORDER BY Zeit")
                      .arg(game));
    }
    static void enter() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // The messages of the grids' row checks.
    QStringList rowMessages() const {
        QStringList out;
        for (const QString& p : MsgBoxService::shownPrompts())
            for (const int res : {5007, 10529, 10530})
                if (p.startsWith(LoadResString(res).left(12)))
                    out << p;
        return out;
    }

    std::shared_ptr<cPlayer> scorer;
};

TEST_F(PartsInFullRowKeepingTest, EnterMovesOnAsTabAndStoresTheRowFromItsLastCell) {
    const QString nr = QString::number(scorer->SpielerNr());
    struct Step {
        QString typed; // typed into the current cell before Enter; empty: Enter alone
        int next;      // the column current after Enter
    };
    struct Case {
        DataGrid* grid;
        QList<Step> steps;
        QString row; // the stored row after Enter in the last cell
        int incidentColumn;
    };
    Case cases[] = {
        // Countdown entry: the goal's Zeit and P, the penalty's P, Zeit, start and end are not typed.
        {form->grdToreHeim,
         {{"500", 3}, {nr, 4}, {"", 5}, {"", 7}},
         QStringLiteral("3500|%1").arg(scorer->Nr()), 8},
        {form->grdStrafenHeim,
         {{"1000", 3}, {nr, 5}, {"21", 6}, {"", 7}, {"", 9}},
         QStringLiteral("3000|%1|121|10|4000").arg(scorer->Nr()), 11},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.grid->objectName().toStdString());
        // With incident input the incident column "E" is the row's last cell.
        if (c.grid->columnVisible(c.incidentColumn))
            c.steps.append({QString(), c.incidentColumn});
        const int row = c.grid->rows();
        clickCell(c.grid, row, 0);
        for (const Step& s : c.steps) {
            typeIntoFocus(s.typed);
            enter();
            EXPECT_EQ(c.grid->currentColumn(), s.next) << "after " << s.typed.toStdString();
            EXPECT_EQ(c.grid->currentRow(), row);
            EXPECT_TRUE(stored(c.grid).isEmpty()) << "the row is stored only when it is left";
        }
        // Enter in the last cell leaves the row: it is stored.
        enter();
        EXPECT_EQ(stored(c.grid), QStringList{c.row});
        EXPECT_EQ(c.grid->rows(), row + 1);
    }
    EXPECT_TRUE(rowMessages().isEmpty()) << rowMessages().join('\n').toStdString();
}

TEST_F(PartsInFullRowKeepingTest, LeavingTheRowAnyWayStoresItAndTheGridStaysOnTheRow) {
    const QString nr = QString::number(scorer->SpielerNr());
    QTabBar* tabs = form->findChild<QTabBar*>(QStringLiteral("tbsMatch"));
    QStatusBar* statusBar = form->findChild<QStatusBar*>(QStringLiteral("sbStatusBar"));
    ASSERT_TRUE(tabs && statusBar);
    enum Way { OtherRow, OtherControl, OtherTab, StatusBarClick };
    const struct {
        const char* name;
        Way way;
    } ways[] = {
        {"another control", OtherControl},
        {"another tab", OtherTab},
        {"a click on the status bar", StatusBarClick},
        {"another row", OtherRow},
    };
    for (DataGrid* g : {form->grdToreHeim, form->grdStrafenHeim}) {
        int minute = 19;
        for (const auto& w : ways) {
            SCOPED_TRACE(g->objectName().toStdString() + ": " + w.name);
            // Each row a minute later in the second period than the rows stored before.
            const int m = minute--;
            const QString countdown = QString::number(m) + QStringLiteral("00");
            const int absolute = 2000 + (20 - m) * 100;
            const int row = g->rows();
            typeCell(g, row, 0, countdown);
            typeCell(g, row, 3, nr);
            ASSERT_EQ(g->currentRow(), row);
            switch (w.way) {
            case OtherRow:
                // The first row holds the earliest entry.
                clickCell(g, 0, 3);
                break;
            case OtherControl:
                clickCell(isGoals(g) ? form->grdToreGast : form->grdStrafenGast, 0, 3);
                break;
            case OtherTab:
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
                QCoreApplication::processEvents();
                EXPECT_EQ(tabs->currentIndex(), 0);
                showPageOf(g);
                break;
            case StatusBarClick:
                QTest::mouseClick(statusBar, Qt::LeftButton, {}, statusBar->rect().center());
                QCoreApplication::processEvents();
                break;
            }
            const QStringList rows = stored(g);
            ASSERT_EQ(rows.size(), row + 1);
            EXPECT_TRUE(rows.last().startsWith(QStringLiteral("%1|%2").arg(absolute).arg(scorer->Nr())))
                << rows.last().toStdString();
            EXPECT_EQ(g->rows(), row + 1);
            if (w.way != OtherRow)
                EXPECT_EQ(g->currentRow(), row);
        }
    }
    EXPECT_TRUE(rowMessages().isEmpty()) << rowMessages().join('\n').toStdString();
}
