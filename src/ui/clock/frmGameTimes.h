#pragma once
// The game-time assignment dialog: the clock window's game-time log filtered by action type, where the
// scorer gives a recorded incident the game time, period and status of the goal, penalty or goalie change
// being edited ("Zuweisen"), takes a game time back ("Entfernen"), corrects an entry's real time, action and
// status, and deletes or restores it. It keeps no list of its own: every change goes into the clock window's
// log, is saved at once and handed to the clock's send gate, and both views are reloaded.
//
// One instance lives for the program's run. It is shown modally for one event or modeless as a permanent
// window; closing it by the user hides it.
#include <QDateTime>
#include <QDialog>
#include <QString>
#include <memory>
#include <optional>

class DataGrid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTabBar;
class cStates;

class frmGameTimes : public QDialog {
    Q_OBJECT
public:
    explicit frmGameTimes(QWidget* parent = nullptr);
    ~frmGameTimes() override;
    void Form_Load();

    // The action type of the edited event (3 goal, 4 penalty, 5 goalie change; 0 none). Setting it also
    // makes it the filter and selects its tab.
    class ActionMember {
    public:
        explicit ActionMember(frmGameTimes* owner) : m_owner(owner) {}
        ActionMember& operator=(quint8 nAction);
        operator quint8() const { return m_value; }

    private:
        friend class frmGameTimes;
        frmGameTimes* m_owner;
        quint8 m_value = 0;
    };
    ActionMember Action{this};
    // An assignment or removal changed an entry; the caller reads it and sets it back.
    bool HasChanged = false;
    // The edited event: absolute game time "mm:ss" (empty: none), period (0: none), match status (-1: none)
    // and its description for the caption.
    QString msTime;
    qint16 mnPeriod = 0;
    qint16 mnStatus = -1;
    QString msForEntry;
    // Open as a permanent window.
    bool mbIsShow = false;

    void Init();
    // Refills the list; without nSelectedNr the first incident assigned at msTime that passes the filter is
    // selected.
    void ReloadGameTimes(std::optional<int> nSelectedNr = std::nullopt,
                         std::optional<int> nActionFilter = std::nullopt, bool bReloadAllActionGrids = false);
    void LockForm();
    // Copies the clock window's transfer switch.
    void UpdateChkTransfer();
    // Shows the dialog for the event in the public members: modal, or modeless while it is the permanent
    // window but hidden. While it is on screen, it is modal for this use and afterwards shown modeless again
    // as it was.
    void ShowForEvent();
    // What every appearance of the window does: the caption, the tab for the event, the button states.
    void Form_Paint();
    int ActionFilter() const { return mnActionFilter; }

    // Handlers.
    // A key the window sees before its controls: Ctrl+Tab selects the next tab (after the last the first).
    // True when the key was taken.
    bool Form_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void tbsOptions_Click();
    void cmdAssign_Click();
    void cmdRemove_Click();
    void cmdDelete_Click();
    void cmdSaveTime_Click();
    void cmdTimePlus_Click() { ShiftEventTime(1); }
    void cmdTimetMinus_Click() { ShiftEventTime(-1); }
    void txtTime_GotFocus();
    void txtTime_LostFocus();
    void chkTransferOnOff_Click();
    // The Delete key in the grid: never deletes the row itself; asks and deletes or restores the entry.
    void grdGameTime_BeforeDelete(bool& cancel);

    // Controls.
    QTabBar* tbsOptions = nullptr;
    QWidget* picOptions = nullptr;
    DataGrid* grdGameTime = nullptr;
    QPushButton* cmdDelete = nullptr;
    QGroupBox* fEvent = nullptr;
    QLabel* lblTime = nullptr;
    QPushButton* cmdTimetMinus = nullptr;
    QLineEdit* txtTime = nullptr;
    QPushButton* cmdTimePlus = nullptr;
    QPushButton* cmdSaveTime = nullptr;
    QLabel* lblActionType = nullptr;
    QComboBox* cboActionType = nullptr;
    QLabel* lblLastStatus = nullptr;
    QComboBox* cboStatus = nullptr;
    QLabel* lblDateTime = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdAssign = nullptr;
    QCheckBox* chkTransferOnOff = nullptr;
    QStatusBar* sbGameTimes = nullptr;
    QProgressBar* pbTransfer = nullptr;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void SetAction(quint8 nAction);
    void SelectTab(int index);
    void AddGridRow(const QStringList& fields);
    void SelectGridRow(int row);
    void ClearGridSelection();
    void ClearEventFields();
    void FillStatusList();
    void UpdateGridCaption();
    void UpdateButtons();
    bool AssignGameTime(bool bAssign);
    void ShiftEventTime(int nSeconds);
    void ToggleEntryDeleted(int rNr);
    // Asks 5006 or 2872 for the current row and deletes or restores its entry on Yes.
    void AskToggleCurrentEntry();
    // The selected row, -1 when none.
    // The position of the grid's column of that name.
    int Col(const char* name) const;
    int SelectedRow() const;
    // Shows a date-time in lblDateTime and its time in txtTime.
    void ShowDateTime(const QDateTime& d);
    // The status code of a status text; -1 when it names none.
    qint32 StatusOfText(const QString& sText);
    // Hands the entry to the send gate, removes deleted entries whose deletion needs no sending, saves.
    void SaveLog(int nIndex, bool bCheckTransferState);
    void ReloadBothViews(std::optional<int> nSelectedNr);

    qint16 mnActionFilter = 0;
    bool mbLoading = false;
    bool mbLocked = true;
    bool mbSelecting = false;
    QDateTime mdDateTime;
    std::unique_ptr<cStates> moStates;
};
