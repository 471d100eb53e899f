/*
 * Checks that loading a game by key fills the current match from the database: header columns,
 * both teams, player lists and every event list, plus derived period settings and a cleaned second
 * remark. Each test first changes the stored rows with SQL, then loadWith resets the current match
 * and calls Init again, so the change is what Init reads. A complete load leaves LoadFailed false
 * and writes no "cMatch: Init" log line; a missing game or team row, or an unreadable list, sets
 * the flag and logs. Later tests use the loaded match to check shoot-out eligibility, action-time
 * lookup, reloading single lists and Reset.
 */
#include "events/cGameTimes.h"
#include "events/cGoalies.h"
#include "events/cGoals.h"
#include "events/cPenaltyShots.h"
#include "events/cPenaltys.h"
#include "events/cProtest.h"
#include "events/cSoGX.h"
#include "model/ChangeState.h"
#include "model/MatchLoadFixture.h"

#include <functional>

namespace {

// Adds helpers to MatchDbTest so that each test can describe a load as a list of SQL changes
// applied to the game kGame.
class MatchLoadTest : public MatchDbTest {
protected:
    // Loads the game after the statements have changed its row.
    cMatch& loadWith(const QStringList& statements) {
        // The statements run before the reset so that Init reads the changed rows. The reset drops
        // what an earlier call loaded, which lets loops call loadWith once per case without state
        // carrying over.
        exec(statements);
        ResetCurrentMatch();
        CurrentMatch().Init(kGame);
        return CurrentMatch();
    }
    // Tests use this to see whether Init reported an error, since a failed load is logged under
    // "cMatch: Init".
    bool logged(const QString& line) const { return log().contains(line); }
};

// Pairs a getter with its expected value and a name, so one loop can check every column and name
// the one that differs.
struct Expect {
    const char* name;
    std::function<QVariant(const cMatch&)> read;
    QVariant value;
};

} // namespace

