#pragma once
// The game-time assignment dialog as far as the main window uses it: a thin stand-in with the members that
// the main window reads, sets and calls, to be replaced under the same class and member names. The game
// clock window itself is frmCounter, the start/stop window frmStartStoppButton. Each window has one
// instance for the program's run, created and loaded hidden by the main window's load.
#include "ui/clock/frmCounter.h"
#include "ui/clock/frmStartStoppButton.h"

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

class frmGameTimes : public QWidget {
    Q_OBJECT
public:
    explicit frmGameTimes(QWidget* parent = nullptr);
    ~frmGameTimes() override;
    void Form_Load();

    QString msTime;
    qint16 mnPeriod = 0;
    qint16 mnStatus = -1;
    // The action type of the edited entry (0 = all entries).
    quint8 Action = 0;
    bool mbIsShow = false;

    void Init();
    void ReloadGameTimes(std::optional<int> nSelectedNr = std::nullopt,
                         std::optional<int> nActionFilter = std::nullopt, bool bReloadAllActionGrids = false);
    void LockForm();

    QCheckBox* chkTransferOnOff = nullptr;
    DataGrid* grdGameTime = nullptr;
};

// The one instance of each window (nullptr until the main window loads them).
extern frmCounter* CounterForm;
extern frmGameTimes* GameTimesForm;
