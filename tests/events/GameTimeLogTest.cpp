// The game-time log: adding and copying entries, the two shapes of the sort key and the time order, the
// searches of the game clock and the grids, removing deleted entries, and loading and saving the match's
// rows (transactions, failures, UTC around midnight and the changes of daylight saving time).
#include "events/GameTimeDb.h"

namespace {

// Every helper time falls on 7 March 2024, which is winter time in the fixture's zone, so a local
// at(19, 0) is stored as 18:00:00 UTC, as the stored row checked in the rewrite test shows.
QDateTime at(int h, int m, int s = 0) {
    return QDateTime(QDate(2024, 3, 7), QTime(h, m, s));
}

// Collects the UniqueIDs in the log's enumeration order, which is the order the sort tests compare
// against.
QStringList ids(const cGameTimes& log) {
    QStringList out;
    for (const auto& gt : log.NewEnum())
        out << gt->UniqueID();
    return out;
}

// Collects the Nr of each entry in enumeration order, so a test can check how SortByTime
// renumbered the entries.
QList<qint16> nrs(const cGameTimes& log) {
    QList<qint16> out;
    for (const auto& gt : log.NewEnum())
        out << gt->Nr();
    return out;
}

// A log of a game with incident input, sorted: its entries in the order they were recorded (E1 … E9), so
// that E9 stands at position 1 and E1 at position 9.
//   E1 Start at 00:00; E2 goal and E3 penalty incidents assigned at 05:02; E4 Stopp at 10:00;
//   E5 status change to 2 not yet sent; E6 goal, E7 penalty, E8 goal incidents waiting for their event;
//   E9 a deleted goal incident at 15:00.
void fillGame(cGameTimes& log) {
    // Each aggregate fills typ, zeit, real, status, action and deleted in that order, and the rest
    // keep their defaults. A zeit of -1 marks an incident still waiting for its event.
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
        // A non-empty id makes add use it as the UniqueID instead of one built from the real time
        // and game time, so E1 to E9 keep their recording order in their names.
        e.id = QStringLiteral("E%1").arg(++n);
        add(log, e);
    }
    log.SortByTime();
}

} // namespace

// Adds nothing to the fixture, so each test gets a fresh database, the Zurich zone, incident input
// and match 812.
class GameTimeLogTest : public GameTimeDb {};

TEST_F(GameTimeLogTest, AddSetsTheFieldsInOrderAndKeysByUniqueId) {
    cGameTimes log;
    // A new log sorts newest first and starts unchanged.
    EXPECT_TRUE(log.SortDesc());
    EXPECT_FALSE(log.ColChanged());
    // Deleted with its own LastTransfered: the value given is set after the deletion's mark.
    const auto gt = log.Add(1, GameTimeIncident, -1, 2, at(19, 0), 3, 4, QStringLiteral("-"), true,
                            GameActionGoal, 1, QStringLiteral("A"));
    ASSERT_TRUE(gt);
    EXPECT_TRUE(log.ColChanged());
    EXPECT_EQ(gt->LastTransfered(), 1);
    // The entry is both new and differs from a new entry's defaults, which gives the combined
    // state.
    EXPECT_EQ(gt->GetChangedFlag(), csNewChanged);
    // The key lookup uses lower-case "a" to reach the entry stored as "A".
    EXPECT_EQ(log.Item(QStringLiteral("a")), gt) << "keys compare without case";

    // Nothing differs from a new entry's values: the entry stays new.
    const auto blank = log.Add(2, 0, 0, 0, cGameTime::ZeroDate(), 0, 0, QString(), false, 0, 0, QString());
    ASSERT_TRUE(blank);
    // All values passed equal a new entry's defaults, so only the new mark is set.
    EXPECT_EQ(blank->GetChangedFlag(), csNew);

    // Clearing the flag first shows that the rejected add below leaves it alone.
    log.setColChanged(false);
    // UniqueID "A" is already taken, so Add returns null, whatever the other values are, and logs
    // the duplicate with its key.
    EXPECT_FALSE(
        log.Add(3, GameTimeStart, 0, 1, at(19, 1), 1, 0, QString(), false, 1, 0, QStringLiteral("A")));
    EXPECT_EQ(log.Count(), 2);
    EXPECT_FALSE(log.ColChanged());
    EXPECT_TRUE(logLines().last().startsWith(QStringLiteral("cGameTime: AddItem (UniqueID=A)")));

    // A copy is a new object with the raw change state of the original.
    cGameTimes other;
    // Setting csDelete before the copy shows that AddItem carries the state over as it is instead
    // of marking the copy new.
    gt->SetChangedFlag(csDelete);
    const auto copy = other.AddItem(*gt);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, gt);
    EXPECT_EQ(copy->GetChangedFlag(), csDelete);
    EXPECT_EQ(copy->LastTransfered(), 1);
    EXPECT_EQ(copy->RealZeit(), at(19, 0));
    // The copy's key is now taken in the second log, so a second AddItem fails and logs a line
    // without the key.
    EXPECT_FALSE(other.AddItem(*gt));
    EXPECT_EQ(logLines().last(), QStringLiteral("cGameTime: AddItem"));

    log.Remove(QStringLiteral("A"));
    EXPECT_EQ(log.Count(), 1);
    log.setColChanged(false);
    // Clearing twice shows that RemoveAll marks the log changed even when there is nothing left to
    // remove.
    log.RemoveAll();
    log.RemoveAll();
    EXPECT_TRUE(log.ColChanged()) << "also for an empty list";
}

