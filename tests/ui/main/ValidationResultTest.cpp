// The checks of the game's outcome: the penalty shoot-out, the status and the overtimes against the last
// goal.
#include "ui/main/ValidationFixture.h"

#include <algorithm>

namespace {

// Heading line that opens every body CheckPenaltyShots is expected to show here; each expected
// body is this heading followed by one Line(...).
const QString ShootoutHeader = QStringLiteral("Penalty-Schiessen:\r\n");

// The penalty-scorer rule applies to the open match (season and league).
void PenaltyScorerRule() {
    // League 27, set below, is one of the keys in this comma-separated list. TearDown restores the
    // saved list, so changing this global does not carry over into other tests.
    Vellacor_lib::PenaltyScorerLigen = QStringLiteral("27,30");
    CurrentMatch().setSaison(2020);
    CurrentMatch().setLiga(27);
}

// Ten attempts, alternating from home, none of whose shooters repeats; the attempts (1 to 10) that score.
QList<std::tuple<bool, qint32, bool>> TenAttempts(std::initializer_list<int> scoring) {
    const qint32 home[] = {1001, 1002, 1003, 1005, 1006};
    const qint32 guest[] = {2001, 2002, 2003, 2004, 2005};
    QList<std::tuple<bool, qint32, bool>> shots;
    // Odd attempts are home and even ones are guest, and (i - 1) / 2 picks each side's next
    // shooter. For example, attempt 1 is home[0] = 1001, attempt 6 is guest[2] = 2003 and attempt
    // 10 is guest[4] = 2005. An attempt scores when its number is in scoring, so {1, 3} gives home
    // 2:0 after ten.
    for (int i = 1; i <= 10; ++i)
        shots.append({i % 2 == 1, i % 2 == 1 ? home[(i - 1) / 2] : guest[(i - 1) / 2],
                      std::find(scoring.begin(), scoring.end(), i) != scoring.end()});
    return shots;
}

// One more attempt after those there.
void AddShot(bool home, qint32 player, bool scored) {
    // The new attempt's order is the count in both lists plus one, so it follows every attempt
    // already there whichever side it joins. After TenAttempts it gets order 11.
    cMatch& m = CurrentMatch();
    (home ? m.HeimPenaltyShots() : m.GastPenaltyShots())
        ->Add(900, home, player, 0, scored,
              m.HeimPenaltyShots()->Count() + m.GastPenaltyShots()->Count() + 1);
}

} // namespace

