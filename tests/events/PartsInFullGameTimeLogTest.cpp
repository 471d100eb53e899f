// The game-time log's searches and corrections that work on positions: earlier entries, removing a list of
// positions, moving later entries back to a time, and the oldest waiting incident of an action; each on the
// empty log too.
#include "core/VbError.h"
#include "events/GameTimeDb.h"

namespace {

QDateTime at(int h, int m, int s = 0) {
    return QDateTime(QDate(2024, 3, 7), QTime(h, m, s));
}

QStringList ids(const cGameTimes& log) {
    QStringList out;
    for (const auto& gt : log.NewEnum())
        out << gt->UniqueID();
    return out;
}

// A game recorded with incident input, sorted newest first, so that E9 stands at position 1 and E1 at 9:
//   E1 Start at 00:00; E2 goal and E3 penalty incidents assigned at 05:02; E4 Stopp at 10:00 (status 1);
//   E5 status change, E6 goal, E7 penalty and E8 goal incidents waiting for their event; E9 a deleted goal
//   incident at 15:00.
void fillGame(cGameTimes& log) {
    const Entry entries[] = {
        {GameTimeStart, 0, at(19, 0), 1, GameActionStartStopp},
        {GameTimeIncident, 502, at(19, 6), 1, GameActionGoal},
        {GameTimeIncident, 502, at(19, 6, 30), 1, GameActionPenalty},
        {GameTimeStopp, 1000, at(19, 12), 1, GameActionStartStopp},
        {GameTimeIncident, -1, at(19, 13), 2, GameActionStatus},
        {GameTimeIncident, -1, at(19, 20), 1, GameActionGoal},
        {GameTimeIncident, -1, at(19, 21), 1, GameActionPenalty},
        {GameTimeIncident, -1, at(19, 22), 1, GameActionGoal},
        {GameTimeIncident, 1500, at(19, 25), 1, GameActionGoal, true},
    };
    int n = 0;
    for (Entry e : entries) {
        e.id = QStringLiteral("E%1").arg(++n);
        add(log, e);
    }
    log.SortByTime();
}

} // namespace

class PartsInFullGameTimeLogTest : public GameTimeDb {};

TEST_F(PartsInFullGameTimeLogTest, AnEmptyLogHasNothingToFindRemoveOrCorrect) {
    cGameTimes log;
    EXPECT_FALSE(log.HasEarlier(QStringLiteral("05:02")));
    EXPECT_FALSE(log.HasEarlier(QStringLiteral("05:02"), qint16(9), true));
    EXPECT_FALSE(log.HasEarlier(QStringLiteral("05:02"), qint16(9), false));
    for (const bool strict : {true, false})
        EXPECT_EQ(log.GetLastNotAssignedType(3, GameActionGoal, strict), -1) << strict;
    log.RemoveItems({});
    EXPECT_EQ(log.Count(), 0);
    EXPECT_THROW(log.RemoveItems({1}), VbError);
    log.CorrLaterThan(QStringLiteral("05:00"));
    EXPECT_EQ(log.Count(), 0);
}