TEST_F(GameTimeLogTest, SortKeyHasOneShapeForStartStopInputAndOneForEveryOtherInput) {
    cGameTimes log;
    cGameTime gt;
    gt.setNr(12);
    gt.setZeit(502);
    gt.setRealZeit(at(19, 30, 5));
    gt.setStatus(3);
    gt.setZeitTyp(GameTimeStart);

    // GameTimeInputType is a global, and the fixture's TearDown puts it back, so switching it here
    // does not carry over to other tests.
    Vellacor_lib::GameTimeInputType = Vellacor_lib::GameTimeInputStartStop;
    // In the start/stop shape the key is built as game time in mm:ss (502 gives "05:02"), then the
    // real time, then a two-digit status ("03"), then a letter for Start or Stopp, then ";" and
    // the number passed in.
    EXPECT_EQ(log.SortKey(gt, 2), QStringLiteral("05:022024-03-07T19:30:0503B;2"));
    gt.setZeitTyp(GameTimeStopp);
    EXPECT_EQ(log.SortKey(gt, 2), QStringLiteral("05:022024-03-07T19:30:0503A;2"));
    log.setSortDesc(false);
    // When the sort is ascending, the Stopp letter switches from A to B, so the order of Start and
    // Stopp does not depend on the direction.
    EXPECT_EQ(log.SortKey(gt, 2), QStringLiteral("05:022024-03-07T19:30:0503B;2"));
    gt.setZeit(10000);
    gt.setStatus(11);
    // Zeit 10000 is read as 100 minutes and 00 seconds, which gives the five-character "100:00".
    // Status 11 needs no padding.
    EXPECT_EQ(log.SortKey(gt, 14), QStringLiteral("100:002024-03-07T19:30:0511B;14"));

    // Incident input and no input share the second shape: real time first, then A with the game
    // time and Nr 12 for an assigned entry, or B with "-00:01" for a waiting one.
    for (qint32 type : {Vellacor_lib::GameTimeInputIncidents, Vellacor_lib::GameTimeInputNone}) {
        Vellacor_lib::GameTimeInputType = type;
        gt.setZeitTyp(GameTimeIncident);
        gt.setZeit(502);
        EXPECT_EQ(log.SortKey(gt, 3), QStringLiteral("2024-03-07T19:30:05A05:0212;3"));
        gt.setZeit(-1); // waiting for its event
        EXPECT_EQ(log.SortKey(gt, 3), QStringLiteral("2024-03-07T19:30:05B-00:0112;3"));
    }
}

TEST_F(GameTimeLogTest, SortPutsTheNewestFirstAndNumbersFromTheEarliest) {
    cGameTimes log;
    // Incidents at 19:20, 19:05, 19:40 and 19:10 get Nr 1 to 4 in the order they are added, and
    // game times of m × 100 (20 gives 20:00).
    for (int m : {20, 5, 40, 10})
        add(log, {GameTimeIncident, qint16(m * 100), at(19, m), 1, GameActionGoal, false,
                  cGameTime::ZeroDateText(), 0, 0, QStringLiteral("M%1").arg(m)});
    // Keeps the object at position 1, M20, to show that sorting rebuilds the entries instead of
    // moving them.
    const auto before = log.Item(1);
    // M40 is marked csDelete to check that its state survives the rebuild.
    log.Item(QStringLiteral("M40"))->SetChangedFlag(csDelete);
    log.setColChanged(false);
    log.SortByTime();
    EXPECT_EQ(ids(log), (QStringList{"M40", "M20", "M10", "M5"}));
    // The sort renumbers from the earliest, so M5 becomes Nr 1 and M40 Nr 4, even though it was
    // added third.
    EXPECT_EQ(nrs(log), (QList<qint16>{4, 3, 2, 1}));
    EXPECT_TRUE(log.ColChanged());
    EXPECT_NE(log.Item(QStringLiteral("M20")), before) << "the list holds new entry objects";
    EXPECT_EQ(log.Item(QStringLiteral("M40"))->GetChangedFlag(), csDelete) << "states are carried over";
    // GetIndex looks up by Nr, not position: Nr 1 (M5) now stands at position 4.
    EXPECT_EQ(log.GetIndex(1), 4);

    log.setSortDesc(false);
    log.SortByTime();
    EXPECT_EQ(ids(log), (QStringList{"M5", "M10", "M20", "M40"}));
    EXPECT_EQ(nrs(log), (QList<qint16>{1, 2, 3, 4}));

    cGameTimes empty;
    empty.SortByTime();
    // Unlike a non-empty log, sorting an empty one does not mark the log changed.
    EXPECT_FALSE(empty.ColChanged());
}