TEST_F(MatchLoadTest, InitReadsEveryColumnOfTheGameRow) {
    cMatch& m = loadWith({});
    // All values are compared through QVariant::toString, so integers, texts, date-times and
    // booleans can share one table. For example, a true MitRealzeitErfassung and the expected true
    // both become "true".
    const Expect expected[] = {
        {"Nr", [](const cMatch& m) { return m.Nr(); }, 900},
        {"Region", [](const cMatch& m) { return m.Region(); }, 3},
        {"Leitzahl", [](const cMatch& m) { return m.Leitzahl(); }, "25-0900"},
        {"Zuschauer", [](const cMatch& m) { return m.Zuschauer(); }, 1234},
        {"Anfang", [](const cMatch& m) { return m.Anfang(); }, QDateTime(QDate(2024, 10, 5), QTime(19, 45))},
        {"Ende", [](const cMatch& m) { return m.Ende(); }, QDateTime(QDate(2024, 10, 5), QTime(22, 10))},
        {"Stadion", [](const cMatch& m) { return m.Stadion(); }, "Eishalle Nord"},
        {"Schiedsrichter", [](const cMatch& m) { return m.Schiedsrichter(); }, 301},
        {"Schiedsrichter2", [](const cMatch& m) { return m.Schiedsrichter2(); }, 302},
        {"Zeitnehmer", [](const cMatch& m) { return m.Zeitnehmer(); }, 303},
        {"Punktrichter", [](const cMatch& m) { return m.Punktrichter(); }, 304},
        {"Linienrichter1", [](const cMatch& m) { return m.Linienrichter1(); }, 305},
        {"Linienrichter2", [](const cMatch& m) { return m.Linienrichter2(); }, 306},
        {"SchiedsrichterName", [](const cMatch& m) { return m.SchiedsrichterName(); }, "Rot Rita"},
        {"Schiedsrichter2Name", [](const cMatch& m) { return m.Schiedsrichter2Name(); }, "Blau Ben"},
        {"ZeitnehmerName", [](const cMatch& m) { return m.ZeitnehmerName(); }, "Zeit Zora"},
        {"PunktrichterName", [](const cMatch& m) { return m.PunktrichterName(); }, "Punkt Paul"},
        {"Linienrichter1Name", [](const cMatch& m) { return m.Linienrichter1Name(); }, "Linie Lia"},
        {"Linienrichter2Name", [](const cMatch& m) { return m.Linienrichter2Name(); }, "Linie Leo"},
        {"Torrichter1Name", [](const cMatch& m) { return m.Torrichter1Name(); }, "Tor Tim"},
        {"Torrichter2Name", [](const cMatch& m) { return m.Torrichter2Name(); }, "Tor Tom"},
        {"Heim", [](const cMatch& m) { return m.Heim(); }, 501},
        {"Gast", [](const cMatch& m) { return m.Gast(); }, 502},
        {"HeimCaptain", [](const cMatch& m) { return m.HeimCaptain(); }, 1002},
        {"HeimAssistent1", [](const cMatch& m) { return m.HeimAssistent1(); }, 1003},
        {"HeimAssistent2", [](const cMatch& m) { return m.HeimAssistent2(); }, 1004},
        {"HeimKeyplayer", [](const cMatch& m) { return m.HeimKeyplayer(); }, 1005},
        {"GastCaptain", [](const cMatch& m) { return m.GastCaptain(); }, 2002},
        {"GastAssistent1", [](const cMatch& m) { return m.GastAssistent1(); }, 2003},
        {"GastAssistent2", [](const cMatch& m) { return m.GastAssistent2(); }, 2004},
        {"GastKeyplayer", [](const cMatch& m) { return m.GastKeyplayer(); }, 2001},
        {"HeimCoach", [](const cMatch& m) { return m.HeimCoach(); }, 71},
        {"GastCoach", [](const cMatch& m) { return m.GastCoach(); }, 72},
        {"Runde", [](const cMatch& m) { return m.Runde(); }, 7},
        {"Status", [](const cMatch& m) { return m.Status(); }, 5},
        {"Typ", [](const cMatch& m) { return m.Typ(); }, "Meisterschaft"},
        {"TypNr", [](const cMatch& m) { return m.TypNr(); }, 1},
        {"Wertung", [](const cMatch& m) { return m.Wertung(); }, "Normal"},
        {"WertungNr", [](const cMatch& m) { return m.WertungNr(); }, 2},
        {"Saison", [](const cMatch& m) { return m.Saison(); }, 2025},
        {"MatchHeimTore", [](const cMatch& m) { return m.MatchHeimTore(); }, 1},
        {"MatchGastTore", [](const cMatch& m) { return m.MatchGastTore(); }, 1},
        {"Klasse", [](const cMatch& m) { return m.Klasse(); }, 10},
        {"Kategorie", [](const cMatch& m) { return m.Kategorie(); }, 300},
        {"DauerDrittel", [](const cMatch& m) { return m.DauerDrittel(); }, 2000},
        {"DauerOvertime", [](const cMatch& m) { return m.DauerOvertime(); }, 500},
        {"DauerOvertime2", [](const cMatch& m) { return m.DauerOvertime2(); }, 0},
        {"Gruppe", [](const cMatch& m) { return m.Gruppe(); }, 4},
        {"Liga", [](const cMatch& m) { return m.Liga(); }, 5},
        {"Bemerkungen", [](const cMatch& m) { return m.Bemerkungen(); }, "Keine Vorkommnisse"},
        {"Bemerkungen2", [](const cMatch& m) { return m.Bemerkungen2(); }, "V: 12|K: 7"},
        {"VellacorVersion", [](const cMatch& m) { return m.VellacorVersion(); }, "17.3.4"},
        {"MitRealzeitErfassung", [](const cMatch& m) { return m.MitRealzeitErfassung(); }, true},
        {"AnzahlOvertimes", [](const cMatch& m) { return m.AnzahlOvertimes(); }, 1},
        {"RegulaerePerioden", [](const cMatch& m) { return m.RegulaerePerioden(); }, 3},
        {"MitUnentschieden", [](const cMatch& m) { return m.MitUnentschieden(); }, false},
        {"Overtimes", [](const cMatch& m) { return m.Overtimes(); }, 0},
        {"HeimName", [](const cMatch& m) { return m.HeimName(); }, "EHC Heimstadt"},
        {"GastName", [](const cMatch& m) { return m.GastName(); }, "SC Gastdorf"},
    };
    // The name streamed after a failure tells which column was read wrongly, since every row runs
    // through the same assertion.
    for (const Expect& e : expected)
        EXPECT_EQ(e.read(m).toString(), e.value.toString()) << e.name;
    // A loaded match is changed, so that the first save writes its row.
    EXPECT_EQ(m.Changed(), csChanged);
    // A complete load neither flags the match nor logs an Init error, unlike the failed loads
    // tested further down.
    EXPECT_FALSE(m.LoadFailed());
    EXPECT_FALSE(log().contains(QStringLiteral("cMatch: Init")));
    // The teams of the match were read along.
    EXPECT_EQ(HeimTeam().Nr(), kHome);
    EXPECT_EQ(HeimTeam().Club(), 11);
    EXPECT_EQ(GastTeam().Coach(), 72);
}