// RunCases reloads the game before each case, so every case starts at status 5 with no attempts
// and one valid goal per side.
TEST_F(ValidationTest, PenaltyShots) {
    const QString notFinished = ShootoutHeader + Line("Penalty-Schiessen nicht beendet");
    // Home scores in attempts 1, 3 and 5, the guest misses in 2, 4 and 6: decided after six.
    const QList<std::tuple<bool, qint32, bool>> homeWinsInSix = {{true, 1003, true}, {false, 2002, false},
                                                                 {true, 1002, true}, {false, 2003, false},
                                                                 {true, 1005, true}, {false, 2001, false}};
    // Home scores in attempts 1, 3 and 5 and the guest misses, so home leads 3:0. The guest has
    // two attempts left and cannot catch up, so the home attempt added as number 7 comes after the
    // decision at 6.
    const auto decidedAfterSix = [=] {
        SetShots(homeWinsInSix);
        AddShot(true, 1001, false);
    };
    RunCases(&Validation::CheckPenaltyShots,
             {
                 {"no attempts, no rule, after a shoot-out", [] { M().setStatus(11); }, ""},
                 {"no attempts under the rule, status 9",
                  [] {
                      // Without attempts, the rule only leads to a failure at status 11 (see the
                      // next case); status 9 passes.
                      PenaltyScorerRule();
                      M().setStatus(9);
                  },
                  ""},
                 {"no attempts under the rule, status 11",
                  [] {
                      PenaltyScorerRule();
                      M().setStatus(11);
                  },
                  notFinished},
                 {"home twice in a row",
                  [] {
                      // The attempts get orders 1 and 2 and both are home, so the message names
                      // both numbers.
                      SetShots({{true, 1003, false}, {true, 1002, false}});
                  },
                  ShootoutHeader +
                      Line("Ungültige Spieler-Reihenfolge bei 'Rf'-Eintrag Nr. 1, 2 (gleiches Team)")},
                 {"the same shooter in attempts 2 and 6",
                  [] {
                      // Shooter 2002 appears in attempts 2 and 6. The message names him by number
                      // and name, as the fixture's Suter text shows.
                      SetShots({{true, 1003, false},
                                {false, 2002, false},
                                {true, 1002, false},
                                {false, 2003, false},
                                {true, 1005, false},
                                {false, 2002, false}});
                  },
                  ShootoutHeader + Line("Spieler '5 - Suter Nino' mehrfach")},
                 {"the same shooter again in sudden death",
                  [] {
                      // After ten misses it stands 0:0. Attempt 11 (1001) repeats attempt 1's
                      // shooter and attempt 12 (2002) repeats attempt 4's, and this is expected to
                      // pass.
                      SetShots(TenAttempts({}));
                      AddShot(true, 1001, false);
                      AddShot(false, 2002, false);
                  },
                  ""},
                 {"decided after six, a seventh attempt", decidedAfterSix,
                  ShootoutHeader + Line("Penalty-Schiessen endet bereits bei 'Rf'-Eintrag Nr. 6")},
                 {"the same under the rule",
                  [=] {
                      // The same seven attempts pass under the rule, unlike the case above without
                      // it.
                      PenaltyScorerRule();
                      decidedAfterSix();
                  },
                  ""},
                 {"under the rule decided at the tenth, an eleventh attempt",
                  [] {
                      PenaltyScorerRule();
                      // It stands 2:0 after ten, so the scored eleventh attempt comes after the
                      // end at 10, even under the rule.
                      SetShots(TenAttempts({1, 3}));
                      AddShot(true, 1001, true);
                  },
                  ShootoutHeader + Line("Penalty-Schiessen endet bereits bei 'Rf'-Eintrag Nr. 10")},
                 {"sudden death decided at attempt 12, a thirteenth",
                  [] {
                      // It stands 0:0 after ten. Home scores in 11 and the guest misses in 12, so
                      // the shoot-out ends at 12 and attempt 13 is too many.
                      SetShots(TenAttempts({}));
                      AddShot(true, 1001, true);
                      AddShot(false, 2002, false);
                      AddShot(true, 1002, false);
                  },
                  ShootoutHeader + Line("Penalty-Schiessen endet bereits bei 'Rf'-Eintrag Nr. 12")},
                 {"status 11 after four each at 2:2",
                  [] {
                      // After four attempts each it stands 2:2 with one round left, so status 11
                      // claims an end that has not come.
                      M().setStatus(11);
                      SetShots({{true, 1001, true},
                                {false, 2001, true},
                                {true, 1002, true},
                                {false, 2002, true},
                                {true, 1003, false},
                                {false, 2003, false},
                                {true, 1005, false},
                                {false, 2004, false}});
                  },
                  notFinished},
                 {"status 11, ten at 3:3 and two more home misses",
                  [] {
                      // It stands 3:3 after ten. The two further attempts are both home, and the
                      // expected body is only the not-finished line.
                      M().setStatus(11);
                      SetShots(TenAttempts({1, 2, 3, 4, 5, 6}));
                      AddShot(true, 1001, false);
                      AddShot(true, 1002, false);
                  },
                  notFinished},
                 {"status 11, home won the shoot-out of a level game",
                  [=] {
                      // The fixture's goals leave the game level at 1:1 while home wins the
                      // shoot-out 3:0. The expected message reports that the two winners differ.
                      M().setStatus(11);
                      SetShots(homeWinsInSix);
                  },
                  ShootoutHeader + Line("Sieger Penalty-Schiessen # Sieger Spiel")},
                 {"status 11, home won, its deciding goal recorded at the game's end",
                  [=] {
                      M().setStatus(11);
                      // One overtime of 5:00 makes the game end at 65:00. A goal at 6500 with no
                      // scorer is the deciding shoot-out goal and gives home the win, matching its
                      // shoot-out win.
                      SetOvertimes(1, 500, 1);
                      AddGoal(true, 6500, 0);
                      SetShots(homeWinsInSix);
                  },
                  ""},
                 {"under the rule, after a game that was not level: five each undecided",
                  [] {
                      // The added home goal makes the game 2:1. Under the rule, five attempts each
                      // at 2:2 are then accepted.
                      PenaltyScorerRule();
                      M().setStatus(11);
                      AddGoal(true, 1000, 1005);
                      SetShots(TenAttempts({1, 2, 3, 4}));
                  },
                  ""},
                 {"without the rule the same is not finished",
                  [] {
                      M().setStatus(11);
                      AddGoal(true, 1000, 1005);
                      SetShots(TenAttempts({1, 2, 3, 4}));
                  },
                  notFinished},
             });
}

