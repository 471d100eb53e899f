// Editing the goalie-change grids of the main window with a demo game loaded: the goalie cell found by part
// of a name, the time cells with their period, the row check, typed rows stored in tbGoalie at once, the
// goalie in the net by time, deleting, and the reload request.
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/Vellacor_lib_general.h"
#include "events/cGameTime.h"
#include "events/cGameTimes.h"
#include "events/cGoalie.h"
#include "events/cGoalies.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "ui/main/GridEditFixture.h"
#include "ui/main/frmPeriod.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MultiColumnDropDown.h"
#include "ui/widgets/MultiColumnList.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

class GoalieGridEdit : public GridEditTest {
protected:
    void SetUp() override {
        GridEditTest::SetUp();
        cMatch& m = CurrentMatch();
        m.HeimTorhueter()->RemoveAll();
        m.GastTorhueter()->RemoveAll();
        m.Update();
        form->UpdateGoalies();
        form->mnuMatch_Click(3);
        QCoreApplication::processEvents();
        ASSERT_TRUE(stored(true).isEmpty() && stored(false).isEmpty());
        // Only the grid's own messages count from here.
        MsgBoxService::clear();
    }

    // A goalie of the side, marked as playing, with the side's goalie drop-down filled again.
    std::shared_ptr<cPlayer> goalie(bool home, int skip = 0) {
        for (const auto& p : (home ? CurrentMatch().HeimSpieler() : CurrentMatch().GastSpieler())->NewEnum())
            if (p->Position() == 1 && skip-- == 0) {
                p->setSpielt(true);
                form->cboHeimGoalie_InitColumnProps();
                form->cboGastGoalie_InitColumnProps();
                return p;
            }
        return nullptr;
    }
    // Leaves the grid for the other grid of the page: the pending row is committed.
    void leave(DataGrid* g) {
        clickCell(g == form->grdGoalieHeim ? form->grdGoalieGast : form->grdGoalieHeim, 0, 4);
    }
    // Types a new row (the time into the column of the time-entry mode, then the goalie) and commits it.
    void typeRow(DataGrid* g, const QString& time, const QString& goalieText) {
        const int row = g->rows();
        if (!time.isEmpty())
            typeCell(g, row, OpenGame.TimeEntryMode == 1 ? 3 : 1, time);
        if (!goalieText.isEmpty())
            typeCell(g, row, 4, goalieText);
        leave(g);
    }
    // The side's stored goalie changes as "Index|Zeit|Spieler", in Index order.
    QStringList stored(bool home) {
        return openDemo()->rows(QStringLiteral("SELECT [Index], Zeit, Spieler FROM tbGoalie WHERE Spiel = %1 "
                                               "AND Team %2 ORDER BY [Index]")
                                    .arg(game)
                                    .arg(home ? QStringLiteral("<> 0") : QStringLiteral("= 0")));
    }
    QStringList rowTexts(DataGrid* g, int col) const {
        QStringList out;
        for (int r = 0; r < g->rows(); ++r)
            out << g->text(r, col);
        return out;
    }
    void deleteRow(DataGrid* g, int row, int answer) {
        MsgBoxService::queueAnswer(answer);
        clickCell(g, row, 4);
        g->selectRow(row);
        g->setFocus();
        QTest::keyClick(g->view(), Qt::Key_Delete);
        QCoreApplication::processEvents();
    }
};

// ---- The goalie cell ----

