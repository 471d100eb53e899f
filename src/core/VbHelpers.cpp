/*
 * Conversions and text helpers with the classic rules: numbers from variants (ToNumber, the C*
 * functions, Val), locale-based date and time texts, space-only trimming, comma-separated item
 * reading and the UTF-8/windows-1252 codecs. The C* functions share one path. numberOrThrow turns
 * a variant into a double, raising Null and blank-text errors, and RoundedInRange rounds half to
 * even and checks the target type's range. Both throw VbError, so callers such as the settings
 * reader can catch it and fall back.
 */
#include "core/VbHelpers.h"

#include "core/VbError.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cmath>
#include <limits>

namespace Vb {

// Since Qt 6 only a variant without an initialised value (what QSqlQuery gives for NULL) is null; an empty
// QString held in a variant is not.
bool IsNull(const QVariant& v) {
    // An invalid variant is not null here; it counts as empty, which ToNumber reads as 0.
    return v.isValid() && v.isNull();
}

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, remainder -1) gives
// -2.
double RoundHalfEven(double d) {
    const double fl = std::floor(d);
    const double diff = d - fl;
    if (diff > 0.5)
        return fl + 1;
    if (diff < 0.5)
        return fl;
    return std::fmod(fl, 2.0) == 0 ? fl : fl + 1;
}

