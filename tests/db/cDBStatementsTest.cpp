// The database object on SQLite's own interface: statements written again and again with other values, the
// tables it remembers, recordsets of a table whose columns another connection changed, and queries read
// again.
#include "core/VbError.h"
#include "db/DbTestHome.h"
#include "db/cDB.h"

#include <gtest/gtest.h>

class cDBStatementsTest : public DbTestHome {
protected:
    void SetUp() override {
        DbTestHome::SetUp();
        makeDb(QStringLiteral("Vellacor.db"),
               {QStringLiteral(
                   "CREATE TABLE tbStrafe (Spiel INTEGER NOT NULL, \"Index\" INTEGER NOT NULL, Zeit "
                   "INTEGER, Grund TEXT COLLATE NOCASE, Anfang TEXT, PRIMARY KEY (Spiel, \"Index\"))")});
        connectDb();
    }
};

// The same statement with other values: every row keeps its own values, texts stay texts (the empty one
// too), Null stays Null, and a failing row fails as before without spoiling the rows after it.
TEST_F(cDBStatementsTest, StatementsOfOneShapeWriteEachTheirOwnValues) {
    const QString insert = QStringLiteral(
        "INSERT INTO tbStrafe ( Spiel, Index, Zeit, Grund, Anfang ) VALUES ( 7, %1, %2, %3, %4 );");
    const struct {
        const char* index;
        const char* zeit;
        const char* grund;
        const char* anfang;
    } rows[] = {
        {"1", "-1", "'O''Neill'", "#3/7/2024 9:5#"},
        {"2", "0", "''", "#12/31/2023 23:59:58#"},
        {"3", "9223372036854775807", "NULL", "NULL"},
        {"4", "1234", "'a|b'", "'2024-01-02 03:04:05'"},
    };
    for (const auto& r : rows)
        ASSERT_TRUE(DB().ExeSQL(insert.arg(QLatin1String(r.index), QLatin1String(r.zeit),
                                           QLatin1String(r.grund), QLatin1String(r.anfang))));
    MsgBoxService::clear();
    EXPECT_FALSE(DB().ExeSQL(insert.arg(QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("'dup'"),
                                        QStringLiteral("NULL"))));
    EXPECT_EQ(MsgBoxService::shownPrompts(),
              QStringList{QStringLiteral("SQL-Error: \r\n'") +
                          insert.arg(QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("'dup'"),
                                     QStringLiteral("NULL")) +
                          QLatin1Char('\'')});
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines()[0].startsWith(QStringLiteral("cDB: ExeSQL: UNIQUE constraint failed")))
        << logLines()[0].toStdString();
    ASSERT_TRUE(DB().ExeSQL(insert.arg(QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("'fünf'"),
                                       QStringLiteral("NULL"))));
    ASSERT_TRUE(
        DB().ExeSQL(QStringLiteral("UPDATE tbStrafe SET Grund = 'neu' WHERE Spiel = 7 AND Index = 4")));
    ASSERT_TRUE(
        DB().ExeSQL(QStringLiteral("UPDATE tbStrafe SET Grund = 'alt' WHERE Spiel = 7 AND Index = 5")));

    EXPECT_EQ(
        query(QStringLiteral("SELECT Index, Zeit, typeof(Zeit), Grund, typeof(Grund), Anfang FROM "
                             "tbStrafe ORDER BY Index")),
        (QStringList{"1|-1|integer|O'Neill|text|2024-03-07 09:05:00", "2|0|integer||text|2023-12-31 23:59:58",
                     "3|9223372036854775807|integer|<null>|null|<null>",
                     "4|1234|integer|neu|text|2024-01-02 03:04:05", "5|5|integer|alt|text|<null>"}));
}

// What the connection knows of its tables changes with what it creates, drops and rolls back.
TEST_F(cDBStatementsTest, TheTablesItKnowsFollowItsOwnChanges) {
    EXPECT_TRUE(DB().TableExists(QStringLiteral("TBSTRAFE")));
    EXPECT_FALSE(DB().TableExists(QStringLiteral("tbNeu")));
    ASSERT_TRUE(DB().ExeSQL(QStringLiteral("  create TABLE tbNeu (Nr INTEGER)")));
    EXPECT_TRUE(DB().TableExists(QStringLiteral("tbneu")));
    {
        cDBTransaction tx;
        ASSERT_TRUE(DB().ExeSQL(QStringLiteral("DROP TABLE tbNeu")));
        EXPECT_FALSE(DB().TableExists(QStringLiteral("tbNeu")));
    }
    EXPECT_TRUE(DB().TableExists(QStringLiteral("tbNeu"))) << "the drop was rolled back";
    makeDb(QStringLiteral("Other.db"), {QStringLiteral("CREATE TABLE tbAnders (Nr INTEGER)")});
    DB().AttachDatabase(path(QStringLiteral("Other.db")), QStringLiteral("other"));
    EXPECT_TRUE(DB().TableExists(QStringLiteral("tbAnders")));
    // Closed and opened again, as after a download: learnt anew.
    DB().DisconnectAll();
    ReleaseDB();
    makeDb(QStringLiteral("Vellacor.db"), {QStringLiteral("DROP TABLE tbStrafe")});
    connectDb();
    EXPECT_FALSE(DB().TableExists(QStringLiteral("tbStrafe")));
    EXPECT_TRUE(DB().TableExists(QStringLiteral("tbNeu")));
}

