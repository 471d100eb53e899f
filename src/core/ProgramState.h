#pragma once
// The program-wide state that start-up sets once: the command-line modes, the busy state, the penalty
// folders, the null date and the grid style names built from the game-time words.
#include <QDateTime>
#include <QString>

class QToolBar;
class QMainWindow;

// Set once from the command line.
extern bool VirtualMode;
// The year of today's date at start.
extern qint16 CurrentYear;
// The busy state: 0 start-up, 1 clock set-up, 2 loading a game, 3 status set from code, 4 slider dragged, 5
// idle.
extern qint32 AppState;
extern qint32 AbsenceMode;
// The game clock's mode, shared by the main window and the clock windows: 0 LIVE, 1 Simulation, 2 off.
extern qint32 TimeMode;
// How game times are typed in the grids: 1 the absolute time, 2 the countdown. 0 until the main window's
// first paint, never stored.
extern qint16 TimeEntryMode;
extern QString PenaltyImagesPath;
extern QString PenaltyScriptsPath;
// The date that marks a date never set (30 December 1899, 00:00:00).
extern QDateTime NullDate;
// The upper-case words of the game-time types and the grid style names built from them.
extern QString StartWord, StopWord, IncidentWord, HeartbeatWord;
extern QString StyleStartStrikeTrough, StyleStopStrikeTrough, StyleIncidentNotSet, StyleIncidentStrikeTrough,
    StyleIncidentNotSetStrikeTrough, StyleHeartbeatStrikeTrough, StyleLockedStrikeTrough, StyleStartChanged,
    StyleStopChanged, StyleStartStrikeTroughChanged, StyleStopStrikeTroughChanged, StyleIncidentChanged,
    StyleIncidentNotSetChanged, StyleIncidentStrikeTroughChanged, StyleIncidentNotSetStrikeTroughChanged,
    StyleHeartbeatChanged, StyleHeartbeatStrikeTroughChanged, StyleLockedChanged,
    StyleLockedStrikeTroughChanged;
// The main window's grid style names of a locked struck-through cell and of an incident cell.
extern QString GridStyleLockedStrike, GridStyleIncident;

// The command-line switch of the administrator mode.
inline const QString AdminSwitch = QStringLiteral("w5lnek5v");
// Sets AdminMode and VirtualMode from the argument text (case-insensitive substring searches).
void ReadCommandLine(const QString& arguments);
// Sets the four words and the style names from the string table.
void SetStyleNames();