bool IsNumberType(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// Rules: an invalid variant gives 0 and true gives -1. A null number, or an empty or non-numeric
// QString, gives nothing. Blank text held in another type gives 0. Text is tried with the system
// locale's separators first, then the C locale's.
std::optional<double> ToNumber(const QVariant& v) {
    if (!v.isValid())
        return 0.0;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;
    if (IsNumberType(v)) {
        if (v.isNull())
            return std::nullopt;
        return v.toDouble();
    }
    if (v.isNull())
        return std::nullopt;
    const QString s = v.toString().trimmed();
    if (s.isEmpty())
        return v.typeId() == QMetaType::QString ? std::nullopt : std::optional<double>(0.0);
    bool ok = false;
    double d = QLocale::system().toDouble(s, &ok);
    if (ok)
        return d;
    d = QLocale::c().toDouble(s, &ok);
    if (ok)
        return d;
    return std::nullopt;
}

bool IsNumeric(const QVariant& v) {
    // Empty counts as numeric (it reads as 0), but Null does not.
    if (!v.isValid())
        return true;
    if (IsNull(v))
        return false;
    return ToNumber(v).has_value();
}

namespace {
// An invalid variant gives 0, Null throws InvalidUseOfNull, and blank or non-numeric text throws
// TypeMismatch.
double numberOrThrow(const QVariant& v) {
    if (!v.isValid())
        return 0;
    if (IsNull(v))
        throw VbError(VbErr::InvalidUseOfNull);
    if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
        throw VbError(VbErr::TypeMismatch);
    auto n = ToNumber(v);
    if (!n)
        throw VbError(VbErr::TypeMismatch);
    return *n;
}

// Rounds half to even and checks the range of the whole-number type T; throws VbError(6) outside it.
template <class T> T RoundedInRange(double d) {
    const double r = RoundHalfEven(d);
    // A NaN or infinity fails isfinite and also throws Overflow; CInt(32767.5) rounds to 32768 and
    // throws, and CByte(-0.4) rounds to 0.
    if (!std::isfinite(r) || r < std::numeric_limits<T>::min() || r > std::numeric_limits<T>::max())
        throw VbError(VbErr::Overflow);
    return static_cast<T>(r);
}
} // namespace

qint16 CInt(const QVariant& v) {
    return RoundedInRange<qint16>(numberOrThrow(v));
}

qint32 CLng(double d) {
    return RoundedInRange<qint32>(d);
}

qint32 CLng(const QVariant& v) {
    return CLng(numberOrThrow(v));
}

quint8 CByte(double d) {
    return RoundedInRange<quint8>(d);
}

quint8 CByte(const QVariant& v) {
    return CByte(numberOrThrow(v));
}

// Reads only the leading number and ignores the rest, removing spaces between sign and digits: " -
// 12.5abc" gives -12.5, "1e3x" gives 1000, "1,5" gives 1, and "abc" gives 0.
double Val(const QString& s) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*([+-]?\\s*(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)"));
    const auto m = re.match(s);
    if (!m.hasMatch())
        return 0;
    QString num = m.captured(1);
    num.remove(QLatin1Char(' '));
    return num.toDouble();
}

QString ShortDateFormat() {
    // A two-digit year is widened, so "dd.MM.yy" becomes "dd.MM.yyyy"; a format that already has
    // "yyyy" is left unchanged.
    QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QString ShortDateText(const QDate& d) {
    return QLocale::system().toString(d, ShortDateFormat());
}

QString TimeFormat(QLocale::FormatType type) {
    // The time-zone name is no part of the classic times.
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    // Removes each run of "t" with the blanks around it, so "h:mm:ss t" becomes "h:mm:ss".
    return QLocale::system().timeFormat(type).replace(zone, QString()).trimmed();
}

QString GeneralDateText(const QDateTime& dt) {
    QString out = ShortDateText(dt.date());
    // Midnight prints as the date alone; any other time is added, with seconds appended when the
    // locale's long format has none.
    if (dt.time() != QTime(0, 0, 0)) {
        QString tf = TimeFormat(QLocale::LongFormat);
        if (!tf.contains(QLatin1Char('s')))
            tf += QStringLiteral(":ss");
        out += QLatin1Char(' ') + QLocale::system().toString(dt.time(), tf);
    }
    return out;
}

QString CStr(const QVariant& v) {
    if (!v.isValid())
        return QString();
    if (IsNull(v))
        throw VbError(VbErr::InvalidUseOfNull);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary noise: 0.1+0.2 prints as "0.3".
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDateTime:
        return GeneralDateText(v.toDateTime());
    case QMetaType::QDate:
        // A date is treated as midnight, so it prints without a time.
        return GeneralDateText(QDateTime(v.toDate(), QTime(0, 0)));
    default:
        return v.toString();
    }
}

// Only spaces are removed; tabs and line ends stay, unlike QString::trimmed.
QString Trim(QString s) {
    while (s.startsWith(QLatin1Char(' ')))
        s.remove(0, 1);
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// Items are separated by commas or line ends, and blank lines give no item. Quoted items keep
// their commas, and text after the closing quote is skipped. Example: a, "b,c" x,CRLF CRLF d gives
// a, b,c and d, while "a,,b" gives an empty middle item. An unclosed quote takes the rest of the
// text.
QStringList ReadDelimitedItems(const QString& text) {
    QStringList items;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto isLineEnd = [&](qsizetype k) {
        return text[k] == QLatin1Char('\r') || text[k] == QLatin1Char('\n');
    };
    auto skipLineEnd = [&](qsizetype& k) {
        if (text[k] == QLatin1Char('\r') && k + 1 < n && text[k + 1] == QLatin1Char('\n'))
            k += 2;
        else
            ++k;
    };
    while (i < n) {
        while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
            ++i;
        if (i >= n)
            break;
        if (isLineEnd(i)) {
            // An empty line (or the rest of one after blanks) gives no item.
            skipLineEnd(i);
            continue;
        }
        QString item;
        if (text[i] == QLatin1Char('"')) {
            const qsizetype close = text.indexOf(QLatin1Char('"'), i + 1);
            if (close < 0) {
                item = text.mid(i + 1);
                i = n;
            } else {
                item = text.mid(i + 1, close - i - 1);
                i = close + 1;
                while (i < n && text[i] != QLatin1Char(',') && !isLineEnd(i))
                    ++i;
            }
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != QLatin1Char(',') && !isLineEnd(i))
                ++i;
            item = text.mid(start, i - start);
            // Trailing spaces of an unquoted item are removed; its leading blanks were skipped
            // before it started.
            while (item.endsWith(QLatin1Char(' ')))
                item.chop(1);
        }
        items.append(item);
        if (i < n) {
            if (text[i] == QLatin1Char(','))
                ++i;
            else
                skipLineEnd(i);
        }
    }
    return items;
}

QString DecodeText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(bytes);
    // One invalid UTF-8 sequence anywhere sends the whole text through windows-1252 instead.
    return utf8.hasError() ? DecodeAnsi(bytes) : s;
}

QString DecodeAnsi(const QByteArray& bytes) {
    QStringDecoder ansi("windows-1252");
    // Latin-1 is used when the windows-1252 codec is unavailable in this Qt build.
    return ansi.isValid() ? ansi.decode(bytes) : QString::fromLatin1(bytes);
}

QByteArray EncodeAnsi(const QString& text) {
    QStringEncoder enc("windows-1252");
    if (!enc.isValid())
        return text.toLatin1();
    QByteArray all = enc.encode(text);
    if (!enc.hasError())
        return all;
    QByteArray out;
    out.reserve(text.size());
    // Encode character by character so that one unmappable character becomes "?" and the rest survives.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is encoded as one unit, so an emoji becomes a single "?" rather than
        // two.
        qsizetype len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        // A fresh encoder for each character, so one error does not carry over to the next
        // character.
        QStringEncoder one("windows-1252");
        QByteArray b = one.encode(QStringView(text).mid(i, len));
        out += one.hasError() ? QByteArray("?") : b;
        i += len - 1;
    }
    return out;
}

} // namespace Vb
