/*
 * Builds and runs the game clock window. The constructor creates the GameClock and GameTimeSender
 * and lays out the controls. Form_Load localises the controls, creates the clock's timers and
 * places the window. ApplyPresenter then copies each change of the clock's presenter onto this
 * window's controls, the owner's toolbar twins and the assignment dialog's switch. The free
 * functions set up and fill the game-time grids: InitGameTimeGrid defines columns and style sets,
 * GameTimeGridRow turns an entry into its 15 cells, and SetGridStyles picks each row's style sets
 * back from those cells. User clicks are forwarded to the clock or the sender.
 */
#include "ui/clock/frmCounter.h"

#include "clock/ClockHost.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/Steps.h"
#include "core/Vellacor_lib_general.h"
#include "db/cDB.h"
#include "events/cGameTime.h"
#include "events/cGameTimes.h"
#include "model/CodeTables.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"
#include "model/cState.h"
#include "model/cStates.h"
#include "ui/FormHelpers.h"
#include "ui/LoadResStrings.h"
#include "ui/clock/ClockToolbarTwins.h"
#include "ui/clock/ClockWindows.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/GridText.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

using namespace Vellacor_lib;

namespace {

// A style set's name is a base name plus these suffixes, Strike before Changed, for example
// "Locked" + "StrikeTrough" + "Changed". InitGameTimeGrid registers the names and SetGridStyles
// builds them, so the two must compose them the same way.
const QString ChangedSuffix = QStringLiteral("Changed");
const QString StrikeSuffix = QStringLiteral("StrikeTrough");
const QString NotSetSuffix = QStringLiteral("NotSet");
const QString LockedBase = QStringLiteral("Locked");

// Column 1 of the grid shows this word, and the style sets of time types 1 to 4 are named after
// it.
QString Word(int type) {
    return GetTimeTypeWord(type);
}

} // namespace

// Compares before setting because setting a style sheet makes Qt restyle the widget, and
// ApplyPresenter calls this on every presenter change.
void SetBackgroundColor(QWidget* w, quint32 bbggrr) {
    const QString css = QStringLiteral("background-color: %1;").arg(vbColor(bbggrr).name());
    if (w->styleSheet() != css)
        w->setStyleSheet(css);
}

// Sets up a 15-column read-only game-time grid. Stored widths are widened to fit the longest
// action name, status name and caption. Four style sets are registered per base, and the row
// styler is installed.
void InitGameTimeGrid(DataGrid* grid, const QString& fontFamily) {
    // Captions by number; 0 = none.
    static const int captions[15] = {2134, 2856, 2100,  2101,  2102, 2814, 0, 5016,
                                     0,    2861, 20301, 20302, 0,    0,    0};
    // Widths in twips of the shown columns.
    static const int widths[15] = {450, 1150, 700, 300, 700, 950, 0, 1500, 0, 1000, 300, 1900, 0, 0, 0};
    grid->setColumnCount(15);
    grid->setReadOnly(true);
    for (int c = 0; c < 15; ++c) {
        const int res = captions[c];
        grid->setColumnCaption(c, res > 0 ? LoadResString(res) : QString());
        // A column whose caption number is 0 is hidden. SetGridStyles still reads the hidden
        // columns 12 and 13 for the deleted and transferred flags.
        grid->setColumnVisible(c, res != 0);
        grid->setColumnLocked(c, true);
        // Columns with a stored width of 0 keep the grid's default width.
        if (widths[c] > 0)
            grid->setColumnWidth(c, widths[c]);
    }
    QFont plain = grid->font();
    if (!fontFamily.isEmpty()) {
        grid->setFontFamily(fontFamily);
        plain.setFamily(fontFamily);
    }
    // The action column takes the longest action name ("Start/Stopp" …) whole.
    const QFontMetrics metrics(plain);
    int action = 0;
    // Example: a 100 px name gives 112 px, converted to twips; the stored 1000 twips stay if they
    // are larger.
    for (const QString& name : Vellacor_lib::ActionTypeList.Items())
        action = std::max(action, metrics.horizontalAdvance(name) + 12);
    grid->setColumnWidth(9, std::max(widths[9], pxToTwips(action, grid)));
    // The status column takes the longest status name whole, with an overtime's number after it.
    if (DB().IsOpen()) {
        int status = 0;
        for (const auto& state : cStates().NewEnum())
            status = std::max(status, metrics.horizontalAdvance(state->Name + QStringLiteral(" (9)")) + 12);
        grid->setColumnWidth(7, std::max(widths[7], pxToTwips(status, grid)));
    }
    // A caption longer in the running language than its stored width widens its column.
    const QFontMetrics header(grid->view()->horizontalHeader()->font());
    // Only columns with a stored width are checked, and a column only grows: the larger of its
    // current width and its caption width plus 10 px wins.
    for (int c = 0; c < 15; ++c)
        if (widths[c] > 0)
            grid->setColumnWidth(
                c, std::max(grid->columnWidth(c),
                            pxToTwips(header.horizontalAdvance(grid->columnCaption(c)) + 10, grid)));
    QFont italic = plain;
    italic.setItalic(true);
    QFont strike = plain;
    strike.setStrikeOut(true);
    QFont strikeItalic = strike;
    strikeItalic.setItalic(true);
    struct Base {
        QString name;
        std::optional<QColor> back;
        bool changedHasBack;
        std::optional<QColor> fore;
    };
    // Each base gets four sets: plain, Changed (italic), StrikeTrough (struck out) and both
    // combined. For the first two bases, the Changed variants carry no background.
    const Base bases[] = {
        {Word(1), vbColor(0x80FF80), false, std::nullopt},
        {Word(2), vbColor(0x8080FF), false, std::nullopt},
        {Word(3), vbColor(0xC0E0FF), true, std::nullopt},
        {Word(3) + NotSetSuffix, vbColor(0xC0C0FF), true, std::nullopt},
        {Word(4), vbColor(0x80FFFF), true, std::nullopt},
        {LockedBase, vbColor(0xC0C0C0), true, vbColor(0x828282)},
    };
    for (const Base& b : bases) {
        const auto changedBack = b.changedHasBack ? b.back : std::nullopt;
        grid->addStyleSet({b.name, b.fore, b.back, std::nullopt});
        grid->addStyleSet({b.name + ChangedSuffix, b.fore, changedBack, italic});
        grid->addStyleSet({b.name + StrikeSuffix, b.fore, b.back, strike});
        grid->addStyleSet({b.name + StrikeSuffix + ChangedSuffix, b.fore, changedBack, strikeItalic});
    }
    // The styler runs SetGridStyles for each row, so each row is styled from its own cell texts.
    grid->setRowStyler([grid](int row) { SetGridStyles(grid, row); });
}

