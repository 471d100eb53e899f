// The multi-column list and the combo box over it.
#include "app/VbError.h"
#include "support/TestHome.h"
#include "ui/widgets/GridText.h"
#include "ui/widgets/MultiColumnCombo.h"
#include "ui/widgets/MultiColumnList.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

// setColumns makes column 0 the display column and column 1 the value column. addItem drops fields
// beyond the column count and leaves missing ones empty. rowOfValue matches the int 4711 against
// the stored "4711". rowOfText is exact but ignores letter case, umlauts included, and returns the
// first match. rowStartingWith matches a prefix in any case.
TEST(MultiColumnList, RowsAndLookUps) {
    MultiColumnList list;
    list.setColumns({QStringLiteral("Name"), QStringLiteral("Nr")});
    EXPECT_EQ(list.displayColumn(), 0);
    EXPECT_EQ(list.valueColumn(), 1);
    list.addItem(QStringLiteral("!0 (PS)!,!0!"));
    list.addItem(QStringLiteral("!Müller!,!4711!,!dropped!"));
    list.addItem(QStringLiteral("!Meier!"));
    list.addRow({QStringLiteral("müller"), QStringLiteral("4712")});
    EXPECT_EQ(list.rows(), 4);
    // "Meier" has only one field, so its value cell is an empty string, not an invalid variant.
    EXPECT_EQ(list.cell(2, 1), QVariant(QString())) << "a missing field is empty";
    EXPECT_EQ(list.rowOfValue(4711), 1);
    EXPECT_EQ(list.rowOfValue(QStringLiteral("4712")), 3);
    EXPECT_EQ(list.rowOfValue(0), 0);
    // An invalid variant and gridtext::null() both find nothing.
    EXPECT_EQ(list.rowOfValue(QVariant()), -1);
    EXPECT_EQ(list.rowOfValue(gridtext::null()), -1);
    EXPECT_EQ(list.rowOfValue(QString()), -1) << "no match for an empty value, though row 2 has one";
    EXPECT_EQ(list.rowOfText(QStringLiteral("MÜLLER")), 1) << "the first, in any letter case";
    EXPECT_EQ(list.rowOfText(QStringLiteral("Müll")), -1) << "exact";
    EXPECT_EQ(list.rowStartingWith(QStringLiteral("me")), 2);
    EXPECT_EQ(list.displayText(1), QStringLiteral("Müller"));
    EXPECT_EQ(list.value(1), QVariant(QStringLiteral("4711")));
    // The stored int 99 is then found by value.
    list.setCell(1, 1, 99);
    EXPECT_EQ(list.rowOfValue(99), 1);
    // After the columns are swapped, the value and text look-ups follow the new columns.
    list.setValueColumn(0);
    list.setDisplayColumn(1);
    EXPECT_EQ(list.rowOfValue(QStringLiteral("meier")), 2);
    EXPECT_EQ(list.rowOfText(QStringLiteral("99")), 1);
    // Each index here is out of range (column 2 of two, row 4 of four, a negative column, display
    // column 5, row 9), and every one must raise the subscript error.
    expectSubscriptOutOfRange({[&] { list.cell(0, 2); }, [&] { list.cell(4, 0); },
                               [&] { list.setColumnVisible(-1, true); }, [&] { list.setDisplayColumn(5); },
                               [&] { list.setCell(9, 0, 1); }});
    list.removeAll();
    EXPECT_EQ(list.rows(), 0);
    // Once the rows are emptied, value look-ups return -1.
    EXPECT_EQ(list.rowOfValue(99), -1);
}

