// Keys, clicks and the window around the grid: navigation, Delete, check boxes, buttons, double-clicks,
// the window's shortcuts, Enter and Esc, and a disabled grid.
#include "ui/widgets/GridHarness.h"

#include <QDialog>
#include <QShortcut>

using Events = QStringList;

// Fixture for key and mouse tests; it adds a click on the row selector to the shared grid harness.
class DataGridKeys : public GridHarness {
protected:
    // Clicks 5 px right of and below the top-left corner of the row's header section, so the click
    // lands inside that section; rowViewportPosition gives the row's top in viewport coordinates,
    // so the row has to be scrolled into view.
    void pressRowSelector(int row) {
        QTest::mouseClick(view()->verticalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(5, view()->rowViewportPosition(row) + 5));
    }
};

// Six columns, with column 1 hidden and column 3 locked; Tab and the arrow keys have to step over
// both.
TEST_F(DataGridKeys, NavigationSkipsHiddenAndLockedColumns) {
    grid->setColumnCount(6);
    grid->setColumnVisible(1, false);
    grid->setColumnLocked(3, true);
    show();
    startAt(0, 0);
    QList<int> visited;
    for (int i = 0; i < 4; ++i) {
        key(Qt::Key_Tab);
        // Encodes the cell as row*10+column, so 10 means row 1, column 0: the fourth Tab leaves
        // column 5 and wraps to the next row.
        visited << grid->currentRow() * 10 + grid->currentColumn();
    }
    EXPECT_EQ(visited, QList<int>({2, 4, 5, 10}));
    // From (1,0), Right skips hidden column 1 to reach 2, then skips locked column 3 to reach 4;
    // three Lefts go 4→2→0 and then stay at 0.
    key(Qt::Key_Right);
    EXPECT_EQ(grid->currentColumn(), 2);
    key(Qt::Key_Right);
    EXPECT_EQ(grid->currentColumn(), 4);
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    EXPECT_EQ(grid->currentColumn(), 0) << "no wrap into the row before";
    EXPECT_EQ(grid->currentRow(), 1);

    // A click still makes a locked cell current; it takes no typing.
    clickCell(1, 3);
    EXPECT_EQ(grid->currentColumn(), 3);
    type(QStringLiteral("x"));
    EXPECT_EQ(grid->text(1, 3), QStringLiteral("d1"));
    EXPECT_FALSE(grid->rowChanged());
}

// A dirty row on the last cell (2,3): Tab commits the column, then the row, and then hands focus
// out of the grid.
TEST_F(DataGridKeys, TabPastTheLastRowLeavesTheGrid) {
    show();
    record();
    startAt(2, 3);
    type(QStringLiteral("v"));
    key(Qt::Key_Tab);
    // The order matters: the column update comes before the cell move, and the row update
    // completes before focus is lost.
    EXPECT_EQ(events, Events({"beforeColUpdate 3", "afterColUpdate 3", "beforeCellMove", "beforeUpdate",
                              "afterUpdate", "lostFocus"}));
    EXPECT_EQ(focused(), button);
}

TEST_F(DataGridKeys, DeleteOnASelectedRow) {
    grid->setAllowDelete(true);
    show();
    record();
    // One handler serves both cases: it cancels while refuse is true and lets the delete through
    // after refuse is set to false.
    bool refuse = true;
    QObject::connect(grid, &DataGrid::beforeDelete, [&](bool& cancel) { cancel = refuse; });
    startAt(0, 0);
    // A current cell without a selected row is not enough, so Delete raises nothing.
    key(Qt::Key_Delete);
    EXPECT_EQ(events, Events()) << "no row selected";
    pressRowSelector(1);
    EXPECT_EQ(grid->selectedRows(), QList<int>({1}));
    events.clear();
    // The handler cancels, so only beforeDelete is raised and all three rows remain.
    key(Qt::Key_Delete);
    EXPECT_EQ(events, Events({"beforeDelete"}));
    EXPECT_EQ(grid->rows(), 3);
    refuse = false;
    events.clear();
    key(Qt::Key_Delete);
    EXPECT_EQ(events, Events({"beforeDelete", "afterDelete"}));
    // Row 1 is gone and the old row 2 ("a2") moves up to index 1; the current row index stays 1
    // and the selection is cleared.
    EXPECT_EQ(grid->rows(), 2);
    EXPECT_EQ(grid->text(1, 0), QStringLiteral("a2"));
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_TRUE(grid->selectedRows().isEmpty());

    // Inside an editor Delete edits the text.
    events.clear();
    clickCell(0, 1);
    type(QStringLiteral("ab"));
    // Home puts the caret before "a", so Delete removes that character and leaves "b"; the row
    // delete is never raised.
    key(Qt::Key_Home);
    key(Qt::Key_Delete);
    key(Qt::Key_Return);
    EXPECT_EQ(grid->text(0, 1), QStringLiteral("b"));
    EXPECT_FALSE(events.contains(QStringLiteral("beforeDelete")));

    // Without AllowDelete nothing happens.
    grid->setAllowDelete(false);
    // A row is selected here, so the row itself is no obstacle; only AllowDelete is off.
    pressRowSelector(0);
    events.clear();
    key(Qt::Key_Delete);
    EXPECT_EQ(events, Events());
}

