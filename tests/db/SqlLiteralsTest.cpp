/*
 * Tests the helpers that turn values into SQL text. sDateSQL writes a date as #month/day/year
 * hour:minute#, with no leading zeros and seconds only on request. SQLStr writes a value as text,
 * doubles each apostrophe and always uses a point for decimals. SQLEscapePipe rewrites each bar in
 * its argument, and ValOrZero reads a whole number or falls back to 0. The log tests read
 * vellacor.log through TestHome's readBytes.
 */
#include "core/VbError.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_sql.h"
#include "support/TestHome.h"

#include <QLocale>

using namespace Vellacor_lib;

class SqlLiteralsTest : public TestHome {};

TEST_F(SqlLiteralsTest, DateLiteralsHaveNoLeadingZerosAndMonthFirst) {
    struct Case {
        QDateTime d;
        bool seconds;
        const char* expected;
    } cases[] = {
        {QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3)), false, "#3/7/2024 9:5#"},
        {QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3)), true, "#3/7/2024 9:5:3#"},
        {QDateTime(QDate(2025, 1, 1), QTime(0, 0)), false, "#1/1/2025 0:0#"},
        {QDateTime(QDate(2025, 1, 1), QTime(0, 0)), true, "#1/1/2025 0:0:0#"},
        {QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58)), true, "#12/31/2023 23:59:58#"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sDateSQL(c.d, c.seconds), QString::fromLatin1(c.expected)) << c.expected;
}

// An invalid QDateTime gives an empty string and leaves a line naming sDateSQL in the log.
TEST_F(SqlLiteralsTest, InvalidDateLogsAndGivesEmptyText) {
    EXPECT_EQ(sDateSQL(QDateTime()), QString());
    EXPECT_TRUE(
        QString::fromUtf8(readBytes("vellacor.log")).contains(QStringLiteral("Vellacor_lib: sDateSQL")));
}

// Only the apostrophe is doubled; a bar passes through unchanged. Numbers and booleans become
// their text, with true written as "True".
TEST_F(SqlLiteralsTest, SqlStrDoublesApostrophesOnly) {
    const struct {
        QVariant in;
        const char* out;
    } cases[] = {
        {QString(), ""},
        {QStringLiteral("'"), "''"},
        {QStringLiteral("''"), "''''"},
        {QStringLiteral("a'b'c"), "a''b''c"},
        {QStringLiteral("O'Neill"), "O''Neill"},
        {QVariant(), ""},
        {QStringLiteral("x|y"), "x|y"},
        {42, "42"},
        {2.5, "2.5"},
        {true, "True"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SQLStr(c.in), QString::fromUtf8(c.out)) << c.out;
}

TEST_F(SqlLiteralsTest, SqlStrUsesPointDecimalWhateverTheLocale) {
    const QLocale old;
    // setDefault changes the locale for the whole process. EXPECT_EQ does not abort the test, so
    // the old default is always restored on the last line and later tests see the usual locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Switzerland));
    EXPECT_EQ(SQLStr(1234.5), QStringLiteral("1234.5"));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(SQLStr(0.25), QStringLiteral("0.25"));
    QLocale::setDefault(old);
}

TEST_F(SqlLiteralsTest, SqlStrHandlesLongTexts) {
    const QString longText = QString(40000, QLatin1Char('a')) + QLatin1Char('\'') + QStringLiteral("end");
    const QString out = SQLStr(longText);
    // One apostrophe in 40004 characters gives exactly 40005 characters out, so nothing is cut
    // off.
    EXPECT_EQ(out.size(), longText.size() + 1);
    EXPECT_TRUE(out.endsWith(QStringLiteral("''end")));
}

TEST_F(SqlLiteralsTest, SqlStrOfNullLogsAndGivesEmptyText) {
    // Points the log at a file so that SQLStr's message can be read back; it is cleared again at
    // the end.
    LogFile().Name = QStringLiteral("vellacor.log");
    // A QVariant that has a type but is null gives empty text and a logged message.
    EXPECT_EQ(SQLStr(QVariant(QMetaType::fromType<int>())), QString());
    EXPECT_TRUE(
        QString::fromUtf8(readBytes("vellacor.log")).contains(QStringLiteral("Vellacor_Lib: SQLStr: ")));
    LogFile().Name.clear();
}

TEST_F(SqlLiteralsTest, EscapePipeReplacesBarsAndTheArgument) {
    QVariant v = QStringLiteral("x|y|");
    // Each bar becomes ' & chr(124) & ', which closes the quoted literal, joins the character and
    // opens the literal again. The argument is changed in place as well as returned.
    EXPECT_EQ(SQLEscapePipe(v).toString(), QStringLiteral("x' & chr(124) & 'y' & chr(124) & '"));
    EXPECT_EQ(v.toString(), QStringLiteral("x' & chr(124) & 'y' & chr(124) & '"));
    QVariant plain = QStringLiteral("no bar");
    EXPECT_EQ(SQLEscapePipe(plain).toString(), QStringLiteral("no bar"));
    QVariant null = QVariant(QMetaType::fromType<int>());
    // Unlike SQLStr, a typed null here throws VbError.
    EXPECT_THROW(SQLEscapePipe(null), VbError);
}

// Numeric text is rounded half to even, so 2.5 gives 2 and 3.5 gives 4. Non-numeric text gives 0
// and is replaced by "0"; empty text and an empty variant stay as they are.
TEST_F(SqlLiteralsTest, ValOrZero) {
    const struct {
        QVariant in;
        qint32 out;
        QVariant after;
    } cases[] = {
        {QStringLiteral("12"), 12, QStringLiteral("12")},
        {QStringLiteral("abc"), 0, QStringLiteral("0")},
        {QString(), 0, QString()},
        {QVariant(), 0, QVariant()},
        {QStringLiteral(" 7 "), 7, QStringLiteral(" 7 ")},
        {QStringLiteral("2.5"), 2, QStringLiteral("2.5")},
        {QStringLiteral("3.5"), 4, QStringLiteral("3.5")},
        {QStringLiteral("-4"), -4, QStringLiteral("-4")},
        {9, 9, 9},
    };
    for (const auto& c : cases) {
        QVariant v = c.in;
        EXPECT_EQ(ValOrZero(v), c.out) << c.in.toString().toStdString();
        EXPECT_EQ(v, c.after) << c.in.toString().toStdString();
    }
    QVariant null = QVariant(QMetaType::fromType<QString>());
    EXPECT_EQ(ValOrZero(null), 0);
    QVariant huge = QStringLiteral("99999999999");
    // 99999999999 is above the qint32 maximum of 2147483647, so it throws instead of returning 0.
    EXPECT_THROW(ValOrZero(huge), VbError);
}
