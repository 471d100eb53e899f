#pragma once
// The game clock window: the clock's real time and mode, the start/stop button with its minus and plus
// steps, the period, the game-time log grid and the edit frame of one entry. One instance lives for the
// program's run; closing it by the user hides it. The clock itself is a GameClock; this window, the main
// window's toolbar and the start/stop window show it through the clock's presenter.
#include "clock/ClockView.h"
#include "clock/GameClock.h"
#include "clock/GameTimeSender.h"

#include <QDateTime>
#include <QFont>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class DataGrid;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QStatusBar;
class cGameTime;
class cGameTimes;

// Sets up the 15 columns of a game-time log grid (the clock window's and the assignment dialog's) with
// their 24 style sets made from the font family.
void InitGameTimeGrid(DataGrid* grid, const QString& fontFamily = QString());
// Gives a clock control the background colour (&HBBGGRR). The windows publish the clock every second: the
// style sheet is set only when the colour changed, since setting it re-polishes the control.
void SetBackgroundColor(QWidget* w, quint32 bbggrr);
// The 15 fields of one entry's row in a game-time log grid (column 14 empty).
QStringList GameTimeGridRow(const cGameTime& gt);
// Refills a game-time log grid from the log (put in time order first): newest first, one row per entry.
void FillGameTimeGrid(DataGrid* grid, const std::shared_ptr<cGameTimes>& log);
// The style sets of one row of a game-time log grid: by time type, event at its time, deletion, transfer
// and the time-entry mode.
void SetGridStyles(DataGrid* grid, int row);
// The action type whose name in ActionTypeList is the text (the lowest such key); 0 when none is.
qint16 ActionTypeOfName(const QString& sName);
// The GameTimeType (1 to 4) of a time-type word in the running language, exactly; 0 for anything else.
qint16 GetGameTimeType(const QString& sGameType);
// A server time stamp as "dd.MM.yyyy HH:mm:ss", "-" for the null date, other texts cut to 19 characters;
// an empty text stays empty.
QString GetDateFromIso(const QString& sDate);

class frmCounter : public QWidget, public ClockView {
    Q_OBJECT
    // The window's own clock and the clock's sender (children of the window, made with it).
    GameClock* const mClock;
    GameTimeSender* const mSender;

public:
    static constexpr int START_OPTION_INDEX = 0;
    static constexpr int STOPP_OPTION_INDEX = 1;
    static constexpr int INCIDENT_OPTION_INDEX = 2;
    static constexpr int HEARTBEAT_OPTION_INDEX = 3;

    explicit frmCounter(QWidget* parent = nullptr);
    ~frmCounter() override;
    void Form_Load();

    // The clock holds the loaded match's game-time log (moGameTimes) and the clock's real time
    // (mdRealDateTime); the sender holds the transfer switch of the program run (mTransferEnabled).
    GameClock& Clock() { return *mClock; }
    const GameClock& Clock() const { return *mClock; }
    GameTimeSender& Sender() { return *mSender; }

    // The window is shown (kept by its show and hide callers).
    bool mbIsShow = false;
    bool mbIsLoading = false;

    void Init(bool bOnlyAdjustGameMode = false, bool bResetTmpGameTransfer = false);
    void HandleTimerClick(std::optional<bool> bIsStart = std::nullopt) { mClock->HandleTimerClick(bIsStart); }
    int GameOfToday() const { return mClock->GameOfToday(); }
    // Refills the log grid from the clock's log and selects the row of nSelectedNr (or the bookmark); with
    // bReloadAllAction the main window's action grids follow.
    void ReloadGameTimes(std::optional<int> nSelectedNr = std::nullopt,
                         std::optional<int> bookmark = std::nullopt, bool bReloadAllAction = false);
    void LockForm();
    // The status entry after a change of the match status (the clock's); a step of its own ("ClockFollows").
    void UpdateTimeViaState();
    // The send gate: sends the record now only when asked with bIsTransferTime while automatic transfer is
    // on; otherwise the next transfer run sends what is still to send. True = go on.
    bool CheckTransferGameTimes(cGameTime& entry, bool bCancel = false, bool bIsTransferTime = false,
                                bool* bIsError = nullptr) override {
        return mSender->CheckTransferGameTimes(entry, bCancel, bIsTransferTime, bIsError);
    }
    // 2 (off) unless GameTimeTransfer is 2; then the transfer switch of the run: 1 on, 2 off.
    int GetCurrentAutoTransfer() override { return mSender->GetCurrentAutoTransfer(); }
    bool ChkTransferOnOffCanBeEnabled() const { return mSender->ChkTransferOnOffCanBeEnabled(); }
    void SetAutoTransfer(std::optional<bool> bCanBeEnabled = std::nullopt) {
        mSender->SetAutoTransfer(bCanBeEnabled);
    }
    void chkTransferOnOff_Click();
    // Sets the window caption: the clock's game time, TEST or LIVE and the service's host.
    void UpdateCaption();
    quint32 GetAdjustRealtimeBackcolor() const override;
    // Records an incident of the action in the log (type 3, no game time yet) and tells the main window.
    void AddGameTimeIncident(quint8 nActionType) { mClock->AddGameTimeIncident(nActionType); }
    // Fills the combo box with the names of the actions allowed for the GameTimeType.
    static void FillActions(QComboBox* oCbo, qint16 nGtTyp);
    qint16 GetOvertimesByStateAndPeriod(qint16 nStatusNr, qint16 nPeriodNr, bool& bIsOvertimeLocked) const {
        return mClock->GetOvertimesByStateAndPeriod(nStatusNr, nPeriodNr, bIsOvertimeLocked);
    }
    void SetCmdTimerEditButtonsEnabled();

