#pragma once
// The one place where a window reads a stored name that it shows in a caption, a title, a tooltip, a status
// text or a message: a team's name, a club's, a player's. Each comes as paper prints it (PrintedLine: on one
// line, without blanks at either end), so that a name stored with a line break, a tab or a control character
// shows as the same name stored clean. What is stored, saved or uploaded stays as it is, and a box that edits
// a stored text shows it by its own rule (ShowStoredText).
#include "ui/main/Sides.h"

#include <QString>

class cMatch;
class cTeam;

namespace Displayed {

// A stored text of one line as a window shows it; the readers below all read through it.
QString Name(const QString& stored);

// The side's team name.
QString TeamName(const cMatch& match, Side side);
QString TeamName(const cTeam& team);
// "Heim - Gast".
QString Teams(const cMatch& match);

} // namespace Displayed
