/*
 * Checks cTransferLib's text-file helpers in a fresh program folder: reading a file as CRLF-ended
 * items, writing with the transfer folder made on demand, handing out and taking back file
 * numbers, and splicing text into a string. Relative names resolve inside the "transfer" folder of
 * the home.
 */
#include "core/cTransferLib.h"
#include "support/TestHome.h"

class TransferLibTest : public TestHome {};

TEST_F(TransferLibTest, ReadFileTurnsItemsIntoLines) {
    // Commas, the blanks after them and line breaks all separate items, so this input yields the
    // four lines a, b, c and d.
    writeBytes("transfer/t.rtt", "a, b,c\r\n  d\r\n");
    cTransferLib lib;
    EXPECT_EQ(lib.ReadFile(QStringLiteral("t.rtt")), QStringLiteral("a\r\nb\r\nc\r\nd\r\n"));
    EXPECT_EQ(lib.ReadFile(QStringLiteral("missing.rtt")), QString());
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
    // An absolute name is used unchanged.
    writeBytes("elsewhere.txt", "x");
    EXPECT_EQ(lib.ReadFile(path("elsewhere.txt")), QStringLiteral("x\r\n"));
}

TEST_F(TransferLibTest, WriteFileCreatesTheFolderAndEndsWithCrLf) {
    cTransferLib lib;
    ASSERT_FALSE(QDir(path("transfer")).exists());
    EXPECT_TRUE(lib.WriteFile(QStringLiteral("index.htm"), QStringLiteral("<p>Zürich</p>")));
    // The umlaut is written as the single byte 0xFC rather than as UTF-8, and one CRLF is added at
    // the end.
    EXPECT_EQ(readBytes("transfer/index.htm"), QByteArray("<p>Z\xfcrich</p>\r\n"));
    EXPECT_TRUE(lib.WriteFile(QStringLiteral("index.htm"), QStringLiteral("new")));
    EXPECT_EQ(readBytes("transfer/index.htm"), QByteArray("new\r\n"));
    // Folders missing from this absolute path are not created, so the write fails.
    EXPECT_FALSE(lib.WriteFile(path("no/such/dir/x.htm"), QStringLiteral("x")));
}

TEST_F(TransferLibTest, FileNumbers) {
    writeBytes("transfer/a.rtt", "a");
    cTransferLib lib;
    const qint16 n = lib.FileOpen(QStringLiteral("a.rtt"));
    EXPECT_GT(n, 0);
    EXPECT_EQ(lib.FileOpen(QStringLiteral("none.rtt")), -1);
    EXPECT_TRUE(lib.FileClose(n));
    EXPECT_FALSE(lib.FileClose(n));
    EXPECT_FALSE(lib.FileClose(-1));
}

TEST_F(TransferLibTest, InsertString) {
    const struct {
        const char* source;
        const char* insert;
        int position, length;
        const char* expected;
    } cases[] = {
        {"abc $$Nr$$ def", "42", 5, 6, "abc 42 def"},
        {"abc", "X", 0, 1, "abc"},
        {"abc", "X", -3, 1, "abc"},
        {"abc", "X", 1, 0, "Xabc"},
        {"abc", "X", 10, 2, "abcX"},
        {"abc", "X", 3, 5, "abX"},
    };
    // Positions count from 1, so position 5 with length 6 covers "$$Nr$$". Zero or negative
    // positions change nothing, length 0 inserts, a position past the end appends, and a length
    // past the end replaces the rest.
    for (const auto& c : cases)
        EXPECT_EQ(cTransferLib::InsertString(c.source, c.insert, c.position, c.length), QString(c.expected))
            << c.expected;
    // A placeholder far into a long page is still replaced.
    const QString page = QString(40000, QLatin1Char('.')) + QStringLiteral("$$Nr$$");
    // Position 40001 lies beyond the range of a 16-bit integer.
    EXPECT_TRUE(
        cTransferLib::InsertString(page, QStringLiteral("7"), 40001, 6).endsWith(QStringLiteral(".7")));
}
