// The checks of the event lists: goalie changes, penalties, scorers with plus/minus, shots on goal.
#include "events/cFouls.h"
#include "ui/main/ValidationFixture.h"

using Validation::Message;

namespace {
// Each finding category is introduced by the name of its list. The expected texts are built from
// these prefixes plus one Line per entry.
const QString GoalieHeader = QStringLiteral("Torhüter-Wechsel: ");
const QString PenaltyHeader = QStringLiteral("Strafen: ");
const QString GoalsHeader = QStringLiteral("Tore: ");
const QString PlusMinusHeader = QStringLiteral("+/- Statistik: ");
const QString SogHeader = QStringLiteral("Shots on Goal: ");
const QString NoPlayerAllowed =
    QStringLiteral("Bei folgenden Einträgen darf kein Spieler eingetragen sein:\r\n");
} // namespace

// Each case has a name, a set-up and the whole expected text; an empty text means no finding.
// Goalie entries are {time, player}, with time written as MMSS, so 1500 shows as 15:00 and 100 as
// 01:00. As the expected lines show, home 1001 is Keller, 1002 Meier and 1004 Frei, and guest 2001
// is Weber.
TEST_F(ValidationTest, GoalieChanges) {
    // Unlike the other goalie categories, invalid start times carry no 'Torhüter-Wechsel: '
    // prefix.
    const QString badTime = QStringLiteral("Startzeit des Torhüters ungültig:\r\n");
    RunCases(
        &Validation::CheckGoalieSwitchs,
        {
            {"status 0 without any goalie change",
             [] {
                 // At status 0 an empty goalie list on both sides is no finding.
                 M().setStatus(0);
                 SetGoalies(true, {});
                 SetGoalies(false, {});
             },
             ""},
            {"status 1, no guest entry; the home team is checked as usual",
             [] {
                 // At status 1 the missing guest starter is named by team only. The home list is
                 // still checked: Keller at 00:00 and again at 01:00 gives 'Gleicher Torhüter'.
                 M().setStatus(1);
                 SetGoalies(false, {});
                 SetGoalies(true, {{0, 1001}, {100, 1001}});
             },
             "Beginnender Torhüter fehlt:\r\n- SC Gastdorf\r\n\r\n" + GoalieHeader +
                 "Gleicher Torhüter:\r\n" + Line(Home + " (01:00 - P1)", Keller)},
            {"first entry without a goalie at status 1: only that line",
             [] {
                 // A first entry without a goalie at status 1 hides the rest of the side's
                 // findings. The two entries of 1004 at 05:00 report neither the same time nor the
                 // same goalie.
                 M().setStatus(1);
                 SetGoalies(true, {{0, 0}, {500, 1004}, {500, 1004}});
             },
             "Beginnender Torhüter fehlt:\r\n- EHC Heimstadt\r\n"},
            {"first entry without a goalie at status 0 is checked and passes the line-up test",
             [] {
                 // At status 0 the empty first entry is not reported. The entry of Frei (1004),
                 // who is not in the line-up, still is.
                 M().setStatus(0);
                 SetGoalies(true, {{0, 0}, {500, 1004}});
             },
             GoalieHeader + "Torhüter fehlt in Aufstellung:\r\n" + Line(Home + " (05:00 - P1)", Frei)},
            {"first entry at 00:01",
             [] {
                 // A side's first goalie must start at 00:00, so 1 (00:01) is invalid.
                 SetGoalies(false, {{1, 2001}});
             },
             badTime + Line(Guest + " (00:01 - P1)", Weber)},
            {"two entries at the same time",
             [] {
                 // Two entries at 15:00 give one line, which names Keller.
                 SetGoalies(true, {{0, 1001}, {1500, 1002}, {1500, 1001}});
             },
             GoalieHeader + "Gleiche Zeit:\r\n" + Line(Home + " (15:00 - P1)", Keller)},
            {"the same goalie twice in a row after sorting",
             [] {
                 // Entries are sorted by time before comparing. After 0 comes 1200, so Keller
                 // follows himself at 12:00.
                 SetGoalies(true, {{1200, 1001}, {0, 1001}});
             },
             GoalieHeader + "Gleicher Torhüter:\r\n" + Line(Home + " (12:00 - P1)", Keller)},
            {"the same goalie again after another",
             [] {
                 // Sorted, this is Keller, Meier, Keller; a goalie returning after another is no
                 // finding.
                 SetGoalies(true, {{2500, 1001}, {0, 1001}, {1200, 1002}});
             },
             ""},
            {"after regular time and after the last goal",
             [this] {
                 // One overtime of 05:00 that was played, with a home goal at 62:00. The guest
                 // entry at 61:00 passes, but the one at 63:00 in P4 comes after the last goal.
                 SetOvertimes(1, 500, 1);
                 RefreshEnds();
                 AddGoal(true, 6200, 1002);
                 SetGoalies(false, {{0, 2001}, {6100, 2002}, {6300, 2001}});
             },
             badTime + Line(Guest + " (63:00 - P4)", Weber)},
            {"no goals: every entry after regular time",
             [this] {
                 // With no goal at all, every entry after regular time (60:00) is invalid, even
                 // though an overtime was played. Here those are 61:00 and 62:00.
                 M().HeimTore()->RemoveAll();
                 M().GastTore()->RemoveAll();
                 SetOvertimes(1, 500, 1);
                 RefreshEnds();
                 SetGoalies(true, {{0, 1001}, {6100, 1002}, {6200, 1001}});
             },
             badTime + Line(Home + " (61:00 - P4)", Meier) + Line(Home + " (62:00 - P4)", Keller)},
            {"a goalie of the roster who does not play",
             [] {
                 // Frei (1004) is on the roster but does not play.
                 SetGoalies(true, {{0, 1001}, {3000, 1004}});
             },
             GoalieHeader + "Torhüter fehlt in Aufstellung:\r\n" + Line(Home + " (30:00 - P2)", Frei)},
            {"a goalie the roster does not know",
             [] {
                 // A player number the roster lacks leaves the line with team and time only.
                 SetGoalies(true, {{0, 1001}, {3000, 4711}});
             },
             GoalieHeader + "Torhüter fehlt in Aufstellung:\r\n" + Line(Home + " (30:00 - P2)")},
            {"countdown times",
             [this] {
                 // In countdown mode time 1 shows as 19:59, from the 20:00 period length minus
                 // 00:01.
                 sw.timeEntryMode = 2;
                 SetGoalies(true, {{1, 1001}});
             },
             badTime + Line(Home + " (19:59 - P1)", Keller)},
            {"categories in their order",
             [] {
                 // The categories appear in a fixed order, separated by a blank line: missing
                 // starter, invalid start, same goalie, same time, missing from the line-up. The
                 // two guest entries of Weber at 00:01 fall into three of them. Moser (2004) at
                 // 09:00 does not play.
                 M().setStatus(1);
                 SetGoalies(true, {});
                 SetGoalies(false, {{1, 2001}, {1, 2001}, {900, 2004}});
             },
             "Beginnender Torhüter fehlt:\r\n- EHC Heimstadt\r\n\r\n" + badTime +
                 Line(Guest + " (00:01 - P1)", Weber) + "\r\n" + GoalieHeader + "Gleicher Torhüter:\r\n" +
                 Line(Guest + " (00:01 - P1)", Weber) + "\r\n" + GoalieHeader + "Gleiche Zeit:\r\n" +
                 Line(Guest + " (00:01 - P1)", Weber) + "\r\n" + GoalieHeader +
                 "Torhüter fehlt in Aufstellung:\r\n" + Line(Guest + " (09:00 - P1)", "27 - Moser Elia")},
        });
}

