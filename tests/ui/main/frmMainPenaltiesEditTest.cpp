// Editing the penalty grids of the main window with a demo game loaded: typed rows stored in tbStrafe in
// both time-entry modes, the end of a penalty by its minutes and the match status, the question before a
// stored end moves, the player and foul cells, the minutes list of a foul, the row check, the order of the
// stored penalties and deleting.
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "events/cGameTime.h"
#include "events/cGameTimes.h"
#include "events/cPenaltys.h"
#include "model/CodeTables.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "ui/main/GridEditFixture.h"
#include "ui/main/frmPeriod.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MultiColumnDropDown.h"
#include "ui/widgets/MultiColumnList.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <QLabel>
#include <QPushButton>

class PenaltyGridEdit : public GridEditTest {
protected:
    void SetUp() override {
        GridEditTest::SetUp();
        // The minutes list as the start-up fills it.
        Vellacor_lib::LoadPenaltyMinutes();
        form->cboMinuten_InitColumnProps();
        form->mnuMatch_Click(2);
        QCoreApplication::processEvents();
    }

    void TearDown() override {
        Vellacor_lib::PenaltyMinuteList = Vellacor_lib::CodeDictionary();
        GridEditTest::TearDown();
    }

    DataGrid* grid(bool home) const { return home ? form->grdStrafenHeim : form->grdStrafenGast; }
    // Leaves the grid for the other penalty grid: the pending row is committed.
    void leave(DataGrid* g) {
        clickCell(g == form->grdStrafenHeim ? form->grdStrafenGast : form->grdStrafenHeim, 0, 3);
    }
    // The side's stored penalties in Index order: "Zeit|Spieler|Foul|Minuten|Anfang|Ende".
    QStringList stored(bool home) {
        return openDemo()->rows(
            QStringLiteral("SELECT Zeit, Spieler, Foul, Minuten, Anfang, Ende FROM tbStrafe "
                           "WHERE Spiel = %1 AND Team %2 ORDER BY [Index]")
                .arg(game)
                .arg(home ? QStringLiteral("<> 0") : QStringLiteral("= 0")));
    }
    // "Anfang|Ende" of the side's only stored penalty.
    QString storedTimes(bool home) {
        const QStringList rows = stored(home);
        return rows.size() == 1 ? rows.first().section('|', 4, 5) : rows.join(';');
    }
    // One overtime of 5:00 played: the game ends at 65:00.
    void oneOvertime() {
        cMatch& m = CurrentMatch();
        m.setDauerOvertime(500);
        m.setAnzahlOvertimes(1);
        m.setOvertimes(1);
    }
    // Types the time of the infraction in the mode's form: absolute in mode 1, else the countdown.
    void typeTime(DataGrid* g, int row, const QString& absolute, const QString& countdown) {
        if (OpenGame.TimeEntryMode == 1)
            typeCell(g, row, 2, absolute);
        else
            typeCell(g, row, 0, countdown);
    }
    // Loads the game again with another start: before the change of the foul catalogue the old codes apply.
    void reloadWithStart(const QDateTime& anfang) {
        CurrentMatch().setAnfang(anfang); // the reload saves the open match first
        form->LoadGame(true);
        QCoreApplication::processEvents();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        setPeriods();
        form->mnuMatch_Click(2);
        QCoreApplication::processEvents();
    }
    // The messages of the penalty grid.
    QStringList gridMessages() const {
        QStringList out;
        for (const QString& p : MsgBoxService::shownPrompts())
            for (const int res : {5006, 5007, 10529, 10689})
                if (p.startsWith(LoadResString(res).left(12)))
                    out << p;
        return out;
    }
};

// ---- The end of a penalty ----

