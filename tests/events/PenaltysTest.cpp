// The penalties of a side: adding and numbering, the queries of running minors and penalty-shot awards,
// sorting, and saving and loading through tbStrafe.
#include "core/Localisation.h"
#include "core/Seams.h"
#include "events/cPenaltys.h"
#include "model/ModelDb.h"

namespace {

constexpr qint32 Match = 812;

// What one penalty holds, for comparing lists.
struct Values {
    // Fields in the order Add takes them after the match, so a brace list such as {377, 101, 2,
    // 1530, 1530, 1730} reads as player, foul code, minutes, time, start and end.
    qint32 spieler;
    quint8 foul;
    quint8 minuten;
    // The penalty keeps its time as text, and ValuesOf turns it back with toInt, so only a numeric
    // time text compares as it was added.
    qint16 zeit;
    qint16 anfang;
    qint16 ende;
    // The defaulted == compares all six fields, so whole lists compare with EXPECT_EQ.
    bool operator==(const Values&) const = default;
};

// Lets gtest print a failing Values; foul and minutes are cast to int because a quint8 would
// stream as a character.
void PrintTo(const Values& v, std::ostream* os) {
    *os << "{" << v.spieler << ", " << int(v.foul) << ", " << int(v.minuten) << ", " << v.zeit << ", "
        << v.anfang << ", " << v.ende << "}";
}

// Adds the entries in order, each with the same team, which defaults to -1 as on the home rows; a
// failing Add ends only this helper through ASSERT_TRUE, not the calling test.
void AddAll(cPenaltys& list, const QList<Values>& values, qint16 team = -1) {
    for (const Values& v : values)
        ASSERT_TRUE(list.Add(Match, v.spieler, v.foul, v.minuten, v.zeit, v.anfang, v.ende, team));
}

// Reads the list through NewEnum in its current order, leaving the Index out so that lists compare
// by content; IndexesOf gives the numbering.
QList<Values> ValuesOf(const cPenaltys& list) {
    QList<Values> out;
    for (const auto& p : list.NewEnum())
        out << Values{p->Spieler(), p->Foul(), p->Minuten(), qint16(p->Zeit().toInt()),
                      p->Anfang(),  p->Ende()};
    return out;
}

QList<qint16> IndexesOf(const cPenaltys& list) {
    QList<qint16> out;
    for (const auto& p : list.NewEnum())
        out << p->Index();
    return out;
}

} // namespace

class PenaltysTest : public ModelDbTest {
protected:
    // The rows of tbStrafe as "Spiel|Index|Spieler|Foul|Minuten|Zeit|Anfang|Ende|Team".
    static QStringList rows() {
        // Ordered by match, team and Index, so within match 812 the rows of Team -1 come before
        // the rows of Team 0.
        return query(
            QStringLiteral("SELECT Spiel, Index, Spieler, Foul, Minuten, Zeit, Anfang, Ende, Team FROM "
                           "tbStrafe ORDER BY Spiel, Team, Index"));
    }
    // Appends raw value lists to a fixed column list, so rows can be stored without going through
    // cPenaltys; one call may hold several lists joined by commas.
    void insertRows(const char* values) {
        sql->exec(
            QStringLiteral("INSERT INTO tbStrafe (Spiel, [Index], Spieler, Foul, Minuten, Zeit, Anfang, "
                           "Ende, Team) VALUES ") +
            QString::fromUtf8(values));
    }
    // Joins all log lines, so a test can look for one message with contains or check for none
    // against an empty string.
    QString log() const { return logLines().join(QLatin1Char('\n')); }
};