    // Clock adjustment: the one-second steps, the slider and the real-time-adjust box. The main window's
    // and the start/stop window's copies of these controls forward to them.
    void cmdTimerMinus_Click();
    void cmdTimerPlus_Click();
    // Ticks or clears the box (the value), then gives it its colour; without a value only the colour.
    void UpdateAdjustRealtimeCheckbox(bool bValue) override;
    void UpdateAdjustRealtimeCheckbox();
    // A click on any of the three boxes: the clock window's box takes the value.
    void chkAdjustRealtime_Click(bool bValue);
    // In a running period of the clock: the game time moves by n and the real time by -n; otherwise only
    // the real time moves by n.
    void GetStepIncrements(qint16 n, qint16& nIncrement, qint16& nRealShift) const;
    void StepGameTime(qint16 n);
    void ShiftGameTime(bool bRunning, qint16 nIncrement, qint16 nRealShift);
    // The preview while a slider is dragged: oTimer shows the shifted time, oAdjustRealtime the real time
    // the last Start or Stopp would get.
    void TimerAdjustSliderScroll(QSlider* oSlider, QWidget* oTimer, QCheckBox* oAdjustRealtime);
    // The question and the shift when a slider's value changed; the slider then returns to 0.
    void TimerAdjustSliderChange(QSlider* oSlider, qint16& nLastSliderValue);
    // A press on a slider (drag state, AppState 4) and its release, which always ends the drag state.
    void sldTimerAdjust_MouseDown();
    void sldTimerAdjust_Release(QSlider* oSlider);
    // The handlers of this window's slider: the preview while it is dragged, the shift when its value
    // changed.
    void sldTimerAdjust_Scroll();
    void sldTimerAdjust_Change();
    // Connects a slider of this or the start/stop window: press and release to the handlers above, a drag
    // step to the window's Scroll handler and a changed value to its Change handler.
    void BindSlider(QSlider* oSlider, const std::function<void()>& Scroll,
                    const std::function<void()>& Change);
    qint16 mnLastSliderValue = 0;

    // The edit frame (frmCounterEdit.cpp).
    // Fills the frame from the clock as a new entry; the real time defaults to the clock's.
    void ReadOutGameTime(std::optional<QDateTime> dRealDateTime = std::nullopt);
    // Stores the frame as an entry: the entry shown in the grid's current row, or a new one.
    void SaveEditedGameTime();
    void FillStatusList();
    void FillOvertimeList();
    // The GameTimeType (1 to 4) of the ticked option button; 0 when none is ticked.
    qint16 GetSelectedTimeType() const;
    static int GetTimeTypeOptionIndex(qint16 nTimeType);
    void cmdGetGameTime_Click();
    void cmdSave_Click();
    void cmdCopy_Click();
    void cboStatus_Click();
    void txtNewGameTime_GotFocus();
    // Every change of the game time refreshes the frame's buttons.
    void txtNewGameTime_Change() { SetCmdTimerEditButtonsEnabled(); }
    void txtNewGameTime_LostFocus();
    void txtNewRealDate_Validate();
    void txtNewRealTime_LostFocus();
    // The frame's real date and time: the date in the short form of the user's locale or as dd.MM.yyyy;
    // invalid when the two fields do not read as a date and time.
    QDateTime GetFrameDateTime() const;
    // The status code of a text of the status list: as the main window reads it, or by the status names
    // without their trailing blanks; 0 for an empty text, -1 when it names no status.
    qint32 StatusOfText(const QString& sText) const;
    // The text in the frame's "Nr" (0 when it holds no number).
    int FrameNr() const;

