#pragma once
// The three clock windows as far as the main window uses them: the start/stop window, the game clock window
// and the game-time assignment dialog. Thin stand-ins with the members that the main window reads, sets and
// calls; the game clock itself replaces them, under the same class and member names. Each window has one
// instance for the program's run, created and loaded hidden by the main window's load.
#include <QDateTime>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class DataGrid;
class QCheckBox;
class QRadioButton;
class cGameTime;
class cGameTimes;

// Sets up the 15 columns of a game-time log grid (the clock window's and the assignment dialog's).
void InitGameTimeGrid(DataGrid* grid);

class frmStartStoppButton : public QWidget {
    Q_OBJECT
public:
    explicit frmStartStoppButton(QWidget* parent = nullptr);
    ~frmStartStoppButton() override;
    void Form_Load();
};

class frmCounter : public QWidget {
    Q_OBJECT
public:
    static constexpr int START_OPTION_INDEX = 0;
    static constexpr int STOPP_OPTION_INDEX = 1;
    static constexpr int INCIDENT_OPTION_INDEX = 2;
    static constexpr int HEARTBEAT_OPTION_INDEX = 3;

    explicit frmCounter(QWidget* parent = nullptr);
    ~frmCounter() override;
    void Form_Load();

    // The window is shown (kept by its show and hide callers).
    bool mbIsShow = false;
    // The loaded match's game-time log.
    std::shared_ptr<cGameTimes> moGameTimes;
    // The clock's current real date-time.
    QDateTime mdRealDateTime;

    // Sets the clock up for the loaded match: AppState 1 while it runs; with game times switched off
    // TimeMode 2 and AppState left at 1; otherwise the match's log is taken (unless only the mode is
    // adjusted) and AppState returns to 2 when it was 2, else to 5.
    void Init(bool bOnlyAdjustGameMode = false, bool bResetTmpGameTransfer = false);
    // Refills the log grid from moGameTimes; with bReloadAllAction the main window's action grids follow.
    void ReloadGameTimes(std::optional<int> nSelectedNr = std::nullopt,
                         std::optional<int> bookmark = std::nullopt, bool bReloadAllAction = false);
    void LockForm();
    // Records the call (the clock's reaction to a changed status).
    void UpdateTimeViaState();
    int UpdateTimeViaStateCalls = 0;
    // Sends nothing here: True.
    bool CheckTransferGameTimes(cGameTime& entry, bool* bCancel = nullptr, bool bIsTransferTime = false,
                                bool* bIsError = nullptr);
    // 2 (off) unless GameTimeTransfer is 2; then the transfer switch: 1 on, 2 off.
    int GetCurrentAutoTransfer() const;
    // 0 when the game starts today and now is before start + 6 hours; else 1 while start + 6 hours lies
    // ahead, -1 when it has passed.
    int GameOfToday() const;
    // The back colour of the real-time-adjust box (a Windows colour value).
    quint32 GetAdjustRealtimeBackcolor() const;
    // Records an incident of the action in the log (type 3, no game time yet) and tells the main window.
    void AddGameTimeIncident(quint8 nActionType);

    QCheckBox* chkTransferOnOff = nullptr;
    QCheckBox* chkAdjustRealtime = nullptr;
    std::array<QRadioButton*, 3> optTimeMode{};
    DataGrid* grdGameTime = nullptr;
};

class frmGameTimes : public QWidget {
    Q_OBJECT
public:
    explicit frmGameTimes(QWidget* parent = nullptr);
    ~frmGameTimes() override;
    void Form_Load();

    QString msTime;
    qint16 mnPeriod = 0;
    qint16 mnStatus = -1;
    // The action type of the edited entry (0 = all entries).
    quint8 Action = 0;
    bool mbIsShow = false;

    void Init();
    void ReloadGameTimes(std::optional<int> nSelectedNr = std::nullopt,
                         std::optional<int> nActionFilter = std::nullopt, bool bReloadAllActionGrids = false);
    void LockForm();

    QCheckBox* chkTransferOnOff = nullptr;
    DataGrid* grdGameTime = nullptr;
};

// The one instance of each window (nullptr until the main window loads them).
extern frmStartStoppButton* StartStoppForm;
extern frmCounter* CounterForm;
extern frmGameTimes* GameTimesForm;
