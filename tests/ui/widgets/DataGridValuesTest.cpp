// What the grid stores: the two write paths, changed flags, Null, the handlers' writes, bad input, and the
// cells linked to a drop-down list.
#include "app/VbError.h"
#include "app/VbHelpers.h"
#include "ui/widgets/GridHarness.h"
#include "ui/widgets/MultiColumnCombo.h"

#include <QAbstractItemView>
#include <QComboBox>

using Events = QStringList;

// The shared harness with no additions; it serves the value tests.
class DataGridValues : public GridHarness {};

TEST_F(DataGridValues, TwoWritePaths) {
    show();
    record();
    grid->setCurrentRow(1);
    // setCellValue writes straight to the store, unlike setValue and setText, which go through the
    // current row's pending edit.
    grid->setCellValue(1, 0, QStringLiteral("X"));
    EXPECT_FALSE(grid->rowChanged()) << "a direct write marks nothing";
    EXPECT_FALSE(grid->columnChanged(0));
    // With nothing pending, updateRow succeeds and raises no events.
    EXPECT_TRUE(grid->updateRow());
    EXPECT_EQ(events, Events()) << "and raises nothing";

    grid->setValue(2, 12);
    grid->setText(3, QStringLiteral("text"));
    EXPECT_TRUE(grid->columnChanged(2));
    EXPECT_TRUE(grid->columnChanged(3));
    EXPECT_FALSE(grid->columnChanged(1));
    EXPECT_EQ(grid->value(2), QVariant(12)) << "the current row with its pending values";
    EXPECT_EQ(grid->text(2), QStringLiteral("12"));
    EXPECT_TRUE(grid->updateRow());
    // Committing the pending values raises beforeCellMove first, then the row update pair.
    EXPECT_EQ(events, Events({"beforeCellMove", "beforeUpdate", "afterUpdate"}));
    // The direct write made earlier is still there after the row update.
    EXPECT_EQ(grid->value(1, 0), QVariant(QStringLiteral("X")));
}

TEST_F(DataGridValues, CancelUpdatePutsBackEveryCellAndDropsAPendingNewRow) {
    grid->setAllowAddNew(true);
    show();
    startAt(0, 0);
    // Three kinds of change are pending at once: setValue on column 1, typed text committed by Tab
    // on column 0, and setText on column 3.
    grid->setValue(1, QStringLiteral("one"));
    type(QStringLiteral("typed"));
    key(Qt::Key_Tab);
    grid->setText(3, QStringLiteral("three"));
    grid->cancelUpdate();
    EXPECT_EQ(grid->value(0, 0), QVariant(QStringLiteral("a0")));
    EXPECT_EQ(grid->value(0, 1), QVariant(QStringLiteral("b0")));
    EXPECT_EQ(grid->value(0, 3), QVariant(QStringLiteral("d0")));
    EXPECT_FALSE(grid->rowChanged());

    // Row 3 comes after the three data rows and is the add-new row; typing there starts a pending
    // new row.
    clickCell(3, 0);
    type(QStringLiteral("new"));
    key(Qt::Key_Tab);
    EXPECT_TRUE(grid->rowChanged());
    grid->cancelUpdate();
    EXPECT_EQ(grid->rows(), 3);
    // Cancelling drops the pending row; the grid still has three rows, with an empty add-new row
    // at index 3.
    EXPECT_TRUE(grid->isAddNewRow(3));
    EXPECT_EQ(grid->text(3, 0), QString());
}

TEST_F(DataGridValues, NullStaysApartFromEmptyText) {
    // Row 3 has an empty first field ("!!") and "x" as its second field.
    grid->addItem(QStringLiteral("!!,!x!"));
    grid->setCellValue(3, 1, QVariant());
    EXPECT_TRUE(Vb::IsNull(grid->value(3, 1))) << "Empty written is stored as Null";
    EXPECT_EQ(grid->value(3, 0), QVariant(QString())) << "an empty field is an empty text";
    EXPECT_FALSE(Vb::IsNull(grid->value(3, 0)));
    EXPECT_EQ(grid->text(3, 1), QString());
    EXPECT_EQ(grid->value(3, 2), QVariant(QString())) << "fields the row text leaves out are empty";
}