// Read-only does not block the delete request; the cancelling handler is what keeps all three
// rows.
TEST_F(DataGridKeys, ReadOnlyGridRaisesBeforeDeleteToo) {
    grid->setReadOnly(true);
    grid->setAllowDelete(true);
    show();
    record();
    QObject::connect(grid, &DataGrid::beforeDelete, [](bool& cancel) { cancel = true; });
    startAt(2, 1);
    key(Qt::Key_Delete);
    EXPECT_EQ(events, Events({"beforeDelete"}));
    EXPECT_EQ(grid->rows(), 3);
}

// Columns 1 and 2 are check boxes; only column 1 can be edited, because column 2 is locked.
TEST_F(DataGridKeys, CheckBoxesToggleOnlyWhileUnlocked) {
    grid->setColumnStyle(1, ColumnStyle::CheckBox);
    grid->setColumnStyle(2, ColumnStyle::CheckBox);
    grid->setColumnLocked(2, true);
    for (int r = 0; r < 3; ++r) {
        // Every check cell starts unchecked ("0"); a checked cell stores "-1", as the click below
        // shows.
        grid->setCellValue(r, 1, QStringLiteral("0"));
        grid->setCellValue(r, 2, QStringLiteral("0"));
    }
    show();
    record();
    bool swallowSpace = false;
    QObject::connect(grid, &DataGrid::keyPress, [&](int& ascii) {
        events << QStringLiteral("keyPress %1").arg(ascii);
        if (ascii == 32 && swallowSpace)
            ascii = 0;
    });
    startAt(0, 0);
    clickCell(0, 1);
    EXPECT_EQ(grid->value(0, 1), QVariant(QStringLiteral("-1")));
    key(Qt::Key_Space);
    EXPECT_EQ(grid->value(0, 1), QVariant(QStringLiteral("0")));
    swallowSpace = true;
    // With swallowSpace set, the handler sets ascii to 0 and the toggle does not happen.
    key(Qt::Key_Space);
    EXPECT_EQ(grid->value(0, 1), QVariant(QStringLiteral("0"))) << "the handler swallowed Space";

    events.clear();
    clickCell(0, 2);
    swallowSpace = false;
    key(Qt::Key_Space);
    EXPECT_EQ(grid->value(0, 2), QVariant(QStringLiteral("0"))) << "a locked check box does not toggle";
    // Moving from (0,1) to (0,2) raises the move and reports the previous cell (0,1); after the
    // click, Space on the locked box raises only keyPress and no column update.
    EXPECT_EQ(events, Events({"beforeCellMove", "rowColChange 0 1", "click", "keyPress 32"}));
    // The model's check state follows the stored "0", so the painted box agrees with value().
    EXPECT_EQ(view()->model()->index(0, 1).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

TEST_F(DataGridKeys, ButtonCellAndDoubleClick) {
    grid->setColumnStyle(3, ColumnStyle::Button);
    show();
    record();
    clickCell(2, 3);
    // On the first click the grid gains focus, rowColChange reports -1 -1 because no cell was
    // current yet, and the button event comes before click.
    EXPECT_EQ(events, Events({"gotFocus", "rowColChange -1 -1", "cellButtonClick 3", "click"}));
    EXPECT_EQ(grid->currentRow(), 2) << "the row is current when the button's handler runs";

    events.clear();
    doubleClickCell(1, 0);
    EXPECT_TRUE(events.endsWith(QStringLiteral("dblClick")));
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 0);
    // Waiting past the double-click interval gives any delayed editor a chance to open before
    // focus is checked.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    EXPECT_EQ(focused(), view()) << "a double-click opens no editor";
}

TEST_F(DataGridKeys, SingleClickOnTheCurrentCellOpensItsEditor) {
    show();
    startAt(1, 2);
    clickCell(1, 2);
    // Polled rather than checked at once, because the editor may appear only after the event loop
    // runs.
    QTRY_VERIFY(focused() != view());
    type(QStringLiteral("Z"));
    key(Qt::Key_Return);
    // The existing "c1" is kept and Z is appended, so the click opens the editor without clearing
    // its text.
    EXPECT_EQ(grid->text(1, 2), QStringLiteral("c1Z")) << "the click keeps the text to edit";
}

TEST_F(DataGridKeys, FunctionKeysAndCtrlTabReachTheWindow) {
    QStringList fired;
    for (int k = Qt::Key_F2; k <= Qt::Key_F8; ++k) {
        auto* shortcut = new QShortcut(QKeySequence(k), window.get());
        QObject::connect(shortcut, &QShortcut::activated,
                         [&fired, k] { fired << QStringLiteral("F%1").arg(k - Qt::Key_F1 + 1); });
    }
    auto* paging = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), window.get());
    QObject::connect(paging, &QShortcut::activated, [&fired] { fired << QStringLiteral("Ctrl+Tab"); });
    show();
    startAt(0, 1);
    key(Qt::Key_F2);
    EXPECT_EQ(focused(), view()) << "F2 starts no edit";
    key(Qt::Key_F4);
    key(Qt::Key_Tab, Qt::ControlModifier);
    // Typing opens an editor; the F8 and Ctrl+Tab that follow must still reach the window's
    // shortcuts from inside it.
    type(QStringLiteral("e"));
    key(Qt::Key_F8);
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(fired, QStringList({"F2", "F4", "Ctrl+Tab", "F8", "Ctrl+Tab"}));
    // Ctrl+Tab goes to the window's shortcut and does not move the grid's current column.
    EXPECT_EQ(grid->currentColumn(), 1);
}

