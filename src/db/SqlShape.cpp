#include "db/SqlShape.h"

#include "db/SqlText.h"

namespace {

bool isWordStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_') || c.unicode() >= 0x80;
}
bool isWordChar(QChar c) {
    return isWordStart(c) || c.isDigit() || c == QLatin1Char('$');
}

bool isWord(QStringView word, const char* upper) {
    return word.compare(QLatin1String(upper), Qt::CaseInsensitive) == 0;
}

// SQLite's default limit of the parameters of a statement in older versions.
constexpr qsizetype MaxParameters = 999;

} // namespace

std::optional<SqlShape> ShapeOf(const QString& s) {
    SqlShape shape;
    shape.text.reserve(s.size());
    const qsizetype n = s.size();
    // The word after which values become parameters, and whether it has come.
    const char* opener = nullptr;
    bool open = false;
    for (qsizetype i = 0; i < n;) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        if (c == QLatin1Char('\'')) {
            const qsizetype end = SqlText::QuotedEnd(s, i, c);
            if (end < 0 || (i > 0 && isWordChar(s[i - 1])))
                return std::nullopt;
            if (open) {
                shape.text += QLatin1Char('?');
                shape.values << s.mid(i + 1, end - i - 1).replace(QStringLiteral("''"), QStringLiteral("'"));
            } else {
                shape.text += QStringView(s).mid(i, end + 1 - i);
            }
            i = end + 1;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const qsizetype end =
                c == QLatin1Char('[') ? s.indexOf(QLatin1Char(']'), i + 1) : SqlText::QuotedEnd(s, i, c);
            if (end < 0)
                return std::nullopt;
            shape.text += QStringView(s).mid(i, end + 1 - i);
            i = end + 1;
        } else if ((c == QLatin1Char('-') && next == QLatin1Char('-')) ||
                   (c == QLatin1Char('/') && next == QLatin1Char('*')) || c == QLatin1Char('?') ||
                   c == QLatin1Char(':') || c == QLatin1Char('@') || c == QLatin1Char('$') ||
                   c == QLatin1Char('#')) {
            // A comment, or parameters of the statement's own.
            return std::nullopt;
        } else if (isWordStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isWordChar(s[j]))
                ++j;
            const QStringView word = QStringView(s).mid(i, j - i);
            if (!opener) {
                if (isWord(word, "INSERT"))
                    opener = "VALUES";
                else if (isWord(word, "UPDATE"))
                    opener = "SET";
                else if (isWord(word, "DELETE"))
                    opener = "WHERE";
                else
                    return std::nullopt;
            } else if (isWord(word, "SELECT") || isWord(word, "ORDER") || isWord(word, "GROUP") ||
                       isWord(word, "LIMIT")) {
                return std::nullopt;
            } else if (isWord(word, opener)) {
                open = true;
            }
            shape.text += word;
            i = j;
        } else if (c.isDigit() || (c == QLatin1Char('.') && next.isDigit())) {
            const qsizetype j = SqlText::NumberEnd(s, i);
            if (j < n && isWordChar(s[j]))
                return std::nullopt;
            const QStringView number = QStringView(s).mid(i, j - i);
            bool whole = false;
            const qlonglong value = number.toLongLong(&whole);
            if (open && whole && c.isDigit()) {
                shape.text += QLatin1Char('?');
                shape.values << value;
            } else {
                shape.text += number;
            }
            i = j;
        } else {
            shape.text += c;
            ++i;
        }
    }
    if (!opener || shape.values.size() > MaxParameters)
        return std::nullopt;
    return shape;
}
