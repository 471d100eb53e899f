#pragma once
// The local player editor ("Optionen"): the roster of any team of the local database in a grid, where the
// scorer links existing licences to the team, creates local players with temporary licence numbers, changes
// roster players and removes them. Closing it reloads both teams of the open match.
#include <QDialog>
#include <QList>
#include <memory>

class DataGrid;
class MultiColumnCombo;
class MultiColumnDropDown;
class QLabel;
class QPushButton;
class QTabBar;
class cPlayers;

class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);
    // Unloading: drops the player list and reloads the teams of the open match.
    ~frmOptions() override;

    // Places and localises the window, fills the lists and loads the roster of the chosen team.
    void Form_Load();
    void Form_Unload();

    // Captions of the roster grid and the lock of the local-player columns.
    void InitPlayerGrid();
    // Locks (or unlocks) the licence, club, foreigner and partner columns; the club list follows.
    void LockPlayerColumns(bool bLock);
    // Reloads the roster of the chosen team into the grid and a new player list.
    void grdSpieler_InitColumnProps();
    // Gives every local player of the grid his temporary card and saves the player list.
    void cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdRefresh_Click();

    // The player list of the shown roster.
    std::shared_ptr<cPlayers> Players() const { return m_players; }
    // Committed edits or deletions wait to be applied.
    bool HasUnappliedEdits() const { return m_unapplied; }

    QTabBar* tbsOptions;
    QWidget* picOptions;
    QLabel* lblSuchen;
    MultiColumnCombo* cboTeam;
    QPushButton* cmdRefresh;
    QWidget* Picture1;
    DataGrid* grdSpieler;
    MultiColumnDropDown* cboPositionen;
    MultiColumnDropDown* cboPositionLinie;
    MultiColumnDropDown* cboClub;
    MultiColumnDropDown* cboAuslandstatus;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdApply;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Paint();
    void tbsOptions_Click();
    // The lists.
    void cboTeam_InitColumnProps();
    void FillDropDown(MultiColumnDropDown* dropDown, const QString& sql, const QString& nameColumn,
                      const char* procedure);
    // Choosing a team.
    void cboTeam_Change();
    void cboTeam_Click();
    void cboTeam_KeyDown(int& keyCode);
    void cboTeam_LostFocus();
    void ShowChosenTeam();
    qint32 ChosenTeam() const;
    // A reload that would drop unapplied edits asks first; false when the scorer keeps the window as it is.
    bool MayDropEdits();
    // Roster editing.
    void grdSpieler_BeforeColUpdate(int col, const QVariant& oldValue, bool& cancel);
    void grdSpieler_AfterColUpdate(int col);
    void grdSpieler_BeforeUpdate(bool& cancel);
    void grdSpieler_AfterInsert();
    void grdSpieler_AfterUpdate();
    void grdSpieler_BeforeDelete(bool& cancel);
    void grdSpieler_AfterDelete();
    void grdSpieler_RowColChange();
    void grdSpieler_KeyDown(int& keyCode);
    void grdSpieler_KeyPress(int& keyAscii);
    bool BeforeLicenceUpdate(qint32 rowKey);
    void LinkLicence(qint32 licence, const QVariant& oldValue);
    void UpdatePlayer();
    // Creates the local player of the new row in the list and the database; false when he was not stored.
    bool AddPlayer();
    void LockRow(int row);
    void SelectLicenceRow(qint32 licence);

    std::shared_ptr<cPlayers> m_players;
    bool m_firstPaint = false;
    bool m_teamHasFocus = false;
    bool m_loading = false;
    bool m_settingTeamText = false;
    bool m_unapplied = false;
    bool m_unloaded = false;
    QVariant m_licenceBefore;
    // The key of the player created for the new row being committed.
    qint32 m_newKey = 0;
    QList<qint32> m_deleted;
};
