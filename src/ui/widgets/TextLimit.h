#pragma once
// A length limit for a text box that never splits a character: Qt's own maximum length counts UTF-16 units
// and may keep the first half of an emoji that is typed or pasted at the limit, which is then stored as "?".
class QLineEdit;

// Limits the box to maxUnits UTF-16 units (the limit of the field it is stored in). What goes beyond it is
// cut from what was just typed or pasted, a character that would be split goes whole.
void SetTextLimit(QLineEdit* box, int maxUnits);
