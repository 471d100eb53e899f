// Penalty shots of one side: the change mark of an attempt, the order over the shoot-out, the first and last
// order values, goals and repeated shooters, and saving each attempt with its own order number.
#include "core/VbError.h"
#include "events/cPenaltyShots.h"
#include "model/ModelDb.h"

#include <gtest/gtest.h>

namespace {

constexpr qint32 Match = 812;

// The goalie defaults to 17 and the goal flag to false, so the cases name only what they vary.
struct Shot {
    qint32 reihenfolge;
    qint32 spieler;
    bool tor = false;
    qint32 goalie = 17;
};

// Shots are added in the order given, and their Index follows that order (1, 2, 3 …) until
// SortByOrder renumbers them.
void Fill(cPenaltyShots& list, const QList<Shot>& shots, bool home = true) {
    for (const Shot& s : shots)
        list.Add(Match, home, s.spieler, s.goalie, s.tor, s.reihenfolge);
}

// "Reihenfolge:Spieler:Index" of every attempt in list order.
QStringList Describe(const cPenaltyShots& list) {
    QStringList out;
    // The Index shows the renumbering after a sort or a load.
    for (const auto& s : list.NewEnum())
        out << QStringLiteral("%1:%2:%3").arg(s->Reihenfolge()).arg(s->Spieler()).arg(s->Index());
    return out;
}

} // namespace

class PenaltyShotsTest : public ModelDbTest {
protected:
    // Ordered by order number and then side, so the rows of both sides interleave. Booleans come
    // out as -1 or 0, and the home side is Team -1.
    QStringList rows() {
        return sql->rows(QStringLiteral("SELECT Spiel, Reihenfolge, Spieler, Team, Goalie, Tor FROM "
                                        "tbPenalty ORDER BY Reihenfolge, Team"));
    }
};

TEST(PenaltyShotTest, MarkingSettersSetTwoOnlyWhenTheValueDiffers) {
    const QList<QPair<const char*, std::function<void(cPenaltyShot&, qint32)>>> marking{
        {"Spiel", [](cPenaltyShot& s, qint32 n) { s.setSpiel(n); }},
        {"Reihenfolge", [](cPenaltyShot& s, qint32 n) { s.setReihenfolge(n); }},
        {"Spieler", [](cPenaltyShot& s, qint32 n) { s.setSpieler(n); }},
        {"Goalie", [](cPenaltyShot& s, qint32 n) { s.setGoalie(n); }},
        {"Tor", [](cPenaltyShot& s, qint32 n) { s.setTor(n != 0); }},
    };
    // Each setter starts from a fresh shot: setting 0 equals the default and leaves Changed at 0,
    // while setting 1 marks it 2.
    for (const auto& [name, set] : marking) {
        cPenaltyShot s;
        set(s, 0);
        EXPECT_EQ(s.Changed(), 0) << name;
        set(s, 1);
        EXPECT_EQ(s.Changed(), 2) << name;
    }
    cPenaltyShot s;
    s.setTeam(true);
    s.setIndex(3);
    // Team and Index are set without marking the shot.
    EXPECT_EQ(s.Changed(), 0);
    // An order number must fit in 8 bits, so 256 throws here, whereas Add returns nullptr for it
    // instead.
    EXPECT_THROW(s.setReihenfolge(256), VbError);
}

TEST(PenaltyShotsListTest, EmptyList) {
    cPenaltyShots list;
    EXPECT_FALSE(list.FirstOrderValue().isValid());
    EXPECT_FALSE(list.LastOrderValue().isValid());
    EXPECT_EQ(list.NofGoals(), 0);
    EXPECT_EQ(list.GetIndexByOrder(1), -1);
    list.SortByOrder();
    // Sorting an empty list leaves the list mark false.
    EXPECT_FALSE(list.ColChanged());
    list.Add(Match, true, 44, 17, false, 1);
    EXPECT_EQ(list.Item(1)->Index(), 1) << "NewIndex of an empty list";
    EXPECT_FALSE(list.ColChanged()) << "Add leaves the list mark alone";
    EXPECT_EQ(list.Item(1)->Changed(), 2) << "every attempt with a match number is marked";
}

