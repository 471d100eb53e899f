#include "ui/main/frmMain.h"
#include "ui/main/ControlFocus.h"

#include "clock/ClockDesk.h"
#include "core/BrowserCommand.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/Steps.h"
#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_db.h"
#include "db/cDB.h"
#include "exchange/Vellacor_lib_games.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/Vellacor_lib_penaltiesjs.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"
#include "ui/DisplayedNames.h"
#include "ui/FormHelpers.h"
#include "ui/LoadResStrings.h"
#include "ui/clock/ClockWindows.h"
#include "ui/exchange/frmDownload.h"
#include "ui/lineup/frmOptions.h"
#include "ui/main/ClickLabel.h"
#include "ui/main/MainIcons.h"
#include "ui/main/Validation.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MaskedEdit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <memory>

frmMain* MainForm = nullptr;

frmMainHooks& MainWindowHooks() {
    static frmMainHooks hooks;
    return hooks;
}

namespace {
bool endProgram(bool ask) {
    return MainWindowHooks().endProgram && MainWindowHooks().endProgram(ask);
}

// The box of a failed File or View command: 5001 for a missing object, else "Error n: text".
void showCommandError(const std::exception& e) {
    const auto* vb = dynamic_cast<const VbError*>(&e);
    if (vb && vb->number() == VbErr::ObjectNotSet) {
        MsgBox(LoadResString(5001), vbExclamation);
        return;
    }
    const QString text = vb ? QStringLiteral("Error %1: %2").arg(vb->number()).arg(VbErrorText(vb->number()))
                            : QStringLiteral("Error: ") + QString::fromLocal8Bit(e.what());
    MsgBox(text, vbExclamation);
}

// Posted at the end of the first paint: the grid pages are built when it arrives.
QEvent::Type gridPagesEvent() {
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

QString teamTip(int res, int team) {
    return LoadResString(res) + QStringLiteral(" '") + LoadResString(team) + QStringLiteral("'");
}
} // namespace

frmMain::~frmMain() {
    // The controls still send signals (focus changes) while the window's base is taken down: none reaches the
    // handlers of the window that is already gone.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
    if (GetClockHost() == this)
        SetClockHost(nullptr);
    if (GetGameSheetHost() == this)
        SetGameSheetHost(nullptr);
    if (MainForm == this)
        MainForm = nullptr;
}

// ---- Load and first paint ----

void frmMain::Form_Load() {
    try {
        SetWindowColours();
        for (QLineEdit* box : {txtTyp, txtWertung, txtLeague, txtStadion})
            box->clear();
        frmBegegnung->setTitle(QString());
        SetToolbarFlat(tbVellacor, true);
        mbFirstPaint = true;
        OpenGame.GameLocked = false;
        Vellacor_lib::LoadResStrings(this);
        mskSpielnummer->setEnabled(false);
        cmdReload->setEnabled(false);
        tbVellacor->setEnabled(false);
        EnableMainMenus(false);
        cmdSuchen->setEnabled(false);
        const QString protest = QStringLiteral(": ") + LoadResString(2725);
        cmdHeimProtest->setToolTip(LoadResString(2702) + protest);
        cmdGastProtest->setToolTip(LoadResString(2703) + protest);
        QFont bold10 = font();
        bold10.setPointSize(10);
        bold10.setBold(true);
        for (QWidget* w : std::initializer_list<QWidget*>{cmdTimer, cmdNotSet, cmdEvents})
            w->setFont(bold10);
        // The live time and the last event's time: their boxes take their whole texts in their own fonts.
        QFont bold14 = font();
        bold14.setPointSize(14);
        bold14.setBold(true);
        txtRealtime->setFont(bold14);
        txtRealtime->setMinimumWidth(QFontMetrics(bold14).horizontalAdvance(QStringLiteral("00:00:00")) + 12);
        lblLastRealtime->setText(lblLastRealtime->text() + QStringLiteral(":"));
        QFont bold = font();
        bold.setBold(true);
        txtLastRealtime->setFont(bold);
        txtLastRealtime->setMinimumWidth(
            QFontMetrics(bold).horizontalAdvance(QStringLiteral("00:00:00 (XX)")) + 12);
        FixWindowSize();
        PlaceOnScreen(this);
        const QString visual = QStringLiteral(" (") + LoadResString(2521) + QStringLiteral(")");
        cmdHeimTeamVisuell->setToolTip(LoadResString(2702) + visual);
        cmdGastTeamVisuell->setToolTip(LoadResString(2703) + visual);
        cmdHeimProtest->setIcon(imlIcons(14));
        cmdGastProtest->setIcon(imlIcons(14));
        EventButtonColor = new QTimer(this);
        EventButtonColor->setObjectName(QStringLiteral("EventButtonColor"));
        EventButtonColor->setInterval(1000);
        connect(EventButtonColor, &QTimer::timeout, this,
                [this]() { SetEventButtonColorTemporary(6, false); });
        // The game clock window holds the clock; the start/stop window and the assignment dialog are built
        // when first needed.
        new ClockWindows(this);
        SetAllEventButtonColors();
        moRowFont = font();
        moRowFont.setStrikeOut(false);
        moStrikeFont = font();
        moStrikeFont.setStrikeOut(true);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: Form_Load"), e);
    }
}

void frmMain::FixWindowSize() {
    const QSize stored(twipsToPx(10755, this), twipsToPx(8235, this));
    QSize size = sizeHint().expandedTo(stored);
    // The event panel has a row of its own under the status strip while it is shown: room for it.
    if (!picIncidentButtons->isVisibleTo(this))
        size.rheight() += picIncidentButtons->sizeHint().height() + 2;
    // The menu row with the clock controls at its right end.
    size.setWidth(std::max(size.width(), menuBar()->sizeHint().width() + ClockGroupWidth()));
    setFixedSize(size);
}

void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    PlaceClockControls();
    // The set-up runs once, after the window has come up.
    if (mbFirstPaint && !mbFirstPaintQueued) {
        mbFirstPaintQueued = true;
        QTimer::singleShot(0, this, &frmMain::Form_Paint);
    }
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    PlaceClockControls();
}