// Converts a stored timestamp to dd.MM.yyyy HH:mm:ss. Empty input gives an empty string. Blank
// text, "-", the zero-date text, or midnight on 1899-12-30 give "-". Text that neither format
// reads comes back cut to 19 characters. Only the first 19 characters are parsed, so fractional
// seconds or a zone after them do not stop a match.
QString GetDateFromIso(const QString& sDate) {
    if (sDate.isEmpty())
        return QString();
    const QString s = sDate.trimmed();
    if (s.isEmpty() || s == QLatin1String("-") || s == cGameTime::ZeroDateText())
        return QStringLiteral("-");
    for (const char* f : {"yyyy-MM-dd'T'HH:mm:ss", "yyyy-MM-dd HH:mm:ss"}) {
        const QDateTime d = QDateTime::fromString(s.left(19), QLatin1String(f));
        if (d.isValid()) {
            if (d.date() == QDate(1899, 12, 30) && d.time() == QTime(0, 0))
                return QStringLiteral("-");
            return d.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        }
    }
    return s.left(19);
}

// Builds the 15 cells in column order. Column 4 holds the absolute time and column 2 its countdown
// form, both "-" when no time is set. The status text needs the clock window, so it stays empty
// while CounterForm is null.
QStringList GameTimeGridRow(const cGameTime& gt) {
    const QString abs = MmssToTimeOrDash(QString::number(gt.Zeit()));
    const QString cd = abs == QLatin1String("-")
                           ? abs
                           : AbsoluteToCountdownTime(abs, !GameClock::IsRunningPeriod(gt.Status()));
    QString status;
    if (CounterForm) {
        bool locked = false;
        status = CounterForm->Clock().StatusDescription(gt.Status());
        // Status 7 gets the overtime count in brackets after its description, for example " (2)".
        if (gt.Status() == 7)
            status += QStringLiteral(" (") +
                      QString::number(
                          CounterForm->GetOvertimesByStateAndPeriod(gt.Status(), gt.PeriodeNr(), locked)) +
                      QLatin1Char(')');
    }
    // The flags in columns 12 and 13 are written as -1 or 0, and SetGridStyles reads them as
    // nonzero or zero.
    return {QString::number(gt.Nr()),
            Word(gt.ZeitTyp()),
            cd,
            QString::number(gt.PeriodeNr()),
            abs,
            gt.RealZeit().toString(QStringLiteral("HH:mm:ss")),
            gt.RealZeit().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")),
            status,
            QString::number(gt.Status()),
            ActionTypeList.Item(gt.AktionsTyp()),
            QString::number(gt.Transfered()),
            GetDateFromIso(gt.LastUpdate()),
            gt.IsDeleted() ? QStringLiteral("-1") : QStringLiteral("0"),
            gt.IsTransfered() ? QStringLiteral("-1") : QStringLiteral("0"),
            QString()};
}

