// The common behaviour of the per-side event lists, shown on a small list of test records: nested
// transactions, saving a side as delete-and-insert with rollback, sorting by the zero-filled key text, Index
// numbering.
#include "core/Seams.h"
#include "db/DbTestHome.h"
#include "events/cEventList.h"

#include <gtest/gtest.h>

namespace {

// A minimal record for cEventList. setZeit marks it changed only when the value differs, and
// Update clears the mark only when InsertEventRow reports success. Update writes the Index it is
// given, not mIndex.
class TestRec {
public:
    qint32 Zeit() const { return mZeit; }
    void setZeit(qint32 n) {
        if (n != mZeit) {
            mZeit = n;
            mChanged = true;
        }
    }
    qint32 Index() const { return mIndex; }
    void setIndex(qint32 n) { mIndex = n; }
    bool Changed() const { return mChanged; }
    void Update(qint32 index) {
        if (InsertEventRow(QStringLiteral("TestRec"), [&] {
                // Zeit -7 makes the statement builder throw, so a save can fail before any SQL
                // runs.
                if (mZeit == -7)
                    throw VbError(6, QStringLiteral("Overflow"));
                return QStringLiteral("INSERT INTO tbT ( Team, Index, Zeit) VALUES (%1,%2,%3)")
                    .arg(team)
                    .arg(index)
                    .arg(mZeit);
            }))
            mChanged = false;
    }
    // Written to the Team column; it stays -1, so saved rows land on the side Team<>0.
    int team = -1;

private:
    qint32 mZeit = 0;
    qint32 mIndex = 0;
    bool mChanged = false;
};

class TestList : public cEventList<TestRec> {
public:
    // An index given by the caller is read through its text; without one, NewIndex picks it.
    Ptr Add(qint32 zeit, const QVariant& index = QVariant()) {
        auto r = std::make_shared<TestRec>();
        r->setZeit(zeit);
        r->setIndex(index.isValid() ? index.toString().toInt() : NewIndex());
        return Append(r, QString());
    }
    // Copies Zeit and Index into a new record through Add.
    Ptr AddItem(const TestRec& rec) override { return Add(rec.Zeit(), rec.Index()); }
    // bTeam true selects rows with Team other than 0. Loaded records get index 0 and take their
    // order from the Index column.
    void Load(bool bTeam) {
        LoadRows(QStringLiteral("SELECT Zeit FROM tbT WHERE Team") + (bTeam ? "<>0" : "=0") +
                     " ORDER BY Index",
                 [&](const RecordsetRow& field) { return Add(field("Zeit").toInt(), 0) != nullptr; });
    }
    void SortByTime() {
        SortByKey([](const TestRec& r) { return r.Zeit(); });
    }

protected:
    // deleteThrows lets a test make the side's delete fail before any insert.
    void Delete(bool bTeam, qint32) override {
        if (deleteThrows)
            throw VbError(VbErr::PathFileAccess);
        DB().ExeSQL(QStringLiteral("DELETE * FROM tbT WHERE Team") + (bTeam ? "<>0" : "=0"));
    }
    QString ClassName() const override { return QStringLiteral("TestList"); }

public:
    bool deleteThrows = false;
};

// The Zeit values in list order, for comparing whole lists at once.
QList<qint32> times(const TestList& l) {
    QList<qint32> out;
    for (const auto& r : l.NewEnum())
        out.append(r->Zeit());
    return out;
}

} // namespace