// The attempts are added out of order: orders 1 and 3 are guest, 2 and 4 are home. Walked by order
// they alternate guest, home, guest, home, so the check passes.
TEST_F(ValidationTest, PenaltyShotReplayLeavesTheListsAsTheyAre) {
    M().GastPenaltyShots()->Add(900, false, 2002, 0, false, 1);
    M().HeimPenaltyShots()->Add(900, true, 1002, 0, true, 4);
    M().HeimPenaltyShots()->Add(900, true, 1003, 0, true, 2);
    M().GastPenaltyShots()->Add(900, false, 2003, 0, false, 3);
    EXPECT_TRUE(Validation::CheckPenaltyShots(M(), sw).passed);
    // Item(1) of the home list is still the attempt added first (order 4, shooter 1002), so the
    // check did not re-sort or drop entries.
    EXPECT_EQ(M().HeimPenaltyShots()->Item(1)->Reihenfolge(), 4);
    EXPECT_EQ(M().HeimPenaltyShots()->Item(1)->Spieler(), 1002);
    EXPECT_EQ(M().GastPenaltyShots()->Count(), 2);

    // The walk saw them in their order: the same lists with home twice in a row fail.
    M().GastPenaltyShots()->Item(2)->setReihenfolge(5);
    // Home now holds orders 2 and 4 with nothing between them, so the check fails.
    EXPECT_FALSE(Validation::CheckPenaltyShots(M(), sw).passed);
}

// Goal times are minutes and seconds run together: 1733 is 17:33 and 6230 is 62:30, as the
// expected texts below show.
TEST_F(ValidationTest, LastGoalTime) {
    struct GoalCase {
        const char* name;
        std::function<void()> arrange;
        qint16 last;
    };
    // Each case gives the latest valid goal time; 0 means there is none.
    const QList<GoalCase> cases = {
        {"the fixture: the later home goal is revoked", [] {}, 1733},
        {"no goals",
         [] {
             M().HeimTore()->RemoveAll();
             M().GastTore()->RemoveAll();
         },
         0},
        {"a home goal later than the guest's", [] { AddGoal(true, 4500, 1002); }, 4500},
        {"a time not assigned never raises it",
         [] {
             M().HeimTore()->RemoveAll();
             M().GastTore()->RemoveAll();
             // A time of -1, with no other goals, leaves the result at 0.
             AddGoal(false, -1, 2002);
         },
         0},
    };
    for (const GoalCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        c.arrange();
        EXPECT_EQ(Validation::GetLastGoalTime(M()), c.last);
    }
}

