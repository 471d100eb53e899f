/*
 * Gives the upload page builders their shared pieces: templates read from disk or installed from
 * resources, "$$name$$" token replacement, the fixed hidden-input line, and stored values turned
 * into row text and HTML. Both escapes walk the text by code point through mapCodePoints and keep
 * a character only when windows-1252 can hold it, otherwise writing a decimal "&#n;" reference.
 * Resources are registered once, before any shipped template is read. SeparatorFilter keeps its
 * removal count across calls, so a builder logs once after all its rows.
 */
#include "exchange/Transfer_lib_templates.h"

#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "core/cTransferLib.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>
#include <mutex>

// Resources of the static library are registered once, at the first use.
static void initTransferResources() {
    // call_once runs the registration at most once, even when several threads reach it; resources
    // of a static library need Q_INIT_RESOURCE to be found.
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(transfer); });
}

void Transfer_lib::InitTransferResources() {
    initTransferResources();
}

namespace Transfer_lib {

namespace {

const QString kTokenMark = QStringLiteral("$$");

// The characters of windows-1252 between 0x80 and 0x9F, which lie elsewhere in Unicode.
bool inAnsiUpperControls(char32_t c) {
    static const char32_t chars[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
                                     0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                     0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
    for (char32_t a : chars)
        if (a == c)
            return true;
    return false;
}

bool fitsAnsi(char32_t c) {
    // U+00E9 fits directly, while U+0085 and U+4E2D do not and become "&#133;" and "&#20013;"; the
    // table is searched only after both range tests fail.
    return c < 0x80 || (c >= 0xA0 && c <= 0xFF) || inAnsiUpperControls(c);
}

QString reference(char32_t c) {
    // Always decimal: U+1F600 gives "&#128512;".
    return QStringLiteral("&#%1;").arg(quint32(c));
}

// Walks the text by code points (a surrogate pair is one character) and lets `escape` decide each one's text.
template <class Escape> QString mapCodePoints(const QString& text, Escape escape) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        // A high surrogate without a low one after it, or a lone low one, passes on as its own
        // value, which fitsAnsi rejects, so it becomes a reference such as "&#55357;".
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        escape(out, c);
    }
    return out;
}

void appendCodePoint(QString& out, char32_t c) {
    if (QChar::requiresSurrogates(c)) {
        out += QChar(QChar::highSurrogate(c));
        out += QChar(QChar::lowSurrogate(c));
    } else {
        out += QChar(char16_t(c));
    }
}

} // namespace

// Returning resultSoFar lets a builder chain calls, as in ok = ReplaceToken(page, "A", a, ok), so
// one missing token leaves ok False from then on.
bool ReplaceToken(QString& page, const QString& name, const QString& value, bool resultSoFar) {
    const QString token = kTokenMark + name + kTokenMark;
    const qsizetype at = page.indexOf(token, 0, Qt::CaseInsensitive);
    if (at < 0)
        return false;
    page.replace(at, token.size(), value);
    return resultSoFar;
}

QString GetTemplateLine(const QString& text, const QString& name) {
    // escape() keeps "$" and other regex signs in the name literal; "." stops at LF but takes a
    // CR, which is why a CR LF line comes back with its CR.
    const QRegularExpression re(
        QStringLiteral("^.*") + QRegularExpression::escape(name) + QStringLiteral(".*$"),
        QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(0) : QString();
}

QString BoolText(const QVariant& value) {
    // An invalid QVariant counts as Null. Texts are trimmed and compared without case, so " true "
    // gives "True"; anything else must convert to a number, and any nonzero one (-1, 2) gives
    // "True".
    if (!value.isValid() || Vb::IsNull(value))
        return QStringLiteral("False");
    if (value.typeId() == QMetaType::QString) {
        const QString s = value.toString().trimmed();
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("True");
        if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("False");
    }
    const std::optional<double> n = Vb::ToNumber(value);
    if (!n)
        throw VbError(VbErr::TypeMismatch);
    return *n != 0 ? QStringLiteral("True") : QStringLiteral("False");
}

QString HiddenInput(const QString& field, const QString& nr, const QString& data) {
    QString line = kHiddenInputLine;
    // QString::replace changes every occurrence: HiddenInput("txtSpielerAbsenz", "1", d) names the
    // field "txtSpielerAbsenz1".
    line.replace(QStringLiteral("{0}"), field);
    line.replace(QStringLiteral("$$Nr$$"), nr);
    // The data go in last, so a field name or number can never be taken for a placeholder.
    line.replace(QStringLiteral("$$Data$$"), data);
    return line;
}

QString HtmlEscape(const QString& value) {
    // For example "a<b\r\n" becomes "a&lt;b&#13;&#10;", so the line break survives inside the
    // attribute value.
    return mapCodePoints(value, [](QString& out, char32_t c) {
        switch (c) {
        case U'&':
            out += QStringLiteral("&amp;");
            break;
        case U'<':
            out += QStringLiteral("&lt;");
            break;
        case U'>':
            out += QStringLiteral("&gt;");
            break;
        case U'"':
            out += QStringLiteral("&quot;");
            break;
        case U'\r':
        case U'\n':
            out += reference(c);
            break;
        default:
            if (fitsAnsi(c))
                appendCodePoint(out, c);
            else
                out += reference(c);
        }
    });
}

QString AnsiSafe(const QString& text) {
    // Unlike HtmlEscape it leaves "&", "<", ">", quotes, CR and LF as they are.
    return mapCodePoints(text, [](QString& out, char32_t c) {
        if (fitsAnsi(c))
            appendCodePoint(out, c);
        else
            out += reference(c);
    });
}

QString ValueText(const QVariant& value) {
    if (!value.isValid() || Vb::IsNull(value))
        return QString();
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Whole doubles below 1e15 print as integers (12.0 gives "12"); others use 15 significant
        // digits with "." whatever the locale (2.5 gives "2.5", 1e16 gives "1e+16").
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime:
        return UploadDateText(value);
    default:
        return value.toString();
    }
}