// Redraw is off while the grid is emptied and refilled. The log is sorted by time before its
// entries are added, so the rows follow time order. A null log leaves the grid empty.
void FillGameTimeGrid(DataGrid* grid, const std::shared_ptr<cGameTimes>& log) {
    grid->setRedraw(false);
    grid->removeAll();
    if (log) {
        log->SortByTime();
        for (const auto& gt : log->NewEnum())
            grid->addRow(GameTimeGridRow(*gt));
    }
    grid->setRedraw(true);
}

// Picks one style set for each shown cell from the row's own texts. Example: take a row whose word
// is not that of type 1, 2 or 4, with an action other than status or highlight, no event at its
// time, not deleted and not transferred. Its cells get Word(3)+"NotSet"+"Changed", while column 3
// and the computed time column get "LockedChanged".
void SetGridStyles(DataGrid* grid, int row) {
    const QString word = grid->text(row, 1);
    const qint16 time = TimeToMmssOrNone(grid->text(row, 4));
    const qint16 action = ActionTypeOfName(grid->text(row, 9));
    const bool deleted = grid->text(row, 12).toInt() != 0;
    const bool transferred = grid->text(row, 13).toInt() != 0;
    // An event is looked up only when the period cell is not "-" and the time read from column 4
    // is at least 0.
    const bool hasEvent =
        grid->text(row, 3) != QLatin1String("-") && time >= 0 && CurrentMatch().HasActionTime(time, 0);
    const QString suffix = (deleted ? StrikeSuffix : QString()) + (transferred ? QString() : ChangedSuffix);
    // With TimeEntryMode 1, column 2 gets the locked style; in any other mode, column 4 does.
    // Column 3 is locked in every mode.
    const int computed = OpenGame.TimeEntryMode == 1 ? 2 : 4;
    QString base;
    if (word == Word(1) || word == Word(2) || word == Word(4))
        base = word;
    else
        base = action == GameActionStatus || action == GameActionHighlight || hasEvent
                   ? Word(3)
                   : Word(3) + NotSetSuffix;
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (!grid->columnVisible(c))
            continue;
        grid->setCellStyleSet(row, c, (c == 3 || c == computed ? LockedBase : base) + suffix);
    }
}

// Reverse lookup of an action name. When several keys share the name, the lowest wins, and an
// unknown name gives 0.
qint16 ActionTypeOfName(const QString& sName) {
    // The lowest key, whatever order the table was read in.
    std::optional<qint16> found;
    for (qint16 k : ActionTypeList.Keys())
        if (ActionTypeList.Item(k) == sName && (!found || k < *found))
            found = k;
    return found.value_or(0);
}

// Inverse of Word for types 1 to 4; any other text gives 0.
qint16 GetGameTimeType(const QString& sGameType) {
    for (int t = 1; t <= 4; ++t)
        if (sGameType == Word(t))
            return qint16(t);
    return 0;
}

frmCounter::frmCounter(QWidget* parent)
    : QWidget(parent), mClock(new GameClock(this)), mSender(new GameTimeSender(*mClock, this)) {
    // Makes this window's sender the current one, reached through SetCurrentSender's registry.
    SetCurrentSender(mSender);
    setObjectName(QStringLiteral("frmCounter"));
    // A fixed dialog border without minimise and maximise, not in the taskbar.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Window Tag 2808 is the caption's string number, which LoadResStrings applies in Form_Load.
    setProperty("Tag", QStringLiteral("2808"));
    mClock->setView(this);
    BuildControls();
    // Starts hidden; ShowClockWindow and RaiseClockWindow of ClockWindows show it.
    hide();
}

frmCounter::~frmCounter() {
    // The edit frame's focus handlers must not run while the window's controls are taken down.
    qDeleteAll(findChildren<QObject*>(QStringLiteral("FocusWatcher")));
    // The view is cleared so the clock no longer reaches this window while it is destroyed.
    // CounterForm is cleared only if it still points here.
    mClock->setView(nullptr);
    if (CounterForm == this)
        CounterForm = nullptr;
}