TEST_F(GameTimeLogTest, SortWithIncidentInputOrdersByRealTimeThenWaitingIncidentsLastThenNrAsText) {
    cGameTimes log;
    const QDateTime same = at(19, 30);
    add(log, {GameTimeIncident, -1, same, 1, GameActionGoal, false, cGameTime::ZeroDateText(), 0, 0, "WAIT"});
    add(log, {GameTimeIncident, 700, same, 1, GameActionGoal, false, cGameTime::ZeroDateText(), 0, 0, "NR2"});
    add(log,
        {GameTimeIncident, 700, same, 1, GameActionGoal, false, cGameTime::ZeroDateText(), 0, 0, "NR10"});
    add(log, {GameTimeStart, 0, at(19, 29, 59), 1, GameActionStartStopp, false, cGameTime::ZeroDateText(), 0,
              0, "EARLY"});
    // The two entries are given Nr 2 and 10 after adding, so their keys differ only in the Nr text
    // ("…A07:002" against "…A07:0010").
    log.Item(QStringLiteral("NR2"))->setNr(2);
    log.Item(QStringLiteral("NR10"))->setNr(10);
    log.SortByTime();
    // Oldest last: EARLY; then "...A07:0010" before "...A07:002" (text order); the waiting incident is
    // newest.
    EXPECT_EQ(ids(log), (QStringList{"WAIT", "NR2", "NR10", "EARLY"}));
}

TEST_F(GameTimeLogTest, SortWithStartStopInputOrdersByGameTimeTextAndPutsStartAfterStopp) {
    // Game time leads the key here. START and STOPP share game time, real time and status, so only
    // the letter separates them, and "99:59" is the highest text even though it is not the latest
    // real time.
    Vellacor_lib::GameTimeInputType = Vellacor_lib::GameTimeInputStartStop;
    cGameTimes log;
    const QDateTime same = at(20, 0);
    add(log, {GameTimeStart, 1000, same, 3, GameActionStartStopp, false, cGameTime::ZeroDateText(), 0, 0,
              "START"});
    add(log, {GameTimeStopp, 1000, same, 3, GameActionStartStopp, false, cGameTime::ZeroDateText(), 0, 0,
              "STOPP"});
    add(log, {GameTimeStopp, 9959, at(21, 0), 7, GameActionStartStopp, false, cGameTime::ZeroDateText(), 0, 0,
              "99:59"});
    add(log, {GameTimeStopp, 10000, at(21, 1), 7, GameActionStartStopp, false, cGameTime::ZeroDateText(), 0,
              0, "100:00"});
    log.SortByTime();
    // "100:00" compares as text before "99:59" and before "10:00".
    EXPECT_EQ(ids(log), (QStringList{"99:59", "START", "STOPP", "100:00"}));

    // In ascending order Stopp takes B and Start A, so START still comes before STOPP. Only the
    // order of the game-time texts turns around.
    log.setSortDesc(false);
    log.SortByTime();
    EXPECT_EQ(ids(log), (QStringList{"100:00", "START", "STOPP", "99:59"}));
}

TEST_F(GameTimeLogTest, AnEmptyLogFindsNothing) {
    cGameTimes log;
    // The out arguments get values that the searches must overwrite or leave alone: the count n is
    // reset to 0, and GetPrevious reports -1.
    qint32 n = 5;
    qint32 i = 1;
    EXPECT_EQ(log.GetIndexByTime(QStringLiteral("05:02")), -1);
    EXPECT_EQ(log.GetLast(), -1);
    EXPECT_EQ(log.GetIndex(1), -1);
    EXPECT_EQ(log.GetFirstNotAssignedType(3, GameActionGoal, false, n), -1);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(log.GetPrevious(i), -1);
    EXPECT_FALSE(log.HasLater(QStringLiteral("05:02")));
    EXPECT_FALSE(log.HasStatus(2));
    EXPECT_TRUE(log.GetLaterThan(QStringLiteral("00:00"), false).isEmpty());
    EXPECT_TRUE(log.GetUntransfered().isEmpty());
}

TEST_F(GameTimeLogTest, GetIndexByTimeFindsAssignedEntriesAtTheTime) {
    cGameTimes log;
    fillGame(log);
    ASSERT_EQ(ids(log), (QStringList{"E9", "E8", "E7", "E6", "E5", "E4", "E3", "E2", "E1"}));
    // A value of -1 in status, type or action means no filter. noDeleted passes the flag that
    // skips deleted entries.
    const struct {
        const char* time;
        qint16 status, type, action;
        bool noDeleted;
        qint32 expected;
    } cases[] = {
        {"05:02", -1, -1, -1, false, 8},               // no filter: the last position (E2, the older)
        {"502", -1, -1, -1, false, 8},                 // mmss digits
        {"05:02", -1, GameTimeIncident, -1, false, 7}, // a filter: the first matching position
        {"05:02", -1, GameTimeIncident, GameActionGoal, false, 8},
        {"05:02", -1, -1, GameActionPenalty, false, 7},
        {"05:02", 2, -1, -1, false, -1},
        {"05:02", -1, GameTimeStart, -1, false, -1},
        {"00:00", -1, -1, 0, false, 9},                // action 0 is no filter
        {"15:00", -1, -1, -1, false, 1},               // deleted entries count …
        {"15:00", -1, GameTimeIncident, -1, true, -1}, // … unless they are excluded
        {"-00:01", -1, -1, -1, false, -1},             // waiting incidents are never found
        {"-00:01", 2, GameTimeIncident, GameActionStatus, false, -1},
        {"", -1, -1, -1, false, -1},
        {"10:00", 1, GameTimeStopp, GameActionStartStopp, true, 6},
    };
    // Positions come from fillGame's descending sort: E9 is 1 and E1 is 9, so E2 and E3 at 05:02
    // stand at 8 and 7.
    for (const auto& c : cases)
        EXPECT_EQ(log.GetIndexByTime(QString::fromUtf8(c.time), c.status, c.type, c.action, c.noDeleted),
                  c.expected)
            << c.time << " " << c.status << " " << c.type << " " << c.action;
}

