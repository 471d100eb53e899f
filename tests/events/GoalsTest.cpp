// Goals of one side: the change marks of a goal, saving valid goals to tbTor and revoked ones to
// tbTorAberkannt (or to tbTor in a database of an older season), loading both back in time order, sorting,
// counting and the limit of 255 goals.
#include "core/VbError.h"
#include "events/cGoals.h"
#include "model/ModelDb.h"

#include <QFile>
#include <array>
#include <gtest/gtest.h>

namespace {

constexpr qint32 Match = 812;

// The members are in aggregate order, so {502, 377, 2} is time, player and Aberkannt 2, and every
// member left out is 0.
struct GoalValues {
    qint16 zeit;
    qint32 spieler;
    quint8 aberkannt = 0;
    qint32 assist1 = 0;
    qint32 assist2 = 0;
    std::array<qint32, 6> plus{};
    std::array<qint32, 6> minus{};
};

// index is passed on as given; without it, Add picks the Index itself.
cGoals::Ptr AddGoal(cGoals& list, const GoalValues& v, bool home = true,
                    const std::optional<QVariant>& index = std::nullopt) {
    const auto& p = v.plus;
    const auto& m = v.minus;
    return list.Add(Match, v.zeit, v.spieler, v.assist1, v.assist2, home, p[0], p[1], p[2], p[3], p[4], p[5],
                    m[0], m[1], m[2], m[3], m[4], m[5], v.aberkannt, index);
}

// "Zeit|Spieler|Assist1|Assist2|Team|P1..P6|M1..M6|Aberkannt|Index" of every goal in list order.
QStringList Describe(const cGoals& list) {
    QStringList out;
    for (const auto& g : list.NewEnum()) {
        QStringList v;
        // Aberkannt and Index come last, after the six plus and the six minus entries.
        for (qint32 n : {g->Zeit(), g->Spieler(), g->Assist1(), g->Assist2(), g->Team(), g->P1(), g->P2(),
                         g->P3(), g->P4(), g->P5(), g->P6(), g->M1(), g->M2(), g->M3(), g->M4(), g->M5(),
                         g->M6(), qint32(g->Aberkannt()), qint32(g->Index())})
            v << QString::number(n);
        out << v.join(QLatin1Char('|'));
    }
    return out;
}

QList<qint32> Times(const cGoals& list) {
    QList<qint32> out;
    for (const auto& g : list.NewEnum())
        out << g->Zeit();
    return out;
}

} // namespace

class GoalsTest : public ModelDbTest {
protected:
    // Replaces the database by one of an older season, without tbTorAberkannt.
    void reopenOldSeason() {
        // The library's connection is released before the file is replaced and opened again
        // afterwards, so that it reads the new schema.
        ReleaseDB();
        sql.reset();
        CreateVellacorDb(path(QStringLiteral("Vellacor.db")), OldSeasonSchema());
        sql = std::make_unique<ScopedDb>(path(QStringLiteral("Vellacor.db")));
        Vellacor_lib::OpenDB();
        // The old-season path depends on the library seeing no tbTorAberkannt.
        ASSERT_FALSE(Vellacor_lib::HasRevokedGoalTable());
    }
    QStringList validRows() {
        // Rows are sorted Team DESC, so guest rows (Team 0) come before home rows (Team -1).
        return sql->rows(
            QStringLiteral("SELECT Spiel, \"Index\", Zeit, Spieler, Assist1, Assist2, Team, P1, P2, P3, "
                           "P4, P5, P6, M1, M2, M3, M4, M5, M6 FROM tbTor ORDER BY Team DESC, \"Index\""));
    }
    QStringList revokedRows() {
        return sql->rows(
            QStringLiteral("SELECT Spiel, \"Index\", Zeit, Spieler, Assist1, Assist2, Team, Aberkannt "
                           "FROM tbTorAberkannt ORDER BY Team DESC, \"Index\""));
    }
};

