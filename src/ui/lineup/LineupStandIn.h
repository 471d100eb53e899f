#pragma once
// Stand-ins of the two line-up dialogs (the grid line-up and the line-up by lines): a modal OK/Cancel box for
// one side. mfTeam is the side (True home); after the box closes mbIsOk says whether OK was chosen.
#include <QDialog>

class QPushButton;

class LineupStandIn : public QDialog {
    Q_OBJECT
public:
    LineupStandIn(const char* objectName, QWidget* parent);
    // Shows the side in the caption; call before showing the box.
    void Form_Load();
    bool mfTeam = true;
    bool mbIsOk = false;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

class frmAufstellung : public LineupStandIn {
    Q_OBJECT
public:
    explicit frmAufstellung(QWidget* parent = nullptr) : LineupStandIn("frmAufstellung", parent) {}
};

class frmAufstellungVisuell : public LineupStandIn {
    Q_OBJECT
public:
    explicit frmAufstellungVisuell(QWidget* parent = nullptr)
        : LineupStandIn("frmAufstellungVisuell", parent) {}
};
