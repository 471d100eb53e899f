// The order dialog of a player's penalties at one time, opened from the main window's penalty grid on a
// demo game: which penalties it lists, the order values, the start and end corrections with their range,
// and what OK and Cancel leave in tbStrafe.
#include "ui/main/frmStrafenSort.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "events/cPenaltys.h"
#include "model/cPlayer.h"
#include "ui/main/GridEditFixture.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <QPushButton>

class StrafenSort : public GridEditTest {
protected:
    void SetUp() override {
        GridEditTest::SetUp();
        const auto a = player(true);
        const auto b = player(true, 1);
        ASSERT_TRUE(a && b);
        playerA = a->Nr();
        cMatch& m = CurrentMatch();
        const auto pens = m.HeimStrafen();
        // Player a: A, B and C at 30:00, E at 25:00; player b: D at 30:00.
        pens->Add(m.Nr(), playerA, 101, 2, 3000, 3000, 3200, -1);
        pens->Add(m.Nr(), playerA, 102, 2, 3000, 3200, 3400, -1);
        pens->Add(m.Nr(), playerA, 121, 10, 3000, 3400, 4400, -1);
        pens->Add(m.Nr(), b->Nr(), 103, 2, 3000, 3000, 3200, -1);
        pens->Add(m.Nr(), playerA, 104, 2, 2500, 2500, 2700, -1);
        pens->Sort(0);
        m.Update();
        form->UpdatePen();
        form->mnuMatch_Click(2);
        QCoreApplication::processEvents();
    }

    // "Foul|Anfang|Ende" of the stored home penalties in Index order.
    QStringList stored() {
        return openDemo()->rows(
            QStringLiteral(
                "SELECT Foul, Anfang, Ende FROM tbStrafe WHERE Spiel = %1 AND Team <> 0 ORDER BY [Index]")
                .arg(game));
    }
    // The row of the home grid that shows the foul.
    int rowOfFoul(int foul) { return form->grdStrafenHeim->rowOfValue(5, QString::number(foul)); }
    // Opens the dialog by a double-click on the player cell of the foul's row and runs `inside` in it.
    void openOn(int foul, const std::function<void(frmStrafenSort*)>& inside) {
        DataGrid* g = form->grdStrafenHeim;
        const int row = rowOfFoul(foul);
        ASSERT_GE(row, 0);
        clickCell(g, row, 3);
        bool ran = false;
        WhenModal<frmStrafenSort>([&](frmStrafenSort* d) {
            ran = true;
            inside(d);
        });
        const QRect r = g->view()->visualRect(g->view()->model()->index(row, 3));
        QTest::mouseDClick(g->view()->viewport(), Qt::LeftButton, {}, r.center());
        QCoreApplication::processEvents();
        EXPECT_TRUE(ran);
    }
    // The keys in the dialog's grid, top down.
    static QStringList keys(frmStrafenSort* d) {
        QStringList out;
        for (int r = 0; r < d->grdStrafenSort->rows(); ++r)
            out << d->grdStrafenSort->text(r, 0);
        return out;
    }

    qint32 playerA = 0;
};

TEST_F(StrafenSort, ListsThePlayersPenaltiesAtThatTime) {
    // E (25:00) is 1, A, B, C are 2 to 4, D is 5.
    openOn(102, [&](frmStrafenSort* d) {
        EXPECT_EQ(keys(d), (QStringList{"2", "3", "4"}));
        EXPECT_EQ(d->BaseIndex(), 2);
        EXPECT_EQ(d->grdStrafenSort->text(2, 2), QStringLiteral("10"));
        EXPECT_EQ(d->grdStrafenSort->text(2, 4), QStringLiteral("34:00"));
        EXPECT_EQ(d->grdStrafenSort->text(2, 7), QStringLiteral("3"));
        EXPECT_TRUE(d->windowTitle().startsWith(LoadResString(2008) + ' '));
        d->cmdCancel->click();
    });
    // Another player's penalty alone: one row, OK keeps its place.
    const QStringList before = stored();
    openOn(103, [&](frmStrafenSort* d) {
        EXPECT_EQ(keys(d), QStringList{"5"});
        d->cmdOK->click();
    });
    EXPECT_EQ(stored(), before);
}

