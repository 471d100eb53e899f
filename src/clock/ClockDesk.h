#pragma once
// What the main window and the settings ask of the clock windows: the game clock window (frmCounter), the
// start/stop window (frmStartStoppButton) and the assignment dialog (frmGameTimes). The clock windows' owner
// implements it and registers itself. The game clock window holds the clock and lives from the main
// window's load; the other two are built when first needed, so an order for one not built yet is kept in the
// clock's state, which the window shows when it is built.
#include "core/Registered.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class GameClock;
class GameTimeSender;
class QWidget;
class cGameTime;

class ClockDesk {
public:
    virtual ~ClockDesk() = default;

    // The clock of the loaded game and the sender of its log.
    virtual GameClock& Clock() = 0;
    virtual GameTimeSender& Sender() = 0;

    // Set-up for the loaded game: the clock (only its mode with bOnlyAdjustGameMode; the run's transfer
    // switch starts again with bResetTmpGameTransfer) and the assignment dialog.
    virtual void Init(bool bOnlyAdjustGameMode = false, bool bResetTmpGameTransfer = false) = 0;
    // The game-time options decide which controls the clock window shows (bShow: the clock is used;
    // bStartStop: start/stop input; bIncidents: incident input); then the set-up (with bSetUpClock), and the
    // start/stop window comes up with start/stop input, or all clock windows go without the clock.
    virtual void ShowTimerControls(bool bShow, bool bStartStop, bool bIncidents, bool bSetUpClock) = 0;
    // The game's lock changed: the assignment dialog follows, and with bClockToo the clock window.
    virtual void LockForms(bool bClockToo) = 0;
    // The status entry after a change of the match status.
    virtual void UpdateTimeViaState() = 0;

    // The game clock window: shown or hidden (kept as the window's shown state), or only brought up.
    virtual void ShowClockWindow(bool bShow) = 0;
    virtual bool IsClockWindowShown() const = 0;
    virtual void RaiseClockWindow() = 0;
    // The events button: the assignment dialog as a permanent window, on or off, for no event.
    virtual void ToggleAssignmentWindow() = 0;
    // The assignment dialog for one event (3 goal, 4 penalty, 5 goalie change) at its absolute time "mm:ss",
    // period and status, sForEntry its description for the caption; true when an entry changed.
    virtual bool AssignGameTimeForEvent(quint8 nAction, const QString& sForEntry, const QString& sTime,
                                        qint16 nPeriod, qint16 nStatus) = 0;

    // Both log views are refilled from the log.
    virtual void ReloadGameTimes() = 0;
    // An entry changed outside the clock windows: it goes to the send gate and both views are refilled, the
    // main window's action grids too.
    virtual void EntryChanged(cGameTime& entry) = 0;

    // What the main window paints on the clock windows: their log grids (the built ones), the option button
    // of a time mode (0 to 2) and the transfer switches (the built ones).
    virtual QList<QWidget*> GameTimeGrids() const = 0;
    virtual QWidget* TimeModeButton(int mode) const = 0;
    virtual QList<QWidget*> TransferSwitches() const = 0;

    // The settings changed the transfer: the run's switch starts again as not off; the switch and the clock
    // window's caption follow.
    virtual void RestartTransferSwitch() = 0;
};

// The registered clock windows; nullptr when none.
inline ClockDesk* GetClockDesk() {
    return Registered<ClockDesk>();
}
inline void SetClockDesk(ClockDesk* desk) {
    Registered<ClockDesk>() = desk;
}
