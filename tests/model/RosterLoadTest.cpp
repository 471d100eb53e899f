/*
 * Checks how a player list for the home side of the fixture's game is loaded under each load type:
 * the match side (line-up and absence rows), the roster merged with the match, and the bare
 * roster. Each test edits the stored rows with SQL, loads a fresh list through the helper, and
 * compares the keys in list order and the fields of single players. Together the tests show which
 * source wins for each field, and how a skipped row or an unreadable table is reported through
 * LoadFailed and the log. SetUp must initialise the current match for kGame first, because the
 * match-bound load types read its status, season and rows.
 */
#include "events/cPlayerMark.h"
#include "model/MatchLoadFixture.h"
#include "rules/cPlayercards.h"

namespace {

class RosterLoadTest : public MatchDbTest {
protected:
    void SetUp() override {
        MatchDbTest::SetUp();
        CurrentMatch().Init(kGame);
        // A fatal assertion in SetUp skips the test body, so no test runs against a match that
        // failed to load.
        ASSERT_FALSE(CurrentMatch().LoadFailed());
    }
    // A new list loaded for the home team.
    std::shared_ptr<cPlayers> load(qint32 type, std::optional<bool> sortByNr = std::nullopt,
                                   cMatch* match = &CurrentMatch()) {
        // Each call builds a new list, so two loads in one test never share players. An empty
        // sortByNr leaves the order to LoadTeam's default, which these tests show is not the key
        // order.
        auto list = std::make_shared<cPlayers>();
        list->LoadTeam(type, kHome, 11, match, sortByNr);
        return list;
    }
    // Returns the Nr values in enumeration order, so one comparison checks both which players are
    // in the list and their order.
    static QList<qint32> keys(const cPlayers& list) {
        QList<qint32> out;
        for (const auto& p : list.NewEnum())
            out << p->Nr();
        return out;
    }
};

} // namespace

TEST_F(RosterLoadTest, TheMatchSideHoldsTheLineupAndTheAbsentPlayers) {
    const auto side = load(cPlayers::LoadMatchSide);
    // Player 1004 is missing here because he has neither a line-up row nor an absence row; the
    // roster is not merged into the match side.
    EXPECT_EQ(keys(*side), (QList<qint32>{1002, 1005, 1003, 1001, 1006}));
    EXPECT_FALSE(side->LoadFailed());
    // Sorted, so the players are the copies, carrying the change state of their writes.
    for (const auto& p : side->NewEnum()) {
        EXPECT_EQ(p->Team(), kHome);
        EXPECT_EQ(p->Club(), 11);
        // The display text is the same as NrNameVorname for each loaded player.
        EXPECT_EQ(p->Bezeichnung(), p->NrNameVorname());
    }
    const auto p = byKey(*side, 1003);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Name(), QStringLiteral("Huber"));
    EXPECT_EQ(p->Vorname(), QStringLiteral("Jan"));
    EXPECT_EQ(p->LizenzNr(), 1003);
    EXPECT_EQ(p->Jahrgang(), 2000);
    // The stored birth date reads back as a QDateTime at midnight.
    EXPECT_EQ(p->Geburtsdatum(), QDateTime(QDate(2000, 7, 8), QTime(0, 0)));
    EXPECT_EQ(p->SpielerNr(), 17);
    EXPECT_EQ(p->Linie(), 1);
    EXPECT_EQ(p->Position(), 3);
    // Right after a load, OriginalPosition equals Position; PositionLinie is read separately.
    EXPECT_EQ(p->OriginalPosition(), 3);
    EXPECT_EQ(p->PositionLinie(), 2);
    EXPECT_EQ(p->Ausland(), 1);
    EXPECT_EQ(p->AuslandTyp(), 1);
    EXPECT_TRUE(p->Partner());
    EXPECT_TRUE(p->Spielt());
    // 1003 has no absence row, so his mark number stays 0.
    EXPECT_EQ(p->MerkmalNr(), 0);
}

TEST_F(RosterLoadTest, WithTheMatchTheRosterIsMergedWithLineupAndAbsences) {
    const auto list = load(cPlayers::LoadRosterWithMatch);
    // This is the match side's order with the bench player 1004 added between 1003 and 1001.
    EXPECT_EQ(keys(*list), (QList<qint32>{1002, 1005, 1003, 1004, 1001, 1006}));
    // On the roster but neither playing nor absent: not playing, no line, the master record's position.
    const auto bench = byKey(*list, 1004);
    ASSERT_TRUE(bench);
    EXPECT_FALSE(bench->Spielt());
    EXPECT_EQ(bench->Linie(), 0);
    EXPECT_EQ(bench->Position(), 3);
    // Jersey number 22 comes from the roster, since 1004 has no line-up row that could replace it.
    EXPECT_EQ(bench->SpielerNr(), 22);
    // Playing and marked: playing, with the absence row's mark and jersey number.
    const auto sick = byKey(*list, 1005);
    ASSERT_TRUE(sick);
    EXPECT_TRUE(sick->Spielt());
    EXPECT_EQ(sick->MerkmalNr(), 3);
    EXPECT_EQ(sick->Linie(), 2);
}