TEST_F(ValidationTest, GoalieChangesAreLeftSortedByTime) {
    SetGoalies(true, {{2500, 1001}, {0, 1001}, {1200, 1002}});
    // The check sorts the home list in place, which the times read afterwards show.
    Validation::CheckGoalieSwitchs(M(), sw);
    QList<qint32> times;
    for (const auto& g : M().HeimTorhueter()->NewEnum())
        times << g->Zeit();
    EXPECT_EQ(times, QList<qint32>({0, 1200, 2500}));
}

TEST_F(ValidationTest, Penalties) {
    // The foul code of a team penalty is 9 when the foul table marks 9 as such, and 109 otherwise.
    const qint32 teamFoul = cFouls().IsTeamPenalty(9) ? 9 : 109;
    const QString startInvalid = PenaltyHeader + "Startzeit der Strafe ungültig:\r\n";
    const QString endInvalid = PenaltyHeader + "Endzeit der Strafe ungültig:\r\n";
    const QString timeInvalid = PenaltyHeader + "Zeit der Strafe ungültig:\r\n";
    const QString noFoul = PenaltyHeader + "Ungültige Strafe:\r\n";
    const QString teamPenalty = PenaltyHeader + "Team-Strafe mit Spieler-Eintrag:\r\n";
    // Penalties are (side, player, foul, time, start, end). Time -1 shows as -00:01 in P0. A start
    // of 11200 lies outside the game, a start of 900 before the time 1000 is invalid, and a team
    // penalty must name no player. As the lines show, home 1003 is Huber, guest 2002 Suter and
    // guest 2003 Bauer.
    RunCases(&Validation::CheckPenalties,
             {
                 {"a penalty at 00:00", [] { AddPenalty(true, 1002, 1, 0, 0, 200); }, ""},
                 {"a penalty whose time is not assigned", [] { AddPenalty(true, 1002, 1, -1, 0, 200); },
                  timeInvalid + Line(Home + " (-00:01 - P0)", Meier)},
                 {"status 5: ends in an overtime that may still be played",
                  [] {
                      // One overtime allowed and none played. At status 5 a penalty from 59:00 to
                      // 61:00 still passes.
                      SetOvertimes(1, 500, 0);
                      AddPenalty(true, 1002, 1, 5900, 5900, 6100);
                  },
                  ""},
                 {"status 9: the same penalty without an overtime played",
                  [] {
                      // At status 9 the same penalty's end at 61:00 is invalid.
                      M().setStatus(9);
                      SetOvertimes(1, 500, 0);
                      AddPenalty(true, 1002, 1, 5900, 5900, 6100);
                  },
                  endInvalid + Line(Home + " (59:00 - P3)", Meier)},
                 {"start outside the game", [] { AddPenalty(false, 2002, 1, 1000, 11200, 11400); },
                  startInvalid + Line(Guest + " (10:00 - P1)", Suter)},
                 {"start before the infraction", [] { AddPenalty(false, 2002, 1, 1000, 900, 1100); },
                  startInvalid + Line(Guest + " (10:00 - P1)", Suter)},
                 {"end before the start", [] { AddPenalty(false, 2002, 1, 1000, 1000, 900); },
                  endInvalid + Line(Guest + " (10:00 - P1)", Suter)},
                 {"a team penalty naming a player",
                  [=] { AddPenalty(true, 1003, quint8(teamFoul), 1000, 1000, 1200); },
                  teamPenalty + Line(Home + " (10:00 - P1)", Huber)},
                 {"a team penalty without player",
                  [=] { AddPenalty(true, 0, quint8(teamFoul), 1000, 1000, 1200); }, ""},
                 {"foul code 0 and time -1: start and end are not tested",
                  [] { AddPenalty(true, 1002, 0, -1, -5, -5); },
                  timeInvalid + Line(Home + " (-00:01 - P0)", Meier) + "\r\n" + noFoul +
                      Line(Home + " (-00:01 - P0)", Meier)},
                 {"after a line only the foul code and the time are tested, for both teams",
                  [=] {
                      // Only time and foul findings appear. Once the first row reports foul code
                      // 0, the following rows are not checked for start and end. Huber's start at
                      // 14:00 before his 15:00 penalty, Suter's team foul with a player and
                      // Bauer's end before his start all go unreported.
                      AddPenalty(true, 1002, 0, 1000, 1000, 1200);
                      AddPenalty(true, 1003, 1, 1500, 1400, 1700);
                      AddPenalty(false, 2002, quint8(teamFoul), 1600, 1600, 1800);
                      AddPenalty(false, 2003, 1, 1600, 1700, 1500);
                      AddPenalty(false, 2003, 0, -1, 0, 0);
                  },
                  timeInvalid + Line(Guest + " (-00:01 - P0)", Bauer) + "\r\n" + noFoul +
                      Line(Home + " (10:00 - P1)", Meier) + Line(Guest + " (-00:01 - P0)", Bauer)},
                 {"start and end checks stop once an outside time was found",
                  [] {
                      // The end at 115:00 lies outside the game. It stops the start and end
                      // checks, so Huber's start before his penalty time is not reported.
                      AddPenalty(true, 1002, 1, 1000, 1000, 11500);
                      AddPenalty(true, 1003, 1, 1500, 1400, 1700);
                  },
                  endInvalid + Line(Home + " (10:00 - P1)", Meier)},
                 {"countdown times, zero at a period's end",
                  [this] {
                      // In countdown mode 2000 shows as 00:00 in P1, from 20:00 minus 20:00. Only
                      // the foul code 0 is reported.
                      sw.timeEntryMode = 2;
                      AddPenalty(true, 1002, 0, 2000, 2000, 2200);
                  },
                  noFoul + Line(Home + " (00:00 - P1)", Meier)},
             });
    // None of the cases leaves the count of configured overtimes switched on.
    EXPECT_FALSE(Vellacor_lib::CountConfiguredOvertimes);
}

