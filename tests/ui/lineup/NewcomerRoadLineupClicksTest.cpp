// Clicks in the line-up grid after a tick that changes what the quotas count: the grid shows the new
// markers, and the next click still acts, both the one that leaves the ticked row and the one after it.
#include "ui/lineup/LineupFixture.h"
#include "ui/lineup/frmAufstellung.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/GridText.h"

#include <QTableView>
#include <functional>

namespace {

using LineupGrid::colName;
using LineupGrid::colNr;
using LineupGrid::colSpielt;

class NewcomerRoadLineupClicksTest : public LineupFixture {
protected:
    void TearDown() override {
        delete dialog;
        LineupFixture::TearDown();
    }
    DataGrid* grid() const { return dialog->grdAufstellung; }
    int rowOf(int jersey) const { return grid()->rowOfValue(colNr, jersey); }
    bool ticked(int jersey) const { return gridtext::isTrue(grid()->value(rowOf(jersey), colSpielt)); }
    // A click with the mouse into the cell, as the scorer makes it.
    void click(int jersey, int col) const {
        QTableView* view = grid()->view();
        const QRect cell = view->visualRect(view->model()->index(rowOf(jersey), col));
        ASSERT_TRUE(cell.isValid());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
    }

    frmAufstellung* dialog = nullptr;
};

} // namespace

TEST_F(NewcomerRoadLineupClicksTest, EveryClickAfterATickActs) {
    // Two foreigners may play; 9 and (unless a case says otherwise) 17 do.
    foreignerQuota(30, 2);
    const struct {
        const char* name;
        bool seventeenPlays;
        int jersey;
        // The answers to the boxes that the tick asks.
        QList<int> answers;
        bool playsAfter;
        // 17 is counted beyond the quota after the tick.
        bool seventeenSurplus;
    } cases[] = {
        {"a foreigner ticked within the quota", false, 4, {}, true, false},
        {"a foreigner ticked beyond the quota and let in", true, 4, {vbYes}, true, true},
        {"a foreigner ticked beyond the quota and kept out", true, 4, {vbNo}, false, false},
        {"a playing foreigner unticked", true, 9, {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        delete dialog;
        keyBase += 100;
        roster({{4, foreigner(false)},
                {9, foreigner()},
                {17, foreigner(c.seventeenPlays)},
                {22, bench()},
                {30, bench()}});
        dialog = new frmAufstellung;
        show(dialog);
        MsgBoxService::clear();
        for (const int answer : c.answers)
            MsgBoxService::queueAnswer(answer);

        click(c.jersey, colSpielt);
        EXPECT_EQ(ticked(c.jersey), c.playsAfter);
        // The click that leaves the row stores it (the grid's markers follow) and lands where it was made.
        click(22, colNr);
        EXPECT_EQ(grid()->currentRow(), rowOf(22));
        EXPECT_EQ(grid()->currentColumn(), colNr);
        EXPECT_EQ(grid()->text(rowOf(17), colName), (c.seventeenSurplus ? QStringLiteral("++") : QString()) +
                                                        QStringLiteral("Name ") +
                                                        QString::number(keyBase + 17));
        // The next click ticks another player.
        click(30, colSpielt);
        EXPECT_TRUE(ticked(30));
        EXPECT_EQ(grid()->currentRow(), rowOf(30));
        EXPECT_EQ(MsgBoxService::shown().size(), c.answers.size());
    }
}
