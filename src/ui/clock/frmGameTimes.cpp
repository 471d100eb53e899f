/*
 * Shows the clock window's game-time log in a grid, filtered by action type through a tab bar, and
 * lets the user attach the pending game time (msTime, mnPeriod, mnStatus) to a selected entry,
 * clear an entry's time, edit its real time, action and status, or mark it deleted or restored.
 * Init fills the status list, loads the grid, locks or unlocks the form and mirrors the transfer
 * switch. Selecting a row fills the event frame, and its buttons act on the matching cGameTime.
 * Each change is saved through SaveLog and then shown again through ReloadBothViews, which reloads
 * the clock window's grid before this one. The log itself is always reached through CounterForm,
 * so this window has nothing to show without a clock window.
 */
#include "ui/clock/frmGameTimes.h"

#include "clock/ClockHost.h"
#include "clock/ClockPresenter.h"
#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_db.h"
#include "events/cGameTime.h"
#include "events/cGameTimes.h"
#include "model/CodeTables.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"
#include "model/cStates.h"
#include "ui/FormHelpers.h"
#include "ui/LoadResStrings.h"
#include "ui/clock/ClockWindows.h"
#include "ui/widgets/DataGrid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>
#include <iterator>

using namespace Vellacor_lib;

namespace {

// Tab 0 is "All" and tabs 1 to 7 carry action types 1 to 7, so a tab's index equals the action
// type it filters.
constexpr int TabCount = 8;
// Index of the last entry in ColumnNames, the column that marks entries lying at an event's time.
constexpr int HasActionTimeColumn = 14;
// The grid's columns by name, in their order.
const char* const ColumnNames[] = {"Nr",           "ZeitTyp",      "ZeitC",         "Periode",
                                   "Zeit",         "Echtzeit",     "EchtzeitDatum", "Status",
                                   "LastStatusNr", "AktionsTyp",   "Transfered",    "LastUpdate",
                                   "IsDeleted",    "IsTransfered", "HasActionTime"};
// Real date and time as the EchtzeitDatum column and lblDateTime hold them; TimeFormat is the form
// used in txtTime and the Echtzeit column.
const QString DateTimeFormat = QStringLiteral("dd.MM.yyyy HH:mm:ss");
const QString TimeFormat = QStringLiteral("HH:mm:ss");

// Any non-zero number counts as deleted; an empty or non-numeric text reads as 0 and so as not
// deleted.
bool IsDeletedText(const QString& s) {
    return s.toInt() != 0;
}

// Read anew on each call, so it follows whichever clock window currently exists, and is null when
// there is none.
std::shared_ptr<cGameTimes> Log() {
    return CounterForm ? CounterForm->Clock().moGameTimes : nullptr;
}

} // namespace

// Assigning to Action goes through SetAction, so the filter and the selected tab move with it.
frmGameTimes::ActionMember& frmGameTimes::ActionMember::operator=(quint8 nAction) {
    m_owner->SetAction(nAction);
    return *this;
}

// Built hidden; ShowForEvent or a plain show brings it up later.
frmGameTimes::frmGameTimes(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmGameTimes"));
    setWindowFlags(FixedDialogFlags);
    setProperty("Tag", QStringLiteral("2857"));
    BuildControls();
    hide();
}

// Clears the global pointer only while it still refers to this window.
frmGameTimes::~frmGameTimes() {
    if (GameTimesForm == this)
        GameTimesForm = nullptr;
}