class EventListTest : public DbTestHome {
protected:
    void SetUp() override {
        DbTestHome::SetUp();
        // Zeit above 5000 is refused, so a test can make one insert fail halfway through a save.
        makeDb(QStringLiteral("Vellacor.db"),
               {QStringLiteral("CREATE TABLE tbT (Team INTEGER, [Index] INTEGER, Zeit INTEGER CHECK (Zeit <= "
                               "5000))"),
                QStringLiteral("INSERT INTO tbT VALUES (-1, 1, 100), (-1, 2, 200), (0, 1, 300)")});
        DB().sPathToDB = home();
        DB().sDBName = QStringLiteral("Vellacor.db");
        // Each test works on slot 0 of a freshly connected database.
        ASSERT_EQ(DB().Connect(), 0);
    }
    void TearDown() override {
        // Released, so the next test gets a fresh database object.
        ReleaseDB();
        DbTestHome::TearDown();
    }
    static QStringList rows() {
        // Rows come back as "Team|Index|Zeit", ordered by side and position.
        return query(QStringLiteral("SELECT Team, Index, Zeit FROM tbT ORDER BY Team, Index"));
    }
};

TEST_F(EventListTest, NestedTransactionsCommitOnlyAtTheOutermostLevelAndAFailureRollsBackEverything) {
    const QStringList before = rows();
    {
        cDBTransaction outer;
        ASSERT_TRUE(DB().InTransaction());
        ASSERT_TRUE(DB().ExeSQL(QStringLiteral("DELETE * FROM tbT WHERE Team=0")));
        {
            cDBTransaction inner;
            ASSERT_TRUE(DB().ExeSQL(QStringLiteral("INSERT INTO tbT VALUES (0, 1, 400)")));
            // The inner Commit succeeds but writes nothing yet: the outer transaction is still
            // open.
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(DB().InTransaction());
        // The CHECK refuses 9999. That failure marks the whole transaction, so outer.Commit
        // returns false and rolls back the delete and the inner insert too.
        EXPECT_FALSE(DB().ExeSQL(QStringLiteral("INSERT INTO tbT VALUES (0, 2, 9999)")));
        EXPECT_TRUE(DB().TransactionFailed());
        EXPECT_FALSE(outer.Commit());
    }
    EXPECT_FALSE(DB().InTransaction());
    EXPECT_EQ(rows(), before);

    {
        cDBTransaction dropped; // leaves scope without Commit
        ASSERT_TRUE(DB().ExeSQL(QStringLiteral("DELETE * FROM tbT")));
    }
    EXPECT_EQ(rows(), before);

    {
        cDBTransaction tx;
        ASSERT_TRUE(DB().ExeSQL(QStringLiteral("INSERT INTO tbT VALUES (0, 2, 500)")));
        // A committed outermost transaction keeps its insert: one row more.
        EXPECT_TRUE(tx.Commit());
    }
    EXPECT_EQ(rows().size(), before.size() + 1);
}

TEST_F(EventListTest, SaveRewritesTheSideOnlyWhenSomethingChangedAndKeepsTheRowsWhenAnInsertFails) {
    TestList home;
    home.Load(true);
    EXPECT_EQ(times(home), (QList<qint32>{100, 200}));
    EXPECT_FALSE(home.ColChanged());
    EXPECT_FALSE(home.LoadFailed());
    // Loaded records are marked by their setters: the first save rewrites the side with positions as Index.
    home.Save(true, 1);
    EXPECT_FALSE(home.ColChanged());
    const QStringList saved = rows();
    // Index is written as list positions 1 and 2; the Team=0 row is untouched.
    EXPECT_EQ(saved, (QStringList{"-1|1|100", "-1|2|200", "0|1|300"}));

    home.Save(true, 1); // nothing changed: nothing written
    EXPECT_EQ(rows(), saved);

    // Add marks the list changed, so the next save rewrites the side.
    home.Add(9999); // refused by the table
    MsgBoxService::clear();
    home.Save(true, 1);
    // The side's delete and its inserts are undone together, and a message with resource string
    // 5009 is shown.
    EXPECT_EQ(rows(), saved) << "a failed insert must not leave the side deleted";
    EXPECT_TRUE(home.ColChanged()) << "the next save must try again";
    EXPECT_TRUE(MsgBoxService::shownPrompts().contains(LoadResString(5009)));

    // Item is 1-based: item 3 is the record just added.
    home.Item(3)->setZeit(-7); // its statement cannot even be built
    home.Save(true, 1);
    EXPECT_EQ(rows(), saved);
    EXPECT_TRUE(home.ColChanged());

    home.Item(3)->setZeit(300);
    home.Save(true, 1);
    EXPECT_FALSE(home.ColChanged());
    const QStringList four{"-1|1|100", "-1|2|200", "-1|3|300", "0|1|300"};
    EXPECT_EQ(rows(), four);

    // A delete that gives out fails the save: nothing is written on top of the side's rows.
    home.Item(3)->setZeit(400);
    home.deleteThrows = true;
    // The failure is logged under the class name and method, and the list stays marked.
    home.Save(true, 1);
    home.deleteThrows = false;
    EXPECT_EQ(rows(), four);
    EXPECT_TRUE(home.ColChanged());
    EXPECT_TRUE(logLines().last().startsWith(QStringLiteral("TestList: Delete")))
        << logLines().last().toStdString();

    // With no records, Save deletes the side and inserts nothing.
    home.RemoveAll();
    home.Save(true, 1);
    EXPECT_EQ(rows(), (QStringList{"0|1|300"}));

    // Saved inside a transaction that fails afterwards: the rows come back and the list is marked again.
    home.Add(100);
    {
        cDBTransaction outer;
        home.Save(true, 1);
        EXPECT_FALSE(home.ColChanged());
        EXPECT_FALSE(DB().ExeSQL(QStringLiteral("INSERT INTO tbT VALUES (0, 9, 9999)")));
        EXPECT_FALSE(outer.Commit());
    }
    EXPECT_EQ(rows(), (QStringList{"0|1|300"}));
    // Rolling back the outer transaction also marks the list changed again, since its saved rows
    // are gone.
    EXPECT_TRUE(home.ColChanged());
}

TEST_F(EventListTest, AListGoneBeforeTheCallersRollbackIsLeftAlone) {
    const QStringList before = rows();
    {
        cDBTransaction outer;
        {
            TestList gone;
            gone.Add(100);
            gone.Save(true, 1);
        }
        EXPECT_FALSE(DB().ExeSQL(QStringLiteral("INSERT INTO tbT VALUES (0, 9, 9999)")));
        // The list was destroyed inside the transaction before the rollback ran.
        EXPECT_FALSE(outer.Commit()); // the list's undo action must not touch the freed list
    }
    EXPECT_EQ(rows(), before);
}

TEST_F(EventListTest, SortOrdersByZeroFilledKeyTextThenPositionTextAndRenumbers) {
    TestList l;
    // Equal keys at positions 2 and 10: "00500;10" sorts before "00500;2". -1 pads to "000-1".
    const QList<qint32> zeit{900, 500, 700, 700, 700, 700, 700, 700, 700, 500, 0, -1};
    for (qint32 z : zeit)
        l.Add(z);
    const auto before2 = l.Item(2);
    const auto before10 = l.Item(10);
    l.setColChanged(false);
    // Sorting marks the list changed.
    l.SortByTime();
    EXPECT_TRUE(l.ColChanged());
    EXPECT_EQ(times(l), (QList<qint32>{-1, 0, 500, 500, 700, 700, 700, 700, 700, 700, 700, 900}));
    // Index is renumbered 1..Count in the new order.
    for (qint32 i = 1; i <= l.Count(); ++i)
        EXPECT_EQ(l.Item(i)->Index(), i);
    // Item(3) carries the values that stood at position 10, but it is a new record object.
    EXPECT_NE(l.Item(3), before10) << "sorting makes new record objects";
    EXPECT_NE(l.Item(4), before2);
    // GetIndex gives the position of an existing item and -1 for one beyond the list.
    EXPECT_EQ(l.GetIndex(4), 4);
    EXPECT_EQ(l.GetIndex(99), -1);

    TestList empty;
    empty.SortByTime();
    // Sorting an empty list leaves it unmarked.
    EXPECT_FALSE(empty.ColChanged());
}