TEST_F(DataGridValues, WhatTheColumnHandlerWritesIsStored) {
    auto* players = playerList();
    grid->setColumnDropDown(1, players);
    show();
    QList<QVariant> oldValues;
    QObject::connect(grid, &DataGrid::beforeColUpdate, [&](int c, const QVariant& old, bool&) {
        oldValues << old;
        // Rewriting the active text in beforeColUpdate changes what is stored: the full name
        // resolves to that list row's value 4712, and column 2 is stored upper-cased.
        if (c == 1 && grid->activeText() == QStringLiteral("mül"))
            grid->setActiveText(QStringLiteral("9 - Müller Fritz"));
        if (c == 1 && grid->activeText() == QStringLiteral("nobody"))
            grid->setActiveValue({});
        if (c == 2)
            grid->setActiveText(grid->activeText().toUpper());
    });
    grid->setCellValue(0, 1, QStringLiteral("4711"));
    startAt(0, 1);
    type(QStringLiteral("mül"));
    key(Qt::Key_Tab);
    EXPECT_EQ(grid->value(0, 1), QVariant(QStringLiteral("4712"))) << "the named row's value";
    EXPECT_EQ(grid->text(0, 1), QStringLiteral("9 - Müller Fritz"));
    type(QStringLiteral("abc"));
    key(Qt::Key_Tab);
    EXPECT_EQ(grid->value(0, 2), QVariant(QStringLiteral("ABC")));
    // The second Tab moved to column 3, so two Shift+Tabs return to column 1.
    key(Qt::Key_Tab, Qt::ShiftModifier);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    type(QStringLiteral("nobody"));
    key(Qt::Key_Return);
    EXPECT_TRUE(Vb::IsNull(grid->value(0, 1)));
    EXPECT_EQ(grid->text(0, 1), QString());
    // The old values show what each update replaced: 4711, the fixture's "c0", and the 4712
    // written by the first update.
    EXPECT_EQ(oldValues,
              QList<QVariant>({QStringLiteral("4711"), QStringLiteral("c0"), QStringLiteral("4712")}));
}

TEST_F(DataGridValues, HiddenColumnsAreReadAndWrittenByIndex) {
    grid->setColumnVisible(2, false);
    show();
    EXPECT_EQ(grid->value(1, 2), QVariant(QStringLiteral("c1")));
    grid->setCurrentRow(1);
    grid->setValue(2, QStringLiteral("17"));
    EXPECT_TRUE(grid->columnChanged(2));
    // The stored "17" is found with the integer 17, so the lookup compares across types.
    EXPECT_EQ(grid->rowOfValue(2, 17), 1);
    EXPECT_EQ(grid->rowOfValue(0, QStringLiteral("A2")), 2) << "any letter case";
    EXPECT_EQ(grid->rowOfValue(0, QStringLiteral("none")), -1);
}

TEST_F(DataGridValues, BadInput) {
    // Six fields in a four-column grid: the extra two are dropped. This row lands at index 3.
    grid->addItem(QStringLiteral("!1!,!2!,!3!,!4!,!5!,!6!"));
    // The second field opens with "!" but is never closed, so it takes the rest of the line, comma
    // included.
    grid->addItem(QStringLiteral("!x!,!open,rest"));
    EXPECT_EQ(grid->value(3, 3), QVariant(QStringLiteral("4"))) << "more fields are dropped";
    EXPECT_EQ(grid->value(4, 1), QVariant(QStringLiteral("open,rest"))) << "an open ! takes the rest";
    // Each call gets a column outside 0..3 or a row outside the five rows 0..4, and each must
    // raise subscript out of range.
    expectSubscriptOutOfRange({
        [this] { grid->value(0, 4); },
        [this] { grid->text(0, -1); },
        [this] { grid->setCellValue(0, 9, 1); },
        [this] { grid->setColumnWidth(4, 100); },
        [this] { grid->setColumnLocked(-1, true); },
        [this] { grid->columnCaption(12); },
        [this] { grid->setCellStyleSet(0, 5, QStringLiteral("x")); },
        [this] { grid->setColumnDropDown(4, nullptr); },
        [this] { grid->value(7, 0); },
        [this] { grid->setCurrentRow(40); },
        [this] { grid->rowOfValue(4, 1); },
    });
    grid->addStyleSet({QStringLiteral("Twice"), QColor(Qt::red), {}, {}});
    // The name differs from the one above only in letter case, so this set replaces it rather than
    // being added.
    grid->addStyleSet({QStringLiteral("twice"), QColor(Qt::blue), {}, {}});
    ASSERT_EQ(grid->styleSets().size(), 1);
    EXPECT_EQ(*grid->styleSets().first().fore, QColor(Qt::blue));
}

// Fixture with column 1 linked to the player drop-down and made 3000 twips wide.
class DataGridDropDown : public GridHarness {
protected:
    void SetUp() override {
        GridHarness::SetUp();
        players = playerList();
        grid->setColumnDropDown(1, players);
        grid->setColumnWidth(1, 3000);
    }
    // The open editor of a linked cell.
    QComboBox* editorCombo() const {
        // The visible combo box in the viewport is the open editor; when none is open, the helper
        // returns null.
        for (QComboBox* combo : view()->viewport()->findChildren<QComboBox*>())
            if (combo->isVisible())
                return combo;
        return nullptr;
    }
    MultiColumnDropDown* players = nullptr;
};