TEST_F(DataGridKeys, EnterAndEscRaiseKeyPressAndGoOnToTheDialog) {
    QDialog dialog;
    auto* dialogGrid = new DataGrid(&dialog);
    dialogGrid->setColumnCount(2);
    // One row whose fields are "a" and "b"; each field is wrapped in "!".
    dialogGrid->addItem(QStringLiteral("!a!,!b!"));
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    // Being the default button means Enter reaches it once the grid passes the key on.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(dialogGrid);
    layout->addWidget(ok);
    QList<int> keys;
    bool swallow = true;
    QObject::connect(dialogGrid, &DataGrid::keyPress, [&](int& ascii) {
        keys << ascii;
        if (swallow)
            ascii = 0;
    });
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialogGrid->setFocus();
    dialogGrid->setCurrentRow(0);
    int result = -1;
    QObject::connect(&dialog, &QDialog::finished, [&](int r) { result = r; });
    QTest::keyClick(dialogGrid->view(), Qt::Key_Escape);
    QTest::keyClick(dialogGrid->view(), Qt::Key_Return);
    // Esc and Return reach keyPress as 27 and 13; the handler zeroes them, so the dialog neither
    // rejects nor accepts.
    EXPECT_EQ(keys, QList<int>({27, 13}));
    EXPECT_TRUE(dialog.isVisible()) << "swallowed";

    // Esc in an editor drops the typed text only.
    swallow = false;
    // X opens an editor on (0,0); the Esc then goes to that editor, which now has focus.
    QTest::keyClick(dialogGrid->view(), Qt::Key_X);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    // The typed "x" is dropped and the cell keeps "a"; the dialog stays open, so this Esc did not
    // reach the dialog.
    EXPECT_EQ(dialogGrid->text(0, 0), QStringLiteral("a"));
    QTest::keyClick(dialogGrid->view(), Qt::Key_Return);
    EXPECT_EQ(result, QDialog::Accepted) << "Enter went on to the default button";
}

TEST_F(DataGridKeys, DisabledGridTakesNoInput) {
    grid->setColumnStyle(1, ColumnStyle::CheckBox);
    show();
    grid->setCurrentRow(0);
    grid->setEnabled(false);
    record();
    // A click, keyboard focus, typing and an arrow key all produce no events on the disabled grid,
    // and nothing in the row changes.
    clickCell(1, 1);
    view()->setFocus();
    type(QStringLiteral("abc"));
    key(Qt::Key_Down);
    EXPECT_EQ(events, Events());
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->text(0, 0), QStringLiteral("a0"));
    EXPECT_FALSE(grid->rowChanged());
}

TEST_F(DataGridKeys, KeyDownSeesEveryKeyAndCanSwallowIt) {
    show();
    QList<int> codes;
    QObject::connect(grid, &DataGrid::keyDown, [&](int& code, Qt::KeyboardModifiers) {
        codes << code;
        // The Left arrow arrives as 37, as the expected list below shows; setting the code to 0
        // stops the move.
        if (code == 37)
            code = 0;
    });
    startAt(1, 1);
    key(Qt::Key_Left);
    EXPECT_EQ(grid->currentColumn(), 1) << "swallowed";
    key(Qt::Key_Down);
    type(QStringLiteral("a"));
    key(Qt::Key_Delete);
    // keyDown also sees the typed letter (65 for "a") and the Delete pressed inside the editor
    // (46).
    EXPECT_EQ(codes, QList<int>({37, 40, 65, 46}));
}

TEST_F(DataGridKeys, HeaderClickAndTheFirstVisibleRow) {
    // Sixty rows on top of the fixture's three, so the view has to scroll.
    for (int r = 0; r < 60; ++r)
        grid->addItem(QStringLiteral("!x%1!").arg(r));
    show();
    record();
    QTest::mouseClick(view()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(view()->columnViewportPosition(2) + 5, 5));
    EXPECT_EQ(events.last(), QStringLiteral("headerClick 2"));
    EXPECT_EQ(events.count(QStringLiteral("headerClick 2")), 1);
    // The window shows only part of the 63 rows, so the visible count falls between these bounds.
    EXPECT_GT(grid->visibleRowCount(), 3);
    EXPECT_LT(grid->visibleRowCount(), 40);
    grid->setFirstVisibleRow(20);
    EXPECT_EQ(grid->firstVisibleRow(), 20);
    // Row 20 is now at the top: the pixel row y=1 of the viewport belongs to it.
    EXPECT_EQ(view()->rowAt(1), 20);
}