void frmMain::TraceFirstPaint(const QString& step) {
    qCDebug(lcSteps).noquote() << QStringLiteral("FirstPaint") << step;
}

void frmMain::Form_Paint() {
    if (!mbFirstPaint)
        return;
    try {
        const WaitCursor wait;
        mbFirstPaint = false;
        TraceFirstPaint(QStringLiteral("InitForm"));
        InitForm();
        TraceFirstPaint(QStringLiteral("UpdateMainCaption"));
        UpdateMainCaption();
        TraceFirstPaint(QStringLiteral("InitGrids"));
        InitGrids();
        TraceFirstPaint(QStringLiteral("InitCombos"));
        InitCombos();
        if (UnloadingByCode)
            return;
        TraceFirstPaint(QStringLiteral("SetStatus"));
        SetStatus();
        TraceFirstPaint(QStringLiteral("Enable"));
        mskSpielnummer->setEnabled(true);
        cmdReload->setEnabled(true);
        tbVellacor->setEnabled(true);
        cmdSuchen->setEnabled(true);
        EnableMainMenus(true);
        TraceFirstPaint(QStringLiteral("Focus"));
        mskSpielnummer->setFocus();
        // The grid pages follow once the window has painted: posted behind its pending repaint.
        QCoreApplication::postEvent(this, new QEvent(gridPagesEvent()), Qt::LowEventPriority);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: Form_Paint"), e);
        return;
    }
    DoEvents();
}

