// The light player references, their list, and the per-team counters of the quota rules.
#include "core/cLogFile.h"
#include "model/cBasicPlayers.h"
#include "model/cPlayerCounter.h"
#include "support/TestHome.h"

#include <functional>

namespace {

// The sort key is the jersey padded to three digits, a fixed middle part, then the name padded or
// cut to ten characters. bp(12, 7, "Muster") gives "007", then "21995", then "Muster" with four
// spaces, and the description "7 - Muster". Keys therefore order by jersey first.
cBasicPlayer bp(qint32 nr, qint16 jersey, const QString& name = QString()) {
    const QString sort = QString::number(jersey).rightJustified(3, QLatin1Char('0')) +
                         QStringLiteral("21995") + (name + QString(10, QLatin1Char(' '))).left(10);
    return cBasicPlayer(nr, jersey, QString::number(jersey) + QStringLiteral(" - ") + name, sort);
}

// Jersey numbers in list order, so tests can check how a list is sorted.
QList<qint16> jerseys(const cBasicPlayers& list) {
    QList<qint16> out;
    for (const auto& p : list.NewEnum())
        out.append(p->SpielerNr);
    return out;
}

} // namespace

class BasicPlayersTest : public TestHome {};

// An AddItem with a Nr already in the list is ignored. Changing a after the first add does not
// reach the stored entry, which shows a copy was kept.
TEST_F(BasicPlayersTest, AddItemKeepsKeysUniqueAndStoresCopies) {
    cBasicPlayers list;
    cBasicPlayer a = bp(100, 7, QStringLiteral("Muster"));
    list.AddItem(a);
    a.SpielerNr = 99;
    a.Bezeichnung = QStringLiteral("other");
    list.AddItem(a); // same Nr: nothing changes, even with other values
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(1)->SpielerNr, 7);
    EXPECT_EQ(list.Item(1)->Bezeichnung, QStringLiteral("7 - Muster"));
    list.AddItem(bp(200, 4));
    // Exists and GetIndex give the 1-based position, and -1 when the Nr is absent.
    EXPECT_EQ(list.Exists(100), 1);
    EXPECT_EQ(list.GetIndex(200), 2);
    EXPECT_EQ(list.Exists(300), -1);
    EXPECT_EQ(list.GetIndex(300), -1);
}

// A description must match the whole text, in any case. A part such as "5 - Müller" finds nothing.
TEST_F(BasicPlayersTest, DescriptionLookupIgnoresCaseAndNullMatchesNothing) {
    cBasicPlayers list;
    list.Add(1, 5, QStringLiteral("5 - Müller Jörg"), QStringLiteral("005"));
    list.Add(2, 6, QString(), QStringLiteral("006"));
    EXPECT_EQ(list.GetIndexByDescription(QStringLiteral("5 - MÜLLER JÖRG")), 1);
    EXPECT_EQ(list.ExistsByDescription(QStringLiteral("5 - müller jörg")), 1);
    EXPECT_EQ(list.GetIndexByDescription(QStringLiteral("5 - Müller")), -1);
    EXPECT_EQ(list.GetIndexByDescription(QString()), 2); // the empty text matches an empty display text
    // A null QVariant of string type differs from an empty QString, and it finds nothing.
    EXPECT_EQ(list.GetIndexByDescription(QVariant(QMetaType::fromType<QString>())), -1); // Null
}

TEST_F(BasicPlayersTest, SortOrdersBySortKeyAndReplacesEntriesByCopies) {
    cBasicPlayers list;
    // Sorting an empty list must not throw.
    EXPECT_NO_THROW(list.SortBySpielerNr());
    EXPECT_EQ(list.Count(), 0);

    list.Add(1, 17, QStringLiteral("a"), QStringLiteral("017x"), QStringLiteral("k17"));
    const auto before = list.Item(1);
    list.SortBySpielerNr(); // one entry: a copy with the same values
    ASSERT_EQ(list.Count(), 1);
    // Even a one-entry sort replaces the entry by a new object.
    EXPECT_NE(list.Item(1).get(), before.get());
    EXPECT_EQ(list.Item(1)->Sortierung, QStringLiteral("017x"));
    EXPECT_THROW(list.Item(QStringLiteral("k17")), VbError); // keys are gone after a sort

    list.Add(2, 4, QStringLiteral("b"), QStringLiteral("004x"));
    list.Add(3, 9, QStringLiteral("c"), QStringLiteral("009x"));
    list.SortBySpielerNr();
    EXPECT_EQ(jerseys(list), (QList<qint16>{4, 9, 17}));
}

