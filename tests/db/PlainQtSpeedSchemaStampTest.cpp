// The tables that the database object knows follow every change of the schema by another connection, in the
// main file and in an attached one, however often it is asked: the check of the schema versions, prepared
// once, reads the versions of their moment each time.
#include "core/VbError.h"
#include "db/DbTestHome.h"
#include "db/cDB.h"

#include <gtest/gtest.h>

class PlainQtSpeedSchemaStampTest : public DbTestHome {
protected:
    void SetUp() override {
        DbTestHome::SetUp();
        makeDb(QStringLiteral("Vellacor.db"), {QStringLiteral("CREATE TABLE tbSpiel (Nr INTEGER)")});
        makeDb(QStringLiteral("Spieler.db"), {QStringLiteral("CREATE TABLE tbSpieler (Nr INTEGER)")});
        connectDb();
        DB().AttachDatabase(path(QStringLiteral("Spieler.db")), QStringLiteral("spieler"));
    }
};

TEST_F(PlainQtSpeedSchemaStampTest, OtherConnectionsChangesAreSeenEveryTime) {
    struct Case {
        const char* what;
        const char* file;
        const char* sql;
        const char* table;
        bool exists;
    };
    const Case cases[] = {
        {"created in the main file", "Vellacor.db", "CREATE TABLE tbNeu (Nr INTEGER)", "tbNeu", true},
        {"dropped in the main file", "Vellacor.db", "DROP TABLE tbNeu", "tbNeu", false},
        {"created in the attached file", "Spieler.db", "CREATE TABLE tbKarte (Nr INTEGER)", "tbKarte", true},
        {"dropped in the attached file", "Spieler.db", "DROP TABLE tbKarte", "tbKarte", false},
        {"created again in the main file", "Vellacor.db", "CREATE TABLE tbNeu (Nr INTEGER)", "tbNeu", true},
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_TRUE(DB().TableExists(QStringLiteral("tbSpiel")));
            makeDb(QLatin1String(c.file), {QLatin1String(c.sql)});
            EXPECT_EQ(DB().TableExists(QLatin1String(c.table)), c.exists);
            EXPECT_TRUE(DB().TableExists(QStringLiteral("tbSpieler")));
        }
        makeDb(QStringLiteral("Vellacor.db"), {QStringLiteral("DROP TABLE tbNeu")});
        EXPECT_FALSE(DB().TableExists(QStringLiteral("tbNeu")));
    }
}

// A file attached under another name, and the same name given to another file: each asked anew.
TEST_F(PlainQtSpeedSchemaStampTest, AttachedFilesAreFollowed) {
    makeDb(QStringLiteral("Other.db"), {QStringLiteral("CREATE TABLE tbAnders (Nr INTEGER)")});
    EXPECT_FALSE(DB().TableExists(QStringLiteral("tbAnders")));
    DB().AttachDatabase(path(QStringLiteral("Other.db")), QStringLiteral("other"));
    EXPECT_TRUE(DB().TableExists(QStringLiteral("tbAnders")));
    makeDb(QStringLiteral("Other.db"), {QStringLiteral("CREATE TABLE tbDazu (Nr INTEGER)")});
    EXPECT_TRUE(DB().TableExists(QStringLiteral("tbDazu")));
    ASSERT_TRUE(DB().ExeSQL(QStringLiteral("DETACH DATABASE other")));
    EXPECT_FALSE(DB().TableExists(QStringLiteral("tbAnders")));
    makeDb(QStringLiteral("Third.db"), {QStringLiteral("CREATE TABLE tbDritte (Nr INTEGER)")});
    DB().AttachDatabase(path(QStringLiteral("Third.db")), QStringLiteral("other"));
    EXPECT_TRUE(DB().TableExists(QStringLiteral("tbDritte")));
    EXPECT_FALSE(DB().TableExists(QStringLiteral("tbDazu")));
    makeDb(QStringLiteral("Third.db"), {QStringLiteral("DROP TABLE tbDritte")});
    EXPECT_FALSE(DB().TableExists(QStringLiteral("tbDritte")));
}
