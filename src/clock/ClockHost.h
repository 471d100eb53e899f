#pragma once
// What the game clock and its windows call in the main window: the status strip, the status bar text, the
// action grids, the event buttons, the live indicator and the clock window's visibility. The main window
// implements it and registers itself; tests register their own host.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

class ClockHost {
public:
    virtual ~ClockHost() = default;

    // A click on light `index` of the status strip (0 to 9).
    virtual void lblStatus_Click(int index) = 0;
    // Shows the match status in the status combo, the overtime combo, the end-time label and the strip.
    virtual void SetStatus() = 0;
    // Paints the strip; true also lets the game clock react to the status.
    virtual void SetStatusBar(bool& bDoGenerateStatus) = 0;
    // The overtimes valid for the status; sets bIsLocked.
    virtual qint16 GetOvertimes(qint16 nStatus, qint16 nOvertimes, bool& bIsLocked) = 0;
    // The text of the status bar's first panel.
    virtual void SetStatusText(const QString& sText) = 0;
    // Refills the goal, penalty and goalie-change grids of both sides and the event buttons.
    virtual void UpdateAllActionGrids() = 0;
    virtual void SetAllEventButtonColors() = 0;
    virtual void SetEventButtonColorTemporary(quint8 nAction, bool bEnable) = 0;
    // The last recorded incident's time and action; without an action the box is emptied.
    virtual void SetLastEventTime(std::optional<quint8> nActionType) = 0;
    // The mmss time of the latest valid goal of both teams; 0 when there is none.
    virtual qint16 GetLastGoalTime() const = 0;
    // The live indicator's check, on every heartbeat of the clock.
    virtual void CheckForValidIndicentMode() = 0;
    // Shows or hides the game clock window.
    virtual void ShowGameClockWindow(bool bShow) = 0;
    // The texts of the main window's status and overtime lists, in their order; none without a list.
    virtual QStringList StatusTexts() const { return {}; }
    virtual QStringList OvertimeTexts() const { return {}; }
};

// The registered host; nullptr when none.
ClockHost* GetClockHost();
void SetClockHost(ClockHost* host);
