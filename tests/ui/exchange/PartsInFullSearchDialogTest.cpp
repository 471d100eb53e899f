// Where the game search opens: in the middle of the screen, as much room above it as below and left as right.
#include "ui/exchange/GameSearchAnswer.h"
#include "ui/main/MainWindowFixture.h"

#include <QScreen>

using PartsInFullSearchDialogTest = MainWindowTest;

TEST_F(PartsInFullSearchDialogTest, TheSearchOpensCentredOnTheScreen) {
    openWindow();
    // The main window elsewhere: the dialog takes the screen's middle, not its owner's.
    form->move(0, 0);
    QRect placed;
    QRect avail;
    GameSearchAnswer answer([&](frmSpielSuchen* dialog) {
        // The whole window, its frame included.
        placed = dialog->frameGeometry();
        avail = dialog->screen()->availableGeometry();
        dialog->cmdCancel->click();
    });
    form->mnuFile[0]->trigger();
    ASSERT_TRUE(answer.answered);
    ASSERT_TRUE(avail.contains(placed)) << "the dialog fits the screen";
    const int above = placed.top() - avail.top();
    const int below = avail.bottom() - placed.bottom();
    const int left = placed.left() - avail.left();
    const int right = avail.right() - placed.right();
    EXPECT_LE(std::abs(above - below), 1) << above << " above, " << below << " below";
    EXPECT_LE(std::abs(left - right), 1) << left << " left, " << right << " right";
}