void frmMain::InitForm() {
    using namespace Vellacor_lib;
    try {
        setWindowTitle(LoadResString(10002));
        for (int i = 0; i < 10; ++i)
            lblStatus[i]->setToolTip(LoadResString(7000 + i));
        mbTransfer =
            !((GameTimeTransfer == GameTimeTransferAutomatic && OnlyGameTimeTransfer) || OfflineModus);
        mbVerifyData = !OnlyGameTimeTransfer;
        SetButtonMixed(12, mbTransfer);
        mtbButtons[12]->setEnabled(mbTransfer);
        mtbButtons[10]->setEnabled(mbTransfer);
        mnuFile[13]->setEnabled(mbTransfer);
        ShowTransferOffReason();
        mnuExtras[2]->setVisible(false);
        mnuExtras[6]->setText(RefereeLinkName);
        mnuExtras[7]->setText(OwnLinkName);
        ShowTimerControls(false);
        mtbButtons[16]->setToolTip(teamTip(10570, 2702));
        mtbButtons[17]->setToolTip(teamTip(10570, 2703));
        mtbButtons[19]->setToolTip(teamTip(10500, 2702));
        mtbButtons[20]->setToolTip(teamTip(10500, 2703));
        mtbButtons[19]->setEnabled(false);
        mtbButtons[20]->setEnabled(false);
        SetButtonMixed(22, !mbVerifyData);
        ShowVerifyState(false);
        // Games of type 1 over several days make the eligibility results untrustworthy (the check warns
        // itself); without a database there is nothing to judge.
        PlayerPermissionsReliable = !DatabaseUsable() || !IsProblemForPlayerPermissions(false);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: InitForm"), e);
    }
}

void frmMain::UpdateMainCaption(const std::optional<QString>& clubName) {
    using namespace Vellacor_lib;
    try {
        QString club;
        if (clubName) {
            club = *clubName;
        } else if (ClubCode != 0 && DatabaseUsable()) {
            ScopedRecordset rs(QStringLiteral("SELECT Name FROM tbClub WHERE Nr = %1").arg(ClubCode));
            if (!rs.Eof()) {
                const QVariant v = rs.GetField(QStringLiteral("Name"));
                club = Vb::IsNull(v) ? QString() : v.toString();
            }
        }
        QString platform = LoadResString(10702);
        platform.replace(QStringLiteral("{0}"),
                         IsTestSystem ? QStringLiteral("TEST") : QStringLiteral("LIVE"));
        QString caption = LoadResString(10002) + QStringLiteral("  -  ") + Displayed::Name(club) +
                          QStringLiteral("  -  ") + platform + QStringLiteral(" (") +
                          GetServerUrl(VellacorDomain, 0) + QStringLiteral(")");
        if (AdminMode)
            caption += QStringLiteral("  (") + LoadResString(100) + QStringLiteral(")");
        setWindowTitle(caption);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: UpdateMainCaption"), e);
    }
}

void frmMain::EnableMainMenus(bool bEnabled) {
    for (QMenu* menu : mnuMain) {
        menu->setEnabled(bEnabled);
        menu->menuAction()->setEnabled(bEnabled);
    }
}

// ---- Commands ----

bool frmMain::CommitFocusedGrid() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (auto* grid = qobject_cast<DataGrid*>(w))
            return grid->window() != this || grid->updateRow();
    }
    return true;
}

void frmMain::RunCommand(const QString& where, const std::function<void()>& command) {
    try {
        // A grid that refused its row has said why; the command waits, so that the typed row is not lost.
        if (!CommitFocusedGrid())
            return;
        command();
    } catch (const std::exception& e) {
        LogWrite(where, e);
    }
}