// A linked cell stores the list's value and shows the name, looked up when painted.
TEST_F(DataGridDropDown, ShownNameAndStoredValue) {
    const struct {
        QString stored;
        QString shown;
    } cases[] = {
        {QStringLiteral("4712"), QStringLiteral("9 - Müller Fritz")},
        {QStringLiteral("815"), QStringLiteral("815")},
        {QStringLiteral("0"), QString()},
        {QString(), QString()},
    };
    // A stored value found in the list shows that row's name. A value the list lacks, such as 815,
    // shows as it is; "0" and empty show nothing. The stored value never changes.
    for (const auto& c : cases) {
        grid->setCellValue(0, 1, c.stored);
        EXPECT_EQ(grid->text(0, 1), c.shown) << c.stored.toStdString();
        EXPECT_EQ(grid->value(0, 1), QVariant(c.stored));
        EXPECT_EQ(view()->model()->index(0, 1).data().toString(), c.shown);
    }
    grid->setCellValue(0, 1, gridtext::null());
    EXPECT_EQ(grid->text(0, 1), QString());

    // Minutes 0 are a name of their own.
    auto* minutes = new MultiColumnDropDown(window.get());
    minutes->list()->setColumns({QStringLiteral("Name"), QStringLiteral("Nr")});
    // Here the list has a row whose value is 0, so a stored 0 shows that row's name instead of
    // nothing.
    minutes->list()->addItem(QStringLiteral("!0 (PS)!,!0!"));
    minutes->list()->addItem(QStringLiteral("!2!,!2!"));
    grid->setColumnDropDown(2, minutes);
    grid->setCellValue(1, 2, 0);
    EXPECT_EQ(grid->text(1, 2), QStringLiteral("0 (PS)"));

    // A refilled list changes the names.
    grid->setCellValue(0, 1, QStringLiteral("4713"));
    players->list()->removeAll();
    // Only the list changed, not the cell, so the name is looked up when it is read.
    players->list()->addItem(QStringLiteral("!12 - Meier Maximilian!,!4713!"));
    EXPECT_EQ(grid->text(0, 1), QStringLiteral("12 - Meier Maximilian"));
}

TEST_F(DataGridDropDown, ChoiceFromThePopupGivesNameAndValue) {
    show();
    int dropDowns = 0;
    QObject::connect(players, &MultiColumnDropDown::dropDown, [&] { ++dropDowns; });
    grid->setCellValue(2, 1, QStringLiteral("4711"));
    startAt(2, 1);
    // Alt+Down opens the list, and dropDown is raised once.
    key(Qt::Key_Down, Qt::AltModifier);
    QComboBox* combo = editorCombo();
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->view()->isVisible());
    EXPECT_EQ(dropDowns, 1);
    QAbstractItemView* popup = combo->view();
    // Down moves from the current 4711 to the next row, 4712, and Return picks it; the Return that
    // follows commits the editor.
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    key(Qt::Key_Return);
    EXPECT_EQ(grid->value(2, 1), QVariant(QStringLiteral("4712")));
    EXPECT_EQ(grid->text(2, 1), QStringLiteral("9 - Müller Fritz"));
}

TEST_F(DataGridDropDown, TypedNonNameKeepsItsTextWithAnEmptyValue) {
    show();
    startAt(0, 1);
    type(QStringLiteral("Gast"));
    key(Qt::Key_Tab);
    // "Gast" matches no name, so the value becomes Null while the typed text is still shown.
    EXPECT_TRUE(Vb::IsNull(grid->value(0, 1)));
    EXPECT_EQ(grid->text(0, 1), QStringLiteral("Gast"));
    key(Qt::Key_Tab, Qt::ShiftModifier);
    type(QStringLiteral("7 - muster hans"));
    key(Qt::Key_Tab);
    EXPECT_EQ(grid->value(0, 1), QVariant(QStringLiteral("4711"))) << "a name in any letter case";
    // The match ignores letter case, but the text shown is the list's own spelling.
    EXPECT_EQ(grid->text(0, 1), QStringLiteral("7 - Muster Hans"));
}

TEST_F(DataGridDropDown, DetachedColumnShowsRawValuesAndTakesAnyText) {
    grid->setCellValue(0, 1, QStringLiteral("4711"));
    grid->setColumnDropDown(1, nullptr);
    EXPECT_EQ(grid->columnDropDown(1), nullptr);
    EXPECT_EQ(grid->text(0, 1), QStringLiteral("4711"));
    show();
    startAt(1, 1);
    type(QStringLiteral("free"));
    key(Qt::Key_Return);
    // Without a list the typed text itself becomes the stored value.
    EXPECT_EQ(grid->value(1, 1), QVariant(QStringLiteral("free")));
    grid->setColumnDropDown(1, players);
    // Relinking brings the name lookup back for the stored 4711.
    EXPECT_EQ(grid->text(0, 1), QStringLiteral("7 - Muster Hans"));
}