TEST_F(MatchLoadTest, InitReadsTheTypeAndRatingInTheUsersLanguage) {
    // With the suffix "F", the type and rating texts come from the French columns, where the
    // default load reads "Meisterschaft" and "Normal".
    LanguageSuffix = QStringLiteral("F");
    cMatch& m = loadWith({});
    EXPECT_EQ(m.Typ(), QStringLiteral("Championnat"));
    EXPECT_EQ(m.Wertung(), QStringLiteral("Normale"));
}

TEST_F(MatchLoadTest, InitFillsBothSidesAndEveryEventList) {
    cMatch& m = loadWith({});
    // Line-up and absent players merged, sorted by jersey number.
    EXPECT_EQ(jerseys(*m.HeimSpieler()), (QList<qint16>{4, 8, 17, 30, 91}));
    EXPECT_EQ(jerseys(*m.GastSpieler()), (QList<qint16>{1, 5, 19, 27}));
    // Player 1005 still plays with MerkmalNr 3, while 1006 does not play, has MerkmalNr 1 and is
    // still assigned the home team number.
    const auto sick = byKey(*m.HeimSpieler(), 1005);
    ASSERT_TRUE(sick);
    EXPECT_TRUE(sick->Spielt());
    EXPECT_EQ(sick->MerkmalNr(), 3);
    const auto injured = byKey(*m.HeimSpieler(), 1006);
    ASSERT_TRUE(injured);
    EXPECT_FALSE(injured->Spielt());
    EXPECT_EQ(injured->MerkmalNr(), 1);
    EXPECT_EQ(injured->Team(), kHome);

    // The same goal list gives different totals depending on the flag passed to Count: 2 with true
    // and 1 with false on the home side.
    EXPECT_EQ(m.HeimTore()->Count(true), 2);
    EXPECT_EQ(m.HeimTore()->Count(false), 1);
    EXPECT_EQ(m.GastTore()->Count(true), 1);
    EXPECT_EQ(m.HeimStrafen()->Count(), 2);
    EXPECT_EQ(m.GastStrafen()->Count(), 1);
    EXPECT_EQ(m.HeimTorhueter()->Count(), 1);
    EXPECT_EQ(m.GastTorhueter()->Count(), 1);
    EXPECT_EQ(m.HeimSoG()->Count(), 1);
    EXPECT_EQ(m.GastSoG()->Count(), 1);
    EXPECT_EQ(m.HeimPenaltyShots()->Count(), 1);
    EXPECT_EQ(m.GastPenaltyShots()->Count(), 1);
    EXPECT_EQ(m.Spielzeiten()->Count(), 2);
    // The guest side filed the protest; the home side has an empty one.
    EXPECT_EQ(m.GastProtest()->Grund(), QStringLiteral("Tor nach Abpfiff"));
    // The guest protest came from the database and stays unchanged. The missing home protest is
    // created as csNew, with the home team number, so that a save would insert it.
    EXPECT_EQ(m.GastProtest()->GetChangedFlag(), csUnchanged);
    EXPECT_EQ(m.HeimProtest()->GetChangedFlag(), csNew);
    EXPECT_EQ(m.HeimProtest()->TeamNr(), kHome);
}

// A key of 0 or below returns early. Nr stays 0, nothing is read, and it counts neither as a
// failure nor as a logged error.
TEST_F(MatchLoadTest, AKeyBelowOneChangesNothing) {
    for (qint32 key : {0, -5}) {
        ResetCurrentMatch();
        cMatch& m = CurrentMatch();
        m.Init(key);
        EXPECT_EQ(m.Nr(), 0);
        EXPECT_EQ(m.Changed(), csChanged);
        EXPECT_TRUE(m.HeimName().isEmpty());
        EXPECT_FALSE(m.LoadFailed());
    }
    EXPECT_FALSE(logged(QStringLiteral("cMatch: Init")));
}