TEST(PenaltyShotsListTest, SortByOrderAndTheOrderValues) {
    cPenaltyShots list;
    Fill(list, {{3, 30}, {1, 10, true}, {2, 20, true}});
    // Before sorting, FirstOrderValue is the order number at position 1 (3, as quint8) and
    // LastOrderValue the one at the last position (2); neither is a minimum or maximum.
    EXPECT_EQ(list.FirstOrderValue(), QVariant(quint8(3)));
    EXPECT_EQ(list.LastOrderValue().toInt(), 2);
    // GetIndexByOrder looks for the shot whose order is 2 and returns its Index, 3, the position
    // it was added at.
    EXPECT_EQ(list.GetIndexByOrder(2), 3);
    EXPECT_EQ(list.NofGoals(), 2);
    const auto before = list.Item(1);
    list.SortByOrder();
    EXPECT_TRUE(list.ColChanged());
    EXPECT_EQ(Describe(list), (QStringList{"1:10:1", "2:20:2", "3:30:3"}));
    EXPECT_EQ(list.FirstOrderValue().toInt(), 1);
    EXPECT_EQ(list.LastOrderValue().toInt(), 3);
    EXPECT_NE(list.Item(3), before) << "sorting makes new objects";
    EXPECT_TRUE(list.Item(1)->Tor());

    cPenaltyShots tens;
    Fill(tens, {{10, 1}, {9, 2}, {100, 3}, {25, 4}});
    tens.SortByOrder();
    // Order numbers sort as numbers: 9 comes before 10, and 25 before 100.
    EXPECT_EQ(Describe(tens), (QStringList{"9:2:1", "10:1:2", "25:4:3", "100:3:4"}));

    // Equal order numbers keep the text order of their positions: position 10 before position 2.
    cPenaltyShots ties;
    Fill(ties, {{9, 1}, {5, 2}, {6, 3}, {6, 4}, {6, 5}, {6, 6}, {6, 7}, {6, 8}, {6, 9}, {5, 10}});
    ties.SortByOrder();
    // Player 10 (order 5, position 10) comes before player 2 (order 5, position 2), and the 6s
    // follow.
    EXPECT_EQ(ties.Item(1)->Spieler(), 10);
    EXPECT_EQ(ties.Item(2)->Spieler(), 2);
}

TEST(PenaltyShotsListTest, SamePlayerCountsTheFirstPositionsOnly) {
    cPenaltyShots list;
    Fill(list, {{1, 44}, {3, 45}, {5, 46}, {7, 44}});
    // SamePlayerExists asks whether the player shoots more than once within positions 1..maxIndex.
    // Player 44 shoots at positions 1 and 4, so a limit of 3 gives false and 4 gives true; a limit
    // of 0 gives false.
    const QList<std::tuple<qint32, qint16, bool>> cases{
        {44, 3, false}, {44, 4, true}, {45, 4, false}, {99, 4, false}, {44, 0, false},
    };
    for (const auto& [player, maxIndex, same] : cases)
        EXPECT_EQ(list.SamePlayerExists(player, maxIndex), same) << player << "/" << maxIndex;
    EXPECT_THROW(list.SamePlayerExists(44, 5), VbError) << "a position beyond the list goes to the caller";
}

