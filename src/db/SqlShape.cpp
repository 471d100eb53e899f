/*
 * Rewrites an INSERT, UPDATE or DELETE statement into text with ? in place of its literal values,
 * plus the list of those values in order. A single pass copies the text between literals. Each
 * string literal, and each whole number after the clause that opens the values (VALUES, SET or
 * WHERE), becomes a parameter. Anything it cannot rewrite this way gives nullopt: comments,
 * parameter signs, other statement kinds, SELECT or ORDER/GROUP/LIMIT clauses, and unclosed
 * quotes.
 */
#include "db/SqlShape.h"

#include "db/SqlText.h"

namespace {

bool isWordStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_') || c.unicode() >= 0x80;
}
bool isWordChar(QChar c) {
    return isWordStart(c) || c.isDigit() || c == QLatin1Char('$');
}

bool isWord(QStringView word, QLatin1String upper) {
    return word.size() == upper.size() && word.compare(upper, Qt::CaseInsensitive) == 0;
}

// SQLite's default limit of the parameters of a statement in older versions.
constexpr qsizetype MaxParameters = 999;

} // namespace

std::optional<SqlShape> ShapeOf(const QString& s) {
    SqlShape shape;
    shape.text.reserve(s.size());
    const qsizetype n = s.size();
    // The text up to here is in the shape but for what follows `copied`.
    qsizetype copied = 0;
    // Appends s from copied up to from, then "?", and moves copied past the literal so the final
    // append copies only the tail.
    const auto parameter = [&](qsizetype from, qsizetype to, QVariant value) {
        shape.text.append(QStringView(s).mid(copied, from - copied));
        shape.text.append(QLatin1Char('?'));
        shape.values << std::move(value);
        copied = to;
    };
    // The word after which values become parameters, and whether it has come.
    QLatin1String opener;
    bool open = false;
    for (qsizetype i = 0; i < n;) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        if (c == QLatin1Char('\'')) {
            const qsizetype end = SqlText::QuotedEnd(s, i, c);
            // A quote glued to a word, as in a blob literal X'0A', cannot become a parameter.
            if (end < 0 || (i > 0 && isWordChar(s[i - 1])))
                return std::nullopt;
            // Doubled quotes are undone in the value: 'x''y' gives x'y.
            if (open)
                parameter(i, end + 1,
                          s.mid(i + 1, end - i - 1).replace(QStringLiteral("''"), QStringLiteral("'")));
            i = end + 1;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const qsizetype end =
                c == QLatin1Char('[') ? s.indexOf(QLatin1Char(']'), i + 1) : SqlText::QuotedEnd(s, i, c);
            if (end < 0)
                return std::nullopt;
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
            // The first word picks the opener; before the opener comes, table and column names
            // stay as text.
            if (opener.isNull()) {
                if (isWord(word, QLatin1String("INSERT")))
                    opener = QLatin1String("VALUES");
                else if (isWord(word, QLatin1String("UPDATE")))
                    opener = QLatin1String("SET");
                else if (isWord(word, QLatin1String("DELETE")))
                    opener = QLatin1String("WHERE");
                else
                    return std::nullopt;
            } else if (isWord(word, QLatin1String("SELECT")) || isWord(word, QLatin1String("ORDER")) ||
                       isWord(word, QLatin1String("GROUP")) || isWord(word, QLatin1String("LIMIT"))) {
                return std::nullopt;
            } else if (!open && isWord(word, opener)) {
                open = true;
            }
            i = j;
        } else if (c.isDigit() || (c == QLatin1Char('.') && next.isDigit())) {
            const qsizetype j = SqlText::NumberEnd(s, i);
            // A number glued to letters, as in 1e5 or 12abc, gives up.
            if (j < n && isWordChar(s[j]))
                return std::nullopt;
            bool whole = false;
            const qlonglong value = QStringView(s).mid(i, j - i).toLongLong(&whole);
            // Only whole numbers that fit a qlonglong and start with a digit become parameters.
            // 1.5, .5 and overflowing numbers stay in the text. In "-5" the minus stays in the
            // text and 5 becomes the value.
            if (open && whole && c.isDigit())
                parameter(i, j, value);
            i = j;
        } else {
            ++i;
        }
    }
    // With no opener, or more than 999 values, nothing is rewritten.
    if (opener.isNull() || shape.values.size() > MaxParameters)
        return std::nullopt;
    shape.text.append(QStringView(s).mid(copied));
    return shape;
}
