#pragma once
// The program-wide state that start-up sets once: the command-line modes, the penalty folders, the null date
// and the grid style names built from the game-time words; and the open game's state.
#include <QDateTime>
#include <QString>
#include <optional>

class QToolBar;
class QMainWindow;

// Set once from the command line.
extern bool VirtualMode;
// The year of today's date at start.
extern qint16 CurrentYear;

// The state of the open game that the main window, the clock windows, the reports and the rules share. Reset
// puts every member back to its start and the INI file's game-time options back in force.
class OpenGameState {
public:
    // The loaded game is closed and locked (its status is above 11). The main window keeps it up to date.
    bool GameLocked = false;
    // How game times are typed in the grids: 1 the absolute time, 2 the countdown. 0 until the main window's
    // first paint, never stored.
    qint16 TimeEntryMode = 0;
    // The game clock's mode, shared by the main window and the clock windows: 0 LIVE, 1 Simulation, 2 off.
    qint32 TimeMode = 0;
    // The busy state: 0 start-up, 1 clock set-up, 2 loading a game, 3 status set from code, 4 slider dragged,
    // 5 idle.
    qint32 AppState = 0;
    // How the open match keeps its absent players: 1 as player marks, 0 in the further remarks.
    qint32 AbsenceMode = 0;
    // The Index of the row whose deletion was confirmed (0 when it was not), from before to after the delete.
    qint32 DeletedEntryIndex = 0;

    // Overrides the game-time options for the open game (the INI file is not written): 0 no game times, 1
    // start/stop with transfer only, 2 incidents with automatic transfer; any other value changes nothing.
    // The options stay overridden until the INI file is read again or Reset runs.
    void OverrideGameTimeInputType(qint32 nGameTimeInputType);
    // The option globals hold the INI file's values again (just read or reset): no override is held.
    void ForgetGameTimeOverride() { m_iniGameTimeOptions.reset(); }
    // Puts every member back to its start and, after an override, the INI file's game-time options back.
    void Reset();

private:
    struct GameTimeOptions {
        bool enabled;
        qint32 inputType;
        qint32 transfer;
        bool onlyTransfer;
    };
    // The INI file's game-time options that the override replaced; empty while they are in force.
    std::optional<GameTimeOptions> m_iniGameTimeOptions;
};
extern OpenGameState OpenGame;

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