TEST(GoalTest, TimeAndPlayerSettersMarkOnlyWhenTheValueDiffers) {
    const QList<QPair<const char*, std::function<void(cGoal&, qint32)>>> marking{
        {"Zeit", [](cGoal& g, qint32 n) { g.setZeit(n); }},
        {"Spieler", [](cGoal& g, qint32 n) { g.setSpieler(n); }},
        {"Assist1", [](cGoal& g, qint32 n) { g.setAssist1(n); }},
        {"Assist2", [](cGoal& g, qint32 n) { g.setAssist2(n); }},
        {"P1", [](cGoal& g, qint32 n) { g.setP1(n); }},
        {"P4", [](cGoal& g, qint32 n) { g.setP4(n); }},
        {"P6", [](cGoal& g, qint32 n) { g.setP6(n); }},
        {"M1", [](cGoal& g, qint32 n) { g.setM1(n); }},
        {"M3", [](cGoal& g, qint32 n) { g.setM3(n); }},
        {"M6", [](cGoal& g, qint32 n) { g.setM6(n); }},
    };
    for (const auto& [name, set] : marking) {
        cGoal g;
        set(g, 0);
        EXPECT_FALSE(g.Changed()) << name << ": the same value does not mark";
        set(g, 42);
        EXPECT_TRUE(g.Changed()) << name;
    }
    const QList<QPair<const char*, std::function<void(cGoal&)>>> plain{
        {"Spiel", [](cGoal& g) { g.setSpiel(812); }},
        {"Index", [](cGoal& g) { g.setIndex(3); }},
        {"Team", [](cGoal& g) { g.setTeam(-1); }},
        {"Aberkannt", [](cGoal& g) { g.setAberkannt(2); }},
    };
    // Spiel, Index, Team and Aberkannt never mark, even when the value changes.
    for (const auto& [name, set] : plain) {
        cGoal g;
        set(g);
        EXPECT_FALSE(g.Changed()) << name;
    }
}

TEST(GoalTest, ValuesOutsideTheirWidthsAreRefusedWithOverflow) {
    cGoal g;
    // Both ends of the 16-bit range are accepted.
    g.setZeit(-32768);
    g.setZeit(32767);
    EXPECT_EQ(g.Zeit(), 32767);
    const QList<QPair<const char*, std::function<void()>>> refused{
        {"Zeit 32768", [&] { g.setZeit(32768); }},       {"Zeit -32769", [&] { g.setZeit(-32769); }},
        {"Index 256", [&] { g.setIndex(256); }},         {"Index -1", [&] { g.setIndex(-1); }},
        {"Aberkannt 256", [&] { g.setAberkannt(256); }},
    };
    // Each refused value must raise VbError with Overflow rather than be cut to fit.
    for (const auto& [name, call] : refused) {
        try {
            call();
            ADD_FAILURE() << name << " was accepted";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), VbErr::Overflow) << name;
        }
    }
    // A refused write leaves the previous value, so Zeit stays 32767 and Index stays 0.
    EXPECT_EQ(g.Zeit(), 32767);
    EXPECT_EQ(g.Index(), 0);
}

TEST(GoalTest, PlusAndMinusEntriesAreFoundAndZeroMatchesAnEmptyEntry) {
    cGoal g;
    for (auto set : {&cGoal::setP1, &cGoal::setP2, &cGoal::setP3, &cGoal::setP4, &cGoal::setP5})
        (g.*set)(100);
    g.setP6(377);
    g.setM2(501);
    EXPECT_TRUE(g.ExistsAsPlusEntry(377));
    EXPECT_FALSE(g.ExistsAsPlusEntry(501));
    // With all six plus entries filled, 0 finds no empty slot. The minus entries still have empty
    // slots, so 0 is found there.
    EXPECT_FALSE(g.ExistsAsPlusEntry(0)) << "no plus entry is empty";
    EXPECT_TRUE(g.ExistsAsMinusEntry(501));
    EXPECT_FALSE(g.ExistsAsMinusEntry(377));
    EXPECT_TRUE(g.ExistsAsMinusEntry(0));
    g.setP3(0);
    EXPECT_TRUE(g.ExistsAsPlusEntry(0));
}

