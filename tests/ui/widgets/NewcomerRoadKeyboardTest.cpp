// The grid and the text boxes at the keyboard, as a scorer uses them: Enter in the last cell of an edited row
// stores the row and goes on, a cell's drop-down opens with one click, Alt+Down or F4, and Ctrl+A selects
// the text of the cell or box instead of running the window's command on those keys, which still runs from
// anywhere else.
#include "ui/widgets/GridHarness.h"
#include "ui/widgets/MultiColumnCombo.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QShortcut>
#include <functional>

namespace {

class NewcomerRoadKeyboardTest : public GridHarness {
protected:
    // The open cell editor's combo box, or none.
    QComboBox* editorCombo() const {
        for (QComboBox* combo : view()->viewport()->findChildren<QComboBox*>())
            if (combo->isVisible())
                return combo;
        return nullptr;
    }
    bool listOpen() const {
        QComboBox* combo = editorCombo();
        return combo && combo->view()->isVisible();
    }
    // A shortcut of the window on the key, counting how often it runs.
    int* windowShortcut(const QKeySequence& keys) {
        auto* shortcut = new QShortcut(keys, window.get());
        auto* count = new int(0);
        counts.emplace_back(count);
        QObject::connect(shortcut, &QShortcut::activated, [count] { ++*count; });
        return count;
    }
    std::vector<std::unique_ptr<int>> counts;
};

} // namespace

TEST_F(NewcomerRoadKeyboardTest, EnterInTheLastCellOfAnEditedRowStoresIt) {
    record();
    show();
    const struct {
        const char* name;
        std::function<void(NewcomerRoadKeyboardTest*)> edit;
        bool stored;
        int row;
        int col;
    } cases[] = {
        {"typed into the last cell",
         [](auto*) {
             type(QStringLiteral("x"));
             key(Qt::Key_Return);
         },
         true, 2, 0},
        {"the row edited before, Enter on the last cell",
         [](auto* t) {
             t->grid->setCurrentColumn(2);
             type(QStringLiteral("y"));
             key(Qt::Key_Tab);
             key(Qt::Key_Return);
         },
         true, 2, 0},
        {"nothing edited: Enter goes on to the window", [](auto*) { key(Qt::Key_Return); }, false, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startAt(1, 3);
        c.edit(this);
        EXPECT_EQ(events.contains(QStringLiteral("afterUpdate")), c.stored)
            << events.join(", ").toStdString();
        EXPECT_EQ(grid->currentRow(), c.row);
        EXPECT_EQ(grid->currentColumn(), c.col);
    }
    EXPECT_EQ(grid->text(1, 3), QStringLiteral("x"));
    EXPECT_EQ(grid->text(1, 2), QStringLiteral("y"));

    // Enter in a cell before the last stores the cell only; the row waits.
    startAt(0, 1);
    type(QStringLiteral("z"));
    key(Qt::Key_Return);
    EXPECT_FALSE(events.contains(QStringLiteral("afterUpdate")));
    EXPECT_TRUE(events.contains(QStringLiteral("afterColUpdate 1")));
    EXPECT_EQ(grid->currentRow(), 0);
}

TEST_F(NewcomerRoadKeyboardTest, ADropDownOpensWithOneClickAltDownAndF4) {
    grid->setColumnDropDown(1, playerList());
    int* f4 = windowShortcut(QKeySequence(Qt::Key_F4));
    show();
    // A click on the arrow at the right end of a list cell.
    const auto clickArrow = [](NewcomerRoadKeyboardTest* t, int row) {
        const QRect cell = t->view()->visualRect(t->view()->model()->index(row, 1));
        QTest::mouseClick(t->view()->viewport(), Qt::LeftButton, {},
                          QPoint(cell.right() - 4, cell.center().y()));
    };
    const struct {
        const char* name;
        int startCol;
        int row;
        std::function<void(NewcomerRoadKeyboardTest*)> open;
    } cases[] = {
        {"F4", 1, 0, [](auto*) { key(Qt::Key_F4); }},
        {"Alt+Down", 1, 0, [](auto*) { key(Qt::Key_Down, Qt::AltModifier); }},
        {"a click on the arrow of the current cell", 1, 0, [&](auto* t) { clickArrow(t, 0); }},
        {"a click on the arrow of another cell of the row", 2, 0, [&](auto* t) { clickArrow(t, 0); }},
        {"a click on the arrow's place in another row", 2, 1, [&](auto* t) { clickArrow(t, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startAt(0, c.startCol);
        ASSERT_FALSE(listOpen());
        c.open(this);
        EXPECT_TRUE(QTest::qWaitFor([&] { return listOpen(); }, 5000));
        QApplication::processEvents();
        EXPECT_TRUE(listOpen()) << "the list stays open";
        EXPECT_EQ(grid->currentRow(), c.row);
        EXPECT_EQ(grid->currentColumn(), 1);
        QTest::keyClick(editorCombo()->view(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !listOpen(); }, 5000));
        key(Qt::Key_Escape);
    }
    EXPECT_EQ(*f4, 0) << "the cell took F4";
    // F4 in a cell without a list, or in the open editor of such a cell, is the window's.
    startAt(0, 2);
    key(Qt::Key_F4);
    EXPECT_EQ(*f4, 1);
    // In the open editor of the list cell, F4 opens the list too.
    startAt(1, 1);
    type(QStringLiteral("M"));
    ASSERT_NE(editorCombo(), nullptr);
    key(Qt::Key_F4);
    EXPECT_TRUE(QTest::qWaitFor([&] { return listOpen(); }, 5000));
    EXPECT_EQ(*f4, 1);
}

TEST_F(NewcomerRoadKeyboardTest, CtrlASelectsTheTextOfACellOrBoxAndRunsTheCommandElsewhere) {
    int* command = windowShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    auto* remarks = new QPlainTextEdit(window.get());
    window->layout()->addWidget(remarks);
    show();
    // A cell: its editor opens with the whole text selected, and typing replaces it.
    startAt(1, 2);
    key(Qt::Key_A, Qt::ControlModifier);
    auto* line = qobject_cast<QLineEdit*>(focused());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->selectedText(), QStringLiteral("c1"));
    type(QStringLiteral("neu"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->text(1, 2), QStringLiteral("neu"));
    // An open cell editor.
    startAt(2, 2);
    type(QStringLiteral("abc"));
    key(Qt::Key_A, Qt::ControlModifier);
    line = qobject_cast<QLineEdit*>(focused());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->selectedText(), QStringLiteral("abc"));
    key(Qt::Key_Escape);
    // A text box.
    textBox->setText(QStringLiteral("Meier Urs"));
    textBox->setFocus();
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(textBox->selectedText(), QStringLiteral("Meier Urs"));
    // A box of several lines.
    remarks->setPlainText(QStringLiteral("Spiel\nunterbrochen"));
    remarks->setFocus();
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(remarks->textCursor().selectedText(),
              QStringLiteral("Spiel") + QChar(QChar::ParagraphSeparator) + QStringLiteral("unterbrochen"));
    EXPECT_EQ(*command, 0);
    // Elsewhere the window's command runs.
    button->setFocus();
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(*command, 1);
}
