// What the scorer can trust of the eligibility check: a game loaded into the main window checks every player
// of each side under the rules and stores his result, as the line-up dialog's check does for the same roster;
// a side's results are stored whole or not at all, with one message; and a check that ends in an error
// neither passes nor bars a player, but marks him as not checked.
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/cLogFile.h"
#include "model/cClasses.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "rules/Reglement_lib.h"
#include "rules/cForeignerContingents.h"
#include "ui/lineup/frmAufstellung.h"
#include "ui/lineup/frmAufstellungVisuell.h"
#include "ui/main/MainWindowFixture.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

namespace {

constexpr qint16 Unchecked = Reglement_lib::UncheckedCode;

class ScoringTrustEligibilityTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        MsgBoxService::clear();
        exec(QStringLiteral("UPDATE tbSpiel SET MitRealzeitErfassung = 0"));
        ResetForeignerContingents();
        ResetClassList();
    }
    void TearDown() override {
        MsgBoxService::clear();
        ResetForeignerContingents();
        ResetClassList();
        MainWindowTest::TearDown();
    }
    void exec(const QString& sql) { openDemo()->exec(sql); }
    QVariant value(const QString& sql) { return openDemo()->value(sql); }

    // A game of type 1 of the current season between two teams under the rules, both of the game's league
    // (every rule applies), with a line-up of four players or more on the home side; reopened (status 5).
    QString ruleCheckGame() {
        const QString code =
            value(QStringLiteral(
                      "SELECT s.Leitzahl FROM tbSpiel s JOIN tbTeam h ON h.Nr = s.Heim JOIN tbTeam g ON "
                      "g.Nr = s.Gast WHERE s.Typ = 1 AND s.Heim < 800000 AND s.Gast < 800000 AND "
                      "s.Saison = %1 AND h.Liga = s.Liga AND g.Liga = s.Liga AND s.Liga NOT BETWEEN 70 "
                      "AND 79 AND (SELECT COUNT(*) FROM tbSpiel_Spieler p WHERE p.Spiel = s.Nr AND "
                      "p.TeamNr = s.Heim) >= 4 ORDER BY s.Nr")
                      .arg(Reglement_lib::GetCurrentSeason()))
                .toString();
        exec(QStringLiteral("UPDATE tbSpiel SET Status = 5 WHERE Leitzahl = '%1'").arg(code));
        return code;
    }
    void load(const QString& code) {
        form->mskSpielnummer->setFocus();
        form->mskSpielnummer->setText(QString());
        QTest::keyClicks(form->mskSpielnummer, code);
        QTest::keyClick(form->mskSpielnummer, Qt::Key_Return);
        ASSERT_EQ(CurrentMatch().Leitzahl(), code);
        ASSERT_EQ(OpenGame.AppState, 5);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    // Leaves the game (a code that no game has), so that changes to its stored line-up are not saved over
    // by the next load; the message about the code is forgotten.
    void leave() {
        form->mskSpielnummer->setFocus();
        form->mskSpielnummer->setText(QString());
        QTest::keyClicks(form->mskSpielnummer, QStringLiteral("99999"));
        QTest::keyClick(form->mskSpielnummer, Qt::Key_Return);
        MsgBoxService::clear();
    }
    void reload() {
        ResetForeignerContingents();
        ResetClassList();
        QTest::mouseClick(form->cmdReload, Qt::LeftButton);
        ASSERT_EQ(OpenGame.AppState, 5);
    }
    // The stored results of the loaded game: "player|team|code|suspension", ordered.
    QStringList storedRows(const QString& where = QStringLiteral("1 = 1")) {
        return openDemo()->rows(
            QStringLiteral("SELECT Spieler, TeamNr, Berechtigung, SperreNr FROM "
                           "tbSpiel_Spieler_Berechtigung WHERE Spiel = %1 AND %2 ORDER BY "
                           "TeamNr, Spieler")
                .arg(CurrentMatch().Nr())
                .arg(where));
    }
    QString storedCode(qint32 player) {
        return value(
                   QStringLiteral("SELECT Berechtigung || '|' || SperreNr FROM tbSpiel_Spieler_Berechtigung "
                                  "WHERE Spiel = %1 AND Spieler = %2")
                       .arg(CurrentMatch().Nr())
                       .arg(player))
            .toString();
    }
    // The playing players of the home roster who may play.
    QList<std::shared_ptr<cPlayer>> eligiblePlaying() {
        QList<std::shared_ptr<cPlayer>> out;
        for (const auto& p : HeimTeam().Spieler()->NewEnum())
            if (p->Spielt() && p->SkStatus() == 0 && !p->IsLocked())
                out << p;
        return out;
    }
    std::shared_ptr<cPlayer> homePlayer(qint32 nr) {
        const auto list = HeimTeam().Spieler();
        return list->Item(list->GetIndex(nr));
    }
    // Opens the line-up grid dialog of a side as the main window does and cancels it once it is filled; the
    // names of its grid rows as shown.
    QStringList openLineupAndCancel(bool home) {
        QStringList names;
        frmAufstellung d(form);
        showDialog(d, home);
        for (int r = 0; r < d.grdAufstellung->rows(); ++r)
            names << d.grdAufstellung->text(r, 2);
        d.cmdCancel->click();
        return names;
    }
    template <typename Dialog> void showDialog(Dialog& d, bool home) {
        d.mfTeam = home;
        d.Form_Load();
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.Form_Paint();
        QApplication::processEvents();
    }
    QStringList log() {
        QFile f(path(QStringLiteral("vellacor.log")));
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    }
};