// Entries 2 and 10 share the key "000", and the others get "5", which sorts after it. Ties go by
// the former position as text, so 10 comes before 2, against insertion order.
TEST_F(BasicPlayersTest, EqualSortKeysFollowTheTextOfTheirFormerPositions) {
    cBasicPlayers list;
    for (int i = 1; i <= 10; ++i)
        list.Add(i, static_cast<qint16>(i), QString(),
                 i == 2 || i == 10 ? QStringLiteral("000") : QStringLiteral("5"));
    list.SortBySpielerNr();
    EXPECT_EQ(list.Item(1)->Nr, 10); // "000;10" sorts before "000;2"
    EXPECT_EQ(list.Item(2)->Nr, 2);
}

TEST_F(BasicPlayersTest, ItemAndRemoveByPositionOrKey) {
    cBasicPlayers list;
    list.Add(1, 1, QStringLiteral("one"), QStringLiteral("001"), QStringLiteral("first"));
    list.Add(2, 2, QStringLiteral("two"), QStringLiteral("002"));
    list.Add(3, 3, QStringLiteral("three"), QStringLiteral("003"));
    // Keys match in any case: "FIRST" finds "first".
    EXPECT_EQ(list.Item(QStringLiteral("FIRST"))->Nr, 1);
    // Positions are 1-based. With three entries, 0 and 4 both throw.
    EXPECT_THROW(list.Item(0), VbError);
    EXPECT_THROW(list.Item(4), VbError);
    EXPECT_THROW(list.Remove(QStringLiteral("nokey")), VbError);
    // Removing the first entry moves the others up one position.
    list.Remove(QStringLiteral("first"));
    EXPECT_EQ(list.Item(1)->Nr, 2);
    list.RemoveAll();
    EXPECT_EQ(list.Count(), 0);
}

class PlayerCounterTest : public TestHome {};

TEST_F(PlayerCounterTest, NewCounterIsEmpty) {
    cPlayerCounter c;
    EXPECT_EQ(c.NofPlayers(), 0);
    // Each counter is read through a lambda, so one loop can check all eleven.
    const std::function<qint16()> counts[] = {
        [&] { return c.NofForeigners(); },      [&] { return c.NofForeignerTypes(); },
        [&] { return c.NofOverages(); },        [&] { return c.NofLicencesBKat1(); },
        [&] { return c.NofLicencesBKat1Ch(); }, [&] { return c.NofLicencesBKat1Foreign(); },
        [&] { return c.NofLicencesBKat2(); },   [&] { return c.NofLicencesBKat2Goalie(); },
        [&] { return c.NofSeniors(); },         [&] { return c.NofDivSpecial(); },
        [&] { return c.NofLateborn(); }};
    for (const auto& n : counts)
        EXPECT_EQ(n(), 0);
    // No key is counted yet, whether 0 or any other.
    EXPECT_FALSE(c.IsCounted(0));
    EXPECT_FALSE(c.IsCounted(12));
}

// Keys match as whole numbers. With 12 and 345 counted, digit parts such as 1, 34, 45, 2 and 3 are
// not counted.
TEST_F(PlayerCounterTest, CountedKeysAreWholeNumbers) {
    cPlayerCounter c;
    c.CountPlayer(bp(12, 1));
    c.CountPlayer(bp(12, 1));
    EXPECT_EQ(c.NofPlayers(), 1);
    c.CountPlayer(bp(345, 2));
    EXPECT_EQ(c.NofPlayers(), 2);
    for (qint32 k : {1, 34, 45, 2, 3})
        EXPECT_FALSE(c.IsCounted(k)) << k;
    EXPECT_TRUE(c.IsCounted(12));
    EXPECT_TRUE(c.IsCounted(345));

    // RemovePlayer goes by Nr only. Jersey 0 does not match 1, yet 12 is still removed at 490.
    c.RemovePlayer(bp(2, 0));
    EXPECT_TRUE(c.IsCounted(12));
    EXPECT_TRUE(c.IsCounted(345));
    c.RemovePlayer(bp(12, 0));
    EXPECT_FALSE(c.IsCounted(12));
    EXPECT_TRUE(c.IsCounted(345));
    EXPECT_EQ(c.NofPlayers(), 1);
    c.CountPlayer(bp(12, 1)); // counts again after removal
    EXPECT_EQ(c.NofPlayers(), 2);
}

// The counted set and the quota lists are kept apart. A foreigner is not counted, and Count does
// not add a foreigner.
TEST_F(PlayerCounterTest, CountingAndQuotaListsAreIndependent) {
    cPlayerCounter c;
    c.AddForeigner(bp(1, 1));
    EXPECT_EQ(c.NofPlayers(), 0);
    EXPECT_FALSE(c.IsCounted(1));
    c.CountPlayer(bp(2, 2));
    EXPECT_EQ(c.NofForeigners(), 1);
    c.ResetForeigners();
    EXPECT_EQ(c.NofForeigners(), 0);
    // ResetForeigners leaves the counted players alone.
    EXPECT_EQ(c.NofPlayers(), 1); // only Reset empties the counted players
    c.Reset();
    EXPECT_EQ(c.NofPlayers(), 0);
}

