#pragma once
// The picker of predefined remarks: a one-column list of the remarks in the user's language; OK or a
// double-click takes the current row into msBemerkung, Cancel leaves it empty.
#include <QDialog>
#include <QString>

class DataGrid;
class QPushButton;

class frmBemerkung : public QDialog {
    Q_OBJECT
public:
    explicit frmBemerkung(QWidget* parent = nullptr);
    // Localises the window, places it and fills the list from tbBemerkung.
    void Form_Load();
    // The text of the current row; the empty text when the list has no rows.
    QString GetSelectedBemerkung() const;

    QString msBemerkung;
    DataGrid* grdBemerkung = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    void TakeCurrent();
};
