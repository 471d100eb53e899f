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

// The game-time log as rows of the log grid, newest first.
void fillGameTimeGrid(DataGrid* grid, const std::shared_ptr<cGameTimes>& log) {
    grid->removeAll();
    if (!log)
        return;
    for (const auto& gt : log->NewEnum()) {
        grid->addRow({QString::number(gt->Nr()), QString::number(gt->ZeitTyp()), QString(),
                      QString::number(gt->PeriodeNr()),
                      Vellacor_lib::MmssToTimeOrDash(QString::number(gt->Zeit())),
                      gt->RealZeit().toString(QStringLiteral("HH:mm:ss")),
                      gt->RealZeit().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")),
                      QString::number(gt->Status()), QString::number(gt->Status()),
                      QString::number(gt->AktionsTyp()), QString::number(gt->Transfered()), gt->LastUpdate(),
                      gt->IsDeleted() ? "-1" : "0", gt->IsTransfered() ? "-1" : "0", QString()});
    }
}

} // namespace

void InitGameTimeGrid(DataGrid* grid) {
    // Captions by number; 0 = none, -1 = "T", -2 = "LastUpdate".
    static const int captions[15] = {2134, 2856, 2100, 2101, 2102, 2814, 0, 5016, 0, 2861, -1, -2, 0, 0, 0};
    grid->setColumnCount(15);
    grid->setReadOnly(true);
    for (int c = 0; c < 15; ++c) {
        const int res = captions[c];
        grid->setColumnCaption(c, res > 0     ? LoadResString(res)
                                  : res == -1 ? QStringLiteral("T")
                                  : res == -2 ? QStringLiteral("LastUpdate")
                                              : QString());
        grid->setColumnVisible(c, res != 0);
        grid->setColumnLocked(c, true);
    }
}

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

frmCounter::frmCounter(QWidget* parent) : QWidget(parent) {
    makeToolWindow(this, "frmCounter");
    setProperty("Tag", QStringLiteral("2812"));
    auto* layout = new QVBoxLayout(this);
    chkTransferOnOff = NewControl<QCheckBox>(this, "chkTransferOnOff", 10708);
    chkTransferOnOff->setChecked(true);
    chkAdjustRealtime = NewControl<QCheckBox>(this, "chkAdjustRealtime");
    chkAdjustRealtime->setChecked(true);
    layout->addWidget(chkTransferOnOff);
    layout->addWidget(chkAdjustRealtime);
    static const int modeCaptions[3] = {0, 2822, 2823};
    for (int i = 0; i < 3; ++i) {
        optTimeMode[i] = NewControl<QRadioButton>(this, "optTimeMode", modeCaptions[i]);
        optTimeMode[i]->setProperty("Index", i);
        if (i == 0)
            optTimeMode[i]->setText(QStringLiteral("LIVE"));
        layout->addWidget(optTimeMode[i]);
    }
    grdGameTime = NewControl<DataGrid>(this, "grdGameTime", 2809);
    InitGameTimeGrid(grdGameTime);
    layout->addWidget(grdGameTime);
}

frmCounter::~frmCounter() {
    if (CounterForm == this)
        CounterForm = nullptr;
}

void frmCounter::Form_Load() {
    Vellacor_lib::LoadResStrings(this);
    grdGameTime->setCaption(LoadResString(2809));
    mdRealDateTime = Now();
}

void frmCounter::Init(bool bOnlyAdjustGameMode, bool) {
    const qint32 before = AppState;
    AppState = 1;
    if (!Vellacor_lib::GameTimeEnabled) {
        TimeMode = 2;
        return;
    }
    if (!bOnlyAdjustGameMode) {
        moGameTimes = CurrentMatch().Spielzeiten();
        ReloadGameTimes();
    }
    AppState = before == 2 ? 2 : 5;
}

void frmCounter::ReloadGameTimes(std::optional<int>, std::optional<int>, bool bReloadAllAction) {
    fillGameTimeGrid(grdGameTime, moGameTimes);
    if (bReloadAllAction && GetClockHost())
        GetClockHost()->UpdateAllActionGrids();
}

void frmCounter::LockForm() {
    const bool editable = CurrentMatch().Nr() > 0 && Vellacor_lib::CanSaveMatch(0);
    grdGameTime->setEnabled(editable);
}

void frmCounter::UpdateTimeViaState() {
    ++UpdateTimeViaStateCalls;
}

bool frmCounter::CheckTransferGameTimes(cGameTime&, bool*, bool, bool*) {
    return true;
}

int frmCounter::GetCurrentAutoTransfer() const {
    if (Vellacor_lib::GameTimeTransfer != Vellacor_lib::GameTimeTransferAutomatic)
        return 2;
    return chkTransferOnOff->isChecked() ? 1 : 2;
}

int frmCounter::GameOfToday() const {
    const QDateTime start = CurrentMatch().Anfang();
    const QDateTime now = Now();
    const QDateTime end = start.addSecs(6 * 3600);
    if (start.date() == now.date() && now < end)
        return 0;
    return now < end ? 1 : -1;
}

quint32 frmCounter::GetAdjustRealtimeBackcolor() const {
    if (Vellacor_lib::GameTimeInputType != Vellacor_lib::GameTimeInputStartStop)
        return 0xC0E0FF;
    // The stand-in's clock never runs.
    return chkAdjustRealtime->isChecked() ? 0xC0C0FF : 0x8000000F;
}

void frmCounter::AddGameTimeIncident(quint8 nActionType) {
    const qint32 status = CurrentMatch().Status();
    if (TimeMode == 2 || Vellacor_lib::GameTimeInputType != Vellacor_lib::GameTimeInputIncidents ||
        status == 0 || status > 11)
        return;
    if (!moGameTimes)
        moGameTimes = CurrentMatch().Spielzeiten();
    if (!moGameTimes)
        return;
    const qint16 period = Vellacor_lib::GetPeriodOfStatus(0, status);
    moGameTimes->Add(0, GameTimeIncident, -1, period, mdRealDateTime, static_cast<qint16>(status), 0,
                     cGameTime::ZeroDateText(), false, nActionType, 0, Vellacor_lib::NewGuid());
    ReloadGameTimes();
    if (GameTimesForm) {
        GameTimesForm->Action = nActionType;
        GameTimesForm->ReloadGameTimes();
    }
    if (ClockHost* host = GetClockHost()) {
        host->SetAllEventButtonColors();
        if (nActionType == GameActionHighlight)
            host->SetEventButtonColorTemporary(GameActionHighlight, true);
        host->SetLastEventTime(nActionType);
    }
}

frmGameTimes::frmGameTimes(QWidget* parent) : QWidget(parent) {
    makeToolWindow(this, "frmGameTimes");
    setProperty("Tag", QStringLiteral("2858"));
    auto* layout = new QVBoxLayout(this);
    chkTransferOnOff = NewControl<QCheckBox>(this, "chkTransferOnOff", 10708);
    layout->addWidget(chkTransferOnOff);
    grdGameTime = NewControl<DataGrid>(this, "grdGameTime");
    InitGameTimeGrid(grdGameTime);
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
    fillGameTimeGrid(grdGameTime, CounterForm ? CounterForm->moGameTimes : nullptr);
    if (bReloadAllActionGrids && GetClockHost())
        GetClockHost()->UpdateAllActionGrids();
}

void frmGameTimes::LockForm() {
    grdGameTime->setEnabled(CurrentMatch().Nr() > 0 && Vellacor_lib::CanSaveMatch(0));
}