TEST_F(GameTimeLogTest, NotAssignedSearchesGiveTheOldestMatchOrTheirFallbacks) {
    cGameTimes log;
    fillGame(log);
    // n starts at a value no search gives, to show that it is always written. It receives the
    // number of waiting matches.
    qint32 n = -7;
    // E6 (position 4) is the oldest waiting goal incident; E8 the newest.
    EXPECT_EQ(log.GetFirstNotAssignedType(3, GameActionGoal, true, n), 4);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(log.GetFirstNotAssignedType(3, GameActionPenalty, true, n), 3);
    EXPECT_EQ(n, 1);
    // No waiting goalie change: strict gives -1; otherwise the newest waiting incident of another action.
    EXPECT_EQ(log.GetFirstNotAssignedType(3, GameActionGoalie, true, n), -1);
    EXPECT_EQ(n, 0);
    // Without strict matching, the search falls back to position 2, E8, the newest waiting
    // incident. The status change E5 at position 5 is older.
    EXPECT_EQ(log.GetFirstNotAssignedType(3, GameActionGoalie, false, n), 2);

    // Assigned or sent incidents no longer wait.
    log.Item(QStringLiteral("E6"))->Assign(1200, GameActionGoal);
    EXPECT_EQ(log.GetFirstNotAssignedType(3, GameActionGoal, true, n), 2);
    EXPECT_EQ(n, 1);
    log.setSortDesc(false);
    log.SortByTime();
    // After an ascending sort the positions change, so the result is checked by key: E8 is still
    // the only waiting goal.
    EXPECT_EQ(log.Item(log.GetFirstNotAssignedType(3, GameActionGoal, true, n))->UniqueID(),
              QStringLiteral("E8"));
    // The time type passed does not narrow the search.
    EXPECT_EQ(log.GetFirstNotAssignedType(1, GameActionGoal, true, n),
              log.GetFirstNotAssignedType(3, GameActionGoal, true, n));
}

TEST_F(GameTimeLogTest, GetLastGetPreviousAndGetPreviousTypeWalkTowardsTheOlderEnd) {
    cGameTimes log;
    fillGame(log);
    EXPECT_EQ(log.GetLast(), 1);     // E9 at 15:00, deleted
    // Passing true skips deleted entries, so the deleted E9 at 15:00 is passed over for E4, the
    // Stopp at 10:00.
    EXPECT_EQ(log.GetLast(true), 6); // E4 at 10:00
    // Nr 4 belongs to E4, which stands at position 6 after the renumbering.
    EXPECT_EQ(log.GetIndex(4), 6);
    EXPECT_EQ(log.GetIndex(99), -1);

    // GetPrevious moves the index one step towards the older end and returns it. At the last
    // position, 9, or outside 1 to 9, it returns -1 and leaves the index as it was.
    const struct {
        qint32 start, result, after;
    } previous[] = {{1, 2, 2}, {8, 9, 9}, {9, -1, 9}, {0, -1, 0}, {10, -1, 10}};
    for (const auto& c : previous) {
        qint32 i = c.start;
        EXPECT_EQ(log.GetPrevious(i), c.result) << c.start;
        EXPECT_EQ(i, c.after) << c.start;
    }

    // GetPreviousType searches from the start position itself towards the older end (from 6, the
    // Stopp at 6 is found) and writes the result back into the index, -1 included. A start of 0
    // gives 0.
    const struct {
        qint32 start;
        qint16 type;
        qint32 result;
    } byType[] = {{3, GameTimeStart, 9},      {5, GameTimeStopp, 6}, {6, GameTimeStopp, 6},
                  {1, GameTimeHeartbeat, -1}, {0, GameTimeStart, 0}, {-1, GameTimeStart, -1}};
    for (const auto& c : byType) {
        qint32 i = c.start;
        EXPECT_EQ(log.GetPreviousType(i, c.type), c.result) << c.start << "/" << c.type;
        EXPECT_EQ(i, c.result) << c.start << "/" << c.type;
    }

    // In ascending order the older end is position 1, so the steps run downwards, and E1's Start
    // is found at position 1.
    log.setSortDesc(false);
    log.SortByTime();
    qint32 i = 9;
    EXPECT_EQ(log.GetPrevious(i), 8);
    i = 1;
    EXPECT_EQ(log.GetPrevious(i), -1);
    i = 9;
    EXPECT_EQ(log.GetPreviousType(i, GameTimeStart), 1);
}