// Builds the tab bar, the grid, the event frame, the side buttons and the status bar with its
// transfer progress, then wires their signals.
void frmGameTimes::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    tbsOptions = NewControl<QTabBar>(this, "tbsOptions");
    tbsOptions->setExpanding(false);
    tbsOptions->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(tbsOptions);
    picOptions = NewControl<QWidget>(this, "picOptions");
    picOptions->setProperty("Index", 0);
    auto* page = new QVBoxLayout(picOptions);
    page->setContentsMargins(0, 0, 0, 0);
    grdGameTime = NewControl<DataGrid>(picOptions, "grdGameTime");
    grdGameTime->setMinimumSize(760, 240);
    page->addWidget(grdGameTime);
    layout->addWidget(picOptions, 1);

    auto* bottom = new QHBoxLayout;
    cmdDelete = NewControl<QPushButton>(this, "cmdDelete", 1080);
    cmdDelete->setEnabled(false);
    bottom->addWidget(cmdDelete, 0, Qt::AlignTop);

    fEvent = NewControl<QGroupBox>(this, "fEvent", 10698);
    auto* frame = new QGridLayout(fEvent);
    lblTime = NewControl<QLabel>(fEvent, "lblTime", 2848);
    cmdTimetMinus = NewControl<QPushButton>(fEvent, "cmdTimetMinus");
    cmdTimetMinus->setText(QStringLiteral("-"));
    txtTime = NewControl<QLineEdit>(fEvent, "txtTime");
    txtTime->setAlignment(Qt::AlignCenter);
    // Lets eventFilter see this box's focus changes and Enter key.
    txtTime->installEventFilter(this);
    cmdTimePlus = NewControl<QPushButton>(fEvent, "cmdTimePlus");
    cmdTimePlus->setText(QStringLiteral("+"));
    cmdSaveTime = NewControl<QPushButton>(fEvent, "cmdSaveTime");
    cmdSaveTime->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    lblActionType = NewControl<QLabel>(fEvent, "lblActionType", 2861);
    cboActionType = NewControl<QComboBox>(fEvent, "cboActionType");
    cboActionType->setEditable(true);
    lblLastStatus = NewControl<QLabel>(fEvent, "lblLastStatus", 5016);
    cboStatus = NewControl<QComboBox>(fEvent, "cboStatus");
    cboStatus->setEditable(true);
    cboStatus->setMinimumContentsLength(18);
    lblDateTime = NewControl<QLabel>(fEvent, "lblDateTime");
    lblDateTime->hide();
    frame->addWidget(lblTime, 0, 0, 1, 4);
    frame->addWidget(cmdTimetMinus, 1, 0);
    frame->addWidget(txtTime, 1, 1);
    frame->addWidget(cmdTimePlus, 1, 2);
    frame->addWidget(cmdSaveTime, 1, 3);
    frame->addWidget(lblActionType, 2, 0, 1, 2);
    frame->addWidget(cboActionType, 2, 2, 1, 2);
    frame->addWidget(lblLastStatus, 3, 0, 1, 2);
    frame->addWidget(cboStatus, 3, 2, 1, 2);
    frame->addWidget(lblDateTime, 4, 0, 1, 4);
    bottom->addWidget(fEvent, 1);

    auto* right = new QVBoxLayout;
    cmdRemove = NewControl<QPushButton>(this, "cmdRemove", 2860);
    cmdAssign = NewControl<QPushButton>(this, "cmdAssign", 2859);
    // Enter elsewhere presses assign; in txtTime the event filter takes Enter first.
    cmdAssign->setDefault(true);
    cmdAssign->setAutoDefault(true);
    chkTransferOnOff = NewControl<QCheckBox>(this, "chkTransferOnOff");
    chkTransferOnOff->setText(QStringLiteral("Transfer ON"));
    chkTransferOnOff->setChecked(true);
    right->addWidget(cmdRemove);
    right->addWidget(cmdAssign);
    right->addWidget(chkTransferOnOff);
    right->addStretch(1);
    bottom->addLayout(right);
    layout->addLayout(bottom);

    sbGameTimes = NewControl<QStatusBar>(this, "sbGameTimes");
    sbGameTimes->setSizeGripEnabled(false);
    pbTransfer = NewControl<QProgressBar>(sbGameTimes, "pbTransfer");
    pbTransfer->setMaximumWidth(80);
    pbTransfer->setTextVisible(false);
    sbGameTimes->addPermanentWidget(pbTransfer);
    layout->addWidget(sbGameTimes);

    // Everything stays disabled until LockForm and UpdateButtons find a selected row in an
    // unlocked form.
    for (QPushButton* b : {cmdDelete, cmdRemove, cmdAssign, cmdSaveTime, cmdTimePlus, cmdTimetMinus})
        b->setEnabled(false);

    // Form_Load rebuilds the tabs under a signal blocker so this handler does not reload during
    // the build.
    connect(tbsOptions, &QTabBar::currentChanged, this, [this]() { tbsOptions_Click(); });
    connect(cmdAssign, &QPushButton::clicked, this, &frmGameTimes::cmdAssign_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmGameTimes::cmdRemove_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmGameTimes::cmdDelete_Click);
    connect(cmdSaveTime, &QPushButton::clicked, this, &frmGameTimes::cmdSaveTime_Click);
    connect(cmdTimePlus, &QPushButton::clicked, this, &frmGameTimes::cmdTimePlus_Click);
    connect(cmdTimetMinus, &QPushButton::clicked, this, &frmGameTimes::cmdTimetMinus_Click);
    connect(chkTransferOnOff, &QCheckBox::clicked, this, &frmGameTimes::chkTransferOnOff_Click);
    // A click or a move by the keyboard selects the row; a double click assigns.
    const auto selectCurrent = [this]() {
        // mbSelecting is set while SelectGridRow moves the current row itself, so the rowColChange
        // that move emits does not select the row a second time.
        if (!mbSelecting && grdGameTime->currentRow() >= 0 && grdGameTime->currentRow() < grdGameTime->rows())
            SelectGridRow(grdGameTime->currentRow());
    };
    connect(grdGameTime, &DataGrid::click, this, selectCurrent);
    connect(grdGameTime, &DataGrid::rowColChange, this, selectCurrent);
    // A double click does nothing while assigning is not possible for the row.
    connect(grdGameTime, &DataGrid::dblClick, this, [this]() {
        if (cmdAssign->isEnabled())
            cmdAssign_Click();
    });
    // The handler cancels the grid's own delete and asks to toggle the entry instead.
    connect(grdGameTime, &DataGrid::beforeDelete, this, &frmGameTimes::grdGameTime_BeforeDelete);
    // The window sees the keys before its controls (Ctrl+Tab).
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// mbLoading stays set for the whole load, so Form_Paint leaves the tab choice alone until the tabs
// exist.
void frmGameTimes::Form_Load() {
    mbLoading = true;
    try {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            adjustSize();
            const QRect r = screen->availableGeometry();
            // Centres vertically and puts the window a quarter of its width right of centre; for
            // example an 800 wide window on a 1920 wide screen lands at x = 560 + 200 = 760.
            move((r.width() - width()) / 2 + width() / 4, (r.height() - height()) / 2);
        }
        LoadResStrings(this);
        cmdTimetMinus->setToolTip(LoadResString(2824));
        cmdTimePlus->setToolTip(LoadResString(2825));
        cmdSaveTime->setToolTip(LoadResString(1030));
        // The clock window's grid: its columns, style sets (without their text colour) and font.
        const DataGrid* clockGrid = CounterForm ? CounterForm->grdGameTime : nullptr;
        InitGameTimeGrid(grdGameTime, clockGrid ? clockGrid->font().family() : font().family());
        // The transfer run's record line and progress, as the clock window shows them. The connection
        // holds the clock it was made with: it ends with that clock, whichever clock window comes later.
        if (CounterForm) {
            const ClockPresenter* presenter = &CounterForm->Clock().presenter();
            // Each change of the presenter copies the transfer text to the status bar (only when
            // it differs, so the message is not reset) and the progress to the bar.
            connect(presenter, &ClockPresenter::changed, this, [this, presenter]() {
                const ClockPresenter::View& v = presenter->view();
                if (sbGameTimes->currentMessage() != v.transferText)
                    sbGameTimes->showMessage(v.transferText);
                pbTransfer->setValue(v.transferProgress);
            });
        }
        if (clockGrid) {
            // Each set is a copy, so resetting its foreground colour leaves the clock grid's sets
            // unchanged.
            for (GridStyleSet set : clockGrid->styleSets()) {
                set.fore.reset();
                grdGameTime->addStyleSet(set);
            }
            for (int c = 0; c < grdGameTime->columnCount() && c < clockGrid->columnCount(); ++c)
                grdGameTime->setColumnCaption(c, clockGrid->columnCaption(c));
        }
        // Col() looks columns up by these names, so every Col call depends on this naming having
        // run.
        for (int c = 0; c < grdGameTime->columnCount() && c < int(std::size(ColumnNames)); ++c)
            grdGameTime->setColumnName(c, QLatin1String(ColumnNames[c]));
        // The caption is the first letter of the assign button's text.
        grdGameTime->setColumnCaption(HasActionTimeColumn, LoadResString(2859).left(1));
        grdGameTime->setColumnVisible(HasActionTimeColumn, true);
        grdGameTime->setColumnWidth(HasActionTimeColumn, 300);
        grdGameTime->setColumnAlignment(HasActionTimeColumn, Qt::AlignHCenter | Qt::AlignVCenter);
        // Cells cannot be edited in the grid; changes come only through the event frame.
        for (int c = 0; c < grdGameTime->columnCount(); ++c)
            grdGameTime->setColumnLocked(c, true);
        grdGameTime->setAllowDelete(true);
        mnActionFilter = Action;
        {
            const QSignalBlocker block(tbsOptions);
            while (tbsOptions->count() > 0)
                tbsOptions->removeTab(0);
            tbsOptions->addTab(QStringLiteral("All"));
            // For k = 2 to 8 the caption is action type k - 1, keeping tab index equal to the
            // action type.
            for (int k = 2; k <= TabCount; ++k)
                tbsOptions->addTab(ActionTypeList.Item(qint16(k - 1)));
            tbsOptions->setCurrentIndex(mnActionFilter);
        }
        fEvent->setTitle(LoadResString(10698));
        UpdateGridCaption();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmGameTimes: Form_Load"), e);
    }
    mbLoading = false;
}

