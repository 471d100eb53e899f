#pragma once
// The player-card viewer: one player of a line-up with his personal data, the clubs of his A and B cards,
// the eligibility outcome as a text, his games per class on each card (one letter per game), his
// suspensions and a button to the federation's public player card. It changes no stored data.
#include <QDialog>
#include <QFont>
#include <QList>
#include <memory>

class DataGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class cPlayer;
class cPlayerCounter;
class cPlayers;

class frmPlayerCard : public QDialog {
    Q_OBJECT
public:
    explicit frmPlayerCard(QWidget* parent = nullptr);

    // Set by the opener before Form_Load.
    std::shared_ptr<cPlayers> TeamPlayers;
    std::shared_ptr<cPlayerCounter> PlayerCounter;
    qint32 mnSpielerNr = 0;
    // Tab shown first: 0 card A, 1 card B, 2 suspensions.
    int nPicbox = 0;
    // Side and club of the line-up; kept for the opener, not read here.
    bool mbTeam = false;
    qint32 mnClubNr = 0;

    // Localises, places and fills the window; False (with a log line) when mnSpielerNr is not in TeamPlayers.
    bool Form_Load();
    // Shows the window modally; a window whose player was not found is not shown.
    int exec() override;

    void GenerateGrids();
    void LoadSpielerkarte(int index, const QString& letter);
    void LoadSperrungen(int index);
    void LoadTextFields(int index);
    void cmdOnline_Click();
    void tbsPlayercards_Click();
    void cmdClose_Click();

    // The class of each column of the card grids.
    QList<qint32> ColumnClasses() const { return m_columnClasses; }

    QLabel* lblNachname;
    QLineEdit* txtNachname;
    QLabel* lblVorname;
    QLineEdit* txtVorname;
    QLabel* lblLizenznummer;
    QLineEdit* txtLizenznummer;
    QLabel* lblJahrgang;
    QLineEdit* txtJahrgang;
    QLabel* lblLateBorn;
    QLabel* lblGeschlecht;
    QLineEdit* txtGeschlecht;
    QLabel* lblAuslandstatus;
    QLineEdit* txtAuslandstatus;
    QLabel* lblClubA;
    QLineEdit* txtClubA;
    QLabel* lblRQA;
    QLabel* lblClubB;
    QLineEdit* txtClubB;
    QLabel* lblRQB;
    QPushButton* cmdOnline;
    QTabBar* tbsPlayercards;
    QWidget* picBox[3];
    DataGrid* grdPlayercardA;
    DataGrid* grdPlayercardB;
    DataGrid* grdSperrungen;
    QLabel* txtQualifikation;
    QPushButton* cmdClose;

private:
    std::shared_ptr<cPlayer> PlayerAt(int index) const;
    QString EligibilityText(const cPlayer& player) const;
    // Moves the panels: the chosen one in place and enabled, the others out of sight and disabled.
    void ShowPanel(int chosen);
    // Lays out what lies below the panels after their height or the window's width changed.
    void LayOutBottom();

    int m_index = -1;
    bool m_loaded = false;
    QFont m_plainFont;
    QFont m_struckFont;
    QList<qint32> m_columnClasses;
};
