// The game-time record: change states, transfer states, its three statements and writing a single entry.
#include "events/GameTimeDb.h"

#include <functional>

namespace {

// Every statement and stored row below is keyed by this one UniqueID, so the UPDATE and DELETE
// built later find the row that the insert wrote.
const QString kId = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");

// A goal incident at 05:02 of the first period, recorded on 7 March 2024 at 19:30:05 (18:30:05 UTC), sent
// once with the stamp 19:31.
void fill(cGameTime& gt) {
    // Going through the content setters turns a fresh record from csNew into csNewChanged, which
    // Save reads as a record to insert.
    gt.setZeitTyp(GameTimeIncident);
    gt.setZeit(502);
    gt.setPeriodeNr(1);
    gt.setRealZeit(QDateTime(QDate(2024, 3, 7), QTime(19, 30, 5)));
    gt.setStatus(1);
    gt.setAktionsTyp(GameActionGoal);
    gt.setUniqueID(kId);
    gt.setLastUpdate(QStringLiteral("2024-03-07 19:31:00"));
    // Transfered 1 against LastTransfered 0, together with the parsable stamp above, makes a
    // filled record count as sent.
    gt.setTransfered(1);
    gt.setLastTransfered(0);
}

} // namespace

// TEST_F cases use this fixture for the database helpers it inherits, such as rows(),
// installRefusals(), lockDeletions() and logLines(); the plain TEST cases run without a database.
class GameTimeRecordTest : public GameTimeDb {};

TEST(GameTimeRecord, ChangeStateFollowsTheGuardedRules) {
    // Each row is stored state, written state and result. setChanged does not simply overwrite:
    // csChanged on csNew gives csNewChanged, csNewChanged on csDelete keeps csDelete, and the
    // value 5, which is no state, leaves csNew as it was.
    const struct {
        quint8 stored, written, expected;
    } cases[] = {
        {csNew, csChanged, csNewChanged},    {csNewChanged, csChanged, csNewChanged},
        {csUnchanged, csChanged, csChanged}, {csChanged, csChanged, csChanged},
        {csDelete, csChanged, csChanged},    {csDelete, csNewChanged, csDelete},
        {csUnchanged, csNew, csNew},         {csNewChanged, csUnchanged, csUnchanged},
        {csChanged, csDelete, csDelete},     {csNew, 5, csNew},
    };
    for (const auto& c : cases) {
        cGameTime gt;
        // SetChangedFlag stores the state as given, so each row starts from its stored value;
        // setChanged is the guarded write being checked.
        gt.SetChangedFlag(c.stored);
        gt.setChanged(c.written);
        EXPECT_EQ(gt.GetChangedFlag(), c.expected) << int(c.stored) << " <- " << int(c.written);
    }
    cGameTime gt;
    // A default-built record starts as new.
    EXPECT_EQ(gt.GetChangedFlag(), csNew);
    // The first content change of a new record gives csNewChanged, which keeps the record on the
    // insert path.
    gt.setZeit(100);
    EXPECT_EQ(gt.GetChangedFlag(), csNewChanged);
    EXPECT_EQ(gt.Changed(), csNew) << "new and changed reads as new";
}