// Another connection adds and drops columns between two reads: each read has the columns of its time.
TEST_F(cDBStatementsTest, ARecordsetHasTheColumnsOfItsTime) {
    ASSERT_TRUE(DB().ExeSQL(QStringLiteral("INSERT INTO tbStrafe (Spiel, Index, Zeit) VALUES (1, 1, 100)")));
    const QString all = QStringLiteral("SELECT * FROM tbStrafe");
    EXPECT_EQ(query(all), QStringList{"1|1|100|<null>|<null>"});
    makeDb(QStringLiteral("Vellacor.db"), {QStringLiteral("ALTER TABLE tbStrafe DROP COLUMN Anfang")});
    EXPECT_EQ(query(all), QStringList{"1|1|100|<null>"});
    makeDb(QStringLiteral("Vellacor.db"),
           {QStringLiteral("ALTER TABLE tbStrafe ADD COLUMN Ende TEXT DEFAULT 'x'"),
            QStringLiteral("ALTER TABLE tbStrafe ADD COLUMN Team INTEGER")});
    const qint16 h = DB().NewRecordset(all);
    EXPECT_EQ(DB().GetField(h, QStringLiteral("Ende")), QVariant(QStringLiteral("x")));
    EXPECT_TRUE(DB().GetField(h, QStringLiteral("Team")).isNull());
    EXPECT_EQ(DB().FieldIndex(h, QStringLiteral("Team")), 5);
    EXPECT_EQ(DB().GetFieldAt(h, 2), QVariant(qlonglong(100)));
    DB().DelRecordset(h);
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

// Reading by position: the positions GetField names, Empty for the handle -1 and for a name the query lacks.
TEST_F(cDBStatementsTest, ReadingByPosition) {
    ASSERT_TRUE(DB().ExeSQL(
        QStringLiteral("INSERT INTO tbStrafe (Spiel, Index, Grund) VALUES (1, 1, 'a'), (1, 2, NULL)")));
    const qint16 h = DB().NewRecordset(QStringLiteral("SELECT Grund, Index FROM tbStrafe ORDER BY Index"));
    const int grund = DB().FieldIndex(h, QLatin1String("Grund"));
    EXPECT_EQ(grund, 0);
    EXPECT_EQ(DB().FieldIndex(h, QStringLiteral("grund")), -1);
    EXPECT_EQ(DB().FieldIndex(-1, QStringLiteral("Grund")), -1);
    EXPECT_FALSE(DB().GetFieldAt(h, -1).isValid());
    EXPECT_FALSE(DB().GetFieldAt(-1, 0).isValid());
    EXPECT_EQ(DB().GetFieldAt(h, grund), QVariant(QStringLiteral("a")));
    DB().MoveNext(h);
    EXPECT_TRUE(DB().GetFieldAt(h, grund).isNull());
    EXPECT_EQ(DB().GetField(h, QLatin1String("Index")), QVariant(qlonglong(2)));
    DB().MoveNext(h);
    EXPECT_TRUE(DB().Eof(h));
    try {
        DB().GetFieldAt(h, grund);
        ADD_FAILURE() << "no error after the last row";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 3021);
    }
    DB().MoveFirst(h);
    EXPECT_EQ(DB().GetFieldAt(h, grund), QVariant(QStringLiteral("a")));
    DB().DelRecordset(h);
}

// A query read again takes up its statement prepared before: two recordsets of the same text read each their
// own rows, one closed part-way leaves no lock behind (another connection writes at once), and the next read
// of the text starts at the first row and sees every change since.
TEST_F(cDBStatementsTest, AQueryReadAgainReadsItsOwnRowsAnew) {
    ASSERT_TRUE(DB().ExeSQL(QStringLiteral(
        "INSERT INTO tbStrafe (Spiel, Index, Grund) VALUES (1, 1, 'a'), (1, 2, 'b'), (1, 3, 'c')")));
    const QString sql = QStringLiteral("SELECT Grund FROM tbStrafe WHERE Spiel = 1 ORDER BY Index");
    const qint16 first = DB().NewRecordset(sql);
    DB().MoveNext(first);
    const qint16 second = DB().NewRecordset(sql);
    EXPECT_EQ(DB().GetField(second, QLatin1String("Grund")), QVariant(QStringLiteral("a")));
    EXPECT_EQ(DB().GetField(first, QLatin1String("Grund")), QVariant(QStringLiteral("b")));
    DB().DelRecordset(second);
    DB().MoveNext(first);
    EXPECT_EQ(DB().GetField(first, QLatin1String("Grund")), QVariant(QStringLiteral("c")));
    // Closed on a row: the statement waits for its next read holding nothing.
    DB().DelRecordset(first);
    makeDb(QStringLiteral("Vellacor.db"),
           {QStringLiteral("UPDATE tbStrafe SET Grund = 'B' WHERE \"Index\" = 2")});
    ASSERT_TRUE(DB().ExeSQL(QStringLiteral("INSERT INTO tbStrafe (Spiel, Index, Grund) VALUES (1, 0, 'z')")));
    EXPECT_EQ(query(sql), (QStringList{"z", "a", "B", "c"}));
    EXPECT_EQ(query(sql), (QStringList{"z", "a", "B", "c"}));
    // Closed and opened again: the statements kept for the old connection are gone with it.
    DB().DisconnectAll();
    ReleaseDB();
    makeDb(QStringLiteral("Vellacor.db"), {QStringLiteral("DELETE FROM tbStrafe WHERE \"Index\" < 3")});
    connectDb();
    EXPECT_EQ(query(sql), QStringList{"c"});
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}