// A type with no reference row leaves Typ empty and TypNr 0 but still reads class and category.
// Leagues 6 and 99 both give class and category 0 and leave the type alone.
TEST_F(MatchLoadTest, MissingReferenceRowsReadAsEmptyAndZero) {
    struct Case {
        const char* change;
        const char* typ;
        qint16 typNr;
        qint16 klasse;
        qint16 kategorie;
    };
    const Case cases[] = {
        {"UPDATE tbSpiel SET Typ = 9", "", 0, 10, 300},
        {"UPDATE tbSpiel SET Liga = 6", "Meisterschaft", 1, 0, 0},
        {"UPDATE tbSpiel SET Liga = 99", "Meisterschaft", 1, 0, 0},
    };
    for (const Case& c : cases) {
        cMatch& m = loadWith({QString::fromLatin1(c.change)});
        EXPECT_EQ(m.Nr(), kGame) << c.change;
        EXPECT_EQ(m.Typ(), QString::fromLatin1(c.typ)) << c.change;
        EXPECT_EQ(m.TypNr(), c.typNr) << c.change;
        EXPECT_EQ(m.Klasse(), c.klasse) << c.change;
        EXPECT_EQ(m.Kategorie(), c.kategorie) << c.change;
        EXPECT_FALSE(m.LoadFailed()) << c.change;
        // Restores the type and league, because loadWith only adds changes and the next case must
        // start from the original row.
        exec({"UPDATE tbSpiel SET Typ = 1, Liga = 5"});
    }
}

// Stored zeros are filled in from other columns. Abschluss 2 or 4 raises Overtimes from 0 to 1,
// while 3 keeps 0. An overtime length of 500 raises AnzahlOvertimes from 0 to 1, but -1 is kept. A
// period length of 2000 turns 0 periods into 3, while 2 periods stay 2.
TEST_F(MatchLoadTest, PeriodSettingsAreCompletedFromTheGamesEnd) {
    struct Case {
        int abschluss, overtimes, anzahl, dauerOvertime, perioden, dauerDrittel;
        qint16 wantOvertimes, wantAnzahl, wantPerioden;
    };
    const Case cases[] = {
        {4, 0, 1, 500, 3, 2000, 1, 1, 3}, // shoot-out: one overtime played
        {3, 0, 1, 500, 3, 2000, 0, 1, 3},
        {2, 2, 1, 500, 3, 2000, 2, 1, 3},
        {2, 0, 1, 500, 3, 2000, 1, 1, 3},
        {0, 0, 0, 500, 3, 2000, 0, 1, 3}, // an overtime length allows one overtime
        {0, 0, 0, 0, 3, 2000, 0, 0, 3},
        {0, 0, -1, 500, 3, 2000, 0, -1, 3},
        {0, 0, 0, 0, 0, 2000, 0, 0, 3}, // a period length means three periods
        {0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 2, 2000, 0, 0, 2},
    };
    for (const Case& c : cases) {
        cMatch& m =
            loadWith({QStringLiteral("UPDATE tbSpiel SET Abschluss = %1, Overtimes = %2, AnzahlOvertimes = "
                                     "%3, DauerOvertime = %4, RegulaerePerioden = %5, DauerDrittel = %6")
                          .arg(c.abschluss)
                          .arg(c.overtimes)
                          .arg(c.anzahl)
                          .arg(c.dauerOvertime)
                          .arg(c.perioden)
                          .arg(c.dauerDrittel)});
        // The label repeats the six stored values so a failing case can be told apart in the
        // output.
        const QString label = QStringLiteral("%1/%2/%3/%4/%5/%6")
                                  .arg(c.abschluss)
                                  .arg(c.overtimes)
                                  .arg(c.anzahl)
                                  .arg(c.dauerOvertime)
                                  .arg(c.perioden)
                                  .arg(c.dauerDrittel);
        EXPECT_EQ(m.Overtimes(), c.wantOvertimes) << label.toStdString();
        EXPECT_EQ(m.AnzahlOvertimes(), c.wantAnzahl) << label.toStdString();
        EXPECT_EQ(m.RegulaerePerioden(), c.wantPerioden) << label.toStdString();
    }
}