// A combo over a three-column list whose hidden number and club columns sit beside the shown team
// name. `events` records click and change in the order they fire.
class MultiColumnComboBox : public TestHome {
protected:
    void SetUp() override {
        TestHome::SetUp();
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        combo = new MultiColumnCombo(window.get());
        combo->setObjectName(QStringLiteral("cboTeam"));
        other = new QLineEdit(window.get());
        layout->addWidget(combo);
        layout->addWidget(other);
        // Three columns per team: number (hidden), display text, club (hidden).
        combo->list()->setColumns({QStringLiteral("Nr"), QStringLiteral("Team"), QStringLiteral("Club")});
        combo->list()->setColumnVisible(0, false);
        combo->list()->setColumnVisible(2, false);
        combo->list()->setDisplayColumn(1);
        // Filling runs before the handlers are connected, so the rows put in here leave `events`
        // empty.
        fill();
        QObject::connect(combo, &MultiColumnCombo::click, [this] { events << QStringLiteral("click"); });
        QObject::connect(combo, &MultiColumnCombo::change, [this] { events << QStringLiteral("change"); });
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The focus goes to the combo so typed keys reach its edit box.
        combo->setFocus();
    }
    void TearDown() override {
        window.reset();
        TestHome::TearDown();
    }
    // Clears the list and adds four teams with redraw off. A test calls it again to refill the
    // combo.
    void fill() {
        combo->setRedraw(false);
        combo->list()->removeAll();
        combo->list()->addItem(QStringLiteral("!101!,!Bern-Elite A!,!12!"));
        combo->list()->addItem(QStringLiteral("!102!,!Biel-Novizen!,!13!"));
        combo->list()->addItem(QStringLiteral("!103!,!Bülach-Junioren!,!14!"));
        combo->list()->addItem(QStringLiteral("!104!,!Chur-Elite B!,!15!"));
        combo->setRedraw(true);
    }
    static void type(const QString& text) { typeIntoFocus(text); }

    std::unique_ptr<QWidget> window;
    MultiColumnCombo* combo = nullptr;
    QLineEdit* other = nullptr;
    QStringList events;
};

// Typing moves the current row to the first team whose name starts with the text, in any case
// ("bü" finds row 2), and keeps the typed text. A text with no match leaves the row, and an empty
// box clears it. The three typed characters and three backspaces make six change events, and
// typing raises no click.
TEST_F(MultiColumnComboBox, TypedPrefixMovesTheCurrentRowAndKeepsTheText) {
    EXPECT_EQ(combo->currentRow(), -1);
    EXPECT_EQ(combo->text(), QString()) << "filling puts no text in";
    type(QStringLiteral("bü"));
    EXPECT_EQ(combo->text(), QStringLiteral("bü"));
    EXPECT_EQ(combo->currentRow(), 2);
    EXPECT_EQ(combo->columnValue(0), QVariant(QStringLiteral("103")));
    EXPECT_EQ(combo->columnText(2), QStringLiteral("14"));
    type(QStringLiteral("x"));
    EXPECT_EQ(combo->text(), QStringLiteral("büx"));
    EXPECT_EQ(combo->currentRow(), 2) << "no match leaves the row";
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(combo->currentRow(), -1) << "an empty box has no row";
    EXPECT_EQ(combo->columnValue(0), QVariant());
    EXPECT_EQ(events.count(QStringLiteral("change")), 6);
    EXPECT_FALSE(events.contains(QStringLiteral("click")));
}

