// The eligibility results of a load: each player's result row is written at most once, an unchanged reload
// writes none, and a load that fails part-way writes none at all. Triggers in the test's database count every
// write of the result table.
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "rules/Reglement_lib.h"
#include "ui/main/MainWindowFixture.h"

#include <QPushButton>

namespace {

class NothingLostEligibilityRowsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        MsgBoxService::clear();
        const auto db = openDemo();
        // No game asks for game-time capture, so that loading asks nothing.
        db->exec(QStringLiteral("UPDATE tbSpiel SET MitRealzeitErfassung = 0"));
        db->exec(QStringLiteral("CREATE TABLE zzResultWrites (Op TEXT, Spiel INTEGER, Spieler INTEGER)"));
        for (const auto& [event, row] : {std::pair{"INSERT", "NEW"}, {"DELETE", "OLD"}, {"UPDATE", "NEW"}})
            db->exec(
                QStringLiteral("CREATE TRIGGER zzResult%1 AFTER %1 ON tbSpiel_Spieler_Berechtigung BEGIN "
                               "INSERT INTO zzResultWrites VALUES ('%1', %2.Spiel, %2.Spieler); END")
                    .arg(QLatin1String(event), QLatin1String(row)));
    }
    void TearDown() override {
        MsgBoxService::clear();
        MainWindowTest::TearDown();
    }
    // The codes of the demo's games whose players are checked (a current season's game of type 1 between
    // two clubs), by Nr.
    QStringList ruleCheckGames() const {
        return openDemo()->rows(
            QStringLiteral("SELECT Leitzahl FROM tbSpiel WHERE Status < 12 AND Typ = 1 AND "
                           "Heim < 800000 AND Gast < 800000 AND Saison = %1 ORDER BY Nr")
                .arg(Reglement_lib::GetCurrentSeason()));
    }
    void typeCode(const QString& code) {
        form->mskSpielnummer->setFocus();
        form->mskSpielnummer->setText(QString());
        QTest::keyClicks(form->mskSpielnummer, code);
        QTest::keyClick(form->mskSpielnummer, Qt::Key_Return);
        QCoreApplication::processEvents();
        form->activateWindow();
    }
    void reload() {
        QTest::mouseClick(form->cmdReload, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    void forgetWrites() { openDemo()->exec(QStringLiteral("DELETE FROM zzResultWrites")); }
    // The players on both rosters of the loaded game: the one row a player has in a game takes the result of
    // the side checked last.
    QString onBothSides() const {
        QStringList both{QStringLiteral("0")};
        for (const auto& p : HeimTeam().Spieler()->NewEnum())
            if (GastTeam().Spieler()->GetIndex(p->Nr()) > 0)
                both << QString::number(p->Nr());
        return both.join(QLatin1Char(','));
    }
    // The writes since forgetWrites(): "Op|Spieler|count", by player.
    QStringList writes() const {
        return openDemo()->rows(
            QStringLiteral("SELECT Op, Spieler, COUNT(*) FROM zzResultWrites WHERE Spieler "
                           "NOT IN (%1) GROUP BY Op, Spieler ORDER BY Spieler, Op")
                .arg(onBothSides()));
    }
    // Players whose row was inserted more than once since forgetWrites().
    QStringList writtenTwice() const {
        return openDemo()->rows(
            QStringLiteral("SELECT Spieler, COUNT(*) FROM zzResultWrites WHERE Op = 'INSERT' "
                           "AND Spieler NOT IN (%1) GROUP BY Spieler HAVING COUNT(*) > 1")
                .arg(onBothSides()));
    }
};

TEST_F(NothingLostEligibilityRowsTest, EachRowIsWrittenOnceAndAnUnchangedReloadWritesNothing) {
    const QStringList games = ruleCheckGames();
    ASSERT_FALSE(games.isEmpty());
    openDemo()->exec(QStringLiteral("DELETE FROM tbSpiel_Spieler_Berechtigung"));
    openWindow();
    int lockedPlayers = 0;
    for (const QString& game : games) {
        SCOPED_TRACE(game.toStdString());
        forgetWrites();
        typeCode(game);
        ASSERT_EQ(CurrentMatch().Leitzahl(), game);
        ASSERT_FALSE(CurrentMatch().LoadFailed());
        EXPECT_EQ(writtenTwice(), QStringList()) << "a player's row is written once";
        for (const bool home : {true, false})
            for (const auto& p : (home ? HeimTeam() : GastTeam()).Spieler()->NewEnum())
                lockedPlayers += p->IsLocked() ? 1 : 0;
        forgetWrites();
        reload();
        ASSERT_EQ(CurrentMatch().Leitzahl(), game);
        EXPECT_EQ(writes(), QStringList()) << "an unchanged reload writes nothing";
    }
    // The games hold players that a rule bars, whose rows differ from what a player within his quotas has.
    EXPECT_GT(lockedPlayers, 0);
}

TEST_F(NothingLostEligibilityRowsTest, AFailedLoadWritesNoResult) {
    const QStringList games = ruleCheckGames();
    ASSERT_FALSE(games.isEmpty());
    const QString game = games.first();
    openDemo()->exec(QStringLiteral("DELETE FROM tbSpiel_Spieler_Berechtigung"));
    // The game-time log cannot be read: the load fails part-way, after the match and before the rosters.
    openDemo()->exec(QStringLiteral("DROP TABLE tbSpielZeit"));
    openDemo()->exec(QStringLiteral("CREATE TABLE tbSpielZeit (Spiel INTEGER)"));
    openWindow();
    forgetWrites();
    typeCode(game);
    ASSERT_TRUE(CurrentMatch().LoadFailed());
    ASSERT_GT(HeimTeam().Spieler()->Count(), 0) << "the rosters were loaded and checked";
    EXPECT_EQ(writes(), QStringList());
    EXPECT_EQ(openDemo()->count(QStringLiteral("SELECT COUNT(*) FROM tbSpiel_Spieler_Berechtigung")), 0);
}

} // namespace
