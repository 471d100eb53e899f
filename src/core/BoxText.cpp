/*
 * Cleans text for the boxes one QChar at a time, deciding for each character whether it is kept,
 * left out or turned into a blank. OneLineText is the base of the one-line rules: PrintedLine
 * trims its result, PrintedShortName cuts that, and OneLineTextKeepingCursor runs it again on the
 * text before the cursor to find how far the cursor moves. No state is shared between calls.
 */
#include "core/BoxText.h"

#include "core/TextCut.h"

namespace {

// CR LF gives two hits here, but both fall in one run and so make a single blank.
bool IsLineBreak(QChar c) {
    return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

bool IsControl(QChar c) {
    return c.category() == QChar::Other_Control;
}

} // namespace

QString OneLineText(const QString& text) {
    QString out;
    out.reserve(text.size());
    // A blank is owed for the run of line breaks and tabs just passed; the control characters left out
    // within the run do not end it.
    bool blank = false;
    for (const QChar c : text) {
        if (IsLineBreak(c) || c == u'\t') {
            blank = true;
        } else if (!IsControl(c)) {
            if (blank)
                out += u' ';
            blank = false;
            out += c;
        }
    }
    // A run of breaks or tabs at the very end still owes its blank, so "a\n" becomes "a ".
    if (blank)
        out += u' ';
    return out;
}

QString OneLineTextKeepingCursor(const QString& text, int& cursor) {
    const QString clean = OneLineText(text);
    if (clean != text)
        cursor -= int(text.left(cursor).size() - OneLineText(text.left(cursor)).size());
    return clean;
}

QString PrintedLine(const QString& stored) {
    const QString line = OneLineText(stored);
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && line.at(begin) == u' ')
        ++begin;
    while (end > begin && line.at(end - 1) == u' ')
        --end;
    return line.mid(begin, end - begin);
}

QString PrintedShortName(const QString& stored, qsizetype length, const QString& suffix) {
    const QString name = PrintedLine(stored);
    // Only a name longer than length gets the suffix; one of exactly length characters prints
    // whole.
    return name.size() > length ? Vb::LeftWhole(name, length) + suffix : name;
}

QString SeveralLinesText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // CR, LF and tab are control characters, so the tab and line-break tests must come before
        // IsControl, or they would be dropped.
        if (c == u'\t')
            out += u' ';
        else if (IsLineBreak(c) || !IsControl(c))
            out += c;
    }
    return out;
}