// Neither Return nor Enter nor leaving the box adds the typed text as a row, even when it matches
// an existing name.
TEST_F(MultiColumnComboBox, EnterAndTypingNeverAddRows) {
    type(QStringLiteral("Neues Team"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    type(QStringLiteral("Chur-Elite B"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_EQ(combo->list()->rows(), 4);
    EXPECT_EQ(combo->count(), 4);
    other->setFocus();
    EXPECT_EQ(combo->list()->rows(), 4);
    EXPECT_FALSE(events.contains(QStringLiteral("click")));
}

// The open list is a table view that hides the same columns as the list. From no row, Down goes to
// row 0 and then to row 1, and Return closes the list, makes row 1 current, puts its name in the
// box and raises one click.
TEST_F(MultiColumnComboBox, ListShowsTheVisibleColumnsAndAChoiceMakesItsRowCurrent) {
    combo->setListOpen(true);
    auto* view = qobject_cast<QTableView*>(combo->view());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible());
    EXPECT_TRUE(view->isColumnHidden(0));
    EXPECT_FALSE(view->isColumnHidden(1));
    EXPECT_TRUE(view->isColumnHidden(2));
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(combo->currentRow(), 1);
    EXPECT_EQ(combo->text(), QStringLiteral("Biel-Novizen"));
    EXPECT_EQ(events, QStringList({"click"}));

    // Typing while the list is open still goes into the box.
    combo->setListOpen(true);
    // Typing while the list is open is appended to the box's text.
    type(QStringLiteral("x"));
    EXPECT_EQ(combo->text(), QStringLiteral("Biel-Novizenx"));
    combo->setListOpen(false);
}

// Down from no row goes to row 0, then to 1, and Up goes back to 0. The text follows the row, and
// each of the three arrows raises a click.
TEST_F(MultiColumnComboBox, ArrowsMoveThroughTheRows) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(combo->currentRow(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(combo->currentRow(), 0);
    EXPECT_EQ(combo->text(), QStringLiteral("Bern-Elite A"));
    EXPECT_EQ(events.count(QStringLiteral("click")), 3);
}

TEST_F(MultiColumnComboBox, RememberedRowIsRestoredAfterARefill) {
    combo->setCurrentRow(3);
    // Making a row current from code does not set the text, so the name is copied from column 1
    // here.
    combo->setText(combo->columnText(1));
    const int remembered = combo->currentRow();
    // A refill clears the current row but keeps the text, so the remembered index is set again by
    // hand.
    fill();
    EXPECT_EQ(combo->currentRow(), -1);
    EXPECT_EQ(combo->text(), QStringLiteral("Chur-Elite B")) << "the box keeps its text";
    combo->setCurrentRow(remembered);
    EXPECT_EQ(combo->columnValue(0), QVariant(QStringLiteral("104")));
    EXPECT_EQ(combo->text(), QStringLiteral("Chur-Elite B"));
    combo->setCurrentRow(0);
    EXPECT_EQ(combo->text(), QStringLiteral("Chur-Elite B")) << "moving the row from code leaves the text";
    // Row 4 lies past the four rows, so it raises VbError.
    EXPECT_THROW(combo->setCurrentRow(4), VbError);
}

// Delete empties the box and clears the row with a single change, and leaves the list's cells
// untouched. With no current row, setColumnValue writes nowhere.
TEST_F(MultiColumnComboBox, DeleteEmptiesTheBoxAndLeavesNoRow) {
    combo->setCurrentRow(1);
    combo->setText(QStringLiteral("Biel-Novizen"));
    events.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_EQ(combo->text(), QString());
    EXPECT_EQ(combo->currentRow(), -1);
    EXPECT_EQ(combo->list()->cell(1, 0), QVariant(QStringLiteral("102"))) << "the list is not touched";
    EXPECT_EQ(events, QStringList({"change"}));
    combo->setColumnValue(0, 5);
    EXPECT_EQ(combo->list()->cell(1, 0), QVariant(QStringLiteral("102"))) << "no row to write into";
}

TEST_F(MultiColumnComboBox, KeyDownCanSwallowAndFocusIsReported) {
    QObject::connect(combo, &MultiColumnCombo::gotFocus, [this] { events << QStringLiteral("got"); });
    QObject::connect(combo, &MultiColumnCombo::lostFocus, [this] { events << QStringLiteral("lost"); });
    // Codes 13 (Enter) and 65 (the A key in either case) are set to 0 and swallowed, so typing
    // "aBa" leaves only "B".
    QObject::connect(combo, &MultiColumnCombo::keyDown, [](int& code, Qt::KeyboardModifiers) {
        if (code == 13 || code == 65)
            code = 0;
    });
    type(QStringLiteral("aBa"));
    EXPECT_EQ(combo->text(), QStringLiteral("B"));
    events.clear();
    other->setFocus();
    // Moving the focus out and back reports lost and then got.
    combo->setFocus();
    EXPECT_EQ(events, QStringList({"lost", "got"}));
    // Column 3 lies past the three columns, so it raises VbError.
    EXPECT_THROW(combo->columnValue(3), VbError);
}
