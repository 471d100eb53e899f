// The protest of one side: its change states, the statement each state writes, the numbering of new rows
// (an empty table included), failures that keep the state for the next save, and round trips through a real
// database.
#include "core/Seams.h"
#include "core/VbError.h"
#include "events/cProtest.h"
#include "model/ChangeState.h"
#include "model/ModelDb.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// Match and team of the protest under test; kOtherTeam is the other side of the same match, whose
// row must stay as it is.
constexpr qint32 kMatch = 812;
constexpr qint32 kTeam = 35;
constexpr qint32 kOtherTeam = 36;
} // namespace

class ProtestTest : public ModelDbTest {
protected:
    // Boxes left from earlier tests are cleared, so each test sees only its own.
    void SetUp() override {
        ModelDbTest::SetUp();
        MsgBoxService::clear();
    }

    // The stored protests as "Nr|Spiel|TeamNr|Zeit|Grund|Bestaetigt", by Nr.
    QStringList rows() {
        return sql->rows(
            QStringLiteral("SELECT Nr, Spiel, TeamNr, Zeit, Grund, Bestaetigt FROM tbSpielProtest "
                           "ORDER BY Nr"));
    }
    void store(const QString& values) {
        sql->exec(QStringLiteral("INSERT INTO tbSpielProtest (Nr, Spiel, TeamNr, Zeit, Grund, Bestaetigt) "
                                 "VALUES (") +
                  values + QLatin1Char(')'));
    }
    // Makes every statement of that kind on tbSpielProtest fail ("INSERT", "UPDATE" or "DELETE").
    void refuse(const QString& kind) {
        // The trigger aborts every statement of that kind, so cProtest meets a real database
        // failure; allow drops it by the same name.
        sql->exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON tbSpielProtest BEGIN SELECT "
                                 "RAISE(ABORT, 'refused'); END")
                      .arg(kind));
    }
    void allow(const QString& kind) { sql->exec(QStringLiteral("DROP TRIGGER refuse_%1").arg(kind)); }

    // The stored protest of the match and team, loaded into a new object.
    static cProtest loaded(qint32 team = kTeam) {
        cProtest p;
        p.Load(kMatch, team);
        return p;
    }
    static QString saveMessage() { return LoadResString(5009); }
    // The statement of the last "SQL-Error" box, without the box's own text around it.
    static QString failedStatement() {
        for (qsizetype i = MsgBoxService::shownPrompts().size() - 1; i >= 0; --i) {
            const QString p = MsgBoxService::shownPrompts().at(i);
            if (p.startsWith(QStringLiteral("SQL-Error: \r\n'")))
                return p.mid(14).chopped(1);
        }
        return QString();
    }
};