TEST(PenaltyShotsListTest, KeysAndCopies) {
    cPenaltyShots list;
    const auto shot =
        list.Add(Match, false, 44, 17, true, 3, QVariant(QStringLiteral("8")), QStringLiteral("k"));
    // The index passed as the text "8" becomes Index 8, and "k" becomes the key.
    EXPECT_EQ(shot->Index(), 8);
    EXPECT_EQ(list.Item(QStringLiteral("k")), shot);
    EXPECT_EQ(list.Add(Match, false, 45, 17, true, 4, std::nullopt, QStringLiteral("k")), nullptr)
        << "a key in use";
    EXPECT_EQ(list.Add(Match, false, 45, 17, true, 256), nullptr) << "an order number beyond 8 bits";
    EXPECT_EQ(list.Count(), 1);

    list.AddItem(*shot);
    EXPECT_TRUE(list.ColChanged());
    // The copy's Index is 9, one past the 8 already held, and it keeps order number 3.
    EXPECT_EQ(list.Item(2)->Index(), 9) << "a copy gets NewIndex";
    EXPECT_EQ(list.Item(2)->Reihenfolge(), 3);
    EXPECT_THROW(list.Remove(QStringLiteral("none")), VbError);
    list.Remove(QStringLiteral("k"));
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(PenaltyShotsTest, RoundTripInOrderOfTheOrderNumbers) {
    cPenaltyShots home;
    Fill(home, {{4, 40, true, 17}, {2, 20, false, 17}, {6, 60, true, 18}});
    cPenaltyShots guest;
    Fill(guest, {{3, 44, true, 9}, {1, 45, false, 9}}, false);
    home.Save(true, Match);
    guest.Save(false, Match);
    EXPECT_FALSE(home.ColChanged());
    EXPECT_EQ(home.Item(1)->Changed(), 0);
    // Each attempt writes its own order number, not its position.
    EXPECT_EQ(rows(), (QStringList{"812|1|45|0|9|0", "812|2|20|-1|17|0", "812|3|44|0|9|-1",
                                   "812|4|40|-1|17|-1", "812|6|60|-1|18|-1"}));

    cPenaltyShots loaded;
    loaded.Load(true, Match);
    EXPECT_FALSE(loaded.ColChanged());
    EXPECT_FALSE(loaded.LoadFailed());
    // Load returns the shots sorted by order number with Index renumbered 1..3, and clears both
    // the list mark and the failure flag.
    EXPECT_EQ(Describe(loaded), (QStringList{"2:20:1", "4:40:2", "6:60:3"}));
    EXPECT_TRUE(loaded.Item(2)->Tor());
    EXPECT_TRUE(loaded.Item(2)->Team());
    EXPECT_EQ(loaded.Item(3)->Goalie(), 18);
    EXPECT_EQ(loaded.FirstOrderValue().toInt(), 2);
    EXPECT_EQ(loaded.LastOrderValue().toInt(), 6);

    // Nothing marked: nothing written. A removal rewrites the side.
    for (const auto& s : loaded.NewEnum())
        s->setChanged(0);
    // Goalie 99 is written straight to the table. With nothing marked and no removal, Save writes
    // nothing, so all three home rows keep 99.
    sql->exec(QStringLiteral("UPDATE tbPenalty SET Goalie = 99 WHERE Team <> 0"));
    loaded.Save(true, Match);
    EXPECT_EQ(sql->count(QStringLiteral("SELECT COUNT(*) FROM tbPenalty WHERE Goalie = 99")), 3);
    // Removing position 2 (order 4) marks the list, so Save rewrites the whole home side from
    // memory. The 99s give way to 17 and 18, and order 6 now has Tor 0.
    loaded.Remove(2);
    loaded.Item(2)->setTor(false);
    loaded.Save(true, Match);
    EXPECT_EQ(rows(),
              (QStringList{"812|1|45|0|9|0", "812|2|20|-1|17|0", "812|3|44|0|9|-1", "812|6|60|-1|18|0"}));

    cPenaltyShots guestLoaded;
    guestLoaded.Load(false, Match);
    // The guest rows were never touched by the home saves.
    EXPECT_EQ(Describe(guestLoaded), (QStringList{"1:45:1", "3:44:2"}));
    EXPECT_FALSE(guestLoaded.Item(1)->Team());
}

TEST_F(PenaltyShotsTest, StatementsAsWrittenAndUpdateWithAnOrderNumber) {
    cPenaltyShots guest;
    Fill(guest, {{3, 44, true, 17}}, false);
    guest.Save(false, Match);
    // The trigger refuses every insert on tbPenalty.
    sql->exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON tbPenalty BEGIN SELECT RAISE(ABORT, 'no'); END"));
    MsgBoxService::clear();
    guest.Item(1)->setGoalie(18);
    guest.Save(false, Match);
    // A failed statement is shown as a prompt with its SQL text, followed by resource string 5009.
    // The stored row keeps goalie 17, and both marks stay set, so a later Save tries again.
    EXPECT_EQ(MsgBoxService::shownPrompts(),
              (QStringList{
                  "SQL-Error: \r\n'INSERT INTO tbPenalty( Spiel, Reihenfolge, Spieler, Team, Goalie, Tor ) "
                  "VALUES (812,3,44,0, 18, -1);'",
                  LoadResString(5009)}));
    EXPECT_EQ(rows(), QStringList{"812|3|44|0|17|-1"});
    EXPECT_TRUE(guest.ColChanged());
    EXPECT_EQ(guest.Item(1)->Changed(), 2);

    sql->exec(QStringLiteral("DROP TRIGGER refuse"));
    // Now deletes are refused too; the prompt shows the DELETE of this side, and the row is kept.
    sql->exec(QStringLiteral(
        "CREATE TRIGGER keep BEFORE DELETE ON tbPenalty BEGIN SELECT RAISE(ABORT, 'no'); END"));
    MsgBoxService::clear();
    guest.Save(false, Match);
    EXPECT_EQ(MsgBoxService::shownPrompts(),
              (QStringList{"SQL-Error: \r\n'DELETE * FROM tbPenalty WHERE Spiel=812 AND Team=0;'",
                           LoadResString(5009)}));
    EXPECT_EQ(rows(), QStringList{"812|3|44|0|17|-1"});

    // Update(7) inserts a row with order 7 and the current goalie 18. The shot keeps order 3 in
    // memory and is unmarked, and the row with order 3 stays.
    guest.Item(1)->Update(7);
    EXPECT_EQ(guest.Item(1)->Reihenfolge(), 3);
    EXPECT_EQ(guest.Item(1)->Changed(), 0);
    EXPECT_EQ(rows(), (QStringList{"812|3|44|0|17|-1", "812|7|44|0|18|-1"}));
}

TEST_F(PenaltyShotsTest, AnEmptyValueEndsTheLoad) {
    // The NULL goalie in the second row stops the load after the first shot: that shot is kept,
    // LoadFailed turns true, and a "cPenaltyShots: Load" line is logged.
    sql->exec(QStringLiteral("INSERT INTO tbPenalty (Spiel, Reihenfolge, Spieler, Team, Goalie, Tor) VALUES "
                             "(812, 1, 44, -1, 17, 0), (812, 2, 45, -1, NULL, 0), (812, 3, 46, -1, 17, 0)"));
    cPenaltyShots list;
    list.Load(true, Match);
    EXPECT_EQ(Describe(list), QStringList{"1:44:1"});
    EXPECT_TRUE(list.LoadFailed());
    EXPECT_TRUE(logLines().last().startsWith(QStringLiteral("cPenaltyShots: Load")));
}