TEST_F(GoalsTest, RoundTripThroughBothTables) {
    cGoals home;
    AddGoal(home, {1205, 377, 0, 12, 13, {377, 12, 13, 0, 0, 30}, {40, 41, 0, 0, 0, 50}});
    // Aberkannt 2 makes this a revoked goal.
    AddGoal(home, {502, 377, 2, 14, 0, {377, 14, 0, 0, 0, 30}, {42, 0, 0, 0, 0, 50}});
    AddGoal(home, {-1, 21});
    cGoals guest;
    AddGoal(guest, {1500, 40, 0, 41, 0, {40, 41, 0, 0, 0, 50}, {377, 0, 0, 0, 0, 30}}, false);
    EXPECT_TRUE(home.ColChanged());
    // Saving clears the list's mark and every goal's mark.
    home.Save(true, Match);
    guest.Save(false, Match);
    EXPECT_FALSE(home.ColChanged());
    for (const auto& g : home.NewEnum())
        EXPECT_FALSE(g->Changed());

    // Positions become the stored Index; the revoked goal loses its plus and minus entries.
    EXPECT_EQ(validRows(), (QStringList{"812|1|1500|40|41|0|0|40|41|0|0|0|50|377|0|0|0|0|30",
                                        "812|1|1205|377|12|13|-1|377|12|13|0|0|30|40|41|0|0|0|50",
                                        "812|3|-1|21|0|0|-1|0|0|0|0|0|0|0|0|0|0|0|0"}));
    // The revoked goal goes to tbTorAberkannt with its position 2 as Index and without plus or
    // minus entries. The goal at -1 keeps position 3 in tbTor.
    EXPECT_EQ(revokedRows(), (QStringList{"812|2|502|377|14|0|-1|2"}));

    cGoals loaded;
    loaded.Load(true, Match);
    EXPECT_FALSE(loaded.ColChanged());
    EXPECT_FALSE(loaded.LoadFailed());
    // Ordered by Zeit across both tables; no Index is read.
    EXPECT_EQ(Describe(loaded), (QStringList{"-1|21|0|0|-1|0|0|0|0|0|0|0|0|0|0|0|0|0|0",
                                             "502|377|14|0|-1|0|0|0|0|0|0|0|0|0|0|0|0|2|0",
                                             "1205|377|12|13|-1|377|12|13|0|0|30|40|41|0|0|0|50|0|0"}));
    EXPECT_TRUE(loaded.Item(3)->Changed()) << "loaded goals are marked by their setters";
    // After Load every Index is 0, so no goal has Index 1 and GetIndex returns -1.
    EXPECT_EQ(loaded.GetIndex(1), -1);
    cGoals loadedGuest;
    loadedGuest.Load(false, Match);
    // The guest side loads only its own row.
    EXPECT_EQ(Times(loadedGuest), (QList<qint32>{1500}));

    // Change, remove, add, save, load again.
    loaded.Item(3)->setAssist2(0);
    // Remove takes out the goal at position 1, which is the one at -1.
    loaded.Remove(1);
    // All loaded goals hold Index 0, so the new goal gets Index 1.
    EXPECT_EQ(AddGoal(loaded, {1900, 22})->Index(), 1) << "NewIndex of a freshly loaded list";
    // SortByTime renumbers the Index by the new order, from 1 to 3.
    loaded.SortByTime();
    EXPECT_EQ(Times(loaded), (QList<qint32>{502, 1205, 1900}));
    for (qint32 i = 1; i <= 3; ++i)
        EXPECT_EQ(loaded.GetIndex(i), i);
    loaded.Save(true, Match);

    cGoals again;
    again.Load(true, Match);
    again.SortByTime();
    EXPECT_EQ(Describe(again), Describe(loaded));
    EXPECT_EQ(again.Item(2)->Assist2(), 0);
    EXPECT_EQ(validRows().size(), 3) << "the guest row and two home rows";
}

