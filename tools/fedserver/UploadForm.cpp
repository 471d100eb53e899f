/*
 * Checks form posts of game reports against a fixed table of field names and value layouts.
 * decodeUploadForm() turns an urlencoded body into ordered name/value pairs, using windows-1252
 * plus numeric character references, with line breaks as CR LF. checkUploadFields() then reports
 * duplicates, unknown names, unfilled $$tokens$$, malformed values, missing required fields and
 * counts that disagree with the numbered fields posted. ReportUploads::handle() runs both steps,
 * answers 400 with the findings as an HTML list or with a "received" page, and records every post
 * under a mutex. hiddenFieldsOfPage() gives the same pair form from the hidden inputs of a page.
 */
#include "fedserver/UploadForm.h"

#include "fedserver/FedServer.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <mutex>
#include <optional>

namespace fedserver {

namespace {

// Free text: any value passes unless it is a $$token$$ as a whole.
UploadField text(const char* name, bool required = true) {
    return {QString::fromLatin1(name), false, required, UploadLayout::Text, 0, {}, {}, false};
}
// A whole number that is always required; a lone dash is also accepted.
UploadField count(const char* name) {
    return {QString::fromLatin1(name), false, true, UploadLayout::Count, 0, {}, {}, true};
}
// A single $-terminated record of exactly `values` parts. Numbered records are posted as the stem
// plus a number, such as txtTor1 and txtTor2.
UploadField record(const char* name, int values, bool numbered, bool required, bool dash = false) {
    return {QString::fromLatin1(name), numbered, required, UploadLayout::Record, values, u'$', u'$', dash};
}
// A list of entries, each ended by closing and split into `values` parts by separator.
// txtNeueSpieler swaps the roles, separating with '$' and ending each entry with ';'.
UploadField entries(const char* name, int values, QChar separator, QChar closing, bool required,
                    bool dash = false) {
    return {
        QString::fromLatin1(name), false, required, UploadLayout::Entries, values, separator, closing, dash};
}

// The values of a record ("a$b$c$"), or nothing when it does not end in "$".
std::optional<QStringList> recordValues(const QString& value) {
    // "a$b$c$" gives a, b and c; "a$$" gives a and one empty value; "$" gives a single empty
    // value.
    if (!value.endsWith(u'$'))
        return std::nullopt;
    return value.chopped(1).split(u'$');
}

QString checkValue(const UploadField& f, const QString& value) {
    // Where a dash is allowed, a lone "-" passes whatever the layout.
    if (f.dashAllowed && value == QLatin1String("-"))
        return QString();
    switch (f.layout) {
    case UploadLayout::Text:
        return QString();
    case UploadLayout::Count: {
        bool ok = false;
        value.toInt(&ok);
        return ok ? QString() : QStringLiteral("not a whole number: \"%1\"").arg(value);
    }
    case UploadLayout::Record: {
        // An optional record may be left empty, but a required one must hold its values.
        if (value.isEmpty() && !f.required)
            return QString();
        const auto values = recordValues(value);
        if (!values)
            return QStringLiteral("does not end in \"$\"");
        if (values->size() != f.values)
            return QStringLiteral("%1 values, expected %2").arg(values->size()).arg(f.values);
        return QString();
    }
    case UploadLayout::Entries: {
        // An empty list passes even for the required entry fields; for those, checkUploadFields
        // tests only that the field is present.
        if (value.isEmpty())
            return QString();
        if (!value.endsWith(f.closing))
            return QStringLiteral("does not end in \"%1\"").arg(f.closing);
        // With 5 values, "1,2,3,4,5$6,7,8,9,0$" loses its last '$' and splits into two entries of
        // five parts each.
        const QStringList list = value.chopped(1).split(f.closing);
        for (int i = 0; i < list.size(); ++i) {
            const qsizetype n = list.at(i).split(f.separator).size();
            if (n != f.values)
                return QStringLiteral("entry %1 has %2 values, expected %3").arg(i + 1).arg(n).arg(f.values);
        }
        return QString();
    }
    }
    return QString();
}

// The table entry of a posted name, or none.
const UploadField* fieldOf(const QString& name) {
    // Splits a trailing number from its stem at the last non-digit: "txtStrafe12" gives txtStrafe
    // and 12.
    static const QRegularExpression numbered(QStringLiteral("^(.*\\D)(\\d+)$"));
    // Exact names are tried first, so txtSpieler1, an unnumbered field, is never read as the stem
    // txtSpieler plus 1.
    for (const UploadField& f : uploadFieldTable())
        if (!f.numbered && f.name == name)
            return &f;
    const QRegularExpressionMatch m = numbered.match(name);
    if (m.hasMatch())
        for (const UploadField& f : uploadFieldTable())
            if (f.numbered && f.name == m.captured(1))
                return &f;
    return nullptr;
}

} // namespace

// fieldOf returns pointers into this static table, and missing fields are reported in the table's
// order.
const QList<UploadField>& uploadFieldTable() {
    static const QList<UploadField> table = {
        text("txtSpielnummer"),
        text("Spielnummer"),
        text("Heimteam"),
        text("Gastteam"),
        count("txtAnzTore"),
        count("txtAnzToreAberkannt"),
        entries("txtSOGHeim", 9, u',', u'$', true, true),
        entries("txtSOGGast", 9, u',', u'$', true, true),
        entries("txtPenShotHeim", 5, u',', u'$', true, true),
        entries("txtPenShotGast", 5, u',', u'$', true, true),
        record("txtProtestHeim", 5, false, false, true),
        record("txtProtestGast", 5, false, false, true),
        count("txtAnzStrafen"),
        // The line-ups, absentees and eligibility results of the players.
        entries("txtSpieler1", 12, u',', u'$', false),
        entries("txtSpieler2", 12, u',', u'$', false),
        entries("txtSpielerAbsenz1", 6, u',', u'$', false),
        entries("txtSpielerAbsenz2", 6, u',', u'$', false),
        entries("txtSpielerberechtigung", 5, u',', u'$', false),
        entries("txtNeueSpieler", 8, u'$', u';', false),
        entries("txtGoalie", 5, u',', u'$', false),
        record("txtTor", 19, true, false),
        record("txtTorAberkannt", 8, true, false),
        record("txtStrafe", 9, true, false),
        record("txtVersion", 7, false, true),
        text("Heimtore"),
        text("Gasttore"),
        record("txtSpiel", 38, false, false),
        entries("txtSpielZeit", 7, u',', u'$', false),
    };
    return table;
}

QStringList checkUploadFields(const UploadFields& fields) {
    // A token is $$, a letter, word characters, then $$, such as $$Heimteam$$.
    static const QRegularExpression token(QStringLiteral("\\$\\$[A-Za-z]\\w*\\$\\$"));
    QStringList findings;
    QHash<QString, int> seen;
    QHash<QString, int> numberedCount;
    for (const auto& [name, value] : fields) {
        // A name is reported once, when it appears the second time, however often it repeats;
        // every copy is still checked.
        if (++seen[name] == 2)
            findings << name + QStringLiteral(": posted more than once");
        const UploadField* f = fieldOf(name);
        if (!f) {
            findings << name + QStringLiteral(": unknown field");
            continue;
        }
        // Numbered fields are counted per stem for the comparison with the counts below.
        if (f->numbered)
            ++numberedCount[f->name];
        // A free text (a team name) may hold "$$" as the user typed it: only a value that is a token as a
        // whole is one left unfilled there. The other layouts never hold "$$".
        const QRegularExpressionMatch left = token.match(value);
        if (left.hasMatch() && (f->layout != UploadLayout::Text || left.capturedLength() == value.size())) {
            findings << name + QStringLiteral(": token %1 left unfilled").arg(left.captured(0));
            // A value with an unfilled token gets no layout check, so it gives exactly one
            // finding.
            continue;
        }
        const QString problem = checkValue(*f, value);
        if (!problem.isEmpty())
            findings << name + QStringLiteral(": ") + problem;
    }
    // Numbered fields never count as missing; their number is checked against the counts below
    // instead.
    for (const UploadField& f : uploadFieldTable())
        if (f.required && !f.numbered && !seen.contains(f.name))
            findings << f.name + QStringLiteral(": missing");
    // The counts name how many numbered fields follow.
    const auto countOf = [&](const char* name) -> std::optional<int> {
        // The first posting of a count is used. A count that is not a number skips the comparison,
        // since checkValue already reports it.
        for (const auto& [n, v] : fields)
            if (n == QLatin1String(name)) {
                bool ok = false;
                const int c = v.toInt(&ok);
                return ok ? std::optional<int>(c) : std::nullopt;
            }
        return std::nullopt;
    };
    const struct {
        const char* count;
        const char* stem;
    } counted[] = {
        {"txtAnzTore", "txtTor"}, {"txtAnzToreAberkannt", "txtTorAberkannt"}, {"txtAnzStrafen", "txtStrafe"}};
    for (const auto& c : counted) {
        const auto n = countOf(c.count);
        const int posted = numberedCount.value(QString::fromLatin1(c.stem));
        // For example, txtAnzTore=2 with only txtTor1 posted gives "txtAnzTore: 2, but 1 fields
        // txtTor<n> posted". An absent count skips this and is reported as missing.
        if (n && *n != posted)
            findings
                << QString::fromLatin1(c.count) +
                       QStringLiteral(": %1, but %2 fields %3<n> posted").arg(*n).arg(posted).arg(c.stem);
    }
    return findings;
}

UploadFields hiddenFieldsOfPage(const QString& html) {
    // The attributes must stand in the order type, name, value with double quotes, though tag and
    // attribute names may be in any case; inputs written any other way are not read.
    static const QRegularExpression input(
        QStringLiteral("<input\\s+type=\"hidden\"\\s+name=\"([^\"]*)\"\\s+value=\"([^\"]*)\"\\s*>"),
        QRegularExpression::CaseInsensitiveOption);
    // Only decimal and hex numeric references and these five named ones are decoded; any other
    // &-text stays as it is.
    static const QRegularExpression reference(
        QStringLiteral("&(#(\\d+)|#[xX]([0-9a-fA-F]+)|amp|lt|gt|quot|apos);"));
    const auto decode = [](const QString& raw) {
        QString out;
        qsizetype from = 0;
        for (auto it = reference.globalMatch(raw); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            out += raw.mid(from, m.capturedStart() - from);
            from = m.capturedEnd();
            const QString what = m.captured(1);
            char32_t c = 0;
            // When neither numeric group matched, the named chain ends with apos, the only name
            // left once the other four fail.
            if (!m.captured(2).isEmpty())
                c = char32_t(m.captured(2).toUInt());
            else if (!m.captured(3).isEmpty())
                c = char32_t(m.captured(3).toUInt(nullptr, 16));
            else
                c = what == QLatin1String("amp")    ? U'&'
                    : what == QLatin1String("lt")   ? U'<'
                    : what == QLatin1String("gt")   ? U'>'
                    : what == QLatin1String("quot") ? U'"'
                                                    : U'\'';
            out += QString::fromUcs4(&c, 1);
        }
        out += raw.mid(from);
        return out;
    };
    UploadFields fields;
    for (auto it = input.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Line breaks are turned into CR LF, as decodeUploadForm yields them, so values read from
        // a page and posted values compare equal.
        fields.append({decode(m.captured(1)), lineBreaksAsPosted(decode(m.captured(2)))});
    }
    return fields;
}

QString lineBreaksAsPosted(const QString& value) {
    // A value without CR or LF is returned as it is.
    if (!value.contains(u'\r') && !value.contains(u'\n'))
        return value;
    QString out;
    out.reserve(value.size() + 8);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // Each CR, LF or CR LF pair becomes one CR LF: "a\nb\r\nc\rd" gives "a\r\nb\r\nc\r\nd".
        if (c == u'\r' || c == u'\n') {
            out += QStringLiteral("\r\n");
            if (c == u'\r' && i + 1 < value.size() && value.at(i + 1) == u'\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

// One percent-decoded part of the body as text: windows-1252, then the numeric references that the browser
// writes for the characters outside it. What cannot be decoded is described in `problem` and kept as sent.
QString decodePosted(QByteArray part, QString* problem) {
    // '+' becomes a space before percent-decoding, so a plus sent as %2B stays a plus.
    part.replace('+', ' ');
    const QByteArray bytes = QByteArray::fromPercentEncoding(part);
    // The five bytes that windows-1252 leaves undefined.
    for (const char b : bytes)
        if (QByteArrayView("\x81\x8D\x8F\x90\x9D").contains(b) && problem->isEmpty())
            *problem = QStringLiteral("byte 0x%1 is no windows-1252 character")
                           .arg(uchar(b), 2, 16, QLatin1Char('0'));
    QStringDecoder ansi("windows-1252");
    const QString text = ansi.decode(bytes);
    // The decoded text is used even when the decoder reports an error; only the first problem
    // found is noted, here and below.
    if (ansi.hasError() && problem->isEmpty())
        *problem = QStringLiteral("not windows-1252");
    // At most 8 decimal or 6 hex digits are read, so a longer reference stays as text.
    static const QRegularExpression reference(QStringLiteral("&#(?:([0-9]{1,8})|[xX]([0-9a-fA-F]{1,6}));"));
    QString out;
    qsizetype from = 0;
    for (auto it = reference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(from, m.capturedStart() - from);
        from = m.capturedEnd();
        const uint code =
            m.captured(1).isEmpty() ? m.captured(2).toUInt(nullptr, 16) : m.captured(1).toUInt();
        // Zero, codes above U+10FFFF and surrogate codes are kept as written and noted as a
        // problem.
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            if (problem->isEmpty())
                *problem = m.captured(0) + QStringLiteral(" names no character");
            out += m.captured(0);
            continue;
        }
        // For example, &#8364; and &#x20AC; both give U+20AC.
        const char32_t c = code;
        out += QString::fromUcs4(&c, 1);
    }
    out += QStringView(text).mid(from);
    // Line breaks are unified after the references are expanded, so &#13;&#10; also ends up as one
    // CR LF.
    return lineBreaksAsPosted(out);
}

} // namespace

UploadFields decodeUploadForm(const QByteArray& body, QStringList* findings) {
    UploadFields fields;
    // The body is split on every '&' before decoding, so %26 stays inside its value, and empty
    // pairs such as the one in "a=1&&b=2" are skipped.
    for (const QByteArray& pair : body.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype eq = pair.indexOf('=');
        QString problem;
        const QString name = decodePosted(eq < 0 ? pair : pair.left(eq), &problem);
        // A name without '=' gets an empty value. Name and value share one problem string, so when
        // both fail, the name's problem is the one reported.
        const QString value = eq < 0 ? QString() : decodePosted(pair.mid(eq + 1), &problem);
        // findings may be null; the problems are then dropped and the fields are still returned.
        if (!problem.isEmpty() && findings)
            *findings << name + QStringLiteral(": cannot be decoded: ") + problem;
        fields.append({name, value});
    }
    return fields;
}

struct ReportUploads::Impl {
    mutable std::mutex mutex;
    std::vector<UploadPost> posts;
};

ReportUploads::ReportUploads() : d(std::make_unique<Impl>()) {}
ReportUploads::~ReportUploads() = default;

FedReply ReportUploads::handle(const FedRequest& request) {
    UploadPost post;
    post.body = request.body;
    post.fields = decodeUploadForm(request.body, &post.findings);
    // Decoding findings come first, then the checks, and the post is accepted only when there are
    // none of either.
    post.findings += checkUploadFields(post.fields);
    FedReply reply;
    reply.contentType = "text/html; charset=utf-8";
    if (post.findings.isEmpty()) {
        reply.body = "<!DOCTYPE html><html><body><p>received</p></body></html>";
    } else {
        reply.status = 400;
        QByteArray list;
        for (const QString& f : post.findings)
            list += "<li>" + f.toHtmlEscaped().toUtf8() + "</li>";
        reply.body = "<!DOCTYPE html><html><body><p>rejected</p><ul>" + list + "</ul></body></html>";
    }
    post.answerStatus = reply.status;
    // Only the recording runs under the lock; decoding and checking can run in parallel.
    std::lock_guard lock(d->mutex);
    d->posts.push_back(std::move(post));
    return reply;
}

std::vector<UploadPost> ReportUploads::posts() const {
    std::lock_guard lock(d->mutex);
    return d->posts;
}

void ReportUploads::clear() {
    std::lock_guard lock(d->mutex);
    d->posts.clear();
}

} // namespace fedserver
