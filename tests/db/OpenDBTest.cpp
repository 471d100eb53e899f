// Opening the local database with the attached player database, and the probes of the optional schema pieces.
#include "core/VbError.h"
#include "db/DbTestHome.h"
#include "db/Schema.h"
#include "db/Vellacor_lib_db.h"

#include <gtest/gtest.h>

using namespace Vellacor_lib;

// Test fixture that saves the global NewFoulCodesPresent flag before each test and puts it back
// after. OpenDB writes that flag, and the tests set it to the opposite of what they expect before
// opening.
class OpenDBTest : public DbTestHome {
protected:
    void SetUp() override {
        DbTestHome::SetUp();
        // Read after the base SetUp, so TearDown can restore the value the flag had before this
        // test.
        m_oldFlag = NewFoulCodesPresent;
    }
    void TearDown() override {
        // Restored before the base TearDown, so the next test starts with the flag as it was
        // before this one.
        NewFoulCodesPresent = m_oldFlag;
        DbTestHome::TearDown();
    }

    // Writes both files with the given schema variant, then runs the given statements on
    // Vellacor.db only. Rows for Spieler.db are added separately with makeDb, as the first test
    // does.
    void createDatabases(SchemaVariant variant, const QStringList& rows = {}) {
        CreateVellacorDb(path(QStringLiteral("Vellacor.db")), variant);
        CreateSpielerDb(path(QStringLiteral("Spieler.db")), variant);
        makeDb(QStringLiteral("Vellacor.db"), rows);
    }

    // The answers of the five schema probes. They are compared as a whole through the defaulted
    // ==, and the field order matches the initializer in probes().
    struct Probes {
        bool realTime, foreignerTypes, revokedGoals, actionTypes, newFoulCodes;
        bool operator==(const Probes&) const = default;
    };
    // Calls each probe once, in field order, against whatever database is open at the time.
    static Probes probes() {
        return {HasRealTimeColumn(), HasForeignerTypeTable(), HasRevokedGoalTable(), HasActionTypeTable(),
                HasNewFoulCodes()};
    }

private:
    // The value of NewFoulCodesPresent at SetUp.
    bool m_oldFlag = false;
};

