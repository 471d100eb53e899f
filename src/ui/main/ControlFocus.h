#pragma once
// Taking the scorer to a control of a window by its name, as a check's message does.
#include <QString>

class QWidget;

// Gives the focus to the visible, enabled control of that objectName in the window (the window is activated
// first); "name(i)" names the member of a control array whose "Index" is i. Nothing when there is none.
void FocusControlNamed(QWidget* window, const QString& sName);
