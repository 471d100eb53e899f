#pragma once
// The main game-sheet window: the game header and officials on the first page, six pages of entry grids
// (home above guest) behind the tab strip, the status strip with its ten lights, the event-button panel, the
// toolbar, the menus and the status bar. The window prepares itself when it loads, finishes its set-up once
// at its first paint, and every closing goes through the File menu's exit command.
//
// Control arrays keep one objectName for all their members and carry their index in the property "Index";
// menu captions, tab captions and toolbar tooltips hold string-table numbers until the window is localised.
#include "clock/ClockHost.h"
#include "model/GameSheetHost.h"
#include "ui/clock/ClockToolbarTwins.h"
#include "ui/main/Sides.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFont>
#include <QList>
#include <QMainWindow>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class ClickLabel;
class DataGrid;
class MaskedEdit;
class MultiColumnDropDown;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QMenu;
class cPlayers;
class cStates;
class cPlayerCounter;
class cFouls;
class frmDownload;
class cGoal;
class cGoalies;
class cPenalty;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QTabBar;
class QTimer;
class QToolBar;
class QToolButton;
class StatusLight;

// One side's controls: the ...Heim members for home, the ...Gast members for the guest.
struct SideControls {
    DataGrid* tore = nullptr;
    DataGrid* strafen = nullptr;
    DataGrid* goalie = nullptr;
    DataGrid* pm = nullptr;
    DataGrid* sog = nullptr;
    DataGrid* penaltyShot = nullptr;
    MultiColumnDropDown* spieler = nullptr;
    MultiColumnDropDown* goalieCombo = nullptr;
    QPlainTextEdit* bemerkungen2 = nullptr;
    QPushButton* protest = nullptr;
};

class frmMain : public QMainWindow, public ClockHost, public GameSheetHost, public ClockToolbarOwner {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // Load handler: colours, empty header texts, flat toolbar, localisation, controls disabled until the
    // first paint, tooltips, placement, the event-button timer, the clock windows (the game clock window
    // hidden; the start/stop window and the assignment dialog when first needed) and the fonts.
    void Form_Load();
    // Caption: program, club, platform and server base, and the administrator mark. Without a club name the
    // name is read from tbClub by ClubCode.
    void UpdateMainCaption(const std::optional<QString>& clubName = std::nullopt) override;
    // Switches every top-level menu on or off.
    void EnableMainMenus(bool bEnabled);

    // Menus. The File commands first let pending events run; index 18 is the exit rule.
    void mnuFile_Click(int index);
    void mnuView_Click(int index);
    void mnuExtras_Click(int index);
    // Selects tab index + 1 (F2 to F8).
    void mnuMatch_Click(int index);
    void mnuHelpAbout_Click();
    // Shows the configuration dialog; after its OK the program ends through the exit command.
    void ShowConfig();
    // Runs the Extras menu's data download (start-up calls it when base data are missing).
    void CallDownload();

    // Toolbar: the button at position 1 to 30 (separators included) and its dispatch.
    QAction* tbVellacorButton(int position) const;
    void tbVellacor_ButtonClick(int position);
    // The on/off state of a toolbar switch (12, 22, 29): its "Mixed" property, the only thing read back.
    bool ButtonMixed(int position) const;
    // The clock controls over the toolbar, the live time and the clock's status-bar panel, which the game
    // clock window binds as the twins of its own (frmMainToolbar.cpp).
    ClockToolbarTwins ClockToolbar() const override;

    // Builds the six grid pages unless they are built: right after the first paint, or earlier where code
    // needs them first. Pages built after the first paint take its set-up of the grids.
    void EnsureGridPages();

    // Tab strip: shows the page of the selected tab, enabled, and disables the six others.
    void tbsMatch_Click();
    // Selects tab 1 to 7 from code and runs the tab strip's click.
    void SelectTab(int tab);

    // Entry grids: the one-time set-up of the twelve grids, their style sets, and the time-entry modes.
    void InitGrids();
    void InitGridStyleSets(DataGrid* grid);
    void SetTimeInputAbsolute();
    void SetTimeInputCountdown();

    // Officials and status combos: the officials in list order in all four combos, then the status list.
    void InitCombos();
    // The search dialog; its chosen code goes into the game-number box and loads unless it is the last one.
    void SearchAndLoadGame();

    // ---- Loading a game (frmMainLoad.cpp) ----
    // Loads the game whose code stands in the game-number box; with bReloadCurrent also the open one.
    void LoadGame(bool bReloadCurrent = false);
    // Saves the open game before another is loaded. When the save fails the scorer chooses: try again
    // (Yes), discard the unsaved edits and load (No), or stay on the open game (Cancel, the default). True
    // when the load may go on.
    bool SaveOpenGameBeforeLoad();
    // Loads when the number that the box's text begins with differs from the last one and no load runs.
    void mskSpielnummer_LostFocus();
    void mskSpielnummer_KeyDown(int& keyCode, Qt::KeyboardModifiers shift);
    void mskSpielnummer_KeyPress(int& keyAscii);
    void cmdReload_Click();
    void cmdSuchen_Click();
    // Enables the entry controls while the game may be saved and disables them otherwise; the clock
    // controls follow only when saving is no longer allowed.
    void LockGameControls();