TEST_F(PenaltysTest, PenaltiesWithStartAndEndTimesComeBackFromTheDatabaseAsTheyWereSaved) {
    insertRows("(813, 1, 900, 101, 2, 100, 100, 300, -1)"); // another match
    cPenaltys home;
    cPenaltys guest;
    const QList<Values> homeValues{
        {377, 101, 2, 1530, 1530, 1730}, // starts at once
        {0, 102, 2, 905, 1000, 1200},    // team penalty, starts when an earlier one ends
        {401, 110, 5, 2000, 2000, 2500},
        {402, 111, 20, -1, -1, -1}, // time not yet assigned
    };
    AddAll(home, homeValues);
    // Team 0 is given for the guest side, and its one penalty is added to a list of its own.
    AddAll(guest, {{512, 25, 0, 1200, 1200, 1200}}, 0);
    // The first argument picks the side: true writes the home rows and false the guest rows; each
    // side's Index is numbered from 1 in the order of adding.
    home.Save(true, Match);
    guest.Save(false, Match);
    // A successful save clears the mark of the list and of every penalty.
    EXPECT_FALSE(home.ColChanged());
    for (const auto& p : home.NewEnum())
        EXPECT_EQ(p->Changed(), 0);
    // Row 813 is untouched; home Index runs 1 to 4, and the guest numbering starts again at 1.
    EXPECT_EQ(rows(), (QStringList{"812|1|377|101|2|1530|1530|1730|-1", "812|2|0|102|2|905|1000|1200|-1",
                                   "812|3|401|110|5|2000|2000|2500|-1", "812|4|402|111|20|-1|-1|-1|-1",
                                   "812|1|512|25|0|1200|1200|1200|0", "813|1|900|101|2|100|100|300|-1"}));

    cPenaltys loaded;
    loaded.Load(true, Match);
    EXPECT_EQ(ValuesOf(loaded), homeValues);
    EXPECT_EQ(IndexesOf(loaded), (QList<qint16>{1, 2, 3, 4}));
    for (const auto& p : loaded.NewEnum()) {
        EXPECT_EQ(p->Spiel(), Match);
        EXPECT_EQ(p->Team(), -1);
        EXPECT_NE(p->Changed(), 0) << "every loaded penalty is marked";
    }
    // Load marks each penalty but leaves the mark of the list false.
    EXPECT_FALSE(loaded.ColChanged());
    EXPECT_FALSE(loaded.LoadFailed());

    cPenaltys loadedGuest;
    loadedGuest.Load(false, Match);
    ASSERT_EQ(loadedGuest.Count(), 1);
    // Item counts from 1; the guest's team comes back as 0 and the time comes back as the text
    // "1200".
    EXPECT_EQ(loadedGuest.Item(1)->Team(), 0);
    EXPECT_EQ(loadedGuest.Item(1)->Zeit(), QStringLiteral("1200"));
    EXPECT_EQ(log(), QString());
}

TEST_F(PenaltysTest, SaveRewritesItsOwnSideOnlyAndOnlyWhenSomethingChanged) {
    // Team 1 counts as home and is written back as -1; home rows come Team -1 first, then by Index.
    insertRows("(812, 1, 377, 101, 2, 1530, 1530, 1730, -1), (812, 2, 378, 101, 2, 1600, 1600, 1800, 1), "
               "(812, 1, 512, 102, 2, 1200, 1200, 1400, 0)");
    // A home row stored outside the list: a save that rewrites the side removes it, and a save
    // that writes nothing leaves it, which shows whether a save happened.
    const QString extraHomeRow = QStringLiteral(
        "INSERT INTO tbStrafe (Spiel, [Index], Spieler, Foul, Minuten, Zeit, Anfang, Ende, Team) "
        "VALUES (812, 9, 999, 101, 2, 0, 0, 200, -1)");
    cPenaltys home;
    home.Load(true, Match);
    ASSERT_EQ(home.Count(), 2);

    sql->exec(extraHomeRow);
    home.Save(true, Match); // loaded penalties are marked: the side is written again
    // The extra row is gone, the row of Team 1 now reads -1, and the guest row of Team 0 stays.
    EXPECT_EQ(rows(), (QStringList{"812|1|377|101|2|1530|1530|1730|-1", "812|2|378|101|2|1600|1600|1800|-1",
                                   "812|1|512|102|2|1200|1200|1400|0"}));

    sql->exec(extraHomeRow);
    home.Save(true, Match); // nothing changed: nothing written
    // Four rows: the extra row survived, so nothing was written.
    EXPECT_EQ(rows().size(), 4);

    home.Item(2)->setMinuten(2); // the same value: no change
    home.Item(2)->setTeam(0);    // side and match do not mark
    home.Item(2)->setSpiel(Match);
    home.Save(true, Match);
    // Still four rows: none of these three setters marked the penalty.
    EXPECT_EQ(rows().size(), 4);

    home.Item(2)->setTeam(-1);
    // A real change of minutes marks the penalty, so this save rewrites the side and drops the
    // extra row again.
    home.Item(2)->setMinuten(5);
    home.Save(true, Match);
    EXPECT_EQ(rows(), (QStringList{"812|1|377|101|2|1530|1530|1730|-1", "812|2|378|101|5|1600|1600|1800|-1",
                                   "812|1|512|102|2|1200|1200|1400|0"}));

    // The remaining penalty, player 378, is stored with Index 1 after the save, so the side is
    // numbered again from 1.
    home.Remove(1);
    home.Save(true, Match);
    EXPECT_EQ(rows(), (QStringList{"812|1|378|101|5|1600|1600|1800|-1", "812|1|512|102|2|1200|1200|1400|0"}));

    // An empty list still deletes the side's rows; the guest row stays.
    home.RemoveAll();
    home.Save(true, Match);
    EXPECT_EQ(rows(), (QStringList{"812|1|512|102|2|1200|1200|1400|0"}));
}