// Surrounding spaces are trimmed, a lone "|" becomes empty, and "\r\n" directly before the "|" is
// removed. A single "\r" or "\n" elsewhere is kept.
TEST_F(MatchLoadTest, TheSecondRemarkIsCleaned) {
    const struct {
        const char* stored;
        const char* loaded;
    } cases[] = {
        {"|", ""},
        {"  |  ", ""},
        {"  V: 12|K: 7  ", "V: 12|K: 7"},
        {"V: 12\r\n|K: 7", "V: 12|K: 7"},
        {"ohne Zeilenende\rund\n", "ohne Zeilenende\rund\n"},
        {"", ""},
    };
    for (const auto& c : cases) {
        QSqlQuery q(db().db());
        // A bound value carries the carriage returns and line feeds into the column exactly as
        // written.
        q.prepare(QStringLiteral("UPDATE tbSpiel SET Bemerkungen2 = ?"));
        q.addBindValue(QString::fromLatin1(c.stored));
        ASSERT_TRUE(q.exec());
        EXPECT_EQ(loadWith({}).Bemerkungen2(), QString::fromLatin1(c.loaded)) << c.stored;
    }
}

// An empty column reads as a null QString. When the column is missing, the text is "-1" and the
// load still counts as complete.
TEST_F(MatchLoadTest, TheProgramVersionColumn) {
    EXPECT_EQ(loadWith({"UPDATE tbSpiel SET VellacorVersion = ''"}).VellacorVersion(), QString());
    // A database without the column: "-1".
    EXPECT_EQ(loadWith({"ALTER TABLE tbSpiel DROP COLUMN VellacorVersion"}).VellacorVersion(),
              QStringLiteral("-1"));
    EXPECT_FALSE(CurrentMatch().LoadFailed());
}

// Each NULL column falls back to a default instead of stopping the load. Numbers become 0 and
// texts null, but periods and period length fall back to 3 and 2000, not 0.
TEST_F(MatchLoadTest, ANullColumnReadsAsItsDefaultAndTheLoadGoesOn) {
    cMatch& m =
        loadWith({"UPDATE tbSpiel SET Zuschauer = NULL, Stadion = NULL, Anfang = NULL, Status = NULL, "
                  "RegulaerePerioden = NULL, DauerDrittel = NULL, MitUnentschieden = NULL, "
                  "Bemerkungen = NULL, VellacorVersion = NULL, HeimCoach = NULL"});
    EXPECT_EQ(m.Zuschauer(), 0);
    EXPECT_EQ(m.Stadion(), QString());
    // The start falls back to midnight on the game's date, not to a null date-time.
    EXPECT_EQ(m.Anfang(), QDateTime(QDate(2024, 10, 5), QTime(0, 0))) << "the date of a new match";
    EXPECT_EQ(m.Status(), 0);
    EXPECT_EQ(m.RegulaerePerioden(), 3);
    EXPECT_EQ(m.DauerDrittel(), 2000);
    EXPECT_FALSE(m.MitUnentschieden());
    EXPECT_EQ(m.Bemerkungen(), QString());
    EXPECT_EQ(m.VellacorVersion(), QString());
    EXPECT_EQ(m.HeimCoach(), 0);
    // The rest of the game is there.
    EXPECT_EQ(m.GastName(), QStringLiteral("SC Gastdorf"));
    EXPECT_EQ(m.GastSpieler()->Count(), 4);
    EXPECT_EQ(m.Spielzeiten()->Count(), 2);
    EXPECT_FALSE(m.LoadFailed());
    EXPECT_FALSE(logged(QStringLiteral("cMatch: Init")));
}

// Game 901 has no row, so nothing is read, not even the player lists. The match is flagged and the
// error is logged.
TEST_F(MatchLoadTest, AGameWithoutItsRowLoadsNothing) {
    cMatch& m = CurrentMatch();
    m.Init(901);
    EXPECT_EQ(m.Nr(), 0);
    EXPECT_TRUE(m.Stadion().isEmpty());
    EXPECT_EQ(m.HeimSpieler()->Count(), 0);
    EXPECT_TRUE(logged(QStringLiteral("cMatch: Init")));
    EXPECT_TRUE(m.LoadFailed());
}

