#pragma once
// What a box of text holds, in the window and on paper alike: the one rule for a text typed, pasted or
// stored. The window's boxes clean what the scorer types or pastes by it, so that what is stored is what the
// box shows; the reports print every stored text by it. A stored text itself is never changed by it.
#include <QString>

// A box of one line (a venue, an official's or a team's name, a title line): a line break (CR LF, CR, LF, the
// Unicode line and paragraph separators) or a tab, or a run of them, becomes one blank; any other control
// character is left out. Format marks (a right-to-left mark, a joiner within an emoji) stay.
QString OneLineText(const QString& text);
// The same, with a cursor in the text moved along: it stays behind the same character of the text, or behind
// the blank that a run of line breaks and tabs before it became.
QString OneLineTextKeepingCursor(const QString& text, int& cursor);

// A stored text of one line as paper prints it: by OneLineText, without the blanks at either end. A printout
// cuts, counts or joins a stored name only after this, so that it prints as the same name stored clean.
QString PrintedLine(const QString& stored);
// A stored name cut for a narrow box of the printouts: the first `length` characters of its printed line
// (never half a character), followed by the suffix when it is longer.
QString PrintedShortName(const QString& stored, qsizetype length, const QString& suffix);

// A box of several lines (remarks, a protest reason): its line breaks stay as they are, a tab becomes a
// blank, and any other control character (NUL, ESC, DEL, U+0085, …) is left out.
QString SeveralLinesText(const QString& text);
