#pragma once
// The localisation of a window and its controls from the string table.
#include <QString>

class QObject;
class QWidget;

namespace Vellacor_lib {

// Localises a window and its controls. The window's dynamic property "Tag" holds the number of its caption;
// each control's "Tag" holds a number ("3001") or a number and a font ("3001|Tahoma|10|true", the number may
// be empty). By kind (see ControlKind): a label gets its text from the Tag; a menu or menu entry (QMenu, or a
// named QAction in a menu) whose text is a number gets that resource; a tab bar's tabs take their number from
// the tab data and their tooltip from the tab tooltip; a toolbar's actions take their tooltips from their
// tooltip numbers; a list view's (QTreeWidget, QTableWidget) column headers take their number from the header
// item's Qt::UserRole data; text boxes, grids, drop-downs, multi-column combos, lines and the like are left
// alone; any other control gets its caption from the Tag's number and its tooltip from the tooltip's number
// when these are above 0.
// Controls are the named descendants (object names not starting with "qt_"), parents before their children,
// siblings in creation order; other windows' controls are not visited. An error in a control's text stops
// the localisation there and writes the log line "Vellacor_lib: LoadResStrings: <kind> (<name>)".
void LoadResStrings(QWidget* form);
// The installed face that stands in for the windows' "Tahoma", whose widths come closest to those the
// windows were laid out for (fontconfig alone would pick a wider one). LoadResStrings installs it.
extern const char* const TahomaStandIn;
void InstallFontStandIns();
// The classic kind name of a control ("Label", "Menu", "CommandButton" …); the class name for other kinds.
QString ControlKind(const QObject* control);

} // namespace Vellacor_lib