// Writes m_value directly, because assigning to Action would call SetAction again; selecting a
// different tab also emits currentChanged and so reloads through tbsOptions_Click.
void frmGameTimes::SetAction(quint8 nAction) {
    Action.m_value = nAction;
    mnActionFilter = nAction;
    SelectTab(nAction);
}

void frmGameTimes::SelectTab(int index) {
    if (index >= 0 && index < tbsOptions->count())
        tbsOptions->setCurrentIndex(index);
}

void frmGameTimes::tbsOptions_Click() {
    // With no tabs the index is -1, which is clamped to 0, the unfiltered view.
    mnActionFilter = qint16(qMax(0, tbsOptions->currentIndex()));
    ClearEventFields();
    // Reloads only this grid; the other action grids are not refreshed for a mere filter change.
    ReloadGameTimes(std::nullopt, mnActionFilter, false);
}

// The status list must be filled before reloading, because selecting a row sets cboStatus from the
// row's status text.
void frmGameTimes::Init() {
    FillStatusList();
    ReloadGameTimes();
    LockForm();
    UpdateChkTransfer();
}

void frmGameTimes::FillStatusList() {
    cboStatus->clear();
    // The host's status texts win; the database's state names are read only when the host gives
    // none.
    const QStringList mainTexts = GetClockHost() ? GetClockHost()->StatusTexts() : QStringList();
    if (!mainTexts.isEmpty()) {
        cboStatus->addItems(mainTexts);
        return;
    }
    // Without a usable database there are no status names to read (start-up has said so once already).
    if (!Vellacor_lib::DatabaseUsable())
        return;
    try {
        const cStates states;
        for (const auto& state : states.NewEnum())
            cboStatus->addItem(state->Bezeichnung());
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmGameTimes: FillStatusList"), e);
    }
}

