#pragma once
// The main game-sheet window. For now it carries its caption, the File menu's exit, the About command and
// the hooks that start-up and shut-down call; the game sheet itself fills it later.
#include <QMainWindow>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class cPlayers;
class QToolBar;
class QTabWidget;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // Localises the window and flattens its toolbar.
    void Form_Load();
    // Caption: program, club, platform and server base, and the administrator mark. Without a club name the
    // name is read from tbClub by ClubCode.
    void UpdateMainCaption(const std::optional<QString>& clubName = std::nullopt);
    // Selects the first tab and runs the data download dialog.
    void CallDownload();
    // The exit command of the File menu (index 18).
    void mnuFile_Click(int index);
    void mnuHelpAbout_Click();
    // Shows the configuration dialog; after its OK the program ends through the exit command.
    void ShowConfig();
    void SetGameLockedFlag();

    // Game-sheet validation (ui/main/Validation.h): the gate and the nine checks that the save chain runs
    // before closing and sending; the time of the latest valid goal; the warning about flagged players after
    // a line-up.
    bool CheckDatas(bool bClosing);
    qint16 GetLastGoalTime() const;
    void AlertRuleEntries(const cPlayers* moAllTeamPlayers, bool mfTeam);
    // Computes the end of regular time, of the overtimes and of the game anew; returns the game's end.
    qint16 GetGameEndTime();
    // Toolbar switches: validate on every save, send the report after each save.
    bool mbVerifyData = false;
    bool mbTransfer = false;
    // Set from the class of the loaded game.
    bool mbWithPlusMinusAndSog = false;
    bool mbWithLinePositionCheck = false;
    bool mbWithoutSrCheck = false;
    bool mbWithoutAssists2Check = false;
    // Marks a tab of the tab strip tbsMatch (1-based) as selected and shows its page (tbsMatch_Click).
    std::function<void(int nTab)> SelectMatchTab;

    // A restart is pending after the configuration dialog.
    bool RestartPending = false;
    // Set while the window is closed by code, so that the close goes through.
    bool UnloadingByCode = false;

    QMenu* mnuFile;
    QAction* mnuFileExit;
    QMenu* mnuHelp;
    QAction* mnuConfiguration;
    QAction* mnuHelpAbout;
    QToolBar* tbVellacor;
    QTabWidget* tabMain;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The end times (mmss) as GetGameEndTime last set them.
    qint16 mnRegularEnd = 0;
    qint16 mnOvertimeEnd = 0;
    qint16 mnGameEnd = 0;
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