// Deleting the guest team keeps the header and home team already read, but the load stops before
// any player or event list is filled.
TEST_F(MatchLoadTest, AMissingTeamEndsTheLoadBeforeTheLists) {
    cMatch& m = loadWith({"DELETE FROM tbTeam WHERE Nr = 502"});
    EXPECT_EQ(m.Nr(), kGame);
    EXPECT_EQ(m.HeimName(), QStringLiteral("EHC Heimstadt"));
    EXPECT_TRUE(m.GastName().isEmpty());
    EXPECT_EQ(m.HeimSpieler()->Count(), 0);
    EXPECT_EQ(m.HeimTore()->Count(true), 0);
    EXPECT_EQ(m.Spielzeiten()->Count(), 0);
    EXPECT_TRUE(logged(QStringLiteral("cMatch: Init")));
    EXPECT_TRUE(m.LoadFailed());
}

// One unreadable list flags the match while the lists read before it stay filled. A later
// successful ReloadGoalies clears the flag again, so the flag reflects the latest read.
TEST_F(MatchLoadTest, AListThatCouldNotBeReadMarksTheMatch) {
    cMatch& m = loadWith({"ALTER TABLE tbGoalie RENAME TO tbGoalieAway"});
    EXPECT_EQ(m.GastSpieler()->Count(), 4);
    EXPECT_TRUE(m.LoadFailed());
    // Read again once the table is back: the match is complete.
    exec({"ALTER TABLE tbGoalieAway RENAME TO tbGoalie"});
    m.ReloadGoalies();
    EXPECT_EQ(m.HeimTorhueter()->Count(), 1);
    EXPECT_FALSE(m.LoadFailed());
}

// Goal times are given as minutes and seconds, so 6000 is 60:00 and 5959 is 59:59. A goal at
// exactly 6000 does not count toward the score, so three goals give 1:1. With status 8 the tie
// does not qualify, while statuses 9 and 11 do.
TEST_F(MatchLoadTest, ShootoutNeedsEqualValidGoalsBeforeTheEnd) {
    // 60:00 of regulation, no overtime: the ends of regulation, overtimes and game are all 60:00.
    const QStringList noOvertime = {"UPDATE tbSpiel SET DauerOvertime = 0, AnzahlOvertimes = 0",
                                    "DELETE FROM tbTor", "DELETE FROM tbTorAberkannt"};
    // A nonzero Aberkannt value stores the goal as revoked in tbTorAberkannt. Otherwise it becomes
    // a normal goal in tbTor. Team -1 and team 0 are the two sides.
    const auto goal = [](int team, int zeit, int aberkannt = 0) {
        return aberkannt
                   ? QStringLiteral("INSERT INTO tbTorAberkannt (Spiel, \"Index\", Zeit, Team, Aberkannt) "
                                    "VALUES (900, 9, %1, %2, %3)")
                         .arg(zeit)
                         .arg(team)
                         .arg(aberkannt)
                   : QStringLiteral(
                         "INSERT INTO tbTor (Spiel, \"Index\", Zeit, Team) VALUES (900, 1, %1, %2)")
                         .arg(zeit)
                         .arg(team);
    };
    const struct {
        const char* label;
        QStringList goals;
        int status;
        bool shootout;
    } cases[] = {
        {"1:1 after 60:00, over", {goal(-1, 1000), goal(0, 3000), goal(0, 6000)}, 11, true},
        {"1:1, still running", {goal(-1, 1000), goal(0, 3000), goal(0, 6000)}, 8, false},
        {"2:1", {goal(-1, 1000), goal(-1, 5959), goal(0, 3000), goal(0, 6000)}, 11, false},
        {"a revoked goal never counts", {goal(-1, 1000), goal(-1, 5959, 2), goal(0, 3000)}, 9, true},
        {"0:0", {}, 9, true},
    };
    for (const auto& c : cases) {
        cMatch& m = loadWith(noOvertime + c.goals +
                             QStringList{QStringLiteral("UPDATE tbSpiel SET Status = %1").arg(c.status)});
        EXPECT_EQ(m.IsGameForShootout(), c.shootout) << c.label;
    }
}