TEST_F(GameTimeLogTest, LaterAndLaterThanCompareGameTimesStatusAndStartOrStopp) {
    cGameTimes log;
    fillGame(log);
    // An empty optional means no status filter.
    const std::optional<qint16> any;
    const struct {
        const char* name;
        bool result, expected;
    } cases[] = {
        {"later than 10:00", log.HasLater("10:00"), true},
        {"later than 15:00 (at it)", log.HasLater("15:00"), true},
        {"at 15:00 with status 2 or more", log.HasLater("15:00", qint16(2)), false},
        {"later than 15:01", log.HasLater("15:01"), false},
        {"Stopp at 10:00 with status 1 or more", log.HasLater("10:00", qint16(1), false), true},
        {"Stopp at 10:00 with status 2 or more", log.HasLater("10:00", qint16(2), false), false},
        {"Start at 00:00", log.HasLater("00:00", any, true), true},
        {"Start after 00:01", log.HasLater("00:01", any, true), false},
        {"status 2 recorded", log.HasStatus(2), true},
        {"status 1 recorded", log.HasStatus(1), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.name;

    // Later game times; at the very same time a Stopp counts as later than a Start, nothing else does, and
    // entries without a game time are never later.
    const struct {
        const char* time;
        bool isStart;
        QList<qint32> later;
    } laterThan[] = {
        {"05:02", false, {1, 6}},       {"10:00", false, {1}},         {"10:00", true, {1, 6}},
        {"00:00", false, {1, 6, 7, 8}}, {"00:00", true, {1, 6, 7, 8}}, {"15:00", true, {}},
    };
    // From 05:02 only E9 at 15:00 and E4 at 10:00 are later. From 10:00 as a Start, the Stopp E4
    // at the same time is added. From 00:00, E1's Start never counts. E5 to E8 without a game time
    // never appear.
    for (const auto& c : laterThan)
        EXPECT_EQ(log.GetLaterThan(QLatin1String(c.time), c.isStart), c.later) << c.time << " " << c.isStart;

    // E5 is the only status-2 entry, so deleting it leaves no status 2 recorded.
    log.Item(QStringLiteral("E5"))->setIsDeleted(true);
    EXPECT_FALSE(log.HasStatus(2)) << "a deleted status change does not count";
}

TEST_F(GameTimeLogTest, UntransferedListsDeletedAndSendableEntriesNotYetSent) {
    cGameTimes log;
    fillGame(log);
    // All but the waiting goal and penalty incidents (E8, E7, E6 at positions 2 to 4).
    EXPECT_EQ(log.GetUntransfered(), (QList<qint32>{1, 5, 6, 7, 8, 9}));
    const auto e1 = log.Item(QStringLiteral("E1"));
    e1->setLastUpdate(QStringLiteral("2024-03-07 19:00:02"));
    // With a LastUpdate and the transferred mark, E1 at position 9 drops out of the list.
    e1->SetIsTransfered();
    EXPECT_EQ(log.GetUntransfered(), (QList<qint32>{1, 5, 6, 7, 8}));
}

TEST_F(GameTimeLogTest, RemoveDeletedKeepsEntriesWhoseDeletionMustStillBeSent) {
    const QString sent = QStringLiteral("2024-03-07 19:00:02");
    const struct {
        const char* id;
        bool deleted;
        QString lastUpdate;
        qint16 transfered, lastTransfered;
        quint8 state;
        bool leavesWithCheck, leavesWithoutCheck;
    } cases[] = {
        {"never sent", true, cGameTime::ZeroDateText(), 0, 0, csChanged, true, false},
        {"never sent (-)", true, QStringLiteral("-"), 0, 0, csDelete, true, true},
        {"sent, deletion not yet", true, sent, 1, 1, csChanged, false, false},
        {"deletion sent", true, sent, 2, 1, csUnchanged, true, false},
        {"deletion failed", true, QStringLiteral("*** Error (x)"), 1, 1, csDelete, false, true},
        {"not deleted, state 4", false, cGameTime::ZeroDateText(), 0, 0, csDelete, false, true},
        {"not deleted", false, cGameTime::ZeroDateText(), 0, 0, csUnchanged, false, false},
    };
    // Each pass builds a fresh log from the same table, so the two modes of RemoveDeleted are
    // checked on equal input.
    for (bool check : {true, false}) {
        cGameTimes log;
        int m = 0;
        for (const auto& c : cases) {
            // Each entry gets its own game time m and real time 19:m, and its description as key,
            // so only the key identifies it in the result.
            const auto gt =
                add(log, {GameTimeStart, qint16(m), at(19, m++), 1, GameActionStartStopp, c.deleted,
                          c.lastUpdate, c.transfered, c.lastTransfered, QString::fromUtf8(c.id)});
            // The table's state replaces the csNewChanged mark that Add set.
            gt->SetChangedFlag(c.state);
        }
        log.setColChanged(false);
        log.RemoveDeleted(check);
        QStringList left;
        // The expected list is the table minus the leaving entries. Without the check, exactly the
        // csDelete entries leave, whether or not they are deleted. With the check, the deleted
        // entries leave only when never sent or when Transfered is above LastTransfered.
        for (const auto& c : cases)
            if (!(check ? c.leavesWithCheck : c.leavesWithoutCheck))
                left << QString::fromUtf8(c.id);
        EXPECT_EQ(ids(log), left) << (check ? "with" : "without") << " the transfer check";
        EXPECT_TRUE(log.ColChanged());
    }
}

// --- The database --------------------------------------------------------------------------------------

TEST_F(GameTimeLogTest, SaveAndLoadRoundTripEveryField) {
    // A row of match 813 is stored first to show that saving match 812 leaves other matches' rows
    // alone. The date is written as a #m/d/yyyy# literal.
    ASSERT_TRUE(
        DB().ExeSQL(QStringLiteral("INSERT INTO tbSpielZeit (Spiel, ZeitTyp, Zeit, RealZeitUTC, UniqueID) "
                                   "VALUES (813, 1, 0, #3/7/2024 18:00:00#, 'OTHER MATCH')")));
    cGameTimes log;
    fillGame(log);
    // An error text on E5 and a sent E1 give the round trip LastUpdate values other than the zero
    // date.
    const auto e5 = log.Item(QStringLiteral("E5"));
    e5->setLastUpdate(QStringLiteral("*** Error (can't reach)"));
    const auto e1 = log.Item(QStringLiteral("E1"));
    e1->setLastUpdate(QStringLiteral("2024-03-07 19:00:02"));
    e1->SetIsTransfered();
    log.Save(kMatch);
    EXPECT_FALSE(log.ColChanged());
    for (const auto& gt : log.NewEnum())
        EXPECT_EQ(gt->GetChangedFlag(), csUnchanged) << gt->UniqueID().toStdString();
    EXPECT_EQ(rows().size(), 9) << "deleted entries are stored too";
    EXPECT_EQ(rows(813).size(), 1) << "other matches keep their rows";
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());

    cGameTimes loaded;
    loaded.Load(kMatch);
    EXPECT_FALSE(loaded.ColChanged());
    EXPECT_FALSE(loaded.LoadFailed());
    ASSERT_EQ(ids(loaded), ids(log));
    // The loaded log is sorted newest first, and its Nr values run 9 down to 1, as in the saved
    // log.
    EXPECT_EQ(nrs(loaded), (QList<qint16>{9, 8, 7, 6, 5, 4, 3, 2, 1}));
    // Both logs are in the same order, so the entries are compared field by field at equal
    // positions.
    for (qint32 i = 1; i <= log.Count(); ++i) {
        const auto& a = *log.Item(i);
        const auto& b = *loaded.Item(i);
        const std::string id = a.UniqueID().toStdString();
        EXPECT_EQ(b.ZeitTyp(), a.ZeitTyp()) << id;
        EXPECT_EQ(b.Zeit(), a.Zeit()) << id;
        EXPECT_EQ(b.PeriodeNr(), a.PeriodeNr()) << id;
        EXPECT_EQ(b.RealZeit(), a.RealZeit()) << id;
        EXPECT_EQ(b.Status(), a.Status()) << id;
        EXPECT_EQ(b.AktionsTyp(), a.AktionsTyp()) << id;
        EXPECT_EQ(b.IsDeleted(), a.IsDeleted()) << id;
        EXPECT_EQ(b.Transfered(), a.Transfered()) << id;
        EXPECT_EQ(b.LastTransfered(), a.LastTransfered()) << id;
        EXPECT_EQ(b.IsTransfered(), a.IsTransfered()) << id;
        EXPECT_EQ(b.IsNeverTransfered(), a.IsNeverTransfered()) << id;
        EXPECT_EQ(b.GetChangedFlag(), csUnchanged) << id;
    }
    EXPECT_EQ(loaded.Item(QStringLiteral("E5"))->LastUpdate(), QStringLiteral("*** Error (can't reach)"));
    EXPECT_EQ(loaded.Item(QStringLiteral("E1"))->LastUpdate(), QStringLiteral("2024-03-07 19:00:02"));
    EXPECT_EQ(loaded.Item(QStringLiteral("E2"))->LastUpdate(), cGameTime::ZeroDateText());

    // Loading replaces what the log held.
    loaded.Load(kMatch);
    // The count stays 9 instead of 18, so Load empties the log before reading.
    EXPECT_EQ(loaded.Count(), 9);
}

TEST_F(GameTimeLogTest, SaveRewritesOnlyWhenSomethingChangedAndMarksChangedEntriesForSending) {
    cGameTimes log;
    fillGame(log);
    log.Save(kMatch);
    cGameTimes loaded;
    loaded.Load(kMatch);
    // A change behind the log's back shows whether a save rewrote the rows.
    ASSERT_TRUE(DB().ExeSQL(QStringLiteral("UPDATE tbSpielZeit SET Periode = 7")));
    loaded.Save(kMatch);
    EXPECT_TRUE(rows().first().startsWith(QStringLiteral("1|0|7|"))) << "nothing changed: nothing written";

    const auto e1 = loaded.Item(QStringLiteral("E1"));
    e1->setLastUpdate(QStringLiteral("2024-03-07 19:00:02"));
    e1->SetIsTransfered();
    e1->setStatus(2);
    // The setters on the entry leave the log's flag false, so Save finds the changed entry by
    // itself.
    ASSERT_FALSE(loaded.ColChanged());
    loaded.Save(kMatch);
    EXPECT_FALSE(loaded.ColChanged());
    // Save makes LastTransfered equal Transfered, so the changed entry counts as not yet sent.
    EXPECT_EQ(e1->LastTransfered(), e1->Transfered()) << "a changed entry is sent again";
    EXPECT_FALSE(e1->IsTransfered());
    const QStringList stored = rows();
    // 19:00 local in winter is stored as 18:00:00 UTC. Status 2, action 1 and the LastUpdate text
    // are kept, with Transfered and LastTransfered both 1.
    EXPECT_EQ(stored.first(), QStringLiteral("1|0|1|2024-03-07 18:00:00|2|1|E1|2024-03-07 19:00:02|0|1|1"));
    EXPECT_EQ(stored.filter(QStringLiteral("|7|")).size(), 0) << "every row of the match was written again";

    // A removed entry leaves the table with the next save.
    loaded.Remove(QStringLiteral("E9"));
    loaded.Save(kMatch);
    EXPECT_EQ(rows().size(), 8);
}

TEST_F(GameTimeLogTest, SaveWritesTheRowsOfTheMatchItWasGiven) {
    cGameTimes log;
    fillGame(log);
    // Save writes under the number passed, not under the current match set up by the fixture.
    log.Save(900);
    EXPECT_EQ(rows(900).size(), 9);
    EXPECT_TRUE(rows(kMatch).isEmpty());
}

TEST_F(GameTimeLogTest, AFailedInsertRollsTheSaveBackAndTheNextSaveWritesAgain) {
    installRefusals();
    // Two ways an entry's row cannot be written: the database refuses it, or its statement cannot be built.
    struct Case {
        const char* what;
        std::function<void(cGameTime&)> spoil;
        std::function<void(cGameTime&)> mend;
    };
    const Case cases[] = {
        {"refused", [](cGameTime& gt) { gt.setZeit(9999); }, [](cGameTime& gt) { gt.setZeit(1000); }},
        {"no real time", [](cGameTime& gt) { gt.setRealZeit(QDateTime()); },
         [](cGameTime& gt) { gt.setRealZeit(at(19, 12)); }},
    };
    // Each case uses its own match number, 813 and then 814, so the rows of one case are not
    // counted in the other.
    qint32 match = kMatch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++match;
        MsgBoxService::clear();
        cGameTimes log;
        fillGame(log);
        log.Save(match);
        const QStringList saved = rows(match);
        ASSERT_EQ(saved.size(), 9);

        // E4 is spoiled and a new Start is added, so the failing save holds both an update and an
        // insert.
        const auto e4 = log.Item(QStringLiteral("E4"));
        c.spoil(*e4);
        const auto fresh = add(log, {GameTimeStart, 1100, at(19, 40), 1, GameActionStartStopp});
        log.Save(match);
        EXPECT_EQ(rows(match), saved) << "the stored rows are kept";
        EXPECT_TRUE(log.ColChanged());
        // The rollback gives back the states from before the save: the new entry stays new and
        // changed, and E4 stays changed.
        EXPECT_EQ(fresh->GetChangedFlag(), csNewChanged) << "states come back with the rollback";
        EXPECT_EQ(e4->GetChangedFlag(), csChanged);
        // The failed save shows a message box with resource text 5009.
        EXPECT_TRUE(MsgBoxService::shownPrompts().contains(LoadResString(5009)));

        // Once E4 is mended, the next save writes the nine old rows and the new one without a
        // message.
        c.mend(*e4);
        MsgBoxService::clear();
        log.Save(match);
        EXPECT_FALSE(log.ColChanged());
        EXPECT_EQ(rows(match).size(), 10);
        EXPECT_TRUE(MsgBoxService::shown().isEmpty());
    }
}