TEST_F(ScoringTrustEligibilityTest, LoadLocksSuspendedOverQuotaAndUnlicensedPlayersAsTheLineupCheckDoes) {
    const QString game = ruleCheckGame();
    ASSERT_FALSE(game.isEmpty());
    openWindow();
    load(game);
    const auto candidates = eligiblePlaying();
    ASSERT_GE(candidates.size(), 4);
    const qint32 suspended = candidates[0]->Nr();
    const qint32 unlicensed = candidates[1]->Nr();
    const QList<qint32> foreigners = {candidates[2]->Nr(), candidates[3]->Nr()};
    const qint32 klasse = CurrentMatch().Klasse();
    const qint32 homeTeam = CurrentMatch().Heim();
    const qint32 nr = CurrentMatch().Nr();
    leave();
    // A suspension in force in the game's class, a player without any card, and two foreigners in a class
    // that allows one.
    const qint32 sperreNr = value(QStringLiteral("SELECT IFNULL(MAX(Nr), 0) + 1 FROM tbSperre")).toInt();
    exec(QStringLiteral("INSERT INTO tbSperre (Nr, SpielerNr, Typ, Grund, KlasseNr, Beginn, Ende, Anzahl, "
                        "AnzahlAktuell) SELECT %1, %2, 1, 'Matchstrafe', %3, date(Anfang, '-5 days') || ' "
                        "00:00:00', NULL, 2, 0 FROM tbSpiel WHERE Nr = %4")
             .arg(sperreNr)
             .arg(suspended)
             .arg(klasse)
             .arg(nr));
    exec(QStringLiteral("DELETE FROM tbSpielerkarte WHERE Spieler = %1").arg(unlicensed));
    exec(QStringLiteral(
             "UPDATE spieler.tbSpieler SET Ausland = 0, AuslandTyp = 0 WHERE Nr IN (SELECT Spieler FROM "
             "tbTeam_Spieler WHERE Team = %1)")
             .arg(homeTeam));
    exec(QStringLiteral("UPDATE spieler.tbSpieler SET Ausland = 1 WHERE Nr IN (%1, %2)")
             .arg(foreigners[0])
             .arg(foreigners[1]));
    // The line-up keeps its own copy of the foreigner status.
    exec(QStringLiteral(
             "UPDATE tbSpiel_Spieler SET Ausland = (Spieler IN (%2, %3)), AuslandTyp = 0 WHERE Spiel = %1")
             .arg(nr)
             .arg(candidates[2]->LizenzNr())
             .arg(candidates[3]->LizenzNr()));
    exec(QStringLiteral("UPDATE tbKlasse SET AuslandKontingent = 1 WHERE Nr = %1").arg(klasse));
    exec(QStringLiteral("DELETE FROM tbAuslandKontingentAusnahme"));
    exec(QStringLiteral("DELETE FROM tbSpiel_Spieler_Berechtigung"));
    ResetForeignerContingents();
    ResetClassList();
    load(game);

    const auto s = homePlayer(suspended);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->IsLocked());
    EXPECT_EQ(s->SkStatus(), 6000);
    EXPECT_EQ(s->SperreNr(), sperreNr);
    EXPECT_EQ(storedCode(suspended), QStringLiteral("6000|%1").arg(sperreNr));
    const auto u = homePlayer(unlicensed);
    ASSERT_TRUE(u);
    EXPECT_TRUE(u->IsLocked());
    EXPECT_EQ(u->SkStatus(), 6019);
    EXPECT_EQ(storedCode(unlicensed), QStringLiteral("6019|0"));
    // The foreigner beyond the quota is locked with its code; the other may play.
    int surplus = 0;
    for (const qint32 key : foreigners) {
        const auto f = homePlayer(key);
        ASSERT_TRUE(f);
        if (f->IsLocked())
            EXPECT_EQ(f->SkStatus(), 6030) << key;
        surplus += f->IsLocked();
        EXPECT_EQ(storedCode(key), f->IsLocked() ? QStringLiteral("6030|0") : QStringLiteral("0|0")) << key;
    }
    EXPECT_EQ(surplus, 1);
    // Every player of both sides has his row; no message about the check.
    const QStringList loaded = storedRows();
    EXPECT_EQ(loaded.size(), HeimTeam().Spieler()->Count() + GastTeam().Spieler()->Count());
    EXPECT_TRUE(MsgBoxService::shown().isEmpty()) << MsgBoxService::shownPrompts().join("\n").toStdString();

    // The line-up dialogs' check of the same rosters writes the same rows.
    exec(QStringLiteral("DELETE FROM tbSpiel_Spieler_Berechtigung"));
    const QStringList homeNames = openLineupAndCancel(true);
    openLineupAndCancel(false);
    EXPECT_EQ(storedRows(), loaded);
    // There the locked players carry their marks.
    EXPECT_TRUE(homeNames.contains(QStringLiteral("**") + s->Name())) << homeNames.join(", ").toStdString();
    EXPECT_TRUE(homeNames.contains(QStringLiteral("**") + u->Name()));
}

