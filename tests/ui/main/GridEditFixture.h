#pragma once
// The main window with a demo game loaded for editing its entry grids: the normal-league game with the most
// goals, its goals and penalties removed, three periods of 20:00 without overtime, the second period
// running. Cells are clicked and typed into as a person would; the save-and-send chain is counted.
#include "core/Localisation.h"
#include "core/Seams.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "ui/main/MainWindowFixture.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MaskedEdit.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <QTableView>

class GridEditTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        MsgBoxService::clear();
        auto db = openDemo();
        game = db->value(QStringLiteral(
                             "SELECT s.Nr FROM tbSpiel s JOIN tbTor t ON t.Spiel = s.Nr WHERE s.Liga NOT "
                             "BETWEEN 70 AND 79 GROUP BY s.Nr ORDER BY COUNT(*) DESC, s.Nr"))
                   .toInt();
        ASSERT_GT(game, 0);
        db->exec(QStringLiteral("UPDATE tbSpiel SET Status = 3 WHERE Nr = %1").arg(game));
        for (const char* table : {"tbTor", "tbStrafe"})
            db->exec(QStringLiteral("DELETE FROM %1 WHERE Spiel = %2").arg(QLatin1String(table)).arg(game));
        const QString code =
            db->value(QStringLiteral("SELECT Leitzahl FROM tbSpiel WHERE Nr = %1").arg(game)).toString();
        db.reset();
        openWindow();
        form->mskSpielnummer->setFocus();
        form->mskSpielnummer->setText(QString());
        QTest::keyClicks(form->mskSpielnummer, code);
        QTest::keyClick(form->mskSpielnummer, Qt::Key_Return);
        QCoreApplication::processEvents();
        ASSERT_EQ(CurrentMatch().Nr(), game);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        setPeriods();
        saveChainSteps = std::make_unique<StepRecorder>([this](const QString& step) {
            if (step == QLatin1String("SaveChain"))
                ++saveChains;
        });
    }
    // Three periods of 20:00 without overtime, the second period running, a game of type 1.
    void setPeriods() {
        cMatch& m = CurrentMatch();
        m.setDauerDrittel(2000);
        m.setRegulaerePerioden(3);
        m.setDauerOvertime(0);
        m.setDauerOvertime2(0);
        m.setAnzahlOvertimes(0);
        m.setOvertimes(0);
        m.setStatus(3);
        m.setTypNr(1);
    }
    void TearDown() override {
        MsgBoxService::clear();
        MainWindowTest::TearDown();
    }

    // Shows the page that holds the grid (the save chain's checks may have shown another one).
    void showPageOf(DataGrid* g) {
        for (int page = 0; page < 12 && !g->isVisible(); ++page) {
            form->mnuMatch_Click(page);
            QCoreApplication::processEvents();
        }
    }
    void clickCell(DataGrid* g, int row, int col) {
        showPageOf(g);
        g->view()->setFocus();
        QCoreApplication::processEvents();
        const QRect r = g->view()->visualRect(g->view()->model()->index(row, col));
        QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, r.center());
        QCoreApplication::processEvents();
    }
    // Types into a cell: a click on it, the keys, Tab to leave the cell.
    void typeCell(DataGrid* g, int row, int col, const QString& text) {
        clickCell(g, row, col);
        typeIntoFocus(text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // A player of the side with a jersey number, marked as playing (skip passes over the first ones).
    std::shared_ptr<cPlayer> player(bool home, int skip = 0) {
        for (const auto& p : (home ? CurrentMatch().HeimSpieler() : CurrentMatch().GastSpieler())->NewEnum())
            if (p->SpielerNr() > 0 && skip-- == 0) {
                p->setSpielt(true);
                form->cboSpielerHeim_InitColumnProps();
                form->cboSpielerGast_InitColumnProps();
                return p;
            }
        return nullptr;
    }
    // How often numbered message res was shown.
    int shown(int res) const { return int(MsgBoxService::shownPrompts().count(LoadResString(res))); }

    qint32 game = 0;
    // The save chains run since the game was loaded.
    int saveChains = 0;
    std::unique_ptr<StepRecorder> saveChainSteps;
};