// Each case reloads the game, then applies one status and one set of goals.
TEST_F(ValidationTest, MatchStatus) {
    // One overtime of 5:00 allowed and played: regular time ends at 60:00, the game at 65:00.
    const auto status = [this](quint8 s, std::function<void()> goals) {
        // The end times are refreshed only after the status and overtimes change, because
        // RefreshEnds reads them. The goals come last.
        return [this, s, goals] {
            sw.transfer = true;
            M().setStatus(s);
            SetOvertimes(1, 500, 1);
            RefreshEnds();
            goals();
        };
    };
    // Expected body: the status name heading and one reason line.
    const auto reason = [](const QString& statusName, const QString& text) {
        return "Status '" + statusName + "':\r\n" +
               Line("Spielstatus ist nicht korrekt gesetzt! (" + text + ")");
    };
    const auto none = [] {
        M().HeimTore()->RemoveAll();
        M().GastTore()->RemoveAll();
    };
    // This goal at 66:00 is revoked, so it does not count even though it lies beyond the 65:00
    // end.
    const auto revokedLater = [] { AddGoal(true, 6600, 1002, 0, 0, {}, {}, 1); };
    const auto afterGameEnd = [] { AddGoal(true, 6600, 1002); };
    // A goal at exactly 65:00 with no scorer is treated as the deciding shoot-out goal, which is
    // expected only with statuses 8, 11 and 12 below.
    const auto atGameEnd = [] { AddGoal(true, 6500, 0); };
    const auto inOvertime = [] { AddGoal(true, 6230, 1002); };
    // Added to the fixture's 1:1, these make 3:2, with every goal before 60:00.
    const auto threeTwo = [] {
        AddGoal(true, 1000, 1003);
        AddGoal(true, 2000, 1003);
        AddGoal(false, 3000, 2002);
    };
    // A goal at exactly 60:00 still counts as regular time, so status 9 passes.
    const auto atRegularEnd = [] { AddGoal(true, 6000, 1002); };
    RunCases(&Validation::CheckStatus,
             {
                 {"no goals", status(9, none), ""},
                 {"a revoked goal later than every valid one", status(9, revokedLater), ""},
                 {"a goal after the game's end, closed game", status(12, afterGameEnd),
                  reason("Abgeschlossen", "Tor mit ungültiger Spielzeit gefunden")},
                 {"the deciding shoot-out goal, status 9", status(9, atGameEnd),
                  reason("Spielende", "Entscheidungstor aus Penalty-Schiessen vorhanden")},
                 {"the deciding shoot-out goal, status 8", status(8, atGameEnd), ""},
                 {"the deciding shoot-out goal, status 11", status(11, atGameEnd), ""},
                 {"the deciding shoot-out goal, status 12", status(12, atGameEnd), ""},
                 {"a goal after regular time, status 9", status(9, inOvertime),
                  reason("Spielende", "Tor in Verlängerung vorhanden!")},
                 {"a goal after regular time, status 7", status(7, inOvertime), ""},
                 {"a goal after regular time, status 10", status(10, inOvertime), ""},
                 {"a goal after regular time, status 12", status(12, inOvertime), ""},
                 {"3:2 in regular time, status 10", status(10, threeTwo),
                  reason("Ende nach Overtime", "Spiel bereits in regulärer Spielzeit entschieden!")},
                 {"3:2 in regular time, status 9", status(9, threeTwo), ""},
                 {"a goal exactly at the end of regular time", status(9, atRegularEnd), ""},
                 {"without the transfer",
                  [this, afterGameEnd] {
                      // This is the failing status 12 case above without setting sw.transfer, and
                      // it passes.
                      M().setStatus(12);
                      SetOvertimes(1, 500, 1);
                      RefreshEnds();
                      afterGameEnd();
                  },
                  ""},
             });
}