TEST_F(GameTimeLogTest, AFailedDeletionInsertsNothing) {
    installRefusals();
    cGameTimes log;
    fillGame(log);
    log.Save(kMatch);
    // A row in tbLock makes the trigger refuse every deletion of match rows, so Save fails at its
    // delete step.
    lockDeletions(true);
    // Changing E9's status makes the log need a save.
    log.Item(1)->setStatus(5);
    log.Save(kMatch);
    lockDeletions(false);
    EXPECT_EQ(rows().size(), 9) << "no row is stored twice";
    EXPECT_TRUE(log.ColChanged());
    // A failed deletion shows no 5009 prompt, unlike a failed insert.
    EXPECT_FALSE(MsgBoxService::shownPrompts().contains(LoadResString(5009)));
    // With deletions allowed again, the log is still marked changed, so this save writes the rows.
    log.Save(kMatch);
    EXPECT_FALSE(log.ColChanged());
    EXPECT_EQ(rows().size(), 9);
}

TEST_F(GameTimeLogTest, ARollbackOfTheCallersTransactionBringsTheStatesBack) {
    cGameTimes log;
    fillGame(log);
    {
        // Save runs inside a transaction opened by the caller.
        cDBTransaction outer;
        log.Save(kMatch);
        EXPECT_FALSE(log.ColChanged());
        EXPECT_EQ(log.Item(1)->GetChangedFlag(), csUnchanged);
        // Rolling back the outer transaction removes the rows and brings back the log's states
        // from before the save, as the checks below show.
        DB().Rollback(); // a later statement of the match's save failed
    }
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(log.ColChanged());
    EXPECT_EQ(log.Item(1)->GetChangedFlag(), csNewChanged);
    log.Save(kMatch);
    EXPECT_EQ(rows().size(), 9);

    // A log that is gone before the rollback is left alone.
    {
        cDBTransaction outer;
        // The log is destroyed while the transaction is still open. The rollback must then find
        // nothing to restore, and the rows of match 901 are gone.
        auto gone = std::make_unique<cGameTimes>();
        fillGame(*gone);
        gone->Save(901);
        gone.reset();
        DB().Rollback();
    }
    EXPECT_TRUE(rows(901).isEmpty());
}

