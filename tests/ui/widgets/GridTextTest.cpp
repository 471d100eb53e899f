// The row text of grids and lists, truth values of check-box cells, Windows colours and twips.
#include "ui/widgets/GridText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QWidget>
#include <gtest/gtest.h>

// gridtext::split reads fields wrapped in '!' and separated by ','. A comma inside a quoted field
// stays in it, an unclosed quote runs to the end, text between a closing quote and the next comma
// is dropped ("!a!tail" gives "a"), and an unquoted field is taken as it stands. A trailing comma
// adds an empty field, and a null string gives one empty field rather than none.
TEST(GridText, SplitsRowTexts) {
    const struct {
        QString row;
        QStringList fields;
    } cases[] = {
        {QStringLiteral("!a!,!b!"), {"a", "b"}},
        {QStringLiteral("!!,!x!"), {"", "x"}},
        {QStringLiteral("!a,b!,!c!"), {"a,b", "c"}},
        {QStringLiteral("!D!,!4711!"), {"D", "4711"}},
        {QStringLiteral("! !"), {" "}},
        {QStringLiteral("!a!,!open"), {"a", "open"}},
        {QStringLiteral("!open,rest"), {"open,rest"}},
        {QStringLiteral("plain,!q!"), {"plain", "q"}},
        {QStringLiteral("!a!tail,!b!"), {"a", "b"}},
        {QStringLiteral("!a!,"), {"a", ""}},
        {QString(), {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gridtext::split(c.row), c.fields) << c.row.toStdString();
}

TEST(GridText, ThirtyFieldsInThreeSegments) {
    // Each segment holds ten fields with a blank in its first and last, and its trailing comma
    // joins it to the next, so two segments plus the last give 30 fields.
    const QString segment = QStringLiteral("! !,!!,!!,!!,!!,!!,!!,!!,!!,! !,");
    const QString last = QStringLiteral("! !,!!,!!,!!,!!,!!,!!,!!,!!,! !");
    const QStringList fields = gridtext::split(segment + segment + last);
    ASSERT_EQ(fields.size(), 30);
    for (int i = 0; i < 30; ++i) {
        // A remainder of 0 or 9 marks the "! !" fields, e.g. i = 19 is the last field of the
        // second segment.
        const bool blank = i % 10 == 0 || i % 10 == 9;
        EXPECT_EQ(fields.at(i), blank ? QStringLiteral(" ") : QString()) << i;
    }
}

TEST(GridText, SplitsWithOtherDelimiters) {
    // With '|' as quote and ';' as separator, a ';' inside quotes stays part of the field.
    EXPECT_EQ(gridtext::split(QStringLiteral("|x|;|y|"), u'|', u';'), QStringList({"x", "y"}));
    EXPECT_EQ(gridtext::split(QStringLiteral("|a;b|;||"), u'|', u';'), QStringList({"a;b", ""}));
}

// "-1", "1", "True" in any letter case and any nonzero number count as true. Empty, invalid,
// gridtext::null() and words such as "yes" count as false, and truthText writes -1 or 0.
TEST(GridText, TruthValuesOfCheckBoxCells) {
    for (const QVariant& on : {QVariant("-1"), QVariant("1"), QVariant("True"), QVariant("true"),
                               QVariant(-1), QVariant(true), QVariant(2.5)})
        EXPECT_TRUE(gridtext::isTrue(on)) << on.toString().toStdString();
    for (const QVariant& off : {QVariant("0"), QVariant(""), QVariant("False"), QVariant(0), QVariant(false),
                                QVariant(), gridtext::null(), QVariant("yes")})
        EXPECT_FALSE(gridtext::isTrue(off)) << off.toString().toStdString();
    EXPECT_EQ(gridtext::truthText(true), QStringLiteral("-1"));
    EXPECT_EQ(gridtext::truthText(false), QStringLiteral("0"));
}

// vbColor reads the low byte as red and the third byte as blue, so 0x8080FF gives red FF and blue
// 80.
TEST(GridText, WindowsColours) {
    const struct {
        quint32 value;
        QColor colour;
    } cases[] = {
        {0x80FF80, QColor(0x80, 0xFF, 0x80)}, {0x8080FF, QColor(0xFF, 0x80, 0x80)},
        {0xC0E0FF, QColor(0xFF, 0xE0, 0xC0)}, {0xC00000, QColor(0x00, 0x00, 0xC0)},
        {0x828282, QColor(0x82, 0x82, 0x82)}, {0x000000, QColor(Qt::black)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vbColor(c.value), c.colour) << std::hex << c.value;
    // With the high bit set, the value names a system colour taken from the application palette.
    EXPECT_EQ(vbColor(0x8000000F), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(vbColor(0x80000005), QApplication::palette().color(QPalette::Base));
}

// twipsToPx scales by the widget's logical DPI at 1440 per inch and rounds, so 720 twips at 96 dpi
// gives 48. A null widget falls back to the primary screen's DPI.
TEST(GridText, TwipsAre1440ToTheLogicalInch) {
    QWidget widget;
    const int inch = widget.logicalDpiX();
    EXPECT_EQ(twipsToPx(1440, &widget), inch);
    EXPECT_EQ(pxToTwips(inch, &widget), 1440);
    EXPECT_EQ(twipsToPx(720, &widget), qRound(inch / 2.0));
    EXPECT_EQ(twipsToPx(1440, nullptr), qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX()));
    EXPECT_EQ(twipsToPx(0, &widget), 0);
}

// vbKeyCode gives classic key codes (Left 37, Delete 46, F2 113, a letter its upper-case code).
// vbKeyAscii gives the character code or 0: Tab and Ctrl+A give 0, while Backspace 8 and Escape 27
// come through though the event has no text.
TEST(GridText, ClassicKeyCodes) {
    const struct {
        Qt::Key key;
        QString text;
        Qt::KeyboardModifiers mods;
        int code, ascii;
    } cases[] = {
        {Qt::Key_Left, {}, {}, 37, 0},     {Qt::Key_Return, "\r", {}, 13, 13},
        {Qt::Key_Delete, {}, {}, 46, 0},   {Qt::Key_F2, {}, {}, 113, 0},
        {Qt::Key_A, "a", {}, 65, 97},      {Qt::Key_5, "5", {}, 53, 53},
        {Qt::Key_Backspace, {}, {}, 8, 8}, {Qt::Key_Escape, {}, {}, 27, 27},
        {Qt::Key_Space, " ", {}, 32, 32},  {Qt::Key_A, "a", Qt::ControlModifier, 65, 0},
        {Qt::Key_Tab, "\t", {}, 9, 0},
    };
    for (const auto& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.mods, c.text);
        EXPECT_EQ(vbKeyCode(&event), c.code) << c.key;
        EXPECT_EQ(vbKeyAscii(&event), c.ascii) << c.key;
    }
}