    // ---- Game header (frmMainHeader.cpp) ----
    void FillOvertimeCombo();
    void SetGameRemarks();
    void UpdateScore();
    void mskDatum_KeyPress(int& keyAscii);
    void mskZeit_Change(int index);
    void mskZeit_LostFocus(int index);
    void mskZuschauerzahl_Change();
    void mskZuschauerzahl_LostFocus();
    void mskZuschauerzahl_KeyPress(int& keyAscii);
    // Commit of an officials combo (0 cboSR, 1 cboSR2, 2 cboLR1, 3 cboLR2), on Click and on leaving it.
    void CommitOfficial(int role);
    // The four player and goalie drop-downs (nothing while the window is hidden).
    void cboSpielerHeim_InitColumnProps();
    void cboSpielerGast_InitColumnProps();
    void cboHeimGoalie_InitColumnProps();
    void cboGastGoalie_InitColumnProps();
    void ShowAufstellung(bool rfTeam);
    void ShowAufstellungVisuell(bool rfTeam);
    void ReloadAllCombos(bool rfTeam, bool bOnlyGoalies);

    // ---- Refills of the entry grids (frmMainRefill.cpp) ----
    void UpdateGoals(std::optional<bool> bHome = std::nullopt, bool bAfterDelete = false);
    void UpdatePen(std::optional<bool> vHome = std::nullopt, bool bAfterDelete = false);
    void UpdateGoalies(std::optional<bool> bHome = std::nullopt, bool bAfterDelete = false);
    void UpdateSoG(std::optional<bool> bHome = std::nullopt, bool bAfterDelete = false);
    void UpdatePenShots(std::optional<bool> bHome = std::nullopt, bool bAfterDelete = false);
    // Styles every cell of one row of the goal (3), penalty (4) or goalie-change (5) grid.
    void SetIncidentRowStyle(bool bHome, int nAction, int row);
    void cboStrafen_InitColumnProps();
    void cboMinuten_InitColumnProps(const QString& sValidMins = QString());
    void cboRevoke_InitColumnProps();
    // The save chain: saves the match, confirms the protests when closing, validates, asks before closing and
    // uploads when the transfer is on; True when the sheet is valid and a closing was confirmed. An upload
    // whose browser fails after its start counted is undone when the failure comes: the game is unlocked as
    // after an upload whose browser did not start.
    bool SaveAndTransferMatch();
    // ---- Game-time capture in the main window (frmMainIncidents.cpp) ----
    // Shows the clock controls of the toolbar (start/stop input) or the event-button panel (incident input)
    // and sets up the clock windows for it; bShow False also switches the clock off. Without bSetUpClock
    // (the toolbar's switch) only what is shown changes: the clock keeps its mode, time and state.
    void ShowTimerControls(bool bShow, bool bSetUpClock = true);
    // Background of the window and the status strip (test system), and of the event panel (incident mode).
    void SetWindowColours();
    // The incident column of the goal, penalty and goalie-change grids shows only for incident input.
    void ShowIncidentColumns();
    // Whether game times are captured for the loaded game (per league when so configured).
    bool CheckGameTimeForLeague();
    // Sets the game-time options for the loaded game only (0 none, 1 start/stop, 2 incidents); the INI file
    // is not written and the next load reads it again.
    void OverrideCurrentGameTimeInputType(qint32 nGameTimeInputType);
    // Asks to switch to the recommended usage when the configured one does not fit the game.
    void IsGameThatShouldHaveGameTimeIncident();
    // Colour and count label of the event button of an action type (0, 3, 4, 5).
    void SetEventButtonColor(quint8 nAction);
    // Refills the clock window's and the assignment dialog's logs (incident input only).
    void ReloadAllGameTimes();
    // Gives a new goal (3), penalty (4) or goalie-change (5) row at game time nTime (mmss) the oldest
    // waiting incident of its kind and marks the incident column of row nRow (the current row when
    // negative) with "X".
    void MarkAssignedIncident(DataGrid* oGrid, qint16 nTime, quint8 nActionType, int nIncidentColumn,
                              int nRow = -1);
    // The event buttons, the assignment dialog's button and the live indicator's box (the clock window itself
    // handles the toolbar's start/stop button, step buttons and real-time-adjust box).
    void cmdGoal_Click();
    void cmdFoul_Click();
    void cmdGkChange_Click();
    void cmdNotSet_Click();
    void cmdHighlight_Click();
    void cmdEvents_Click();
    void txtRealtime_Click();

    // ---- Remarks (frmMainRemarks.cpp) ----
    void txtBemerkungen_Change();
    // Writes the further remarks from the two boxes (absence form "home|guest", or the home box alone).
    void UpdateRemarks2();
    // Administrator mode: offers the transfer of the absence list into player marks.
    void lblBemerkungen2_DblClick();
    // Marks the listed roster players who do not play as absent, adds them to the match players and keeps
    // only the unmatched items as text; the match is saved by the next save.
    void TransferPlayerMarksToRemarks();
    // The same administrator command under its other name.
    void TransferRemarksToPlayerMarks() { TransferPlayerMarksToRemarks(); }
    // The data download dialog while the Extras menu has it open (nullptr otherwise).
    frmDownload* DownloadForm() const { return moDownloadForm; }
    // Opens the picker of predefined remarks and appends the chosen one to the remarks.
    void cmdBemerkung_Click();
    // Links the minutes list to the penalty grids; empty until the penalty grids are built.
    void BindMinutesDropDown();
    void SetGameLockedFlag();