TEST_F(GoalsTest, HomeRowsAreThoseWithAnyNonZeroTeamAndAreWrittenBackWithMinusOne) {
    // Team 1 is not -1 but is non-zero, so that row loads as home. The row of match 813 belongs to
    // another match.
    sql->exec(QStringLiteral(
        "INSERT INTO tbTor (Spiel, \"Index\", Zeit, Spieler, Team) VALUES (812, 1, 300, 7, 1), "
        "(812, 1, 400, 8, 0), (813, 1, 500, 9, -1)"));
    cGoals home;
    home.Load(true, Match);
    ASSERT_EQ(home.Count(true), 1);
    EXPECT_EQ(home.Item(1)->Team(), -1);
    // Saving writes the home row back with Team -1 and touches neither the guest row nor match
    // 813.
    home.Save(true, Match);
    EXPECT_EQ(sql->rows(QStringLiteral("SELECT Spiel, Zeit, Team FROM tbTor ORDER BY Spiel, Zeit")),
              (QStringList{"812|300|-1", "812|400|0", "813|500|-1"}));
}

TEST_F(GoalsTest, StatementsAsWrittenAndAFailedInsertKeepsTheSideAndItsMarks) {
    cGoals home;
    AddGoal(home, {1205, 377, 0, 12, 13, {377, 12, 13, 0, 0, 30}, {40, 41, 0, 0, 0, 50}});
    AddGoal(home, {502, 377, 2});
    home.Save(true, Match);
    const QStringList before = validRows() + revokedRows();

    sql->exec(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tbTor BEGIN SELECT RAISE(ABORT, 'no'); END"));
    MsgBoxService::clear();
    // A content change marks the goal, so the save rewrites the side.
    home.Item(1)->setZeit(1206);
    home.Save(true, Match);
    // The first failed insert ends the save, which reports once.
    EXPECT_EQ(MsgBoxService::shownPrompts(),
              (QStringList{"SQL-Error: \r\n'INSERT INTO tbTor ( Spiel, Index, Zeit, Spieler, Assist1, "
                           "Assist2, Team, P1, P2, P3, P4, P5, P6, M1, M2, M3, M4, M5, M6) VALUES "
                           "(812,1,1206,377,12,13,-1,377,12,13,0,0,30,40,41,0,0,0,50)'",
                           LoadResString(5009)}));
    sql->exec(QStringLiteral("DROP TRIGGER refuse"));
    // With tbTor accepting inserts again, the valid goal goes in but the revoked one fails.
    sql->exec(
        QStringLiteral("CREATE TRIGGER refuse2 BEFORE INSERT ON tbTorAberkannt BEGIN SELECT RAISE(ABORT, "
                       "'no'); END"));
    MsgBoxService::clear();
    home.Save(true, Match);
    EXPECT_EQ(MsgBoxService::shownPrompts(),
              (QStringList{"SQL-Error: \r\n'INSERT INTO tbTorAberkannt ( Spiel, Index, Zeit, Spieler, "
                           "Assist1, Assist2, Team,Aberkannt) VALUES (812,2,502,377,0,0,-1,2)'",
                           LoadResString(5009)}));
    // The message that follows the statement uses OK-only buttons with the exclamation icon.
    EXPECT_EQ(MsgBoxService::shown().at(1).buttons, vbOKOnly | vbExclamation);
    EXPECT_EQ(validRows() + revokedRows(), before) << "the deletion is rolled back";
    EXPECT_TRUE(home.ColChanged()) << "the list mark brings every goal back in the next save";

    sql->exec(QStringLiteral("DROP TRIGGER refuse2"));
    // Now the delete from the revoked table fails, before any insert is tried.
    sql->exec(
        QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON tbTorAberkannt BEGIN SELECT RAISE(ABORT, 'no'); "
                       "END"));
    MsgBoxService::clear();
    home.Save(true, Match);
    EXPECT_EQ(MsgBoxService::shownPrompts(),
              (QStringList{"SQL-Error: \r\n'DELETE * FROM tbTorAberkannt WHERE Spiel=812 AND Team<>0'",
                           LoadResString(5009)}))
        << "no insert after a failed delete";
    EXPECT_EQ(validRows() + revokedRows(), before);
    EXPECT_TRUE(home.ColChanged());
}

