// The order of the grid's events for the user's edits, moves, focus changes and the calls from code.
#include "ui/widgets/GridHarness.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

using Events = QStringList;

// The harness cells hold a column letter plus the row number; for example, b0 is at (0, 1) and c1
// at (1, 2).
class DataGridEvents : public GridHarness {};

TEST_F(DataGridEvents, EditThenMoveToAnotherRow) {
    show();
    record();
    QVariant oldValue;
    QString typedText;
    // Inside beforeColUpdate, the argument is still the stored value, while activeText already
    // returns the typed text.
    QObject::connect(grid, &DataGrid::beforeColUpdate, [&](int, const QVariant& old, bool&) {
        oldValue = old;
        typedText = grid->activeText();
    });
    int columnAtMove = -1;
    QString cellAtMove;
    // At beforeCellMove the cursor is still on the old column, but the cell already shows the
    // committed text.
    QObject::connect(grid, &DataGrid::beforeCellMove, [&](bool&) {
        columnAtMove = grid->currentColumn();
        cellAtMove = grid->text(0, 1);
    });
    int rowAfter = -1;
    QObject::connect(grid, &DataGrid::rowColChange, [&](int, int) { rowAfter = grid->currentRow(); });

    clickCell(0, 1);
    // The first click raises gotFocus and reports -1 -1, the position before any cell was current.
    EXPECT_EQ(events, Events({"gotFocus", "rowColChange -1 -1", "click"}));
    events.clear();
    type(QStringLiteral("xy"));
    key(Qt::Key_Down);

    // Leaving the row runs the whole chain: the cell commit, the move, and the row commit. Then
    // rowColChange names the cell left, (0, 1), while currentRow is already 1.
    EXPECT_EQ(events, Events({"beforeColUpdate 1", "afterColUpdate 1", "beforeCellMove", "beforeUpdate",
                              "afterUpdate", "rowColChange 0 1"}));
    EXPECT_EQ(oldValue, QVariant(QStringLiteral("b0")));
    EXPECT_EQ(typedText, QStringLiteral("xy"));
    EXPECT_EQ(columnAtMove, 1);
    EXPECT_EQ(cellAtMove, QStringLiteral("xy"));
    EXPECT_EQ(rowAfter, 1);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->value(0, 1), QVariant(QStringLiteral("xy")));
    EXPECT_FALSE(grid->rowChanged());
}

TEST_F(DataGridEvents, MoveWithinTheRowKeepsTheRowInEdit) {
    show();
    record();
    startAt(1, 0);
    type(QStringLiteral("q"));
    // Left only moves the caret inside the open editor.
    key(Qt::Key_Left);
    EXPECT_EQ(events, Events()) << "the arrows move in the editor's text";
    // Tab stays in row 1, so the cell is committed and the move raised, but no row update follows.
    // The row stays changed, with only column 0 marked.
    key(Qt::Key_Tab);
    EXPECT_EQ(events,
              Events({"beforeColUpdate 0", "afterColUpdate 0", "beforeCellMove", "rowColChange 1 0"}));
    EXPECT_TRUE(grid->rowChanged());
    EXPECT_TRUE(grid->columnChanged(0));
    EXPECT_FALSE(grid->columnChanged(1));
}

TEST_F(DataGridEvents, AddNewRowRaisesBeforeInsertAtTheFirstKeyAndAfterInsertOnly) {
    grid->setAllowAddNew(true);
    show();
    record();
    QStringList keysSeen;
    // keyPress sees every character, the first one included, while beforeInsert comes only once.
    QObject::connect(grid, &DataGrid::keyPress, [&](int& ascii) { keysSeen << QString(QChar(ascii)); });
    // With add-new on, the index equal to rows() is the empty extra row: 3 here, for three stored
    // rows.
    EXPECT_TRUE(grid->isAddNewRow(3));
    EXPECT_EQ(grid->rows(), 3);
    startAt(3, 0);
    type(QStringLiteral("n"));
    EXPECT_EQ(events, Events({"beforeInsert"}));
    EXPECT_TRUE(grid->isAddNewRow(grid->currentRow()));
    type(QStringLiteral("ew"));
    EXPECT_EQ(events, Events({"beforeInsert"}));
    EXPECT_EQ(keysSeen, QStringList({"n", "e", "w"}));
    key(Qt::Key_Up);
    // Leaving the new row commits it as an insert. afterInsert takes the place of afterUpdate, the
    // count goes to 4, and the empty row moves to index 4.
    EXPECT_EQ(events, Events({"beforeInsert", "beforeColUpdate 0", "afterColUpdate 0", "beforeCellMove",
                              "beforeUpdate", "afterInsert", "rowColChange 3 0"}));
    EXPECT_EQ(grid->rows(), 4);
    EXPECT_EQ(grid->value(3, 0), QVariant(QStringLiteral("new")));
    EXPECT_TRUE(grid->isAddNewRow(4));
    EXPECT_EQ(grid->currentRow(), 2);
}