TEST_F(ProtestTest, ANewProtestIsEmptyAndNewAndLoadWithoutAMatchLeavesItSo) {
    cProtest p;
    // Match 0 and a negative match load nothing, keep the protest new and show no box.
    p.Load(0, kTeam);
    p.Load(-5, kTeam);
    EXPECT_EQ(p.GetChangedFlag(), csNew);
    EXPECT_EQ(p.Nr(), 0);
    EXPECT_EQ(p.Spiel(), 0);
    EXPECT_EQ(p.TeamNr(), 0);
    EXPECT_EQ(p.Zeit(), 0);
    EXPECT_EQ(p.Grund(), QString());
    EXPECT_FALSE(p.Bestaetigt());
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

TEST_F(ProtestTest, NoStoredProtestLoadsAsTheEmptyProtestOfMatchAndTeamAndSavesNothing) {
    store(QStringLiteral("3, 812, 36, 500, 'other side', 0"));
    // Only a row of team 36 exists, so team 35 loads empty but carries 812 and 35, and a save of
    // an unedited new protest writes nothing.
    cProtest p = loaded();
    EXPECT_EQ(p.GetChangedFlag(), csNew);
    EXPECT_EQ(p.Nr(), 0);
    EXPECT_EQ(p.Spiel(), kMatch);
    EXPECT_EQ(p.TeamNr(), kTeam);
    EXPECT_EQ(p.Zeit(), 0);
    p.Save();
    EXPECT_EQ(rows(), QStringList{"3|812|36|500|other side|0"});
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

TEST_F(ProtestTest, TheFirstProtestOfAnEmptyTableGetsNumberOne) {
    cProtest p = loaded();
    // An edit turns csNew into csNewChanged, which Save inserts; the first row of an empty table
    // gets number 1.
    p.setZeit(1234);
    EXPECT_EQ(p.GetChangedFlag(), csNewChanged);
    p.Save();
    EXPECT_EQ(p.GetChangedFlag(), csUnchanged);
    EXPECT_EQ(p.Nr(), 1);
    EXPECT_EQ(rows(), QStringList{"1|812|35|1234||0"});
    EXPECT_TRUE(MsgBoxService::shown().isEmpty()) << MsgBoxService::shownPrompts().join('|').toStdString();
}

TEST_F(ProtestTest, ANewProtestIsNumberedAboveTheGreatestNumberOfAnyMatch) {
    // Numbers are taken over the whole table: 6 of match 900 is above 2 of this match, so the new
    // row is 7.
    store(QStringLiteral("6, 900, 40, 100, 'x', 0"));
    store(QStringLiteral("2, 812, 36, 200, 'y', 0"));
    cProtest p = loaded();
    p.setZeit(1234);
    p.setGrund(QStringLiteral("abc"));
    p.Save();
    EXPECT_EQ(p.Nr(), 7);
    EXPECT_EQ(rows().last(), QStringLiteral("7|812|35|1234|abc|0"));
}

// Each state writes one statement; when it fails, the state and values stay, message 5009 follows the
// statement's error box, and the next save writes it.
TEST_F(ProtestTest, EachStateWritesItsStatementAndAFailedOneIsTriedAgainByTheNextSave) {
    struct Case {
        const char* name;
        const char* kind;                    // the statement refused on the first save
        std::function<void(cProtest&)> edit; // on the protest loaded for (812, 35)
        quint8 state;                        // before and after the failed save
        const char* statement;               // as the failed save ran it
        quint8 stateAfter;                   // after the successful save
        QStringList rowsAfter;
    };
    // The insert is numbered 7 above the stored 6; the update writes Zeit, Grund and Bestaetigt
    // (true as -1) by match and team; the delete goes by Nr, and the protest is new afterwards.
    const QList<Case> cases{
        {"insert",
         "INSERT",
         [](cProtest& p) {
             p.setZeit(1234);
             p.setGrund(QStringLiteral("abc"));
         },
         csNewChanged,
         "INSERT INTO tbSpielProtest (Nr, Spiel, TeamNr, Zeit, Grund, Bestaetigt) VALUES "
         "(7,812,35,1234,'abc',0)",
         csUnchanged,
         {"6|900|40|100|x|0", "7|812|35|1234|abc|0"}},
        {"update",
         "UPDATE",
         [](cProtest& p) {
             p.setBestaetigt(true);
             p.setGrund(QStringLiteral("Tor nach Pfiff"));
         },
         csChanged,
         "UPDATE tbSpielProtest SET Zeit = 1945,Grund = 'Tor nach Pfiff',Bestaetigt = -1 WHERE Spiel "
         "= 812 AND TeamNr = 35",
         csUnchanged,
         {"5|812|35|1945|Tor nach Pfiff|-1", "6|900|40|100|x|0"}},
        {"delete",
         "DELETE",
         [](cProtest& p) { p.Delete(); },
         csDelete,
         "DELETE FROM tbSpielProtest WHERE Nr = 5",
         csNew,
         {"6|900|40|100|x|0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from row 6 of another match only, plus row 5 of this side when the case
        // changes a stored protest.
        sql->exec(QStringLiteral("DELETE FROM tbSpielProtest"));
        store(QStringLiteral("6, 900, 40, 100, 'x', 0"));
        if (QLatin1String(c.kind) != QLatin1String("INSERT"))
            store(QStringLiteral("5, 812, 35, 1945, 'Stock', 0"));
        const QStringList before = rows();
        cProtest p = loaded();
        // Refused after loading, so the load itself still reads.
        refuse(QLatin1String(c.kind));
        MsgBoxService::clear();

        c.edit(p); // Delete saves at once
        if (QLatin1String(c.kind) != QLatin1String("DELETE"))
            p.Save();
        EXPECT_EQ(p.GetChangedFlag(), c.state);
        EXPECT_EQ(failedStatement(), QLatin1String(c.statement));
        // The statement's box comes first, then message 5009 as the last box, with OK and
        // exclamation.
        EXPECT_EQ(MsgBoxService::shownPrompts().last(), saveMessage());
        EXPECT_EQ(MsgBoxService::shown().last().buttons, vbOKOnly | vbExclamation);
        EXPECT_EQ(rows(), before);

        allow(QLatin1String(c.kind));
        MsgBoxService::clear();
        // With the trigger dropped, the same save runs again from the state that was kept.
        p.Save();
        EXPECT_EQ(p.GetChangedFlag(), c.stateAfter);
        EXPECT_EQ(rows(), c.rowsAfter);
        EXPECT_TRUE(MsgBoxService::shown().isEmpty());
    }
}

TEST_F(ProtestTest, AFailedInsertReadsANewNumberOnTheNextTry) {
    cProtest p = loaded();
    p.setZeit(100);
    refuse(QStringLiteral("INSERT"));
    // The failed insert has already given the protest number 1, and its state stays csNewChanged.
    p.Save();
    EXPECT_EQ(p.Nr(), 1);
    EXPECT_EQ(p.GetChangedFlag(), csNewChanged);
    allow(QStringLiteral("INSERT"));
    store(QStringLiteral("1, 900, 40, 0, '', 0")); // someone else took the number meanwhile
    // The retry reads the greatest number again and gets 2 instead of reusing 1.
    p.Save();
    EXPECT_EQ(p.Nr(), 2);
    EXPECT_EQ(p.GetChangedFlag(), csUnchanged);
    EXPECT_EQ(rows(), (QStringList{"1|900|40|0||0", "2|812|35|100||0"}));
}

TEST_F(ProtestTest, SettersMarkOnlyRealChangesAndTheReasonIsTrimmedButCaseSensitive) {
    store(QStringLiteral("5, 812, 35, 1945, 'abc', -1"));
    // Each setter given the loaded value keeps csUnchanged; Grund is trimmed before comparing, so
    // "  abc  " equals "abc".
    const QList<std::pair<const char*, std::function<void(cProtest&)>>> sameValue{
        {"Nr", [](cProtest& p) { p.setNr(5); }},
        {"Spiel", [](cProtest& p) { p.setSpiel(kMatch); }},
        {"TeamNr", [](cProtest& p) { p.setTeamNr(kTeam); }},
        {"Zeit", [](cProtest& p) { p.setZeit(1945); }},
        {"Grund", [](cProtest& p) { p.setGrund(QStringLiteral("abc")); }},
        {"Grund with blanks", [](cProtest& p) { p.setGrund(QStringLiteral("  abc  ")); }},
        {"Bestaetigt", [](cProtest& p) { p.setBestaetigt(true); }},
    };
    for (const auto& [name, set] : sameValue) {
        SCOPED_TRACE(name);
        cProtest p = loaded();
        ASSERT_EQ(p.GetChangedFlag(), csUnchanged);
        set(p);
        EXPECT_EQ(p.GetChangedFlag(), csUnchanged);
    }

    cProtest p = loaded();
    // The comparison is case-sensitive, so "ABC" is a change.
    p.setGrund(QStringLiteral("ABC"));
    EXPECT_EQ(p.Grund(), QStringLiteral("ABC"));
    EXPECT_EQ(p.GetChangedFlag(), csChanged);

    // Team 36 has no row, so an edit makes csNewChanged, and the reason is stored trimmed.
    cProtest fresh = loaded(kOtherTeam);
    fresh.setGrund(QStringLiteral("  abc  "));
    EXPECT_EQ(fresh.Grund(), QStringLiteral("abc"));
    EXPECT_EQ(fresh.GetChangedFlag(), csNewChanged);
}

TEST_F(ProtestTest, AGameTimeBeyondSixteenBitsIsAnErrorForTheCaller) {
    cProtest p = loaded();
    try {
        // 40000 does not fit a qint16: setZeit throws VbError with Overflow and leaves time and
        // state as they were, while -32768, the lowest 16-bit value, is taken.
        p.setZeit(40000);
        FAIL() << "no overflow";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), VbErr::Overflow);
    }
    EXPECT_EQ(p.Zeit(), 0);
    EXPECT_EQ(p.GetChangedFlag(), csNew);
    p.setZeit(-32768);
    EXPECT_EQ(p.Zeit(), -32768);
}

TEST_F(ProtestTest, RoundTripKeepsEveryValueAndTheConfirmationIsStoredAsMinusOneOrZero) {
    cProtest home = loaded();
    home.setZeit(1234);
    // A reason with an apostrophe and a bar, which must be stored as written.
    home.setGrund(QStringLiteral("Le joueur n'était pas qualifié | 2e tiers"));
    home.setBestaetigt(true);
    home.Save();
    cProtest guest = loaded(kOtherTeam);
    guest.setZeit(5959);
    guest.Save();
    // Bestaetigt true is stored as -1 and false as 0; the guest side got the next number, 2.
    EXPECT_EQ(rows(), (QStringList{"1|812|35|1234|Le joueur n'était pas qualifié | 2e tiers|-1",
                                   "2|812|36|5959||0"}));

    cProtest again = loaded();
    // A stored protest loads as csUnchanged.
    EXPECT_EQ(again.GetChangedFlag(), csUnchanged);
    EXPECT_EQ(again.Nr(), 1);
    EXPECT_EQ(again.Spiel(), kMatch);
    EXPECT_EQ(again.TeamNr(), kTeam);
    EXPECT_EQ(again.Zeit(), 1234);
    EXPECT_EQ(again.Grund(), home.Grund());
    EXPECT_TRUE(again.Bestaetigt());

    again.setBestaetigt(false);
    EXPECT_EQ(again.GetChangedFlag(), csChanged);
    again.Save();
    EXPECT_EQ(rows().first(), QStringLiteral("1|812|35|1234|Le joueur n'était pas qualifié | 2e tiers|0"));
    EXPECT_EQ(loaded(kOtherTeam).Zeit(), 5959);
}

TEST_F(ProtestTest, AnyNonZeroConfirmationReadsAsConfirmed) {
    for (const auto& [stored, confirmed] :
         QList<std::pair<const char*, bool>>{{"1", true}, {"-1", true}, {"0", false}}) {
        SCOPED_TRACE(stored);
        sql->exec(QStringLiteral("DELETE FROM tbSpielProtest"));
        store(QStringLiteral("5, 812, 35, 0, '', %1").arg(QLatin1String(stored)));
        EXPECT_EQ(loaded().Bestaetigt(), confirmed);
    }
}

TEST_F(ProtestTest, DeleteRemovesTheRowAndLeavesTheEmptyProtestOfTheSameMatchAndTeam) {
    store(QStringLiteral("5, 812, 35, 1945, 'Stock', -1"));
    store(QStringLiteral("6, 812, 36, 100, 'x', 0"));
    cProtest p = loaded();
    // Delete writes at once without Save and leaves a new empty protest that still holds match and
    // team.
    p.Delete();
    EXPECT_EQ(rows(), QStringList{"6|812|36|100|x|0"});
    EXPECT_EQ(p.GetChangedFlag(), csNew);
    EXPECT_EQ(p.Nr(), 0);
    EXPECT_EQ(p.Spiel(), kMatch);
    EXPECT_EQ(p.TeamNr(), kTeam);
    EXPECT_EQ(p.Zeit(), 0);
    EXPECT_EQ(p.Grund(), QString());
    EXPECT_FALSE(p.Bestaetigt());

    // A protest that was never stored deletes nothing.
    cProtest never = loaded();
    never.setZeit(300);
    // Never stored: nothing is deleted, and the unsaved time 300 is dropped as well.
    never.Delete();
    EXPECT_EQ(never.GetChangedFlag(), csNew);
    EXPECT_EQ(never.Zeit(), 0);
    EXPECT_EQ(rows(), QStringList{"6|812|36|100|x|0"});
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

// Inside the match's save a later failure rolls the whole save back: the protest must be written again.
TEST_F(ProtestTest, ARolledBackSaveOfTheCallerLeavesTheProtestToBeWrittenAgain) {
    store(QStringLiteral("5, 812, 36, 1945, 'Stock', 0"));
    cProtest inserted = loaded();
    inserted.setZeit(1234);
    cProtest deleted = loaded(kOtherTeam);
    {
        // The failing statement makes Commit return false; when the scope ends the rows are as
        // before, and both protests are back in the states they had before their own save and
        // delete.
        cDBTransaction tx;
        inserted.Save();
        deleted.Delete();
        EXPECT_EQ(inserted.GetChangedFlag(), csUnchanged);
        EXPECT_EQ(deleted.GetChangedFlag(), csNew);
        EXPECT_FALSE(DB().ExeSQL(QStringLiteral("INSERT INTO tbNoSuchTable (x) VALUES (1)")));
        EXPECT_FALSE(tx.Commit());
    }
    EXPECT_EQ(rows(), QStringList{"5|812|36|1945|Stock|0"});
    EXPECT_EQ(inserted.GetChangedFlag(), csNewChanged);
    EXPECT_EQ(inserted.Zeit(), 1234);
    EXPECT_EQ(deleted.GetChangedFlag(), csDelete);
    EXPECT_EQ(deleted.Nr(), 5);
    EXPECT_EQ(deleted.Grund(), QStringLiteral("Stock"));

    inserted.Save();
    deleted.Save();
    // The retry inserts with number 6, above row 5, which the same retry deletes.
    EXPECT_EQ(rows(), QStringList{"6|812|35|1234||0"});
}

TEST_F(ProtestTest, ARowThatCannotBeReadLeavesTheObjectAsItWas) {
    store(QStringLiteral("5, 812, 35, 40000, 'Stock', 0")); // no 16-bit game time
    cProtest p;
    // The time 40000 cannot be read into 16 bits; Load logs the Overflow text under "cProtest:
    // Load" and keeps the protest new and empty.
    p.Load(kMatch, kTeam);
    EXPECT_EQ(p.GetChangedFlag(), csNew);
    EXPECT_EQ(p.Nr(), 0);
    EXPECT_EQ(p.Grund(), QString());
    ASSERT_FALSE(logLines().isEmpty());
    EXPECT_TRUE(
        logLines().last().startsWith(QStringLiteral("cProtest: Load: ") + VbErrorText(VbErr::Overflow)))
        << logLines().join('\n').toStdString();
}