// The home goal at 05:12 is scored by Meier (1002) with Huber (1003) as first assist; the guest
// goal is at 17:33. Plus/minus findings need sw.withPlusMinusAndSog. Home goalie Keller (1001) and
// guest goalie Weber (2001) are expected among the plus/minus players, and a player of the other
// team is named with his team.
TEST_F(ValidationTest, ScorersAndPlusMinus) {
    const QString twice = GoalsHeader + "Spieler mehrfach:\r\n";
    const QString shootout = GoalsHeader + NoPlayerAllowed;
    const QString shootoutPlusMinus = PlusMinusHeader + NoPlayerAllowed;
    const QString missing = PlusMinusHeader + "Spieler fehlt:\r\n";
    const QString optional = PlusMinusHeader + "Spieler fehlt (optional):\r\n";
    const QString plusTwice = PlusMinusHeader + "Spieler mehrfach:\r\n";
    // One overtime of 05:00, played. A goal at 6500 (65:00) is then the deciding shoot-out goal,
    // which must name no player.
    const auto shootoutGame = [this] {
        SetOvertimes(1, 500, 1);
        RefreshEnds();
    };
    RunCases(
        &Validation::CheckScorerAssistsAndPlusMinus,
        {
            {"second assist equal to the first", [] { M().GastTore()->Item(1)->setAssist2(2002); },
             twice + Line(Guest + " (17:33)", Suter + " (Assist 1)")},
            {"second assist equal to the scorer", [] { M().GastTore()->Item(1)->setAssist2(2003); },
             twice + Line(Guest + " (17:33)", Bauer + " (Assist 1)")},
            {"deciding shoot-out goal naming a scorer",
             [=] {
                 shootoutGame();
                 AddGoal(true, 6500, 1003);
             },
             shootout + Line(Home + " (65:00)", Huber + " (Penalty-Schiessen)")},
            {"deciding shoot-out goal naming only an assist",
             [=] {
                 // An assist alone is reported just like a scorer.
                 shootoutGame();
                 AddGoal(true, 6500, 0, 1005);
             },
             shootout + Line(Home + " (65:00)", Roth + " (Penalty-Schiessen)")},
            {"with plus players: the first of them too",
             [=] {
                 // A zero is skipped, so Meier, the first plus player, is named in the plus/minus
                 // block.
                 shootoutGame();
                 AddGoal(true, 6500, 1003, 0, 0, {0, 1002, 1005});
             },
             shootout + Line(Home + " (65:00)", Huber + " (Penalty-Schiessen)") + "\r\n" + shootoutPlusMinus +
                 Line(Home + " (65:00)", Meier + " (Penalty-Schiessen)")},
            {"with only minus players: the first, as a player of the other team",
             [=] {
                 // With no plus players, the first minus player is named. For a guest goal that is
                 // Keller, with the home team added.
                 shootoutGame();
                 AddGoal(false, 6500, 0, 0, 0, {}, {0, 1001});
             },
             shootoutPlusMinus + Line(Guest + " (65:00)", Keller + " (EHC Heimstadt) (Penalty-Schiessen)")},
            {"a revoked goal takes no part",
             [=, this] {
                 // A goal with the trailing argument 1 is revoked and yields nothing, even with
                 // all its players doubled.
                 shootoutGame();
                 sw.withPlusMinusAndSog = true;
                 AddGoal(true, 6500, 1003, 1003, 1003, {1002, 1002}, {}, 1);
             },
             ""},
            {"plus/minus off: the plus/minus players are not checked",
             [] { setPlusMinus(*M().HeimTore()->Item(1), {}, {}); }, ""},
            {"scorer and goalies missing among the plus/minus players",
             [this] {
                 // With only Huber as plus player, the scorer, the own goalie and the other goalie
                 // are all missing.
                 sw.withPlusMinusAndSog = true;
                 setPlusMinus(*M().HeimTore()->Item(1), {1003}, {});
             },
             missing + Line(Home + " (05:12)", Meier + " (Torschütze)") +
                 Line(Home + " (05:12)", Keller + " (Goalie)") +
                 Line(Home + " (05:12)", Weber + " (SC Gastdorf) (Goalie)")},
            {"assist missing together with a player twice: an error",
             [this] {
                 // On the home goal only Huber is missing, which is an optional finding. On the
                 // guest goal Bauer appears twice, which is a duplicate. Each block keeps its own
                 // category.
                 sw.withPlusMinusAndSog = true;
                 setPlusMinus(*M().HeimTore()->Item(1), {1002, 1001}, {2001});
                 setPlusMinus(*M().GastTore()->Item(1), {2003, 2002, 2001, 2003}, {1001});
             },
             optional + Line(Home + " (05:12)", Huber + " (Assist 1)") + "\r\n" + plusTwice +
                 Line(Guest + " (17:33)", Bauer)},
            {"second assist missing",
             [this] {
                 // An unknown scorer (2099) gives a missing line with no name. The second assist,
                 // Moser (2004), is missing only as an optional finding.
                 sw.withPlusMinusAndSog = true;
                 M().GastTore()->Item(1)->setAssist2(2004);
                 M().GastTore()->Item(1)->setSpieler(2099);
             },
             missing + Line(Guest + " (17:33)", " (Torschütze)") + "\r\n" + optional +
                 Line(Guest + " (17:33)", "27 - Moser Elia (Assist 2)")},
            {"penalty-shot goal: the own goalie need not be a plus player",
             [this] {
                 // A guest penalty at the goal's own time 05:12 makes this a penalty-shot goal.
                 // Keller need not be a plus player; only Weber is reported.
                 sw.withPlusMinusAndSog = true;
                 AddPenalty(false, 2002, 25, 512, 512, 512, 0);
                 setPlusMinus(*M().HeimTore()->Item(1), {1002, 1003}, {});
             },
             missing + Line(Home + " (05:12)", Weber + " (SC Gastdorf) (Goalie)")},
            {"shoot-out goal in class 300: scorer need not be a plus player",
             [=, this] {
                 // In class 300 the shoot-out scorer need not be a plus player, so only the
                 // shoot-out finding remains.
                 shootoutGame();
                 sw.withPlusMinusAndSog = true;
                 M().setKlasse(300);
                 AddGoal(true, 6500, 1003, 1005);
             },
             shootout + Line(Home + " (65:00)", Huber + " (Penalty-Schiessen)")},
            {"shoot-out goal in category 10",
             [=, this] {
                 // Category 10 gives the same single finding.
                 shootoutGame();
                 sw.withPlusMinusAndSog = true;
                 M().setKategorie(10);
                 AddGoal(true, 6500, 1003);
             },
             shootout + Line(Home + " (65:00)", Huber + " (Penalty-Schiessen)")},
            {"shoot-out goal in another class",
             [=, this] {
                 // In other classes the shoot-out scorer Huber is also reported as missing from
                 // the plus players.
                 shootoutGame();
                 sw.withPlusMinusAndSog = true;
                 AddGoal(true, 6500, 1003);
             },
             shootout + Line(Home + " (65:00)", Huber + " (Penalty-Schiessen)") + "\r\n" + missing +
                 Line(Home + " (65:00)", Huber + " (Torschütze)")},
            {"a plus player twice",
             [this] {
                 // Meier twice gives one line.
                 sw.withPlusMinusAndSog = true;
                 setPlusMinus(*M().HeimTore()->Item(1), {1002, 1003, 1001, 1002}, {2001});
             },
             plusTwice + Line(Home + " (05:12)", Meier)},
            {"a plus player three times",
             [this] {
                 // Meier three times gives two lines, one per extra occurrence.
                 sw.withPlusMinusAndSog = true;
                 setPlusMinus(*M().HeimTore()->Item(1), {1002, 1003, 1002, 1001, 1002}, {2001});
             },
             plusTwice + Line(Home + " (05:12)", Meier) + Line(Home + " (05:12)", Meier)},
            {"a minus player twice",
             [this] {
                 // A zero between the minus entries is ignored, and Weber twice is reported with
                 // his team.
                 sw.withPlusMinusAndSog = true;
                 setPlusMinus(*M().HeimTore()->Item(1), {1002, 1003, 1001}, {2001, 0, 2001});
             },
             plusTwice + Line(Home + " (05:12)", Weber + " (SC Gastdorf)")},
            {"countdown: the duplicate lines in countdown, the plus/minus lines as recorded",
             [this] {
                 // With the first assist equal to the scorer, the duplicate line shows the
                 // countdown time. 20:00 minus 05:12 gives 14:48. The plus/minus lines keep the
                 // recorded 05:12.
                 sw.timeEntryMode = 2;
                 sw.withPlusMinusAndSog = true;
                 M().HeimTore()->Item(1)->setAssist1(1002);
                 setPlusMinus(*M().HeimTore()->Item(1), {1003, 1001}, {2001});
             },
             twice + Line(Home + " (14:48)", Meier + " (Torschütze)") + "\r\n" + missing +
                 Line(Home + " (05:12)", Meier + " (Torschütze)") + "\r\n" + optional +
                 Line(Home + " (05:12)", Meier + " (Assist 1)")},
        });
}

