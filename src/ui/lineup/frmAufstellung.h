#pragma once
// The line-up of one side of the open match in a grid: one row per roster player, where the scorer ticks
// who plays and sets jersey number, function, line, line position and absence mark, each change checked
// against the eligibility rules; below the grid the six role boxes (first goalie, best player, captain, two
// assistants, coach). The dialog edits copies of the roster's players: only OK stores them into the team and
// the match and saves; Cancel leaves roster and match as they were.
// The set-up, the rebuilds and the save let no pending events run, so no click reaches a half-built grid or
// a half-saved line-up.
#include <QDialog>
#include <memory>
#include <optional>

class DataGrid;
class MultiColumnDropDown;
class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class cPlayer;
class cPlayerCounter;
class cPlayers;

// The columns of the line-up grid.
namespace LineupGrid {
enum Col {
    colSpielt,
    colNr,
    colName,
    colVorname,
    colFunktion,
    colLinie,
    colLP,
    colJg,
    colSK,
    colLizenz,
    colStatus,
    colAusl,
    colAbwesend,
    colSperre,
    colNotiz,
    colCount
};
} // namespace LineupGrid

class frmAufstellung : public QDialog {
    Q_OBJECT
public:
    explicit frmAufstellung(QWidget* parent = nullptr);
    ~frmAufstellung() override;

    // The side: True home, False guest. Set before Form_Load.
    bool mfTeam = false;
    // Set by a successful OK.
    bool mbIsOk = false;

    // Localises and centres the window; the set-up follows at the first paint.
    void Form_Load();
    // The one-time set-up of the first paint (runs once; later calls do nothing).
    void Form_Paint();

    void InitGrids();
    // Fills the grid from the player list; bInPlace rewrites rows that still hold the list's players.
    void AddGridItems(bool bInPlace = false);
    void UpdateGridCaption();
    // Writes the values of a grid row into the row's player.
    void UpdatePlayerRow(int row);
    void RefreshLineupGrid();
    void CloneTeamPlayers();
    void InitCombos();
    void FillPlayerCombos();
    void UpdateCombos(const QString& sOld, const QString& sNew);
    bool SaveData();
    void StoreTeamPlayers();
    void UpdateFirstGoalie();
    void cmdOK_Click();
    void cmdCancel_Click();
    // Prints the side's player list with the team sheet layout, 40 players a page, all pages in one document,
    // without a preview: on the default printer, or on the printer given.
    void PrintPlayerList();
    void PrintPlayerList(QPrinter& printer);
    // True when a player of the list has the key nr.
    static bool ContainsLicenceNr(qint32 nr, const cPlayers* players);

    // The working list and the dialog's counter.
    std::shared_ptr<cPlayers> WorkingList() const { return m_players; }
    std::shared_ptr<cPlayerCounter> Counter() const { return m_counter; }

    QLabel* txtWarning;
    QWidget* Picture2;
    DataGrid* grdAufstellung;
    MultiColumnDropDown* cboPositionen;
    MultiColumnDropDown* cboPositionLinie;
    MultiColumnDropDown* cboMerkmal;
    QLabel* lblAufstellung[5];
    QLabel* lblCoach;
    QComboBox* cboFirstKeeper;
    QComboBox* cboKeyplayer;
    QComboBox* cboCaptain;
    QComboBox* cboAssistent1;
    QComboBox* cboAssistent2;
    QComboBox* cboCoach;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Grid events.
    void grdAufstellung_BeforeColUpdate(int col, const QVariant& oldValue, bool& cancel);
    // A typed cell of the jersey, function, line, line-position or mark column holds what it shows: a whole
    // number of the column's range (an empty cell is 0 and shows so), or an entry of the column's drop-down
    // list (an empty cell is none). Anything else is refused with a message that names what the column
    // takes; the cell keeps its value. True when the cell may take the typed value.
    bool AcceptTypedCell(int col);
    void grdAufstellung_AfterColUpdate(int col);
    void grdAufstellung_AfterUpdate();
    void grdAufstellung_DblClick();
    void grdAufstellung_LostFocus();
    // Ticking or unticking "Spielt" of the current row's player.
    void SpieltChanged(cPlayer& player, bool quotaRelevant, bool& cancel);
    qint16 CheckPlayerCounterAndSetResult(cPlayer& player);
    void ShowPlayerCheckResultForCurrentPlayer(const cPlayer& player);
    bool AddPlayerWithCounterError(qint16 code);
    // The eligibility question for the player's code (No is the default); True for Yes.
    bool AskEligibility(const cPlayer& player, qint32 code, const QString& note);
    // The new value of the column being updated: the edited cell's, or the current row's when the update is
    // run from code.
    QVariant NewValue(int col) const;
    void SetNewValue(int col, const QVariant& value);
    // The player of a row (by the licence in column 9); null when he is not in the working list.
    std::shared_ptr<cPlayer> RowPlayer(int row) const;
    // The cells of a player's row, in column order; names stand in their cells as they are.
    QStringList RowCells(const cPlayer& player, const QString& marker) const;
    // Completes a role box's typed text to the first entry that contains it, or empties it.
    void NormaliseCombo(QComboBox* combo);
    // A Topscorer named for a game whose class has none is not taken: the box is emptied and the scorer
    // told so. The side's stored one stays as it is shown. True when a name was refused.
    bool RefuseKeyplayerWithoutCategory();
    QList<QComboBox*> PlayerCombos() const;
    void SetEditingEnabled(bool enabled);

    std::shared_ptr<cPlayers> m_players;
    std::shared_ptr<cPlayerCounter> m_counter;
    bool m_firstPaint = false;
    bool m_setUpDone = false;
    bool m_refresh = false;
    int m_lastCol = -1;
    // Set while an update of column 0 runs from code (after a line or a mark): the cell is the current row's.
    bool m_updateFromCode = false;
};
