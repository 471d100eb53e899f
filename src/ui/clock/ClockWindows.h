#pragma once
// The clock windows as the main window uses them: the game clock window frmCounter, the start/stop window
// frmStartStoppButton and the assignment dialog frmGameTimes, owned by one ClockWindows of the main window.
// The game clock window holds the clock and is built with the owner; the start/stop window and the
// assignment dialog are built when first needed (most games never show them).
#include "clock/ClockDesk.h"
#include "ui/clock/frmCounter.h"
#include "ui/clock/frmGameTimes.h"
#include "ui/clock/frmStartStoppButton.h"

#include <QObject>
#include <QPointer>
#include <optional>

// The one instance of each window while it is built (nullptr before and after).
extern frmCounter* CounterForm;
extern frmGameTimes* GameTimesForm;

class ClockWindows : public QObject, public ClockDesk {
    Q_OBJECT
public:
    // Builds and loads the game clock window as a tool window of owner and registers as the clock desk.
    explicit ClockWindows(QWidget* owner);
    ~ClockWindows() override;

    // Each window, built and loaded when it is first asked for.
    frmCounter* Counter() const { return mCounter; }
    frmStartStoppButton* StartStopp();
    frmGameTimes* GameTimes();

    // ClockDesk.
    GameClock& Clock() override { return mCounter->Clock(); }
    GameTimeSender& Sender() override { return mCounter->Sender(); }
    void Init(bool bOnlyAdjustGameMode = false, bool bResetTmpGameTransfer = false) override;
    void ShowTimerControls(bool bShow, bool bStartStop, bool bIncidents, bool bSetUpClock) override;
    void LockForms(bool bClockToo) override;
    // Enables or disables the four windows of the game (the main window, the start/stop window, the
    // assignment dialog and the game clock window), then runs the pending window events.
    void EnableClockForms(bool bEnabled);
    void UpdateTimeViaState() override { mCounter->UpdateTimeViaState(); }
    void ShowClockWindow(bool bShow) override;
    bool IsClockWindowShown() const override { return mCounter->mbIsShow; }
    void RaiseClockWindow() override { mCounter->show(); }
    void ToggleAssignmentWindow() override;
    bool AssignGameTimeForEvent(quint8 nAction, const QString& sForEntry, const QString& sTime,
                                qint16 nPeriod, qint16 nStatus) override;
    void ReloadGameTimes() override;
    void EntryChanged(cGameTime& entry) override;
    QList<QWidget*> GameTimeGrids() const override;
    QWidget* TimeModeButton(int mode) const override;
    QList<QWidget*> TransferSwitches() const override;
    void RestartTransferSwitch() override;

private:
    QWidget* mOwner;
    QPointer<frmCounter> mCounter;
    QPointer<frmStartStoppButton> mStartStopp;
    QPointer<frmGameTimes> mGameTimes;
    // What the assignment dialog would have been told while it was not built: the action of the latest new
    // entry, whether the game was set up and whether a lock was applied.
    std::optional<quint8> mNewEntryAction;
    bool mInitDone = false;
    bool mLockDone = false;
};

// The main window's clock windows (the registered clock desk); nullptr when none are registered.
ClockWindows* TheClockWindows();