// Creates the controls top to bottom in one vertical layout: real-time line, mode frame, timer
// row, period, adjust row, grid, entry frame and status bar. The presenter is connected only at
// the end, so ApplyPresenter never meets missing controls.
void frmCounter::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    lblRealTimeInfo = NewControl<QLabel>(this, "lblRealTimeInfo");
    lblRealTimeInfo->setText(QStringLiteral("-"));
    lblRealTimeInfo->setAlignment(Qt::AlignCenter);
    // Double-clicks on the label reach the clock through eventFilter.
    lblRealTimeInfo->installEventFilter(this);
    chkSimulationTime = NewControl<QCheckBox>(this, "chkSimulationTime");
    chkSimulationTime->setToolTip(LoadResString(2852));
    chkSimulationTime->hide();
    connect(chkSimulationTime, &QCheckBox::clicked, this,
            [this](bool on) { mClock->chkSimulationTime_Click(on); });
    top->addWidget(lblRealTimeInfo, 1);
    top->addWidget(chkSimulationTime);
    layout->addLayout(top);

    fGameMode = NewControl<QGroupBox>(this, "fGameMode", 2846);
    auto* modes = new QHBoxLayout(fGameMode);
    static const int modeCaptions[3] = {0, 2822, 2823};
    for (int i = 0; i < 3; ++i) {
        // The three mode buttons share one object name and differ by their Index property.
        // modeCaptions[0] is 0, and button 0 gets the text LIVE directly.
        optTimeMode[i] = NewControl<QRadioButton>(fGameMode, "optTimeMode", modeCaptions[i]);
        optTimeMode[i]->setProperty("Index", i);
        if (i == 0)
            optTimeMode[i]->setText(QStringLiteral("LIVE"));
        modes->addWidget(optTimeMode[i]);
        // i is captured by value so that each button reports its own index.
        connect(optTimeMode[i], &QRadioButton::clicked, this, [this, i]() { optTimeMode_Click(i); });
    }
    chkTransferOnOff = NewControl<QCheckBox>(fGameMode, "chkTransferOnOff");
    chkTransferOnOff->setText(QStringLiteral("Transfer ON"));
    // The run's switch is not off until the user or the mode turns it off.
    chkTransferOnOff->setChecked(true);
    connect(chkTransferOnOff, &QCheckBox::clicked, this, &frmCounter::chkTransferOnOff_Click);
    modes->addWidget(chkTransferOnOff);
    layout->addWidget(fGameMode);

    auto* clock = new QHBoxLayout;
    cmdTimerMinus = NewControl<QPushButton>(this, "cmdTimerMinus");
    cmdTimerMinus->setText(QStringLiteral("-"));
    cmdTimerMinus->setToolTip(LoadResString(2824));
    cmdTimer = NewControl<QPushButton>(this, "cmdTimer");
    cmdTimerPlus = NewControl<QPushButton>(this, "cmdTimerPlus");
    cmdTimerPlus->setText(QStringLiteral("+"));
    cmdTimerPlus->setToolTip(LoadResString(2825));
    connect(cmdTimer, &QPushButton::clicked, this, [this]() { HandleTimerClick(); });
    clock->addWidget(cmdTimerMinus);
    clock->addWidget(cmdTimer, 1);
    clock->addWidget(cmdTimerPlus);
    layout->addLayout(clock);

    lblPeriod = NewControl<QLabel>(this, "lblPeriod");
    lblPeriod->setText(QStringLiteral("-"));
    lblPeriod->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblPeriod);
    auto* adjust = new QHBoxLayout;
    sldTimerAdjust = NewControl<QSlider>(this, "sldTimerAdjust");
    sldTimerAdjust->setOrientation(Qt::Horizontal);
    chkAdjustRealtime = NewControl<QCheckBox>(this, "chkAdjustRealtime");
    chkAdjustRealtime->setToolTip(LoadResString(2826));
    chkAdjustRealtime->setChecked(true);
    adjust->addWidget(sldTimerAdjust, 1);
    adjust->addWidget(chkAdjustRealtime);
    layout->addLayout(adjust);

    grdGameTime = NewControl<DataGrid>(this, "grdGameTime", 2809);
    grdGameTime->setMinimumSize(720, 220);
    connect(grdGameTime, &DataGrid::click, this, &frmCounter::grdGameTime_Click);
    layout->addWidget(grdGameTime, 1);

    fNewGameTime = NewControl<QGroupBox>(this, "fNewGameTime", 2819);
    auto* edit = new QGridLayout(fNewGameTime);
    static const int typeCaptions[4] = {2815, 2816, 2854, 2855};
    for (int i = 0; i < 4; ++i) {
        optStartStopp[i] = NewControl<QRadioButton>(fNewGameTime, "optStartStopp", typeCaptions[i]);
        optStartStopp[i]->setProperty("Index", i);
        edit->addWidget(optStartStopp[i], 0, i);
        // A click passes index+1 as the time type whose actions FillActions offers.
        connect(optStartStopp[i], &QRadioButton::clicked, this, [this, i]() { optStartStopp_Click(i); });
    }
    // box creates a line edit whose text changes call the given handler, or
    // SetCmdTimerEditButtonsEnabled when none is given. Only txtNewGameTime has a handler of its
    // own.
    const auto box = [this](const char* name, void (frmCounter::*change)() = nullptr) {
        auto* e = NewControl<QLineEdit>(fNewGameTime, name);
        connect(e, &QLineEdit::textChanged, this,
                change ? change : &frmCounter::SetCmdTimerEditButtonsEnabled);
        return e;
    };
    txtNewPeriodNr = box("txtNewPeriodNr");
    txtNewGameTime = box("txtNewGameTime", &frmCounter::txtNewGameTime_Change);
    txtNewRealDate = box("txtNewRealDate");
    txtNewRealTime = box("txtNewRealTime");
    edit->addWidget(txtNewPeriodNr, 1, 0);
    edit->addWidget(txtNewGameTime, 1, 1);
    edit->addWidget(txtNewRealDate, 1, 2);
    edit->addWidget(txtNewRealTime, 1, 3);
    cboStatus = NewControl<QComboBox>(fNewGameTime, "cboStatus");
    cboOvertime = NewControl<QComboBox>(fNewGameTime, "cboOvertime");
    cboActionType = NewControl<QComboBox>(fNewGameTime, "cboActionType");
    edit->addWidget(cboStatus, 2, 0, 1, 2);
    edit->addWidget(cboOvertime, 2, 2);
    edit->addWidget(cboActionType, 2, 3);
    cmdGetGameTime = NewControl<QPushButton>(fNewGameTime, "cmdGetGameTime", 2817);
    cmdSetGameTime = NewControl<QPushButton>(fNewGameTime, "cmdSetGameTime", 2818);
    cmdSave = NewControl<QPushButton>(fNewGameTime, "cmdSave", 1030);
    cmdDelete = NewControl<QPushButton>(fNewGameTime, "cmdDelete", 1080);
    edit->addWidget(cmdGetGameTime, 3, 0);
    edit->addWidget(cmdSetGameTime, 3, 1);
    edit->addWidget(cmdSave, 3, 2);
    edit->addWidget(cmdDelete, 3, 3);
    BuildEntryControls(edit);
    layout->addWidget(fNewGameTime);

    sbCounter = NewControl<QStatusBar>(this, "sbCounter");
    sbCounter->setSizeGripEnabled(false);
    // As a permanent widget, the progress bar stays at the right of the status bar and is not
    // covered by the messages shown there.
    pbTransfer = NewControl<QProgressBar>(sbCounter, "pbTransfer");
    pbTransfer->setMaximumWidth(80);
    pbTransfer->setTextVisible(false);
    sbCounter->addPermanentWidget(pbTransfer);
    layout->addWidget(sbCounter);
    connect(&mClock->presenter(), &ClockPresenter::changed, this, &frmCounter::ApplyPresenter);
    BindAdjustControls();
}