// Rebuilds the grid from the log, sorted by time, with filter 0 meaning every action type. The row
// to select is nSelectedNr if given, otherwise the entry found at msTime.
void frmGameTimes::ReloadGameTimes(std::optional<int> nSelectedNr, std::optional<int> nActionFilter,
                                   bool bReloadAllActionGrids) {
    try {
        const int filter = nActionFilter.value_or(mnActionFilter);
        grdGameTime->setRedraw(false);
        grdGameTime->removeAll();
        grdGameTime->clearSelection();
        const std::shared_ptr<cGameTimes> log = Log();
        int selectedNr = -1;
        int selectedRow = -1;
        if (log) {
            log->SortByTime();
            if (nSelectedNr) {
                selectedNr = *nSelectedNr;
            } else if (!msTime.isEmpty()) {
                // A hit needs p > 0 and an entry of the filtered type; for example with filter 3
                // an entry at msTime of action type 3 is selected by its Nr.
                const qint32 p = log->GetIndexByTime(msTime, -1, GameTimeIncident, filter > 0 ? filter : -1);
                if (p > 0 && (filter == 0 || log->Item(p)->AktionsTyp() == filter))
                    selectedNr = log->Item(p)->Nr();
            }
            for (const auto& gt : log->NewEnum()) {
                if (filter == 0 || gt->AktionsTyp() == filter)
                    AddGridRow(GameTimeGridRow(*gt));
                if (gt->Nr() == selectedNr)
                    selectedRow = grdGameTime->rows() - 1;
            }
        }
        grdGameTime->setRedraw(true);
        // An entry number of 0 or below is never selected; without a selection only the buttons
        // are updated.
        if (selectedNr > 0 && selectedRow >= 0)
            SelectGridRow(selectedRow);
        else
            UpdateButtons();
        UpdateGridCaption();
        // Only callers that changed the log ask for every action grid to be refreshed.
        if (bReloadAllActionGrids)
            if (ClockHost* host = GetClockHost())
                host->UpdateAllActionGrids();
    } catch (const std::exception& e) {
        // Turns redraw back on, so an exception does not leave the grid frozen.
        grdGameTime->setRedraw(true);
        LogWrite(QStringLiteral("frmGameTimes: ReloadGameTimes"), e);
    }
}