TEST(GameTimeRecord, OnlyTheContentSettersMarkAndOnlyWhenTheValueChanges) {
    // The last field says whether the write should mark. The seven content setters set csChanged,
    // while Nr, the two counters, LastUpdate and IsDeleted leave the state alone.
    const struct {
        const char* name;
        std::function<void(cGameTime&)> write;
        bool marks;
    } writes[] = {
        {"ZeitTyp", [](cGameTime& g) { g.setZeitTyp(2); }, true},
        {"Zeit", [](cGameTime& g) { g.setZeit(-1); }, true},
        {"PeriodeNr", [](cGameTime& g) { g.setPeriodeNr(3); }, true},
        {"RealZeit", [](cGameTime& g) { g.setRealZeit(QDateTime(QDate(2024, 3, 7), QTime(19, 30, 6))); },
         true},
        {"Status", [](cGameTime& g) { g.setStatus(2); }, true},
        {"UniqueID", [](cGameTime& g) { g.setUniqueID(QStringLiteral("X")); }, true},
        {"AktionsTyp", [](cGameTime& g) { g.setAktionsTyp(GameActionPenalty); }, true},
        {"Nr", [](cGameTime& g) { g.setNr(9); }, false},
        {"Transfered", [](cGameTime& g) { g.setTransfered(4); }, false},
        {"LastTransfered", [](cGameTime& g) { g.setLastTransfered(4); }, false},
        {"LastUpdate", [](cGameTime& g) { g.setLastUpdate(QStringLiteral("-")); }, false},
        {"IsDeleted", [](cGameTime& g) { g.setIsDeleted(true); }, false},
    };
    for (const auto& w : writes) {
        cGameTime gt;
        fill(gt);
        // The state is reset before each write, so the mark that is seen comes from that write
        // alone.
        gt.SetChangedFlag(csUnchanged);
        w.write(gt);
        EXPECT_EQ(gt.GetChangedFlag(), w.marks ? csChanged : csUnchanged) << w.name;
        // Writing the value that is already stored must not mark, so a save of an unchanged record
        // writes nothing.
        gt.SetChangedFlag(csUnchanged);
        w.write(gt); // the same value again
        EXPECT_EQ(gt.GetChangedFlag(), csUnchanged) << w.name;
    }
    // Milliseconds are not kept, so a time within the same second is the stored value.
    cGameTime gt;
    fill(gt);
    gt.SetChangedFlag(csUnchanged);
    gt.setRealZeit(QDateTime(QDate(2024, 3, 7), QTime(19, 30, 5, 700)));
    EXPECT_EQ(gt.GetChangedFlag(), csUnchanged);
    // The stored time is cut to whole seconds, which is why the 700 ms write above compared equal.
    EXPECT_EQ(gt.RealZeit().time(), QTime(19, 30, 5));
}

TEST(GameTimeRecord, DeletingMarksForSendingOnceAndRestoringDoesNot) {
    cGameTime gt;
    fill(gt);
    // Counters 3 and 1 differ, so the copy made by the deletion below can be seen.
    gt.setTransfered(3);
    gt.setLastTransfered(1);
    gt.setIsDeleted(true);
    // Deleting a record that is not yet deleted copies Transfered into LastTransfered, here 3.
    // IsTransfered then reads the record as waiting to be sent again.
    EXPECT_EQ(gt.LastTransfered(), 3);
    gt.setLastTransfered(1);
    gt.setIsDeleted(true); // already deleted: no second mark
    EXPECT_EQ(gt.LastTransfered(), 1);
    gt.setIsDeleted(false);
    // Restoring the record copies nothing, so LastTransfered keeps the 1 written before.
    EXPECT_EQ(gt.LastTransfered(), 1);
    EXPECT_FALSE(gt.IsDeleted());
}