TEST_F(GoalsTest, SortOrdersByZeroFilledTimeThenPositionText) {
    cGoals list;
    // Positions 2 and 10 share 05:00; -1 sorts before 00:00 ("000-1" before "00000").
    const QList<qint16> zeit{900, 500, 700, 701, 702, 703, 704, 705, 706, 500, 0, -1};
    for (qint16 z : zeit)
        AddGoal(list, {z, qint32(list.Count(true) + 1)});
    // The goal at position 10 is revoked, which shows that revoked goals are sorted too.
    list.Item(10)->setAberkannt(1);
    list.setColChanged(false);
    // Sorting a list that holds goals marks it and renumbers every Index from 1.
    list.SortByTime();
    EXPECT_TRUE(list.ColChanged());
    EXPECT_EQ(Times(list), (QList<qint32>{-1, 0, 500, 500, 700, 701, 702, 703, 704, 705, 706, 900}));
    EXPECT_EQ(list.Item(3)->Spieler(), 10) << "the goal from position 10 comes first";
    EXPECT_EQ(list.Item(4)->Spieler(), 2);
    EXPECT_EQ(list.Item(3)->Aberkannt(), 1) << "revoked goals are sorted too";
    for (qint32 i = 1; i <= list.Count(true); ++i)
        EXPECT_EQ(list.Item(i)->Index(), i);

    // Count(true) includes the revoked goal and Count(false) leaves it out.
    EXPECT_EQ(list.Count(true), 12);
    EXPECT_EQ(list.Count(false), 11);
    EXPECT_TRUE(list.HasTime(500));
    EXPECT_TRUE(list.HasTime(-1));
    EXPECT_FALSE(list.HasTime(501));

    cGoals empty;
    empty.SortByTime();
    // Sorting an empty list leaves it unmarked.
    EXPECT_FALSE(empty.ColChanged());
}

TEST_F(GoalsTest, IndexArgumentAndTheLimitOf255Goals) {
    cGoals list;
    // The index argument is converted: the text "7" gives 7 and an empty QVariant gives 0.
    EXPECT_EQ(AddGoal(list, {100, 1}, true, QVariant(QStringLiteral("7")))->Index(), 7);
    EXPECT_EQ(AddGoal(list, {100, 1}, true, QVariant())->Index(), 0) << "an empty value gives 0";
    // Without an argument the new Index is one above the highest Index, 7, so it is 8.
    EXPECT_EQ(AddGoal(list, {100, 1})->Index(), 8);
    // GetIndex maps Index 7 back to its list position, 1.
    EXPECT_EQ(list.GetIndex(7), 1);
    // 256 does not fit the byte-wide Index, so Add returns nullptr.
    EXPECT_EQ(AddGoal(list, {100, 1}, true, QVariant(256)), nullptr);

    // The last argument is a key under which Item finds the goal.
    const auto key = list.Add(Match, 5, 1, 0, 0, true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, std::nullopt,
                              QStringLiteral("k"));
    EXPECT_EQ(list.Item(QStringLiteral("k")), key);
    list.RemoveAll();

    for (int i = 1; i <= 255; ++i)
        ASSERT_NE(AddGoal(list, {qint16(i), i}), nullptr);
    EXPECT_EQ(list.Item(255)->Index(), 255);
    QFile::remove(path(QStringLiteral("vellacor.log")));
    // The list is full at 255 goals, so the 256th is refused with one log line.
    EXPECT_EQ(AddGoal(list, {300, 256}), nullptr);
    EXPECT_EQ(list.Count(true), 255);
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines().first().startsWith(QStringLiteral("cGoals: Add")));

    // The goal with Index 255 is written like any other.
    list.Save(true, Match);
    EXPECT_EQ(sql->count(QStringLiteral("SELECT COUNT(*) FROM tbTor WHERE \"Index\" = 255")), 1);
}