TEST_F(DataGridEvents, TabGoesOverTheRowEndAndCommitsTheRow) {
    // With column 3 locked, column 2 is the last one Tab reaches. Tab from it wraps to column 0 of
    // the next row and commits the row.
    grid->setColumnLocked(3, true);
    show();
    record();
    startAt(0, 2);
    type(QStringLiteral("t"));
    key(Qt::Key_Tab);
    EXPECT_EQ(events, Events({"beforeColUpdate 2", "afterColUpdate 2", "beforeCellMove", "beforeUpdate",
                              "afterUpdate", "rowColChange 0 2"}));
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 0);
    events.clear();
    // Shift+Tab over the row start goes to the previous row's last unlocked column. Nothing is
    // pending, so only the move is raised.
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(events, Events({"beforeCellMove", "rowColChange 1 0"}));
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentColumn(), 2);
}

TEST_F(DataGridEvents, FocusToAButtonCommitsTheRowBeforeTheButtonsClick) {
    show();
    record();
    startAt(2, 3);
    type(QStringLiteral("z"));
    // The commit completes before lostFocus and the button's click, so a click handler sees the
    // stored value.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(events, Events({"beforeColUpdate 3", "afterColUpdate 3", "beforeCellMove", "beforeUpdate",
                              "afterUpdate", "lostFocus", "buttonClick"}));
    EXPECT_EQ(grid->value(2, 3), QVariant(QStringLiteral("z")));
    EXPECT_FALSE(grid->rowChanged());
}

TEST_F(DataGridEvents, FocusToTheGridsOwnEditorIsNoLoss) {
    show();
    record();
    startAt(0, 0);
    // The editor that takes the focus is a child of the grid, so no lostFocus is raised.
    type(QStringLiteral("e"));
    EXPECT_EQ(events, Events());
    EXPECT_NE(focused(), view());
    EXPECT_TRUE(grid->isAncestorOf(focused()));
}

