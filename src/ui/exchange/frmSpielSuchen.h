#pragma once
// The game search dialog: finds games of the local database by league or game-type group, team and day,
// lists them and gives back the code of the chosen game in mlGameNr ("-1" when none was chosen). The opener
// shows it modally and reads mlGameNr afterwards.
#include <QDialog>
#include <QString>

class DataGrid;
class MaskedEdit;
class MultiColumnCombo;
class QFrame;
class QLabel;
class QPushButton;

class frmSpielSuchen : public QDialog {
    Q_OBJECT
public:
    explicit frmSpielSuchen(QWidget* parent = nullptr);
    ~frmSpielSuchen() override;

    // The code of the chosen game, or "-1".
    QString mlGameNr = QStringLiteral("-1");

    void InitLigaCombo();
    // Fills the team list, limited to the league of the number in leagueText where that applies.
    void InitTeamCombos(const QString& leagueText);
    void InitGridCaptions();
    // Fills the grid from the result set of the last search.
    void grdSpiele_InitColumnProps();
    void cmdSuchen_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    QLabel* lblSuchen2 = nullptr;
    MultiColumnCombo* cboLiga = nullptr;
    QLabel* lblSuchen1 = nullptr;
    MultiColumnCombo* cboTeam = nullptr;
    QLabel* lblVellacor0 = nullptr;
    MaskedEdit* mskDatum = nullptr;
    QPushButton* cmdSuchen = nullptr;
    QFrame* Picture1 = nullptr;
    DataGrid* grdSpiele = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

public slots:
    // The close box: closes without a choice.
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Centred once more with the size it is shown in.
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    void cboLiga_Click();
    void cboLiga_Change();
    void cboLiga_LostFocus();
    void cboTeam_Change();

    // The database handle of the last search's result set; -1 while there is none.
    qint16 mnSearchRs = -1;
    bool mbFirstPaint = true;
    bool mbTeamListCurrent = false;
};