// mbIsLoading is true for the whole load. The load localises the window and resets the transfer
// state. The simulation base becomes the current match's start when a match is loaded, otherwise
// now. It then creates the timers, sets fonts, grid and toolbar binding, mirrors the clock and
// places the window.
void frmCounter::Form_Load() {
    mbIsLoading = true;
    Vellacor_lib::LoadResStrings(this);
    mSender->mTransferEnabled = 0;
    mClock->mdSimulationBase = CurrentMatch().Nr() > 0 ? CurrentMatch().Anfang() : Now();
    const QString family = font().family();
    QFont big(family, 20);
    big.setBold(true);
    cmdTimer->setFont(big);
    cmdTimer->setEnabled(false);
    mClock->CreateTimers();
    mSender->AttachTimer(mClock->TransferTime);
    // With TimeMode 2, SetCmdTimerEditButtonsEnabled keeps the get and set buttons disabled.
    OpenGame.TimeMode = 2;
    QFont label(family, 10);
    label.setBold(true);
    lblRealTimeInfo->setFont(label);
    lblPeriod->setFont(label);
    // The slider runs symmetrically around 0, from -SliderInterval to +SliderInterval.
    sldTimerAdjust->setRange(-SliderInterval, SliderInterval);
    mClock->mnGameSeconds = 0;
    mClock->mnStatus = 0;
    InitGameTimeGrid(grdGameTime, family);
    // The grid caption shows the row count in brackets, starting at (0); ReloadGameTimes updates
    // it.
    grdGameTime->setCaption(LoadResString(2809) + QStringLiteral(" (0)"));
    BindToolbar();
    // If the start/stop window already exists it is bound here; otherwise it binds itself in its
    // own Form_Load, which ClockWindows::StartStopp runs.
    if (StartStoppForm)
        StartStoppForm->BindClock(this);
    // At the right edge of the screen, a tenth of its height above the bottom.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        // Example: on a 1080 px high screen, a 300 px window gets its top at 1080 - 300 - 30 =
        // 750, with its frame flush against the right edge.
        move(r.right() - frameGeometry().width(), r.height() - height() - height() / 10);
    }
    // The control states, the switch value and the title come last, once everything they read has
    // been set up.
    mClock->MirrorClockControls();
    mSender->SetAutoTransfer();
    UpdateCaption();
    mbIsLoading = false;
}