// Copies the row and fills its HasActionTime cell, so the fields must already reach that column.
void frmGameTimes::AddGridRow(const QStringList& fields) {
    QStringList row = fields;
    // An entry without a game time stands at no event's time.
    const qint16 time = TimeToMmssOrNone(row.value(Col("Zeit")));
    // "X" when the entry's game time matches an action time of the current match; a row with no
    // game time stays blank.
    row[Col("HasActionTime")] =
        time >= 0 && CurrentMatch().HasActionTime(time, 0) ? QStringLiteral("X") : QString();
    grdGameTime->addRow(row);
}

// For example 12 rows give the caption text followed by " (12)".
void frmGameTimes::UpdateGridCaption() {
    grdGameTime->setCaption(LoadResString(2857) + QStringLiteral(" (") +
                            QString::number(grdGameTime->rows()) + QLatin1Char(')'));
}

int frmGameTimes::Col(const char* name) const {
    return grdGameTime->columnIndex(QLatin1String(name));
}

// Only the first selected row counts; none, or one beyond the row count, gives -1.
int frmGameTimes::SelectedRow() const {
    const QList<int> rows = grdGameTime->selectedRows();
    return rows.isEmpty() || rows.first() >= grdGameTime->rows() ? -1 : rows.first();
}

void frmGameTimes::ClearGridSelection() {
    grdGameTime->clearSelection();
    UpdateButtons();
    ClearEventFields();
}

void frmGameTimes::ClearEventFields() {
    txtTime->clear();
    lblDateTime->clear();
    mdDateTime = QDateTime();
    cboActionType->setCurrentText(QString());
    cboStatus->setCurrentText(QString());
}

// Clearing first empties the event fields, then the current row, the selection and the frame are
// set anew from the row's cells.
void frmGameTimes::SelectGridRow(int row) {
    if (row < 0 || row >= grdGameTime->rows())
        return;
    mbSelecting = true;
    ClearGridSelection();
    grdGameTime->setCurrentRow(row);
    grdGameTime->selectRow(row);
    mbSelecting = false;
    UpdateButtons();
    ShowDateTime(QDateTime::fromString(grdGameTime->text(row, Col("EchtzeitDatum")), DateTimeFormat));
    // The action list depends on the entry's time type, so it is refilled before the action text
    // is set.
    frmCounter::FillActions(cboActionType, GetGameTimeType(grdGameTime->text(row, Col("ZeitTyp"))));
    cboActionType->setCurrentText(grdGameTime->text(row, Col("AktionsTyp")));
    cboStatus->setCurrentText(grdGameTime->text(row, Col("Status")));
}

// An invalid date empties both the label and the time box.
void frmGameTimes::ShowDateTime(const QDateTime& d) {
    mdDateTime = d;
    lblDateTime->setText(d.isValid() ? d.toString(DateTimeFormat) : QString());
    txtTime->setText(d.isValid() ? d.toString(TimeFormat) : QString());
}

void frmGameTimes::UpdateButtons() {
    const int row = SelectedRow();
    bool assign = false;
    bool remove = false;
    if (!mbLocked && row >= 0) {
        const qint16 action = ActionTypeOfName(grdGameTime->text(row, Col("AktionsTyp")));
        // Heartbeat and status entries can be neither assigned nor freed of their time.
        const bool assignable = action != GameActionHeartbeat && action != GameActionStatus;
        // Removing needs a game time on the row; "-" marks a row without one.
        remove = assignable && grdGameTime->text(row, Col("Zeit")) != QLatin1String("-");
        // Assigning also needs a pending game time in msTime.
        assign = assignable && !msTime.isEmpty();
    }
    cmdAssign->setEnabled(assign);
    cmdRemove->setEnabled(remove);
    cmdDelete->setEnabled(!mbLocked && row >= 0);
    // The delete button offers restoring (2871) on a deleted row and deleting (1080) otherwise.
    cmdDelete->setText(
        LoadResString(row >= 0 && IsDeletedText(grdGameTime->text(row, Col("IsDeleted"))) ? 2871 : 1080));
}