TEST_F(PenaltyGridEdit, EndByMinutesAndStatus) {
    struct Case {
        const char* name;
        qint16 status;
        const char* absolute;  // typed in mode 1
        const char* countdown; // typed in mode 2, in the period of the status
        const char* minutes;   // typed minutes, or empty
        const char* foul;      // typed foul, or empty
        const char* want;      // "Anfang|Ende"
    };
    const Case cases[] = {
        {"2 at 12:34", 1, "1234", "726", "2", "", "1234|1434"},
        {"2 at 19:00 runs into period 2", 1, "1900", "100", "2", "", "1900|2100"},
        {"2 at 59:00 cut at regulation", 5, "5900", "100", "2", "", "5900|6000"},
        {"2 at 64:00 cut at the game end", 7, "6400", "100", "2", "", "6400|6500"},
        {"10 at 30:00", 3, "3000", "1000", "10", "", "3000|4000"},
        {"20 by minutes, status 1 to 6", 3, "3000", "1000", "20", "", "3000|6000"},
        {"25 by minutes, status 7 to 12", 7, "6200", "300", "25", "", "6200|6500"},
        {"20 by minutes, status 13", 13, "1000", "1000", "20", "", "1000|3000"},
        {"20 by the foul, status 1 to 6", 5, "4500", "1500", "", "22", "4500|6000"},
        {"20 by the foul, status 7 to 12", 7, "6100", "400", "", "22", "6100|6500"},
        {"25 by the foul, status 13", 13, "1000", "1000", "", "23", "1000|3500"},
        {"0 minutes", 3, "2500", "1500", "0", "", "2500|2500"},
    };
    for (const int mode : {1, 2}) {
        mode == 1 ? form->SetTimeInputAbsolute() : form->SetTimeInputCountdown();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (mode == 1 ? " (absolute)" : " (countdown)"));
            setPeriods();
            oneOvertime();
            CurrentMatch().setStatus(c.status);
            DataGrid* g = grid(true);
            typeTime(g, 0, c.absolute, c.countdown);
            if (*c.foul)
                typeCell(g, 0, 5, c.foul);
            if (*c.minutes)
                typeCell(g, 0, 6, c.minutes);
            leave(g);
            EXPECT_EQ(storedTimes(true), c.want);
            EXPECT_TRUE(gridMessages().isEmpty()) << MsgBoxService::shownPrompts().join('\n').toStdString();
            // The stored row shows both forms of its times.
            EXPECT_EQ(g->text(0, 10), QString(c.want).section('|', 1).insert(2, ':'));
            MsgBoxService::queueAnswer(vbYes);
            clickCell(g, 0, 3);
            g->selectRow(0);
            QTest::keyClick(g->view(), Qt::Key_Delete);
            QCoreApplication::processEvents();
            ASSERT_TRUE(stored(true).isEmpty());
            MsgBoxService::clear();
        }
    }
}

TEST_F(PenaltyGridEdit, FoulBeforeOrAfterTheTimeAndATypedEnd) {
    form->SetTimeInputAbsolute();
    DataGrid* g = grid(false);
    // A foul of 20 minutes before the time: the time computes start plus 20 minutes.
    typeCell(g, 0, 5, QStringLiteral("22"));
    EXPECT_EQ(g->text(0, 10), QString());
    typeCell(g, 0, 2, QStringLiteral("1200"));
    EXPECT_EQ(g->text(0, 10), QStringLiteral("32:00"));
    // After the time the foul makes it run to the end of regulation.
    typeCell(g, 0, 5, QStringLiteral("22"));
    EXPECT_EQ(g->text(0, 10), QStringLiteral("60:00"));
    EXPECT_EQ(g->text(0, 9), QStringLiteral("00:00"));
    // A typed end stays when the start changes later.
    typeCell(g, 0, 10, QStringLiteral("5000"));
    EXPECT_EQ(g->text(0, 9), QStringLiteral("10:00"));
    typeCell(g, 0, 8, QStringLiteral("1300"));
    EXPECT_EQ(g->text(0, 7), QStringLiteral("07:00"));
    leave(g);
    EXPECT_EQ(stored(false), QStringList{QStringLiteral("1200|0|122|20|1300|5000")});
    EXPECT_EQ(form->RememberedPenaltyEndC(false), QStringLiteral("10:00"));
}

TEST_F(PenaltyGridEdit, CountdownStartAndEnd) {
    DataGrid* g = grid(true);
    typeCell(g, 0, 0, QStringLiteral("1000")); // 30:00 in the second period
    typeCell(g, 0, 6, QStringLiteral("2"));
    EXPECT_EQ(g->text(0, 9), QStringLiteral("08:00"));
    EXPECT_EQ(form->RememberedPenaltyEndC(true), QStringLiteral("08:00"));
    // A countdown start is placed in the row's period; the end stays.
    typeCell(g, 0, 7, QStringLiteral("900"));
    EXPECT_EQ(g->text(0, 8), QStringLiteral("31:00"));
    EXPECT_EQ(g->text(0, 10), QStringLiteral("32:00"));
    // A countdown end of the user's own moves the absolute end.
    typeCell(g, 0, 9, QStringLiteral("700"));
    EXPECT_EQ(g->text(0, 10), QStringLiteral("33:00"));
    leave(g);
    EXPECT_EQ(stored(true), QStringList{QStringLiteral("3000|0|0|2|3100|3300")});

    // A double-click on the countdown asks the period in any case.
    bool asked = false;
    WhenModal<frmPeriod>([&](frmPeriod* d) {
        asked = true;
        EXPECT_EQ(d->lblPreviousPeriodValue->text(), QStringLiteral("2"));
        d->cmdCancel->click();
    });
    clickCell(g, 0, 0);
    const QRect r = g->view()->visualRect(g->view()->model()->index(0, 0));
    QTest::mouseDClick(g->view()->viewport(), Qt::LeftButton, {}, r.center());
    QCoreApplication::processEvents();
    EXPECT_TRUE(asked);
}

