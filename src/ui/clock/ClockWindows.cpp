/*
 * Ties the main window to its clock windows. The constructor builds and loads the game clock
 * window at once and registers the object as the clock desk. The start/stop window and the
 * assignment dialog are built on first request through StartStopp and GameTimes. Calls that reach
 * the assignment dialog before it exists are remembered in mNewEntryAction, mInitDone and
 * mLockDone, and GameTimes replays them when it builds the dialog. The desk methods forward to
 * frmCounter and repeat the call on the dialog when it exists. Because the QPointer members turn
 * null once their window is deleted, uses of mGameTimes test it first.
 */
#include "ui/clock/ClockWindows.h"

#include "clock/GameClock.h"
#include "clock/GameTimeSender.h"
#include "ui/widgets/DataGrid.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>

// Global handles to the single game clock window and assignment dialog. The constructor and
// GameTimes set them as each window is built.
frmCounter* CounterForm = nullptr;
frmGameTimes* GameTimesForm = nullptr;

// The game clock window is parented to owner, so the owner's teardown deletes it and mCounter then
// reads null. CounterForm is set before Form_Load so the global already points at the window
// during its load.
ClockWindows::ClockWindows(QWidget* owner) : QObject(owner), mOwner(owner) {
    setObjectName(QStringLiteral("ClockWindows"));
    mCounter = new frmCounter(owner);
    CounterForm = mCounter;
    mCounter->Form_Load();
    // While the dialog does not yet exist, each refill of the new-entry fields records its action
    // so GameTimes can hand it over later. Once the dialog exists, the signal is ignored here.
    connect(mCounter, &frmCounter::newEntryRefilled, this, [this](quint8 nAction, int) {
        if (!mGameTimes)
            mNewEntryAction = nAction;
    });
    // Registration comes last, so GetClockDesk hands out this object only once the game clock
    // window is loaded.
    SetClockDesk(this);
}

// dynamic_cast yields nullptr when no desk is registered or the registered desk is another
// ClockDesk implementation.
ClockWindows* TheClockWindows() {
    return dynamic_cast<ClockWindows*>(GetClockDesk());
}

// Unregisters only if this object is still the registered desk, so a desk registered since then is
// left in place.
ClockWindows::~ClockWindows() {
    if (GetClockDesk() == this)
        SetClockDesk(nullptr);
}

// Built on the first call as a child of the owner. StartStoppForm is set before Form_Load so the
// global points at the window during its load.
frmStartStoppButton* ClockWindows::StartStopp() {
    if (!mStartStopp) {
        mStartStopp = new frmStartStoppButton(mOwner);
        StartStoppForm = mStartStopp;
        // Binds itself to the clock and shows the clock's presenter as it stands.
        mStartStopp->Form_Load();
    }
    return mStartStopp;
}

// Builds the dialog on the first call, then brings it to the state it would have had if built with
// the clock window: its colours, the remembered action, the set-up or lock, the transfer switch
// and the status line.
frmGameTimes* ClockWindows::GameTimes() {
    if (!mGameTimes) {
        mGameTimes = new frmGameTimes(mOwner);
        GameTimesForm = mGameTimes;
        mGameTimes->Form_Load();
        // What the main window gave the clock window's grid and switch since the start: the colours of the
        // time columns and of the live indicator's warning.
        const DataGrid* clockGrid = mCounter->grdGameTime;
        // Only columns 2, 3 and 4 are copied, and only colours that were actually set (an invalid
        // QColor means none). Otherwise the dialog keeps its own defaults.
        for (const int c : {2, 3, 4}) {
            if (clockGrid->columnForeColor(c).isValid())
                mGameTimes->grdGameTime->setColumnForeColor(c, clockGrid->columnForeColor(c));
            if (clockGrid->columnBackColor(c).isValid())
                mGameTimes->grdGameTime->setColumnBackColor(c, clockGrid->columnBackColor(c));
        }
        const QCheckBox* clockSwitch = mCounter->chkTransferOnOff;
        // The BackColor property marks a switch whose background was set. Palette and auto-fill
        // are copied with it so that the colour actually shows.
        if (clockSwitch->property("BackColor").isValid()) {
            mGameTimes->chkTransferOnOff->setProperty("BackColor", clockSwitch->property("BackColor"));
            mGameTimes->chkTransferOnOff->setPalette(clockSwitch->palette());
            mGameTimes->chkTransferOnOff->setAutoFillBackground(clockSwitch->autoFillBackground());
        }
        // The action of the latest new entry, the loaded game's log, lock and transfer switch, and the
        // transfer run's record line, as the dialog would show them had it been built at the start.
        if (mNewEntryAction)
            mGameTimes->Action = *mNewEntryAction;
        // If the game was set up, Init is replayed and LockForm is not. LockForm is replayed only
        // when no set-up has happened.
        if (mInitDone)
            mGameTimes->Init();
        else if (mLockDone)
            mGameTimes->LockForm();
        mGameTimes->UpdateChkTransfer();
        // The status text and progress are read from the clock's presenter, so the dialog's status
        // bar starts with the current transfer run.
        const ClockPresenter::View& v = mCounter->Clock().presenter().view();
        mGameTimes->sbGameTimes->showMessage(v.transferText);
        mGameTimes->pbTransfer->setValue(v.transferProgress);
    }
    return mGameTimes;
}

