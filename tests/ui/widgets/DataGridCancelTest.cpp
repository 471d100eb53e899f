// What each Cancel of a handler leaves behind, and re-entrant handlers that refill the grid.
#include "ui/widgets/GridHarness.h"

using Events = QStringList;

namespace {

// One row of the parameterised suite: how a handler refuses, what the user does, and what must
// hold afterwards.
struct CancelCase {
    // Used as the generated test-name suffix, so it may hold only letters, digits and underscores.
    const char* name;
    // Connects the refusing handler.
    std::function<void(DataGrid*)> refuse;
    // The user's steps, after the cell (1, 1) was made current.
    std::function<void(GridHarness*)> act;
    // What the grid shows afterwards.
    std::function<void(DataGrid*)> check;
    // Events that must not come.
    QStringList absent = {};
};

// Typing opens the editor of the current cell. Down then tries to commit the cell and leave the
// row.
void typeAndMoveDown() {
    GridHarness::type(QStringLiteral("new"));
    GridHarness::key(Qt::Key_Down);
}

const CancelCase cancelCases[] = {
    {"ColumnUpdate",
     [](DataGrid* g) {
         // Refusing at beforeColUpdate throws the typed text away: the stored value returns, the
         // cursor stays on row 1, and neither the move nor the row update starts.
         QObject::connect(g, &DataGrid::beforeColUpdate,
                          [](int, const QVariant&, bool& cancel) { cancel = true; });
     },
     [](GridHarness*) { typeAndMoveDown(); },
     [](DataGrid* g) {
         EXPECT_EQ(g->value(1, 1), QVariant(QStringLiteral("b1"))) << "the old value is back";
         EXPECT_EQ(g->currentRow(), 1);
         EXPECT_FALSE(g->columnChanged(1));
     },
     {QStringLiteral("afterColUpdate 1"), QStringLiteral("beforeCellMove"), QStringLiteral("beforeUpdate")}},
    {"CellMove",
     [](DataGrid* g) { QObject::connect(g, &DataGrid::beforeCellMove, [](bool& cancel) { cancel = true; }); },
     [](GridHarness*) { typeAndMoveDown(); },
     [](DataGrid* g) {
         // Refusing the move keeps the committed cell text in the row. The row counts as changed,
         // but no beforeUpdate comes.
         EXPECT_EQ(g->currentRow(), 1) << "the cursor stays";
         EXPECT_EQ(g->currentColumn(), 1);
         EXPECT_EQ(g->text(1, 1), QStringLiteral("new")) << "the typed text stays";
         EXPECT_TRUE(g->rowChanged());
     },
     {QStringLiteral("beforeUpdate")}},
    {"RowUpdate",
     [](DataGrid* g) {
         // The handler may move the cursor before refusing, and the grid keeps that column. The
         // row stays in edit with the new value already in it.
         QObject::connect(g, &DataGrid::beforeUpdate, [g](bool& cancel) {
             g->setCurrentColumn(3);
             cancel = true;
         });
     },
     [](GridHarness*) { typeAndMoveDown(); },
     [](DataGrid* g) {
         EXPECT_EQ(g->currentRow(), 1) << "the row stays in edit";
         EXPECT_EQ(g->currentColumn(), 3) << "where the handler put the cursor";
         EXPECT_TRUE(g->rowChanged());
         EXPECT_EQ(g->value(1, 1), QVariant(QStringLiteral("new")));
     }},
    {"Insert",
     [](DataGrid* g) { QObject::connect(g, &DataGrid::beforeInsert, [](bool& cancel) { cancel = true; }); },
     [](GridHarness* h) {
         // Row 3 is the add-new row of the three-row grid. Typing there raises beforeInsert, and
         // because it is refused, the key is dropped and no row is added.
         h->clickCell(3, 0);
         GridHarness::type(QStringLiteral("x"));
         GridHarness::key(Qt::Key_Up);
     },
     [](DataGrid* g) {
         EXPECT_EQ(g->rows(), 3) << "no row";
         EXPECT_FALSE(g->rowChanged());
         EXPECT_EQ(g->text(3, 0), QString()) << "nothing typed";
     }},
    {"Delete",
     [](DataGrid* g) {
         // Calling cancelUpdate inside the refusal discards the row's pending edit, so row 1
         // returns to its stored values.
         QObject::connect(g, &DataGrid::beforeDelete, [g](bool& cancel) {
             cancel = true;
             g->cancelUpdate();
         });
     },
     [](GridHarness* h) {
         // The typed text is still pending in row 1 when the header click selects that row. That
         // pending edit is what cancelUpdate later throws away.
         GridHarness::type(QStringLiteral("typed"));
         GridHarness::key(Qt::Key_Return);
         // A click 5 px into the vertical header at row 1's position selects the whole row.
         QTest::mouseClick(h->view()->verticalHeader()->viewport(), Qt::LeftButton, {},
                           QPoint(5, h->view()->rowViewportPosition(1) + 5));
         GridHarness::key(Qt::Key_Delete);
     },
     [](DataGrid* g) {
         EXPECT_EQ(g->rows(), 3) << "the row stays";
         EXPECT_EQ(g->value(1, 1), QVariant(QStringLiteral("b1"))) << "as it was stored";
         EXPECT_EQ(g->value(2, 0), QVariant(QStringLiteral("a2")));
         EXPECT_FALSE(g->rowChanged());
     }},
};

} // namespace

