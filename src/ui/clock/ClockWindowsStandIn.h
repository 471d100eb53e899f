#pragma once
// The start/stop window as far as the main window uses it: a thin stand-in with the members that the main
// window reads, sets and calls, to be replaced under the same class and member names. The game clock window
// itself is frmCounter, the assignment dialog frmGameTimes. Each window has one instance for the program's
// run, created and loaded hidden by the main window's load.
#include "ui/clock/frmCounter.h"
#include "ui/clock/frmGameTimes.h"

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class DataGrid;
class QCheckBox;
class QRadioButton;
class cGameTime;
class cGameTimes;

class frmStartStoppButton : public QWidget {
    Q_OBJECT
public:
    explicit frmStartStoppButton(QWidget* parent = nullptr);
    ~frmStartStoppButton() override;
    void Form_Load();
};

// The one instance of each window (nullptr until the main window loads them).
extern frmStartStoppButton* StartStoppForm;
extern frmCounter* CounterForm;
extern frmGameTimes* GameTimesForm;