    // ---- Editing the entry grids (frmMainGridEdit.cpp): what every grid shares ----
    // The delete prompt (5006): Yes keeps the row's index (from indexColumn) in DeletedEntryIndex, No and
    // Cancel cancel the deletion and keep 0.
    void ConfirmGridDelete(DataGrid* grid, int indexColumn, bool& cancel);
    // The player-cell rule, inside before column update: the typed text found in the list becomes that
    // player; a text that fits nobody empties the cell and detaches the column's drop-down until
    // ReattachPlayerDropDown.
    // A goalie column keeps its detached drop-down apart from the player columns'.
    void ApplyPlayerCellRule(DataGrid* grid, int col, const cPlayers* players, bool bGoalieColumn = false);
    void ReattachPlayerDropDown(DataGrid* grid, int col, bool bGoalieColumn = false);
    // The second half of the rule for a player key already looked up: above 0 the cell takes that player;
    // otherwise it is emptied, and below 0 its drop-down is detached.
    void SetFoundPlayerCell(DataGrid* grid, int col, qint32 nr, bool bGoalieColumn = false);
    // Esc drops the row being typed.
    void CancelRowOnEscape(DataGrid* grid);
    // Inside before column update: True when the number that the typed text reads as (empty or no number:
    // 0) lies within nMin to nMax; otherwise a message names the range and the caller refuses the cell.
    bool CheckCellNumberRange(const DataGrid* grid, qint32 nMin, qint32 nMax);
    // Inside before column update of a countdown cell: True when the typed text is empty or a time from
    // 00:00 up to the longest period of the match; otherwise a message names the range and the caller
    // refuses the cell.
    bool CheckCountdownCell(const DataGrid* grid);
    // The same rule for a number looked up by the caller (above 0: found); True when found. The detached
    // drop-down goes into saved until ReattachDropDown.
    bool ApplyLookupCellRule(DataGrid* grid, int col, qint32 nr, MultiColumnDropDown*& saved);
    void ReattachDropDown(DataGrid* grid, int col, MultiColumnDropDown* saved);
    // The period of a countdown by the row, the status, the time or by asking (frmPeriod); sTimeCd comes back
    // formatted, sTime as the absolute time in that period, bAskPeriod True when the dialog was shown.
    qint16 CheckIncidentTime(QString& sTimeCd, QString& sTime, const QString& sPeriod, bool& bAskPeriod);
    // CheckIncidentTime on the current row of a grid: reads and writes its countdown, period and absolute
    // columns; returns the period.
    qint16 CheckGridRowTime(DataGrid* grid, int cdCol, int periodCol, int absCol, bool bAskPeriod);
    // True when 0 <= nTime (mmss) <= the end of the game; otherwise message 10529.
    bool CheckTimeRange(qint16 nTime);
    // Remembers the current row, commits the pending edit and returns to that row.
    void KeepRowAndCommit(DataGrid* grid);
    // An entry grid whose rows are kept: Enter moves on as Tab does, and a press elsewhere in the window
    // commits the pending row (KeepRowAndCommit), as leaving the row or the grid does.
    void BindRowKeeping(DataGrid* grid);
    // Set while the game-time window of a grid row is open; the save-and-send chain waits.
    bool GameTimesForRowOpen() const { return mbRowTimeDialogOpen; }
    // The save-and-send chain after a grid's insert or change.
    void RunSaveChain();
    // The status text of a stored row: "<time>: <text resId> <the side's team>" ("Tor für", "Strafe gegen").
    void ShowSideStatus(const QString& time, qint32 resId, bool bHome);

    // ---- Goal and plus/minus grids (frmMainGoalsEdit.cpp) ----
    void CompleteGoalTimeEntry(bool bHome);
    void CheckGoalTime(bool bHome, bool bAskPeriod);
    void ValidateGoalRow(bool bHome, int col);
    // True cancels the row update.
    bool CheckGoalRowBeforeUpdate(bool bHome);
    void AfterGoalInsert(bool bHome);
    void AfterGoalUpdate(bool bHome);
    void RemoveGoalRow(bool bHome);
    void UpdatePMRow(bool bHome);

    // ---- Shots-on-goal grids (frmMainSoGEdit.cpp) ----
    void AddSoGRow(bool bHome);
    // True when the shooter changed (the caller refills, so the row finds its place).
    bool UpdateSoGRow(bool bHome);
    void RemoveSoGRow(bool bHome);
    // Before the cell cursor moves: the total of the current row re-summed once a period cell was changed.
    void UpdateSoGRowTotal(bool bHome);
    // "Shots on Goal - <team>, Total <T>", with " (<P> ???)" when the period sum P differs from T.
    void ShowSoGCaption(bool bHome, qint32 nTotal, qint32 nPeriods);