TEST_F(StrafenSort, OrderValuesMoveTheRunAbove) {
    struct Case {
        const char* name;
        int row; // the row whose order value is typed
        const char* value;
        QStringList shown; // keys top down after the change
        QStringList fouls; // stored fouls by Index after OK
    };
    const Case cases[] = {
        {"C set to 1",
         2,
         "1",
         {"4", "2", "3"},
         {"104|2500|2700", "121|3400|4400", "101|3000|3200", "102|3200|3400", "103|3000|3200"}},
        {"A set to 3",
         0,
         "3",
         {"3", "2", "4"},
         {"104|2500|2700", "102|3200|3400", "101|3000|3200", "121|3400|4400", "103|3000|3200"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to A, B, C.
        const auto pens = CurrentMatch().HeimStrafen();
        for (qint32 i = 1; i <= pens->Count(); ++i) {
            const auto p = pens->Item(i);
            p->setIndex(qint16(p->Foul() == 104   ? 1
                               : p->Foul() == 101 ? 2
                               : p->Foul() == 102 ? 3
                               : p->Foul() == 121 ? 4
                                                  : 5));
        }
        pens->Sort(0);
        CurrentMatch().Update();
        form->UpdatePen();
        openOn(101, [&](frmStrafenSort* d) {
            typeCell(d->grdStrafenSort, c.row, 7, c.value);
            // The value typed, then OK at once.
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        });
        QStringList fouls;
        for (const QString& row : stored())
            fouls << row;
        EXPECT_EQ(fouls, c.fouls);
        // Reordering moves no start or end: the grid shows the new order with the same times.
        EXPECT_EQ(form->grdStrafenHeim->value(1, 5).toString(), c.fouls[1].section('|', 0, 0));
    }
}

TEST_F(StrafenSort, ShownOrderAfterAChange) {
    openOn(101, [&](frmStrafenSort* d) {
        typeCell(d->grdStrafenSort, 2, 7, QStringLiteral("1"));
        ASSERT_TRUE(d->grdStrafenSort->updateRow());
        EXPECT_EQ(keys(d), (QStringList{"4", "2", "3"}));
        // The cursor stays on the edited penalty.
        EXPECT_EQ(d->grdStrafenSort->currentRow(), 0);
        // Not a whole number: refused, the cell keeps its value.
        typeCell(d->grdStrafenSort, 1, 7, QStringLiteral("x"));
        EXPECT_EQ(d->grdStrafenSort->text(1, 7), QStringLiteral("2"));
        d->cmdCancel->click();
    });
}

TEST_F(StrafenSort, StartAndEndCorrections) {
    // Absolute entry: an end after the end of the game is refused, an end at the infraction time accepted.
    form->SetTimeInputAbsolute();
    openOn(101, [&](frmStrafenSort* d) {
        DataGrid* g = d->grdStrafenSort;
        typeCell(g, 0, 6, QStringLiteral("6500"));
        EXPECT_EQ(g->currentColumn(), 6);
        EXPECT_EQ(g->text(0, 6), QStringLiteral("65:00"));
        EXPECT_EQ(d->Entries()[0].ende, 3200);
        // OK writes what was accepted.
        d->cmdOK->click();
    });
    EXPECT_EQ(stored()[1], QStringLiteral("101|3000|3200"));
    openOn(101, [&](frmStrafenSort* d) {
        DataGrid* g = d->grdStrafenSort;
        typeCell(g, 0, 6, QStringLiteral("3000"));
        EXPECT_EQ(d->Entries()[0].ende, 3000);
        EXPECT_EQ(g->text(0, 5), QStringLiteral("10:00"));
        d->cmdOK->click();
    });
    EXPECT_EQ(stored()[1], QStringLiteral("101|3000|3000"));

    // Countdown entry: a start is placed in the period of the infraction time.
    form->SetTimeInputCountdown();
    openOn(102, [&](frmStrafenSort* d) {
        typeCell(d->grdStrafenSort, 1, 3, QStringLiteral("500"));
        EXPECT_EQ(d->grdStrafenSort->text(1, 4), QStringLiteral("35:00"));
        d->cmdOK->click();
    });
    EXPECT_EQ(stored()[2], QStringLiteral("102|3500|3400"));
}

TEST_F(StrafenSort, CancelStoresNothing) {
    const QStringList before = stored();
    form->SetTimeInputAbsolute();
    openOn(121, [&](frmStrafenSort* d) {
        typeCell(d->grdStrafenSort, 2, 7, QStringLiteral("1"));
        typeCell(d->grdStrafenSort, 0, 6, QStringLiteral("4500"));
        d->cmdCancel->click();
    });
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(form->grdStrafenHeim->value(1, 5).toString(), QStringLiteral("101"));
}

TEST_F(StrafenSort, NotOpenedWithoutGameTimeOrPlayer) {
    MsgBoxService::clear();
    // The add-new line has no time.
    form->grdStrafenHeim->setCurrentRow(form->grdStrafenHeim->rows());
    form->ShowStrafenSort(true);
    EXPECT_TRUE(MsgBoxService::shownPrompts().isEmpty())
        << MsgBoxService::shownPrompts().join('\n').toStdString();
    cMatch& m = CurrentMatch();
    m.setNr(0);
    form->ShowStrafenSort(true);
    m.setNr(game);
    EXPECT_EQ(shown(2705), 1);
}
