// Shots on goal of one side: the change mark of a row, rows added without marking the list, totals, the
// look-ups of the goal entry, the sort by jersey number through the team's roster, and saving and loading
// through tbSoG.
#include "events/cSoGX.h"
#include "model/ModelDb.h"
#include "model/cPlayers.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Match number given to every added row and to each Save and Load; it shows as the first column,
// 812, of the stored rows.
constexpr qint32 Match = 812;

// Brace initialisation fills the fields in this order, so {3, 5, 4} means player 3, goalie 5,
// total 4 and D1 0.
struct Row {
    qint32 spieler;
    qint32 goalie = 0;
    qint16 total = 0;
    qint16 d1 = 0;
};

cSoGX::Ptr AddRow(cSoGX& list, const Row& r, bool home = true,
                  const std::optional<QVariant>& index = std::nullopt) {
    // Reorders the Row fields into Add's argument order: player, D1, four zeros for D2 to D5,
    // total, goalie, then the optional index. With std::nullopt, Add picks the Index itself; an
    // empty QVariant is passed through as given.
    return list.Add(Match, home, r.spieler, r.d1, 0, 0, 0, 0, r.total, r.goalie, index);
}

// "Spieler:Goalie:Index" of every row in list order.
QStringList Describe(const cSoGX& list) {
    QStringList out;
    for (const auto& r : list.NewEnum())
        out << QStringLiteral("%1:%2:%3").arg(r->Spieler()).arg(r->Goalie()).arg(r->Index());
    return out;
}

// The jersey is the fifth argument and team.Nr() ties the entry to that team's roster;
// SortByPlayerNo reads the jersey from here.
void AddToRoster(cTeam& team, qint32 licence, qint16 jersey) {
    team.Spieler()->Add(licence, QStringLiteral("Name"), QStringLiteral("Vorname"),
                        QStringLiteral("Name Vorname"), jersey, licence, 0, 0, 0, team.Nr(), 3, 3, 0, true, 0,
                        0, QDateTime(), false, false, 0, 0, 0, QDateTime(), 0, false, 0);
}

} // namespace

// Fixture with a database; rows() returns tbSoG ordered by Team descending, so the home rows
// (stored as -1) follow the guest rows (0), each in Index order.
class SoGTest : public ModelDbTest {
protected:
    QStringList rows() {
        return sql->rows(
            QStringLiteral("SELECT Spiel, Team, \"Index\", Spieler, D1, D2, D3, D4, D5, Total, Goalie "
                           "FROM tbSoG ORDER BY Team DESC, \"Index\""));
    }
};

// A fresh cSoG starts with every marking field at 0. Setting 0 is therefore no change and leaves
// the mark at 0, while setting 3 sets it to 2.
TEST(SoGRowTest, MarkingSettersSetTwoOnlyWhenTheValueDiffers) {
    const QList<QPair<const char*, std::function<void(cSoG&, qint16)>>> marking{
        {"Total", [](cSoG& r, qint16 n) { r.setTotal(n); }},
        {"D5", [](cSoG& r, qint16 n) { r.setD5(n); }},
        {"D4", [](cSoG& r, qint16 n) { r.setD4(n); }},
        {"D3", [](cSoG& r, qint16 n) { r.setD3(n); }},
        {"D2", [](cSoG& r, qint16 n) { r.setD2(n); }},
        {"D1", [](cSoG& r, qint16 n) { r.setD1(n); }},
        {"Spieler", [](cSoG& r, qint16 n) { r.setSpieler(n); }},
        {"Goalie", [](cSoG& r, qint16 n) { r.setGoalie(n); }},
    };
    for (const auto& [name, set] : marking) {
        // Each setter gets its own new row, so a mark from the previous setter cannot hide a
        // missing one.
        cSoG r;
        set(r, 0);
        EXPECT_EQ(r.Changed(), 0) << name;
        set(r, 3);
        EXPECT_EQ(r.Changed(), 2) << name;
    }
    // Team, Index and Spiel are key fields: their setters never mark the row, even when the value
    // changes from the default.
    cSoG r;
    r.setTeam(true);
    r.setIndex(4);
    r.setSpiel(812);
    EXPECT_EQ(r.Changed(), 0);
    r.setChanged(7);
    EXPECT_EQ(r.Changed(), 7) << "the mark's setter stores what it is given";
}

