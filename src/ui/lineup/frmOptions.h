#pragma once
// The dialog "Optionen" (the local player editor) as the main window opens it: an empty modal dialog until
// the player editor is built under the same name.
#include <QDialog>

class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);
    void Form_Load();
};