TEST_F(PenaltyGridEdit, StoredEndMovesOnlyAfterYes) {
    DataGrid* g = grid(true);
    typeCell(g, 0, 0, QStringLiteral("1500")); // 25:00 in the second period
    typeCell(g, 0, 6, QStringLiteral("2"));
    leave(g);
    ASSERT_EQ(storedTimes(true), QStringLiteral("2500|2700"));
    struct Case {
        const char* name;
        const char* minutes;
        int answer; // 0: no question expected
        const char* want;
    };
    const Case cases[] = {
        {"No keeps the end", "5", vbNo, "2500|2700"},
        {"Cancel keeps the end", "10", vbCancel, "2500|2700"},
        {"Yes moves it", "5", vbYes, "2500|3000"},
        {"the same end asks nothing", "5", 0, "2500|3000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MsgBoxService::clear();
        if (c.answer)
            MsgBoxService::queueAnswer(c.answer);
        typeCell(g, 0, 6, c.minutes);
        leave(g);
        EXPECT_EQ(shown(10689), c.answer ? 1 : 0);
        EXPECT_EQ(storedTimes(true), c.want);
    }
}

// ---- Player, foul and minutes ----

TEST_F(PenaltyGridEdit, PlayerFoulAndMinutesCells) {
    const auto p = player(true);
    ASSERT_TRUE(p);
    DataGrid* g = grid(true);
    // A jersey number becomes the player; a foul code fills its minutes and the end.
    typeCell(g, 0, 0, QStringLiteral("1000"));
    typeCell(g, 0, 3, QString::number(p->SpielerNr()));
    EXPECT_EQ(g->text(0, 3), CurrentMatch().HeimSpieler()->GetDescription(p->Nr()));
    typeCell(g, 0, 5, QStringLiteral("21"));
    EXPECT_EQ(g->value(0, 6).toInt(), 10);
    EXPECT_EQ(g->text(0, 10), QStringLiteral("40:00"));
    leave(g);
    EXPECT_EQ(stored(true), QStringList{QStringLiteral("3000|%1|121|10|3000|4000").arg(p->Nr())});

    // New codes: minutes the foul does not allow become its standard minutes, with their label.
    typeCell(g, 1, 0, QStringLiteral("900"));
    typeCell(g, 1, 5, QStringLiteral("6"));
    typeCell(g, 1, 6, QStringLiteral("5"));
    EXPECT_EQ(g->value(1, 6).toInt(), 2);
    // A player that fits nobody is stored as 0.
    typeCell(g, 1, 3, QStringLiteral("zzzz nobody"));
    EXPECT_EQ(g->text(1, 3), QString());
    leave(g);
    EXPECT_EQ(stored(true).last(), QStringLiteral("3100|0|106|2|3100|3300"));
    EXPECT_TRUE(gridMessages().isEmpty()) << MsgBoxService::shownPrompts().join('\n').toStdString();
}

TEST_F(PenaltyGridEdit, MinutesListOfTheRowsFoul) {
    DataGrid* g = grid(false);
    MultiColumnList* list = form->cboMinuten->list();
    auto offered = [&] {
        QStringList out;
        for (int r = 0; r < list->rows(); ++r)
            out << list->displayText(r) + '=' + list->value(r).toString();
        return out;
    };
    typeCell(g, 0, 0, QStringLiteral("1000"));
    typeCell(g, 0, 5, QStringLiteral("20"));
    clickCell(g, 0, 6);
    EXPECT_TRUE(form->PenaltyFocusHome() == false);
    emit form->cboMinuten->dropDown();
    EXPECT_EQ(offered(), (QStringList{"2=2", "10=10", "20 (SPD)=20"}));
    // A row without a foul keeps what the list held.
    leave(g);
    typeCell(g, 1, 0, QStringLiteral("1100"));
    clickCell(g, 1, 6);
    emit form->cboMinuten->dropDown();
    EXPECT_EQ(offered(), (QStringList{"2=2", "10=10", "20 (SPD)=20"}));
}

TEST_F(PenaltyGridEdit, MinutesTypedBeforeTheTime) {
    // "20" is no item of the list ("20 (SPD)"): the number typed counts.
    DataGrid* g = grid(true);
    typeCell(g, 0, 6, QStringLiteral("20"));
    typeCell(g, 0, 0, QStringLiteral("1000"));
    EXPECT_EQ(g->text(0, 10), QStringLiteral("50:00"));
    leave(g);
    EXPECT_EQ(stored(true), QStringList{QStringLiteral("3000|0|0|20|3000|5000")});
}

TEST_F(PenaltyGridEdit, OldFoulCodesTakeTypedMinutes) {
    reloadWithStart(QDateTime(QDate(2021, 10, 2), QTime(20, 0)));
    DataGrid* g = grid(true);
    EXPECT_EQ(g->columnDropDown(6), nullptr);
    typeCell(g, 0, 0, QStringLiteral("1000"));
    typeCell(g, 0, 5, QStringLiteral("22"));
    EXPECT_EQ(g->text(0, 6), QStringLiteral("20"));
    typeCell(g, 0, 6, QStringLiteral("4"));
    EXPECT_EQ(g->text(0, 10), QStringLiteral("34:00"));
    leave(g);
    EXPECT_EQ(stored(true), QStringList{QStringLiteral("3000|0|22|4|3000|3400")});
}

// ---- Row check, order, sides and deleting ----

TEST_F(PenaltyGridEdit, RowWithoutTimeIsRefused) {
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        mode == 1 ? form->SetTimeInputAbsolute() : form->SetTimeInputCountdown();
        MsgBoxService::clear();
        DataGrid* g = grid(true);
        typeCell(g, 0, 5, QStringLiteral("1"));
        leave(g);
        EXPECT_EQ(gridMessages(), QStringList{LoadResString(5007)});
        EXPECT_EQ(g->currentColumn(), mode == 1 ? 2 : 0);
        EXPECT_TRUE(stored(true).isEmpty());
        g->cancelUpdate();
    }
}