    // ---- Penalty-shot grids (frmMainPenShotsEdit.cpp) ----
    void AddPenShotsRow(bool bHome);
    // True when the order number changed (the caller refills, so the rows are sorted again).
    bool UpdatePenShotsRow(bool bHome);
    void RemovePenShotsRow(bool bHome);
    // True (the row stays in edit) after the message for a missing shooter or goalie.
    bool LookForEmptyPenShotRowData(bool bHome);
    void DeletePromptForPenShotRow(bool bHome, bool& cancel);
    void BeforeColUpdateForPenShotRow(bool bHome, int col, const QVariant& oldValue, bool& cancel);
    void AfterColUpdateForPenShotRow(bool bHome, int col);
    // "Penaltys - <team>, <n> Tor|Tore von <rows>".
    void ShowPenShotsCaption(bool bHome, qint32 nGoals);

    // ---- Goalie-change grids (frmMainGoaliesEdit.cpp) ----
    // The player key of the side's first goalie whose drop-down text contains sText (any letter case), that
    // text in sFound; -1 for a blank text or when none does.
    qint32 GetGoalieFromCombo(bool bHome, const QString& sText, QString& sFound);
    void grdGoalie_BeforeColUpdate(bool bHome, int col, const QVariant& oldValue, bool& cancel);
    void grdGoalie_AfterColUpdate(bool bHome, int col);
    void CheckGoalieChangeTime(bool bHome, bool bAskPeriod);
    void NormalizeGoalieTime(bool bHome);
    void CompleteGoalieTimeEntry(bool bHome);
    // True cancels the row update (a time outside the game); an empty time counts as 00:00.
    bool CheckGoalieRowTime(bool bHome);
    // Stores the new row as an entry and saves the match; the entry's list position after the refill, 0 when
    // nothing was added.
    qint32 AddGoalieRow(bool bHome);
    void UpdateGoalieRow(bool bHome);
    void DeletePromptForGoalieRow(bool bHome, bool& cancel);
    void RemoveGoalieRow(bool bHome);

    // ---- Penalty grids (frmMainPenaltiesEdit.cpp, frmMainPenaltyTimes.cpp) ----
    // Before column update of the player (3) or foul (5) column: the typed text becomes the player or foul;
    // a foul also puts its standard minutes into column 6. Text that fits nothing empties the cell.
    void CheckPenaltyCell(bool bHome, int nColIndex);
    // After column update: the time check of a countdown, the drop-downs back, the end after a foul change.
    void ValidatePenRow(bool bHome, int col);
    // The period check of the row's countdown; writes the time, period, start and end columns.
    void CheckPenaltyTime(bool bHome, bool bAskPeriod);
    // Before the cell cursor moves: completes the row's other time columns from the edited one.
    void CompletePenaltyEntry(bool bHome);
    // The end from the start and the minutes (20 and 25 minutes run to the end of regulation or the game);
    // a stored row asks 10689 first. Without limits they are read from the match.
    void CalcPenaltyEndTime(bool bHome, std::optional<qint16> nRegEnd = std::nullopt,
                            std::optional<qint16> nGameEnd = std::nullopt);
    // New foul codes: minutes that the row's foul does not allow become its standard minutes; without a foul
    // the minutes stay.
    void CheckPenaltyMinutes(bool bHome);
    // Before column update of the minutes (new foul codes): minutes that the row's foul, or without a foul
    // the minutes list, does not offer are refused with a message naming the minutes that are; False refuses.
    bool CheckTypedPenaltyMinutes(bool bHome);
    // Row check before a row update; True cancels it.
    bool FormatPenRow(bool bHome);
    void AfterPenInsert(bool bHome);
    // Stores the side's new row; the new penalty, or null when nothing was added.
    std::shared_ptr<cPenalty> AddPenRow(bool bHome);
    void UpdatePenRow(bool bHome);
    void RemovePenRow(bool bHome);
    // New foul codes: the minutes list offers what the foul of the side's current row allows.
    void FillMinutesDropDown(bool bHome);
    // The order dialog for the player's penalties at the time of the side's current row.
    void ShowStrafenSort(bool bHome);
    // The minutes of the current row of a penalty grid: the cell's value, or the number its text begins with
    // when the text is no item of the minutes list (typed "20" where the list shows "20 (SPD)").
    static qint32 PenaltyMinutes(const DataGrid* grid);
    // The side of the penalty grid that last had the focus (home True).
    bool PenaltyFocusHome() const { return mbPenaltyFocusHome; }
    // The countdown end that the program last wrote into column 9 of the side's grid.
    QString RememberedPenaltyEndC(bool bHome) const { return msPenaltyEndC[bHome]; }

    // The print commands: each builds its sheet and shows it in the modal preview
    // (frmMainPrintSpielbericht.cpp, frmMainPrintSpielerliste.cpp, frmMainPrintSheets.cpp).
    void PrintSpielbericht(const QVariant& unused = QVariant());
    void PrintSpielberichtQuenz(const QVariant& unused = QVariant());
    // The game report's status text while it is formatted, and the step before each page of a report of
    // several pages: the status text counts the pages. Virtual so that a derived window can stand in for a
    // page that fails.
    static QString GameReportFormattingText();
    // The greater of two counts, for the page counts of the printouts.
    static qint32 GetMaxCount(qint32 a, qint32 b);
    virtual void FormatGameReportPage(int page);
    void PrintFouls(bool bWithPictures);
    void PrintSpielabbruch();
    void PrintSpielerliste(bool bHome);
    void PrintSpielStatistik(bool bHome);
    void PrintMedienblatt();