// The player-cell rule of the windows: a text that fits no player empties the cell; the list is detached
// during the update and attached again after it.
TEST_F(DataGridDropDown, HandlerDetachesAndAttachesAgain) {
    show();
    // QPointer clears itself if the drop-down is destroyed while it is detached.
    QPointer<MultiColumnDropDown> saved;
    QObject::connect(grid, &DataGrid::beforeColUpdate, [&](int c, const QVariant&, bool&) {
        // A negative row means no list entry begins with the typed text. The handler then clears
        // the value and detaches the list so that the text is not looked up; afterColUpdate puts
        // the same list back.
        if (c == 1 && players->list()->rowStartingWith(grid->activeText()) < 0) {
            grid->setActiveValue({});
            saved = grid->columnDropDown(1);
            grid->setColumnDropDown(1, nullptr);
        }
    });
    QObject::connect(grid, &DataGrid::afterColUpdate, [&](int c) {
        if (c == 1 && !grid->columnDropDown(1))
            grid->setColumnDropDown(1, saved);
    });
    grid->setCellValue(0, 1, QStringLiteral("4711"));
    startAt(0, 1);
    type(QStringLiteral("zz"));
    key(Qt::Key_Return);
    EXPECT_TRUE(Vb::IsNull(grid->value(0, 1)));
    EXPECT_EQ(grid->text(0, 1), QString());
    EXPECT_EQ(grid->columnDropDown(1), players);
}

TEST_F(DataGridDropDown, EditorNeverCompletesTypedText) {
    show();
    startAt(0, 1);
    type(QStringLiteral("7 - Mu"));
    QComboBox* combo = editorCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("7 - Mu"));
    // The editor has no completer, so "7 - Mu" is not completed to a full name.
    EXPECT_EQ(combo->completer(), nullptr);
    key(Qt::Key_Return);
    EXPECT_EQ(grid->text(0, 1), QStringLiteral("7 - Mu"));
    EXPECT_EQ(players->list()->rows(), 3) << "typing adds no row to the list";
}

TEST_F(DataGridDropDown, DropDownFiresBeforeThePopupAndThePopupShowsItsRows) {
    show();
    int rowsWhenShown = -1;
    // The handler runs before the popup is shown and refills the list, so the popup shows the two
    // new rows.
    QObject::connect(players, &MultiColumnDropDown::dropDown, [&] {
        EXPECT_FALSE(editorCombo() && editorCombo()->view()->isVisible()) << "before the popup";
        players->list()->removeAll();
        players->list()->addItem(QStringLiteral("!21 - Neu Nina!,!4800!"));
        players->list()->addItem(QStringLiteral("!22 - Neu Nora!,!4801!"));
    });
    startAt(1, 1);
    type(QStringLiteral("x"));
    QComboBox* combo = editorCombo();
    ASSERT_NE(combo, nullptr);
    combo->showPopup();
    rowsWhenShown = combo->view()->model()->rowCount();
    EXPECT_EQ(rowsWhenShown, 2);
    EXPECT_EQ(combo->currentText(), QStringLiteral("x")) << "the typed text stays";
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    key(Qt::Key_Return);
    // Down followed by Return picked the first of the refilled rows, and Return committed it.
    EXPECT_EQ(grid->value(1, 1), QVariant(QStringLiteral("4800"))) << "the first row, as none was marked";

    // A disabled drop-down shows names but opens no list.
    players->setEnabled(false);
    // Alt+Down on a disabled drop-down opens no list, but the cell still shows the name looked up
    // from it.
    key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(editorCombo() && editorCombo()->view()->isVisible());
    EXPECT_EQ(grid->text(1, 1), QStringLiteral("21 - Neu Nina"));
}

TEST_F(DataGridDropDown, TheArrowOfTheCurrentCellOpensTheList) {
    show();
    startAt(0, 1);
    const QRect cell = view()->visualRect(view()->model()->index(0, 1));
    // A click 4 px inside the right edge of the current cell hits the drop-down arrow.
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 4, cell.center().y()));
    QComboBox* combo = editorCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->view()->isVisible());
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    // The first Esc closes the popup; the second goes to the editor, which now has focus, and
    // cancels the edit.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(grid->text(0, 1), QStringLiteral("b0")) << "nothing chosen, nothing changed";
    EXPECT_FALSE(grid->rowChanged());
}
