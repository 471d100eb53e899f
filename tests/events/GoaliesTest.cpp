// Goalie changes of one side: which goalie stands in the net at a time, the starting goalie, removing an
// entry straight from the table, cloning, and keeping the stored Index on a load.
#include "core/VbError.h"
#include "events/cGoalies.h"
#include "model/ModelDb.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

constexpr qint32 Match = 812;

struct Entry {
    qint16 zeit;
    qint32 spieler;
};

// Each Add appends an entry, so the entries get Index 1, 2, 3 in the order given here.
void Fill(cGoalies& list, const QList<Entry>& entries, bool home = true) {
    for (const Entry& e : entries)
        list.Add(Match, e.zeit, e.spieler, home);
}

// "Zeit:Spieler:Index" of every entry in list order.
QStringList Describe(const cGoalies& list) {
    QStringList out;
    for (const auto& g : list.NewEnum())
        out << QStringLiteral("%1:%2:%3").arg(g->Zeit()).arg(g->Spieler()).arg(g->Index());
    return out;
}

} // namespace

class GoaliesTest : public ModelDbTest {
protected:
    // Rows are sorted Team DESC, so guest rows (Team 0) come before home rows (Team -1).
    QStringList rows() {
        return sql->rows(QStringLiteral(
            "SELECT Spiel, \"Index\", Zeit, Spieler, Team FROM tbGoalie ORDER BY Team DESC, \"Index\""));
    }
};

// Only Zeit and Spieler mark the goalie, and writing 0 over the default 0 does not mark it.
TEST(GoalieTest, OnlyPlayerAndTimeMark) {
    cGoalie g;
    g.setSpiel(812);
    g.setIndex(3);
    g.setTeam(-1);
    g.setBezeichnung(QStringLiteral("Muster Max"));
    g.setZeit(0);
    g.setSpieler(0);
    EXPECT_FALSE(g.Changed());
    g.setZeit(1500);
    EXPECT_TRUE(g.Changed());
    g.setChanged(false);
    g.setSpieler(377);
    EXPECT_TRUE(g.Changed());
    // 40000 exceeds the 16-bit time and 256 exceeds the byte-wide Index, so both raise VbError.
    EXPECT_THROW(g.setZeit(40000), VbError);
    EXPECT_THROW(g.setIndex(256), VbError);
}

TEST(GoaliesListTest, GoalieByTimeTakesTheLatestEntryUpToTheTimeAndTheFirstAmongEquals) {
    cGoalies list;
    Fill(list, {{0, 101}, {800, 102}, {800, 103}, {-1, 104}});
    // Each pair is a time and the expected goalie. The latest entry at or before the time wins. At
    // 800 the first of the two entries wins, 102 and not 103. Before the first entry, or for a
    // negative time, the result is 0, even though an entry at -1 exists.
    const QList<QPair<qint16, qint32>> cases{
        {800, 102}, {759, 101}, {999, 102}, {0, 101}, {-1, 0}, {-5, 0},
    };
    for (const auto& [time, goalie] : cases)
        EXPECT_EQ(list.GetGolieByTime(time), goalie) << time;

    cGoalies late;
    Fill(late, {{500, 7}});
    EXPECT_EQ(late.GetGolieByTime(459), 0);
    EXPECT_EQ(late.GetGolieByTime(500), 7);
    EXPECT_EQ(cGoalies().GetGolieByTime(100), 0);
}

TEST(GoaliesListTest, FirstGoalieIsTheFirstEntryAtZeroThatNamesOne) {
    // The first entry at time 0 whose player is non-zero counts, wherever it stands in the list.
    // With no such entry the result is -1.
    const QList<QPair<QList<Entry>, qint32>> cases{
        {{{0, 0}, {0, 55}, {0, 66}}, 55},
        {{{1000, 55}, {0, 66}}, 66},
        {{{0, 0}, {1000, 55}}, -1},
        {{}, -1},
    };
    for (const auto& [entries, first] : cases) {
        cGoalies list;
        Fill(list, entries);
        EXPECT_EQ(list.GetFirstGoalie(), first);
    }
}