void frmCounter::UpdateTimeViaState() {
    qCDebug(lcSteps, "ClockFollows");
    mClock->UpdateTimeViaState();
}

// Only a parent that implements ClockToolbarOwner supplies twins. Without one, the toolbar members
// stay null and ApplyPresenter skips them. The twin timer button runs the same HandleTimerClick as
// cmdTimer.
void frmCounter::BindToolbar() {
    // The twins that the owning window built for this window.
    const auto* owner = dynamic_cast<const ClockToolbarOwner*>(parentWidget());
    if (!owner)
        return;
    const ClockToolbarTwins twins = owner->ClockToolbar();
    mTbTimer = twins.timer;
    mTbMinus = twins.minus;
    mTbPlus = twins.plus;
    mTbAdjust = twins.adjust;
    mTbRealtime = twins.realtime;
    mTbClockPanel = twins.clockPanel;
    if (mTbTimer)
        connect(mTbTimer, &QPushButton::clicked, this, [this]() { HandleTimerClick(); });
    BindToolbarAdjust();
}

// Runs on each presenter change. It copies the view onto both timer buttons, the step controls,
// the edit controls, the mode buttons and the adjust boxes. It then updates the labels, the
// transfer switch with its mirror in the assignment dialog, and the status bar, and finally
// refreshes the title.
void frmCounter::ApplyPresenter() {
    const ClockPresenter::View& v = mClock->presenter().view();
    // While a slider is dragged or its question is open, the captions show the slider's preview.
    const bool preview = OpenGame.AppState == 4;
    // In AppState 4 the texts are left as they are, but enabled states and colours still follow
    // the view.
    for (QPushButton* b : {cmdTimer, mTbTimer}) {
        if (!b)
            continue;
        if (!preview)
            b->setText(v.timerCaption);
        b->setEnabled(v.timerEnabled);
        SetBackgroundColor(b, v.timerBackColor);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{cmdTimerMinus, cmdTimerPlus, sldTimerAdjust,
                                                      chkAdjustRealtime, mTbMinus, mTbPlus, mTbAdjust})
        if (w)
            w->setEnabled(v.stepEnabled);
    for (QWidget* w : std::initializer_list<QWidget*>{fNewGameTime, grdGameTime, chkSimulationTime})
        w->setEnabled(v.editable);
    // The mode frame stays enabled: its transfer switch has a rule of its own (a locked game's waiting
    // records may still be sent), the mode buttons follow the game.
    for (int i = 0; i < int(optTimeMode.size()); ++i)
        optTimeMode[i]->setEnabled(v.editable && (i != 0 || v.liveEnabled));
    if (mTbAdjust)
        mTbAdjust->setChecked(v.adjustChecked);
    for (QCheckBox* box : {chkAdjustRealtime, mTbAdjust}) {
        if (!box)
            continue;
        if (!preview)
            box->setText(v.adjustCaption);
        SetBackgroundColor(box, v.adjustBackColor);
    }
    lblRealTimeInfo->setText(v.realTimeText);
    if (mTbRealtime)
        mTbRealtime->setText(v.realTimeText);
    // An empty panel time keeps the panel's last text.
    if (mTbClockPanel && !v.statusPanelTime.isEmpty())
        mTbClockPanel->setText(v.statusPanelTime);
    lblPeriod->setText(v.periodText);
    chkSimulationTime->setVisible(v.simulationVisible);
    chkSimulationTime->setChecked(v.simulationRunning);
    chkSimulationTime->setToolTip(v.simulationToolTip);
    // The switch is checked only for the value 1; any other value leaves it unchecked.
    chkTransferOnOff->setChecked(v.transferValue == 1);
    if (!v.transferCaption.isEmpty())
        chkTransferOnOff->setText(v.transferCaption);
    chkTransferOnOff->setToolTip(v.transferToolTip);
    chkTransferOnOff->setEnabled(v.transferEnabled);
    // The assignment dialog's switch mirrors this one.
    if (GameTimesForm && GameTimesForm->chkTransferOnOff) {
        QCheckBox* copy = GameTimesForm->chkTransferOnOff;
        copy->setChecked(v.transferValue == 1);
        // The copy takes this switch's current text, which keeps the last caption when the view's
        // caption is empty.
        copy->setText(chkTransferOnOff->text());
        copy->setToolTip(v.transferToolTip);
        copy->setEnabled(v.transferEnabled);
    }
    // The message is shown again only when it differs, so an unchanged status is not re-posted on
    // every presenter change.
    if (sbCounter->currentMessage() != v.transferText)
        sbCounter->showMessage(v.transferText);
    pbTransfer->setValue(v.transferProgress);
    UpdateCaption();
}

