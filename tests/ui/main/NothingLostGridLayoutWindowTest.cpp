// Loading games one after another in one main window, answering every question with its default: the grids
// change which columns they show from game to game and fit them into their pages without ending the program.
#include "ui/main/MainWindowFixture.h"

#include <QHeaderView>
#include <QTableView>

namespace {

class NothingLostGridLayoutTestWindow : public MainWindowTest {
protected:
    void typeCode(const QString& code) {
        // The game-number box is on the first page.
        form->SelectTab(1);
        form->mskSpielnummer->setFocus();
        form->mskSpielnummer->setText(QString());
        QTest::keyClicks(form->mskSpielnummer, code);
        QTest::keyClick(form->mskSpielnummer, Qt::Key_Return);
        QCoreApplication::processEvents();
        // The offscreen platform activates the progress window too: the activation goes back, as a window
        // manager gives it.
        form->activateWindow();
        QTest::qWaitForWindowActive(form);
    }
};

TEST_F(NothingLostGridLayoutTestWindow, ThreeGamesInARowLoadAndEveryGridFitsItsPage) {
    // A game of a category with revoked goals, one of another league, then the first league again.
    const QStringList games{QStringLiteral("110007"), QStringLiteral("310001"), QStringLiteral("110003")};
    for (const QString& game : games)
        ASSERT_EQ(
            openDemo()->count(QStringLiteral("SELECT COUNT(*) FROM tbSpiel WHERE Leitzahl = '%1'").arg(game)),
            1)
            << game.toStdString();
    openWindow();
    for (const QString& game : games) {
        SCOPED_TRACE(game.toStdString());
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        typeCode(game);
        ASSERT_EQ(CurrentMatch().Leitzahl(), game);
        for (int tab = 1; tab <= 7; ++tab) {
            form->SelectTab(tab);
            QCoreApplication::processEvents();
        }
        for (DataGrid* grid : form->findChildren<DataGrid*>()) {
            const QHeaderView* header = grid->view()->horizontalHeader();
            for (int c = 0; c < header->count(); ++c)
                EXPECT_GE(header->sectionSize(c), 0) << grid->objectName().toStdString() << " column " << c;
        }
    }
    EXPECT_EQ(processEnds, 0);
}

} // namespace