// The type selects which events are searched. Type 0 finds any event, 3 finds goals including
// revoked ones, 4 finds penalties and 5 finds goalie changes. A time of 0 is never found, even
// though a goal was just inserted at 0.
TEST_F(MatchLoadTest, ActionTimesOfGoalsPenaltiesAndGoalies) {
    cMatch& m = loadWith(
        {"INSERT INTO tbGoalie (Spiel, \"Index\", Zeit, Spieler, Team) VALUES (900, 2, 1234, 2004, 0)",
         "INSERT INTO tbTor (Spiel, \"Index\", Zeit, Team) VALUES (900, 2, 0, -1)"});
    const struct {
        qint32 time;
        qint32 type;
        bool has;
    } cases[] = {
        {1234, 0, true},  {1234, 5, true}, {1234, 3, false}, {1234, 4, false}, // guest goalie change
        {512, 0, true},   {512, 3, true},  {512, 4, false},                    // home goal
        {2801, 3, true},                                                       // revoked goal
        {1733, 3, true},                                                       // guest goal
        {4210, 4, true},  {4210, 0, true}, {4210, 5, false},                   // home penalty
        {0, 3, false},    {0, 0, false},                                       // no time
        {4711, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m.HasActionTime(c.time, c.type), c.has) << c.time << "/" << c.type;
    // Without a type, the goalie change at 1234 is found as it is with type 0.
    EXPECT_EQ(m.HasActionTime(1234), true);
}

TEST_F(MatchLoadTest, AReloadDropsUnsavedChanges) {
    cMatch& m = loadWith({});
    // The added goal is only in memory, so a reload from the database removes it.
    m.HeimTore()->Add(kGame, 1500, 1002, 0, 0, true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(m.HeimTore()->Count(true), 3);
    const auto before = m.GastTore();
    m.ReloadGoals();
    EXPECT_EQ(m.HeimTore()->Count(true), 2);
    // ReloadGoals replaces both goal lists with new objects, so any pointer kept from before no
    // longer refers to the current list.
    EXPECT_NE(m.GastTore(), before) << "both sides are read anew";
    EXPECT_EQ(m.GastTore()->Count(true), 1);

    m.HeimSoG()->RemoveAll();
    m.ReloadSOG();
    EXPECT_EQ(m.HeimSoG()->Count(), 1);
    m.GastStrafen()->RemoveAll();
    m.ReloadPen();
    EXPECT_EQ(m.GastStrafen()->Count(), 1);
    m.GastTorhueter()->RemoveAll();
    m.ReloadGoalies();
    EXPECT_EQ(m.GastTorhueter()->Count(), 1);
}

// Reset marks the match changed and clears players, goals, penalties, goalies, shots, team
// officials, the match score and overtimes. It keeps penalty shots, protests, game times and
// header data such as the stadium.
TEST_F(MatchLoadTest, ResetEmptiesTheSheetButKeepsShootoutProtestsAndTimes) {
    cMatch& m = loadWith({});
    m.setChanged(csUnchanged);
    m.Reset();
    EXPECT_EQ(m.Changed(), csChanged);
    for (const auto& list : {m.HeimSpieler(), m.GastSpieler()})
        EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(m.HeimTore()->Count(true) + m.GastTore()->Count(true), 0);
    EXPECT_EQ(m.HeimStrafen()->Count() + m.GastStrafen()->Count(), 0);
    EXPECT_EQ(m.HeimTorhueter()->Count() + m.GastTorhueter()->Count(), 0);
    EXPECT_EQ(m.HeimSoG()->Count() + m.GastSoG()->Count(), 0);
    // The emptied goal list is marked as changed, so a save removes the stored goals.
    EXPECT_TRUE(m.HeimTore()->ColChanged());
    for (qint32 v :
         {m.HeimCaptain(), m.HeimAssistent1(), m.HeimAssistent2(), m.HeimCoach(), m.HeimKeyplayer(),
          m.GastCaptain(), m.GastAssistent1(), m.GastAssistent2(), m.GastCoach(), m.GastKeyplayer(),
          qint32(m.MatchHeimTore()), qint32(m.MatchGastTore()), qint32(m.Overtimes())})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(m.HeimPenaltyShots()->Count(), 1);
    EXPECT_EQ(m.GastProtest()->Grund(), QStringLiteral("Tor nach Abpfiff"));
    EXPECT_EQ(m.Spielzeiten()->Count(), 2);
    EXPECT_EQ(m.Stadion(), QStringLiteral("Eishalle Nord"));
}