TEST_F(ValidationTest, OnlyOptionalFindingsGiveAnInformationAndPass) {
    sw.withPlusMinusAndSog = true;
    // Huber as first assist is the only player missing, which is optional.
    setPlusMinus(*M().HeimTore()->Item(1), {1002, 1001}, {2001});
    // An optional-only result passes as an information box and points at tab 5.
    const Message info = Validation::CheckScorerAssistsAndPlusMinus(M(), sw);
    EXPECT_TRUE(info.passed);
    EXPECT_EQ(info.textId, 10619);
    EXPECT_EQ(info.text,
              QStringLiteral("Bitte überprüfen Sie folgende 'Tore' und '+/- Statistik'-Einträge:\r\n\r\n"
                             "+/- Statistik: Spieler fehlt (optional):\r\n"
                             "- EHC Heimstadt (05:12): 17 - Huber Jan (Assist 1)\r\n\r\n"));
    EXPECT_EQ(info.title, QStringLiteral("Fehler bei 'Tore' und '+/- Statistik'"));
    EXPECT_EQ(info.buttons, vbOKOnly | vbInformation);
    EXPECT_EQ(info.tab, 5);

    // One more finding of another category turns it into an error on the same tab; a duplicate of the goals
    // tab moves it there.
    setPlusMinus(*M().GastTore()->Item(1), {2003, 2002}, {1001});
    const Message error = Validation::CheckScorerAssistsAndPlusMinus(M(), sw);
    EXPECT_FALSE(error.passed);
    EXPECT_EQ(error.textId, 10588);
    EXPECT_EQ(error.buttons, vbOKOnly | vbCritical);
    EXPECT_EQ(error.tab, 5);
    // The first assist equals the scorer Bauer, a duplicate in the goals category, which moves the
    // tab to 2.
    M().GastTore()->Item(1)->setAssist1(2003);
    EXPECT_EQ(Validation::CheckScorerAssistsAndPlusMinus(M(), sw).tab, 2);

    // Through the run the information box is shown and the run goes on.
    setPlusMinus(*M().GastTore()->Item(1), {2003, 2002, 2001}, {1001});
    M().GastTore()->Item(1)->setAssist1(2002);
    sw.verifyData = true;
    QList<int> tabs;
    EXPECT_TRUE(Validation::CheckDatas(false, M(), sw, [&tabs](int t) { tabs << t; }));
    ASSERT_EQ(MsgBoxService::shown().size(), 1);
    EXPECT_EQ(MsgBoxService::shown()[0].buttons, vbOKOnly | vbInformation);
    EXPECT_EQ(tabs, QList<int>{5});
}