// mInitDone is set even when there is no dialog, so that GameTimes replays the set-up when it
// later builds one.
void ClockWindows::Init(bool bOnlyAdjustGameMode, bool bResetTmpGameTransfer) {
    mCounter->Init(bOnlyAdjustGameMode, bResetTmpGameTransfer);
    mInitDone = true;
    if (mGameTimes)
        mGameTimes->Init();
}

// Visibility traced for two cases. With bShow=true, bStartStop=true and bIncidents=false, the
// timer, the step buttons, the slider, the adjust box and the Start and Stopp options are shown,
// then the start/stop window. With bShow=false and both flags false, all of these are hidden, and
// so is every built clock window.
void ClockWindows::ShowTimerControls(bool bShow, bool bStartStop, bool bIncidents, bool bSetUpClock) {
    frmCounter* counter = mCounter;
    const bool S = bStartStop, I = bIncidents;
    // Without the set-up the clock stays as it stands: its controls only take their enabled states again.
    if (!bSetUpClock)
        counter->Clock().MirrorClockControls();
    counter->cmdTimer->setVisible(bShow || I);
    for (QWidget* w : std::initializer_list<QWidget*>{counter->cmdTimerMinus, counter->cmdTimerPlus,
                                                      counter->chkAdjustRealtime, counter->sldTimerAdjust})
        w->setVisible(bShow || S);
    counter->optStartStopp[frmCounter::START_OPTION_INDEX]->setVisible(bShow && S);
    counter->optStartStopp[frmCounter::STOPP_OPTION_INDEX]->setVisible(bShow && S);
    counter->optStartStopp[frmCounter::INCIDENT_OPTION_INDEX]->setVisible(bShow && I);
    counter->optStartStopp[frmCounter::HEARTBEAT_OPTION_INDEX]->setVisible(bShow && I);
    // With incidents on a shown clock, the timer button stays visible but disabled and the step
    // controls are hidden again, overriding the visibility set just before.
    if (bShow && I) {
        // The Incident and Heartbeat options share the Start option's line already.
        counter->cmdTimer->setEnabled(false);
        for (QWidget* w :
             std::initializer_list<QWidget*>{counter->cmdTimerMinus, counter->cmdTimerPlus,
                                             counter->chkAdjustRealtime, counter->sldTimerAdjust})
            w->setVisible(false);
    }
    // This is the desk's own Init with default arguments, so the set-up also reaches the
    // assignment dialog and is remembered for it.
    if (bSetUpClock)
        Init();
    if (!bShow) {
        // QPointer members convert to null for windows that were never built or are already
        // deleted, and the null check skips them.
        for (QWidget* w : std::initializer_list<QWidget*>{mCounter, mStartStopp, mGameTimes})
            if (w)
                w->hide();
    } else if (S) {
        // StartStopp builds the start/stop window if it does not exist yet.
        StartStopp()->show();
    }
}