TEST(GoaliesListTest, LookUpsAndCloneLeaveTheListAlone) {
    cGoalies list;
    Fill(list, {{1500, 102}, {0, 101}, {3000, 102}});
    // GetIndexByLicence returns the list position of the player's first entry, so 102 gives 1 and
    // not 3. An unknown player gives -1.
    EXPECT_EQ(list.GetIndexByLicence(102), 1);
    EXPECT_EQ(list.GetIndexByLicence(101), 2);
    EXPECT_EQ(list.GetIndexByLicence(999), -1);
    EXPECT_TRUE(list.HasTime(0));
    EXPECT_FALSE(list.HasTime(1));
    EXPECT_EQ(list.Count(), 3);

    list.Item(2)->setBezeichnung(QStringLiteral("label"));
    list.setColChanged(false);
    // Clone copies each entry into a new object. Sorting the copy renumbers its Index by the new
    // order and leaves the source's order, Index and ColChanged untouched.
    const auto clone = list.Clone();
    clone->SortByTime();
    EXPECT_EQ(Describe(*clone), (QStringList{"0:101:1", "1500:102:2", "3000:102:3"}));
    EXPECT_EQ(Describe(list), (QStringList{"1500:102:1", "0:101:2", "3000:102:3"}));
    EXPECT_FALSE(list.ColChanged());
    EXPECT_EQ(Describe(*cGoalies().Clone()), QStringList());

    const auto copy = list.Clone();
    EXPECT_EQ(Describe(*copy), Describe(list));
    EXPECT_NE(copy->Item(1), list.Item(1)) << "the clone holds copies";
    EXPECT_TRUE(copy->Item(2)->Bezeichnung().isEmpty()) << "the label is not copied";
}

TEST_F(GoaliesTest, RoundTripKeepsTheStoredIndex) {
    cGoalies home;
    Fill(home, {{0, 377}, {2512, 378}, {4000, 377}});
    cGoalies guest;
    Fill(guest, {{0, 501}}, false);
    // Home rows get Team -1 and guest rows Team 0, each side numbering its Index from 1.
    home.Save(true, Match);
    guest.Save(false, Match);
    EXPECT_EQ(rows(),
              (QStringList{"812|1|0|501|0", "812|1|0|377|-1", "812|2|2512|378|-1", "812|3|4000|377|-1"}));

    cGoalies loaded;
    loaded.Load(true, Match);
    EXPECT_FALSE(loaded.ColChanged());
    EXPECT_FALSE(loaded.LoadFailed());
    EXPECT_EQ(Describe(loaded), (QStringList{"0:377:1", "2512:378:2", "4000:377:3"}));
    // Load keeps the stored Index, so the next Add continues at 4.
    EXPECT_EQ(loaded.Add(Match, 5000, 379, true)->Index(), 4);
    EXPECT_TRUE(loaded.Item(2)->Changed()) << "loaded entries are marked by their setters";

    // Changing one entry and saving rewrites the home side; the guest side is read back unchanged
    // below.
    loaded.Item(2)->setZeit(2513);
    loaded.Save(true, Match);
    cGoalies again;
    again.Load(true, Match);
    EXPECT_EQ(Describe(again), (QStringList{"0:377:1", "2513:378:2", "4000:377:3", "5000:379:4"}));
    cGoalies guestAgain;
    guestAgain.Load(false, Match);
    EXPECT_EQ(Describe(guestAgain), QStringList{"0:501:1"});
}