TEST(GameTimeRecord, TransferStateFollowsLastUpdateAndTheCounters) {
    const struct {
        const char* lastUpdate;
        qint16 transfered, lastTransfered;
        // transferredNow and never are the expected IsTransfered and IsNeverTransfered. A stamp
        // can leave both false.
        bool transferredNow, never;
    } cases[] = {
        {"1899-12-30 00:00:00", 1, 0, false, true}, // the zero date, whatever the counters say
        {"00:00:00", 5, 0, false, true},            // the zero date as a time of day alone
        {"30.12.1899", 1, 0, false, true},
        {"-", 0, 0, false, true},
        {"", 1, 0, false, false},
        {"*** Error (timeout)", 1, 0, false, false},
        {"*** Error (2024-03-07 19:31:00)", 1, 0, false, false},
        {"2024-03-07 19:31:00", 1, 0, true, false},
        {"2024-03-07 19:31:00", 1, 1, false, false}, // marked to be sent again
        {"2024-03-07T19:31:00", 2, 1, true, false},
        {"7.3.2024 19:31:00", 1, 0, true, false},
        {"2024-03-07", 1, 0, true, false},
        {" 2024-03-07 19:31:00 ", 1, 0, true, false}, // blanks around the stamp
        {"2024-02-30 19:31:00", 1, 0, false, false},  // no such day
        {"2024-03-07 19:61:00", 1, 0, false, false},
        {"2024-03-07x19:31:00", 1, 0, false, false},
    };
    // Zero-date forms and "-" mean never sent, whatever the counters hold. A parsable stamp counts
    // as sent with counters 1/0 or 2/1 but not with 1/1. "*** Error" texts and invalid dates, such
    // as 30 February or minute 61, are neither sent nor never sent.
    for (const auto& c : cases) {
        cGameTime gt;
        gt.setLastUpdate(QString::fromUtf8(c.lastUpdate));
        gt.setTransfered(c.transfered);
        gt.setLastTransfered(c.lastTransfered);
        EXPECT_EQ(gt.IsTransfered(), c.transferredNow) << c.lastUpdate;
        EXPECT_EQ(gt.IsNeverTransfered(), c.never) << c.lastUpdate;
    }
}

TEST(GameTimeRecord, NotAssignedIncidentsWaitForTheirEventUnlessTheyAreStatusChangesOrHighlights) {
    const QString sent = QStringLiteral("2024-03-07 19:31:00");
    const struct {
        quint8 typ;
        qint16 zeit;
        quint8 action;
        bool deleted;
        bool sent;
        // In these rows notAssigned holds only for an incident at Zeit -1 that is neither deleted
        // nor sent. Such an incident can be sent only when its action is a status change or a
        // highlight. Start and heartbeat entries at -1 do not count as not assigned.
        bool notAssigned, canBeSent;
    } cases[] = {
        {GameTimeIncident, -1, GameActionGoal, false, false, true, false},
        {GameTimeIncident, -1, GameActionNone, false, false, true, false},
        {GameTimeIncident, -1, GameActionStatus, false, false, true, true},
        {GameTimeIncident, -1, GameActionHighlight, false, false, true, true},
        {GameTimeIncident, -1, GameActionStatus, false, true, false,
         true}, // once sent, it is no longer waiting
        {GameTimeIncident, -1, GameActionGoal, true, false, false, true},
        {GameTimeIncident, 502, GameActionGoal, false, false, false, true},
        {GameTimeStart, -1, GameActionStartStopp, false, false, false, true},
        {GameTimeHeartbeat, -1, GameActionHeartbeat, false, false, false, true},
    };
    for (const auto& c : cases) {
        cGameTime gt;
        gt.setZeitTyp(c.typ);
        gt.setZeit(c.zeit);
        gt.setAktionsTyp(c.action);
        gt.setIsDeleted(c.deleted);
        // ZeroDateText is the never-sent stamp. The sent rows get a real stamp with Transfered 1
        // and LastTransfered 0 instead, which IsTransfered accepts.
        gt.setLastUpdate(c.sent ? sent : cGameTime::ZeroDateText());
        gt.setTransfered(c.sent ? 1 : 0);
        gt.setLastTransfered(0);
        EXPECT_EQ(gt.IsNotAssigned(), c.notAssigned) << int(c.typ) << "/" << c.zeit << "/" << int(c.action);
        EXPECT_EQ(gt.CanBeTransfered(), c.canBeSent) << int(c.typ) << "/" << c.zeit << "/" << int(c.action);
    }
}

