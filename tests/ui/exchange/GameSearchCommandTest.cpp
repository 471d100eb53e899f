#include "ui/exchange/frmSpielSuchen.h"
#include "ui/main/MainWindowFixture.h"
#include "ui/widgets/MultiColumnCombo.h"
#include "ui/widgets/MultiColumnList.h"

#include <QPushButton>

using GameSearchCommandTest = MainWindowTest;

// The File menu's first entry opens the game search modally over the main window, with its lists filled.
TEST_F(GameSearchCommandTest, FileMenuOpensTheSearchModally) {
    openWindow();
    int leagues = -1;
    bool modal = false;
    // Answers the dialog once it is up and its first paint has filled the lists.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<frmSpielSuchen*>(QApplication::activeModalWidget());
        if (!dialog || dialog->cboLiga->list()->rows() == 0)
            return;
        answer.stop();
        modal = dialog->isModal();
        leagues = dialog->cboLiga->list()->rows();
        dialog->cmdCancel->click();
    });
    answer.start(20);
    form->mnuFile[0]->trigger();
    EXPECT_TRUE(modal);
    EXPECT_GT(leagues, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(form->findChild<frmSpielSuchen*>(), nullptr);
}
