#pragma once
// The configuration dialog: the settings of the INI file on three pages ("System", "Verwendung",
// "Spielzeiten"). OK writes every setting back and sets mbRestart, after which the main window ends the
// program, so that the next start works with the new settings. Most fields can only be changed in
// administrator mode; the usage presets set the game-time options for every user. The usage page also
// installs the LIVE or the TEST client version through the self-update.
#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;

class frmConfig : public QDialog {
    Q_OBJECT
public:
    explicit frmConfig(QWidget* parent = nullptr);

    // The servers whose client versions the usage page offers: the live download server and the test
    // server of the deployment. Tests point them at a stand-in server.
    static QString LiveServerBase;
    static QString TestServerBase;

    // Places and localises the window and asks both servers for their versions. Throws when a server's reply
    // cannot be read; the window is then not to be shown.
    void Form_Load();
    // Fills every control from the INI file. Runs once, when the window is first shown, so that a later
    // repaint (after a message box, say) keeps the user's unsaved edits.
    void Form_Paint();
    // Fills cboClub from tbClub (not deleted, by name) and selects the club of ClubCode.
    void InitClubCombo();
    // Fills cboFormat with "JSON" and "XML" and shows AutoTransferFormat.
    void InitFormatCombo();
    // The dependencies between the game-time controls and administrator mode.
    void UpdateControlStates();

    // Writes every setting to the INI file, refreshes the main window's caption and asks for the restart.
    void cmdOK_Click();
    // Leaves without writing anything (also Escape and the close box).
    void cmdCancel_Click();
    void cmdInstallLive_Click();
    void cmdInstallTest_Click();
    // Shows the page of the chosen tab and disables the others.
    void tbsConfig_Click();
    // Applies usage preset 0 to 3 to the game-time controls.
    void optUsage_Click(int index);

    // True after OK: the main window ends the program.
    bool mbRestart = false;

    QTabBar* tbsConfig;
    QStackedWidget* stkPages;
    QList<QWidget*> picOptions; // 0 System, 1 Verwendung, 2 Spielzeiten
    QCheckBox* chkTest;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // System
    QComboBox* cboClub;
    QLineEdit* txtVellacorDomain;
    QLineEdit* txtVellacorHome;
    QCheckBox* chkOfflineModus;
    QCheckBox* chkDownloadAll;
    QCheckBox* chkOmitVersionCheck;
    QLineEdit* txtRefereeLinkName;
    QLineEdit* txtRefereeLinkAddress;
    QLineEdit* txtOwnLinkName;
    QLineEdit* txtOwnLinkAddress;
    QList<QRadioButton*> optOnlyPlaying; // 0 only playing/absent players, 1 all players

    // Verwendung
    QList<QRadioButton*> optUsage; // the codes of GameTimeUsage, 0 to 3
    QLabel* lblCurrentVersion;
    QPushButton* cmdInstallLive;
    QPushButton* cmdInstallTest;
    QProgressBar* liveBar;
    QProgressBar* testBar;

    // Spielzeiten
    QList<QRadioButton*> optWithGameTime;         // 0 "Ja", 1 "Nein"
    QList<QRadioButton*> optGameTimeTransferType; // 0 "keine", 1 "manuell", 2 "automatisch"
    QCheckBox* chkOnlyGameTimeTransfer;
    QList<QRadioButton*> optGameTimeInput; // 0 "Start/Stopp", 1 "Ereignis"
    QCheckBox* chkShowIncidentInputByLeague;
    QLineEdit* txtAutoTransferInterval;
    QLineEdit* txtAutoGameTimeTransferUrl;
    QComboBox* cboFormat;
    QCheckBox* chkAutoGameTimeLogging;
    QLineEdit* txtMaxTimeout;
    QLineEdit* txtSliderInterval;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // What one server said about its client versions.
    struct ServerVersions {
        QString minVersion;
        QString availableVersion = QStringLiteral("-");
        QString downloadLink;
        QString definitiveDate;
    };

    void buildSystemPage(QWidget* page);
    void buildUsagePage(QWidget* page);
    void buildGameTimePage(QWidget* page);
    void optGameTimeInput_Click();
    void chkOnlyGameTimeTransfer_Click();
    void chkTest_Click();
    void installVersion(bool test);

    QString m_runningVersion;
    ServerVersions m_live;
    ServerVersions m_test;
    bool m_filling = false;
    bool m_filled = false;
};