TEST_F(GameTimeLogTest, LoadWithoutTheTableGivesAnEmptyLog) {
    ASSERT_TRUE(DB().ExeSQL(QStringLiteral("DROP TABLE tbSpielZeit")));
    cGameTimes log;
    // The entry added first shows that Load empties the log even when the table is missing, and
    // that this does not count as a failed load.
    add(log, {GameTimeStart, 0, at(19, 0)});
    log.Load(kMatch);
    EXPECT_EQ(log.Count(), 0);
    EXPECT_FALSE(log.ColChanged());
    EXPECT_FALSE(log.LoadFailed());
}

TEST_F(GameTimeLogTest, ALoadThatFailsHalfwayNeverReplacesTheStoredRows) {
    cGameTimes log;
    fillGame(log);
    log.Save(kMatch);
    // A RealZeitUTC that cannot be read makes the load fail partway through the rows.
    ASSERT_TRUE(
        DB().ExeSQL(QStringLiteral("UPDATE tbSpielZeit SET RealZeitUTC = 'garbage' WHERE UniqueID = 'E5'")));
    const QStringList stored = rows();

    cGameTimes loaded;
    loaded.Load(kMatch);
    EXPECT_TRUE(loaded.LoadFailed());
    EXPECT_TRUE(logLines().last().startsWith(QStringLiteral("cGameTimes: Load")))
        << logLines().last().toStdString();
    // Forcing the flag makes Save try to write. It must refuse, because the log holds only part of
    // the rows, and it logs a Save line instead.
    loaded.setColChanged(true);
    loaded.Save(kMatch);
    EXPECT_EQ(rows(), stored);
    EXPECT_TRUE(logLines().last().startsWith(QStringLiteral("cGameTimes: Save")))
        << logLines().last().toStdString();

    // With a readable time again, a second Load clears the failure mark and reads all nine rows.
    ASSERT_TRUE(DB().ExeSQL(QStringLiteral("UPDATE tbSpielZeit SET RealZeitUTC = #3/7/2024 18:13:00# WHERE "
                                           "UniqueID = 'E5'")));
    loaded.Load(kMatch);
    EXPECT_FALSE(loaded.LoadFailed());
    EXPECT_EQ(loaded.Count(), 9);
}