TEST_F(ValidationTest, GoalHelpersNameTheFirstPlayer) {
    // Each case sets scorer, first and second assist, the plus and minus lists, and the player and
    // minus flag both helpers must report.
    struct HelperCase {
        const char* name;
        std::array<qint32, 3> scorers;
        QList<qint32> plus;
        QList<qint32> minus;
        qint32 scorer;
        qint32 plusMinus;
        bool isMinus;
    };
    // Both helpers take the first positive entry. Scorer, first assist, then second assist is the
    // order for GetGoalScorers. Plus players before minus players is the order for
    // GetGoalPlusMinusPlayers, and only a minus player sets the flag. In "nobody" the -1 assist
    // counts as no one, and both helpers report player 0 and false.
    const QList<HelperCase> cases = {
        {"scorer", {7, 8, 9}, {0, 4}, {5}, 7, 4, false},
        {"first assist", {0, 8, 9}, {}, {0, 0, 5}, 8, 5, true},
        {"second assist", {0, 0, 9}, {0, 0, 0, 0, 0, 3}, {}, 9, 3, false},
        {"nobody", {0, -1, 0}, {}, {}, 0, 0, false},
    };
    for (const HelperCase& c : cases) {
        SCOPED_TRACE(c.name);
        cGoal g;
        g.setSpieler(c.scorers[0]);
        g.setAssist1(c.scorers[1]);
        g.setAssist2(c.scorers[2]);
        setPlusMinus(g, c.plus, c.minus);
        // Starting values that no case expects show that the helpers overwrite them, even when
        // they find nobody.
        qint32 player = -5;
        bool minus = true;
        EXPECT_EQ(Validation::GetGoalScorers(g, player), c.scorer > 0);
        EXPECT_EQ(player, c.scorer);
        EXPECT_EQ(Validation::GetGoalPlusMinusPlayers(g, player, minus), c.plusMinus > 0);
        EXPECT_EQ(player, c.plusMinus);
        EXPECT_EQ(minus, c.isMinus);
    }
}