TEST_F(GoalsTest, SavingAnEmptyListDeletesTheSideOnlyWhenMarked) {
    cGoals home;
    AddGoal(home, {100, 1});
    AddGoal(home, {200, 2, 3});
    home.Save(true, Match);
    cGoals guest;
    AddGoal(guest, {300, 3}, false);
    guest.Save(false, Match);

    cGoals empty;
    // An empty list that was never marked writes nothing, so a blank list does not wipe the stored
    // side.
    empty.Save(true, Match);
    EXPECT_EQ(validRows().size() + revokedRows().size(), 3) << "an unmarked empty list writes nothing";
    // Once the list is marked, saving the empty home list deletes the home side from both tables,
    // and the guest row stays.
    empty.setColChanged(true);
    empty.Save(true, Match);
    EXPECT_EQ(validRows(), (QStringList{"812|1|300|3|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0"}));
    EXPECT_TRUE(revokedRows().isEmpty());
}

TEST_F(GoalsTest, AnUnreadableRowEndsTheLoadAndMarksItFailed) {
    sql->exec(QStringLiteral("INSERT INTO tbTor (Spiel, Zeit, Spieler, Team) VALUES (812, 100, 1, -1), "
                             "(812, 200, NULL, -1), (812, 300, 3, -1)"));
    cGoals list;
    list.Load(true, Match);
    EXPECT_EQ(Times(list), (QList<qint32>{100}));
    EXPECT_TRUE(list.LoadFailed());
    // The failed load leaves the list unmarked.
    EXPECT_FALSE(list.ColChanged());
    EXPECT_TRUE(logLines().last().startsWith(QStringLiteral("cGoals: Load")));

    // Once every row has a player, all three rows load.
    sql->exec(QStringLiteral("UPDATE tbTor SET Spieler = 2"));
    cGoals fine;
    fine.Load(true, Match);
    EXPECT_EQ(fine.Count(true), 3);
    EXPECT_FALSE(fine.LoadFailed());
}

TEST_F(GoalsTest, OldSeasonDatabaseKeepsRevokedGoalsInTbTorAsValidGoals) {
    reopenOldSeason();
    cGoals home;
    // In a current database, Aberkannt 2 would send this goal to tbTorAberkannt.
    AddGoal(home, {502, 377, 2, 0, 0, {377, 0, 0, 0, 0, 30}, {42, 0, 0, 0, 0, 50}});
    home.Save(true, Match);
    EXPECT_FALSE(home.ColChanged());
    // The old season has no revoked table, so the goal is stored in tbTor with its plus and minus
    // entries and without Aberkannt.
    EXPECT_EQ(validRows(), (QStringList{"812|1|502|377|0|0|-1|377|0|0|0|0|30|42|0|0|0|0|50"}));

    cGoals loaded;
    loaded.Load(true, Match);
    EXPECT_FALSE(loaded.LoadFailed());
    // The goal loads back as a valid goal with Aberkannt 0 and counts among the valid goals.
    EXPECT_EQ(Describe(loaded), (QStringList{"502|377|0|0|-1|377|0|0|0|0|30|42|0|0|0|0|50|0|0"}));
    EXPECT_EQ(loaded.Count(false), 1);

    loaded.setColChanged(true);
    // Once the list is marked again, the save deletes and rewrites tbTor only.
    loaded.Save(true, Match);
    EXPECT_EQ(validRows().size(), 1) << "the side is deleted from tbTor alone";
}
