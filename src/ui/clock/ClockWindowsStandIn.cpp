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

frmStartStoppButton* StartStoppForm = nullptr;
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

frmStartStoppButton::frmStartStoppButton(QWidget* parent) : QWidget(parent) {
    makeToolWindow(this, "frmStartStoppButton");
}

frmStartStoppButton::~frmStartStoppButton() {
    if (StartStoppForm == this)
        StartStoppForm = nullptr;
}

void frmStartStoppButton::Form_Load() {
    Vellacor_lib::LoadResStrings(this);
}
