/*
 * Tests cTeam against a league table and a team table filled in SetUp. The rows cover a league
 * with a class, one without a class, a missing league and null fields. The tests show which values
 * InitTeam reads and when it keeps the old ones, which setters mark the team as changed, how
 * Kurzname shortens the printed name, when InitTeamPlayers replaces the roster, and how ResetTeams
 * clears the global home and guest teams.
 */
#include "model/ChangeState.h"
#include "model/ModelDb.h"
#include "model/cPlayers.h"

#include <functional>

namespace {

class TeamTest : public ModelDbTest {
protected:
    void SetUp() override {
        ModelDbTest::SetUp();
        // League 2 has a null class, which reads as 0 in the cases below.
        sql->exec("INSERT INTO tbLiga (Nr, Name, KlasseNr) VALUES (1, 'Elite', 10), (2, 'Regio', NULL)");
        // Teams in a league with a class, in a league without a class, in a league that does not exist, and
        // with Nulls.
        sql->exec("INSERT INTO tbTeam (Nr, Name, Club, Liga, Coach) VALUES (101, 'EHC Adler', 11, 1, 7),"
                  " (102, 'SC Bären', 12, 2, 8), (103, 'HC Falken', 13, 9, 0), (104, NULL, NULL, 1, NULL)");
    }

    // Nr|Name|Club|Liga|Coach|Klasse
    static QString Identity(const cTeam& t) {
        // Joins the six values with "|", so one string comparison checks the whole identity. A
        // null name prints as empty.
        return QStringLiteral("%1|%2|%3|%4|%5|%6")
            .arg(t.Nr())
            .arg(t.Name())
            .arg(t.Club())
            .arg(t.Liga())
            .arg(t.Coach())
            .arg(t.Klasse());
    }
};

} // namespace

TEST_F(TeamTest, InitTeamReadsTheTeamAndTheClassOfItsLeague) {
    struct Case {
        qint32 team;
        QString identity;
    };
    // 102's league has no class and 103's league 9 does not exist, so both read class 0. 104's
    // nulls read as an empty name, club 0 and coach 0.
    const Case cases[] = {
        {101, "101|EHC Adler|11|1|7|10"},
        {102, "102|SC Bären|12|2|8|0"},
        {103, "103|HC Falken|13|9|0|0"},
        // Nulls read as the empty name and 0; the team's other values are its own.
        {104, "104||0|1|0|10"},
    };
    for (const Case& c : cases) {
        cTeam team;
        team.InitTeam(c.team);
        EXPECT_EQ(Identity(team), c.identity);
        // Reading the identity marks the team (Name, Club, Liga and Coach are marking writes).
        EXPECT_EQ(team.Changed(), csChanged);
    }
    // None of the four loads logs anything, not even team 103 with its missing league.
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(TeamTest, InitTeamOfNoTeamOrAMissingRowKeepsTheValues) {
    cTeam team;
    team.InitTeam(101);
    const auto roster = team.Spieler();
    // Team number 0 is skipped without a read or a log line, so the values of 101 stay.
    team.InitTeam(0);
    EXPECT_EQ(Identity(team), QStringLiteral("101|EHC Adler|11|1|7|10"));
    EXPECT_TRUE(logLines().isEmpty());
    // A number with no row logs exactly one line and also keeps the previous values.
    team.InitTeam(999);
    EXPECT_EQ(Identity(team), QStringLiteral("101|EHC Adler|11|1|7|10"));
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines().first().startsWith(QStringLiteral("cTeam: InitTeam")));
    // The roster is never touched.
    EXPECT_EQ(team.Spieler(), roster);
}

