/*
 * Checks cLogFile: the start line LogBegin writes, LogWrite lines with an optional error,
 * LogShrink keeping the file's last characters, LogRead's joined text, error boxes instead of
 * exceptions on failure, and LogDelete's confirmation. The fixture sets user, OS version and clock
 * before LogBegin, so every line has known content and a known time. Tests read and write the raw
 * file in the TestHome folder.
 */
#include "core/Localisation.h"
#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "support/TestHome.h"

#include <QRegularExpression>
#include <pwd.h>
#include <unistd.h>

class LogFileTest : public TestHome {
protected:
    // USER, OSVersion and the clock are set before LogBegin because it uses them for the start
    // line.
    void SetUp() override {
        TestHome::SetUp();
        qputenv("USER", "scorer");
        OSVersion = QStringLiteral("6.1");
        TestClock::set(QDateTime(QDate(2026, 12, 10), QTime(14, 16, 10)));
        log.LogBegin(QStringLiteral("vellacor.log"));
    }
    QString text() const { return QString::fromUtf8(readBytes("vellacor.log")); }
    QString stamp() const { return QStringLiteral("2026-12-10 14:16:10"); }
    cLogFile log;
};

TEST_F(LogFileTest, BeginWritesTheStartLineWithVersionUserAndTime) {
    // "V" plus version text, user, stamp, "Start on Linux " plus OSVersion, then CR LF.
    const QString expected = QStringLiteral("V%1, scorer, %2, Start on Linux 6.1\r\n")
                                 .arg(cLogFile::VersionText(VELLACOR_VERSION_MAJOR, VELLACOR_VERSION_MINOR,
                                                            VELLACOR_VERSION_PATCH),
                                      stamp());
    EXPECT_EQ(text(), expected);
    EXPECT_EQ(log.User, QStringLiteral("scorer"));
}

TEST_F(LogFileTest, WithoutLoginVariablesTheUserIsTheProcessAccount) {
    const QByteArray user = qgetenv("USER"), logname = qgetenv("LOGNAME");
    qunsetenv("USER");
    qunsetenv("LOGNAME");
    log.LogBegin(QStringLiteral("vellacor.log"));
    // Restored before any ASSERT could return early and leave both variables unset for later
    // tests.
    qputenv("USER", user);
    qputenv("LOGNAME", logname);
    const passwd* account = getpwuid(geteuid());
    ASSERT_NE(account, nullptr);
    // With neither variable set, the user is the name of the effective user's account.
    EXPECT_EQ(log.User, QString::fromLocal8Bit(account->pw_name));
    EXPECT_FALSE(log.User.isEmpty());
}

TEST_F(LogFileTest, EmptyOsVersionStillLogs) {
    OSVersion.clear();
    log.LogBegin(QStringLiteral("vellacor.log"));
    // An empty OSVersion still writes the line, ending in a space before CR LF.
    EXPECT_TRUE(text().endsWith(QStringLiteral("Start on Linux \r\n")));
}

TEST_F(LogFileTest, VersionTextJoinsMinorAndRevision) {
    // Minor and revision are joined without a separator: 3, 2, 15 gives "3.215".
    EXPECT_EQ(cLogFile::VersionText(3, 2, 15), QStringLiteral("3.215"));
    EXPECT_EQ(cLogFile::VersionText(17, 3, 4), QStringLiteral("17.34"));
}

TEST_F(LogFileTest, WriteAppendsPendingErrorAndLeavesItToTheCaller) {
    const VbError pending(3061, QStringLiteral("D"), QStringLiteral("S"));
    log.LogWrite(QStringLiteral("frmMain: Form_Load"));
    log.LogWrite(QStringLiteral("frmMain: Form_Load"), pending);
    const QStringList lines = text().split(QStringLiteral("\r\n"));
    // The first line is SetUp's start line, followed by the plain write and the write with the
    // error.
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(", frmMain: Form_Load")));
    // The error's description and source follow the text as ": D (S)".
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(", frmMain: Form_Load: D (S)")));
    EXPECT_EQ(pending.number(), 3061);
    // Other exceptions are logged with their text.
    log.LogWrite(QStringLiteral("x: y"), std::runtime_error("boom"));
    EXPECT_TRUE(text().contains(QStringLiteral("x: y: boom")));
}

