// The plus/minus players and the shots-on-goal row that a goal typed into the goal grid brings along when
// the match's class records them: on a new goal, on a changed goal, at a penalty-shot award and at the end
// of the game; and nothing of it when the class does not record them.
#include "events/cGoal.h"
#include "events/cGoalies.h"
#include "events/cGoals.h"
#include "events/cPenaltys.h"
#include "events/cSoGX.h"
#include "ui/main/GridEditFixture.h"

class PartsInFullPlusMinusTest : public GridEditTest {
protected:
    void SetUp() override {
        GridEditTest::SetUp();
        cMatch& m = CurrentMatch();
        scorer = player(true);
        assist = player(true, 1);
        other = player(true, 2);
        homeGoalie = player(true, 3);
        guestGoalie = player(false);
        ASSERT_TRUE(scorer && assist && other && homeGoalie && guestGoalie);
        // One goalie in each net from the start of the game, no shots rows.
        for (const bool home : {true, false}) {
            const auto goalies = home ? m.HeimTorhueter() : m.GastTorhueter();
            goalies->RemoveAll();
            goalies->Add(m.Nr(), 0, (home ? homeGoalie : guestGoalie)->Nr(), home);
            (home ? m.HeimSoG() : m.GastSoG())->RemoveAll();
        }
        m.Update();
        form->UpdateSoG();
        form->mnuMatch_Click(1);
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        if (form)
            form->mbWithPlusMinusAndSog = false;
        GridEditTest::TearDown();
    }

    // Leaves the home goal grid for the guest's: the pending row is committed.
    void leave() { clickCell(form->grdToreGast, 0, 3); }
    // Types the first home goal: countdown, scorer and first assistant by jersey number; the row is
    // committed.
    void typeGoal(const QString& countdown) {
        DataGrid* g = form->grdToreHeim;
        typeCell(g, 0, 0, countdown);
        typeCell(g, 0, 3, QString::number(scorer->SpielerNr()));
        typeCell(g, 0, 4, QString::number(assist->SpielerNr()));
        leave();
    }
    // "P1|..|P6|M1|..|M6" of the stored home goals.
    QStringList storedPlusMinus() {
        return openDemo()->rows(
            QStringLiteral(
                "SELECT P1, P2, P3, P4, P5, P6, M1, M2, M3, M4, M5, M6 FROM tbTor WHERE Spiel = %1 "
                "AND Team <> 0 ORDER BY Zeit")
                .arg(game));
    }
    // "Spieler|Goalie|Total" of the stored home shots rows.
    QStringList storedShots() {
        return openDemo()->rows(
            QStringLiteral("SELECT Spieler, Goalie, Total FROM tbSoG WHERE Spiel = %1 AND Team <> 0 "
                           "ORDER BY Spieler")
                .arg(game));
    }
    QString entries(qint32 p1, qint32 p2, qint32 p3, qint32 p6, qint32 m6) const {
        return QStringLiteral("%1|%2|%3|0|0|%4|0|0|0|0|0|%5").arg(p1).arg(p2).arg(p3).arg(p6).arg(m6);
    }

    std::shared_ptr<cPlayer> scorer, assist, other, homeGoalie, guestGoalie;
};

TEST_F(PartsInFullPlusMinusTest, NewGoalCompletesPlusMinusAndShots) {
    const qint32 s = scorer->Nr(), a = assist->Nr(), hg = homeGoalie->Nr(), gg = guestGoalie->Nr();
    const struct {
        const char* name;
        bool withPlusMinus;
        bool penaltyShotAward; // the guest side has a penalty-shot award at the goal's time
        QString countdown;     // in the second period of 20:00
        QString wantEntries;
        QStringList wantShots;
    } cases[] = {
        {"class without plus/minus", false, false, "500", entries(0, 0, 0, 0, 0), {}},
        {"scorer, assistant and both goalies",
         true,
         false,
         "500",
         entries(s, a, 0, hg, gg),
         {QStringLiteral("%1|%2|0").arg(s).arg(gg)}},
        {"penalty-shot goal: no own goalie",
         true,
         true,
         "500",
         entries(s, a, 0, 0, gg),
         {QStringLiteral("%1|%2|0").arg(s).arg(gg)}},
    };
    cMatch& m = CurrentMatch();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m.HeimTore()->RemoveAll();
        m.HeimSoG()->RemoveAll();
        m.GastStrafen()->RemoveAll();
        if (c.penaltyShotAward)
            m.GastStrafen()->Add(m.Nr(), guestGoalie->Nr(), cPenaltys::PenaltyShotFoulCode, 0, 3500, 3500,
                                 3500, 0);
        m.Update();
        form->UpdateGoals();
        form->UpdateSoG();
        form->UpdatePen();
        form->mbWithPlusMinusAndSog = c.withPlusMinus;
        typeGoal(c.countdown);
        EXPECT_EQ(storedPlusMinus(), QStringList{c.wantEntries});
        EXPECT_EQ(storedShots(), c.wantShots);
        EXPECT_EQ(form->grdSoGHeim->rows(), int(c.wantShots.size()));
        EXPECT_EQ(form->grdPMHeim->rows(), 1);
    }
}

TEST_F(PartsInFullPlusMinusTest, ShootOutGoalGetsNoGoaliesAndNoShot) {
    form->mbWithPlusMinusAndSog = true;
    // 00:00 in the third period: the end time of the game.
    form->SetTimeInputAbsolute();
    DataGrid* g = form->grdToreHeim;
    typeCell(g, 0, 2, QStringLiteral("6000"));
    typeCell(g, 0, 3, QString::number(scorer->SpielerNr()));
    leave();
    form->SetTimeInputCountdown();
    EXPECT_EQ(storedPlusMinus(), QStringList{entries(scorer->Nr(), 0, 0, 0, 0)});
    EXPECT_TRUE(storedShots().isEmpty());
}

TEST_F(PartsInFullPlusMinusTest, ChangedGoalKeepsTheEnteredPlayers) {
    cMatch& m = CurrentMatch();
    const qint32 s = scorer->Nr(), a = assist->Nr(), o = other->Nr(), hg = homeGoalie->Nr(),
                 gg = guestGoalie->Nr();
    // Stored without plus/minus; the scorer stands as P4 already, the guest goalie as M2.
    typeGoal(QStringLiteral("500"));
    const auto goal = m.HeimTore()->Item(1);
    goal->setP4(s);
    goal->setM2(gg);
    m.Update();
    form->UpdateGoals();
    form->mbWithPlusMinusAndSog = true;

    // The second assistant is added and the time changed: the players not yet entered are written.
    DataGrid* g = form->grdToreHeim;
    typeCell(g, 0, 5, QString::number(other->SpielerNr()));
    typeCell(g, 0, 0, QStringLiteral("1000"));
    leave();
    EXPECT_EQ(
        storedPlusMinus(),
        QStringList{QStringLiteral("0|%1|%2|%3|0|%4|0|%5|0|0|0|0").arg(a).arg(o).arg(s).arg(hg).arg(gg)});
    EXPECT_EQ(storedShots(), QStringList{QStringLiteral("%1|%2|0").arg(s).arg(gg)});

    // A second change adds no second shots row.
    typeCell(g, 0, 0, QStringLiteral("900"));
    leave();
    EXPECT_EQ(storedShots(), QStringList{QStringLiteral("%1|%2|0").arg(s).arg(gg)});
    EXPECT_EQ(form->grdSoGHeim->rows(), 1);
}
