#pragma once
// The line-up of one side of the open match by lines: five lines of five spots (left forward, centre, right
// forward, left and right defender) and two goalie spots, each a box in which a player is chosen, and a grid
// of the players on no spot in which each can carry one absence mark. The dialog edits copies of the roster's
// players: only OK stores them into the team and the match and saves; opening and Cancel change nothing.
// The set-up, the rebuilds and the save let no pending events run, so no click reaches a half-built grid or
// a half-saved line-up.
#include <QDialog>
#include <QList>
#include <memory>

class DataGrid;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class cPlayer;
class cPlayerCounter;
class cPlayers;

class frmAufstellungVisuell : public QDialog {
    Q_OBJECT
public:
    explicit frmAufstellungVisuell(QWidget* parent = nullptr);
    ~frmAufstellungVisuell() override;

    // The side: True home, False guest. Set before Form_Load.
    bool mfTeam = false;
    // Set by a successful save.
    bool mbIsOk = false;

    // Localises and centres the window, copies the roster and fills the spots; the set-up follows at the
    // first paint.
    void Form_Load();
    // The one-time set-up of the first paint (later calls do nothing).
    void Form_Paint();

    void InitCombos();
    void InitGrid();
    void FillLineCombo(QComboBox* combo, int line, int position, int linePosition);
    void FillAbsenceGrid();
    // Puts the player named in the box on the spot; his licence number, 0 when none.
    qint32 AssignPlayerToSpot(QComboBox* combo, int line, int position, int linePosition);
    // Index 1 "Alle Spieler", 0 "Nur spielende/abwesende Spieler".
    void optOnlyPlaying_Click(int index);
    bool SaveData();
    // Puts every chosen player on his spot and clears the line of the players on none; True when nobody
    // stands on two spots.
    bool UpdatePlayerData(QString& sDuplicates, bool& bChanged);
    void ShowLineupErrors(const QString& sDuplicates);
    void UpdateFirstGoalie(qint32 nLicence);
    void cmdOK_Click();
    void cmdCancel_Click();

    std::shared_ptr<cPlayers> WorkingList() const { return m_players; }

    QGroupBox* frameLine[5];
    QComboBox* cboGoalKeeper[2];
    QComboBox* cboLineDL[5];
    QComboBox* cboLineDR[5];
    QComboBox* cboLineFWL[5];
    QComboBox* cboLineC[5];
    QComboBox* cboLineFWR[5];
    QRadioButton* optOnlyPlaying[2];
    QWidget* Picture1;
    DataGrid* grdAbwesend;
    QLabel* lblAbwCodes;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One spot: its box, its code (0 goalie, 1 DL, 2 DR, 3 FWL, 4 C, 5 FWR) and where it puts a player.
    struct Spot {
        QComboBox* combo;
        int code;
        int line;
        int position;
        int linePosition;
    };
    // The players that may still be put on a spot.
    QList<std::shared_ptr<cPlayer>> FreePlayers() const;
    bool AllPlayers() const;
    const Spot* SpotOf(const QObject* watched) const;
    // Focus or drop-down of a spot: the box lists its text and the free players.
    void ListFreePlayers(QComboBox* combo);
    void ValidateSpot(const Spot& spot);
    void MarkCurrentCell();
    void grdAbwesend_AfterUpdate();

    QList<Spot> m_spots;
    // The mark number of each mark column, from column 3 on.
    QList<qint16> m_markColumns;
    std::shared_ptr<cPlayers> m_players;
    std::shared_ptr<cPlayerCounter> m_counter;
    bool m_firstPaint = false;
    bool m_setUpDone = false;
};