TEST(GameTimeRecord, TransferCycleOfAnEntry) {
    cGameTime gt;
    fill(gt);
    gt.setLastUpdate(cGameTime::ZeroDateText());
    gt.setTransfered(0);
    gt.setLastTransfered(0);
    EXPECT_TRUE(gt.IsNeverTransfered());
    EXPECT_FALSE(gt.IsTransfered());

    // Sent: the service's stamp, then the counters.
    gt.setLastUpdate(QStringLiteral("2024-03-07 19:31:02"));
    // SetIsTransfered moves Transfered into LastTransfered and adds one to Transfered, so 0/0
    // becomes 1/0 here.
    gt.SetIsTransfered();
    EXPECT_EQ(gt.Transfered(), 1);
    EXPECT_EQ(gt.LastTransfered(), 0);
    EXPECT_TRUE(gt.IsTransfered());
    EXPECT_FALSE(gt.IsNeverTransfered());

    // Changed: to be sent again.
    gt.SetToTransfer();
    // SetToTransfer copies Transfered into LastTransfered, giving 1/1, which no longer counts as
    // sent.
    EXPECT_FALSE(gt.IsTransfered());

    // A failed send: neither sent nor never sent.
    gt.setLastUpdate(QStringLiteral("*** Error (503)"));
    EXPECT_FALSE(gt.IsTransfered());
    EXPECT_FALSE(gt.IsNeverTransfered());

    gt.setLastUpdate(QStringLiteral("2024-03-07 19:32:10"));
    // From 1/1 the increment gives Transfered 2 and LastTransfered 1, and the new stamp parses, so
    // the record counts as sent again.
    gt.SetIsTransfered();
    EXPECT_EQ(gt.Transfered(), 2);
    EXPECT_EQ(gt.LastTransfered(), 1);
    EXPECT_TRUE(gt.IsTransfered());

    // Deleting marks it again, so the deletion is sent.
    gt.setIsDeleted(true);
    EXPECT_FALSE(gt.IsTransfered());
}

TEST(GameTimeRecord, AssignSetsTheTimeKeepsASetActionAndTakesBackTheDeletion) {
    cGameTime gt;
    gt.setZeitTyp(GameTimeIncident);
    gt.setZeit(-1);
    gt.setIsDeleted(true);
    // Assign sets the time and takes back the deletion. On this record, which has no action yet,
    // it also takes the given action.
    gt.Assign(1234, GameActionPenalty);
    EXPECT_EQ(gt.Zeit(), 1234);
    EXPECT_EQ(gt.AktionsTyp(), GameActionPenalty);
    EXPECT_FALSE(gt.IsDeleted());
    // A second Assign moves the time only; the penalty set before stays.
    gt.Assign(1300, GameActionGoalie);
    EXPECT_EQ(gt.Zeit(), 1300);
    EXPECT_EQ(gt.AktionsTyp(), GameActionPenalty);
}

TEST_F(GameTimeRecordTest, StatementsWriteUtcTimesDateLiteralsAndQuotedTexts) {
    cGameTime gt;
    fill(gt);
    // The insert takes the match number as its first value. Times are written as #month/day/year
    // h:m:s# without zero padding. RealZeit is converted to UTC, so 19:30:05 becomes 18:30:05,
    // while the LastUpdate stamp is written as it stands. IsDeleted false is written as 0.
    EXPECT_EQ(
        gt.InsertSql(812),
        "INSERT INTO tbSpielZeit ( Spiel, ZeitTyp, Zeit, Periode, RealZeitUTC, Status, AktionsTyp, UniqueID, "
        "LastUpdate, IsDeleted, Transfered, LastTransfered) VALUES (812,3,502,1,#3/7/2024 18:30:5#,1,3,'" +
            kId + "',#3/7/2024 19:31:0#,0,1,0)");
    // The UPDATE writes every column except UniqueID, which is the key in the WHERE clause.
    EXPECT_EQ(gt.UpdateSql(),
              "UPDATE tbSpielZeit SET ZeitTyp = 3,Zeit = 502,Periode = 1,RealZeitUTC = #3/7/2024 "
              "18:30:5#,Status = 1,AktionsTyp = 3,LastUpdate = #3/7/2024 19:31:0#,IsDeleted = "
              "0,Transfered = 1,LastTransfered = 0 WHERE UniqueID = '" +
                  kId + "'");
    EXPECT_EQ(gt.DeleteSql(), "DELETE FROM tbSpielZeit WHERE UniqueID = '" + kId + "'");

    // A text LastUpdate is a literal with its quotes doubled; a deleted entry writes -1; summer time is
    // two hours ahead of UTC.
    gt.setLastUpdate(QStringLiteral("*** Error (can't reach)"));
    gt.setIsDeleted(true);
    gt.setZeit(-1);
    // 00:05:09 local time in July is 22:05:09 UTC on the day before, so the literal reads
    // #6/30/2024 22:5:9#.
    gt.setRealZeit(QDateTime(QDate(2024, 7, 1), QTime(0, 5, 9)));
    // LastTransfered is now 1 because setIsDeleted copied Transfered into it. IsDeleted true is
    // written as -1.
    EXPECT_EQ(
        gt.InsertSql(812),
        "INSERT INTO tbSpielZeit ( Spiel, ZeitTyp, Zeit, Periode, RealZeitUTC, Status, AktionsTyp, UniqueID, "
        "LastUpdate, IsDeleted, Transfered, LastTransfered) VALUES (812,3,-1,1,#6/30/2024 22:5:9#,1,3,'" +
            kId + "','*** Error (can''t reach)',-1,1,1)");
    EXPECT_TRUE(
        gt.UpdateSql().contains(QStringLiteral(",LastUpdate = '*** Error (can''t reach)',IsDeleted = -1,")));
}

