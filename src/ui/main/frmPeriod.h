#pragma once
// The question for the period of a stadium-clock time: the period by the match status and the one used so
// far, the period asked for, and an error line in red. OK (also Enter) hides the dialog with the text kept;
// Cancel and the close box empty the text and set IsCanceled.
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmPeriod : public QDialog {
    Q_OBJECT
public:
    explicit frmPeriod(QWidget* parent = nullptr);

    // Texts from the string table, centred on the screen with its top at two fifths of the free height.
    void Form_Load();
    void cmdOk_Click();
    void cmdCancel_Click();

    bool IsCanceled = false;

    QLabel* lblPeriodByGameState = nullptr;
    QLabel* lblPeriodByGameStateValue = nullptr;
    QLabel* lblPreviousPeriod = nullptr;
    QLabel* lblPreviousPeriodValue = nullptr;
    QGroupBox* framePeriod = nullptr;
    QLabel* lblPreferdPeriod = nullptr;
    QLineEdit* txtPeriod = nullptr;
    QLabel* lblError = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    bool mbFirstPaint = false;
};
