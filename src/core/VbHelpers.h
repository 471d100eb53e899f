#pragma once
// The few conversions of the classic run time that the program relies on: banker's rounding of whole-number
// conversions, numeric tests of text, the "general date" text, delimited text items, and text decoding.
#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Vb {

// Empty is an invalid QVariant; Null is a valid QVariant whose isNull() is true.
inline bool IsEmpty(const QVariant& v) {
    return !v.isValid();
}
bool IsNull(const QVariant& v);

// Round half to even and check the range of a byte (0 to 255), a 16-bit or a 32-bit integer; throw VbError(6)
// on overflow and VbError(13) on a value that is not numeric. Empty gives 0; Null throws VbError(94).
quint8 CByte(const QVariant& v);
quint8 CByte(double d);
qint16 CInt(const QVariant& v);
qint32 CLng(const QVariant& v);
qint32 CLng(double d);
// Half-to-even rounding of a double to a whole number (no range check).
double RoundHalfEven(double d);

// True when the variant holds a number type (whole or floating; Booleans and texts are not number types).
bool IsNumberType(const QVariant& v);
// True when the value is a number, Empty, or a text that reads as a number (blanks around it allowed; the
// user's decimal separator or ".").
bool IsNumeric(const QVariant& v);
// The number that a text reads as, or nullopt.
std::optional<double> ToNumber(const QVariant& v);
// Val(): the leading number of a text ("12abc" gives 12, "abc" 0); always "." as decimal separator.
double Val(const QString& s);

// The text of a value: numbers with "." as decimal separator, Booleans as "True"/"False", dates in the
// general date form. Null throws VbError(94); Empty gives "".
QString CStr(const QVariant& v);
// The user's short date format with a four-digit year, and a date in that form.
QString ShortDateFormat();
QString ShortDateText(const QDate& d);
// The user's time format of that type without the time-zone name.
QString TimeFormat(QLocale::FormatType type);
// A date-time in the user's general date form: the short date with a four-digit year, then the long time;
// the time is left out at exactly midnight.
QString GeneralDateText(const QDateTime& dt);

// Trim(): the text without the blanks (not other white space) at both ends.
QString Trim(QString s);

// Splits text into the items that delimited input reads: an item ends at a comma or a line end, blanks
// before an item are skipped, an item that begins with a double quote runs to the next double quote (commas
// included) and what follows it up to the next comma or line end is dropped. Empty lines give no item.
QStringList ReadDelimitedItems(const QString& text);

// UTF-8 when the bytes are valid UTF-8, else windows-1252.
QString DecodeText(const QByteArray& bytes);
// Decodes windows-1252 text.
QString DecodeAnsi(const QByteArray& bytes);
// Encodes text as windows-1252; characters outside it become "?".
QByteArray EncodeAnsi(const QString& text);

} // namespace Vb
