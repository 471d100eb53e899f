#pragma once
// What the game clock asks of its window: the log grid, the edit frame, the start/stop caption of the
// real-time-adjust box, the transfer status, the mode buttons and the transfer switch. The clock window
// implements it; tests of the clock alone use these no-ops.
#include <QDateTime>
#include <QString>
#include <optional>

class cGameTime;

class ClockView {
public:
    virtual ~ClockView() = default;
    // Refills the log grid of the clock window and of the assignment dialog.
    virtual void RefillGameTimeGrids() {}
    // Refills both log grids after a new incident or heartbeat: the assignment dialog takes the entry's
    // action and selects it.
    virtual void RefillAfterNewEntry(quint8 nAction, int nNr) {
        (void)nAction, (void)nNr;
        RefillGameTimeGrids();
    }
    // Copies the main window's status and overtime lists into the edit frame.
    virtual void FillStatusAndOvertimeLists() {}
    virtual void ClearGridSelection() {}
    virtual void SelectGridRow(std::optional<int> row) { (void)row; }
    virtual void ClearEditFields() {}
    virtual void FillEditFieldsFromGrid() {}
    virtual void ShowStartStopCaption(const QDateTime& d) { (void)d; }
    virtual void UpdateAdjustRealtimeCheckbox(bool b) { (void)b; }
    virtual void ShowTransferStatus(const QString& text, int progress) { (void)text, (void)progress; }
    // The progress line alone: the main window's and the start/stop window's status bars.
    virtual void ShowTransferStatusLine(const QString& sStatusText) { (void)sStatusText; }
    // Selects the mode's option button without running its click.
    virtual void SelectTimeMode(int mode) { (void)mode; }
    virtual void SetChkTransferOnOffValue(int value) { (void)value; }
    // 1 when automatic transfer is on, 2 when off.
    virtual int GetCurrentAutoTransfer() { return 2; }
    // The send gate: the writers ask without bIsTransferTime and nothing is sent; the transfer run sends
    // what is still to send.
    virtual bool CheckTransferGameTimes(cGameTime& entry, bool bCancel = false, bool bIsTransferTime = false,
                                        bool* bIsError = nullptr) {
        (void)entry, (void)bCancel, (void)bIsTransferTime, (void)bIsError;
        return true;
    }
    // The window's own enabled state (off during a transfer run).
    virtual bool IsWindowEnabled() const { return true; }
    virtual quint32 GetAdjustRealtimeBackcolor() const { return 0xC0E0FF; }
};