TEST_F(GameTimeLogTest, LoadKeepsTheFirstOfTwoRowsWithTheSameUniqueId) {
    // The keys 'DUP' and 'dup' differ only in case, and keys compare without case, so the second
    // row is rejected as a duplicate.
    for (const char* values :
         {"(812, 1, 0, #3/7/2024 18:00:00#, 'DUP', 1)", "(812, 2, 100, #3/7/2024 18:01:00#, "
                                                        "'dup', 2)"})
        ASSERT_TRUE(DB().ExeSQL(QStringLiteral("INSERT INTO tbSpielZeit (Spiel, ZeitTyp, Zeit, RealZeitUTC, "
                                               "UniqueID, Status) VALUES ") +
                                QString::fromLatin1(values)));
    cGameTimes log;
    log.Load(kMatch);
    ASSERT_EQ(log.Count(), 1);
    // The kept entry is the first row, inserted with ZeitTyp 1.
    EXPECT_EQ(log.Item(1)->ZeitTyp(), GameTimeStart);
    EXPECT_FALSE(log.LoadFailed());
    EXPECT_TRUE(logLines().join('\n').contains(QStringLiteral("cGameTime: AddItem (UniqueID=dup)")));
}

TEST_F(GameTimeLogTest, RealTimesAroundMidnightAndTheClockChangesAreStoredInUtc) {
    const struct {
        QDateTime local;
        const char* utc;
    } cases[] = {
        {local(2024, 3, 30, 23, 59, 50), "2024-03-30 22:59:50"},
        {local(2024, 3, 31, 0, 0, 10), "2024-03-30 23:00:10"},  // after midnight, before midnight in UTC
        {local(2024, 3, 31, 1, 59, 59), "2024-03-31 00:59:59"}, // last second of winter time
        {local(2024, 3, 31, 3, 0, 0), "2024-03-31 01:00:00"},   // first second of summer time
        {local(2024, 10, 27, 1, 59, 59), "2024-10-26 23:59:59"},
        {local(2024, 10, 27, 3, 0, 0), "2024-10-27 02:00:00"},
        {local(2024, 12, 31, 23, 59, 59), "2024-12-31 22:59:59"},
        {local(2025, 1, 1, 0, 0, 1), "2024-12-31 23:00:01"},
    };
    cGameTimes log;
    QStringList expected;
    int n = 0;
    // The cases are in time order, so T1 to T8 are oldest to newest. Prepending builds the
    // newest-first order the sort should give.
    for (const auto& c : cases) {
        const QString id = QStringLiteral("T%1").arg(++n);
        // Heartbeats without a game time sort by real time alone under incident input.
        add(log, {GameTimeHeartbeat, -1, c.local, 0, GameActionHeartbeat, false, cGameTime::ZeroDateText(), 0,
                  0, id});
        expected.prepend(id);
    }
    log.SortByTime();
    EXPECT_EQ(ids(log), expected) << "newest first across midnight and the year's end";
    log.Save(kMatch);
    // With single-digit keys, UniqueID order matches the order of the cases.
    const QStringList utc = query(QStringLiteral("SELECT RealZeitUTC FROM tbSpielZeit ORDER BY UniqueID"));
    QStringList want;
    for (const auto& c : cases)
        want << QString::fromUtf8(c.utc);
    EXPECT_EQ(utc, want);

    cGameTimes loaded;
    loaded.Load(kMatch);
    EXPECT_EQ(ids(loaded), expected);
    for (const auto& c : cases) {
        // The pointer difference plus one gives the case's 1-based number, which rebuilds its key.
        const auto gt = loaded.Item(QStringLiteral("T%1").arg(&c - cases + 1));
        // Date and time are compared separately, and both are the local values, so Load converts
        // the stored UTC back to local time.
        EXPECT_EQ(gt->RealZeit().date(), c.local.date()) << c.utc;
        EXPECT_EQ(gt->RealZeit().time(), c.local.time()) << c.utc;
    }
}