void frmGameTimes::LockForm() {
    // Editing is open only for a saved match (Nr > 0) that CanSaveMatch(0) allows.
    mbLocked = !(CurrentMatch().Nr() > 0 && CanSaveMatch(0));
    for (QWidget* w :
         std::initializer_list<QWidget*>{grdGameTime, fEvent, cmdAssign, cmdDelete, cmdRemove, cmdSaveTime,
                                         cmdTimePlus, cmdTimetMinus, txtTime, cboActionType, cboStatus})
        w->setEnabled(!mbLocked);
    UpdateButtons();
}

void frmGameTimes::UpdateChkTransfer() {
    if (!CounterForm)
        return;
    const QCheckBox* clock = CounterForm->chkTransferOnOff;
    // Mirroring must not emit the box's own signals while its state is copied.
    const QSignalBlocker block(chkTransferOnOff);
    chkTransferOnOff->setChecked(clock->isChecked());
    chkTransferOnOff->setText(clock->text());
    chkTransferOnOff->setToolTip(clock->toolTip());
    chkTransferOnOff->setEnabled(clock->isEnabled());
}

void frmGameTimes::chkTransferOnOff_Click() {
    // The clock window's switch takes the value through its own click, which runs its handling.
    if (CounterForm && CounterForm->chkTransferOnOff->isChecked() != chkTransferOnOff->isChecked())
        CounterForm->chkTransferOnOff->click();
    UpdateChkTransfer();
}

// Sets the title (2858 with the entry text while a period is set) and, once loaded, picks the tab
// that shows the entry at msTime.
void frmGameTimes::Form_Paint() {
    QString caption = LoadResString(2857);
    if (mnPeriod > 0) {
        caption = LoadResString(2858);
        if (!msForEntry.isEmpty())
            caption += QStringLiteral(": ") + msForEntry;
    }
    setWindowTitle(caption);
    if (!mbLoading) {
        const std::shared_ptr<cGameTimes> log = Log();
        if (msTime.isEmpty() || !log) {
            SelectTab(mnActionFilter);
        } else {
            const qint32 p = log->GetIndexByTime(msTime);
            if (p > 0) {
                // The entry found at msTime is of another type than the filter, so the unfiltered
                // tab is chosen to keep it visible.
                if (log->Item(p)->AktionsTyp() != mnActionFilter)
                    SelectTab(0);
            } else {
                qint32 nof = 0;
                // With no entry at msTime, the filter stays when some entry of that type is still
                // unassigned, otherwise the unfiltered tab is shown.
                SelectTab(log->GetFirstNotAssignedType(GameTimeIncident, mnActionFilter, true, nof) > 0
                              ? mnActionFilter
                              : 0);
            }
        }
    }
    UpdateButtons();
}

// A window already on screen is reopened modally for this event and then shown again with its
// mbIsShow kept; a permanent window is only raised; otherwise it runs modally.
void frmGameTimes::ShowForEvent() {
    if (isVisible()) {
        // The window on screen serves this event modally and is given back as it was.
        const bool permanent = mbIsShow;
        hide();
        exec();
        mbIsShow = permanent;
        show();
    } else if (mbIsShow) {
        show();
        raise();
        activateWindow();
    } else {
        exec();
    }
}

void frmGameTimes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Paint();
}

// Returns false only without a selected row or when the user declines removing; a number not found
// in the log still reloads both views and returns true.
bool frmGameTimes::AssignGameTime(bool bAssign) {
    const int row = SelectedRow();
    if (row < 0) {
        MsgBox(LoadResString(5001), vbExclamation | vbOKOnly);
        return false;
    }
    if (!bAssign && MsgBox(LoadResString(2867), vbQuestion | vbYesNo) != vbYes)
        return false;
    const int nr = grdGameTime->text(row, Col("Nr")).toInt();
    const std::shared_ptr<cGameTimes> log = Log();
    if (nr > 0 && log) {
        const qint32 p = log->GetIndex(nr);
        if (p > 0) {
            const std::shared_ptr<cGameTime> entry = log->Item(p);
            if (bAssign) {
                entry->setZeit(TimeToMmss(msTime));
                entry->setPeriodeNr(mnPeriod);
                entry->setStatus(mnStatus);
                // An entry with no action type takes the pending Action; an existing type is kept.
                if (entry->AktionsTyp() == GameActionNone)
                    entry->setAktionsTyp(Action);
            } else {
                // -1 clears the entry's game time.
                entry->setZeit(-1);
                if (mnActionFilter == 0 || msTime.isEmpty())
                    if (ClockHost* host = GetClockHost())
                        host->UpdateAllActionGrids();
            }
            // The transfer state is checked only when game times are transferred automatically.
            SaveLog(p, GameTimeTransfer == GameTimeTransferAutomatic);
            HasChanged = true;
        }
    }
    ReloadBothViews(nr);
    return true;
}

