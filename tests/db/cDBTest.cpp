// The database object: opening files, handle tables, reading fields, action statements and their failures.
#include "db/cDB.h"
#include "core/VbError.h"
#include "db/DbTestHome.h"

#include <gtest/gtest.h>

namespace {

// Runs f and turns a thrown VbError into its number, so each failure can be compared as a plain
// int; 0 means f returned normally, and any other exception type passes through to the test.
int errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

// Before each test, builds two database files in the test home. Vellacor.db has tbSpiel, plus
// tbTeam and tbLiga, which share the column names Nr and Name for the join test. Spieler.db holds
// one player and is used for attaching, for a second slot and as the file locked from outside.
class cDBTest : public DbTestHome {
protected:
    void SetUp() override {
        DbTestHome::SetUp();
        // Row 1 fills every column, with an empty Stadion; row 2 is Null in every column but Nr
        // and Leitzahl; row 3 has Zuschauer 0. Together they let GetField tell empty text, Null
        // and zero apart.
        makeDb(QStringLiteral("Vellacor.db"),
               {QStringLiteral(
                    "CREATE TABLE tbSpiel (Nr INTEGER PRIMARY KEY, Leitzahl TEXT COLLATE NOCASE, Stadion "
                    "TEXT COLLATE NOCASE, Zuschauer INTEGER, Anfang TEXT, Gewicht REAL, Logo BLOB)"),
                QStringLiteral(
                    "INSERT INTO tbSpiel VALUES (1, 'A1', '', 300, '2024-03-07 19:30:00', 1.5, x'0001ff'), "
                    "(2, 'A2', NULL, NULL, NULL, NULL, NULL), (3, 'A3', 'Halle', 0, NULL, NULL, NULL)"),
                QStringLiteral(
                    "CREATE TABLE tbTeam (Nr INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE, Liga INTEGER)"),
                QStringLiteral("INSERT INTO tbTeam VALUES (1, 'Bären', 5), (2, 'Adler', 6)"),
                QStringLiteral("CREATE TABLE tbLiga (Nr INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE)"),
                QStringLiteral("INSERT INTO tbLiga VALUES (5, 'Liga A'), (6, 'Liga B')")});
        makeDb(QStringLiteral("Spieler.db"),
               {QStringLiteral("CREATE TABLE tbSpieler (Nr INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE)"),
                QStringLiteral("INSERT INTO tbSpieler VALUES (7, 'Meier')")});
    }
};

TEST_F(cDBTest, ConnectOpensTheNamedFileIntoTheLowestFreeSlot) {
    // Connect without arguments takes its file from sPathToDB and sDBName, so both are set before
    // the first call.
    DB().sPathToDB = home();
    DB().sDBName = QStringLiteral("Vellacor.db");
    EXPECT_EQ(DB().Connect(), 0);
    // An explicit slot returns that slot; without a path argument the file is looked for under
    // sPathToDB.
    EXPECT_EQ(DB().Connect(1, QStringLiteral("Spieler.db")), 1);
    // An invalid QVariant asks for the lowest free slot: 0 and 1 are taken, so 2. The same file
    // may be open in two slots at once.
    EXPECT_EQ(DB().Connect(QVariant(), QStringLiteral("Vellacor.db"), home()), 2);
    // Freeing slot 1 makes it the lowest free slot again, so the next Connect with an invalid
    // QVariant gets 1 back.
    EXPECT_TRUE(DB().Disconnect(1));
    EXPECT_EQ(DB().Connect(QVariant(), QStringLiteral("Spieler.db")), 1);
    // The fixture's query helper does not see Spieler.db's table, while a recordset opened on
    // database handle 1 does.
    EXPECT_EQ(query(QStringLiteral("SELECT Name FROM tbSpieler")), QStringList());
    EXPECT_EQ(readAll(DB().NewRecordset(QStringLiteral("SELECT Name FROM tbSpieler"), 1)),
              QStringList{"Meier"});
    // The database handle may also be given as text: "1" picks the same slot as the number 1.
    EXPECT_EQ(readAll(DB().NewRecordset(QStringLiteral("SELECT Name FROM tbSpieler"), QStringLiteral("1"))),
              QStringList{"Meier"});
    EXPECT_TRUE(DB().DisconnectAll());
    // After DisconnectAll, a Disconnect without argument finds nothing open and returns false.
    EXPECT_FALSE(DB().Disconnect());
}

// A file that cannot be opened gives -1, with a warning only when the reason is not "no database" or
// "locked"; the slot stays free, and nothing is created in place of a missing file.
TEST_F(cDBTest, ConnectFailuresGiveMinusOneAndLeaveTheSlotFree) {
    // 4096 bytes of 'x' carry no database header, and Empty.txt is short text; neither opens, and
    // neither shows a message.
    writeBytes(QStringLiteral("Garbage.db"), QByteArray(4096, 'x'));
    writeBytes(QStringLiteral("Empty.txt"), QByteArray("hello\n"));
    // The locker's own connection holds Spieler.db under an exclusive lock for the whole loop, so
    // Connect meets it as locked.
    ScopedDb locker(path(QStringLiteral("Spieler.db")));
    locker.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    locker.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    DB().sPathToDB = home();
    // A short busy timeout keeps the locked case from waiting long before it fails.
    DB().BusyTimeoutMs = 50;

    const struct {
        const char* file;
        bool message;
    } cases[] = {{"Missing.db", true}, {"Garbage.db", false}, {"Empty.txt", false}, {"Spieler.db", false}};
    for (const auto& c : cases) {
        // Cleared per case, so the count below sees only this case's message boxes.
        MsgBoxService::clear();
        EXPECT_EQ(DB().Connect(QVariant(), QString::fromLatin1(c.file)), -1) << c.file;
        // ASSERT rather than EXPECT, so shown()[0] is never read from an empty list.
        ASSERT_EQ(MsgBoxService::shown().size(), c.message ? 1 : 0) << c.file;
        if (c.message) {
            EXPECT_EQ(MsgBoxService::shown()[0].buttons, vbOKOnly | vbExclamation);
            EXPECT_TRUE(MsgBoxService::shown()[0].prompt.contains(QStringLiteral("Missing.db")));
        }
    }
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Missing.db"))));
    // None of the four failures took a slot, so the next good Connect still gets slot 0.
    EXPECT_EQ(DB().Connect(QVariant(), QStringLiteral("Vellacor.db")), 0);
    locker.exec(QStringLiteral("COMMIT"));
}

// Opening without a message hands the failure to the caller under the numbers that tell the reasons apart.
TEST_F(cDBTest, OpenFileThrowsTheFailureAndShowsNothing) {
    writeBytes(QStringLiteral("Garbage.db"), QByteArray(4096, 'x'));
    // A zero-byte file is the one case that opens without error, and it stays zero bytes long, as
    // checked below.
    writeBytes(QStringLiteral("Zero.db"), QByteArray());
    ScopedDb locker(path(QStringLiteral("Spieler.db")));
    // The open exclusive transaction with a pending write keeps Spieler.db locked while OpenFile
    // tries it.
    locker.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    locker.exec(QStringLiteral("CREATE TABLE tbHeld (Nr INTEGER)"));
    DB().BusyTimeoutMs = 50;

    const struct {
        const char* file;
        int error;
    } cases[] = {{"Missing.db", 3024}, {"Garbage.db", 3005}, {"Spieler.db", 3006}, {"Zero.db", 0}};
    for (const auto& c : cases) {
        const int error = errorNumber([&] { DB().OpenFile(path(QString::fromLatin1(c.file))); });
        EXPECT_EQ(error, c.error) << c.file;
        EXPECT_EQ(DB().IsOpen(), c.error == 0) << c.file;
        // Closed between cases, so IsOpen in the next case reflects only that case's file.
        DB().DisconnectAll();
    }
    // Unlike Connect, OpenFile showed no message even for the missing file.
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Missing.db"))));
    EXPECT_EQ(QFileInfo(path(QStringLiteral("Zero.db"))).size(), 0);
    // A handle given as text or as a number that names no open database gives false rather than
    // throwing.
    EXPECT_FALSE(DB().IsOpen(QStringLiteral("x")));
    EXPECT_FALSE(DB().IsOpen(7));
    locker.exec(QStringLiteral("ROLLBACK"));
}

// The quick check finds damage in pages that opening the file never reads.
TEST_F(cDBTest, QuickCheckFindsDamagedPages) {
    // 400 rows of 300 hex characters make about 120000 bytes, which spreads the table over more
    // than the 16 pages of 4096 bytes that the assert below needs.
    makeDb(QStringLiteral("Big.db"),
           {QStringLiteral("CREATE TABLE tbBig (Nr INTEGER PRIMARY KEY, Text TEXT)"),
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 399) "
                           "INSERT INTO tbBig SELECT i, hex(zeroblob(150)) FROM n")});
    connectDb(QStringLiteral("Big.db"));
    EXPECT_NO_THROW(DB().QuickCheck(QStringLiteral("main")));
    // Closed before the raw write, so no connection holds the file while bytes are changed under
    // it.
    DB().DisconnectAll();
    {
        QFile f(path(QStringLiteral("Big.db")));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_GT(f.size(), 16 * 4096);
        // Overwrites 8 pages (32768 bytes) from the middle of the file. Since the file is over
        // 65536 bytes, the write ends inside the file, and the first page is left untouched.
        f.seek(f.size() / 2);
        f.write(QByteArray(8 * 4096, '\x55'));
    }
    connectDb(QStringLiteral("Big.db"));
    // The damage surfaces only through QuickCheck, as error 11. A schema name that is not attached
    // gives a different number, 1.
    EXPECT_EQ(errorNumber([] { DB().QuickCheck(QStringLiteral("main")); }), 11);
    EXPECT_EQ(errorNumber([] { DB().QuickCheck(QStringLiteral("nothing")); }), 1);
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