// mLockDone is recorded whatever bClockToo is, because the dialog is locked in every case. It lets
// GameTimes apply the lock to a dialog built later.
void ClockWindows::LockForms(bool bClockToo) {
    if (bClockToo)
        mCounter->LockForm();
    mLockDone = true;
    if (mGameTimes)
        mGameTimes->LockForm();
}

// Calling StartStopp and GameTimes here builds both windows if they did not exist yet.
void ClockWindows::EnableClockForms(bool bEnabled) {
    for (QWidget* w : {mOwner, static_cast<QWidget*>(StartStopp()), static_cast<QWidget*>(GameTimes()),
                       static_cast<QWidget*>(mCounter.data())})
        if (w)
            w->setEnabled(bEnabled);
    // Running the pending events lets the new enabled states take effect before the caller
    // continues.
    QCoreApplication::processEvents();
}

void ClockWindows::ShowClockWindow(bool bShow) {
    mCounter->setVisible(bShow);
    // mbIsShow holds the state that IsClockWindowShown reports; closeEvent clears it as well.
    mCounter->mbIsShow = bShow;
}

// Each toggle clears the dialog's time, period, status and action, so a dialog opened this way is
// tied to no event. Visibility flips according to mbIsShow, not isVisible.
void ClockWindows::ToggleAssignmentWindow() {
    frmGameTimes* dialog = GameTimes();
    dialog->msTime.clear();
    dialog->mnPeriod = 0;
    dialog->mnStatus = -1;
    dialog->Action = 0;
    dialog->mbIsShow = !dialog->mbIsShow;
    dialog->setVisible(dialog->mbIsShow);
}

// Fills the dialog's fields for the event and calls ShowForEvent. It returns the dialog's
// HasChanged flag and resets it, so the next call starts at false.
bool ClockWindows::AssignGameTimeForEvent(quint8 nAction, const QString& sForEntry, const QString& sTime,
                                          qint16 nPeriod, qint16 nStatus) {
    frmGameTimes* dialog = GameTimes();
    dialog->msForEntry = sForEntry;
    dialog->msTime = sTime;
    dialog->mnPeriod = nPeriod;
    dialog->mnStatus = nStatus;
    dialog->Action = nAction;
    dialog->ShowForEvent();
    // The dialog may have gone with the program's end while it was open.
    if (!mGameTimes)
        return false;
    const bool changed = mGameTimes->HasChanged;
    mGameTimes->HasChanged = false;
    return changed;
}

void ClockWindows::ReloadGameTimes() {
    // The dialog's grid is refilled after the clock window's own.
    mCounter->ReloadGameTimes(std::nullopt);
    if (mGameTimes)
        mGameTimes->ReloadGameTimes();
}

// The entry is checked for transfer before the grids reload. Passing true as the third argument
// makes the clock window also refresh the host's action grids.
void ClockWindows::EntryChanged(cGameTime& entry) {
    mCounter->CheckTransferGameTimes(entry);
    mCounter->ReloadGameTimes(std::nullopt, std::nullopt, true);
    if (mGameTimes)
        mGameTimes->ReloadGameTimes();
}

// The clock window's grid always comes first; the dialog's follows only once the dialog is built.
QList<QWidget*> ClockWindows::GameTimeGrids() const {
    QList<QWidget*> grids{mCounter->grdGameTime};
    if (mGameTimes)
        grids.append(mGameTimes->grdGameTime);
    return grids;
}

// A mode outside the range of the buttons gives nullptr, so no out-of-range index is read.
QWidget* ClockWindows::TimeModeButton(int mode) const {
    return mode >= 0 && mode < int(mCounter->optTimeMode.size()) ? mCounter->optTimeMode[mode] : nullptr;
}

QList<QWidget*> ClockWindows::TransferSwitches() const {
    QList<QWidget*> switches{mCounter->chkTransferOnOff};
    if (mGameTimes)
        switches.append(mGameTimes->chkTransferOnOff);
    return switches;
}

// mTransferEnabled goes back to 0, the value Form_Load and Init also start with, before
// SetAutoTransfer decides the switch again. The caption then shows the result.
void ClockWindows::RestartTransferSwitch() {
    mCounter->Sender().mTransferEnabled = 0;
    mCounter->SetAutoTransfer();
    mCounter->UpdateCaption();
}
