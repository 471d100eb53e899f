// The start/stop window and the assignment dialog are built when first needed, not at the main window's
// load: the start builds neither, and a window opened later through the main window's toolbar or event
// buttons shows and records exactly what the same window built at the start does. Each case runs the same
// clicks twice, once with the window built right after the load and once built by the click that opens it,
// and compares what the window shows and what the database holds.
#include "clock/GameClock.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "ui/clock/ClockWindowFixture.h"
#include "ui/clock/ClockWindows.h"
#include "ui/main/IncidentFixture.h"
#include "ui/widgets/DataGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

namespace {

// A control's look as the live indicator and the clock leave it.
QString Look(const QWidget* w) {
    return QString::number(int(w->isEnabled())) + QLatin1Char('|') +
           QString::number(int(w->isVisibleTo(w->window()))) + QLatin1Char('|') +
           w->property("BackColor").toString() + QLatin1Char('|') + w->styleSheet();
}

// The rows of a grid as shown: the texts of its visible columns.
QStringList Shown(const DataGrid* grid) {
    QStringList rows;
    for (int r = 0; r < grid->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->columnVisible(c))
                cells << grid->text(r, c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The column colours that the main window gives the log grids (the time columns and the period).
QStringList ColumnColours(const DataGrid* grid) {
    QStringList colours;
    for (int c : {2, 3, 4})
        colours << grid->columnForeColor(c).name() + QLatin1Char('/') + grid->columnBackColor(c).name() +
                       QLatin1Char('/') + QString::number(grid->columnLocked(c));
    return colours;
}

class PlainQtSpeedClockWindowsTest : public IncidentWindowTest {
protected:
    // A game of today in its first period, five minutes after its start, with the Start/Stopp input.
    void openGameOfToday() {
        openWindow();
        nr = openGameNr();
        SetUpGameOfToday(nr);
    }
    QStringList storedEntries() const {
        return openDemo()->rows(QStringLiteral("SELECT ZeitTyp || '|' || Zeit || '|' || Periode || '|' || "
                                               "RealZeitUTC || '|' || Status || '|' || AktionsTyp || '|' || "
                                               "IsDeleted FROM tbSpielZeit WHERE Spiel = %1 ORDER BY "
                                               "RealZeitUTC, ZeitTyp")
                                    .arg(nr));
    }
    qint32 nr = 0;
    frmStartStoppButton* builtStartStopp() const {
        return form->findChild<frmStartStoppButton*>(QStringLiteral("frmStartStoppButton"));
    }
    QToolButton* toolbarButton(int position) const {
        return qobject_cast<QToolButton*>(
            form->tbVellacor->widgetForAction(form->tbVellacorButton(position)));
    }
    // What the start/stop window shows.
    static QStringList Showing(const frmStartStoppButton* w) {
        return {w->windowTitle(),
                w->lblTimer->text(),
                w->lblPeriod->text(),
                w->lblRealTimeInfo->text(),
                w->sbButton->currentMessage(),
                w->chkAdjustRealtime->text(),
                QString::number(w->chkAdjustRealtime->isChecked()),
                QString::number(w->chkSimulationTime->isVisibleTo(w)),
                Look(w->cmdTimer),
                Look(w->cmdTimerMinus),
                Look(w->cmdUndo),
                Look(w->chkAdjustRealtime),
                QString::number(w->cmdTimer->property("Images").toList().value(0).toInt()),
                w->picStartStopp->palette().color(QPalette::Window).name()};
    }
    frmGameTimes* builtDialog() const {
        return form->findChild<frmGameTimes*>(QStringLiteral("frmGameTimes"));
    }
    // What the assignment dialog shows.
    static QStringList Showing(const frmGameTimes* d) {
        QStringList seen{d->windowTitle(),
                         QString::number(d->isVisible()),
                         QString::number(d->tbsOptions->count()),
                         QString::number(d->tbsOptions->currentIndex()),
                         d->grdGameTime->caption(),
                         d->chkTransferOnOff->text(),
                         QString::number(d->chkTransferOnOff->isChecked()),
                         Look(d->chkTransferOnOff),
                         Look(d->cmdDelete),
                         Look(d->cmdAssign),
                         Look(d->grdGameTime),
                         d->sbGameTimes->currentMessage()};
        seen << ColumnColours(d->grdGameTime);
        for (int i = 0; i < d->cboStatus->count(); ++i)
            seen << d->cboStatus->itemText(i);
        seen << Shown(d->grdGameTime);
        return seen;
    }
    static void clickRow(DataGrid* grid, int row) {
        QTableView* view = grid->view();
        const QRect cell = view->visualRect(view->model()->index(row, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

TEST_F(PlainQtSpeedClockWindowsTest, TheStartBuildsTheGameClockButNeitherOtherClockWindow) {
    openWindow();
    EXPECT_EQ(builtStartStopp(), nullptr);
    EXPECT_EQ(form->findChild<frmGameTimes*>(QStringLiteral("frmGameTimes")), nullptr);
    auto* clock = form->findChild<frmCounter*>(QStringLiteral("frmCounter"));
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock, CounterForm);
    EXPECT_FALSE(clock->isVisible());
    // The clock runs from the start: the toolbar's twin shows its caption.
    EXPECT_EQ(form->cmdTimer->text(), clock->cmdTimer->text());
    EXPECT_EQ(form->cmdTimer->isEnabled(), clock->cmdTimer->isEnabled());

    // The toolbar's clock window button shows the game clock window without building the others.
    form->tbVellacorButton(30)->trigger();
    EXPECT_TRUE(clock->isVisible());
    EXPECT_EQ(builtStartStopp(), nullptr);
    EXPECT_EQ(form->findChild<frmGameTimes*>(QStringLiteral("frmGameTimes")), nullptr);
}

TEST_F(PlainQtSpeedClockWindowsTest, StartStopWindowOpenedByTheToolbarShowsAndRecordsAsOneBuiltAtTheStart) {
    QList<QStringList> runs;
    for (const bool builtAtStart : {true, false}) {
        SCOPED_TRACE(builtAtStart ? "built at the start" : "built by the toolbar");
        openGameOfToday();
        openDemo()->exec(QStringLiteral("DELETE FROM tbSpielZeit WHERE Spiel = %1").arg(nr));
        if (builtAtStart)
            ASSERT_NE(TheClockWindows()->StartStopp(), nullptr);
        else
            EXPECT_EQ(builtStartStopp(), nullptr);
        // The clock switch of the toolbar with the Start/Stopp input brings the start/stop window up.
        QToolButton* clockSwitch = toolbarButton(29);
        ASSERT_NE(clockSwitch, nullptr);
        ASSERT_TRUE(clockSwitch->isEnabled());
        QTest::mouseClick(clockSwitch, Qt::LeftButton);
        frmStartStoppButton* window = builtStartStopp();
        ASSERT_NE(window, nullptr);
        // The real-time line follows a one-second tick of the wall clock: the runs tick it themselves before
        // each look, so that a slow machine shows both the same.
        GameClock& clock = CounterForm->Clock();
        clock.RealTime->stop();
        const auto look = [&clock, window] {
            clock.RealTime_Timer();
            return Showing(window);
        };
        EXPECT_EQ(window, StartStoppForm);
        EXPECT_TRUE(window->isVisible());
        QStringList seen = look();
        EXPECT_EQ(window->lblTimer->text(), CounterForm->cmdTimer->text());

        // Its big button starts the clock and writes the Start entry.
        ASSERT_TRUE(window->cmdTimer->isEnabled());
        QTest::mouseClick(window->cmdTimer, Qt::LeftButton);
        EXPECT_TRUE(CounterForm->Clock().IsRunning());
        seen << look() << storedEntries();
        ASSERT_FALSE(storedEntries().isEmpty());
        EXPECT_TRUE(storedEntries().first().startsWith(QStringLiteral("1|0|1|")));

        // Its undo takes the Start back after the question.
        MsgBoxService::clear();
        MsgBoxService::queueAnswer(vbYes);
        QTest::mouseClick(window->cmdUndo, Qt::LeftButton);
        EXPECT_EQ(MsgBoxService::shownPrompts().value(0), LoadResString(2850) + QLatin1Char('?'));
        seen << look() << storedEntries() << MsgBoxService::shownPrompts();
        runs << seen;
        // The next run starts from the stored game alone.
        closeWindow();
        ResetCurrentMatch();
        openDemo()->exec(QStringLiteral("DELETE FROM tbSpielZeit WHERE Spiel = %1").arg(nr));
    }
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[1].join(QLatin1Char('\n')).toStdString(), runs[0].join(QLatin1Char('\n')).toStdString());
}

TEST_F(PlainQtSpeedClockWindowsTest,
       AssignmentDialogOpenedByTheEventsButtonShowsAndRecordsAsOneBuiltAtTheStart) {
    const QString game = prepareGame();
    nr = value(QStringLiteral("SELECT Nr FROM tbSpiel WHERE Leitzahl = '%1'").arg(game)).toInt();
    QList<QStringList> runs;
    for (const bool builtAtStart : {true, false}) {
        SCOPED_TRACE(builtAtStart ? "built at the start" : "built by the events button");
        exec(QStringLiteral("DELETE FROM tbSpielZeit WHERE Spiel = %1").arg(nr));
        writeIni(QByteArray(), usageLines(2));
        openWindow();
        if (builtAtStart)
            ASSERT_NE(TheClockWindows()->GameTimes(), nullptr);
        loadWith(2, game);
        ASSERT_TRUE(form->picIncidentButtons->isVisibleTo(form));
        OpenGame.TimeMode = 1;
        const QDateTime first(QDate(2026, 1, 17), QTime(20, 1, 0));
        int step = 0;
        for (QPushButton* button : {form->cmdGoal, form->cmdFoul, form->cmdGoal}) {
            CounterForm->Clock().mdRealDateTime = first.addSecs(60 * step++);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        if (!builtAtStart)
            EXPECT_EQ(builtDialog(), nullptr) << "the incidents need no dialog";
        QStringList seen{form->lblGoalNof->text(), form->lblFoulNof->text(), form->txtLastRealtime->text()};

        // The events button opens the dialog as a permanent window, on all entries.
        QTest::mouseClick(form->cmdEvents, Qt::LeftButton);
        frmGameTimes* dialog = builtDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog, GameTimesForm);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->mbIsShow);
        EXPECT_EQ(dialog->grdGameTime->rows(), 3);
        seen << Showing(dialog);

        // The goals' tab, a click on the first goal and its deletion.
        QTest::mouseClick(dialog->tbsOptions, Qt::LeftButton, {},
                          dialog->tbsOptions->tabRect(GameActionGoal).center());
        EXPECT_EQ(dialog->grdGameTime->rows(), 2);
        clickRow(dialog->grdGameTime, 0);
        seen << Showing(dialog);
        MsgBoxService::clear();
        MsgBoxService::queueAnswer(vbYes);
        ASSERT_TRUE(dialog->cmdDelete->isEnabled());
        const QStringList before = storedEntries();
        ASSERT_EQ(before.size(), 3);
        QTest::mouseClick(dialog->cmdDelete, Qt::LeftButton);
        EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{LoadResString(5006)});
        seen << Showing(dialog) << Shown(CounterForm->grdGameTime) << storedEntries();
        EXPECT_NE(storedEntries(), before) << "the deletion is stored";

        // A second click on the events button takes the permanent window away.
        QTest::mouseClick(form->cmdEvents, Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
        runs << seen;
        closeWindow();
        ResetCurrentMatch();
    }
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[1].join(QLatin1Char('\n')).toStdString(), runs[0].join(QLatin1Char('\n')).toStdString());
}

} // namespace
