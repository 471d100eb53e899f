#pragma once
// The About window, where the user also chooses the club that the client works for.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // Localises and fills the window; the club list fills on the first paint.
    void Form_Load();
    // Fills cboClub from tbClub (not deleted, by name) and selects the club of ClubCode.
    void InitClubCombo();
    // Starts the system's information program, or says that there is none.
    void StartSysInfo();
    // Reads a text value from the settings store; false with an empty value when it cannot be read.
    static bool GetKeyValue(qint32 rootKey, const QString& keyName, const QString& valueName, QString& value);
    // Saves the chosen club (OK and Escape).
    void cmdOK_Click();

    QLabel* lblDescription0;
    QLabel* lblVersion;
    QLabel* Label3;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* lblVellacorDomain;
    QLabel* lblDescription1;
    QLabel* lblSuchen1;
    QComboBox* cboClub;
    QPushButton* cmdSysInfo;
    QPushButton* cmdOK;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_firstPaint = false;
};