TEST_F(PenaltysTest, AFailedStatementIsShownKeepsTheStoredRowsAndTheMarks) {
    insertRows("(812, 1, 377, 101, 2, 1530, 1530, 1730, -1)");
    // The trigger makes only the insert of player 999 fail; the later check shows the stored rows
    // unchanged after the failed save.
    sql->exec(QStringLiteral("CREATE TRIGGER refuseInsert BEFORE INSERT ON tbStrafe WHEN NEW.Spieler = 999 "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const QStringList before = rows();
    cPenaltys home;
    home.Load(true, Match);
    // Added second, so it gets Index 2, as the shown statement reads.
    home.Add(Match, 999, 101, 2, 1600, 1600, 1800, -1);
    home.Save(true, Match);
    const QStringList shown = MsgBoxService::shownPrompts();
    EXPECT_TRUE(
        shown.contains(QStringLiteral("SQL-Error: \r\n'INSERT INTO tbStrafe( Spiel, Index, Spieler, Foul, "
                                      "Minuten, Zeit, Anfang, Ende, Team ) VALUES "
                                      "(812,2,999,101,2,1600,1600,1800,-1);'")))
        << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(shown.contains(LoadResString(5009)));
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(home.ColChanged()) << "the next save tries again";
    EXPECT_NE(home.Item(2)->Changed(), 0);

    // A failing delete is shown with its statement and stops the save of the side.
    sql->exec(QStringLiteral("CREATE TRIGGER refuseDelete BEFORE DELETE ON tbStrafe WHEN OLD.Spieler = 377 "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    MsgBoxService::clear();
    // A real change, so the next save runs again and meets the refused delete of the stored row of
    // player 377.
    home.Item(2)->setSpieler(378);
    home.Save(true, Match);
    // The home side is every row of the match whose Team is not 0, which is why a row of Team 1
    // counted as home in the previous test.
    EXPECT_TRUE(MsgBoxService::shownPrompts().contains(
        QStringLiteral("SQL-Error: \r\n'DELETE * FROM tbStrafe WHERE Spiel=812 AND Team<>0;'")))
        << MsgBoxService::shownPrompts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(home.ColChanged());
}

TEST_F(PenaltysTest, ATimeThatIsNoNumberIsNotWrittenIntoTheStatement) {
    insertRows("(812, 1, 377, 101, 2, 1530, 1530, 1730, -1)");
    const QStringList before = rows();
    cPenaltys home;
    home.Load(true, Match);
    // A time text that is no number: the save must not build the update from it.
    home.Item(1)->setZeit(QStringLiteral("1530); DELETE FROM tbStrafe WHERE (1=1"));
    home.Save(true, Match);
    // Nothing was written; the failure is logged under "cPenalty: Update", shown with message
    // 5009, and both marks stay for the next save.
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(log().contains(QStringLiteral("cPenalty: Update"))) << log().toStdString();
    EXPECT_TRUE(MsgBoxService::shownPrompts().contains(LoadResString(5009)));
    EXPECT_NE(home.Item(1)->Changed(), 0);
    EXPECT_TRUE(home.ColChanged());
}

TEST_F(PenaltysTest, ASideOfMoreThan255PenaltiesIsStoredWhole) {
    cPenaltys home;
    // 300 penalties, so Index and list size go past one byte; the last one gets Index 300 and
    // player 100 + 299 = 399.
    for (int i = 0; i < 300; ++i)
        home.Add(Match, 100 + i, 101, 2, qint16(i), qint16(i), qint16(i + 200), -1);
    home.Save(true, Match);
    EXPECT_FALSE(home.ColChanged());
    cPenaltys loaded;
    loaded.Load(true, Match);
    ASSERT_EQ(loaded.Count(), 300);
    EXPECT_EQ(loaded.Item(300)->Index(), 300);
    EXPECT_EQ(loaded.Item(300)->Spieler(), 399);
}

TEST_F(PenaltysTest, RowsThatCannotBeTakenMarkTheLoadAsFailed) {
    // A stored Null Index reads as 0; an Index beyond 16 bits cannot be added; a foul code beyond 8 bits
    // cannot be read and ends the load.
    insertRows("(812, NULL, 377, 101, 2, 100, 100, 300, -1), (812, 40000, 378, 101, 2, 200, 200, 400, -1)");
    cPenaltys home;
    home.Load(true, Match);
    // Only the NULL row was taken, with Index 0; the row with Index 40000 was refused by Add,
    // logged, and marked the load as failed.
    ASSERT_EQ(home.Count(), 1);
    EXPECT_EQ(home.Item(1)->Index(), 0);
    EXPECT_TRUE(home.LoadFailed());
    EXPECT_TRUE(log().contains(QStringLiteral("cPenaltys: Add"))) << log().toStdString();

    // Guest rows: the foul code 300 of the second row ends the read, so player 403 is never read
    // although its values fit.
    insertRows("(812, 1, 401, 101, 2, 100, 100, 300, 0), (812, 2, 402, 300, 2, 200, 200, 400, 0), "
               "(812, 3, 403, 101, 2, 300, 300, 500, 0)");
    cPenaltys guest;
    guest.Load(false, Match);
    EXPECT_EQ(ValuesOf(guest), (QList<Values>{{401, 101, 2, 100, 100, 300}}));
    EXPECT_TRUE(guest.LoadFailed());
    EXPECT_TRUE(log().contains(QStringLiteral("cPenaltys: Load"))) << log().toStdString();

    // A match without rows loads as an empty list, and that is no failure.
    cPenaltys other;
    other.Load(true, 999);
    EXPECT_EQ(other.Count(), 0);
    EXPECT_FALSE(other.LoadFailed());
}

TEST_F(PenaltysTest, AddNumbersNewPenaltiesAndMarksThem) {
    cPenaltys list;
    const auto first = list.Add(Match, 377, 101, 0, 0, 0, 0, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Index(), 1) << "the first of an empty list";
    EXPECT_NE(first->Changed(), 0) << "the time text changes from empty to \"0\"";
    EXPECT_EQ(first->Zeit(), QStringLiteral("0"));
    EXPECT_TRUE(list.ColChanged());

    struct Case {
        QVariant index;
        qint16 expected;
    };
    // All cases add to the same list in turn, so the empty QVariant sees the greatest Index so
    // far, 4 from the case before, and gets 5.
    const Case cases[] = {
        {4, 4},
        {QVariant(), 5}, // the greatest Index plus 1
        {QStringLiteral("3"), 3},
        {2.5, 2}, // to the nearest even whole number
        {QStringLiteral("3.6"), 4},
        {QStringLiteral("abc"), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.Add(Match, 377, 101, 2, 100, 100, 300, -1, c.index)->Index(), c.expected)
            << c.index.toString().toStdString();

    // 40000 does not fit a qint16, so Add returns null and logs under "cPenaltys: Add" instead of
    // adding.
    EXPECT_EQ(list.Add(Match, 1, 101, 2, 100, 100, 300, -1, 40000), nullptr) << "beyond 16 bits";
    EXPECT_TRUE(log().contains(QStringLiteral("cPenaltys: Add")));
    // GetIndex maps an Index to its position: Index 3 was the fourth added (after 1, 4 and 5), so
    // 4; an Index not in the list gives -1.
    EXPECT_EQ(list.GetIndex(3), 4);
    EXPECT_EQ(list.GetIndex(9), -1);

    // The last argument is a key; Item finds it regardless of case.
    list.Add(Match, 1, 101, 2, 100, 100, 300, -1, QVariant(), QStringLiteral("k"));
    EXPECT_EQ(list.Item(QStringLiteral("K"))->Spieler(), 1);

    // AddItem stores a new penalty holding the values of the one passed in, its Index 1 included.
    const auto copy = list.AddItem(*list.Item(1));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, list.Item(1));
    EXPECT_EQ(copy->Index(), 1);
    EXPECT_EQ(copy->Spieler(), 377);
}

TEST_F(PenaltysTest, RunningMinorPenaltyAtAGameTime) {
    cPenaltys list;
    EXPECT_EQ(list.PenaltyExist(1000), -1) << "empty list";
    AddAll(list, {
                     {1, 101, 5, 1000, 1000, 1500}, // major: never found
                     {2, 101, 2, 1100, 1100, 1300},
                     {3, 101, 0, 1200, 1200, 1200}, // penalty shot: never running
                     {4, 101, 2, 1250, 1250, 1450},
                 });
    // Game time and the expected 1-based position of the running minor: at 1259 penalties 2 and 4
    // both run and the earlier is found; at 1300 penalty 2 has ended, so an end time is not
    // inside; 1099 is before any start.
    const std::pair<qint16, qint32> cases[] = {
        {1000, -1}, {1100, 2}, {1200, 2}, {1259, 2}, {1300, 4}, {1449, 4}, {1450, -1}, {1099, -1},
    };
    for (const auto& [time, position] : cases)
        EXPECT_EQ(list.PenaltyExist(time), position) << time;
}

TEST_F(PenaltysTest, PenaltyShotAwards) {
    struct Case {
        Values penalty;
        qint16 time;
        bool award;
    };
    // Each case sits beside a running two-minute minor of player 2 at the same time; of the codes
    // tried, 25, 100 and 120 count, each only with 0 minutes, an end equal to its start, and the
    // time asked for.
    const Case cases[] = {
        {{1, 25, 0, 1200, 1200, 1200}, 1200, true},
        {{1, 25, 0, 1200, 1200, 1200}, 1201, false}, // another time
        {{1, 25, 2, 1200, 1200, 1400}, 1200, false}, // minutes
        {{1, 25, 2, 1200, 1200, 1200}, 1200, false},
        {{1, 25, 0, 1200, 1200, 1300}, 1200, false}, // ends after it starts
        {{1, 3, 0, 1200, 1200, 1200}, 1200, false},  // another code of the earlier catalogue
        {{1, 99, 0, 1200, 1200, 1200}, 1200, false},
        {{1, 120, 0, 1200, 1200, 1200}, 1200, true}, // the current catalogue marks it by 0 minutes
        {{1, 100, 0, 900, 900, 900}, 900, true},
        {{1, 120, 2, 1200, 1200, 1400}, 1200, false},
        {{1, 120, 0, 1200, 1200, 1300}, 1200, false},
    };
    for (const Case& c : cases) {
        cPenaltys list;
        AddAll(list, {{2, 101, 2, c.time, c.time, qint16(c.time + 200)}, c.penalty});
        EXPECT_EQ(list.IsFoulPenalty(c.time), c.award)
            << testing::PrintToString(c.penalty) << " at " << c.time;
    }

    cPenaltys list;
    AddAll(list, {{1, 101, 2, 1234, 1234, 1434}});
    // HasTime matches a penalty's time, 1234, not its end, 1434; an empty list has no time.
    EXPECT_TRUE(list.HasTime(1234));
    EXPECT_FALSE(list.HasTime(1434));
    EXPECT_FALSE(cPenaltys().HasTime(0));
}

TEST_F(PenaltysTest, SortByTimeKeepsAPlayersPenaltiesTogether) {
    struct Case {
        const char* what;
        QList<Values> before;
        QList<Values> after;
    };
    const Case cases[] = {
        {"same time: player 7, 9, 7",
         {{7, 101, 2, 1000, 1000, 1200}, {9, 102, 2, 1000, 1000, 1200}, {7, 110, 10, 1000, 1200, 2200}},
         {{7, 101, 2, 1000, 1000, 1200}, {7, 110, 10, 1000, 1200, 2200}, {9, 102, 2, 1000, 1000, 1200}}},
        {"by time",
         {{5, 101, 2, 2000, 2000, 2200}, {7, 101, 2, 530, 530, 730}, {9, 101, 2, 530, 530, 730}},
         {{7, 101, 2, 530, 530, 730}, {9, 101, 2, 530, 530, 730}, {5, 101, 2, 2000, 2000, 2200}}},
        {"a time not assigned comes first",
         {{5, 101, 2, 0, 0, 200}, {7, 101, 2, -1, -1, -1}},
         {{7, 101, 2, -1, -1, -1}, {5, 101, 2, 0, 0, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cPenaltys list;
        AddAll(list, c.before);
        // The first penalty before sorting, to check that Sort fills the list with new objects.
        const auto old = list.Item(1);
        // Cleared, so the later check shows that Sort itself marks the list.
        list.setColChanged(false);
        // 0 sorts by time; the first case shows the second penalty of player 7 moved up beside his
        // first, ahead of player 9.
        list.Sort(0);
        EXPECT_EQ(ValuesOf(list), c.after);
        // The Index is renumbered from 1 in the sorted order; mid cuts the list down for the case
        // of two penalties.
        EXPECT_EQ(IndexesOf(list), (QList<qint16>{1, 2, 3}).mid(0, c.after.size()));
        EXPECT_TRUE(list.ColChanged());
        for (const auto& p : list.NewEnum()) {
            EXPECT_NE(p, old) << "the list holds new penalties";
            EXPECT_NE(p->Changed(), 0);
        }
    }
}

TEST_F(PenaltysTest, SortByIndexAndEqualKeysInTheOrderOfTheirPositionTexts) {
    cPenaltys byIndex;
    // Index and player are the same number, so the order after sorting shows in both.
    for (qint16 index : {3, 1, 2})
        byIndex.Add(Match, index, 101, 2, 100, 100, 300, -1, index);
    // 1 sorts by Index.
    byIndex.Sort(1);
    EXPECT_EQ(IndexesOf(byIndex), (QList<qint16>{1, 2, 3}));
    EXPECT_EQ(ValuesOf(byIndex).at(0).spieler, 1);
    EXPECT_EQ(ValuesOf(byIndex).at(2).spieler, 3);

    // Ten penalties of one player at one time with the same Index: position 10 sorts before position 2.
    cPenaltys equal;
    for (qint32 position = 1; position <= 10; ++position)
        equal.Add(Match, 7, quint8(100 + position), 2, 100, 100, 300, -1, 0);
    equal.Sort(0);
    QList<int> fouls;
    for (const auto& p : equal.NewEnum())
        fouls << p->Foul() - 100;
    EXPECT_EQ(fouls, (QList<int>{1, 10, 2, 3, 4, 5, 6, 7, 8, 9}));

    cPenaltys empty;
    // Sorting an empty list leaves it unmarked.
    empty.Sort(0);
    EXPECT_FALSE(empty.ColChanged());
    EXPECT_EQ(empty.Count(), 0);
}

TEST_F(PenaltysTest, ASortThatCannotCopyAPenaltyLeavesTheListAsItWas) {
    cPenaltys list;
    AddAll(list, {{5, 101, 2, 2000, 2000, 2200}, {7, 101, 2, 530, 530, 730}});
    // A time text that is no number makes Sort throw VbError while copying; the list keeps both
    // penalties and the same object in first place.
    list.Item(2)->setZeit(QStringLiteral("abc"));
    const auto first = list.Item(1);
    EXPECT_THROW(list.Sort(1), VbError);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Item(1), first);
}
