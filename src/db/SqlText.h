#pragma once
// Pieces of SQL text that the translator and the statement shapes read alike.
#include <QString>

namespace SqlText {

// The index of the quote that closes the quoted run starting at i (doubled quotes stay inside), or -1.
inline qsizetype QuotedEnd(const QString& s, qsizetype i, QChar quote) {
    for (qsizetype j = i + 1; j < s.size(); ++j) {
        if (s[j] != quote)
            continue;
        if (j + 1 < s.size() && s[j + 1] == quote) {
            ++j;
            continue;
        }
        return j;
    }
    return -1;
}

// The end of the number starting at i (a digit, or a point before a digit): digits, a fraction, an exponent.
inline qsizetype NumberEnd(const QString& s, qsizetype i) {
    const qsizetype n = s.size();
    qsizetype j = i;
    while (j < n && s[j].isDigit())
        ++j;
    if (j < n && s[j] == QLatin1Char('.')) {
        ++j;
        while (j < n && s[j].isDigit())
            ++j;
    }
    if (j < n && (s[j] == QLatin1Char('e') || s[j] == QLatin1Char('E'))) {
        qsizetype k = j + 1;
        if (k < n && (s[k] == QLatin1Char('+') || s[k] == QLatin1Char('-')))
            ++k;
        if (k < n && s[k].isDigit()) {
            j = k;
            while (j < n && s[j].isDigit())
                ++j;
        }
    }
    return j;
}

} // namespace SqlText
