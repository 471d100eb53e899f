/*
 * Checks the general helpers of Vellacor_lib against fixed inputs: sorting, searching and
 * appending in QVariantList arrays, zero padding, picking an entry from a combo box, the shared
 * stored-answer table, GUID creation and writing text to a file. Each test runs in the TestHome
 * fixture, whose path() and readBytes() address the files written.
 */
#include "core/VbError.h"
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"
#include "support/TestHome.h"

#include <QComboBox>
#include <QRegularExpression>

using namespace Vellacor_lib;

class GeneralProcsTest : public TestHome {};

TEST_F(GeneralProcsTest, SortArrayComparesNumbersByValueAndTextsByCode) {
    QVariantList nums{3, 1, 2};
    EXPECT_EQ(SortArray(nums), (QVariantList{1, 2, 3}));
    QVariantList texts{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("B")};
    SortArray(texts);
    // Texts order by character code, so the capital B (code 66) comes before a (97) and b (98),
    // not by their letters.
    EXPECT_EQ(texts, (QVariantList{QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("b")}));
    QVariantList tens{10, 9, 100};
    // 9 before 10 before 100 shows numbers are not compared as text, where "10" and "100" would
    // come before "9".
    EXPECT_EQ(SortArray(tens), (QVariantList{9, 10, 100}));
    // Every number type compares by value, also a C long.
    QVariantList mixed{QVariant::fromValue(10L), 9.5, 2};
    EXPECT_EQ(SortArray(mixed), (QVariantList{2, 9.5, QVariant::fromValue(10L)}));
}

TEST_F(GeneralProcsTest, RemoveAndContains) {
    // Elements are matched against the text "12" by value, so both integer 12s are removed; a text
    // that matches nothing leaves the array as it was.
    EXPECT_EQ(RemoveFromArray({12, 17, 12}, QStringLiteral("12")), (QVariantList{17}));
    EXPECT_EQ(RemoveFromArray({1, 2}, QStringLiteral("3")), (QVariantList{1, 2}));
    const QVariantList a{QStringLiteral("27"), QStringLiteral("106"), QStringLiteral("Abc")};
    // The integer 106 finds the text "106", and letter case is ignored, but a leading blank makes
    // " 106" a different text.
    EXPECT_TRUE(ArrayContains(a, 106));
    EXPECT_FALSE(ArrayContains(a, QStringLiteral(" 106")));
    EXPECT_TRUE(ArrayContains(a, QStringLiteral("aBC")));
}

TEST_F(GeneralProcsTest, AppendFillsTheEmptySlotFirst) {
    // A list holding one invalid QVariant counts as empty, and the first append fills that slot
    // instead of adding a second element; a list with no elements at all makes both calls throw
    // VbError.
    QVariantList a{QVariant()};
    EXPECT_TRUE(IsArrayEmpty(a));
    AppendToArray(a, 5);
    EXPECT_EQ(a, QVariantList{5});
    EXPECT_FALSE(IsArrayEmpty(a));
    AppendToArray(a, 6);
    EXPECT_EQ(a, (QVariantList{5, 6}));
    QVariantList none;
    EXPECT_THROW(AppendToArray(none, 1), VbError);
    EXPECT_THROW(IsArrayEmpty(none), VbError);
}

TEST_F(GeneralProcsTest, Padding) {
    // The default width is 5; a text longer than the width keeps its rightmost characters when
    // padded left and its leftmost when padded right, so 1234567 at width 5 gives 34567 and 12345.
    EXPECT_EQ(PadLeftZeros(7), QStringLiteral("00007"));
    EXPECT_EQ(PadLeftZeros(123, 5), QStringLiteral("00123"));
    EXPECT_EQ(PadLeftZeros(QStringLiteral("1234567"), 5), QStringLiteral("34567"));
    EXPECT_EQ(PadRightZeros(12, 6), QStringLiteral("120000"));
    EXPECT_EQ(PadRightZeros(987, 6), QStringLiteral("987000"));
    EXPECT_EQ(PadRightZeros(QStringLiteral("1234567"), 5), QStringLiteral("12345"));
    EXPECT_EQ(RemoveDollar(QStringLiteral("a$b$$c")), QStringLiteral("abc"));
}

TEST_F(GeneralProcsTest, PlayerFromCombo) {
    QComboBox combo;
    combo.addItems(
        {QStringLiteral("7 Muster Urs"), QStringLiteral("12 Meier Hans"), QStringLiteral("14 Meier Max")});
    // "meier" matches regardless of letter case, and of the two entries containing it the first is
    // returned; a text of blanks only and a name found nowhere both give an empty QString.
    EXPECT_EQ(GetPlayerFromCombo(&combo, QStringLiteral("meier")), QStringLiteral("12 Meier Hans"));
    EXPECT_EQ(GetPlayerFromCombo(&combo, QStringLiteral("   ")), QString());
    EXPECT_EQ(GetPlayerFromCombo(&combo, QStringLiteral("Huber")), QString());
    // An entry chosen whole stays itself, though an earlier entry contains it.
    combo.addItems({QStringLiteral("11 - a!,!b"), QStringLiteral("1 - a!,!b")});
    // An entry equal to the whole text, letter case aside, wins over the earlier "11" entry that
    // merely contains it; a text matching only part of entries still returns the first of them.
    EXPECT_EQ(GetPlayerFromCombo(&combo, QStringLiteral("1 - A!,!B")), QStringLiteral("1 - a!,!b"));
    EXPECT_EQ(GetPlayerFromCombo(&combo, QStringLiteral("a!,!b")), QStringLiteral("11 - a!,!b"));
}

TEST_F(GeneralProcsTest, StoredAnswersKeepTheFirstAnswerForOneGame) {
    // StoredAnswers is shared, so InitAnswers empties it first; a second AddAnswer for key 3 does
    // not replace 6, and GetKeyByItem gives 0 for a value no key holds.
    InitAnswers();
    EXPECT_TRUE(IsAnswerMissing(3));
    AddAnswer(3, 6);
    AddAnswer(3, 7);
    EXPECT_EQ(GetAnswer(3), 6);
    EXPECT_EQ(GetKeyByItem(StoredAnswers, 6), 3);
    EXPECT_EQ(GetKeyByItem(StoredAnswers, 7), 0);
    InitAnswers();
    EXPECT_EQ(GetAnswer(3), 0);
}

TEST_F(GeneralProcsTest, GuidAndWriteToFile) {
    static const QRegularExpression form(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    // The GUID must be 8-4-4-4-12 uppercase hexadecimal digits, and a second call must give
    // another one.
    const QString g = NewGuid();
    EXPECT_TRUE(form.match(g).hasMatch()) << g.toStdString();
    EXPECT_NE(g, NewGuid());

    WriteToFile(path("out.txt"), QStringLiteral("Zürich"));
    // The text is written as one byte per character, ü as the single byte FC, and ends with CR LF.
    EXPECT_EQ(readBytes("out.txt"), QByteArray("Z\xfcrich\r\n"));

    // LogFile() is shared: with a log named, writing into a folder that does not exist adds a line
    // naming WriteToFile and the path, and the name is cleared again so later tests log nothing.
    LogFile().Name = QStringLiteral("vellacor.log");
    WriteToFile(path("missing/out.txt"), QStringLiteral("x"));
    EXPECT_TRUE(
        QString::fromUtf8(readBytes("vellacor.log"))
            .contains(QStringLiteral("Vellacor_lib: WriteToFile (File=") + path("missing/out.txt") + ")"));
    LogFile().Name.clear();
}