TEST_F(ScoringTrustEligibilityTest, AnErrorInACheckNeitherPassesNorBarsAPlayer) {
    const QString game = ruleCheckGame();
    ASSERT_FALSE(game.isEmpty());
    openWindow();
    load(game);
    // A re-qualification class that the class list does not hold breaks the check of every adult player
    // who gets that far in the rule order.
    exec(QStringLiteral("UPDATE tbSpielerkarte SET RQ_KlasseNr = 999 WHERE Spieler IN (SELECT Spieler FROM "
                        "tbTeam_Spieler WHERE Team = %1)")
             .arg(CurrentMatch().Heim()));
    reload();
    QStringList unchecked;
    for (const auto& p : HeimTeam().Spieler()->NewEnum()) {
        if (p->SkStatus() != Unchecked)
            continue;
        unchecked << p->Name();
        EXPECT_FALSE(p->IsLocked()) << p->Nr();
        EXPECT_EQ(p->SkDesc(), QStringLiteral("Die Spielberechtigung konnte nicht geprüft werden"));
        EXPECT_EQ(storedCode(p->Nr()), QStringLiteral("20000|0"));
    }
    ASSERT_FALSE(unchecked.isEmpty());
    for (const auto& p : GastTeam().Spieler()->NewEnum())
        EXPECT_NE(p->SkStatus(), Unchecked);
    // One message for the home side, naming each of them with the mark; the reason in the log; the count in
    // the status strip.
    ASSERT_EQ(MsgBoxService::shown().size(), 1) << MsgBoxService::shownPrompts().join("\n").toStdString();
    const QString prompt = MsgBoxService::shown().first().prompt;
    EXPECT_TRUE(prompt.startsWith(
        QStringLiteral("Die Spielberechtigung folgender Spieler von '%1'").arg(CurrentMatch().HeimName())))
        << prompt.toStdString();
    for (const QString& name : unchecked)
        EXPECT_TRUE(prompt.contains(QStringLiteral("- ##"))) << name.toStdString();
    EXPECT_EQ(int(prompt.count(QStringLiteral("- ##"))), unchecked.size());
    EXPECT_GE(int(log().filter(QStringLiteral("Reglement_Lib: CheckPlayerToPlay")).size()), unchecked.size());
    EXPECT_EQ(form->sbPanels[0]->text(),
              QStringLiteral("Spielberechtigung nicht geprüft (##): %1 Spieler").arg(unchecked.size()));

    // The line-up dialog marks them and says so once.
    MsgBoxService::clear();
    const QStringList names = openLineupAndCancel(true);
    for (const QString& name : unchecked)
        EXPECT_TRUE(names.contains(QStringLiteral("##") + name)) << name.toStdString();
    EXPECT_EQ(MsgBoxService::shown().size(), 1);

    // Mended data: the next check replaces every such result.
    exec(QStringLiteral("UPDATE tbSpielerkarte SET RQ_KlasseNr = NULL WHERE RQ_KlasseNr = 999"));
    MsgBoxService::clear();
    reload();
    EXPECT_TRUE(storedRows(QStringLiteral("Berechtigung = 20000")).isEmpty());
    for (const auto& p : HeimTeam().Spieler()->NewEnum())
        EXPECT_NE(p->SkStatus(), Unchecked);
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
    EXPECT_TRUE(form->sbPanels[0]->text().isEmpty());
}

