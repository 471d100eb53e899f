#pragma once
// A general question window: a picture, a text and two buttons. BtnClicked tells the answer: 0 none (also
// the close box), 1 the first button, 2 the second.
#include <QDialog>

class QLabel;
class QPushButton;

class frmDialog : public QDialog {
    Q_OBJECT
public:
    explicit frmDialog(QWidget* parent = nullptr);
    void Form_Load();

    QLabel* Picture1;
    QLabel* lblText;
    QPushButton* btnOne;
    QPushButton* btnTwo;
    qint16 BtnClicked = 0;
};