TEST_F(cDBTest, HandlesAreReusedAndAGivenBackHandleNamesNothing) {
    connectDb();
    // Handles are slots in a table, handed out lowest free first: 0, then 1.
    qint16 first = DB().NewRecordset(QStringLiteral("SELECT Nr FROM tbSpiel ORDER BY Nr"));
    const qint16 second = DB().NewRecordset(QStringLiteral("SELECT Name FROM tbTeam ORDER BY Nr"));
    ASSERT_EQ(first, 0);
    ASSERT_EQ(second, 1);
    // DelRecordset returns -1, and storing that in the variable leaves no stale copy of slot 0
    // behind.
    first = DB().DelRecordset(first);
    EXPECT_EQ(first, -1);
    // Slot 0 was freed above and is reused.
    const qint16 third = DB().NewRecordset(QStringLiteral("SELECT Leitzahl FROM tbSpiel WHERE Nr = 3"));
    EXPECT_EQ(third, 0);
    // The first reader's variable now holds -1: giving it back again must not close the third reader's rows.
    EXPECT_EQ(DB().DelRecordset(first), -1);
    // A handle that was never handed out is also answered with -1.
    EXPECT_EQ(DB().DelRecordset(0 + 57), -1);
    EXPECT_EQ(DB().GetField(third, QStringLiteral("Leitzahl")).toString(), QStringLiteral("A3"));
    EXPECT_EQ(readAll(second), (QStringList{QStringLiteral("Bären"), QStringLiteral("Adler")}));
    EXPECT_EQ(DB().DelRecordset(third), -1);
    // Giving back a freed handle a second time again returns -1 and changes nothing.
    EXPECT_EQ(DB().DelRecordset(third), -1);
    // Slot 0 is free again after third was given back.
    EXPECT_EQ(DB().NewRecordset(QStringLiteral("SELECT 1")), 0);
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

TEST_F(cDBTest, AFailedQueryShowsItsErrorAndGivesTheHandleOfNothing) {
    connectDb();
    // The query fails, so the caller gets -1 and one message box with SQLite's text and only an OK
    // button.
    const qint16 h = DB().NewRecordset(QStringLiteral("SELECT Nr FROM tbNothing"));
    EXPECT_EQ(h, -1);
    ASSERT_EQ(MsgBoxService::shown().size(), 1);
    EXPECT_EQ(MsgBoxService::shown()[0].prompt, QStringLiteral("no such table: tbNothing"));
    EXPECT_EQ(MsgBoxService::shown()[0].buttons, vbOKOnly);
    // On handle -1, Eof is true and GetField gives an invalid QVariant; MoveNext and MoveFirst
    // throw nothing.
    EXPECT_TRUE(DB().Eof(h));
    EXPECT_FALSE(DB().GetField(h, QStringLiteral("Nr")).isValid());
    DB().MoveNext(h);
    DB().MoveFirst(h);
    EXPECT_EQ(DB().DelRecordset(h), -1);
    // A failed open leaves its slot free.
    EXPECT_EQ(DB().NewRecordset(QStringLiteral("SELECT Nr FROM tbSpiel")), 0);
    // So does a database handle that names no database: the message says why.
    MsgBoxService::clear();
    // Database handle 3 names no open database, and "abc" cannot be read as a handle; each gives
    // -1 with its own message.
    EXPECT_EQ(DB().NewRecordset(QStringLiteral("SELECT 1"), 3), -1);
    EXPECT_EQ(DB().NewRecordset(QStringLiteral("SELECT 1"), QStringLiteral("abc")), -1);
    EXPECT_EQ(MsgBoxService::shownPrompts(),
              (QStringList{QStringLiteral("Subscript out of range"), VbErrorText(VbErr::TypeMismatch)}));
    // These recordset failures write nothing to the log, unlike the ExeSQL failures below.
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(cDBTest, GetFieldGivesEmptyNullOrTheStoredValue) {
    connectDb();
    const qint16 h = DB().NewRecordset(QStringLiteral("SELECT * FROM tbSpiel ORDER BY Nr"));
    ASSERT_EQ(h, 0);
    const auto field = [&](const char* name) { return DB().GetField(h, QString::fromLatin1(name)); };
    // Integers come back as qlonglong, so the expected values are built with qlonglong.
    EXPECT_EQ(field("Nr"), QVariant(qlonglong(1)));
    EXPECT_EQ(field("Leitzahl"), QVariant(QStringLiteral("A1")));
    // Empty text is a valid, non-null value, distinct from the Null in row 2.
    EXPECT_EQ(field("Stadion"), QVariant(QString(""))) << "an empty text";
    EXPECT_FALSE(field("Stadion").isNull());
    EXPECT_EQ(field("Anfang").toString(), QStringLiteral("2024-03-07 19:30:00"));
    EXPECT_EQ(field("Gewicht"), QVariant(1.5));
    EXPECT_EQ(field("Logo").toByteArray(), QByteArray::fromHex("0001ff"));
    // Field names must match exactly. Another letter case, a column of another table, an empty
    // name or a table prefix all give an invalid QVariant.
    for (const char* absent : {"nr", "LEITZAHL", "Liga", "", "tbSpiel.Nr"}) {
        const QVariant v = field(absent);
        EXPECT_FALSE(v.isValid()) << "Empty for " << absent;
    }
    // Row 2: valid-but-null QVariants, which are not the invalid ones an absent name gives.
    DB().MoveNext(h);
    for (const char* null : {"Stadion", "Zuschauer", "Anfang", "Gewicht", "Logo"}) {
        const QVariant v = field(null);
        EXPECT_TRUE(v.isValid() && v.isNull()) << "Null for " << null;
    }
    DB().MoveNext(h);
    // Row 3: zero is a value, not Null.
    EXPECT_EQ(field("Zuschauer"), QVariant(qlonglong(0)));
    // The third MoveNext passes row 3, the last one.
    DB().MoveNext(h);
    EXPECT_TRUE(DB().Eof(h));
    // Past the last row there is no current row: reading and moving fail to the caller.
    EXPECT_EQ(errorNumber([&] { field("Nr"); }), 3021);
    EXPECT_EQ(errorNumber([&] { DB().MoveNext(h); }), 3021);
    // Back to the first row.
    DB().MoveFirst(h);
    EXPECT_FALSE(DB().Eof(h));
    EXPECT_EQ(field("Nr"), QVariant(qlonglong(1)));
    // An empty result still has its fields.
    const qint16 empty = DB().NewRecordset(QStringLiteral("SELECT TOP 1 * FROM tbSpiel WHERE Nr = 99"));
    EXPECT_TRUE(DB().Eof(empty));
    EXPECT_TRUE(cDB::RsFieldExists(DB().Rs(empty), QStringLiteral("Leitzahl")));
    // RsFieldExists is case-sensitive, like GetField.
    EXPECT_FALSE(cDB::RsFieldExists(DB().Rs(empty), QStringLiteral("leitzahl")));
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

// A name that two joined tables share is read as "table.column", as Jet names such fields.
TEST_F(cDBTest, SharedColumnNamesOfAJoinAreQualified) {
    connectDb();
    const qint16 h = DB().NewRecordset(
        QStringLiteral("SELECT tbTeam.*, tbLiga.* FROM tbTeam INNER JOIN tbLiga ON tbTeam.Liga = "
                       "tbLiga.Nr WHERE tbTeam.Nr = 1"));
    // Nr and Name are in both tables, so each is read with its table prefix.
    EXPECT_EQ(DB().GetField(h, QStringLiteral("tbTeam.Nr")), QVariant(qlonglong(1)));
    EXPECT_EQ(DB().GetField(h, QStringLiteral("tbLiga.Nr")), QVariant(qlonglong(5)));
    EXPECT_EQ(DB().GetField(h, QStringLiteral("tbLiga.Name")), QVariant(QStringLiteral("Liga A")));
    // Liga is in tbTeam only, so the bare name is found; a bare Nr is not.
    EXPECT_EQ(DB().GetField(h, QStringLiteral("Liga")), QVariant(qlonglong(5)));
    EXPECT_FALSE(DB().GetField(h, QStringLiteral("Nr")).isValid());
    DB().DelRecordset(h);
}

TEST_F(cDBTest, TableExistsIgnoresCaseAndSeesAttachedTables) {
    // Before any database is open, TableExists throws instead of answering false.
    EXPECT_EQ(errorNumber([] { DB().TableExists(QStringLiteral("tbSpiel")); }), 91);
    connectDb();
    // Attached under the schema name spieler; its tables count for TableExists and can be queried
    // without the prefix.
    DB().AttachDatabase(path(QStringLiteral("Spieler.db")), QStringLiteral("spieler"));
    EXPECT_TRUE(DB().TableExists(QStringLiteral("TBSPIEL")));
    EXPECT_TRUE(DB().TableExists(QStringLiteral("tbspieler")));
    EXPECT_FALSE(DB().TableExists(QStringLiteral("tbTorAberkannt")));
    EXPECT_EQ(query(QStringLiteral("SELECT Name FROM tbSpieler")), QStringList{"Meier"});
    // Attaching a missing file throws the same number as OpenFile on a missing file, and does not
    // create it.
    EXPECT_EQ(errorNumber([&] { DB().AttachDatabase(path("Nothing.db"), QStringLiteral("x")); }), 3024);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Nothing.db"))));
    writeBytes(QStringLiteral("Garbage.db"), QByteArray(4096, 'x'));
    EXPECT_EQ(errorNumber([&] { DB().AttachDatabase(path("Garbage.db"), QStringLiteral("g")); }), 3005);
    // The failed attaches leave the main database usable.
    EXPECT_TRUE(DB().TableExists(QStringLiteral("tbSpiel")));
}

// A failing action statement is logged and shown, and changes nothing.
TEST_F(cDBTest, ExeSqlFailureLogsShowsAndLeavesTheTable) {
    connectDb();
    const QString before = query(QStringLiteral("SELECT * FROM tbSpiel ORDER BY Nr")).join('\n');
    // Each statement fails differently: a duplicate key, an update colliding on the key, two
    // statements in one text, and an unknown column.
    const QStringList statements = {
        QStringLiteral("INSERT INTO tbSpiel (Nr, Leitzahl) VALUES (1, 'dup')"),
        QStringLiteral("UPDATE tbSpiel SET Nr = 3 WHERE Nr < 3"),
        QStringLiteral("DELETE FROM tbSpiel WHERE Nr = 1; DELETE FROM tbSpiel"),
        QStringLiteral("UPDATE tbSpiel SET Stadion = 'x' WHERE Missing = 1"),
    };
    for (const QString& sql : statements) {
        MsgBoxService::clear();
        EXPECT_FALSE(DB().ExeSQL(sql)) << sql.toStdString();
        // The prompt is a fixed prefix, CR LF, and the statement in single quotes.
        EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{QStringLiteral("SQL-Error: \r\n'") + sql + "'"});
        EXPECT_EQ(MsgBoxService::shown()[0].buttons, vbOKOnly);
    }
    const QStringList log = logLines();
    ASSERT_EQ(log.size(), statements.size());
    EXPECT_EQ(log[0], QStringLiteral("cDB: ExeSQL: UNIQUE constraint failed: tbSpiel.Nr (SQLite)"));
    // The two-statement text is logged with a different source tag than the SQLite errors around
    // it.
    EXPECT_EQ(log[2], QStringLiteral("cDB: ExeSQL: Characters found after end of SQL statement. (JetSql)"));
    EXPECT_EQ(log[3], QStringLiteral("cDB: ExeSQL: no such column: Missing (SQLite)"));
    // No failed statement changed any row.
    EXPECT_EQ(query(QStringLiteral("SELECT * FROM tbSpiel ORDER BY Nr")).join('\n'), before);

    MsgBoxService::clear();
    // The "DELETE *" form and a trailing semicolon are accepted; row 2 goes.
    EXPECT_TRUE(DB().ExeSQL(QStringLiteral("DELETE * FROM tbSpiel WHERE Nr = 2;")));
    // Database handle 4 names no open database, so ExeSQL returns false and nothing is deleted, as
    // the final rows 1 and 3 show.
    EXPECT_FALSE(DB().ExeSQL(QStringLiteral("DELETE FROM tbSpiel"), 4));
    EXPECT_EQ(query(QStringLiteral("SELECT Nr FROM tbSpiel ORDER BY Nr")), (QStringList{"1", "3"}));
}

// Closing a database kills its open recordsets; their slots stay taken until given back.
TEST_F(cDBTest, DisconnectClosesTheDatabaseUnderItsRecordsets) {
    connectDb();
    const qint16 h = DB().NewRecordset(QStringLiteral("SELECT Nr FROM tbSpiel"));
    ASSERT_EQ(h, 0);
    // Only the first Disconnect of slot 0 returns true; a closed slot and the never-used slot 9
    // give false.
    EXPECT_TRUE(DB().Disconnect(0));
    EXPECT_FALSE(DB().Disconnect(0));
    EXPECT_FALSE(DB().Disconnect(9));
    // h still holds its slot, but its database is closed, so every use throws 3420.
    EXPECT_EQ(errorNumber([&] { DB().Eof(h); }), 3420);
    EXPECT_EQ(errorNumber([&] { DB().GetField(h, QStringLiteral("Nr")); }), 3420);
    EXPECT_EQ(errorNumber([&] { DB().MoveNext(h); }), 3420);
    connectDb();
    // Slot 0 is still held by the dead recordset, so the new one gets 1.
    EXPECT_EQ(DB().NewRecordset(QStringLiteral("SELECT Nr FROM tbSpiel")), 1);
    // Giving h back frees slot 0 for the next recordset.
    EXPECT_EQ(DB().DelRecordset(h), -1);
    EXPECT_EQ(DB().NewRecordset(QStringLiteral("SELECT Nr FROM tbSpiel")), 0);
    // Rs throws 9 for slot 2, which no recordset holds, and for -1.
    EXPECT_EQ(errorNumber([&] { DB().Rs(2); }), 9);
    EXPECT_EQ(errorNumber([&] { DB().Rs(-1); }), 9);

    MsgBoxService::clear();
    EXPECT_TRUE(DB().DisconnectAll());
    // A second DisconnectAll, with nothing open, still returns true and shows nothing.
    EXPECT_TRUE(DB().DisconnectAll());
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
    EXPECT_EQ(errorNumber([&] { DB().Eof(0); }), 3420);
}

TEST_F(cDBTest, ReleasingTheObjectGivesAFreshOneOnNextUse) {
    connectDb();
    const qint16 h = DB().NewRecordset(QStringLiteral("SELECT Nr FROM tbSpiel"));
    ASSERT_EQ(h, 0);
    DB().DisconnectAll();
    // ReleaseDB drops the object; the next DB() call gives one with empty names and nType 0.
    ReleaseDB();
    EXPECT_TRUE(DB().sDBName.isEmpty());
    EXPECT_TRUE(DB().sPathToDB.isEmpty());
    EXPECT_EQ(DB().nType, 0);
    // The fresh object knows no recordset: Rs(0) throws 91, the number TableExists gave before any
    // connect.
    EXPECT_EQ(errorNumber([] { DB().Rs(0); }), 91);
    connectDb();
    // Slot numbering starts again at 0.
    EXPECT_EQ(DB().NewRecordset(QStringLiteral("SELECT Nr FROM tbSpiel")), 0);
}
