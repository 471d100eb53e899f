#pragma once
// Stand-in of the game search dialog: a modal box with one game-code field and OK/Cancel. After it closes,
// mlGameNr holds the code on OK and "-1" on Cancel.
#include <QDialog>

class QLineEdit;
class QPushButton;

class frmSpielSuchen : public QDialog {
    Q_OBJECT
public:
    explicit frmSpielSuchen(QWidget* parent = nullptr);
    QString mlGameNr = QStringLiteral("-1");
    QLineEdit* txtLeitzahl = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};
