#include "ui/clock/ClockWindowsStandIn.h"

#include "clock/ClockHost.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/Vellacor_lib_general.h"
#include "events/cGameTime.h"
#include "events/cGameTimes.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"
#include "ui/FormHelpers.h"
#include "ui/LoadResStrings.h"
#include "ui/widgets/DataGrid.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>

frmCounter* CounterForm = nullptr;
frmGameTimes* GameTimesForm = nullptr;

namespace {

// The stand-in windows are tool windows of their owner, hidden until the main window shows them.
void makeToolWindow(QWidget* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    w->setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    w->hide();
}

} // namespace

frmGameTimes::frmGameTimes(QWidget* parent) : QWidget(parent) {
    makeToolWindow(this, "frmGameTimes");
    setProperty("Tag", QStringLiteral("2858"));
    auto* layout = new QVBoxLayout(this);
    chkTransferOnOff = NewControl<QCheckBox>(this, "chkTransferOnOff", 10708);
    layout->addWidget(chkTransferOnOff);
    grdGameTime = NewControl<DataGrid>(this, "grdGameTime");
    InitGameTimeGrid(grdGameTime, font().family());
    layout->addWidget(grdGameTime);
}

frmGameTimes::~frmGameTimes() {
    if (GameTimesForm == this)
        GameTimesForm = nullptr;
}

void frmGameTimes::Form_Load() {
    Vellacor_lib::LoadResStrings(this);
}

void frmGameTimes::Init() {
    ReloadGameTimes();
    LockForm();
}

void frmGameTimes::ReloadGameTimes(std::optional<int>, std::optional<int>, bool bReloadAllActionGrids) {
    FillGameTimeGrid(grdGameTime, CounterForm ? CounterForm->moGameTimes : nullptr);
    if (bReloadAllActionGrids && GetClockHost())
        GetClockHost()->UpdateAllActionGrids();
}

void frmGameTimes::LockForm() {
    grdGameTime->setEnabled(CurrentMatch().Nr() > 0 && Vellacor_lib::CanSaveMatch(0));
}