TEST_F(TeamTest, MarkingWritesAndPlainWrites) {
    struct Write {
        const char* name;
        std::function<void(cTeam&)> write;
        bool marks;
    };
    // Four setters mark the team as changed and two do not. The second write of each case repeats
    // the same value.
    const Write writes[] = {
        {"Liga", [](cTeam& t) { t.setLiga(4); }, true},
        {"Club", [](cTeam& t) { t.setClub(40); }, true},
        {"Coach", [](cTeam& t) { t.setCoach(41); }, true},
        {"Name", [](cTeam& t) { t.setName(QStringLiteral("Adler")); }, true},
        {"Nr", [](cTeam& t) { t.setNr(42); }, false},
        {"Klasse", [](cTeam& t) { t.setKlasse(20); }, false},
    };
    for (const Write& w : writes) {
        cTeam team;
        w.write(team);
        EXPECT_EQ(team.Changed(), w.marks ? csChanged : csUnchanged) << w.name;
        team.setChanged(csUnchanged);
        w.write(team);
        // Writing a value the team already holds does not mark it as changed.
        EXPECT_EQ(team.Changed(), csUnchanged) << w.name << " again";
    }
    cTeam team;
    team.setName(QStringLiteral("Adler"));
    team.setChanged(csUnchanged);
    team.setName(QStringLiteral("ADLER"));
    // The comparison is case-sensitive: "ADLER" differs from "Adler" and marks the team.
    EXPECT_EQ(team.Changed(), csChanged);
    // The team stores any change state as written.
    team.setChanged(3);
    EXPECT_EQ(team.Changed(), 3);
    team.setChanged(7);
    EXPECT_EQ(team.Changed(), 7);
}

TEST_F(TeamTest, ShortNameCutsAfterTwentyCharactersWithTwoDots) {
    // Up to 20 characters are kept as they are; longer names keep their first 20 characters and
    // get "..". In the last case the CR LF prints as one space and the tab as a space, so the cut
    // falls after "ü".
    const QPair<QString, QString> cases[] = {
        {QString(), QString()},
        {QStringLiteral("ABCDEFGHIJKLMNOPQRST"), QStringLiteral("ABCDEFGHIJKLMNOPQRST")},
        {QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"), QStringLiteral("ABCDEFGHIJKLMNOPQRST..")},
        {QStringLiteral("Schlittschuhclub Zürichsee"), QStringLiteral("Schlittschuhclub Zür..")},
        // Cut from the name as it prints.
        {QStringLiteral("Schlittschuhclub\r\nZ\tü") + QChar(0) + QStringLiteral("richsee"),
         QStringLiteral("Schlittschuhclub Z ü..")},
    };
    for (const auto& [name, shortName] : cases) {
        cTeam team;
        team.setName(name);
        EXPECT_EQ(team.Kurzname(), shortName);
    }
}

TEST_F(TeamTest, InitTeamPlayersMakesANewRosterOnlyForATeam) {
    cTeam none;
    const auto initial = none.Spieler();
    ASSERT_NE(initial, nullptr);
    none.InitTeamPlayers(CurrentMatch());
    // A team without a number keeps its initial list, which is never null.
    EXPECT_EQ(none.Spieler(), initial);

    cTeam team;
    team.InitTeam(101);
    team.InitTeamPlayers(CurrentMatch());
    const auto first = team.Spieler();
    team.InitTeamPlayers(CurrentMatch());
    // Each call for a real team replaces the list with a new one.
    EXPECT_NE(team.Spieler(), first);
    // A list stored by the line-up dialog becomes the roster; none stored gives an empty one.
    auto edited = std::make_shared<cPlayers>();
    team.setSpieler(edited);
    EXPECT_EQ(team.Spieler(), edited);
    // Storing a null list gives an empty list instead of a null pointer.
    team.setSpieler(nullptr);
    ASSERT_NE(team.Spieler(), nullptr);
    EXPECT_EQ(team.Spieler()->Count(), 0);
}

TEST_F(TeamTest, HomeAndGuestTeamsAreGlobalsCreatedOnFirstUse) {
    HeimTeam().InitTeam(101);
    GastTeam().InitTeam(102);
    EXPECT_NE(&HeimTeam(), &GastTeam());
    EXPECT_EQ(HeimTeam().Name(), QStringLiteral("EHC Adler"));
    EXPECT_EQ(GastTeam().Name(), QStringLiteral("SC Bären"));
    // ResetTeams leaves both globals with number 0 and unchanged.
    ResetTeams();
    EXPECT_EQ(HeimTeam().Nr(), 0);
    EXPECT_EQ(GastTeam().Nr(), 0);
    EXPECT_EQ(HeimTeam().Changed(), csUnchanged);
}