QString UploadDateText(const QVariant& value) {
    if (!value.isValid() || Vb::IsNull(value))
        return QString();
    // A time alone is set on the base day that the checks below read as time-only; a date alone
    // gets midnight, so it prints without a time.
    QDateTime dt;
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        dt = value.toDateTime();
        break;
    case QMetaType::QDate:
        dt = QDateTime(value.toDate(), QTime(0, 0));
        break;
    case QMetaType::QTime:
        dt = QDateTime(QDate(1899, 12, 30), value.toTime());
        break;
    default: {
        const QString s = value.toString().trimmed();
        // The four forms are tried in order and the first valid parse wins; a text that none of
        // them reads goes out unchanged.
        for (const char* form :
             {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
            dt = QDateTime::fromString(s, QLatin1String(form));
            if (dt.isValid())
                break;
        }
        if (!dt.isValid())
            return value.toString();
    }
    }
    if (!dt.isValid())
        return QString();
    // The base-day test comes first, so a time of exactly midnight prints "00:00:00" and not the
    // base date.
    if (dt.date() == QDate(1899, 12, 30))
        return dt.time().toString(QStringLiteral("HH:mm:ss"));
    if (dt.time() == QTime(0, 0))
        return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
    return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString ReadTemplate(const QString& name) {
    return cTransferLib().ReadFile(name);
}

QString FillRow(const QString& rowTemplate, const QString& nr, const QString& data) {
    // A missing template reads as empty, so the builder emits nothing rather than bare data.
    if (rowTemplate.isEmpty())
        return QString();
    QString copy = rowTemplate;
    // A null nr skips the token, while an empty but non-null nr removes it.
    if (!nr.isNull())
        ReplaceToken(copy, QStringLiteral("Nr"), nr, true);
    ReplaceToken(copy, QStringLiteral("Data"), HtmlEscape(data), true);
    return copy;
}

QString Entry(const QStringList& values, QChar separator, QChar closing) {
    // {"4","12"} with ',' and '$' gives "4,12$"; an empty list gives just the closing character.
    return values.join(separator) + closing;
}

QStringList TemplateNames() {
    return {QStringLiteral("transfer.rtt"),   QStringLiteral("Tore.rtt"),  QStringLiteral("Strafen.rtt"),
            QStringLiteral("Goalie.rtt"),     QStringLiteral("Spiel.rtt"), QStringLiteral("spieler.rtt"),
            QStringLiteral("NeueSpieler.rtt")};
}

QByteArray ShippedTemplate(const QString& name) {
    // Registration must come before any read of ":/transfer/", or the file cannot be opened and ""
    // comes back.
    initTransferResources();
    if (!TemplateNames().contains(name))
        return QByteArray();
    QFile f(QStringLiteral(":/transfer/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool InstallTemplates() {
    const cTransferLib files;
    bool ok = true;
    for (const QString& name : TemplateNames()) {
        const QString path = files.ResolvePath(name);
        if (QFileInfo::exists(path))
            continue;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        const QByteArray bytes = ShippedTemplate(name);
        // Existing files were skipped above and NewOnly refuses one created meanwhile; a failed
        // open or short write is logged by name and the loop goes on with the other templates.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(bytes) != bytes.size()) {
            LogWrite(QStringLiteral("Transfer_lib: InstallTemplates: ") + name);
            ok = false;
        }
    }
    return ok;
}

QString SeparatorFilter::operator()(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Each removed character counts: ",$" applied to "a,b$" gives "ab" and adds 2.
        if (m_separators.contains(c))
            ++m_removed;
        else
            out += c;
    }
    return out;
}

void SeparatorFilter::LogIfRemoved(const QString& procedure) const {
    // The count spans every call on this filter, so one line covers a whole builder run.
    if (m_removed > 0)
        LogWrite(QStringLiteral("Transfer_lib: %1: %2 separator(s) removed from free texts")
                     .arg(procedure)
                     .arg(m_removed));
}

} // namespace Transfer_lib
