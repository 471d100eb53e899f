// Closing the main window and the commands that would lose a row being typed: the close box runs the exit
// questions, and every command first commits the grid that holds the focus.
#include "core/Localisation.h"
#include "ui/main/MainWindowFixture.h"
#include "ui/widgets/DataGrid.h"

#include <QTabBar>
#include <QTableView>

using frmMainShellClosing = MainWindowTest;

TEST_F(frmMainShellClosing, CloseBoxAsksTheExitQuestionsAndNoKeepsTheWindow) {
    const struct {
        bool game;
        QList<int> answers;
        QList<int> prompts;
        bool ends;
    } cases[] = {
        {false, {vbNo}, {5000}, false},
        {true, {vbNo}, {5112}, false},
        {true, {vbYes, vbNo}, {5112, 5000}, false},
        {true, {vbYes, vbYes}, {5112, 5000}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prompts.size() * 10 + int(c.game));
        if (!form) {
            writeIni(QByteArray());
            openWindow();
        }
        ResetCurrentMatch();
        if (c.game)
            CurrentMatch().Init(openGameNr());
        MsgBoxService::clear();
        for (int a : c.answers)
            MsgBoxService::queueAnswer(a);
        form->close();
        QStringList expected;
        for (int p : c.prompts)
            expected << LoadResString(p);
        EXPECT_EQ(MsgBoxService::shownPrompts(), expected);
        if (c.game)
            EXPECT_EQ(MsgBoxService::shown().first().buttons, vbYesNo | vbQuestion | vbDefaultButton2);
        EXPECT_EQ(processEnds, c.ends ? 1 : 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(form.isNull(), c.ends);
        if (form)
            EXPECT_TRUE(form->isVisible());
    }
}

TEST_F(frmMainShellClosing, ATypedGoalRowIsCommittedBeforeTheCommandRuns) {
    const qint32 nr = openGameNr();
    const struct {
        const char* way;
        std::function<void(frmMain*)> run;
    } ways[] = {
        {"Ctrl+S",
         [](frmMain*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); }},
        {"toolbar Save", [](frmMain* f) { f->tbVellacorButton(4)->trigger(); }},
        {"close box", [](frmMain* f) { f->close(); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        openWindow();
        ResetCurrentMatch();
        CurrentMatch().Init(nr);
        form->SelectTab(2);
        DataGrid* g = form->grdToreHeim;
        // The commit before a command is the grid's own: the goal grid's edit handlers are cut off here.
        QObject::disconnect(g, nullptr, form, nullptr);
        g->view()->setFocus();
        g->setCurrentRow(0);
        g->setCurrentColumn(0);
        QTest::keyClicks(g->view(), QStringLiteral("1234"));
        ASSERT_EQ(g->rows(), 0) << "typed, not yet committed";
        // The row's handler changes the match, so that the save shows whether it ran after the commit.
        int promptsAtCommit = -1;
        QObject::connect(g, &DataGrid::afterInsert, g, [&promptsAtCommit]() {
            promptsAtCommit = static_cast<int>(MsgBoxService::shown().size());
            CurrentMatch().setZuschauer(777);
        });
        MsgBoxService::clear();
        MsgBoxService::queueAnswer(vbNo);
        w.run(form);
        EXPECT_EQ(g->rows(), 1);
        EXPECT_EQ(g->text(0, 0), QStringLiteral("1234"));
        EXPECT_EQ(promptsAtCommit, 0) << "the row is committed before anything is asked";
        if (QByteArray(w.way) != "close box") {
            EXPECT_EQ(openDemo()
                          ->value(QStringLiteral("SELECT Zuschauer FROM tbSpiel WHERE Nr = %1").arg(nr))
                          .toInt(),
                      777);
        } else {
            EXPECT_EQ(MsgBoxService::shownPrompts().first(), LoadResString(5112));
            EXPECT_FALSE(form.isNull());
        }
    }
}

TEST_F(frmMainShellClosing, ARowTheGridRefusesStopsTheCommand) {
    const qint32 nr = openGameNr();
    openWindow();
    CurrentMatch().Init(nr);
    CurrentMatch().setZuschauer(555);
    form->SelectTab(2);
    DataGrid* g = form->grdToreHeim;
    // The refusal is the test's own: the goal grid's edit handlers are cut off here.
    QObject::disconnect(g, nullptr, form, nullptr);
    QObject::connect(g, &DataGrid::beforeUpdate, g, [](bool& cancel) { cancel = true; });
    g->view()->setFocus();
    g->setCurrentRow(0);
    g->setCurrentColumn(0);
    QTest::keyClicks(g->view(), QStringLiteral("1234"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(g->rowChanged()) << "the typed row stays";
    EXPECT_NE(
        openDemo()->value(QStringLiteral("SELECT Zuschauer FROM tbSpiel WHERE Nr = %1").arg(nr)).toInt(), 555)
        << "the save waits for the row";
    // Closing waits as well: nothing is asked, the window stays.
    MsgBoxService::clear();
    form->close();
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
    EXPECT_TRUE(form->isVisible());
}