TEST_F(PartsInFullGameTimeLogTest, HasEarlierComparesGameTimeStatusAndStartOrStopp) {
    cGameTimes log;
    fillGame(log);
    const std::optional<qint16> any;
    const std::optional<bool> anyType;
    const struct {
        const char* name;
        const char* time;
        std::optional<qint16> lastStatus;
        std::optional<bool> isStart;
        bool expected;
    } cases[] = {
        {"any entry before 05:02", "05:02", any, anyType, true},
        {"mmss digits", "502", any, anyType, true},
        {"a Stopp at 10:00, no status asked", "10:00", any, false, true},
        {"no Stopp before 09:59", "09:59", any, false, false},
        {"the Stopp at 10:00 has status 1, not up to 0", "10:00", qint16(0), false, false},
        {"the Stopp at 10:00 has status up to 1", "10:00", qint16(1), false, true},
        {"the Start at 00:00", "00:00", any, true, true},
        {"the Start at 00:00 has status 1, not up to 0", "00:00", qint16(0), true, false},
        {"waiting incidents (-1) are before 00:00", "00:00", qint16(0), anyType, true},
        {"an empty time reads as 00:00", "", qint16(0), true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(log.HasEarlier(QLatin1String(c.time), c.lastStatus, c.isStart), c.expected) << c.name;
}

TEST_F(PartsInFullGameTimeLogTest, RemoveItemsTakesAnyOrderFromTheHighestPositionDown) {
    const struct {
        const char* name;
        QList<qint32> positions;
        QStringList left; // empty with `throws`
        bool throws;
    } cases[] = {
        {"none", {}, {"E9", "E8", "E7", "E6", "E5", "E4", "E3", "E2", "E1"}, false},
        // Removed from the top down, 2 still names E8 when 1 goes.
        {"ascending", {1, 2}, {"E7", "E6", "E5", "E4", "E3", "E2", "E1"}, false},
        {"in any order, one named twice", {3, 1, 3}, {"E8", "E6", "E5", "E4", "E3", "E2", "E1"}, false},
        {"first and last", {9, 1}, {"E8", "E7", "E6", "E5", "E4", "E3", "E2"}, false},
        {"all", {5, 4, 3, 2, 1, 9, 8, 7, 6}, {}, false},
        {"one not in the list", {2, 99}, {}, true},
        {"position 0", {0, 2}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cGameTimes log;
        fillGame(log);
        log.setColChanged(false);
        if (c.throws) {
            EXPECT_THROW(log.RemoveItems(c.positions), VbError);
            EXPECT_EQ(log.Count(), 9) << "nothing is removed";
            continue;
        }
        log.RemoveItems(c.positions);
        EXPECT_EQ(ids(log), c.left);
        EXPECT_EQ(log.ColChanged(), !c.positions.isEmpty());
    }
}

TEST_F(PartsInFullGameTimeLogTest, CorrLaterThanMovesLaterEntriesBackAndTheNewestStoppUp) {
    Vellacor_lib::GameTimeInputType = Vellacor_lib::GameTimeInputStartStop;
    struct Mark {
        const char* id;
        quint8 type;
        qint16 zeit;
        int minute; // real time 19:mm
    };
    const struct {
        const char* name;
        bool sortDesc;
        QList<Mark> entries;
        QList<qint16> after; // the game times of the entries, in the order given
        const char* newest;
    } cases[] = {
        // The newest is a Start: only the later entries move; a Stopp before the time stays.
        {"newest is a Start",
         true,
         {{"A", GameTimeStart, 0, 0},
          {"B", GameTimeStopp, 1200, 20},
          {"C", GameTimeStart, 1200, 21},
          {"D", GameTimeStopp, 900, 30}},
         {0, 1000, 1000, 900},
         "C"},
        {"newest is a Stopp before the time",
         true,
         {{"S", GameTimeStart, 0, 0}, {"T", GameTimeStopp, 900, 9}},
         {0, 1000},
         "T"},
        {"the same with the oldest at position 1",
         false,
         {{"S", GameTimeStart, 0, 0}, {"T", GameTimeStopp, 900, 9}},
         {0, 1000},
         "T"},
        {"newest is a Stopp after the time",
         true,
         {{"S", GameTimeStart, 0, 0}, {"T", GameTimeStopp, 1100, 11}},
         {0, 1000},
         "T"},
        // Only the newest Stopp moves up; an older one before the time stays.
        {"an older Stopp before the time",
         true,
         {{"S", GameTimeStart, 0, 0}, {"T", GameTimeStopp, 500, 5}, {"U", GameTimeStart, 500, 6}},
         {0, 500, 500},
         "U"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cGameTimes log;
        log.setSortDesc(c.sortDesc);
        for (const Mark& m : c.entries)
            add(log, {m.type, m.zeit, at(19, m.minute), 1, GameActionStartStopp, false,
                      cGameTime::ZeroDateText(), 0, 0, QString::fromUtf8(m.id)});
        log.SortByTime();
        log.CorrLaterThan(QStringLiteral("10:00"));
        for (int i = 0; i < c.entries.size(); ++i)
            EXPECT_EQ(log.Item(QString::fromUtf8(c.entries[i].id))->Zeit(), c.after[i]) << c.entries[i].id;
        EXPECT_EQ(log.Item(c.sortDesc ? 1 : log.Count())->UniqueID(), QString::fromUtf8(c.newest));
        EXPECT_TRUE(log.ColChanged()) << "the log is sorted again";
    }
}

TEST_F(PartsInFullGameTimeLogTest, GetLastNotAssignedTypeWalksFromTheOldestAndFallsBackToTheOldestOther) {
    cGameTimes log;
    fillGame(log);
    qint32 n = 0;
    const struct {
        const char* name;
        qint16 timeType;
        qint16 action;
        bool strict;
        qint32 expected;
    } cases[] = {
        {"the oldest waiting goal (E6)", 3, GameActionGoal, true, 4},
        {"the only waiting penalty (E7)", 3, GameActionPenalty, true, 3},
        {"the waiting status change (E5)", 3, GameActionStatus, true, 5},
        {"no waiting goalie change, strict", 3, GameActionGoalie, true, -1},
        {"no waiting goalie change: the oldest waiting other (E5)", 3, GameActionGoalie, false, 5},
        {"a match found is not replaced by the fallback", 3, GameActionGoal, false, 4},
        {"the time type does not narrow the search", 1, GameActionGoal, true, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(log.GetLastNotAssignedType(c.timeType, c.action, c.strict), c.expected) << c.name;
        // With a match, both searches give the oldest; the fallbacks differ (oldest against newest other).
        if (c.expected > 0 && log.Item(c.expected)->AktionsTyp() == c.action)
            EXPECT_EQ(log.GetFirstNotAssignedType(c.timeType, c.action, c.strict, n), c.expected) << c.name;
    }
    EXPECT_EQ(log.GetFirstNotAssignedType(3, GameActionGoalie, false, n), 2);

    // Assigned incidents no longer wait; with the oldest entry at position 1 the walk runs upwards.
    log.Item(QStringLiteral("E6"))->Assign(1200, GameActionGoal);
    log.setSortDesc(false);
    log.SortByTime();
    EXPECT_EQ(log.Item(log.GetLastNotAssignedType(3, GameActionGoal, true))->UniqueID(),
              QStringLiteral("E8"));
    EXPECT_EQ(log.Item(log.GetLastNotAssignedType(3, GameActionGoalie, false))->UniqueID(),
              QStringLiteral("E5"));
}
