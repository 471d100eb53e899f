#pragma once
// The start/stop window: a small window at the top right of the screen with the large start/stop button,
// the one-second steps, the slider, the real-time-adjust box, the simulation box, the detail button and the
// undo button (the window's default button). It holds no clock logic: every control forwards to the game
// clock window, and the window shows the clock's presenter. A close request minimises it; it lives for the
// program's run.
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class QStatusBar;
class frmCounter;

class frmStartStoppButton : public QWidget {
    Q_OBJECT
public:
    explicit frmStartStoppButton(QWidget* parent = nullptr);
    ~frmStartStoppButton() override;
    void Form_Load();
    // Binds the window to the clock window: its controls forward there, and it shows the clock's presenter.
    void BindClock(frmCounter* counter);

    // The button pictures by their 1-based index: 1 to 3 the start/stop button standing (disabled, up,
    // down), 4 to 6 running; 7, 9, 11 minus and 8, 10, 12 plus standing; 13, 15, 17 minus and 14, 16, 18
    // plus running.
    static QPixmap imlButtons(int index);
    static const char* imlButtonsKey(int index);

    // The last slider value handled.
    qint16 mnLastSliderValue = 0;

    QFrame* picStartStopp = nullptr;
    QLabel* lblRealTimeInfo = nullptr;
    QLabel* lblTimer = nullptr;
    QLabel* lblPeriod = nullptr;
    QPushButton* cmdTimerMinus = nullptr;
    QPushButton* cmdTimer = nullptr;
    QPushButton* cmdTimerPlus = nullptr;
    QSlider* sldTimerAdjust = nullptr;
    QCheckBox* chkAdjustRealtime = nullptr;
    QCheckBox* chkSimulationTime = nullptr;
    QPushButton* cmdTimerDetail = nullptr;
    QPushButton* cmdUndo = nullptr;
    QStatusBar* sbButton = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void ApplyPresenter();
    // Gives a button its three pictures (up, down, disabled) by index.
    void SetButtonImages(QPushButton* button, const std::array<int, 3>& images);
    void cmdTimer_Click();
    // The slider's handlers: the game clock window's preview and shift with this window's controls.
    void sldTimerAdjust_Scroll();
    void sldTimerAdjust_Change();
    void cmdTimerMinus_Click();
    void cmdTimerPlus_Click();
    void cmdUndo_Click();
    void cmdTimerDetail_Click();
    void chkSimulationTime_Click(bool checked);
    void chkAdjustRealtime_Click(bool checked);

    QPointer<frmCounter> mCounter;
};

// The one instance (nullptr until it is first needed).
extern frmStartStoppButton* StartStoppForm;