TEST_F(PlayerCounterTest, EachAddAndResetWorksOnItsOwnList) {
    struct Case {
        const char* name;
        std::function<void(cPlayerCounter&, const cBasicPlayer&)> add;
        std::function<qint16(const cPlayerCounter&)> count;
        std::function<void(cPlayerCounter&)> reset;
    };
    // AddLicenceBKat1 and AddLicenceBKat2 take a further argument, so their member pointers do not
    // fit the two-argument std::function. Lambdas pass it instead, 3 for BKat2, which this test
    // shows lands in the main BKat2 list.
    const Case cases[] = {
        {"Foreigner", &cPlayerCounter::AddForeigner, &cPlayerCounter::NofForeigners,
         &cPlayerCounter::ResetForeigners},
        {"ForeignerType", &cPlayerCounter::AddForeignerType, &cPlayerCounter::NofForeignerTypes,
         &cPlayerCounter::ResetForeignerTypes},
        {"OverAge", &cPlayerCounter::AddOverAge, &cPlayerCounter::NofOverages,
         &cPlayerCounter::ResetOverAges},
        {"Senior", &cPlayerCounter::AddSenior, &cPlayerCounter::NofSeniors, &cPlayerCounter::ResetSeniors},
        {"DivSpecial", &cPlayerCounter::AddDivSpecial, &cPlayerCounter::NofDivSpecial,
         &cPlayerCounter::ResetDivSpecial},
        {"LateBorn", &cPlayerCounter::AddLateBorn, &cPlayerCounter::NofLateborn,
         &cPlayerCounter::ResetLateBorns},
        {"BKat1", [](cPlayerCounter& c, const cBasicPlayer& p) { c.AddLicenceBKat1(p); },
         &cPlayerCounter::NofLicencesBKat1, &cPlayerCounter::ResetLicencesBKat1},
        {"BKat2", [](cPlayerCounter& c, const cBasicPlayer& p) { c.AddLicenceBKat2(p, 3); },
         &cPlayerCounter::NofLicencesBKat2, &cPlayerCounter::ResetLicencesBKat2},
    };
    for (const Case& k : cases) {
        cPlayerCounter c;
        k.add(c, bp(1, 10));
        // Adding the same Nr twice leaves one entry.
        k.add(c, bp(1, 10)); // a player already in the list leaves it unchanged
        k.add(c, bp(2, 3));
        EXPECT_EQ(k.count(c), 2) << k.name;
        qint16 total = 0;
        // Adding up every counter shows the add touched only its own list.
        for (qint16 n : {c.NofForeigners(), c.NofForeignerTypes(), c.NofOverages(), c.NofLicencesBKat1(),
                         c.NofLicencesBKat1Ch(), c.NofLicencesBKat1Foreign(), c.NofLicencesBKat2(),
                         c.NofLicencesBKat2Goalie(), c.NofSeniors(), c.NofDivSpecial(), c.NofLateborn()})
            total += n;
        EXPECT_EQ(total, 2) << k.name << ": no other list changed";
        k.reset(c);
        EXPECT_EQ(k.count(c), 0) << k.name;
    }
}

// Without a sub-list argument, a BKat1 licence goes only to the main list. With 0 or 1 it goes to
// the Swiss or foreign sub-list as well as the main one: three adds give 3.
TEST_F(PlayerCounterTest, LicenceBListsBySubListAndPosition) {
    cPlayerCounter c;
    c.AddLicenceBKat1(bp(1, 1));
    EXPECT_EQ(c.NofLicencesBKat1(), 1);
    EXPECT_EQ(c.NofLicencesBKat1Ch() + c.NofLicencesBKat1Foreign(), 0);
    c.AddLicenceBKat1(bp(2, 2), 0);
    EXPECT_EQ(c.NofLicencesBKat1Ch(), 1);
    c.AddLicenceBKat1(bp(3, 3), 1);
    EXPECT_EQ(c.NofLicencesBKat1Foreign(), 1);
    EXPECT_EQ(c.NofLicencesBKat1(), 3);
    c.ResetLicencesBKat1(); // the sub-lists stay
    EXPECT_EQ(c.NofLicencesBKat1(), 0);
    EXPECT_EQ(c.NofLicencesBKat1Ch(), 1);
    EXPECT_EQ(c.NofLicencesBKat1Foreign(), 1);

    // BKat2 position 1 goes to the goalie list alone, not the main list. Position 2 goes to the
    // main list.
    c.AddLicenceBKat2(bp(4, 30), 1);
    EXPECT_EQ(c.NofLicencesBKat2Goalie(), 1);
    EXPECT_EQ(c.NofLicencesBKat2(), 0);
    c.AddLicenceBKat2(bp(5, 5), 2);
    EXPECT_EQ(c.NofLicencesBKat2(), 1);
    c.ResetLicencesBKat2(); // empties both
    EXPECT_EQ(c.NofLicencesBKat2() + c.NofLicencesBKat2Goalie(), 0);
}