TEST_F(GoaliesTest, StatementsAsWritten) {
    cGoalies home;
    Fill(home, {{0, 377}});
    home.Save(true, Match);
    // The trigger makes every insert into tbGoalie fail.
    sql->exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON tbGoalie BEGIN SELECT RAISE(ABORT, 'no'); END"));
    MsgBoxService::clear();
    home.Item(1)->setSpieler(378);
    home.Save(true, Match);
    // The prompt shows the statement, with Index unquoted and a trailing semicolon, followed by
    // the general message. The old row survives, so the side's delete did not stand, and
    // ColChanged stays set for the next save.
    EXPECT_EQ(MsgBoxService::shownPrompts(),
              (QStringList{"SQL-Error: \r\n'INSERT INTO tbGoalie ( Spiel, Index, Zeit, Spieler, Team) VALUES "
                           "(812,1,0,378,-1);'",
                           LoadResString(5009)}));
    EXPECT_EQ(rows(), QStringList{"812|1|0|377|-1"});
    EXPECT_TRUE(home.ColChanged());

    sql->exec(QStringLiteral("DROP TRIGGER refuse"));
    sql->exec(
        QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON tbGoalie BEGIN SELECT RAISE(ABORT, 'no'); END"));
    MsgBoxService::clear();
    // The list is still marked, so this save tries again. It now fails at its DELETE, which covers
    // the whole home side of the match.
    home.Save(true, Match);
    EXPECT_EQ(MsgBoxService::shownPrompts(),
              (QStringList{"SQL-Error: \r\n'DELETE * FROM tbGoalie WHERE Spiel=812 AND Team<>0;'",
                           LoadResString(5009)}));
    MsgBoxService::clear();
    // Remove deletes the row by team, match and Index straight away. Its failure reports the
    // statement alone, without the general message.
    home.Remove(-1, Match, 1);
    EXPECT_EQ(
        MsgBoxService::shownPrompts(),
        QStringList{"SQL-Error: \r\n'DELETE * FROM tbGoalie WHERE Spiel=812 AND Team=-1 AND Index=1;'"});
    EXPECT_EQ(home.Count(), 0) << "the entry is gone from the list all the same";
}

TEST_F(GoaliesTest, RemoveDeletesTheRowAtOnceWithoutMarkingTheList) {
    cGoalies home;
    Fill(home, {{3000, 103}, {0, 101}, {1500, 102}});
    home.SortByTime();
    home.Save(true, Match);
    cGoalies guest;
    Fill(guest, {{0, 201}, {1000, 202}}, false);
    guest.Save(false, Match);

    // Remove takes the entry with Index 2 out of both the list and the table. The others keep
    // Index 1 and 3, and the list is not marked.
    home.Remove(-1, Match, 2);
    EXPECT_EQ(Describe(home), (QStringList{"0:101:1", "3000:103:3"}));
    EXPECT_FALSE(home.ColChanged());
    EXPECT_EQ(rows(),
              (QStringList{"812|1|0|201|0", "812|2|1000|202|0", "812|1|0|101|-1", "812|3|3000|103|-1"}));
    home.Save(true, Match);
    EXPECT_EQ(rows().size(), 4) << "nothing else marked the side: nothing written";

    QFile::remove(path(QStringLiteral("vellacor.log")));
    // No entry has Index 5, so list and table stay as they are and one log line is written.
    home.Remove(-1, Match, 5);
    EXPECT_EQ(home.Count(), 2);
    EXPECT_EQ(rows().size(), 4);
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines().first().startsWith(QStringLiteral("cGoalies: Remove")));

    // Saving after a change renumbers by position, so the entry that had Index 3 is stored with
    // Index 2.
    home.Item(2)->setZeit(3001);
    home.Save(true, Match);
    EXPECT_EQ(rows(),
              (QStringList{"812|1|0|201|0", "812|2|1000|202|0", "812|1|0|101|-1", "812|2|3001|103|-1"}));
}

TEST_F(GoaliesTest, AStoredIndexOutsideItsWidthMarksTheLoadFailed) {
    sql->exec(QStringLiteral(
        "INSERT INTO tbGoalie (Spiel, \"Index\", Zeit, Spieler, Team) VALUES (812, 1, 0, 7, -1), "
        "(812, 300, 1000, 8, -1), (812, NULL, 2000, 9, -1)"));
    cGoalies list;
    // The rows whose Index is 300 or NULL are refused, each with an Add log line. The valid row
    // still loads, and LoadFailed is set.
    list.Load(true, Match);
    EXPECT_EQ(Describe(list), QStringList{"0:7:1"});
    EXPECT_TRUE(list.LoadFailed());
    EXPECT_EQ(logLines().filter(QStringLiteral("cGoalies: Add")).size(), 2);
}