TEST_F(ValidationTest, Overtimes) {
    // Expected body: overtimes played, the latest end time for that count, and the last goal's
    // time.
    const auto line = [](int played, const QString& end, const QString& last) {
        return "Overtimes:\r\n" + Line("Die Anzahl gespielter Overtimes (" + QString::number(played) +
                                       ") mit max. Endzeit '" + end +
                                       "' stimmt nicht! Das letzte Tor ist mit der "
                                       "Zeit '" +
                                       last + "' eingetragen!");
    };
    // Three overtimes of 5:00 allowed; the end times as set for the overtimes played.
    const auto game = [this](qint16 played, qint16 length = 500) {
        // Three overtimes are allowed. The ends are refreshed after the count is set, so one
        // overtime played ends the game at 65:00 and two at 70:00.
        sw.transfer = true;
        SetOvertimes(3, length, played);
        RefreshEnds();
    };
    RunCases(&Validation::CheckOvertimes,
             {
                 {"no goals",
                  [=] {
                      game(0);
                      M().HeimTore()->RemoveAll();
                      M().GastTore()->RemoveAll();
                  },
                  ""},
                 {"a revoked goal later than every valid one",
                  [=] {
                      // The last valid goal is at 62:30, in the first overtime, which matches one
                      // played. The revoked goal at 65:01 is ignored.
                      game(1);
                      AddGoal(true, 6230, 1002);
                      AddGoal(true, 6501, 1002, 0, 0, {}, {}, 1);
                  },
                  ""},
                 {"level: any number of overtimes", [=] { game(3); }, ""},
                 {"two played, the last goal in the first",
                  [=] {
                      // Two overtimes are played, so the game ends at 70:00. The last goal at
                      // 62:30 fits the first overtime only, so two is too many.
                      game(2);
                      AddGoal(true, 6230, 1002);
                  },
                  line(2, "70:00", "62:30")},
                 {"one played, the last goal in regular time",
                  [=] {
                      // A goal at 10:00 does not replace the fixture's 17:33 as the last goal. The
                      // one overtime played is not explained by that goal, so the check reports
                      // the mismatch.
                      game(1);
                      AddGoal(true, 1000, 1002);
                  },
                  line(1, "65:00", "17:33")},
                 {"a valid goal after the game's end",
                  [=] {
                      // A goal after 65:00 passes this check; CheckStatus is where such a goal is
                      // reported.
                      game(1);
                      AddGoal(true, 6600, 1002);
                  },
                  ""},
                 {"no overtime length, a goal after regular time: the overtimes played",
                  [=] {
                      // With an overtime length of 0, a goal at 61:00 passes with one overtime
                      // played.
                      game(1, 0);
                      AddGoal(true, 6100, 1002);
                  },
                  ""},
                 {"without the transfer a mismatch passes",
                  [=, this] {
                      game(1);
                      AddGoal(true, 1000, 1002);
                      // The switch is turned off after game() set it, so the same mismatch as the
                      // regular-time case passes.
                      sw.transfer = false;
                  },
                  ""},
             });
}

TEST_F(ValidationTest, OvertimesCountedFromTheLastGoal) {
    // Regular time ends at 60:00 and an overtime lasts 5:00; the end times are those of two overtimes.
    struct Counted {
        qint16 lastGoal;
        qint16 played;
        bool passes;
    };
    const QList<Counted> cases = {
        {6230, 1, true},  {6230, 2, false}, {6500, 1, true},
        {6500, 2, false}, {6501, 2, true},  {6501, 1, false},
    };
    for (const Counted& c : cases) {
        SCOPED_TRACE(c.lastGoal);
        SCOPED_TRACE(c.played);
        Reload();
        sw.transfer = true;
        SetOvertimes(3, 500, 2);
        RefreshEnds();
        // The count is changed after RefreshEnds, so the end times stay those of two overtimes
        // while the check compares the count against the last goal. The first overtime runs to
        // 65:00: 62:30 and 65:00 need one, and 65:01 needs two.
        M().setOvertimes(c.played);
        AddGoal(true, c.lastGoal, 1002);
        EXPECT_EQ(Validation::CheckOvertimes(M(), sw).passed, c.passes);
    }
}