// The caller has to pass a log position that exists, since the log and its entry are used without
// a check; the entry is checked for transfer, deleted entries are removed and the log is saved
// under the current match number.
void frmGameTimes::SaveLog(int nIndex, bool bCheckTransferState) {
    const std::shared_ptr<cGameTimes> log = Log();
    if (CounterForm)
        CounterForm->CheckTransferGameTimes(*log->Item(nIndex));
    log->RemoveDeleted(bCheckTransferState);
    log->Save(CurrentMatch().Nr());
}

// The clock window is reloaded first, then this grid together with every action grid.
void frmGameTimes::ReloadBothViews(std::optional<int> nSelectedNr) {
    if (CounterForm)
        CounterForm->ReloadGameTimes(nSelectedNr);
    ReloadGameTimes(nSelectedNr, mnActionFilter, true);
}

void frmGameTimes::cmdAssign_Click() {
    // The window closes only after a successful assignment.
    if (AssignGameTime(true))
        hide();
}

void frmGameTimes::cmdRemove_Click() {
    AssignGameTime(false);
}

// Moves the shown real time; for example "10:15:30" shifted by 5 gives "10:15:35", and addSecs
// carries over midnight into the date.
void frmGameTimes::ShiftEventTime(int nSeconds) {
    const QDateTime d = QDateTime::fromString(lblDateTime->text(), DateTimeFormat);
    if (!d.isValid())
        return;
    ShowDateTime(d.addSecs(nSeconds));
}

void frmGameTimes::txtTime_GotFocus() {
    if (SelectedRow() < 0)
        ClearEventFields();
}