TEST_F(RosterLoadTest, ALineupPlayerOutsideTheRosterIsAddedFromHisMasterRecord) {
    // Once his roster row is deleted, 1002 exists only in the line-up. The load still adds him,
    // with the line-up's jersey number 4 and the master record's name.
    exec({"DELETE FROM tbTeam_Spieler WHERE Spieler = 1002"});
    const auto list = load(cPlayers::LoadRosterWithMatch);
    const auto p = byKey(*list, 1002);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->Spielt());
    EXPECT_EQ(p->SpielerNr(), 4);
    EXPECT_EQ(p->Name(), QStringLiteral("Meier"));
}

TEST_F(RosterLoadTest, LaterSourcesOverwriteTheFieldsTheyCarry) {
    exec(
        {// The line-up's country never replaces the master record's; its card reference 0 keeps the roster's.
         "UPDATE tbSpiel_Spieler SET Land = 99, SkRef = 0 WHERE Spieler = 1002",
         "UPDATE tbTeam_Spieler SET SkNr = 4711, SpielerNr = 44 WHERE Spieler = 1002",
         // A line-up's card reference other than 0 wins over the roster's.
         "UPDATE tbSpiel_Spieler SET SkRef = 812 WHERE Spieler = 1003",
         "UPDATE tbTeam_Spieler SET SkNr = 813 WHERE Spieler = 1003",
         // The absence row's jersey number, foreigner status and type and partner flag win.
         "UPDATE tbSpiel_Spieler_Absenz SET SpielerNr = 88, Ausland = 1, AuslandTyp = 2, Partner = -1 "
         "WHERE Spieler = 1005"});
    const auto list = load(cPlayers::LoadRosterWithMatch);
    const auto captain = byKey(*list, 1002);
    ASSERT_TRUE(captain);
    // The country stays the master record's value, not the line-up's 99.
    EXPECT_EQ(captain->Land(), 43);
    // The line-up's reference is 0, so the roster's SkNr 4711 stays.
    EXPECT_EQ(captain->SkRef(), 4711);
    // The line-up's jersey number 4 beats the roster's 44.
    EXPECT_EQ(captain->SpielerNr(), 4);
    // 812 from the line-up beats 813 from the roster.
    EXPECT_EQ(byKey(*list, 1003)->SkRef(), 812);
    const auto sick = byKey(*list, 1005);
    ASSERT_TRUE(sick);
    EXPECT_EQ(sick->SpielerNr(), 88);
    EXPECT_EQ(sick->Ausland(), 1);
    EXPECT_EQ(sick->AuslandTyp(), 2);
    EXPECT_TRUE(sick->Partner());
    EXPECT_TRUE(sick->Spielt());
}

TEST_F(RosterLoadTest, TheRosterIsLeftOutForAClosedOrEarlierGame) {
    struct Case {
        const char* label;
        int status;
        int season;
        bool admin;
        QList<qint32> keys;
    };
    const QList<qint32> sideOnly{1002, 1005, 1003, 1001, 1006};
    const QList<qint32> withRoster{1002, 1005, 1003, 1004, 1001, 1006};
    // Only the open game in the current season, or the closed game in administrator mode, gets the
    // roster merged in. An earlier season never does, even for an administrator. The status values
    // are the ones the labels name.
    const Case cases[] = {
        {"open game", 11, 2025, false, withRoster},
        {"closed game", 12, 2025, false, sideOnly},
        {"closed game, administrator", 14, 2025, true, withRoster},
        {"earlier season", 5, 2024, false, sideOnly},
        {"earlier season, administrator", 5, 2024, true, sideOnly},
    };
    for (const Case& c : cases) {
        // AdminMode is global, so each case sets it together with the status and season before
        // loading.
        Vellacor_lib::AdminMode = c.admin;
        CurrentMatch().setStatus(quint8(c.status));
        CurrentMatch().setSaison(qint16(c.season));
        EXPECT_EQ(keys(*load(cPlayers::LoadRosterWithMatch)), c.keys) << c.label;
    }
}