TEST(SoGListTest, EmptyListAndAddWithoutMarkingTheList) {
    cSoGX list;
    EXPECT_EQ(list.GetTotal(), 0);
    EXPECT_EQ(list.GetIndexForPlayerAndGoalie(3, 0), -1);
    EXPECT_FALSE(list.HasZeroEntryForPlayer(3));
    // Sorting an empty list is allowed and does not mark it.
    list.SortByPlayerNo();
    EXPECT_FALSE(list.ColChanged());

    EXPECT_EQ(AddRow(list, {3})->Index(), 1) << "NewIndex of an empty list";
    EXPECT_FALSE(list.ColChanged()) << "Add leaves the list mark alone";
    EXPECT_EQ(list.Item(1)->Changed(), 2);
    list.Add(Match, true, 4, 0, 0, 0, 0, 0, 0, 0, 5, QStringLiteral("key"));
    EXPECT_EQ(list.Item(2)->Index(), 5);
    EXPECT_THROW(list.Item(QStringLiteral("key")), VbError) << "the key is not stored";
    // Indexes are now 1, 5 and 3, so the next is 6, the greatest plus one, not the count plus one,
    // which would be 4.
    AddRow(list, {5}, true, 3);
    EXPECT_EQ(AddRow(list, {6})->Index(), 6) << "greatest Index plus 1";
    // An empty QVariant is not std::nullopt: Add takes it as given, and it reads back as Index 0.
    EXPECT_EQ(AddRow(list, {7}, true, QVariant())->Index(), 0);
    EXPECT_EQ(AddRow(list, {0})->Changed(), 0) << "a row of zeros is not marked";

    // Unlike Add, AddItem marks the list, and it appends a separate copy of the row.
    list.AddItem(*list.Item(1));
    EXPECT_TRUE(list.ColChanged());
    EXPECT_EQ(list.Item(list.Count())->Index(), 1) << "a copy keeps its Index";
    EXPECT_NE(list.Item(list.Count()), list.Item(1));
}

TEST(SoGListTest, TotalsAndTheLookUpsOfTheGoalEntry) {
    cSoGX list;
    // Positions 1 to 4 get Index 1 to 4 from NewIndex. Totals are 4, 0, 2 and 1, so GetTotal is 7
    // and player 3 has 4 + 0 + 1 = 5.
    AddRow(list, {3, 5, 4});
    AddRow(list, {3, 0, 0, 3});
    AddRow(list, {8, 5, 2});
    AddRow(list, {3, 6, 1});
    EXPECT_EQ(list.GetTotal(), 7);
    EXPECT_EQ(list.GetPlayerTotal(3), 5);
    EXPECT_EQ(list.GetPlayerTotal(9), 0);
    EXPECT_EQ(list.GetIndex_Nr(8), 3);
    EXPECT_EQ(list.GetIndex_Nr(9), -1);

    // Goalie 0 does not pick row 2, the row whose goalie is 0: it returns the player's first row,
    // 1. Only a positive goalie must match exactly, so goalie 7 gives -1.
    const QList<std::tuple<qint32, qint32, qint16>> cases{
        {3, 0, 1},  // no goalie: the first row of the player, whatever its goalie
        {3, -2, 1}, // likewise for a negative goalie
        {3, 5, 1},  {3, 6, 4}, {3, 7, -1}, {8, 0, 3}, {9, 0, -1},
    };
    for (const auto& [player, goalie, position] : cases)
        EXPECT_EQ(list.GetIndexForPlayerAndGoalie(player, goalie), position) << player << "/" << goalie;

    EXPECT_TRUE(list.HasZeroEntryForPlayer(3)) << "goalie 0, total 0, though D1 is 3";
    EXPECT_FALSE(list.HasZeroEntryForPlayer(8));
}