// A modal box of a before-update handler takes the focus to another window: that commits nothing again.
TEST_F(DataGridEvents, ModalBoxFromBeforeUpdateDoesNotCommitAgain) {
    show();
    record();
    QObject::connect(grid, &DataGrid::beforeUpdate, [this](bool&) {
        // The box is a child of the harness window and runs its own loop inside beforeUpdate.
        QDialog box(window.get());
        auto* ok = new QPushButton(QStringLiteral("OK"), &box);
        QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
        // Answered once the box is up and modal, however long that takes.
        QTimer answer;
        // Polls every 20 ms until the box is the active modal widget and visible, then stops and
        // clicks OK. The click therefore never lands before exec has started.
        QObject::connect(&answer, &QTimer::timeout, ok, [&box, &answer, ok] {
            if (QApplication::activeModalWidget() != &box || !box.isVisible())
                return;
            answer.stop();
            ok->setFocus();
            ok->click();
        });
        answer.start(20);
        box.exec();
    });
    startAt(1, 1);
    type(QStringLiteral("m"));
    key(Qt::Key_Down);
    // The focus moving to the box and back must start no second commit and raise no lostFocus.
    EXPECT_EQ(events.count(QStringLiteral("beforeUpdate")), 1);
    EXPECT_EQ(events.count(QStringLiteral("afterUpdate")), 1);
    EXPECT_EQ(events.count(QStringLiteral("lostFocus")), 0);
    EXPECT_EQ(grid->currentRow(), 2);

    // Reactivating the window shows that the grid commits normally after the box.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    view()->setFocus();
    events.clear();
    type(QStringLiteral("n"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(events, Events({"beforeColUpdate 1", "afterColUpdate 1", "beforeCellMove", "beforeUpdate",
                              "afterUpdate", "lostFocus", "buttonClick"}));
}

TEST_F(DataGridEvents, UpdateRowFromCodeRunsWhatIsPending) {
    show();
    record();
    grid->setCurrentRow(1);
    EXPECT_EQ(events, Events());
    // With nothing pending, updateRow returns true and raises nothing.
    EXPECT_TRUE(grid->updateRow());
    EXPECT_EQ(events, Events()) << "nothing pending";
    // setValue(column, value) writes into the current row and marks it changed. updateRow then
    // raises the same chain as leaving the row, without rowColChange.
    grid->setValue(2, QStringLiteral("v"));
    EXPECT_TRUE(grid->rowChanged());
    EXPECT_TRUE(grid->updateRow());
    EXPECT_EQ(events, Events({"beforeCellMove", "beforeUpdate", "afterUpdate"}));
    EXPECT_FALSE(grid->rowChanged());

    // An open editor is committed first.
    view()->setFocus();
    events.clear();
    type(QStringLiteral("w"));
    // With an editor open, updateRow first commits its cell.
    EXPECT_TRUE(grid->updateRow());
    EXPECT_EQ(events, Events({"beforeColUpdate " + QString::number(grid->currentColumn()),
                              "afterColUpdate " + QString::number(grid->currentColumn()), "beforeCellMove",
                              "beforeUpdate", "afterUpdate"}));
    EXPECT_EQ(grid->value(grid->currentColumn()), QVariant(QStringLiteral("w")));
}

TEST_F(DataGridEvents, MovesFromCodeRaiseBeforeCellMoveAndRowColChange) {
    show();
    record();
    grid->setCurrentRow(0);
    EXPECT_EQ(events, Events()) << "no cell to leave";
    // Setting the column alone moves from (0, 0), which rowColChange reports. The following row
    // change then reports (0, 2).
    grid->setCurrentColumn(2);
    grid->setCurrentRow(2);
    EXPECT_EQ(events, Events({"beforeCellMove", "rowColChange 0 0", "beforeCellMove", "rowColChange 0 2"}));
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_EQ(grid->currentColumn(), 2);
}

TEST_F(DataGridEvents, RowsFromCodeRaiseNothing) {
    show();
    record();
    grid->setCurrentRow(1);
    // addItem appends a row, and addRow with index 0 inserts at the top. The current row shifts
    // from 1 to 2 with its data, and neither call raises events.
    grid->addItem(QStringLiteral("!x!,!y!,!z!,!w!"));
    grid->addRow({QStringLiteral("1"), QStringLiteral("2")}, 0);
    grid->setCellValue(0, 3, QStringLiteral("direct"));
    EXPECT_EQ(grid->currentRow(), 2) << "the cursor stays on its row";
    EXPECT_EQ(grid->text(2, 0), QStringLiteral("a1"));
    // After removeAll no row is current, which is reported as -1.
    grid->removeAll();
    EXPECT_EQ(events, Events());
    EXPECT_EQ(grid->rows(), 0);
    EXPECT_EQ(grid->currentRow(), -1);
}

TEST_F(DataGridEvents, CheckBoxToggleIsOneCompleteCellEdit) {
    // A checkbox cell toggles between "0" and "-1". Each toggle is a full cell commit without a
    // move.
    grid->setColumnStyle(2, ColumnStyle::CheckBox);
    grid->setCellValue(0, 2, QStringLiteral("0"));
    show();
    record();
    // The click that makes the cell current also toggles it.
    clickCell(0, 2);
    EXPECT_EQ(events,
              Events({"gotFocus", "rowColChange -1 -1", "beforeColUpdate 2", "afterColUpdate 2", "click"}));
    EXPECT_EQ(grid->value(0, 2), QVariant(QStringLiteral("-1")));
    EXPECT_TRUE(grid->columnChanged(2));
    events.clear();
    key(Qt::Key_Space);
    EXPECT_EQ(events, Events({"beforeColUpdate 2", "afterColUpdate 2"}));
    EXPECT_EQ(grid->value(0, 2), QVariant(QStringLiteral("0")));
}

TEST_F(DataGridEvents, ReadOnlyGridSelectsRowsAndTakesNoTyping) {
    // In read-only mode, clicks and arrows select whole rows and typing is dropped.
    grid->setReadOnly(true);
    show();
    record();
    clickCell(1, 2);
    EXPECT_EQ(grid->selectedRows(), QList<int>({1}));
    type(QStringLiteral("abc"));
    key(Qt::Key_Down);
    EXPECT_EQ(grid->selectedRows(), QList<int>({2}));
    EXPECT_EQ(grid->text(1, 2), QStringLiteral("c1"));
    EXPECT_FALSE(events.contains(QStringLiteral("beforeColUpdate 2")));
}