void frmCounter::chkTransferOnOff_Click() {
    // The box has already toggled when clicked fires, so its new state goes to the sender as 1 or
    // 0.
    mSender->chkTransferOnOff_Click(chkTransferOnOff->isChecked() ? 1 : 0);
}

void frmCounter::UpdateCaption() {
    setWindowTitle(mSender->UpdateCaption());
}

void frmCounter::Init(bool bOnlyAdjustGameMode, bool bResetTmpGameTransfer) {
    // With game times enabled, a full set-up, or an adjust-only one that also resets the transfer,
    // turns the run's switch back to 1. An adjust-only set-up without the reset leaves the switch
    // alone. The clock's own Init runs in every case.
    if (Vellacor_lib::GameTimeEnabled && (!bOnlyAdjustGameMode || bResetTmpGameTransfer)) {
        // The run's transfer switch starts again as not off.
        mSender->mTransferEnabled = 0;
        mSender->SetChkTransferOnOffValue(1);
    }
    mClock->Init(bOnlyAdjustGameMode);
}

// Refills the grid from the clock's log, then picks a row. With a selected number above 0, it uses
// the bookmark if one is given; otherwise it converts the entry's 1-based GetIndex to a row, so
// GetIndex 3 selects row 2. Without a selected number, row 0 is current when the grid has rows.
void frmCounter::ReloadGameTimes(std::optional<int> nSelectedNr, std::optional<int> bookmark,
                                 bool bReloadAllAction) {
    FillGameTimeGrid(grdGameTime, mClock->moGameTimes);
    const int selected = nSelectedNr.value_or(0);
    if (selected > 0) {
        std::optional<int> row = bookmark;
        if (!row && mClock->moGameTimes && mClock->moGameTimes->GetIndex(selected) > 0)
            row = mClock->moGameTimes->GetIndex(selected) - 1;
        if (row)
            grdGameTime->setCurrentRow(*row);
        SelectGridRow(row);
    } else if (grdGameTime->rows() > 0) {
        grdGameTime->setCurrentRow(0);
    }
    // Example: a grid with 12 rows gets the caption followed by " (12)".
    grdGameTime->setCaption(LoadResString(2809) + QStringLiteral(" (") +
                            QString::number(grdGameTime->rows()) + QLatin1Char(')'));
    // When the third argument is true, as from ClockWindows::EntryChanged, the host's action grids
    // are refreshed too, provided a host is registered.
    if (bReloadAllAction)
        if (ClockHost* host = GetClockHost())
            host->UpdateAllActionGrids();
}

void frmCounter::RefillGameTimeGrids() {
    ReloadGameTimes(std::nullopt);
    if (GameTimesForm)
        GameTimesForm->ReloadGameTimes();
}

void frmCounter::LockForm() {
    // The clock's one rule per control covers whether the game may still be saved; so does the switch's.
    mClock->MirrorClockControls();
    mSender->SetAutoTransfer();
}

// Offers only the action keys allowed for the time type, in ActionTypeList's key order: type 1 or
// 2 gives key 1, type 3 keys 2 to 6, type 4 key 7. Any other type leaves the list empty.
void frmCounter::FillActions(QComboBox* oCbo, qint16 nGtTyp) {
    oCbo->clear();
    QList<qint16> allowed;
    if (nGtTyp == 1 || nGtTyp == 2)
        allowed = {1};
    else if (nGtTyp == 3)
        allowed = {2, 3, 4, 5, 6};
    else if (nGtTyp == 4)
        allowed = {7};
    for (qint16 key : ActionTypeList.Keys())
        if (allowed.contains(key))
            oCbo->addItem(ActionTypeList.Item(key));
}