// Rows are (side, player, shots per period, total, goalie). Shots-on-goal rows are only looked at
// when plus/minus is on. Status 12 is the closing status, as the case names say.
TEST_F(ValidationTest, ShotsOnGoal) {
    RunCases(
        &Validation::CheckSog,
        {
            {"plus/minus off: the rows are not looked at", [] { M().HeimSoG()->Item(1)->setTotal(99); }, ""},
            {"a scorer with two goals and no row",
             [this] {
                 // Roth (1005) scores twice without any shots row and is reported once.
                 sw.withPlusMinusAndSog = true;
                 AddGoal(true, 1000, 1005, 0, 0, {1005, 1001}, {2001});
                 AddGoal(true, 1100, 1005, 0, 0, {1005, 1001}, {2001});
             },
             SogHeader + "Torschütze fehlt:\r\n" + Line(Home, Roth)},
            {"total 5 against periods of 4, at closing: nothing else tested",
             [this] {
                 // The periods sum to 4 against a total of 5. This row is not tested further, so
                 // its missing goalie goes unreported although the game is closing.
                 sw.withPlusMinusAndSog = true;
                 M().setStatus(12);
                 AddSog(true, 1003, {1, 1, 1, 1, 0}, 5, 0);
             },
             SogHeader + "Total aller Perioden stimmt nicht mit der Total-Spalte überein:\r\n" +
                 Line(Home, Huber)},
            {"before closing, shots without goalie",
             [this] {
                 // Before closing, a row without a goalie passes.
                 sw.withPlusMinusAndSog = true;
                 AddSog(true, 1003, {1, 0, 0, 0, 0}, 1, 0);
             },
             ""},
            {"closing, shots without goalie",
             [this] {
                 // At status 12 the same row is missing its goalie.
                 sw.withPlusMinusAndSog = true;
                 M().setStatus(12);
                 AddSog(true, 1003, {1, 0, 0, 0, 0}, 1, 0);
             },
             SogHeader + "Torhüter fehlt:\r\n" + Line(Home, Huber)},
            {"closing, shots without goalie while the other net was empty",
             [this] {
                 // From 59:00 the guest list holds goalie 0, which stands for an empty net. Shots
                 // without a goalie are then accepted.
                 sw.withPlusMinusAndSog = true;
                 M().setStatus(12);
                 SetGoalies(false, {{0, 2001}, {5900, 0}});
                 AddSog(true, 1003, {1, 0, 0, 0, 0}, 1, 0);
             },
             ""},
            {"closing, a goalie without shots",
             [this] {
                 // Only the row that names a goalie is reported as empty. Roth's empty row without
                 // a goalie is not.
                 sw.withPlusMinusAndSog = true;
                 M().setStatus(12);
                 AddSog(true, 1003, {0, 0, 0, 0, 0}, 0, 2001);
                 AddSog(true, 1005, {0, 0, 0, 0, 0}, 0, 0);
             },
             SogHeader + "Leerer Eintrag:\r\n" + Line(Home, Huber)},
            {"closing, a goalie without goalie-change entry on two rows: reported once",
             [this] {
                 // Moser (2004) has no entry in the guest goalie list. Two rows name him, and he
                 // is reported once.
                 sw.withPlusMinusAndSog = true;
                 M().setStatus(12);
                 AddSog(true, 1003, {1, 0, 0, 0, 0}, 1, 2004);
                 AddSog(true, 1005, {0, 2, 0, 0, 0}, 2, 2004);
             },
             SogHeader + "Torhüter-Einsatz nicht erfasst:\r\n" +
                 Line(Home, "27 - Moser Elia (SC Gastdorf) (Goalie)")},
            {"the same player against the same goalie twice",
             [this] {
                 // The only way this row can be a duplicate is if the fixture's home list already
                 // holds a row for Meier against Weber.
                 sw.withPlusMinusAndSog = true;
                 AddSog(true, 1002, {1, 0, 0, 0, 0}, 1, 2001);
             },
             SogHeader + "Spieler mehrfach:\r\n" + Line(Home, Meier)},
            {"a row without player names only the team",
             [this] {
                 // With player 0 the line names the team only.
                 sw.withPlusMinusAndSog = true;
                 AddSog(false, 0, {0, 0, 0, 0, 0}, 0, 0);
             },
             SogHeader + "Leerer Spielereintrag:\r\n" + Line(Guest)},
            {"categories in their order",
             [this] {
                 // The findings come in this order: empty player entry, duplicate, missing goalie,
                 // empty entry, total mismatch, unrecorded goalie, missing scorer. Huber's third
                 // row gets only the total finding, while Keller's row reports the missing goalie.
                 // The emptied guest list leaves Bauer, the guest goal's scorer, without a row.
                 sw.withPlusMinusAndSog = true;
                 M().setStatus(12);
                 M().GastSoG()->RemoveAll();
                 AddSog(true, 1005, {0, 0, 0, 0, 0}, 0, 2001);
                 AddSog(true, 1003, {1, 0, 0, 0, 0}, 1, 2004);
                 AddSog(true, 1003, {1, 0, 0, 0, 0}, 1, 2004);
                 AddSog(true, 1003, {1, 0, 0, 0, 0}, 2, 0);
                 AddSog(true, 1001, {1, 0, 0, 0, 0}, 1, 0);
                 AddSog(true, 0, {0, 0, 0, 0, 0}, 0, 0);
             },
             SogHeader + "Leerer Spielereintrag:\r\n" + Line(Home) + "\r\n" + SogHeader +
                 "Spieler mehrfach:\r\n" + Line(Home, Huber) + "\r\n" + SogHeader + "Torhüter fehlt:\r\n" +
                 Line(Home, Keller) + "\r\n" + SogHeader + "Leerer Eintrag:\r\n" + Line(Home, Roth) + "\r\n" +
                 SogHeader + "Total aller Perioden stimmt nicht mit der Total-Spalte überein:\r\n" +
                 Line(Home, Huber) + "\r\n" + SogHeader + "Torhüter-Einsatz nicht erfasst:\r\n" +
                 Line(Home, "27 - Moser Elia (SC Gastdorf) (Goalie)") + "\r\n" + SogHeader +
                 "Torschütze fehlt:\r\n" + Line(Guest, Bauer)},
        });
}