TEST_F(RosterLoadTest, InAdministratorModeTheStoredEligibilityRowsAreMergedIn) {
    exec({"UPDATE tbSpiel_Spieler_Berechtigung SET SKRef = 555 WHERE Spieler = 1002",
          "INSERT INTO tbSpiel_Spieler_Berechtigung (Spiel, Spieler, Saison, TeamNr, SKRef) VALUES "
          "(900, 1004, 2025, 501, 556)"});
    // Outside administrator mode the eligibility rows are not read, so 1004 keeps reference 0.
    EXPECT_EQ(byKey(*load(cPlayers::LoadRosterWithMatch), 1004)->SkRef(), 0);
    Vellacor_lib::AdminMode = true;
    const auto list = load(cPlayers::LoadRosterWithMatch);
    EXPECT_EQ(byKey(*list, 1004)->SkRef(), 556);
    // The line-up's reference is 0, so the eligibility row's stays.
    EXPECT_EQ(byKey(*list, 1002)->SkRef(), 555);
}

TEST_F(RosterLoadTest, AnAbsenceWhoseMarkLetsThePlayerPlayIsNotLoaded) {
    // Gives 1006's absence row mark 2, the mark the test name says lets the player play.
    exec({"UPDATE tbSpiel_Spieler_Absenz SET Merkmal = 2 WHERE Spieler = 1006"});
    // With that mark the absence row is not loaded, and 1006 has no other match-side row, so he is
    // missing.
    EXPECT_FALSE(byKey(*load(cPlayers::LoadMatchSide), 1006));
    // The roster still supplies 1006, but without the skipped row's mark.
    EXPECT_EQ(byKey(*load(cPlayers::LoadRosterWithMatch), 1006)->MerkmalNr(), 0);
}

TEST_F(RosterLoadTest, UnsortedTheListKeepsTheOrderOfFirstAppearanceUnchanged) {
    const auto side = load(cPlayers::LoadMatchSide, false);
    // Without sorting, the players come out in ascending key order, the order in which they first
    // appear in the sources.
    EXPECT_EQ(keys(*side), (QList<qint32>{1001, 1002, 1003, 1005, 1006}));
    for (const auto& p : side->NewEnum())
        EXPECT_EQ(p->Changed(), cPlayer::StateUnchanged) << p->Nr();
    // Loading empties and fills the list, so the next save rewrites the side.
    EXPECT_TRUE(side->ColChanged());

    const auto roster = load(cPlayers::LoadRosterWithMatch, false);
    EXPECT_EQ(keys(*roster), (QList<qint32>{1001, 1002, 1003, 1004, 1005, 1006}));
}

TEST_F(RosterLoadTest, TheBareRoster) {
    exec({"UPDATE tbTeam_Spieler SET SkNr = 31 WHERE Spieler = 1003"});
    // The bare roster is loaded without any match.
    const auto sorted = load(cPlayers::LoadRoster, std::nullopt, nullptr);
    EXPECT_EQ(keys(*sorted), (QList<qint32>{1002, 1005, 1003, 1004, 1001, 1006}));
    for (const auto& p : sorted->NewEnum())
        EXPECT_FALSE(p->Spielt()) << p->Nr();
    // The roster's SkNr becomes SkRef. Player 1001 has none and reads 0.
    EXPECT_EQ(byKey(*sorted, 1003)->SkRef(), 31);
    EXPECT_EQ(byKey(*sorted, 1001)->SkRef(), 0);
    EXPECT_EQ(keys(*load(cPlayers::LoadRoster, false, nullptr)),
              (QList<qint32>{1001, 1002, 1003, 1004, 1005, 1006}));
}

TEST_F(RosterLoadTest, OtherLoadTypesAndAMissingMatch) {
    // Unknown load types, such as 3 and -1, load nothing and throw nothing.
    EXPECT_EQ(load(3)->Count(), 0);
    EXPECT_EQ(load(-1)->Count(), 0);

    // The roster with the match needs a match: an error for the caller, nothing logged.
    cPlayers list;
    // The list gets one player first, so the empty count afterwards proves that the failed load
    // cleared it.
    list.AddItem(*byKey(*load(cPlayers::LoadMatchSide), 1001));
    try {
        // Called without a match argument, the match-bound load throws instead of loading.
        list.LoadTeam(cPlayers::LoadRosterWithMatch, kHome, 11);
        ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), -1);
        EXPECT_EQ(e.description(), QStringLiteral("Game not definied!"));
    }
    EXPECT_EQ(list.Count(), 0);
    // The error goes to the caller only; LoadTeam writes no log line for it.
    EXPECT_FALSE(log().contains(QStringLiteral("cPlayers: LoadTeam")));

    // The match side without a match is an error of the load itself.
    EXPECT_EQ(load(cPlayers::LoadMatchSide, std::nullopt, nullptr)->Count(), 0);
    EXPECT_TRUE(log().contains(QStringLiteral("cPlayers: LoadTeam")));
}