TEST_F(GameTimeRecordTest, SaveWritesTheSingleEntryByItsState) {
    cGameTime gt;
    // A record still in csNew has had no content set, so Save skips it.
    gt.Save(); // a new, empty entry is not written
    EXPECT_TRUE(rows().isEmpty());

    fill(gt);
    ASSERT_EQ(gt.GetChangedFlag(), csNewChanged);
    gt.Save();
    EXPECT_EQ(gt.GetChangedFlag(), csUnchanged);
    // rows() lists the columns without Spiel. RealZeit is stored as the UTC time and LastUpdate as
    // given.
    EXPECT_EQ(rows(), QStringList{"3|502|1|2024-03-07 18:30:05|1|3|" + kId + "|2024-03-07 19:31:00|0|1|0"});

    gt.setZeit(1234);
    // LastUpdate alone would not mark the record. The time change puts it in csChanged, so Save
    // runs an UPDATE that also carries the error text.
    gt.setLastUpdate(QStringLiteral("*** Error (can't reach)"));
    ASSERT_EQ(gt.GetChangedFlag(), csChanged);
    gt.Save();
    EXPECT_EQ(gt.GetChangedFlag(), csUnchanged);
    EXPECT_EQ(rows(),
              QStringList{"3|1234|1|2024-03-07 18:30:05|1|3|" + kId + "|*** Error (can't reach)|0|1|0"});

    gt.Save(); // unchanged: nothing written
    EXPECT_EQ(rows().size(), 1);

    // Delete removes the row but leaves the record in csDelete rather than csUnchanged.
    gt.Delete();
    EXPECT_EQ(gt.GetChangedFlag(), csDelete) << "a deleted entry stays in state 4";
    EXPECT_TRUE(rows().isEmpty());
    // None of these saves showed a message box.
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

TEST_F(GameTimeRecordTest, SaveTransferStateWritesTheTransferColumnsWithoutMarking) {
    cGameTime gt;
    fill(gt);
    // Not written yet: the whole entry is inserted.
    gt.SetIsTransfered();
    ASSERT_TRUE(gt.SaveTransferState());
    EXPECT_EQ(gt.GetChangedFlag(), csUnchanged);
    EXPECT_EQ(rows(), QStringList{"3|502|1|2024-03-07 18:30:05|1|3|" + kId + "|2024-03-07 19:31:00|0|2|1"});
    // Unchanged: only LastUpdate and the counters, the state stays.
    gt.setLastUpdate(QStringLiteral("*** Error (ERROR)"));
    // SetToTransfer makes the counters 2/2. With the record unchanged, only LastUpdate and the
    // counters are updated.
    gt.SetToTransfer();
    ASSERT_TRUE(gt.SaveTransferState());
    EXPECT_EQ(gt.GetChangedFlag(), csUnchanged);
    EXPECT_EQ(rows(), QStringList{"3|502|1|2024-03-07 18:30:05|1|3|" + kId + "|*** Error (ERROR)|0|2|2"});
    // Changed in memory: written whole.
    gt.setZeit(777);
    // The time change marks csChanged, so the whole row is written, Zeit 777 included. The state
    // ends at csUnchanged without a new mark.
    gt.setLastUpdate(QStringLiteral("2024-03-07 19:40:00"));
    ASSERT_TRUE(gt.SaveTransferState());
    EXPECT_EQ(gt.GetChangedFlag(), csUnchanged);
    EXPECT_EQ(rows(), QStringList{"3|777|1|2024-03-07 18:30:05|1|3|" + kId + "|2024-03-07 19:40:00|0|2|2"});
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

TEST_F(GameTimeRecordTest, UpdateInsertsWithTheGivenOrTheOpenMatch) {
    cGameTime gt;
    fill(gt);
    // Without an argument the row goes to kMatch.
    EXPECT_TRUE(gt.Update());
    EXPECT_EQ(gt.GetChangedFlag(), csUnchanged);
    EXPECT_EQ(rows(kMatch).size(), 1);
    // A new UniqueID keeps the second row apart from the first; that row is written under match
    // 900.
    gt.setUniqueID(QStringLiteral("OTHER"));
    EXPECT_TRUE(gt.Update(900));
    EXPECT_EQ(rows(900).size(), 1);
}

TEST_F(GameTimeRecordTest, AFailedStatementShowsTheMessageAndKeepsTheState) {
    // After installRefusals, a record with Zeit 9999 is refused while Zeit 502 is accepted, as the
    // checks below show.
    installRefusals();
    cGameTime gt;
    fill(gt);
    gt.setZeit(9999);
    gt.Save();
    // A failed save shows the message and keeps csNewChanged, so the insert is tried again.
    EXPECT_EQ(gt.GetChangedFlag(), csNewChanged);
    EXPECT_TRUE(MsgBoxService::shownPrompts().contains(LoadResString(5009)));
    EXPECT_TRUE(rows().isEmpty());

    MsgBoxService::clear();
    // Update reports the same failure as false and shows the same message.
    EXPECT_FALSE(gt.Update());
    EXPECT_EQ(gt.GetChangedFlag(), csNewChanged);
    EXPECT_TRUE(MsgBoxService::shownPrompts().contains(LoadResString(5009)));

    gt.setZeit(502);
    gt.Save();
    ASSERT_EQ(rows().size(), 1);
    gt.setZeit(9999);
    MsgBoxService::clear();
    gt.Save();
    EXPECT_EQ(gt.GetChangedFlag(), csChanged) << "the next save tries again";
    // The stored row still holds the old time 502.
    EXPECT_TRUE(rows().first().startsWith(QStringLiteral("3|502|")));

    // With deletions locked the DELETE fails, so the record stays in csDelete and the row stays.
    // The Save after unlocking repeats the delete.
    lockDeletions(true);
    gt.Delete();
    EXPECT_EQ(gt.GetChangedFlag(), csDelete);
    EXPECT_EQ(rows().size(), 1);
    lockDeletions(false);
    gt.Save();
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(GameTimeRecordTest, AnErrorWhileTheStatementIsBuiltIsLoggedWithTheStatementAndLastUpdate) {
    cGameTime gt;
    fill(gt);
    // A null QDateTime has no UTC form, so building the statement fails before any SQL exists. The
    // log line then shows an empty SQL and the LastUpdate value.
    gt.setRealZeit(QDateTime()); // no real time: no UTC form
    gt.Save();
    EXPECT_EQ(gt.GetChangedFlag(), csNewChanged);
    EXPECT_TRUE(MsgBoxService::shownPrompts().contains(LoadResString(5009)));
    const QStringList log = logLines();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(
        log.last().startsWith(QStringLiteral("cGameTime: Save (SQL='', LastUpdate='2024-03-07 19:31:00')")))
        << log.last().toStdString();
}