// Nothing happens while the box still shows the label's time; otherwise the typed time is
// formatted and joined with the label's date.
void frmGameTimes::txtTime_LostFocus() {
    const QDateTime current = QDateTime::fromString(lblDateTime->text(), DateTimeFormat);
    const QString shown = current.isValid() ? current.toString(TimeFormat) : QString();
    if (txtTime->text() == shown)
        return;
    const QString typed = FormatClockTime(txtTime->text());
    txtTime->setText(typed);
    const QDateTime candidate = QDateTime::fromString(
        current.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') + typed, DateTimeFormat);
    // Without a shown date (no row selected) only the box text changes, and mdDateTime stays
    // empty.
    if (current.isValid() && candidate.isValid()) {
        mdDateTime = candidate;
        lblDateTime->setText(candidate.toString(DateTimeFormat));
    }
}

// The states list is loaded on first use and kept; the caller treats -1 as a text naming no
// status.
qint32 frmGameTimes::StatusOfText(const QString& sText) {
    if (!moStates)
        moStates = std::make_unique<cStates>();
    return moStates->GetNrByShownText(sText);
}

// Reads the event frame and writes it first to the grid row, then to the log entry, saves, reloads
// and clears the frame.
void frmGameTimes::cmdSaveTime_Click() {
    try {
        const int row = SelectedRow();
        if (row < 0)
            return;
        const QDateTime d = QDateTime::fromString(lblDateTime->text(), DateTimeFormat);
        const quint8 action = quint8(ActionTypeOfName(cboActionType->currentText()));
        qint32 status = StatusOfText(cboStatus->currentText());
        qint16 period = 0;
        if (status == -1) {
            // A text that names no status (an overtime's "(n)", the separator, typed text) keeps the entry's
            // status and with it its period.
            status = grdGameTime->text(row, Col("LastStatusNr")).toInt();
            period = qint16(grdGameTime->text(row, Col("Periode")).toInt());
        } else {
            period = GetPeriodOfStatus(1, status);
        }
        if (!d.isValid())
            return;
        // Fixed indexes follow ColumnNames: 5 Echtzeit, 6 EchtzeitDatum, 9 AktionsTyp, 7 Status, 8
        // LastStatusNr, 3 Periode.
        grdGameTime->setCellValue(row, 5, d.toString(TimeFormat));
        grdGameTime->setCellValue(row, 6, d.toString(DateTimeFormat));
        grdGameTime->setCellValue(row, 9, cboActionType->currentText());
        grdGameTime->setCellValue(row, 7, cboStatus->currentText());
        grdGameTime->setCellValue(row, 8, QString::number(status));
        grdGameTime->setCellValue(row, 3, QString::number(period));
        const std::shared_ptr<cGameTimes> log = Log();
        const qint32 p = log ? log->GetIndex(grdGameTime->text(row, Col("Nr")).toInt()) : -1;
        // When the entry is not in the log, the grid row keeps the new values but nothing is
        // saved.
        if (p <= 0)
            return;
        const std::shared_ptr<cGameTime> entry = log->Item(p);
        entry->setRealZeit(d);
        entry->setAktionsTyp(action);
        entry->setStatus(qint16(status));
        entry->setPeriodeNr(period);
        SaveLog(p, GameTimeTransfer == GameTimeTransferAutomatic);
        ReloadBothViews(std::nullopt);
        ClearEventFields();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmGameTimes: cmdSaveTime_Click"), e);
    }
}

void frmGameTimes::cmdDelete_Click() {
    if (SelectedRow() < 0) {
        MsgBox(LoadResString(5001), vbExclamation | vbOKOnly);
        return;
    }
    AskToggleCurrentEntry();
}

// Setting cancel keeps the grid from removing the row itself.
void frmGameTimes::grdGameTime_BeforeDelete(bool& cancel) {
    // The grid never removes a row by itself.
    cancel = true;
    try {
        AskToggleCurrentEntry();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmGameTimes: grdGameTime_BeforeDelete"), e);
    }
}

void frmGameTimes::AskToggleCurrentEntry() {
    const int row = grdGameTime->currentRow();
    if (row < 0 || row >= grdGameTime->rows())
        return;
    // A deleted row is asked about restoring (2872), any other about deleting (5006).
    const int question = IsDeletedText(grdGameTime->text(row, Col("IsDeleted"))) ? 2872 : 5006;
    if (MsgBox(LoadResString(question), vbQuestion | vbYesNo) == vbYes)
        ToggleEntryDeleted(grdGameTime->text(row, Col("Nr")).toInt());
}

void frmGameTimes::ToggleEntryDeleted(int rNr) {
    const std::shared_ptr<cGameTimes> log = Log();
    if (grdGameTime->rows() == 0 || rNr <= 0 || !log)
        return;
    const qint32 p = log->GetIndex(rNr);
    if (p <= 0)
        return;
    const std::shared_ptr<cGameTime> entry = log->Item(p);
    const bool deleted = !entry->IsDeleted();
    entry->setIsDeleted(deleted);
    // A deleted entry is to be deleted; a restored one is changed, so it is sent again as not deleted.
    entry->setChanged(deleted ? csDelete : csChanged);
    const bool statusEntry = entry->AktionsTyp() == GameActionStatus;
    SaveLog(p, true);
    // The entry number to select after the reload: for rNr 5 with 10 entries it is 4, for rNr 12
    // with 10 entries it is 10, and it never goes below 1.
    const int next = qMax(1, rNr > log->Count() ? int(log->Count()) : rNr - 1);
    ReloadBothViews(next);
    // A status entry changes the status history, so the host's status bar is set again, here with
    // generating turned off.
    if (statusEntry)
        if (ClockHost* host = GetClockHost()) {
            bool generate = false;
            host->SetStatusBar(generate);
        }
}

void frmGameTimes::reject() {
    // Escape acts as the close box.
    mbIsShow = false;
    hide();
}

void frmGameTimes::closeEvent(QCloseEvent* event) {
    // The user's close hides the window; the program's own end deletes it.
    event->ignore();
    mbIsShow = false;
    hide();
}

// Ctrl+Tab moves to the next tab and wraps from the last to 0; qMax keeps the modulo away from
// zero when there are no tabs.
bool frmGameTimes::Form_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift) {
    if (KeyCode != Qt::Key_Tab || Shift != Qt::ControlModifier)
        return false;
    SelectTab((tbsOptions->currentIndex() + 1) % qMax(1, tbsOptions->count()));
    return true;
}

// Installed on the window's children, so Ctrl+Tab works from any control, and on txtTime for its
// focus and Enter handling.
bool frmGameTimes::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (Form_KeyDown(key->key(), key->modifiers()))
            return true;
        // Enter in the time box takes the typed time; it does not press "Zuweisen".
        if (watched == txtTime && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            txtTime_LostFocus();
            return true;
        }
    } else if (watched == txtTime && event->type() == QEvent::FocusIn) {
        txtTime_GotFocus();
    } else if (watched == txtTime && event->type() == QEvent::FocusOut) {
        txtTime_LostFocus();
    }
    return QDialog::eventFilter(watched, event);
}