TEST_F(PenaltyGridEdit, StoredPenaltiesInTimeOrder) {
    const auto a = player(true);
    const auto b = player(true, 1);
    ASSERT_TRUE(a && b);
    DataGrid* g = grid(true);
    auto add = [&](int row, const char* countdown, const std::shared_ptr<cPlayer>& p, const char* foul) {
        typeCell(g, row, 0, countdown);
        typeCell(g, row, 3, QString::number(p->SpielerNr()));
        typeCell(g, row, 5, foul);
        leave(g);
    };
    add(0, "1000", a, "1");  // 30:00
    add(1, "1000", b, "2");  // 30:00, another player
    add(2, "1500", b, "4");  // 25:00, earlier
    add(3, "1000", a, "10"); // 30:00, the first player again
    QStringList fouls;
    QStringList indexes;
    for (int r = 0; r < g->rows(); ++r) {
        fouls << g->value(r, 5).toString();
        indexes << g->text(r, 4);
    }
    // The earlier penalty first; the first player's two penalties at 30:00 together.
    EXPECT_EQ(fouls, (QStringList{"104", "101", "110", "102"}));
    EXPECT_EQ(indexes, (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(stored(true).size(), 4);
    EXPECT_TRUE(stored(false).isEmpty());
    EXPECT_EQ(form->grdStrafenGast->rows(), 0);
    EXPECT_EQ(saveChains, 0);
    EXPECT_EQ(form->sbPanels[0]->text(),
              QStringLiteral("30:00: ") + LoadResString(2538) + ' ' + CurrentMatch().HeimName());

    // Deleting: No keeps the row, Yes removes it.
    for (const int answer : {vbNo, vbYes}) {
        MsgBoxService::queueAnswer(answer);
        clickCell(g, 0, 3);
        g->selectRow(0);
        QTest::keyClick(g->view(), Qt::Key_Delete);
        QCoreApplication::processEvents();
        EXPECT_EQ(stored(true).size(), answer == vbYes ? 3 : 4);
    }
    EXPECT_EQ(shown(5006), 2);
}

TEST_F(PenaltyGridEdit, NewPenaltyTakesAWaitingIncident) {
    Vellacor_lib::GameTimeInputType = Vellacor_lib::GameTimeInputIncidents;
    const auto log = CurrentMatch().Spielzeiten();
    ASSERT_TRUE(log);
    DataGrid* g = grid(true);
    typeCell(g, 0, 0, QStringLiteral("843")); // 31:17, no incident waiting
    leave(g);
    const auto waiting = log->Add(1, 3, -1, 2, QDateTime(QDate(2026, 1, 17), QTime(20, 40)), 3, 0, QString(),
                                  false, 4, 0, QStringLiteral("{incident-of-a-penalty}"));
    ASSERT_TRUE(waiting);
    // An earlier penalty lands above the current row; the incident's mark goes to its own row.
    typeCell(g, 1, 0, QStringLiteral("1317")); // 26:43
    leave(g);
    EXPECT_EQ(waiting->Zeit(), 2643);
    EXPECT_EQ(g->text(0, 2), QStringLiteral("26:43"));
    EXPECT_EQ(g->text(0, 11), QStringLiteral("X"));
    EXPECT_EQ(g->text(1, 11), QString());
}