TEST_F(LogFileTest, MidnightLeavesOutTheTime) {
    TestClock::set(QDateTime(QDate(2026, 12, 10), QTime(0, 0)));
    // At exactly midnight the general date text has the date only.
    EXPECT_FALSE(Vb::GeneralDateText(Now()).contains(QLatin1Char(':')));
    EXPECT_TRUE(Vb::GeneralDateText(Now()).contains(QStringLiteral("2026")));
}

TEST_F(LogFileTest, ShrinkKeepsTheLastCharactersCountingLineEnds) {
    // 200 lines of 58 characters and CR LF: 12000 characters.
    QByteArray big;
    for (int i = 0; i < 200; ++i)
        big += QByteArray::number(i).rightJustified(58, 'x') + "\r\n";
    writeBytes("vellacor.log", big);
    log.LogShrink(10000);
    const QByteArray after = readBytes("vellacor.log");
    // 200 × (58 + 2) = 12000 bytes in, 10000 kept characters plus CR LF out.
    EXPECT_EQ(after.size(), 10002);
    // The joined text has no line end after the last line, so the kept text is the last 10000 characters
    // before the final CR LF, followed by CR LF.
    EXPECT_EQ(after, big.left(big.size() - 2).right(10000) + "\r\n");

    // 500 characters is below the limit, so the file is rewritten unchanged.
    writeBytes("vellacor.log", QByteArray(498, 'a') + "\r\n");
    log.LogShrink(10000);
    EXPECT_EQ(readBytes("vellacor.log"), QByteArray(498, 'a') + "\r\n");
}

TEST_F(LogFileTest, ShrinkTreatsBareCrAsLineEnd) {
    writeBytes("vellacor.log", "one\rtwo\r\nthree\r\n");
    log.LogShrink(10000);
    // The bare CR is written back as CR LF.
    EXPECT_EQ(readBytes("vellacor.log"), QByteArray("one\r\ntwo\r\nthree\r\n"));
}

TEST_F(LogFileTest, ReadJoinsItemsAndDropsQuotesAndDollars) {
    writeBytes("vellacor.log", "V3.215, scorer, 01.01.2025 10:00:00, x\r\n");
    // Items separated by commas are joined with nothing between them.
    EXPECT_EQ(log.LogRead(750).toString(), QStringLiteral("V3.215scorer01.01.2025 10:00:00x"));

    writeBytes("vellacor.log", "a, \"b, c\" tail, d$e\r\nf\"g\r\n");
    // A quoted item keeps its inner comma, text after its closing quote up to the next comma is
    // dropped, and "$" and stray quotes are removed.
    EXPECT_EQ(log.LogRead(750).toString(), QStringLiteral("ab, cdefg"));
    // Only the last three characters, f"g, survive the cut.
    EXPECT_EQ(log.LogRead(3).toString(), QStringLiteral("fg")); // cut first, then the quote goes
}

TEST_F(LogFileTest, FailuresShowErrorBoxesAndNeverThrow) {
    QFile::remove(path("vellacor.log"));
    // A missing file yields an empty value and exactly one box.
    EXPECT_EQ(log.LogRead(750).toString(), QString());
    ASSERT_EQ(MsgBoxService::shown().size(), 1);
    EXPECT_TRUE(MsgBoxService::shown().first().prompt.startsWith(QStringLiteral("Error 53: ")));

    MsgBoxService::clear();
    // A folder that does not exist: the write shows two error 75 boxes and throws nothing.
    log.Name = QStringLiteral("no/such/folder/vellacor.log");
    log.LogWrite(QStringLiteral("lost"));
    EXPECT_EQ(MsgBoxService::shownPrompts(),
              QStringList({QStringLiteral("Error 75: Path/File access error"),
                           QStringLiteral("Error 75: Path/File access error")}));
}

TEST_F(LogFileTest, DeleteAsksFirst) {
    // The answer is queued before the call. vbNo keeps the file; vbYes deletes it.
    MsgBoxService::queueAnswer(vbNo);
    log.LogDelete();
    EXPECT_TRUE(QFile::exists(path("vellacor.log")));
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{QStringLiteral("Log-Datei löschen?")});
    MsgBoxService::queueAnswer(vbYes);
    log.LogDelete();
    EXPECT_FALSE(QFile::exists(path("vellacor.log")));
}