TEST_F(PlayerCounterTest, SurplusPlayersAreThoseWithTheHighestJerseyNumbers) {
    cPlayerCounter c;
    c.AddForeigner(bp(117, 17));
    c.AddForeigner(bp(104, 4));
    c.AddForeigner(bp(109, 9));
    // The list is ordered by jersey, 4, 9, 17, though players were added 17, 4, 9.
    EXPECT_EQ(jerseys(*c.Foreigner()), (QList<qint16>{4, 9, 17}));
    // With at most 2 allowed, only the player past the first two, jersey 17, is surplus. With 0
    // allowed every listed player is.
    EXPECT_TRUE(c.CheckForSurplusPlayerForeigner(117, 2));
    EXPECT_FALSE(c.CheckForSurplusPlayerForeigner(104, 2));
    EXPECT_FALSE(c.CheckForSurplusPlayerForeigner(109, 2));
    for (qint16 max : {0, 1, 5})
        EXPECT_FALSE(c.CheckForSurplusPlayerForeigner(999, max)) << "not in the list, max " << max;
    EXPECT_TRUE(c.CheckForSurplusPlayerForeigner(104, 0));

    // The surplus list holds new entries, not the counter's own.
    const auto surplus = c.GetSurplusPlayerForeigner(2);
    ASSERT_EQ(surplus->Count(), 1);
    EXPECT_EQ(surplus->Item(1)->Nr, 117);
    EXPECT_NE(surplus->Item(1).get(), c.Foreigner()->Item(3).get()); // a copy
    EXPECT_EQ(c.GetSurplusPlayerForeigner(3)->Count(), 0);
    EXPECT_EQ(c.GetSurplusPlayerForeigner(0)->Count(), 3);
    // An empty over-age list has no surplus even with 0 allowed.
    EXPECT_EQ(c.GetSurplusPlayerOverAge(0)->Count(), 0);
}

TEST_F(PlayerCounterTest, RemovePlayerLeavesEveryList) {
    cPlayerCounter c;
    c.CountPlayer(bp(1, 1));
    c.AddLicenceBKat1(bp(1, 1), 1);
    c.AddLicenceBKat1(bp(2, 2), 1);
    c.AddForeigner(bp(1, 1));
    // RemovePlayer drops Nr 1 from the counted set and from every list holding it. Nr 2 stays in
    // the BKat1 lists.
    c.RemovePlayer(bp(1, 1));
    EXPECT_EQ(c.NofLicencesBKat1(), 1);
    EXPECT_EQ(c.NofLicencesBKat1Foreign(), 1);
    EXPECT_EQ(c.NofForeigners(), 0);
    EXPECT_FALSE(c.IsCounted(1));
}

TEST_F(PlayerCounterTest, UpdatePlayerFollowsANewJerseyNumberInEveryList) {
    cPlayerCounter c;
    for (auto [nr, jersey] : {std::pair{101, 5}, {117, 17}, {109, 9}}) {
        c.AddForeigner(bp(nr, jersey));
        c.AddSenior(bp(nr, jersey));
    }
    c.AddOverAge(bp(109, 9));
    // UpdatePlayer replaces the entry with Nr 117 in each list holding it and re-sorts. Jersey 17
    // becoming 2 moves it first, and the description changes too. The over-age list never held
    // 117, so it stays {9}.
    c.UpdatePlayer(bp(117, 2, QStringLiteral("Neu")));
    EXPECT_EQ(jerseys(*c.Foreigner()), (QList<qint16>{2, 5, 9}));
    EXPECT_EQ(jerseys(*c.Senior()), (QList<qint16>{2, 5, 9}));
    EXPECT_EQ(c.Foreigner()->Item(1)->Bezeichnung, QStringLiteral("2 - Neu"));
    EXPECT_EQ(jerseys(*c.Overage()), (QList<qint16>{9}));
}

TEST_F(PlayerCounterTest, ListsAreTheCountersOwnUntilReset) {
    cPlayerCounter c;
    // Foreigner() hands out the counter's own list, so a caller's change counts.
    const auto list = c.Foreigner();
    list->AddItem(bp(1, 1)); // a caller that changes the list changes the counter
    EXPECT_EQ(c.NofForeigners(), 1);
    // Reset puts new lists in place. A caller holding the old list keeps its entries, apart from
    // the counter.
    c.Reset();
    EXPECT_EQ(c.NofForeigners(), 0);
    EXPECT_EQ(list->Count(), 1); // the old list is dropped, not emptied
    EXPECT_NE(c.Foreigner().get(), list.get());
}