    // Resetting the clock, deleting and the undo (frmCounterDelete.cpp).
    // Sets the clock from the frame; with bTruncate every later entry is deleted.
    void SetClockFromEditFields(bool bTruncate, bool bKeepClockRealTime = false);
    // Deletes the entry with that Nr, or restores it when it is deleted; rNr becomes the Nr to select.
    void DeleteGameTimeEntry(int& rNr);
    void DeleteAllGameTimes();
    // The start/stop window's undo: takes back the latest entry and returns the clock to the one before.
    void UndoLastGameTime();
    void cmdSetGameTime_Click();
    void cmdDelete_Click();
    void cmdDeleteAll_Click();
    void grdGameTime_BeforeDelete(bool& cancel);

    // ClockView.
    void RefillGameTimeGrids() override;
    void ClearGridSelection() override;
    void SelectGridRow(std::optional<int> row) override;
    void ClearEditFields() override;
    void FillEditFieldsFromGrid() override;
    void RefillAfterNewEntry(quint8 nAction, int nNr) override;
    void FillStatusAndOvertimeLists() override;
    void ShowStartStopCaption(const QDateTime& d) override;
    void ShowTransferStatus(const QString& text, int progress) override;
    void ShowTransferStatusLine(const QString& sStatusText) override;
    void SelectTimeMode(int mode) override;
    void SetChkTransferOnOffValue(int value) override;
    bool IsWindowEnabled() const override { return isEnabled(); }

    // Controls.
    QLabel* lblRealTimeInfo = nullptr;
    QCheckBox* chkSimulationTime = nullptr;
    QGroupBox* fGameMode = nullptr;
    std::array<QRadioButton*, 3> optTimeMode{};
    QCheckBox* chkTransferOnOff = nullptr;
    QPushButton* cmdTimerMinus = nullptr;
    QPushButton* cmdTimer = nullptr;
    QPushButton* cmdTimerPlus = nullptr;
    QLabel* lblPeriod = nullptr;
    QSlider* sldTimerAdjust = nullptr;
    QCheckBox* chkAdjustRealtime = nullptr;
    DataGrid* grdGameTime = nullptr;
    QGroupBox* fNewGameTime = nullptr;
    std::array<QRadioButton*, 4> optStartStopp{};
    QLineEdit* txtNewPeriodNr = nullptr;
    QLineEdit* txtNewGameTime = nullptr;
    QLineEdit* txtNewRealDate = nullptr;
    QLineEdit* txtNewRealTime = nullptr;
    QComboBox* cboStatus = nullptr;
    QComboBox* cboOvertime = nullptr;
    QComboBox* cboActionType = nullptr;
    QPushButton* cmdGetGameTime = nullptr;
    QPushButton* cmdSetGameTime = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QLabel* txtNewNr = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdDeleteAll = nullptr;
    // The game-time field's text when it last got the focus.
    QString msGameTimeOnFocus;
    QStatusBar* sbCounter = nullptr;
    QProgressBar* pbTransfer = nullptr;

signals:
    // A new incident or heartbeat was written and the grids refilled: nAction is the entry's action, for
    // the assignment dialog.
    void newEntryRefilled(quint8 nAction, int nNr);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    // Shows the presenter's state on this window and on the main window's toolbar.
    void ApplyPresenter();
    // Binds the clock twins that the owning window hands over (none when it shows none).
    void BindToolbar();
    void optTimeMode_Click(int index);
    void optStartStopp_Click(int index);
    void grdGameTime_Click();
    void BindAdjustControls();
    void BindToolbarAdjust();
    // Shows the clock after a shift as a refresh does, without deriving its texts again.
    void ShowShiftedClock();
    // The slider's question is open.
    bool mSliderQuestionOpen = false;
    // Rewrites the grid row of an entry that a shift changed (with bWithGameTime its game times too).
    void RewriteGridRow(int row, const cGameTime& gt, bool bWithGameTime);
    // Adds the frame's number, copy and delete-all controls and connects the frame's handlers.
    void BuildEntryControls(QGridLayout* edit);
    // Shows a text in the status bars of the clock window and of the main window.
    void ShowEntryStatus(const QString& sText, std::optional<int> nProgress, const QString& sStatusText);

    // The main window's copies of the clock controls (found by name; absent in tests without it).
    QPushButton* mTbTimer = nullptr;
    QWidget* mTbMinus = nullptr;
    QWidget* mTbPlus = nullptr;
    QCheckBox* mTbAdjust = nullptr;
    QLineEdit* mTbRealtime = nullptr;
    QLabel* mTbClockPanel = nullptr;
    bool mSelectingMode = false;
};