TEST_F(SoGTest, SortByJerseyNumberOfTheRowsTeam) {
    // Distinct team numbers let each list find its own roster. Licence 112 has jersey 12 at home
    // and jersey 1 for the guests.
    HeimTeam().setNr(10);
    GastTeam().setNr(20);
    AddToRoster(HeimTeam(), 112, 12);
    AddToRoster(HeimTeam(), 107, 7);
    AddToRoster(HeimTeam(), 207, 7);
    AddToRoster(HeimTeam(), 1005, 1005); // more than 3 digits: the key keeps "005"
    // Six more rows bring the list to 11, so the renumbered Index reaches two digits.
    for (qint32 i = 0; i < 6; ++i)
        AddToRoster(HeimTeam(), 120 + i, qint16(20 + i));
    AddToRoster(GastTeam(), 112, 1); // the same licence in the other roster

    cSoGX list;
    // Positions: 1 jersey 12, 2 jersey 7, 3..8 jerseys 20..25, 9 not in the roster, 10 jersey 7, 11 jersey
    // 1005.
    AddRow(list, {112});
    AddRow(list, {107, 5});
    for (qint32 i = 0; i < 6; ++i)
        AddRow(list, {120 + i});
    AddRow(list, {999});
    AddRow(list, {207});
    AddRow(list, {1005});
    const auto before = list.Item(1);
    // Expected order: 999, which has no roster entry, counts as jersey 0 and comes first. 1005
    // counts as 5. The two jersey-7 rows follow with 207 (goalie 0) before 107 (goalie 5), then
    // jerseys 12 and 20 to 25. Index is renumbered 1 to 11 in the new order.
    list.SortByPlayerNo();
    EXPECT_TRUE(list.ColChanged());
    EXPECT_EQ(Describe(list), (QStringList{"999:0:1", "1005:0:2", "207:0:3", "107:5:4", "112:0:5", "120:0:6",
                                           "121:0:7", "122:0:8", "123:0:9", "124:0:10", "125:0:11"}));
    // The row that held player 112 was at position 1 and is now at position 5, and it is a
    // different object.
    EXPECT_NE(list.Item(5), before) << "sorting makes new row objects";

    cSoGX guest;
    AddRow(guest, {120}, false); // not in the guest roster: 0
    AddRow(guest, {112}, false); // jersey 1 in the guest roster
    AddRow(guest, {998}, false);
    // The guest list looks players up in the guest roster. 120 and 998 both count as 0 and keep
    // their list order, and 112, jersey 1, comes after them.
    guest.SortByPlayerNo();
    EXPECT_EQ(Describe(guest), (QStringList{"120:0:1", "998:0:2", "112:0:3"}));
}

TEST_F(SoGTest, RoundTripWritesPositionsAsIndexAndKeepsStoredIndexOnLoad) {
    cSoGX home;
    // Stored Index 2 and 9, yet Save writes 1 and 2, the positions. The guest row goes to Team 0
    // and the home rows to Team -1.
    AddRow(home, {3, 5, 3, 1}, true, 2);
    home.Item(1)->setD3(2);
    AddRow(home, {4, 0, 0}, true, 9);
    cSoGX guest;
    AddRow(guest, {40, 6, 1}, false);
    home.Save(true, Match);
    guest.Save(false, Match);
    EXPECT_EQ(rows(), (QStringList{"812|0|1|40|0|0|0|0|0|1|6", "812|-1|1|3|1|0|2|0|0|3|5",
                                   "812|-1|2|4|0|0|0|0|0|0|0"}));
    EXPECT_EQ(home.Item(1)->Index(), 2) << "Update leaves the row's own Index";
    EXPECT_EQ(home.Item(1)->Changed(), 0);

    // Loading takes the Index from the stored rows, so the loaded list shows 1 and 2.
    cSoGX loaded;
    loaded.Load(true, Match);
    EXPECT_FALSE(loaded.ColChanged());
    EXPECT_FALSE(loaded.LoadFailed());
    EXPECT_EQ(Describe(loaded), (QStringList{"3:5:1", "4:0:2"}));
    EXPECT_EQ(loaded.Item(1)->D3(), 2);
    EXPECT_EQ(loaded.Item(1)->Total(), 3);
    EXPECT_TRUE(loaded.Item(1)->Team());

    // Nothing marked: nothing written. A removal rewrites the side with Index 1 to n.
    loaded.Item(1)->setChanged(0);
    loaded.Item(2)->setChanged(0);
    // D5 = 9 survives the next Save on both home rows, which proves that unmarked rows are not
    // written.
    sql->exec(QStringLiteral("UPDATE tbSoG SET D5 = 9 WHERE Team <> 0"));
    loaded.Save(true, Match);
    EXPECT_EQ(sql->count(QStringLiteral("SELECT COUNT(*) FROM tbSoG WHERE D5 = 9")), 2);
    // After the removal the whole home side is rewritten from memory. The remaining player 4 gets
    // Index 1, its D5 returns to 0, and the guest row stays as it was.
    loaded.Remove(1);
    loaded.Save(true, Match);
    EXPECT_EQ(rows(), (QStringList{"812|0|1|40|0|0|0|0|0|1|6", "812|-1|1|4|0|0|0|0|0|0|0"}));

    cSoGX again;
    again.Load(true, Match);
    // The added row gets Index 2 from NewIndex, and changing the loaded row's Total is enough to
    // have it written.
    AddRow(again, {8});
    again.Item(1)->setTotal(5);
    again.Save(true, Match);
    cSoGX last;
    last.Load(true, Match);
    EXPECT_EQ(Describe(last), (QStringList{"4:0:1", "8:0:2"}));
    EXPECT_EQ(last.Item(1)->Total(), 5);
}

