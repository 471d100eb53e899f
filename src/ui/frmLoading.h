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
};

// The one shared instance, created on first use.
frmLoading& LoadingForm();