    // What the clock windows call (ClockHost).
    void lblStatus_Click(int index) override;
    void SetStatus() override;
    void SetStatusBar(bool& bDoGenerateStatus) override;
    qint16 GetOvertimes(qint16 nStatus, qint16 nOvertimes, bool& bIsLocked) override;
    void SetStatusText(const QString& sText) override;
    void UpdateAllActionGrids() override;
    void SetAllEventButtonColors() override;
    void SetEventButtonColorTemporary(quint8 nAction, bool bEnable) override;
    void SetLastEventTime(std::optional<quint8> nActionType) override;
    void CheckForValidIndicentMode() override;
    void ShowGameClockWindow(bool bShow) override;
    QStringList StatusTexts() const override;
    QStringList OvertimeTexts() const override;

    // The assignment dialog for the current row of the side's goal (3), penalty (4) or goalie-change (5)
    // grid, when the row has an absolute game time; the side's grid is refilled when an assignment changed.
    void ShowGameTimesForRow(bool bHome, int nAction);

    // ---- Status strip and status changes (frmMainStatus.cpp) ----
    // A request for status n from a light or the status combo; a request of 9 becomes 10 or 11 by the last
    // goal's time. n may be changed.
    void TreatStatusChange(qint16& nNewState);
    void lblStatus2_Click(int index);
    // A click on light nIndex (0 to 9): refused without a game, ignored when the light is not allowed.
    void HandleStatusLabelClick(int& nIndex);
    void cboStatus_Click();
    void cboStatus_Validate();
    // Repaints after a refused or finished change; as the status set from code when it differs from n.
    void SetStatusFromCode(qint16 nRequested);
    // The status can be reached with the match's periods, overtimes and draw rule (and the end light).
    bool IsStatusAllowed(qint16 nStatus, qint16 nEndLight = 0);
    // How the ended game was decided, from the last goal's time: 0 to 4.
    qint16 GetEndStateLight();
    void cboOvertime_Click();
    void cboOvertime_Validate();
    // The overtimes that the combo shows: a text that is no number gives 0. A number below 0, or above the
    // most overtimes whose end the game time can hold for the match's lengths (HighestOvertimes), is refused:
    // the scorer is told, the combo shows the match's number again, and nothing is given.
    std::optional<qint16> OvertimesChosen();
    // The match's overtimes in the combo, its list's entry chosen when there is one.
    void ShowOvertimes();
    void ShowGameEndTime();
    void ShowOvertimeCaption();
    // Shows the periods of the match in a box.
    void txtMaxSpielzeit_Click();
    // The names of the reachable states; a separator line after the closed state.
    void FillStatusCombo();
    // The game clock's log holds a status-change incident for the status (always true outside usages 1, 2).
    bool IsStatusReached(qint16 nStatus, qint16 nUsage);
    void SetEndStateToolTip(qint16 nStatus, bool bUpdateClock = true);

    // ---- Save chain, locking and protests (frmMainSave.cpp) ----
    // Warns when a goal or penalty time (mmss) does not fit the status; only with the transfer on.
    void ControlStatus(qint16 nTime);
    // Opens the protest dialog of one side; True unless it was cancelled, False without a game.
    bool EditProtest(bool bHome);
    void cmdHeimProtest_Click();
    void cmdGastProtest_Click();
    // A protest is stored; the protests were confirmed in a closing save of this game.
    bool HasProtest() const { return mbHasProtest; }
    bool ProtestConfirmed() const { return mbProtestConfirmed; }
    // Set by the grids while a row's game-time dialog is open; the save chain does nothing meanwhile.
    void SetRowTimeDialogOpen(bool bOpen) { mbRowTimeDialogOpen = bOpen; }

    // Public variables.
    // After a save the whole match is sent to the server (switch 12 on).
    bool mbTransfer = false;
    // The game-sheet validation runs on every save, not only when closing (switch 22 on).
    bool mbVerifyData = false;