TEST_F(SoGTest, HomeRowsAreAnyNonZeroTeamAndStatementsAreAsWritten) {
    // Team 1 is loaded as a home row, Team 0 is not.
    sql->exec(
        QStringLiteral("INSERT INTO tbSoG (Spiel, Team, \"Index\", Spieler, Total) VALUES (812, 1, 1, 3, 2), "
                       "(812, 0, 1, 4, 1)"));
    cSoGX home;
    home.Load(true, Match);
    ASSERT_EQ(home.Count(), 1);
    EXPECT_TRUE(home.Item(1)->Team());

    sql->exec(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tbSoG BEGIN SELECT RAISE(ABORT, 'no'); END"));
    MsgBoxService::clear();
    home.Item(1)->setD1(1);
    home.Item(1)->setD3(2);
    home.Item(1)->setTotal(3);
    home.Item(1)->setGoalie(5);
    // The copy keeps the changed values; after Remove(1) it is the only row, so Save deletes the
    // side and inserts it.
    home.AddItem(*home.Item(1));
    home.Remove(1);
    home.Save(true, Match);
    // The prompt holds the statement text exactly as built, with Index unquoted and a space before
    // the goalie value, followed by resource string 5009.
    EXPECT_EQ(
        MsgBoxService::shownPrompts(),
        (QStringList{
            "SQL-Error: \r\n'INSERT INTO tbSoG( Spiel, Team, Index, Spieler, D1, D2, D3, D4, D5, Total, "
            "Goalie ) VALUES (812,-1,1,3,1,0,2,0,0,3, 5);'",
            LoadResString(5009)}));
    // The Team 1 row is still stored although the DELETE covers Team<>0, so the refused insert
    // does not leave the side emptied.
    EXPECT_EQ(sql->rows(QStringLiteral("SELECT Team, Spieler, Total FROM tbSoG ORDER BY Team")),
              (QStringList{"0|4|1", "1|3|2"}))
        << "the failed save leaves the stored rows";
    // The list stays marked, so a later Save tries again.
    EXPECT_TRUE(home.ColChanged());

    sql->exec(QStringLiteral("DROP TRIGGER refuse"));
    sql->exec(
        QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON tbSoG BEGIN SELECT RAISE(ABORT, 'no'); END"));
    MsgBoxService::clear();
    home.Save(true, Match);
    EXPECT_EQ(MsgBoxService::shownPrompts(),
              (QStringList{"SQL-Error: \r\n'DELETE * FROM tbSoG WHERE Spiel=812 AND Team<>0;'",
                           LoadResString(5009)}));
    sql->exec(QStringLiteral("DROP TRIGGER keep"));
    // With both triggers gone the retry succeeds and writes the row as Team -1 with the changed
    // Total.
    home.Save(true, Match);
    EXPECT_EQ(sql->rows(QStringLiteral("SELECT Team, Spieler, Total FROM tbSoG ORDER BY Team")),
              (QStringList{"-1|3|3", "0|4|1"}));
}

TEST_F(SoGTest, AnEmptyIndexSkipsItsRowAndAnEmptyCountEndsTheLoad) {
    // The NULL Index row is skipped, but the NULL Total at Index 3 stops the load. The Index 4
    // row, whose Total is 0 and not NULL, is never read.
    sql->exec(QStringLiteral(
        "INSERT INTO tbSoG (Spiel, Team, \"Index\", Spieler, Total) VALUES (812, -1, NULL, 3, 2), "
        "(812, -1, 2, 4, 1), (812, -1, 3, 5, NULL), (812, -1, 4, 6, 0)"));
    cSoGX list;
    list.Load(true, Match);
    EXPECT_EQ(Describe(list), QStringList{"4:0:2"});
    EXPECT_TRUE(list.LoadFailed()) << "the list does not hold every stored row";
    const QStringList log = logLines();
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log.at(0).startsWith(QStringLiteral("cSoGX: Add")));
    EXPECT_TRUE(log.at(1).startsWith(QStringLiteral("cSoGX: Load")));
}