TEST_F(OpenDBTest, TheCurrentSeasonsDatabaseHasEveryOptionalPiece) {
    // Foul number 150 is 100 or more, so the flag and HasNewFoulCodes must come out true.
    createDatabases(FullSchema(),
                    {QStringLiteral("INSERT INTO tbFoul (Nr, Kurzzeichen) VALUES (150, '150')")});
    makeDb(QStringLiteral("Spieler.db"),
           {QStringLiteral("INSERT INTO tbSpieler (Nr, LizenzNr, Name) VALUES (7, 7, 'Meier')")});
    // Set to false first, so the EXPECT_TRUE below proves that OpenDB wrote the flag.
    NewFoulCodesPresent = false;
    OpenDB();
    // OpenDB takes the test's home folder as the database path and Vellacor.db as the file name.
    EXPECT_EQ(DB().sPathToDB, home());
    EXPECT_EQ(DB().sDBName, QStringLiteral("Vellacor.db"));
    EXPECT_EQ(DB().nType, 1);
    EXPECT_EQ(probes(), (Probes{true, true, true, true, true}));
    EXPECT_TRUE(NewFoulCodesPresent);
    // The player table of the other file is reached by its plain name, and counts as a table of the database.
    EXPECT_EQ(query(QStringLiteral("SELECT Name FROM tbSpieler WHERE Nr = 7")), QStringList{"Meier"});
    EXPECT_TRUE(DB().TableExists(QStringLiteral("tbSpieler")));
    // A successful open writes no log line and shows no message.
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

TEST_F(OpenDBTest, AnOlderSeasonsDatabaseOpensAndItsProbesAnswerFalse) {
    // Foul 20 is below 100, and the old-season variant lacks the probed pieces, so every probe
    // answers false.
    createDatabases(OldSeasonSchema(),
                    {QStringLiteral("INSERT INTO tbFoul (Nr, Kurzzeichen) VALUES (20, '20')")});
    // Set to true, so the check below proves that OpenDB cleared it.
    NewFoulCodesPresent = true;
    OpenDB();
    EXPECT_EQ(probes(), (Probes{false, false, false, false, false}));
    EXPECT_FALSE(NewFoulCodesPresent);
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

TEST_F(OpenDBTest, NewFoulCodesStartAtNumber100) {
    // The flag is true exactly when some foul number is 100 or more. {} and {1, 99} give false;
    // {99, 100} and {250} give true.
    const struct {
        QStringList numbers;
        bool present;
    } cases[] = {{{}, false}, {{"1", "99"}, false}, {{"99", "100"}, true}, {{"250"}, true}};
    for (const auto& c : cases) {
        // Each round builds and opens fresh files, so the previous round's database object is
        // released first.
        ReleaseDB();
        QStringList rows;
        for (const QString& nr : c.numbers)
            rows << QStringLiteral("INSERT INTO tbFoul (Nr, Kurzzeichen) VALUES (%1, '%1')").arg(nr);
        createDatabases(FullSchema(), rows);
        // Starts at the opposite of the expected value, so each round proves that OpenDB wrote the
        // flag.
        NewFoulCodesPresent = !c.present;
        OpenDB();
        EXPECT_EQ(NewFoulCodesPresent, c.present) << c.numbers.join(',').toStdString();
        EXPECT_EQ(HasNewFoulCodes(), c.present);
    }
}

// A database file that is missing or no database: one message, the log line, the flag as it was, no database
// left open; the probes answer false without a message, and the file stays as it was.
TEST_F(OpenDBTest, AMissingOrBrokenDatabaseIsReportedOnceAndLeavesNoDatabaseOpen) {
    // In the missing case no file is left at all. In the garbage case 8192 bytes of one repeated
    // byte are written, which is no database. Each case carries the resource string number that
    // its message must begin with.
    const struct {
        const char* name;
        QByteArray content;
        int reason;
    } cases[] = {{"missing", QByteArray(), 19010}, {"garbage", QByteArray(8192, '\x5a'), 19011}};
    for (const auto& c : cases) {
        ReleaseDB();
        // The log and the database file are removed, so the log holds only this round's line and
        // the missing case really has no file.
        QFile::remove(path(QStringLiteral("vellacor.log")));
        QFile::remove(path(QStringLiteral("Vellacor.db")));
        if (!c.content.isEmpty())
            writeBytes(QStringLiteral("Vellacor.db"), c.content);
        // Spieler.db is valid in both cases, so the failure comes from Vellacor.db alone.
        CreateSpielerDb(path(QStringLiteral("Spieler.db")));
        MsgBoxService::clear();
        // Set to true, so the check below proves that a failed open leaves the flag untouched.
        NewFoulCodesPresent = true;

        OpenDB();
        ASSERT_EQ(MsgBoxService::shown().size(), 1) << c.name;
        // The prompt begins with the resource text, with {0} replaced by the full path of
        // Vellacor.db; more text may follow.
        EXPECT_TRUE(MsgBoxService::shown()[0].prompt.startsWith(
            LoadResString(c.reason).replace(QStringLiteral("{0}"), path(QStringLiteral("Vellacor.db")))))
            << c.name;
        const QStringList log = logLines();
        ASSERT_EQ(log.size(), 1) << c.name;
        EXPECT_TRUE(log[0].startsWith(QStringLiteral("Vellacor_lib: OpenDB: Cannot open database '") +
                                      path(QStringLiteral("Vellacor.db"))))
            << log[0].toStdString();
        EXPECT_TRUE(NewFoulCodesPresent) << c.name;
        EXPECT_FALSE(DatabaseUsable());
        // The file name is kept even though the open failed.
        EXPECT_EQ(DB().sDBName, QStringLiteral("Vellacor.db"));

        MsgBoxService::clear();
        EXPECT_EQ(probes(), (Probes{false, false, false, false, false}));
        EXPECT_TRUE(MsgBoxService::shown().isEmpty());
        // Probing must neither create nor change the file. The missing case stays at size 0, since
        // QFile::size gives 0 for a missing file. The garbage case stays at 8192.
        EXPECT_EQ(QFile(path(QStringLiteral("Vellacor.db"))).size(), c.content.size())
            << "the file stays as it was";
    }
}

TEST_F(OpenDBTest, WithoutThePlayerFileNoDatabaseIsOpen) {
    // Only Vellacor.db is created. Foul 101 would make the flag true if the open got that far.
    CreateVellacorDb(path(QStringLiteral("Vellacor.db")));
    makeDb(QStringLiteral("Vellacor.db"),
           {QStringLiteral("INSERT INTO tbFoul (Nr, Kurzzeichen) VALUES (101, '101')")});
    NewFoulCodesPresent = false;
    OpenDB();
    // Both places in the message name Spieler.db rather than Vellacor.db.
    EXPECT_EQ(logLines(),
              QStringList{QStringLiteral("Vellacor_lib: OpenDB: Cannot open database '%1': missing - "
                                         "Could not find file '%1'.")
                              .arg(path(QStringLiteral("Spieler.db")))});
    // OpenDB must not create the missing player file.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Spieler.db"))));
    EXPECT_FALSE(NewFoulCodesPresent);
    EXPECT_FALSE(DatabaseUsable());
    // The last problem records both the fault and the path of the missing file.
    EXPECT_EQ(LastDatabaseProblem().fault, DatabaseFault::Missing);
    EXPECT_EQ(LastDatabaseProblem().file, path(QStringLiteral("Spieler.db")));
    EXPECT_EQ(MsgBoxService::shown().size(), 1);
}

// A database with a player table of its own keeps reading it, as Jet kept a table that is not a link.
TEST_F(OpenDBTest, APlayerTableInsideTheDatabaseComesFirst) {
    // The local table has other columns than Spieler.db's. For the same Nr 7 it says 'Lokal' where
    // the attached file says 'Meier', so the query result shows which table was read.
    createDatabases(FullSchema(), {QStringLiteral("CREATE TABLE tbSpieler (Nr INTEGER, Name TEXT)"),
                                   QStringLiteral("INSERT INTO tbSpieler VALUES (7, 'Lokal')")});
    makeDb(QStringLiteral("Spieler.db"),
           {QStringLiteral("INSERT INTO tbSpieler (Nr, LizenzNr, Name) VALUES (7, 7, 'Meier')")});
    OpenDB();
    EXPECT_EQ(query(QStringLiteral("SELECT Name FROM tbSpieler")), QStringList{"Lokal"});
}

// A table that goes missing while the database is open fails the probe that reads it.
TEST_F(OpenDBTest, ProbesPassTheirErrorsToTheCaller) {
    createDatabases(OldSeasonSchema());
    OpenDB();
    ASSERT_TRUE(DatabaseUsable());
    // The table is dropped through the program's own connection, and HasRealTimeColumn reads this
    // table.
    ASSERT_TRUE(DB().ExeSQL(QStringLiteral("DROP TABLE tbSpiel")));
    MsgBoxService::clear();
    EXPECT_THROW(HasRealTimeColumn(), VbError);
    // Besides throwing, the probe shows the SQLite error text exactly once.
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{QStringLiteral("no such table: tbSpiel")});
    // In the old-season schema this probe still answers false without throwing.
    EXPECT_FALSE(HasRevokedGoalTable());
}

// After a download the database is closed, the files replaced and the database opened again.
TEST_F(OpenDBTest, OpeningAgainAfterTheFilesWereReplacedSeesTheNewFiles) {
    createDatabases(OldSeasonSchema());
    OpenDB();
    const qint16 h = DB().NewRecordset(QStringLiteral("SELECT * FROM tbFoul"));
    ASSERT_GE(h, 0);
    // With the old-season schema this probe answers false before the files are replaced.
    ASSERT_FALSE(HasForeignerTypeTable());
    DB().DisconnectAll();
    ReleaseDB();
    // The new files carry the full schema and foul 100, so every probe and the flag must now
    // answer true.
    createDatabases(FullSchema(),
                    {QStringLiteral("INSERT INTO tbFoul (Nr, Kurzzeichen) VALUES (100, '100')")});
    OpenDB();
    EXPECT_EQ(probes(), (Probes{true, true, true, true, true}));
    EXPECT_TRUE(NewFoulCodesPresent);
    EXPECT_TRUE(logLines().isEmpty());
}