TEST_F(GoalieGridEdit, GoalieCellTakesTheFirstGoalieWhoseNameHoldsTheText) {
    const auto first = goalie(true);
    const auto second = goalie(true, 1);
    ASSERT_TRUE(first && second) << "the demo team has two goalies";
    const QString name = second->Bezeichnung();
    // Four letters of his description that no other goalie's description holds.
    const MultiColumnList* list = form->cboHeimGoalie->list();
    QString part;
    for (int at = 0; at + 4 <= name.size() && part.isEmpty(); ++at) {
        part = name.mid(at, 4);
        for (int r = 0; r < list->rows(); ++r)
            if (list->cell(r, 1).toInt() != second->Nr() &&
                list->cell(r, 0).toString().contains(part, Qt::CaseInsensitive))
                part.clear();
    }
    ASSERT_FALSE(part.isEmpty());
    struct Case {
        const char* name;
        QString typed;
        qint32 want;
    };
    const Case cases[] = {
        {"part of the name in upper case", part.toUpper(), second->Nr()},
        {"part of the name in lower case", part.toLower(), second->Nr()},
        {"the whole description", first->Bezeichnung(), first->Nr()},
        {"nobody's name", QStringLiteral("zzqq"), 0},
        {"blanks", QStringLiteral("   "), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString found;
        const qint32 key = form->GetGoalieFromCombo(true, c.typed, found);
        EXPECT_EQ(key, c.want ? c.want : -1);
        EXPECT_EQ(found, c.want ? (c.want == first->Nr() ? first : second)->Bezeichnung() : QString());
    }

    // Typed into the grid: the part finds the goalie; a text nobody's name holds is an empty net.
    DataGrid* g = form->grdGoalieHeim;
    typeRow(g, QStringLiteral("1500"), part.toLower());
    EXPECT_EQ(g->text(0, 4), name);
    typeRow(g, QStringLiteral("1000"), QStringLiteral("zzqq"));
    EXPECT_EQ(g->text(1, 4), QString());
    EXPECT_EQ(g->columnDropDown(4), form->cboHeimGoalie) << "the drop-down is attached again";
    EXPECT_EQ(stored(true),
              (QStringList{QStringLiteral("1|2500|%1").arg(second->Nr()), QStringLiteral("2|3000|0")}));
    EXPECT_EQ(saveChains, 0) << "the goalie grid saves without the save-and-send chain";
}

TEST_F(GoalieGridEdit, NewRowIsStoredAtOnce) {
    const auto keeper = goalie(false);
    ASSERT_TRUE(keeper);
    DataGrid* g = form->grdGoalieGast;
    // No time: 00:00, the starting goalie; in the database as soon as the row is committed.
    typeRow(g, QString(), keeper->Name());
    EXPECT_EQ(stored(false), QStringList{QStringLiteral("1|0|%1").arg(keeper->Nr())});
    EXPECT_EQ(CurrentMatch().GastTorhueter()->GetFirstGoalie(), keeper->Nr());
    EXPECT_EQ(g->text(0, 0), QStringLiteral("1"));
    EXPECT_EQ(g->text(0, 3), QStringLiteral("00:00"));
    EXPECT_TRUE(MsgBoxService::shownPrompts().isEmpty())
        << MsgBoxService::shownPrompts().join('\n').toStdString();

    // A row with neither time nor goalie: an empty net from the start.
    typeRow(g, QString(), QStringLiteral(" "));
    EXPECT_EQ(stored(false).size(), 2);
    EXPECT_EQ(stored(false).value(1), QStringLiteral("2|0|0"));
}

// ---- Times and periods ----

TEST_F(GoalieGridEdit, ChangeAtAPeriodEndAfterTypingAndAfterTheRefill) {
    const auto keeper = goalie(true);
    ASSERT_TRUE(keeper);
    DataGrid* g = form->grdGoalieHeim;
    struct Case {
        const char* name;
        int mode;
        QString typed;
        QString typedCountdown, typedPeriod; // shown while the row is typed
    };
    CurrentMatch().setStatus(1);
    // Typed, 20:00 closes period 1 (countdown 00:00); the refill lists it in period 2 with 20:00 left.
    const Case cases[] = {
        {"absolute", 1, QStringLiteral("2000"), QStringLiteral("00:00"), QStringLiteral("1")},
        {"countdown in period 1", 2, QStringLiteral("0"), QStringLiteral("00:00"), QStringLiteral("1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.mode == 1)
            form->SetTimeInputAbsolute();
        else
            form->SetTimeInputCountdown();
        typeCell(g, 0, c.mode == 1 ? 3 : 1, c.typed);
        EXPECT_EQ(g->text(0, 3), QStringLiteral("20:00"));
        EXPECT_EQ(g->text(0, 1), c.typedCountdown);
        EXPECT_EQ(g->text(0, 2), c.typedPeriod);
        typeCell(g, 0, 4, keeper->Name());
        leave(g);
        ASSERT_EQ(g->rows(), 1);
        EXPECT_EQ(g->text(0, 1), QStringLiteral("20:00"));
        EXPECT_EQ(g->text(0, 2), QStringLiteral("2"));
        EXPECT_EQ(g->text(0, 3), QStringLiteral("20:00"));
        EXPECT_EQ(stored(true), QStringList{QStringLiteral("1|2000|%1").arg(keeper->Nr())});
        deleteRow(g, 0, vbYes);
        ASSERT_EQ(g->rows(), 0);
    }
    form->SetTimeInputCountdown();
}

TEST_F(GoalieGridEdit, CountdownEditKeepsThePeriodOfTheRow) {
    cMatch& m = CurrentMatch();
    const auto keeper = goalie(true);
    ASSERT_TRUE(keeper);
    m.HeimTorhueter()->Add(m.Nr(), 2500, keeper->Nr(), true);
    m.Update();
    form->UpdateGoalies(true);
    // The third period runs; the row of period 2 stays there.
    m.setStatus(5);
    DataGrid* g = form->grdGoalieHeim;
    ASSERT_EQ(g->text(0, 2), QStringLiteral("2"));
    typeCell(g, 0, 1, QStringLiteral("1000"));
    EXPECT_EQ(g->text(0, 1), QStringLiteral("10:00"));
    EXPECT_EQ(g->text(0, 2), QStringLiteral("2"));
    EXPECT_EQ(g->text(0, 3), QStringLiteral("30:00"));
    leave(g);
    EXPECT_EQ(stored(true), QStringList{QStringLiteral("1|3000|%1").arg(keeper->Nr())});
    EXPECT_TRUE(MsgBoxService::shownPrompts().isEmpty())
        << MsgBoxService::shownPrompts().join('\n').toStdString();
}

TEST_F(GoalieGridEdit, EditedRowMovesInTimeOrderAndIsDeletedAsChosen) {
    cMatch& m = CurrentMatch();
    const auto first = goalie(true);
    const auto second = goalie(true, 1);
    ASSERT_TRUE(first && second);
    m.HeimTorhueter()->Add(m.Nr(), 1000, first->Nr(), true);
    m.HeimTorhueter()->Add(m.Nr(), 2000, second->Nr(), true);
    m.Update();
    form->UpdateGoalies(true);
    DataGrid* g = form->grdGoalieHeim;
    // The first row goes to 30:00 and becomes an empty net: it is listed last.
    form->SetTimeInputAbsolute();
    typeCell(g, 0, 3, QStringLiteral("3000"));
    typeCell(g, 0, 4, QStringLiteral("zzqq"));
    leave(g);
    form->SetTimeInputCountdown();
    EXPECT_EQ(rowTexts(g, 3), (QStringList{"20:00", "30:00"}));
    EXPECT_EQ(rowTexts(g, 4), (QStringList{second->Bezeichnung(), ""}));
    EXPECT_EQ(stored(true).size(), 2);
    // Deleting the row now shown first removes that goalie change, whatever order the rows were stored in.
    deleteRow(g, 0, vbYes);
    EXPECT_EQ(stored(true), QStringList{QStringLiteral("1|3000|0")});
    EXPECT_EQ(rowTexts(g, 3), QStringList{"30:00"});
}

TEST_F(GoalieGridEdit, DoubleClickAsksThePeriod) {
    cMatch& m = CurrentMatch();
    const auto keeper = goalie(false);
    ASSERT_TRUE(keeper);
    m.GastTorhueter()->Add(m.Nr(), 2500, keeper->Nr(), false);
    m.Update();
    form->UpdateGoalies(false);
    DataGrid* g = form->grdGoalieGast;
    clickCell(g, 0, 1);
    QString title;
    WhenModal<frmPeriod>([&](frmPeriod* d) {
        title = d->framePeriod->title();
        d->txtPeriod->setText(QStringLiteral("3"));
        QTest::keyClick(d->txtPeriod, Qt::Key_Return);
    });
    const QRect r = g->view()->visualRect(g->view()->model()->index(0, 1));
    QTest::mouseDClick(g->view()->viewport(), Qt::LeftButton, {}, r.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(title, LoadResString(10651).replace("{0}", "15:00"));
    EXPECT_EQ(g->text(0, 2), QStringLiteral("3"));
    EXPECT_EQ(g->text(0, 3), QStringLiteral("45:00"));
    // The window is active again once the dialog has gone, as on a desktop.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    leave(g);
    EXPECT_EQ(stored(false), QStringList{QStringLiteral("1|4500|%1").arg(keeper->Nr())});
}

TEST_F(GoalieGridEdit, TimeOutsideTheGameIsRefused) {
    const auto keeper = goalie(true);
    ASSERT_TRUE(keeper);
    DataGrid* g = form->grdGoalieHeim;
    form->SetTimeInputAbsolute();
    typeRow(g, QStringLiteral("6100"), keeper->Name());
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{LoadResString(10529).replace("{0}", "60:00")});
    EXPECT_TRUE(stored(true).isEmpty());
    g->cancelUpdate();
    form->SetTimeInputCountdown();
}

TEST_F(GoalieGridEdit, NewRowTakesTheOldestWaitingIncident) {
    cMatch& m = CurrentMatch();
    const auto keeper = goalie(true);
    ASSERT_TRUE(keeper);
    m.HeimTorhueter()->Add(m.Nr(), 1000, keeper->Nr(), true);
    form->UpdateGoalies(true);
    Vellacor_lib::GameTimeInputType = Vellacor_lib::GameTimeInputIncidents;
    cGameTimes& log = *m.Spielzeiten();
    const QDateTime older = m.Anfang().addSecs(600);
    for (const QDateTime& at : {older.addSecs(60), older})
        log.Add(qint16(log.Count() + 1), GameTimeIncident, -1, 1, at, 1, 0, cGameTime::ZeroDateText(), false,
                GameActionGoalie, 0, Vellacor_lib::NewGuid());
    // Typed after the stored row, shown before it once sorted: the new row carries the mark.
    DataGrid* g = form->grdGoalieHeim;
    form->SetTimeInputAbsolute();
    typeRow(g, QStringLiteral("500"), keeper->Name());
    form->SetTimeInputCountdown();
    EXPECT_EQ(rowTexts(g, 3), (QStringList{"05:00", "10:00"}));
    EXPECT_EQ(rowTexts(g, 5), (QStringList{"X", ""}));
    qint16 oldestTime = -2;
    for (const auto& e : log.NewEnum())
        if (e->RealZeit() == older)
            oldestTime = qint16(e->Zeit());
    EXPECT_EQ(oldestTime, 500) << "the oldest waiting goalie-change incident";
    EXPECT_TRUE(MsgBoxService::shownPrompts().isEmpty())
        << MsgBoxService::shownPrompts().join('\n').toStdString();
}

// ---- The goalie in the net ----

TEST_F(GoalieGridEdit, GoalieInTheNetByTime) {
    const auto first = goalie(true);
    const auto second = goalie(true, 1);
    ASSERT_TRUE(first && second);
    form->SetTimeInputAbsolute();
    DataGrid* g = form->grdGoalieHeim;
    // The starting goalie, two changes at 30:00 (the first typed wins), an empty net at 45:00.
    typeRow(g, QStringLiteral("0"), first->Bezeichnung());
    typeRow(g, QStringLiteral("3000"), second->Bezeichnung());
    typeRow(g, QStringLiteral("3000"), first->Bezeichnung());
    typeRow(g, QStringLiteral("4500"), QStringLiteral("zzqq"));
    form->SetTimeInputCountdown();
    ASSERT_EQ(stored(true).size(), 4);
    const cGoalies& list = *CurrentMatch().HeimTorhueter();
    struct Case {
        qint16 time;
        qint32 want;
    };
    for (const Case& c : {Case{0, first->Nr()}, Case{2959, first->Nr()}, Case{3000, second->Nr()},
                          Case{4459, second->Nr()}, Case{4500, 0}, Case{6000, 0}}) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(list.GetGolieByTime(c.time), c.want);
    }
    EXPECT_EQ(rowTexts(g, 3), (QStringList{"00:00", "30:00", "30:00", "45:00"}));
}

// ---- Deleting and the reload request ----

TEST_F(GoalieGridEdit, DeletesRemoveTheChosenRows) {
    const auto keeper = goalie(true);
    ASSERT_TRUE(keeper);
    form->SetTimeInputAbsolute();
    DataGrid* g = form->grdGoalieHeim;
    for (const char* t : {"1000", "2000", "3000", "4000"})
        typeRow(g, QString::fromLatin1(t), keeper->Name());
    form->SetTimeInputCountdown();
    ASSERT_EQ(stored(true).size(), 4);
    const QString k = QString::number(keeper->Nr());

    // No keeps the row.
    deleteRow(g, 1, vbNo);
    EXPECT_EQ(g->rows(), 4);
    EXPECT_EQ(stored(true).size(), 4);

    // Two deletions in a row: 20:00, then 40:00 (now the third row).
    deleteRow(g, 1, vbYes);
    EXPECT_EQ(stored(true), (QStringList{"1|1000|" + k, "2|3000|" + k, "3|4000|" + k}));
    deleteRow(g, 2, vbYes);
    EXPECT_EQ(stored(true), (QStringList{"1|1000|" + k, "2|3000|" + k}));
    EXPECT_EQ(rowTexts(g, 3), (QStringList{"10:00", "30:00"}));
    EXPECT_EQ(rowTexts(g, 0), (QStringList{"1", "2"}));

    // Down to none.
    deleteRow(g, 0, vbYes);
    deleteRow(g, 0, vbYes);
    EXPECT_EQ(g->rows(), 0);
    EXPECT_TRUE(stored(true).isEmpty());
    EXPECT_EQ(CurrentMatch().HeimTorhueter()->Count(), 0);
    EXPECT_EQ(shown(5006), 5);
    EXPECT_EQ(saveChains, 0);
}

TEST_F(GoalieGridEdit, ReloadRequestShowsTheListInMemory) {
    const auto keeper = goalie(false);
    ASSERT_TRUE(keeper);
    cMatch& m = CurrentMatch();
    m.GastTorhueter()->Add(m.Nr(), 1500, keeper->Nr(), false);
    m.GastTorhueter()->Add(m.Nr(), 500, 0, false);
    form->UpdateGoalies(false);
    // A row that only the database holds is not read.
    auto db = openDemo();
    db->exec(
        QStringLiteral("INSERT INTO tbGoalie (Spiel, [Index], Zeit, Spieler, Team) VALUES (%1, 9, 100, 0, 0)")
            .arg(game));
    db.reset();
    DataGrid* g = form->grdGoalieGast;
    g->removeAll();
    showPageOf(g);
    QHeaderView* header = g->view()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(3) + 5, header->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(rowTexts(g, 3), (QStringList{"05:00", "15:00"}));
}
