#pragma once
// What the scorer types or pastes into a box of several lines is made what the box may hold, in the box too,
// as a part of his edit: one undo takes back both. A text that the program puts into the box is not an edit
// and is left as it is.
#include <QString>
#include <functional>

class QPlainTextEdit;

// Rewrites the box's text by `rule`, keeping the cursor at its place in the text; no signal of the box's is
// raised by it. `rule` treats the text from its start on: what it makes of a text's beginning is the
// beginning of what it makes of the whole text (SeveralLinesText, characters left out, a length limit).
// Answers whether the text changed.
bool CleanScorerLines(QPlainTextEdit* box, const std::function<QString(const QString&)>& rule);