// Combines the harness with gtest's parameter interface, so each CancelCase runs on a freshly
// built grid.
class DataGridCancel : public GridHarness, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(DataGridCancel, LeavesTheGridAsTheHandlerWants) {
    const CancelCase& c = GetParam();
    // Adding and deleting are allowed in every case, so only the handler's refusal can stop the
    // Insert and Delete cases.
    grid->setAllowAddNew(true);
    grid->setAllowDelete(true);
    show();
    record();
    // The refusing handler is connected before the start cell is made current. Every case
    // therefore starts from the same state.
    c.refuse(grid);
    startAt(1, 1);
    c.act(this);
    c.check(grid);
    QStringList absent = c.absent;
    // Whatever a case lists, no commit may complete, so the three after-events are forbidden in
    // all cases.
    absent << QStringLiteral("afterUpdate") << QStringLiteral("afterInsert") << QStringLiteral("afterDelete");
    for (const QString& name : absent)
        EXPECT_FALSE(events.contains(name)) << name.toStdString();
}

// Turns each case name into the test suffix, for example
// Each/DataGridCancel.LeavesTheGridAsTheHandlerWants/Delete.
INSTANTIATE_TEST_SUITE_P(Each, DataGridCancel, ::testing::ValuesIn(cancelCases),
                         [](const auto& info) { return std::string(info.param.name); });

class DataGridReentrancy : public GridHarness {
protected:
    // A handler that refills the grid as a window does and goes back to a row.
    void refillOn(void (DataGrid::*signal)(), int row) {
        // Repainting is suspended for the refill, and the cursor is put back with setCurrentRow
        // afterwards. Each row has four !-quoted fields; for example, r = 2 gives
        // "!r2!,!s2!,!t2!,!u2!".
        QObject::connect(grid, signal, [this, row] {
            grid->setRedraw(false);
            grid->removeAll();
            for (int r = 0; r < 4; ++r)
                grid->addItem(QStringLiteral("!r%1!,!s%1!,!t%1!,!u%1!").arg(r));
            grid->setRedraw(true);
            grid->setCurrentRow(row);
        });
    }
};

TEST_F(DataGridReentrancy, RefillInAfterUpdateEndsTheMoveOnTheHandlersRow) {
    // The refill inside afterUpdate replaces the Down move. The cursor ends on the handler's row 3
    // and keeps column 2.
    refillOn(&DataGrid::afterUpdate, 3);
    show();
    record();
    startAt(0, 2);
    type(QStringLiteral("x"));
    key(Qt::Key_Down);
    EXPECT_EQ(events, Events({"beforeColUpdate 2", "afterColUpdate 2", "beforeCellMove", "beforeUpdate",
                              "afterUpdate"}));
    EXPECT_EQ(grid->currentRow(), 3);
    EXPECT_EQ(grid->currentColumn(), 2);
    EXPECT_EQ(grid->text(3, 0), QStringLiteral("r3"));
    events.clear();
    // The next move reports the handler's cell (3, 2) as the one left, so the grid's notion of the
    // previous cell follows the refill.
    key(Qt::Key_Up);
    EXPECT_EQ(events, Events({"beforeCellMove", "rowColChange 3 2"}));
}

TEST_F(DataGridReentrancy, RefillInAfterInsertAndAfterDelete) {
    grid->setAllowAddNew(true);
    grid->setAllowDelete(true);
    refillOn(&DataGrid::afterInsert, 1);
    refillOn(&DataGrid::afterDelete, 2);
    show();
    record();
    // Row 3 is the add-new row. Tabbing past its last column leaves it and commits it as an
    // insert.
    startAt(3, 0);
    type(QStringLiteral("x"));
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    EXPECT_EQ(events.last(), QStringLiteral("afterInsert"));
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->rows(), 4);

    events.clear();
    QTest::mouseClick(view()->verticalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(5, view()->rowViewportPosition(0) + 5));
    key(Qt::Key_Delete);
    // Selecting the row raises events of its own, so only the tail from beforeDelete on is
    // compared.
    EXPECT_EQ(events.mid(events.indexOf(QStringLiteral("beforeDelete"))),
              Events({"beforeDelete", "afterDelete"}));
    // The refill in afterDelete again leaves four rows and puts the cursor on row 2.
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_EQ(grid->rows(), 4);
}

TEST_F(DataGridReentrancy, AfterInsertHandlerMayWriteAndCommitAgain) {
    grid->setAllowAddNew(true);
    show();
    record();
    // The handler writes column 3 of the just-inserted row and commits again. That nested commit
    // raises its own beforeCellMove, beforeUpdate and afterUpdate before the Up move ends on row
    // 2.
    QObject::connect(grid, &DataGrid::afterInsert, [this] {
        grid->setValue(3, QStringLiteral("7"));
        grid->updateRow();
    });
    startAt(3, 0);
    type(QStringLiteral("x"));
    key(Qt::Key_Up);
    EXPECT_EQ(events, Events({"beforeInsert", "beforeColUpdate 0", "afterColUpdate 0", "beforeCellMove",
                              "beforeUpdate", "afterInsert", "beforeCellMove", "beforeUpdate", "afterUpdate",
                              "rowColChange 3 0"}));
    EXPECT_EQ(grid->value(3, 3), QVariant(QStringLiteral("7")));
    EXPECT_EQ(grid->currentRow(), 2);
}