void frmMain::mnuFile_Click(int index) {
    try {
        // The menu closes and the window paints before the command; no click may start a second command
        // (a second save chain) meanwhile.
        DoEvents(QEventLoop::ExcludeUserInputEvents);
        switch (index) {
        case 0:
            mnuMatch_Click(0);
            DoEvents(QEventLoop::ExcludeUserInputEvents);
            SearchAndLoadGame();
            break;
        case 3:
            // A game that may no longer be saved says so (message 5121) instead of saving nothing silently.
            if (Vellacor_lib::CanSaveMatch(-1))
                CurrentMatch().Update();
            break;
        case 7:
            PrintSpielbericht();
            break;
        case 8:
            PrintSpielberichtQuenz();
            break;
        case 9:
            PrintSpielabbruch();
            break;
        case 10:
            PrintFouls(false);
            break;
        case 11:
            PrintFouls(true);
            break;
        case 13:
            SaveAndTransferMatch();
            break;
        case 18:
            if (mbRestartPending) {
                MsgBox(LoadResString(5103), vbInformation);
                endProgram(false);
                return;
            }
            if (CurrentMatch().Nr() > 0 && CurrentMatch().Status() < 12 &&
                MsgBox(LoadResString(5112), vbYesNo | vbQuestion | vbDefaultButton2) == vbNo)
                return;
            endProgram(true);
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        showCommandError(e);
    }
}

void frmMain::mnuView_Click(int index) {
    try {
        switch (index) {
        case 2:
            // The check mark and the toolbar flip each on their own.
            mnuView[2]->setChecked(!mnuView[2]->isChecked());
            tbVellacor->setHidden(!tbVellacor->isHidden());
            break;
        case 3:
            mnuView[3]->setChecked(!mnuView[3]->isChecked());
            sbStatusBar->setHidden(!sbStatusBar->isHidden());
            break;
        case 5: {
            std::unique_ptr<frmOptions> dialog;
            {
                const WaitCursor wait;
                dialog = std::make_unique<frmOptions>(this);
                dialog->Form_Load();
            }
            dialog->exec();
            const WaitCursor wait;
            setEnabled(false);
            dialog.reset();
            setEnabled(true);
            break;
        }
        default:
            break;
        }
    } catch (const std::exception& e) {
        const auto* vb = dynamic_cast<const VbError*>(&e);
        if (vb && vb->number() == VbErr::ObjectNotSet)
            MsgBox(LoadResString(5001), vbExclamation);
        else
            LogWrite(QStringLiteral("frmMain: mnuView_Click"), e);
    }
}

void frmMain::OpenAddress(QString address, QString& command) {
    command = Vellacor_lib::GetBrowserCommand(address);
    if (!Vellacor_lib::StartCommandLine(command))
        throw VbError(VbErr::FileNotFound);
}

void frmMain::mnuExtras_Click(int index) {
    using namespace Vellacor_lib;
    QString command;
    try {
        switch (index) {
        case 0:
            SelectTab(1);
            {
                frmDownload dialog(this, this);
                moDownloadForm = &dialog;
                const auto unload = qScopeGuard([this]() { moDownloadForm = nullptr; });
                dialog.exec();
            }
            break;
        case 3:
            OpenAddress(VellacorHome, command);
            break;
        case 4:
            OpenAddress(CommunityPageAddress, command);
            break;
        case 6:
            WritePenaltiesScript();
            OpenAddress(RefereeLinkAddress, command);
            break;
        case 7:
            OpenAddress(OwnLinkAddress, command);
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        // A failed start has no task number.
        LogWrite(QStringLiteral("frmMain: mnuExtras_Click: Command = ") + command +
                     QStringLiteral("; ReturnValue = 0"),
                 e);
    }
}

void frmMain::mnuMatch_Click(int index) {
    SelectTab(index + 1);
}

void frmMain::mnuHelpAbout_Click() {
    if (MainWindowHooks().showAbout)
        MainWindowHooks().showAbout(this);
}

void frmMain::CallDownload() {
    mnuExtras_Click(0);
}

void frmMain::ShowConfig() {
    if (!MainWindowHooks().runConfig)
        return;
    const std::optional<bool> restart = MainWindowHooks().runConfig(this);
    if (!restart)
        return;
    mbRestartPending = *restart;
    if (mbRestartPending) {
        // The exit ends the program and with it this window.
        const QPointer<frmMain> self(this);
        mnuFile_Click(18);
        if (self)
            self->mbRestartPending = false;
    }
}

void frmMain::SetStatusText(const QString& sText) {
    sbPanels[0]->setText(sText);
}

void frmMain::ShowGameClockWindow(bool bShow) {
    if (ClockDesk* desk = GetClockDesk())
        desk->ShowClockWindow(bShow);
}

namespace {
QStringList ItemTexts(const QComboBox* combo) {
    QStringList texts;
    if (combo)
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    return texts;
}
} // namespace

QStringList frmMain::StatusTexts() const {
    return ItemTexts(cboStatus);
}

QStringList frmMain::OvertimeTexts() const {
    return ItemTexts(cboOvertime);
}

void frmMain::SetGameLockedFlag() {
    OpenGame.GameLocked = CurrentMatch().Status() > 11;
}

bool frmMain::CheckDatas(bool bClosing) {
    Validation::Switches sw;
    sw.verifyData = mbVerifyData;
    sw.transfer = mbTransfer;
    sw.withPlusMinusAndSog = mbWithPlusMinusAndSog;
    sw.withLinePositionCheck = mbWithLinePositionCheck;
    sw.withoutSrCheck = mbWithoutSrCheck;
    sw.withoutAssists2Check = mbWithoutAssists2Check;
    sw.timeEntryMode = OpenGame.TimeEntryMode;
    sw.regularEnd = mnRegularEndTime;
    sw.overtimeEnd = mnOvertimeEndTime;
    sw.gameEnd = mnMaxEndTime;
    sw.gameEndTime = [this] { return GetGameEndTime(); };
    return Validation::CheckDatas(
        bClosing, CurrentMatch(), sw, [this](int nTab) { SelectTab(nTab); },
        [this](const QString& sName) { FocusControlNamed(this, sName); });
}

qint16 frmMain::GetLastGoalTime() const {
    return Validation::GetLastGoalTime(CurrentMatch());
}

void frmMain::AlertRuleEntries(const cPlayers* moAllTeamPlayers, bool mfTeam) {
    Validation::Present(Validation::RuleAlert(CurrentMatch(), moAllTeamPlayers, mfTeam), nullptr);
}

qint16 frmMain::GetGameEndTime() {
    Vellacor_lib::SetGameEndTimes(mnRegularEndTime, mnOvertimeEndTime, mnMaxEndTime);
    return mnMaxEndTime;
}

// ---- Tab strip ----

void frmMain::tbsMatch_Click() {
    try {
        const int selected = tbsMatch->currentIndex() + 1;
        if (selected > 1)
            EnsureGridPages();
        // The focus leaves the page being left first, as a click on a tab takes it: its focus-loss handler
        // may select another tab (an unknown game code selects the first one), which then has the last word.
        // Otherwise the handler would run in the middle of the page switch and leave page and tab apart.
        if (QWidget* focus = QApplication::focusWidget(); selected >= 1 && focus &&
                                                          picOptionsStack->isAncestorOf(focus) &&
                                                          !picOptions[selected - 1]->isAncestorOf(focus)) {
            tbsMatch->setFocus(Qt::TabFocusReason);
            if (tbsMatch->currentIndex() + 1 != selected)
                return;
        }
        for (int i = 0; i < static_cast<int>(picOptions.size()); ++i) {
            const bool shown = selected == i + 1;
            picOptions[i]->setEnabled(shown);
            if (shown) {
                picOptionsStack->setCurrentWidget(picOptions[i]);
                // A page shown again starts at its grids' first columns.
                for (DataGrid* grid : picOptions[i]->findChildren<DataGrid*>())
                    grid->scrollToFirstColumn();
            }
        }
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: tbsMatch_Click"), e);
    }
}

void frmMain::SelectTab(int tab) {
    if (tbsMatch->currentIndex() == tab - 1)
        tbsMatch_Click();
    else
        tbsMatch->setCurrentIndex(tab - 1);
}

// ---- Closing ----

bool frmMain::DoEvents(QEventLoop::ProcessEventsFlags flags) {
    ++mnDoEventsDepth;
    QCoreApplication::processEvents(flags);
    --mnDoEventsDepth;
    return !UnloadingByCode;
}

bool frmMain::event(QEvent* event) {
    // The exit can come while a step of the window waits in DoEvents (a close during the first paint): the
    // window goes once that step has returned.
    if (event->type() == QEvent::DeferredDelete && mnDoEventsDepth > 0) {
        deleteLater();
        return true;
    }
    if (event->type() == gridPagesEvent()) {
        EnsureGridPages();
        return true;
    }
    return QMainWindow::event(event);
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (UnloadingByCode) {
        event->accept();
        return;
    }
    // A close by the user becomes the exit command, which asks first.
    event->ignore();
    RunCommand(QStringLiteral("frmMain: Form_QueryUnload"), [this]() { mnuFile_Click(18); });
}
