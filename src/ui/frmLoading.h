#pragma once
// The progress window that the main window shows while it loads a game or refills its lists.
#include <QDialog>

class QLabel;
class QProgressBar;

class frmLoading : public QDialog {
    Q_OBJECT
public:
    explicit frmLoading(QWidget* parent = nullptr);
    QLabel* lblTitel;
    QProgressBar* barLoading;
    // While on, the window is painted when it comes on screen and not again until it is hidden: the caller's
    // steps and turns of the event loop change its bar without painting it.
    void setPaintedOnce(bool on) { m_paintedOnce = on; }

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool m_paintedOnce = false;
    bool m_painted = false;
};

// The one shared instance, created on first use.
frmLoading& LoadingForm();