void frmCounter::SetCmdTimerEditButtonsEnabled() {
    // In TimeMode 2, or TimeMode 0 with incident input, the get and set buttons are disabled, plus
    // save in mode 0. Otherwise get is enabled, and set and save need every field. The period and
    // the status count only for start/stop input. One of the first three options must be checked,
    // the three other text boxes filled, and the overtime and action texts non-empty.
    if (OpenGame.TimeMode == 2 || (OpenGame.TimeMode == 0 && GameTimeInputType == GameTimeInputIncidents)) {
        cmdGetGameTime->setEnabled(false);
        cmdSetGameTime->setEnabled(false);
        // In LIVE with incident input the save follows the same rule as the set button.
        if (OpenGame.TimeMode == 0)
            cmdSave->setEnabled(false);
        return;
    }
    cmdGetGameTime->setEnabled(true);
    const bool startStop = GameTimeInputType == GameTimeInputStartStop;
    const bool typeChosen =
        optStartStopp[0]->isChecked() || optStartStopp[1]->isChecked() || optStartStopp[2]->isChecked();
    const bool complete = (!startStop || !txtNewPeriodNr->text().isEmpty()) && typeChosen &&
                          !txtNewGameTime->text().isEmpty() && !txtNewRealDate->text().isEmpty() &&
                          !txtNewRealTime->text().isEmpty() &&
                          (!startStop || cboStatus->currentIndex() >= 0) &&
                          !cboOvertime->currentText().isEmpty() && !cboActionType->currentText().isEmpty();
    cmdSetGameTime->setEnabled(complete);
    cmdSave->setEnabled(complete);
}

void frmCounter::ClearGridSelection() {
    grdGameTime->clearSelection();
}

// A given row is used as it is. Without one, the entry number in the grid's first column is looked
// up and its 1-based index converted to a row. An out-of-range row leaves the selection cleared.
// The delete button's caption follows the row's deleted flag in column 12.
void frmCounter::SelectGridRow(std::optional<int> row) {
    ClearGridSelection();
    int r = row.value_or(-1);
    if (!row) {
        const int nr = grdGameTime->text(0).toInt();
        if (nr <= 0 || !mClock->moGameTimes)
            return;
        r = mClock->moGameTimes->GetIndex(nr) - 1;
    }
    if (r < 0 || r >= grdGameTime->rows())
        return;
    grdGameTime->setCurrentRow(r);
    grdGameTime->selectRow(r);
    cmdDelete->setText(LoadResString(grdGameTime->text(r, 12).toInt() != 0 ? 2871 : 1080));
}

void frmCounter::ShowTransferStatus(const QString& text, int progress) {
    mSender->ShowTransferStatus(text, progress);
}

void frmCounter::SelectTimeMode(int mode) {
    // While mSelectingMode is true, optTimeMode_Click returns at once, so checking a button from
    // code does not run the clock's click handling. Modes outside 0 to 2 are ignored.
    mSelectingMode = true;
    if (mode >= 0 && mode < 3)
        optTimeMode[mode]->setChecked(true);
    mSelectingMode = false;
}

void frmCounter::SetChkTransferOnOffValue(int value) {
    mSender->SetChkTransferOnOffValue(value);
}

void frmCounter::optTimeMode_Click(int index) {
    if (mSelectingMode)
        return;
    mClock->optTimeMode_Click(index);
}

void frmCounter::optStartStopp_Click(int index) {
    FillActions(cboActionType, qint16(index + 1));
    SetCmdTimerEditButtonsEnabled();
}

void frmCounter::grdGameTime_Click() {
    // A click on a row whose number is 0 or less is ignored. Otherwise the edit fields are filled
    // from the grid, and the row is selected by its entry number.
    if (grdGameTime->text(0).toInt() <= 0)
        return;
    FillEditFieldsFromGrid();
    SelectGridRow(std::nullopt);
}

void frmCounter::closeEvent(QCloseEvent* event) {
    // The user's close hides the window; the program's own end deletes it.
    event->ignore();
    // mbIsShow is cleared so that IsClockWindowShown reports false after the user closes the
    // window.
    mbIsShow = false;
    hide();
}

void frmCounter::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Any change of this window's enabled state, for example from EnableClockForms, lets the clock
    // recompute the timer button's enabled state.
    if (event->type() == QEvent::EnabledChange)
        mClock->SetCmdTimerEnabled();
}

bool frmCounter::eventFilter(QObject* watched, QEvent* event) {
    // The filter only observes: the clock gets the double-click, and the base eventFilter's result
    // passes the event on to the label.
    if (watched == lblRealTimeInfo && event->type() == QEvent::MouseButtonDblClick)
        mClock->lblRealTimeInfo_DblClick();
    return QWidget::eventFilter(watched, event);
}
