#pragma once
// A length limit for what is typed into a text box that never splits a character: Qt's own maximum length
// counts UTF-16 units and may keep the first half of an emoji that is typed or pasted at the limit, which is
// then stored as "?". It also cuts a text that the program shows, which a limit for typing must not do.
class QLineEdit;
class QString;

// Limits what is typed or pasted into the box to maxUnits UTF-16 units (the limit of the field it is stored
// in). The edit is made one line (OneLineText) first and counted as the box will show it; what then goes
// beyond the limit is cut from what was just typed or pasted. A character that would be split goes whole, and
// so does one that the scorer sees as one (an accented letter, an emoji joined of several). An edit never
// makes a text longer than the limit or than the text was before it.
void SetTextLimit(QLineEdit* box, int maxUnits);
// Shows a stored text whole, however long, from its start, on one line as the reports print it (OneLineText):
// the limit applies to what is typed afterwards. The stored text itself stays as it is until it is edited.
void ShowStoredText(QLineEdit* box, const QString& stored);