TEST_F(ScoringTrustEligibilityTest, ASideIsStoredWholeOrNotAtAllWithOneMessage) {
    const QString game = ruleCheckGame();
    ASSERT_FALSE(game.isEmpty());
    openWindow();
    load(game);
    const auto players = HeimTeam().Spieler();
    ASSERT_GE(players->Count(), 3);
    // The write of the home side's third result fails, as on a full disk.
    exec(QStringLiteral("CREATE TRIGGER fail_third BEFORE INSERT ON tbSpiel_Spieler_Berechtigung WHEN "
                        "NEW.Spieler = %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
             .arg(players->Item(3)->Nr()));
    exec(QStringLiteral("DELETE FROM tbSpiel_Spieler_Berechtigung"));
    MsgBoxService::clear();
    reload();
    const qint32 home = CurrentMatch().Heim();
    const qint32 guest = CurrentMatch().Gast();
    EXPECT_TRUE(storedRows(QStringLiteral("TeamNr = %1").arg(home)).isEmpty());
    EXPECT_EQ(storedRows(QStringLiteral("TeamNr = %1").arg(guest)).size(), GastTeam().Spieler()->Count());
    ASSERT_EQ(MsgBoxService::shown().size(), 1) << MsgBoxService::shownPrompts().join("\n").toStdString();
    EXPECT_EQ(MsgBoxService::shown().first().prompt,
              LoadResString(20002).replace(QStringLiteral("{0}"), CurrentMatch().HeimName()));
    EXPECT_FALSE(log().filter(QStringLiteral("cDB: ExeSQL")).isEmpty());

    // The line-up dialog's check of that side: the same.
    MsgBoxService::clear();
    openLineupAndCancel(true);
    EXPECT_TRUE(storedRows(QStringLiteral("TeamNr = %1").arg(home)).isEmpty());
    EXPECT_EQ(MsgBoxService::shown().size(), 1);

    // The save of the line-up by lines checks the playing players of the side: the same.
    MsgBoxService::clear();
    {
        frmAufstellungVisuell d(form);
        showDialog(d, true);
        d.cmdOK->click();
    }
    EXPECT_TRUE(storedRows(QStringLiteral("TeamNr = %1").arg(home)).isEmpty());
    EXPECT_EQ(MsgBoxService::shownPrompts().count(
                  LoadResString(20002).replace(QStringLiteral("{0}"), CurrentMatch().HeimName())),
              1)
        << MsgBoxService::shownPrompts().join("\n").toStdString();

    // Once the disk takes the rows again, they are all stored.
    exec(QStringLiteral("DROP TRIGGER fail_third"));
    MsgBoxService::clear();
    reload();
    EXPECT_EQ(storedRows(QStringLiteral("TeamNr = %1").arg(home)).size(), players->Count());
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

// A reload whose results did not change leaves the stored rows as they are; a stored result that differs
// from the check's, or a player stored twice, is written again as one row.
TEST_F(ScoringTrustEligibilityTest, AReloadRewritesOnlyTheResultsThatDiffer) {
    const QString game = ruleCheckGame();
    ASSERT_FALSE(game.isEmpty());
    openWindow();
    load(game);
    const qint32 nr = CurrentMatch().Nr();
    const QStringList stored = storedRows();
    ASSERT_GE(HeimTeam().Spieler()->Count(), 3);
    const QString changed = QString::number(HeimTeam().Spieler()->Item(1)->Nr());
    const QString twice = QString::number(HeimTeam().Spieler()->Item(2)->Nr());
    // The players whose rows are written from here on.
    exec(QStringLiteral("CREATE TABLE written_rows (Spieler INTEGER)"));
    exec(QStringLiteral("CREATE TRIGGER count_written AFTER INSERT ON tbSpiel_Spieler_Berechtigung BEGIN "
                        "INSERT INTO written_rows VALUES (NEW.Spieler); END"));
    const auto written = [&]() {
        const QStringList players = openDemo()->rows(QStringLiteral("SELECT Spieler FROM written_rows"));
        exec(QStringLiteral("DELETE FROM written_rows"));
        return players;
    };
    reload();
    EXPECT_EQ(storedRows(), stored);
    QStringList players = written();
    EXPECT_FALSE(players.contains(changed)) << players.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(players.contains(twice)) << players.join(QLatin1Char(' ')).toStdString();

    const QString expected = storedCode(changed.toInt());
    exec(QStringLiteral("UPDATE tbSpiel_Spieler_Berechtigung SET Berechtigung = 6038, SperreNr = 4711 WHERE "
                        "Spiel = %1 AND Spieler = %2")
             .arg(nr)
             .arg(changed));
    exec(QStringLiteral("INSERT INTO tbSpiel_Spieler_Berechtigung (Spiel, Spieler, Saison, TeamNr, SKRef, "
                        "Berechtigung, SperreNr) SELECT Spiel, Spieler, Saison, TeamNr, SKRef, Berechtigung, "
                        "SperreNr FROM tbSpiel_Spieler_Berechtigung WHERE Spiel = %1 AND Spieler = %2")
             .arg(nr)
             .arg(twice));
    written(); // the copy just made
    reload();
    EXPECT_EQ(storedRows(), stored);
    EXPECT_EQ(storedCode(changed.toInt()), expected);
    players = written();
    EXPECT_EQ(players.count(changed), 1) << players.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(players.count(twice), 1) << players.join(QLatin1Char(' ')).toStdString();
    exec(QStringLiteral("DROP TRIGGER count_written"));
}

} // namespace
