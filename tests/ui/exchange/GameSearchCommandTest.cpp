#include "ui/exchange/GameSearchAnswer.h"
#include "ui/main/MainWindowFixture.h"

#include <QPushButton>

using GameSearchCommandTest = MainWindowTest;

// The File menu's first entry opens the game search modally over the main window, with its lists filled.
TEST_F(GameSearchCommandTest, FileMenuOpensTheSearchModally) {
    openWindow();
    int leagues = -1;
    bool modal = false;
    GameSearchAnswer answer([&](frmSpielSuchen* dialog) {
        modal = dialog->isModal();
        leagues = dialog->cboLiga->list()->rows();
        dialog->cmdCancel->click();
    });
    form->mnuFile[0]->trigger();
    EXPECT_TRUE(answer.answered);
    EXPECT_TRUE(modal);
    EXPECT_GT(leagues, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(form->findChild<frmSpielSuchen*>(), nullptr);
}