TEST_F(RosterLoadTest, ARowWithoutMasterRecordIsSkipped) {
    // Players 1999 and 1998 have a line-up row and an absence row but no master record.
    exec({"INSERT INTO tbSpiel_Spieler (Spiel, Spieler, Team, TeamNr, SpielerNr) VALUES (900, 1999, -1, 501, "
          "55)",
          "INSERT INTO tbSpiel_Spieler_Absenz (Spiel, Spieler, Team, TeamNr, Merkmal) VALUES "
          "(900, 1998, -1, 501, 1)"});
    const auto side = load(cPlayers::LoadMatchSide);
    EXPECT_EQ(keys(*side), (QList<qint32>{1002, 1005, 1003, 1001, 1006}));
    // Each skipped row writes its own log line, two in all.
    EXPECT_EQ(log().count(QStringLiteral("cPlayers: AddOrUpdate")), 2);
    // The list lacks two stored rows: saving it would delete them.
    EXPECT_TRUE(side->LoadFailed());
}

TEST_F(RosterLoadTest, ANullReadsAsTheFieldsDefault) {
    exec({"UPDATE tbSpieler SET Geburtsdatum = NULL, Jahrgang = NULL, Vorname = NULL, Position = NULL "
          "WHERE Nr = 1003",
          "UPDATE tbSpiel_Spieler SET SpielerNr = NULL, Partner = NULL, Linie = NULL WHERE Spieler = 1003"});
    const auto side = load(cPlayers::LoadMatchSide);
    const auto p = byKey(*side, 1003);
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->Geburtsdatum().isValid());
    EXPECT_EQ(p->Jahrgang(), 0);
    EXPECT_EQ(p->Vorname(), QString());
    EXPECT_EQ(p->SpielerNr(), 0);
    // A null partner flag reads as false.
    EXPECT_FALSE(p->Partner());
    EXPECT_EQ(p->Linie(), 0);
    // The rest of the row is applied.
    EXPECT_EQ(p->Position(), 3);
    EXPECT_EQ(p->PositionLinie(), 2);
    EXPECT_TRUE(p->Spielt());
    // Null fields are not errors: nothing is logged and the list is not marked.
    EXPECT_FALSE(log().contains(QStringLiteral("cPlayers: AddOrUpdate")));
    EXPECT_FALSE(side->LoadFailed());
}

TEST_F(RosterLoadTest, ASourceThatCannotBeReadMarksTheList) {
    // Renaming the absence table makes that source unreadable for the next load.
    exec({"ALTER TABLE tbSpiel_Spieler_Absenz RENAME TO tbAbsenzAway"});
    const auto side = load(cPlayers::LoadMatchSide);
    // Player 1006 is missing because he comes only from the absence rows.
    EXPECT_EQ(keys(*side), (QList<qint32>{1002, 1005, 1003, 1001}));
    EXPECT_TRUE(side->LoadFailed());
    // Restoring the table name lets the next load succeed, which the last expectation confirms.
    exec({"ALTER TABLE tbAbsenzAway RENAME TO tbSpiel_Spieler_Absenz"});
    EXPECT_FALSE(load(cPlayers::LoadMatchSide)->LoadFailed());
}

TEST_F(RosterLoadTest, TheTeamLoadsItsRosterMergedWithTheOpenMatch) {
    cMatch& m = loadGame();
    // Each team's list is its roster merged with the open match, in the default order.
    EXPECT_EQ(keys(*HeimTeam().Spieler()), (QList<qint32>{1002, 1005, 1003, 1004, 1001, 1006}));
    EXPECT_EQ(keys(*GastTeam().Spieler()), (QList<qint32>{2001, 2002, 2003, 2004}));
    const auto first = HeimTeam().Spieler();
    HeimTeam().InitTeamPlayers(m);
    // InitTeamPlayers always builds a new list for a team with a number.
    EXPECT_NE(HeimTeam().Spieler(), first);
    // A team without number keeps its list.
    cTeam none;
    const auto empty = none.Spieler();
    none.InitTeamPlayers(m);
    EXPECT_EQ(none.Spieler(), empty);
}
