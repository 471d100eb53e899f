/*
 * Translates statements written in the Jet dialect into SQLite SQL. ToSqlite first tries
 * translateSimple, one pass that patches only literals, True/False, Index and DELETE * and
 * declines anything needing structure. Otherwise tokenize splits the statement into tokens whose
 * texts join back into it, with "text" and #date# literals already converted. Translator then
 * works level by level: items() folds each function call or parenthesised group, translated
 * recursively, into one Group token, and later passes rewrite words, union column aliases, Like
 * patterns and & chains on that flat list. Unsupported input is reported by throwing VbError.
 */
#include "db/JetSql.h"

#include "core/VbError.h"
#include "db/SqlText.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTime>
#include <algorithm>
#include <functional>
#include <optional>

namespace JetSql {

namespace {

// Other covers what nextSpan cannot close (an unterminated double quote or bracket, or a '#' that
// starts no date) and the clause texts the passes insert. Group only appears after items() or the
// & pass.
enum class Kind { Space, Word, Literal, Name, LParen, RParen, Comma, Semi, Op, Group, Other };

// A token of the statement, and after the first pass of a level also an item: a function call or a
// parenthesised group becomes one item of kind Group holding its translated text.
struct Token {
    Kind kind;
    QString text;
};

// Error numbers thrown as VbError, one for text after the statement's end and one for Like
// patterns that cannot be converted.
constexpr int ErrTrailingText = 3142;
constexpr int ErrSyntax = 3075;

bool isWordStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}
// '$' may continue a word, so MID$ or LEFT$ is a single word token.
bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Doubles single quotes: it's becomes 'it''s'.
QString quoteLiteral(const QString& content) {
    QString s = content;
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// The content of a single-quoted literal token.
QString unquoteLiteral(const QString& literal) {
    QString s = literal.mid(1, literal.size() - 2);
    s.replace(QStringLiteral("''"), QStringLiteral("'"));
    return s;
}

// One- and two-digit years are windowed: 29 gives 2029 and 30 gives 1930. Three or four digits are
// kept as written, so 0029 stays year 29.
int twoDigitYear(int y, int digits) {
    if (digits > 2)
        return y;
    return y < 30 ? 2000 + y : 1900 + y;
}

// With AM/PM the hour must be 1 to 12 and becomes hour % 12, plus 12 for PM: 12 AM gives 0, 12 PM
// gives 12, 1 PM gives 13. Without it, values like 25:00 give an invalid QTime and so nullopt.
std::optional<QTime> jetTime(const QString& h, const QString& n, const QString& s, const QString& ampm) {
    int hour = h.toInt();
    if (!ampm.isEmpty()) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        const bool pm = ampm.compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0;
        hour = (hour % 12) + (pm ? 12 : 0);
    }
    const QTime t(hour, n.toInt(), s.isEmpty() ? 0 : s.toInt());
    return t.isValid() ? std::optional<QTime>(t) : std::nullopt;
}

// The stored text of a Jet date literal's content, or nothing when it is not a date Jet would read.
std::optional<QString> jetDate(const QString& content) {
    // The month comes first: #3/4/2021# is 4 March 2021. ISO dates run year-month-day and take no
    // AM/PM, and a time alone is put on 1899-12-30.
    static const QRegularExpression mdy(
        QStringLiteral(
            R"(^\s*(\d{1,2})/(\d{1,2})/(\d{1,4})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*(AM|PM)?)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression iso(QStringLiteral(
        R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[\sT]+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    static const QRegularExpression timeOnly(
        QStringLiteral(R"(^\s*(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*(AM|PM)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);

    QDate date;
    // Starting at midnight gives a date without a time 00:00:00; a time part that fails to parse
    // turns this into nullopt.
    std::optional<QTime> time = QTime(0, 0, 0);
    if (const auto m = mdy.match(content); m.hasMatch()) {
        date = QDate(twoDigitYear(m.captured(3).toInt(), int(m.captured(3).size())), m.captured(1).toInt(),
                     m.captured(2).toInt());
        if (m.capturedLength(4) > 0)
            time = jetTime(m.captured(4), m.captured(5), m.captured(6), m.captured(7));
    } else if (const auto m = iso.match(content); m.hasMatch()) {
        date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (m.capturedLength(4) > 0)
            time = jetTime(m.captured(4), m.captured(5), m.captured(6), QString());
    } else if (const auto m = timeOnly.match(content); m.hasMatch()) {
        date = QDate(1899, 12, 30);
        time = jetTime(m.captured(1), m.captured(2), m.captured(3), m.captured(4));
    }
    // A date that matched no pattern stays invalid, so #abc# is rejected. Example: #3/4/21 2:05
    // PM# gives '2021-03-04 14:05:00'.
    if (!date.isValid() || !time)
        return std::nullopt;
    return quoteLiteral(date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
                        time->toString(QStringLiteral("HH:mm:ss")));
}

// One token of the statement from position i: its kind, where it ends, and for a "text" literal or a Jet date
// its SQLite text (a null text for a token that stays as written).
struct Span {
    Kind kind;
    qsizetype end;
    QString converted;
};

// Classifies one token by its first character; callers keep i below s.size().
Span nextSpan(const QString& s, qsizetype i) {
    const qsizetype n = s.size();
    const QChar c = s[i];
    qsizetype j = i + 1;
    if (c.isSpace()) {
        while (j < n && s[j].isSpace())
            ++j;
        return {Kind::Space, j, {}};
    }
    if (c == QLatin1Char('\'')) {
        const qsizetype end = SqlText::QuotedEnd(s, i, c);
        // An unterminated single-quoted literal takes the rest of the statement.
        return {Kind::Literal, end < 0 ? n : end + 1, {}};
    }
    if (c == QLatin1Char('"')) {
        const qsizetype end = SqlText::QuotedEnd(s, i, c);
        // Jet text in double quotes has "" undoubled and is requoted in single quotes: "say
        // ""hi""" becomes 'say "hi"'.
        if (end < 0)
            return {Kind::Other, n, {}};
        QString content = s.mid(i + 1, end - i - 1);
        content.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        return {Kind::Literal, end + 1, quoteLiteral(content)};
    }
    // Bracketed and backquoted names are kept as written; without a closing character the rest
    // becomes one Other token.
    if (c == QLatin1Char('[') || c == QLatin1Char('`')) {
        const qsizetype end = s.indexOf(c == QLatin1Char('[') ? QLatin1Char(']') : c, i + 1);
        return {end < 0 ? Kind::Other : Kind::Name, end < 0 ? n : end + 1, {}};
    }
    if (c == QLatin1Char('#')) {
        const qsizetype end = s.indexOf(QLatin1Char('#'), i + 1);
        auto date = end < 0 ? std::nullopt : jetDate(s.mid(i + 1, end - i - 1));
        if (date)
            return {Kind::Literal, end + 1, std::move(*date)};
        // A '#' that opens no valid date becomes a one-character Other token, and scanning resumes
        // right after it.
        return {Kind::Other, j, {}};
    }
    // A number starts with a digit or with '.' followed by a digit, and SqlText::NumberEnd finds
    // its end.
    if (c.isDigit() || (c == QLatin1Char('.') && j < n && s[j].isDigit()))
        return {Kind::Literal, SqlText::NumberEnd(s, i), {}};
    if (isWordStart(c)) {
        while (j < n && isWordChar(s[j]))
            ++j;
        return {Kind::Word, j, {}};
    }
    switch (c.unicode()) {
    case '(':
        return {Kind::LParen, j, {}};
    case ')':
        return {Kind::RParen, j, {}};
    case ',':
        return {Kind::Comma, j, {}};
    case ';':
        return {Kind::Semi, j, {}};
    default:
        break;
    }
    // Two-character operators are tried first; any other character, including '.', '*' and '&',
    // becomes a one-character Op.
    if (j < n) {
        static const char* const twoChar[] = {"<>", "<=", ">=", "!=", "==", "||"};
        for (const char* op : twoChar)
            if (c == QLatin1Char(op[0]) && s[j] == QLatin1Char(op[1]))
                return {Kind::Op, j + 1, {}};
    }
    return {Kind::Op, j, {}};
}

QList<Token> tokenize(const QString& s) {
    QList<Token> out;
    for (qsizetype i = 0; i < s.size();) {
        Span span = nextSpan(s, i);
        // Tokens keep their source text except converted literals, so joining them rebuilds the
        // statement with only those literals changed.
        out.append({span.kind, span.converted.isNull() ? s.mid(i, span.end - i) : std::move(span.converted)});
        i = span.end;
    }
    return out;
}

// An argument that needs no parentheses where an operator follows it: a name or a literal.
bool isSimple(const QString& text) {
    // Accepts names, dotted or bracketed names, numbers and single-quoted literals. Anything else,
    // such as n + 1, gets parentheses from paren().
    static const QRegularExpression simple(QStringLiteral(R"(^(?:[\w$.\[\]"]+|'(?:[^']|'')*')$)"));
    return simple.match(text).hasMatch();
}

QString paren(const QString& text) {
    return isSimple(text) ? text : QLatin1Char('(') + text + QLatin1Char(')');
}

// STRFTIME returns text, so the result is cast: YEAR(d) gives CAST(STRFTIME('%Y', d) AS INTEGER).
QString strftimeInt(const char* format, const QString& arg) {
    return QStringLiteral("CAST(STRFTIME('%1', %2) AS INTEGER)").arg(QLatin1String(format), arg);
}

// The Jet functions and their SQLite form, by name (upper case) and number of arguments.
using Rewrite = std::function<QString(const QStringList&)>;
// Built once on first use. A known name whose argument count has no entry keeps its name, with its
// arguments still translated.
const QHash<QString, QHash<int, Rewrite>>& functions() {
    static const QHash<QString, QHash<int, Rewrite>> table = [] {
        QHash<QString, QHash<int, Rewrite>> t;
        const Rewrite chr = [](const QStringList& a) { return QStringLiteral("CHAR(%1)").arg(a[0]); };
        const Rewrite upper = [](const QStringList& a) { return QStringLiteral("UPPER(%1)").arg(a[0]); };
        const Rewrite lower = [](const QStringList& a) { return QStringLiteral("LOWER(%1)").arg(a[0]); };
        const Rewrite mid2 = [](const QStringList& a) {
            return QStringLiteral("SUBSTR(%1, %2)").arg(a[0], a[1]);
        };
        const Rewrite mid3 = [](const QStringList& a) {
            return QStringLiteral("SUBSTR(%1, %2, %3)").arg(a[0], a[1], a[2]);
        };
        const Rewrite left = [](const QStringList& a) {
            return QStringLiteral("SUBSTR(%1, 1, %2)").arg(a[0], a[1]);
        };
        const Rewrite right = [](const QStringList& a) {
            // The count is parenthesised because it is subtracted. RIGHT(s, 3) on 'abcde' starts
            // at 5 - 3 + 1 = 3 and gives 'cde', and a count above the length is clamped to
            // position 1, giving the whole text.
            return QStringLiteral("SUBSTR(%1, MAX(LENGTH(%1) - %2 + 1, 1))").arg(a[0], paren(a[1]));
        };
        t[QStringLiteral("CHR")][1] = chr;
        t[QStringLiteral("CHR$")][1] = chr;
        // With one argument, Null falls back to the empty text.
        t[QStringLiteral("NZ")][1] = [](const QStringList& a) {
            return QStringLiteral("IFNULL(%1, '')").arg(a[0]);
        };
        t[QStringLiteral("NZ")][2] = [](const QStringList& a) {
            return QStringLiteral("IFNULL(%1, %2)").arg(a[0], a[1]);
        };
        t[QStringLiteral("IIF")][3] = [](const QStringList& a) {
            return QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(a[0], a[1], a[2]);
        };
        t[QStringLiteral("ISNULL")][1] = [](const QStringList& a) {
            return QStringLiteral("(%1 IS NULL)").arg(paren(a[0]));
        };
        t[QStringLiteral("UCASE")][1] = upper;
        t[QStringLiteral("UCASE$")][1] = upper;
        t[QStringLiteral("LCASE")][1] = lower;
        t[QStringLiteral("LCASE$")][1] = lower;
        t[QStringLiteral("LEN")][1] = [](const QStringList& a) {
            return QStringLiteral("LENGTH(%1)").arg(a[0]);
        };
        t[QStringLiteral("MID")][2] = mid2;
        t[QStringLiteral("MID")][3] = mid3;
        t[QStringLiteral("MID$")][2] = mid2;
        t[QStringLiteral("MID$")][3] = mid3;
        t[QStringLiteral("LEFT")][2] = left;
        t[QStringLiteral("LEFT$")][2] = left;
        t[QStringLiteral("RIGHT")][2] = right;
        t[QStringLiteral("RIGHT$")][2] = right;
        t[QStringLiteral("YEAR")][1] = [](const QStringList& a) { return strftimeInt("%Y", a[0]); };
        t[QStringLiteral("MONTH")][1] = [](const QStringList& a) { return strftimeInt("%m", a[0]); };
        t[QStringLiteral("DAY")][1] = [](const QStringList& a) { return strftimeInt("%d", a[0]); };
        t[QStringLiteral("VAL")][1] = [](const QStringList& a) {
            return QStringLiteral("CAST(%1 AS REAL)").arg(a[0]);
        };
        return t;
    }();
    return table;
}

// Names that Jet accepts for columns and SQLite reserves.
const QSet<QString>& reservedNames() {
    // translateSimple checks INDEX by name, so any word added here also needs handling there.
    static const QSet<QString> names = {QStringLiteral("INDEX")};
    return names;
}

// Words that end an operand of the & operator (Jet binds & tighter than comparisons and logic, and looser
// than arithmetic).
const QSet<QString>& operandEnds() {
    static const QSet<QString> words = {
        QStringLiteral("AND"),        QStringLiteral("OR"),      QStringLiteral("NOT"),
        QStringLiteral("XOR"),        QStringLiteral("LIKE"),    QStringLiteral("IS"),
        QStringLiteral("IN"),         QStringLiteral("BETWEEN"), QStringLiteral("AS"),
        QStringLiteral("FROM"),       QStringLiteral("WHERE"),   QStringLiteral("SELECT"),
        QStringLiteral("ORDER"),      QStringLiteral("GROUP"),   QStringLiteral("BY"),
        QStringLiteral("HAVING"),     QStringLiteral("ON"),      QStringLiteral("THEN"),
        QStringLiteral("ELSE"),       QStringLiteral("WHEN"),    QStringLiteral("END"),
        QStringLiteral("CASE"),       QStringLiteral("ASC"),     QStringLiteral("DESC"),
        QStringLiteral("UNION"),      QStringLiteral("ALL"),     QStringLiteral("SET"),
        QStringLiteral("VALUES"),     QStringLiteral("INTO"),    QStringLiteral("JOIN"),
        QStringLiteral("INNER"),      QStringLiteral("LEFT"),    QStringLiteral("RIGHT"),
        QStringLiteral("OUTER"),      QStringLiteral("ESCAPE"),  QStringLiteral("DISTINCT"),
        QStringLiteral("LIMIT"),      QStringLiteral("UPDATE"),  QStringLiteral("DELETE"),
        QStringLiteral("INSERT"),     QStringLiteral("EXISTS"),  QStringLiteral("TOP"),
        QStringLiteral("DISTINCTROW")};
    return words;
}

bool isComparison(const QString& op) {
    static const QSet<QString> ops = {QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("<"),
                                      QStringLiteral(">"),  QStringLiteral("<="), QStringLiteral(">="),
                                      QStringLiteral("!="), QStringLiteral("==")};
    return ops.contains(op);
}

// The Like and & passes stop an operand at commas, semicolons, comparisons and the listed words,
// in any letter case.
bool endsOperand(const Token& t) {
    switch (t.kind) {
    case Kind::Comma:
    case Kind::Semi:
        return true;
    case Kind::Op:
        return isComparison(t.text);
    case Kind::Word:
        return operandEnds().contains(t.text.toUpper());
    default:
        return false;
    }
}

bool isWord(const Token& t, const char* upper) {
    return t.kind == Kind::Word && t.text.compare(QLatin1String(upper), Qt::CaseInsensitive) == 0;
}

// A Jet Like pattern as an SQLite LIKE pattern with "\" as escape character; sets escaped when one was used.
QString likePattern(const QString& jet, bool& escaped) {
    QString out;
    // Thrown for '#' and for any bracket other than one enclosed character, such as [a-z].
    const auto unsupported = [&] {
        return VbError(ErrSyntax, QStringLiteral("Like pattern not supported: '%1'").arg(jet),
                       QStringLiteral("JetSql"));
    };
    // Characters special to SQLite's LIKE, and the backslash itself, are escaped: Jet '100%*'
    // becomes '100\%%' and sets escaped.
    const auto literalChar = [&](QChar c) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
            escaped = true;
        }
        out += c;
    };
    for (qsizetype i = 0; i < jet.size(); ++i) {
        const QChar c = jet[i];
        if (c == QLatin1Char('*')) {
            out += QLatin1Char('%');
        } else if (c == QLatin1Char('?')) {
            out += QLatin1Char('_');
        } else if (c == QLatin1Char('#')) {
            throw unsupported();
        } else if (c == QLatin1Char('[')) {
            const qsizetype close = jet.indexOf(QLatin1Char(']'), i + 1);
            // The ']' must sit two places after '[', enclosing exactly one character: [*] gives a
            // literal '*'.
            if (close != i + 2)
                throw unsupported();
            literalChar(jet[i + 1]);
            i = close;
        } else {
            literalChar(c);
        }
    }
    return out;
}

// level() translates a range of tokens. items() folds nested groups into single tokens by calling
// level() on their insides, and the remaining passes rewrite the resulting flat list.
class Translator {
public:
    explicit Translator(QList<Token> tokens) : t(std::move(tokens)) {}

    // Only the outermost level rejects text after a semicolon.
    QString run() { return level(0, t.size(), true); }

private:
    QList<Token> t;

    // Returns -1 when the parenthesis is not closed before end, and callers then keep the tokens
    // unchanged.
    qsizetype matchingParen(qsizetype open, qsizetype end) const {
        int depth = 0;
        for (qsizetype i = open; i < end; ++i) {
            if (t[i].kind == Kind::LParen)
                ++depth;
            else if (t[i].kind == Kind::RParen && --depth == 0)
                return i;
        }
        return -1;
    }

    qsizetype nextSignificant(qsizetype i, qsizetype end) const {
        while (i < end && t[i].kind == Kind::Space)
            ++i;
        return i;
    }

    // Splits at depth-0 commas and translates each argument as its own level. Nothing but blanks
    // between the parentheses gives no arguments, so F() looks up arity 0.
    QStringList arguments(qsizetype begin, qsizetype end) {
        QStringList args;
        if (nextSignificant(begin, end) >= end)
            return args;
        int depth = 0;
        qsizetype start = begin;
        for (qsizetype i = begin; i < end; ++i) {
            if (t[i].kind == Kind::LParen)
                ++depth;
            else if (t[i].kind == Kind::RParen)
                --depth;
            else if (t[i].kind == Kind::Comma && depth == 0) {
                args << level(start, i, false).trimmed();
                start = i + 1;
            }
        }
        args << level(start, end, false).trimmed();
        return args;
    }

    // First pass of a level: function calls and parenthesised groups become single items.
    QList<Token> items(qsizetype begin, qsizetype end) {
        QList<Token> out;
        for (qsizetype i = begin; i < end; ++i) {
            const Token& tok = t[i];
            if (tok.kind == Kind::Word) {
                const qsizetype open = nextSignificant(i + 1, end);
                const auto fn = functions().constFind(tok.text.toUpper());
                // A known name is a call only when '(' follows, blanks allowed; otherwise it stays
                // a plain word.
                if (fn != functions().constEnd() && open < end && t[open].kind == Kind::LParen) {
                    const qsizetype close = matchingParen(open, end);
                    if (close >= 0) {
                        const QStringList args = arguments(open + 1, close);
                        // The rewrite is chosen by argument count, so MID with two or three
                        // arguments gets different SUBSTR forms.
                        const auto rewrite = fn->constFind(int(args.size()));
                        out.append({Kind::Group, rewrite != fn->constEnd()
                                                     ? (*rewrite)(args)
                                                     : tok.text + QLatin1Char('(') +
                                                           args.join(QStringLiteral(", ")) +
                                                           QLatin1Char(')')});
                        i = close;
                        continue;
                    }
                }
            } else if (tok.kind == Kind::LParen) {
                // A plain group such as a subquery is translated as its own level, so a TOP inside
                // it adds LIMIT inside the parentheses.
                const qsizetype close = matchingParen(i, end);
                if (close >= 0) {
                    out.append(
                        {Kind::Group, QLatin1Char('(') + level(i + 1, close, false) + QLatin1Char(')')});
                    i = close;
                    continue;
                }
            }
            out.append(tok);
        }
        return out;
    }

    static qsizetype prevSig(const QList<Token>& it, qsizetype i) {
        for (--i; i >= 0; --i)
            if (it[i].kind != Kind::Space)
                return i;
        return -1;
    }
    static qsizetype nextSig(const QList<Token>& it, qsizetype i) {
        for (++i; i < it.size(); ++i)
            if (it[i].kind != Kind::Space)
                return i;
        return it.size();
    }
    // The token becomes an empty Space and the blank after it is emptied. Removing TOP and 5 from
    // "SELECT TOP 5 a" leaves "SELECT a" with one blank.
    static void removeWithSpace(QList<Token>& it, qsizetype i) {
        it[i] = {Kind::Space, QString()};
        if (i + 1 < it.size() && it[i + 1].kind == Kind::Space)
            it[i + 1].text.clear();
    }

    // Words: constants, reserved names, DISTINCTROW, DELETE *, TOP n. Returns the TOP count, if any.
    static QString rewriteWords(QList<Token>& it) {
        QString limit;
        for (qsizetype i = 0; i < it.size(); ++i) {
            Token& tok = it[i];
            if (tok.kind != Kind::Word)
                continue;
            const QString upper = tok.text.toUpper();
            const qsizetype prev = prevSig(it, i);
            // A word after '.' is a column, so t.True stays as written.
            const bool qualified =
                prev >= 0 && it[prev].kind == Kind::Op && it[prev].text == QLatin1String(".");
            if ((upper == QLatin1String("TRUE") || upper == QLatin1String("FALSE")) && !qualified) {
                tok = {Kind::Literal,
                       upper == QLatin1String("TRUE") ? QStringLiteral("-1") : QStringLiteral("0")};
            } else if (reservedNames().contains(upper)) {
                // After these words INDEX is the DDL keyword and stays bare; elsewhere it is a
                // column name and is double-quoted.
                const bool ddl = prev >= 0 && (isWord(it[prev], "CREATE") || isWord(it[prev], "UNIQUE") ||
                                               isWord(it[prev], "DROP") || isWord(it[prev], "REINDEX"));
                if (!ddl)
                    tok = {Kind::Name, QLatin1Char('"') + tok.text + QLatin1Char('"')};
            } else if (upper == QLatin1String("DISTINCTROW")) {
                removeWithSpace(it, i);
            } else if (upper == QLatin1String("DELETE")) {
                const qsizetype star = nextSig(it, i);
                if (star < it.size() && it[star].kind == Kind::Op && it[star].text == QLatin1String("*"))
                    removeWithSpace(it, star);
            } else if (upper == QLatin1String("TOP")) {
                const qsizetype n = nextSig(it, i);
                const qsizetype after = nextSig(it, n);
                // Only TOP directly after SELECT, DISTINCT or ALL, with a numeric count and no
                // PERCENT, becomes LIMIT. TOP 10 PERCENT is left unchanged.
                const bool afterSelect =
                    prev >= 0 &&
                    (isWord(it[prev], "SELECT") || isWord(it[prev], "DISTINCT") || isWord(it[prev], "ALL"));
                const bool count = n < it.size() && it[n].kind == Kind::Literal && it[n].text[0].isDigit();
                const bool percent = after < it.size() && isWord(it[after], "PERCENT");
                if (afterSelect && count && !percent) {
                    limit = it[n].text;
                    removeWithSpace(it, n);
                    removeWithSpace(it, i);
                }
            }
        }
        return limit;
    }

    // The right operand of Like: its literals become SQLite patterns, with an ESCAPE clause when needed.
    static QList<Token> rewriteLike(const QList<Token>& it) {
        QList<Token> out;
        for (qsizetype i = 0; i < it.size(); ++i) {
            out.append(it[i]);
            if (!isWord(it[i], "LIKE"))
                continue;
            bool escaped = false;
            qsizetype j = i + 1;
            qsizetype lastSig = -1;
            // Double-quoted text was already requoted by tokenize, so it is converted here too.
            for (; j < it.size() && !endsOperand(it[j]); ++j) {
                Token tok = it[j];
                if (tok.kind == Kind::Literal && tok.text.startsWith(QLatin1Char('\'')))
                    tok.text = quoteLiteral(likePattern(unquoteLiteral(tok.text), escaped));
                out.append(tok);
                if (tok.kind != Kind::Space)
                    lastSig = out.size() - 1;
            }
            // ESCAPE goes after the operand's last significant token, before any blanks: a Like
            // 'x%' AND b gives a LIKE 'x\%' ESCAPE '\' AND b.
            if (escaped && lastSig >= 0)
                out.insert(lastSig + 1, {Kind::Other, QStringLiteral(" ESCAPE '\\'")});
            // Resumes at the token that ended the operand, so the outer loop copies it.
            i = j - 1;
        }
        return out;
    }

    static QString joined(const QList<Token>& it, qsizetype begin, qsizetype end) {
        QString s;
        for (qsizetype i = begin; i < end; ++i)
            s += it[i].text;
        return s;
    }

    // Jet's & joins texts and reads Null as the empty text; SQLite's || gives Null for a Null operand and
    // binds tighter than arithmetic. Each chain becomes one parenthesised || chain of non-Null operands.
    static void rewriteConcatenation(QList<Token>& it) {
        const auto isAmp = [&](qsizetype i) {
            return it[i].kind == Kind::Op && it[i].text == QLatin1String("&");
        };
        // Inserted clause texts such as " ESCAPE …" and " AS …" begin with a blank and also end an
        // operand.
        const auto isEnd = [&](qsizetype i) {
            return endsOperand(it[i]) ||
                   (it[i].kind == Kind::Other && it[i].text.startsWith(QLatin1Char(' ')));
        };
        // segment marks where the current run of operands began, just after the last end token.
        qsizetype segment = 0;
        for (qsizetype i = 0; i < it.size(); ++i) {
            if (isEnd(i)) {
                segment = i + 1;
                continue;
            }
            if (!isAmp(i))
                continue;
            // At the first &, the operand before it runs from segment, and every further & up to
            // the next end splits the rest.
            QList<QPair<qsizetype, qsizetype>> operands{{segment, i}};
            qsizetype j = i + 1;
            qsizetype start = j;
            for (; j < it.size() && !isEnd(j); ++j) {
                if (isAmp(j)) {
                    operands.append({start, j});
                    start = j + 1;
                }
            }
            operands.append({start, j});
            QStringList parts;
            for (const auto& [b, e] : operands) {
                const QString text = joined(it, b, e).trimmed();
                const qsizetype first = nextSig(it, b - 1);
                // An operand of exactly one literal token cannot be Null and stays bare; others
                // are wrapped. Example: a & ' ' & b gives (IFNULL(a, '') || ' ' || IFNULL(b, '')).
                const bool single = first < e && nextSig(it, first) >= e;
                parts << (single && it[first].kind == Kind::Literal
                              ? text
                              : QStringLiteral("IFNULL(%1, '')").arg(text));
            }
            // The blanks around the whole run are kept outside the parentheses so neighbouring
            // words stay separated.
            const QString whole = joined(it, segment, j);
            qsizetype a = 0;
            while (a < whole.size() && whole[a].isSpace())
                ++a;
            qsizetype z = whole.size();
            while (z > a && whole[z - 1].isSpace())
                --z;
            const QString lead = whole.left(a);
            const QString trail = whole.mid(z);
            const Token chain{Kind::Group, lead + QLatin1Char('(') + parts.join(QStringLiteral(" || ")) +
                                               QLatin1Char(')') + trail};
            // The run becomes one Group token, and scanning resumes after it, so a later chain on
            // the same level is handled separately.
            it.remove(segment, j - segment);
            it.insert(segment, chain);
            i = segment;
        }
    }

    // A compound SELECT is ordered by the names of its result columns; SQLite matches an ORDER BY name only
    // to a plain column or an alias, not to a qualified column (tbTeam.Name), which Jet names by its column.
    // The first SELECT's qualified columns get their own name as alias.
    static void aliasCompoundColumns(QList<Token>& it) {
        if (std::none_of(it.cbegin(), it.cend(), [](const Token& tok) { return isWord(tok, "UNION"); }))
            return;
        // Only the first SELECT's columns up to its FROM are aliased, since the leftmost SELECT
        // names a compound's result columns.
        qsizetype start = 0;
        while (start < it.size() && !isWord(it[start], "SELECT"))
            ++start;
        qsizetype end = start;
        while (end < it.size() && !isWord(it[end], "FROM"))
            ++end;
        QList<qsizetype> column;
        const auto alias = [&] {
            // Only a column of exactly three tokens, name '.' name, qualifies: tbTeam.Name gains "
            // AS Name". Bare names, expressions and aliased columns are left alone.
            const bool named = column.size() == 3 && it[column[1]].kind == Kind::Op &&
                               it[column[1]].text == QLatin1String(".") &&
                               (it[column[2]].kind == Kind::Word || it[column[2]].kind == Kind::Name);
            if (named)
                it.insert(column[2] + 1, {Kind::Other, QStringLiteral(" AS ") + it[column[2]].text});
            column.clear();
        };
        // From the last column to the first, so that an inserted alias moves nothing still to be looked at.
        for (qsizetype i = end - 1; i > start; --i) {
            if (it[i].kind == Kind::Comma)
                alias();
            else if (it[i].kind != Kind::Space && !isWord(it[i], "DISTINCT") && !isWord(it[i], "ALL"))
                column.prepend(i);
        }
        // The loop stops before the SELECT word, so the first column is handled here.
        alias();
    }

    QString level(qsizetype begin, qsizetype end, bool top) {
        // The order matters. Words come first, so TOP and DISTINCTROW are gone and Index is quoted
        // before aliasing. Like runs before &, so its ESCAPE text ends an & operand.
        QList<Token> it = items(begin, end);
        const QString limit = rewriteWords(it);
        aliasCompoundColumns(it);
        it = rewriteLike(it);
        rewriteConcatenation(it);
        if (!limit.isEmpty()) {
            // LIMIT goes before trailing blanks and semicolons: "SELECT TOP 5 a FROM t;" ends as
            // "SELECT a FROM t LIMIT 5;".
            qsizetype p = it.size();
            while (p > 0 && (it[p - 1].kind == Kind::Space || it[p - 1].kind == Kind::Semi))
                --p;
            it.insert(p, {Kind::Other, QStringLiteral(" LIMIT ") + limit});
        }
        // Only the top level is checked: a semicolon followed by anything but blanks throws.
        if (top) {
            for (qsizetype i = 0; i < it.size(); ++i) {
                if (it[i].kind == Kind::Semi && nextSig(it, i) < it.size())
                    throw VbError(ErrTrailingText,
                                  QStringLiteral("Characters found after end of SQL statement."),
                                  QStringLiteral("JetSql"));
            }
        }
        return joined(it, 0, it.size());
    }
};

// Whether the word, ASCII only, is the keyword given in capitals, in any letter case.
bool isKeyword(QStringView word, QLatin1String upper) {
    // Only ASCII letters are upper-cased, so the result does not depend on the locale; the caller
    // sends words with other characters to the translator.
    if (word.size() != upper.size())
        return false;
    for (qsizetype i = 0; i < word.size(); ++i) {
        char16_t c = word[i].unicode();
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - (u'a' - u'A'));
        if (c != char16_t(upper[i].unicode()))
            return false;
    }
    return true;
}

bool isAscii(QStringView word) {
    return std::all_of(word.begin(), word.end(), [](QChar c) { return c.unicode() < 0x80; });
}

bool isFunctionName(QStringView word) {
    // Taken once from the translator's table, so both paths recognise the same function names.
    static const QList<QByteArray> names = [] {
        QList<QByteArray> out;
        for (auto it = functions().cbegin(); it != functions().cend(); ++it)
            out << it.key().toLatin1();
        return out;
    }();
    return std::any_of(names.cbegin(), names.cend(),
                       [word](const QByteArray& name) { return isKeyword(word, QLatin1String(name)); });
}

qsizetype skipSpaces(const QString& s, qsizetype i) {
    while (i < s.size() && s[i].isSpace())
        ++i;
    return i;
}

// The common case, in one pass: a statement whose only Jet spellings are literals ("text", #date#), True,
// False, the column name Index and DELETE *. It comes back as it is (the same string) when nothing needs a
// change. Nothing when the statement needs the whole translator (&, a function, Like, TOP, a union, text
// after the end, or a word with other than ASCII letters, whose upper case the translator decides).
std::optional<QString> translateSimple(const QString& s) {
    QString out;
    bool changed = false;
    qsizetype copied = 0;
    // Copies the untouched text since the last change, then the replacement. out is only allocated
    // at the first change, so an unchanged statement is not copied.
    const auto replace = [&](qsizetype from, qsizetype to, QStringView with) {
        if (!changed)
            out.reserve(s.size() + 16);
        changed = true;
        out.append(QStringView(s).mid(copied, from - copied));
        out.append(with);
        copied = to;
    };
    // prev and prevKind hold the last token other than blanks, like the translator's prevSig.
    Kind prevKind = Kind::Space;
    QStringView prev;
    for (qsizetype i = 0; i < s.size();) {
        const Span span = nextSpan(s, i);
        const QStringView text = QStringView(s).mid(i, span.end - i);
        switch (span.kind) {
        case Kind::Space:
            i = span.end;
            continue;
        case Kind::Literal:
            // Only "text" and #date# literals carry a converted form; single-quoted literals and
            // numbers stay.
            if (!span.converted.isNull())
                replace(i, span.end, span.converted);
            break;
        case Kind::Op:
            if (text == u"&")
                return std::nullopt;
            break;
        case Kind::Semi:
            // A semicolon followed by more text leaves the error to the translator.
            if (skipSpaces(s, span.end) < s.size())
                return std::nullopt;
            break;
        case Kind::Word: {
            if (!isAscii(text))
                return std::nullopt;
            const auto prevIs = [&](const char* upper) {
                return prevKind == Kind::Word && isKeyword(prev, QLatin1String(upper));
            };
            if (isKeyword(text, QLatin1String("TRUE")) || isKeyword(text, QLatin1String("FALSE"))) {
                if (!(prevKind == Kind::Op && prev == u"."))
                    replace(i, span.end, isKeyword(text, QLatin1String("TRUE")) ? u"-1" : u"0");
            } else if (isKeyword(text, QLatin1String("INDEX"))) {
                // Same rule as rewriteWords: INDEX stays bare only after CREATE, UNIQUE, DROP or
                // REINDEX.
                if (!prevIs("CREATE") && !prevIs("UNIQUE") && !prevIs("DROP") && !prevIs("REINDEX"))
                    replace(i, span.end, QLatin1Char('"') + text.toString() + QLatin1Char('"'));
            } else if (isKeyword(text, QLatin1String("TOP")) ||
                       isKeyword(text, QLatin1String("DISTINCTROW")) ||
                       isKeyword(text, QLatin1String("LIKE")) || isKeyword(text, QLatin1String("UNION"))) {
                // These words need the token structure (TOP's count, Like's operand, union
                // aliases, DISTINCTROW's blank), so the translator takes over.
                return std::nullopt;
            } else if (isKeyword(text, QLatin1String("DELETE"))) {
                // DELETE * FROM: the star goes, with the blanks after it.
                const qsizetype star = skipSpaces(s, span.end);
                if (star < s.size() && s[star] == QLatin1Char('*')) {
                    const qsizetype after = skipSpaces(s, star + 1);
                    // Example: "DELETE * FROM t" becomes "DELETE FROM t". The star and the blanks
                    // after it go, and the blank before it stays.
                    replace(star, after, QStringView());
                    prevKind = span.kind;
                    prev = text;
                    i = after;
                    continue;
                }
            } else {
                // Only a name in the function table followed by '(' needs rewriting; other calls
                // pass through unchanged.
                const qsizetype open = skipSpaces(s, span.end);
                if (open < s.size() && s[open] == QLatin1Char('(') && isFunctionName(text))
                    return std::nullopt;
            }
            break;
        }
        default:
            break;
        }
        prevKind = span.kind;
        prev = text;
        i = span.end;
    }
    // When nothing changed, the input string itself is returned.
    if (!changed)
        return s;
    out.append(QStringView(s).mid(copied));
    return out;
}

} // namespace

QString ToSqlite(const QString& jet) {
    // Statements the fast path declines are tokenized and translated in full.
    if (std::optional<QString> simple = translateSimple(jet))
        return *std::move(simple);
    return Translator(tokenize(jet)).run();
}

} // namespace JetSql
