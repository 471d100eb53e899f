#pragma once
// What the grids, drop-downs and combos share: the reading of a literal row text ("!a!,!b!"), the
// truth value of a check-box cell, Windows colour values, twips, named style sets and the classic key codes
// that the windows' key handlers compare against.
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <optional>

class QKeyEvent;
class QWidget;

namespace gridtext {

// The fields of a literal row text (a fixed row of a window, never one built from data: rows of data are
// added as lists of cells, so that no character of a value can move a field). Each field stands between two
// delimiters, fields are separated by the separator
// ("!a!,!b!" gives a and b; a separator inside the delimiters belongs to the field). A field without a
// leading delimiter runs to the next separator; a delimiter left open takes the rest of the text; what
// follows a closing delimiter up to the next separator is dropped.
QStringList split(QStringView row, QChar delim = u'!', QChar sep = u',');

// The truth value of a cell: True for true, any number but 0 and the texts "True" and of a non-zero number
// ("-1", "1"); False for false, 0, Null, Empty, "", "False" and any other text.
bool isTrue(const QVariant& value);

// The value a check-box cell stores: "-1" checked, "0" not.
QString truthText(bool checked);

// The text of a cell value: Empty and Null give "", numbers and truth values their classic text.
QString text(const QVariant& value);

// The Null value that cleared cells hold (a valid variant whose isNull() is true).
QVariant null();

} // namespace gridtext

// A Windows colour value 0x00BBGGRR as a colour (0xC0E0FF is #FFE0C0); 0x80000000 + n is the system colour n,
// taken from the application's palette (0x8000000F the button face).
QColor vbColor(quint32 bbggrr);

// Twips (1440 per logical inch) and pixels of a widget's screen; a null widget takes the primary screen.
int twipsToPx(int twips, const QWidget* widget);
int pxToTwips(int px, const QWidget* widget);

// A named style of grid cells: text colour, back colour and font, each optional (an empty property falls
// back to the column's, then to the grid's own look).
struct GridStyleSet {
    QString name;
    std::optional<QColor> fore, back;
    std::optional<QFont> font;
};

// How a grid column shows and takes its values: a text cell, a check box, a button.
enum class ColumnStyle { Edit, CheckBox, Button };

// The classic key code of a key event (vbKeyLeft 37, vbKeyReturn 13, vbKeyDelete 46, vbKeyF1 112, letters
// and digits as their upper-case character …); keys without one give Qt's key number.
int vbKeyCode(const QKeyEvent* event);
// The character code that a key press types (8 for Backspace, 13 for Enter, 27 for Esc), 0 for none.
int vbKeyAscii(const QKeyEvent* event);