    // Game-sheet validation (ui/main/Validation.h): the gate and the nine checks that the save chain runs
    // before closing and sending; the time of the latest valid goal; the warning about flagged players after
    // a line-up.
    bool CheckDatas(bool bClosing);
    qint16 GetLastGoalTime() const override;
    void AlertRuleEntries(const cPlayers* moAllTeamPlayers, bool mfTeam) override;
    // Computes the end of regular time, of the overtimes and of the game anew; returns the game's end.
    qint16 GetGameEndTime();
    // Set from the class of the loaded game.
    bool mbWithPlusMinusAndSog = false;
    bool WithPlusMinusAndSog() const override { return mbWithPlusMinusAndSog; }
    bool mbWithLinePositionCheck = false;
    bool mbWithoutSrCheck = false;
    bool mbWithoutAssists2Check = false;
    // The game number last taken from the game-number box (0 = none).
    double mnLastLeitzahl = 0;
    // Set while the window is closed by code, so that the close goes through.
    bool UnloadingByCode = false;
    // Lets the event loop run (painting, the clock) inside a long step of the window. False when the program
    // ended meanwhile: the step stops. The window is not taken down while one of its steps waits here. Steps
    // that a click must not enter a second time pass QEventLoop::ExcludeUserInputEvents.
    bool DoEvents(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
    // The configuration dialog asked for a restart.
    bool mbRestartPending = false;

    // Menus.
    std::array<QMenu*, 4> mnuMain{};
    // File items 0, 2 to 14 and 18; the other indexes stay empty.
    std::array<QAction*, 19> mnuFile{};
    // View items; item 0 is the submenu of the seven tab entries.
    std::array<QAction*, 6> mnuView{};
    QMenu* mnuViewMatch = nullptr;
    std::array<QAction*, 7> mnuMatch{};
    std::array<QAction*, 8> mnuExtras{};
    QAction* mnuConfiguration = nullptr;
    QAction* mnuHelpBar1 = nullptr;
    QAction* mnuHelpAbout = nullptr;

    // Toolbar and the clock controls over it.
    QToolBar* tbVellacor = nullptr;
    QToolButton* cmdTimerMinus = nullptr;
    QPushButton* cmdTimer = nullptr;
    QToolButton* cmdTimerPlus = nullptr;
    QCheckBox* chkAdjustRealtime = nullptr;

    // Status strip.
    QWidget* picStatus = nullptr;
    std::array<StatusLight*, 10> eleStatus{};
    std::array<ClickLabel*, 10> lblStatus{};
    // Only 1, 3, 5, 7 and 8 exist.
    std::array<ClickLabel*, 10> lblStatus2{};
    QProgressBar* elaStatus = nullptr;

    // Event-button panel.
    QWidget* picIncidentButtons = nullptr;
    QPushButton* cmdNotSet = nullptr;
    QPushButton* cmdGoal = nullptr;
    QPushButton* cmdFoul = nullptr;
    QPushButton* cmdGkChange = nullptr;
    QPushButton* cmdHighlight = nullptr;
    QPushButton* cmdEvents = nullptr;
    QLabel* lblNotSetNof = nullptr;
    QLabel* lblGoalNof = nullptr;
    QLabel* lblFoulNof = nullptr;
    QLabel* lblGkChangeNof = nullptr;
    QLabel* lblHighlightNof = nullptr;
    QLabel* lblLastRealtime = nullptr;
    QLineEdit* txtLastRealtime = nullptr;
    StatusLight* eleRealtime = nullptr;
    QLineEdit* txtRealtime = nullptr;
    QTimer* EventButtonColor = nullptr;

    // Tab strip and its pages.
    QTabBar* tbsMatch = nullptr;
    QStackedWidget* picOptionsStack = nullptr;
    std::array<QWidget*, 7> picOptions{};

    // Page 0: game header.
    QGroupBox* frmBegegnung = nullptr;
    MaskedEdit* mskSpielnummer = nullptr;
    QPushButton* cmdSuchen = nullptr;
    QPushButton* cmdReload = nullptr;
    QLineEdit* txtStadion = nullptr;
    QLineEdit* txtLeague = nullptr;
    QLineEdit* txtTyp = nullptr;
    QLineEdit* txtWertung = nullptr;
    MaskedEdit* mskDatum = nullptr;
    std::array<MaskedEdit*, 2> mskZeit{};
    MaskedEdit* mskZuschauerzahl = nullptr;
    // Officials.
    QComboBox* cboSR = nullptr;
    QComboBox* cboSR2 = nullptr;
    QComboBox* cboLR1 = nullptr;
    QComboBox* cboLR2 = nullptr;
    QLabel* lblSrUnknown = nullptr;
    QLabel* lblSR2Unknown = nullptr;
    QLabel* lblLr1Unknown = nullptr;
    QLabel* lblLr2Unknown = nullptr;
    QLineEdit* txtPunktrichter = nullptr;
    QLineEdit* txtZeitnehmer = nullptr;
    QLineEdit* txtTorrichter1 = nullptr;
    QLineEdit* txtTorrichter2 = nullptr;
    // Status and overtimes.
    QComboBox* cboStatus = nullptr;
    QComboBox* cboOvertime = nullptr;
    ClickLabel* txtMaxSpielzeit = nullptr;
    // Remarks.
    QPlainTextEdit* txtBemerkungen = nullptr;
    QPushButton* cmdBemerkung = nullptr;
    QLabel* lblBemerkungen2 = nullptr;
    QPlainTextEdit* txtBemerkungen2Heim = nullptr;
    QPlainTextEdit* txtBemerkungen2Gast = nullptr;
    // Team and protest buttons.
    QPushButton* cmdHeimteam = nullptr;
    QPushButton* cmdGastteam = nullptr;
    QPushButton* cmdHeimTeamVisuell = nullptr;
    QPushButton* cmdGastTeamVisuell = nullptr;
    QPushButton* cmdHeimProtest = nullptr;
    QPushButton* cmdGastProtest = nullptr;

    // Entry grids and their drop-downs.
    DataGrid* grdToreHeim = nullptr;
    DataGrid* grdToreGast = nullptr;
    DataGrid* grdStrafenHeim = nullptr;
    DataGrid* grdStrafenGast = nullptr;
    DataGrid* grdGoalieHeim = nullptr;
    DataGrid* grdGoalieGast = nullptr;
    DataGrid* grdPMHeim = nullptr;
    DataGrid* grdPMGast = nullptr;
    DataGrid* grdSoGHeim = nullptr;
    DataGrid* grdSoGGast = nullptr;
    DataGrid* grdPenaltyShotHeim = nullptr;
    DataGrid* grdPenaltyShotGast = nullptr;
    MultiColumnDropDown* cboSpielerHeim = nullptr;
    MultiColumnDropDown* cboSpielerGast = nullptr;
    MultiColumnDropDown* cboHeimGoalie = nullptr;
    MultiColumnDropDown* cboGastGoalie = nullptr;
    MultiColumnDropDown* cboStrafen = nullptr;
    MultiColumnDropDown* cboMinuten = nullptr;
    MultiColumnDropDown* cboRevoke = nullptr;

    // The controls of both sides, and of one (bHome False: the guest's).
    BySide<SideControls> SidesControls() const;
    SideControls Controls(bool bHome) const { return SidesControls()[bHome]; }

    // Status bar with its three panels (status text, score, date).
    QStatusBar* sbStatusBar = nullptr;
    std::array<QLabel*, 3> sbPanels{};

    // The fonts of the grids' style sets: the window's font without and with strike-through.
    QFont moRowFont;
    QFont moStrikeFont;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // Checks the side's players when the rules apply to it; one message when some could not be checked or
    // the results could not be stored. The number of players who could not be checked. Virtual so that a
    // derived window can stand in for a step of the load that fails.
    virtual qint32 CheckSideEligibility(bool bHome, const std::shared_ptr<cPlayerCounter>& counter);

private:
    int mnDoEventsDepth = 0;
    frmDownload* moDownloadForm = nullptr;

    // Loading: the steps that follow the look-up, and the form fill.
    void LoadFoundGame(qint32 nNr);
    // Players of the loaded game whose eligibility could not be checked (shown in the status strip).
    qint32 mnUncheckedPlayers = 0;
    void UpdateForm();
    void SetOfficialCombo(int role);
    void FillPlayerDropDown(MultiColumnDropDown* dd, bool bHome, bool bOnlyGoalies, const char* where);
    void ConnectHeaderHandlers();
    void ConnectRemarksHandlers();
    void ConnectIncidentHandlers();
    bool AssignGameTimeIncident(quint8 nActionType, qint16 nTime);
    // Selects a tab of the tab strip, then hands the action to the clock.
    void RecordIncident(std::optional<int> tab, quint8 nActionType);
    // One refill pass over a grid: bookmark, redraw off, rows, redraw on, bookmark back (last row after a
    // delete).
    void RefillGrid(DataGrid* grid, bool bAfterDelete, const std::function<void()>& addRows);
    QString IncidentMark(qint16 nTime) const;
    // Building the window (frmMainLayout.cpp; the toolbar in frmMainToolbar.cpp, the general page in
    // frmMainLayoutGeneral.cpp, the grid pages in frmMainLayoutGrids.cpp).
    void BuildMenus();
    void BuildToolbar();
    QWidget* BuildStatusStrip();
    QWidget* BuildIncidentPanel();
    void BuildGeneralPage();
    QGroupBox* BuildGameHeader(QWidget* page);
    QGroupBox* BuildOfficials(QWidget* page);
    QLayout* BuildStatusAndTeams(QWidget* page);
    QLayout* BuildRemarks(QWidget* page);
    void BuildListDropDowns();
    void BuildGridPages();
    // The grids' columns as stored with the window: counts, widths, literal captions, hidden key columns,
    // alignment and cell styles (frmMainGrids.cpp).
    void SetStoredGridLayout();
    void BuildStatusBar();
    // Fixed size: the larger of the stored size and what the localised layout needs.
    void FixWindowSize();
    // Keeps the clock controls at the right end of the toolbar.
    void PlaceClockControls();
    int ClockControlWidth(QWidget* w) const;
    int ClockGroupWidth() const;

    // The first paint's one-time set-up, and InitForm within it.
    void Form_Paint();
    void InitForm();
    void TraceFirstPaint(const QString& step);

    // Commits the row being typed in the grid that holds the focus, so that a command never drops it; False
    // when the grid refused the row.
    bool CommitFocusedGrid();
    // Runs a menu command, toolbar button or the close box as the user's choice: the focused grid commits
    // first (a refused row stops the command); an error the command leaves is written to the log as `where`.
    void RunCommand(const QString& where, const std::function<void()>& command);
    void SetButtonMixed(int position, bool mixed);
    // The toolbar's switches: transfer (12), countdown or absolute time entry (14), data check (22).
    void ToggleTransferSwitch();
    // Why the settings keep the report from being sent ("" when they do not), and what to change; the send
    // commands carry it in their tooltips.
    QString TransferOffReason() const;
    void ShowTransferOffReason();
    void ToggleTimeEntryButton();
    void ToggleVerifySwitch();
    // Opens an address in the browser (Extras menu); the command line is kept for the error's log line.
    void OpenAddress(QString address, QString& command);
    void ShowVerifyState(bool withMessage);
    // The grids of one kind, home first.
    std::array<DataGrid*, 2> Grids(DataGrid* home, DataGrid* guest) const { return {home, guest}; }
    // Locks a column grey or unlocks it white.
    void SetColumnEditable(DataGrid* grid, int col, bool editable);
    void ApplyTimeEntryMode();
    // The game-time log grids of the clock window and the assignment dialog (those that exist).
    QList<DataGrid*> GameTimeGrids() const;

    bool mbFirstPaint = false;
    bool mbFirstPaintQueued = false;
    // The grid pages exist; the first paint's set-up of the grids has run (or waits for the pages).
    bool mbGridPagesBuilt = false;
    bool mbGridSetUpDue = false;
    bool mbIsLoading = false;
    // Set while UpdateForm fills the window; the further-remarks handler stays out meanwhile. The boxes need
    // no such guard: they write into the match through the scorer's edits only (ui/widgets/ScorerEdit.h).
    bool mbSuppressChange = false;
    bool mbStatusByCode = false;
    // The text that the spectators box showed last as the program filled it or as the scorer's edit was
    // taken, for taking back a paste that it refuses.
    QString msZuschauerShown;
    bool mbHasProtest = false;
    bool mbProtestConfirmed = false;
    bool mbRowTimeDialogOpen = false;
    // The same flag under the name the entry grids use.
    bool& mbGameTimesForRowOpen = mbRowTimeDialogOpen;
    // The drop-down of a player column detached by the player-cell rule.
    MultiColumnDropDown* mlSavedPlayerDropDown = nullptr;
    // The first paint's set-up of the twelve entry grids, by kind (frmMainGrids.cpp).
    void InitEntryGrids();
    void InitGridCaptions();
    void InitGoalGrids();
    void InitGoalieGrids();
    void InitPlusMinusGrids();
    void InitPenaltyGrids();
    void InitShotGrids();
    void ConnectGridEdits();
    void ConnectGoalGrid(bool bHome);
    // Before a column update of a goal grid: the player-cell rule on the player columns 3 to 5, with the
    // side's player list.
    void GoalGrid_BeforeColUpdate(bool bHome, int col);
    void grdToreHeim_BeforeColUpdate(int col, const QVariant&, bool&) { GoalGrid_BeforeColUpdate(true, col); }
    void grdToreGast_BeforeColUpdate(int col, const QVariant&, bool&) {
        GoalGrid_BeforeColUpdate(false, col);
    }
    void ConnectPMGrid(bool bHome);
    void ConnectSoGGrid(bool bHome);
    void ConnectPenShotGrid(bool bHome);
    // The drop-down of a goalie column (shots on goal, penalty shots) detached by the player-cell rule.
    MultiColumnDropDown* mlSavedGoalieDropDown = nullptr;
    void ConnectGoalieGrid(bool bHome);
    void AfterGoalieInsert(bool bHome);
    DataGrid* GoalieGrid(bool bHome) const;
    std::shared_ptr<cGoalies> SideGoalies(bool bHome) const;
    void ConnectPenaltyGrid(bool bHome);
    // Writes column 9 of the side's penalty grid and remembers the value.
    void SetPenaltyEndC(bool bHome, const QString& sEndC);
    bool mbPenaltyFocusHome = true;
    MultiColumnDropDown* mlSavedFoulDropDown = nullptr;
    BySide<QString> msPenaltyEndC;
    std::shared_ptr<cGoal> AddGoalRow(bool bHome);
    void UpdateGoalRow(bool bHome);
    // With mbWithPlusMinusAndSog: the goal's plus/minus players and the scorer's shots row (a new goal, or
    // a changed one, which keeps the players entered) (frmMainPlusMinusCompletion.cpp).
    void CompletePlusMinusAndSog(bool bHome, cGoal& goal, bool bChanging);
    // Refill flags of the grids (goals and penalties share mbLoading).
    bool mbLoading = false;
    bool mbRefillingGoalies = false;
    bool mbRefillingSoG = false;
    bool mbRefillingPenShots = false;
    std::shared_ptr<cFouls> moFouls;
    // The end times (mmss) of regulation, of the overtimes and of the game as last set.
    qint16 mnRegularEndTime = 0;
    qint16 mnOvertimeEndTime = 0;
    qint16 mnMaxEndTime = 0;
    // The same three under the names the clock windows and the status use.
    qint16& mnRegularEnd = mnRegularEndTime;
    qint16& mnOvertimeEnd = mnOvertimeEndTime;
    qint16& mnGameEnd = mnMaxEndTime;
    // The status list, read on first use.
    std::shared_ptr<cStates> moStates;
    cStates& States();
    // The state's name as the lists show it; empty without a usable database.
    QString StateDescription(qint16 nStatus);
    // The save chain is running (a light click meanwhile does nothing).
    bool mbChainRunning = false;
    // Counts the uploads: a browser that fails late undoes the lock of its own upload only.
    quint32 mnUploads = 0;
    void ConnectStatusHandlers();
    // The status change that every accepted request other than a closing one ends in.
    void PlainStatusChange(qint16 n);
    // The valid goals are level and the match allows no draw.
    bool IsRefusedDraw() const;
    QDateTime mdLastAnfang;
    // The toolbar's buttons by position (index 0 unused).
    std::array<QAction*, 31> mtbButtons{};
};

// What the main window asks of the program's top floor, which registers it at start: the orderly exit (true
// when the program ended), the About window, and the configuration dialog (whether a restart is pending after
// it; nothing when the dialog could not be set up).
struct frmMainHooks {
    std::function<bool(bool ask)> endProgram;
    std::function<void(QWidget* parent)> showAbout;
    std::function<std::optional<bool>(QWidget* parent)> runConfig;
};
frmMainHooks& MainWindowHooks();

// The global main-window reference (nullptr when there is none).
extern frmMain* MainForm;
