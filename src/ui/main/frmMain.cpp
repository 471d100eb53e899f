#include "ui/main/frmMain.h"

#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_db.h"
#include "db/cDB.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"
#include "ui/LoadResStrings.h"
#include "ui/main/Validation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QTabWidget>
#include <QToolBar>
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
} // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    // Menu texts are string-table numbers; the window's localisation replaces them.
    mnuFile = menuBar()->addMenu(QStringLiteral("1000"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileExit = mnuFile->addAction(QStringLiteral("1012"));
    mnuFileExit->setObjectName(QStringLiteral("mnuFileExit"));
    mnuHelp = menuBar()->addMenu(QStringLiteral("1024"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuConfiguration = mnuHelp->addAction(QStringLiteral("10661"));
    mnuConfiguration->setObjectName(QStringLiteral("mnuConfiguration"));
    mnuHelp->addSeparator()->setObjectName(QStringLiteral("mnuHelpBar1"));
    mnuHelpAbout = mnuHelp->addAction(QStringLiteral("1064"));
    mnuHelpAbout->setObjectName(QStringLiteral("mnuHelpAbout"));
    tbVellacor = addToolBar(QStringLiteral("Vellacor"));
    tbVellacor->setObjectName(QStringLiteral("tbVellacor"));
    tabMain = new QTabWidget(this);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    setCentralWidget(tabMain);
    resize(1024, 720);
    connect(mnuFileExit, &QAction::triggered, this, [this]() { mnuFile_Click(18); });
    connect(mnuHelpAbout, &QAction::triggered, this, &frmMain::mnuHelpAbout_Click);
    connect(mnuConfiguration, &QAction::triggered, this, &frmMain::ShowConfig);
}

frmMain::~frmMain() {
    if (MainForm == this)
        MainForm = nullptr;
}

void frmMain::Form_Load() {
    try {
        Vellacor_lib::GameLocked = false;
        tbVellacor->setMovable(false);
        Vellacor_lib::LoadResStrings(this);
        UpdateMainCaption();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: Form_Load"), e);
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
        QString caption = LoadResString(10002) + QStringLiteral("  -  ") + club + QStringLiteral("  -  ") +
                          platform + QStringLiteral(" (") + GetServerUrl(VellacorDomain, 0) +
                          QStringLiteral(")");
        if (AdminMode)
            caption += QStringLiteral("  (") + LoadResString(100) + QStringLiteral(")");
        setWindowTitle(caption);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: UpdateMainCaption"), e);
    }
}

void frmMain::CallDownload() {
    if (tabMain->count() > 0)
        tabMain->setCurrentIndex(0);
    // The data download dialog is not part of this build yet.
    LogWrite(QStringLiteral("frmMain: CallDownload: the data download is not available"));
}

void frmMain::mnuFile_Click(int index) {
    if (index != 18)
        return;
    if (RestartPending) {
        MsgBox(LoadResString(5103), vbInformation);
        endProgram(false);
        return;
    }
    if (CurrentMatch().Nr() > 0 && CurrentMatch().Status() < 12) {
        if (MsgBox(LoadResString(5112), vbYesNo | vbQuestion | vbDefaultButton2) == vbNo)
            return;
    }
    endProgram(true);
}

void frmMain::mnuHelpAbout_Click() {
    if (MainWindowHooks().showAbout)
        MainWindowHooks().showAbout(this);
}

void frmMain::ShowConfig() {
    if (!MainWindowHooks().runConfig)
        return;
    const std::optional<bool> restart = MainWindowHooks().runConfig(this);
    if (!restart)
        return;
    RestartPending = *restart;
    if (RestartPending) {
        // The exit ends the program and with it this window.
        const QPointer<frmMain> self(this);
        mnuFile_Click(18);
        if (self)
            self->RestartPending = false;
    }
}

void frmMain::SetGameLockedFlag() {
    Vellacor_lib::GameLocked = CurrentMatch().Status() > 11;
}

bool frmMain::CheckDatas(bool bClosing) {
    Validation::Switches sw;
    sw.verifyData = mbVerifyData;
    sw.transfer = mbTransfer;
    sw.withPlusMinusAndSog = mbWithPlusMinusAndSog;
    sw.withLinePositionCheck = mbWithLinePositionCheck;
    sw.withoutSrCheck = mbWithoutSrCheck;
    sw.withoutAssists2Check = mbWithoutAssists2Check;
    sw.timeEntryMode = TimeEntryMode;
    sw.regularEnd = mnRegularEnd;
    sw.overtimeEnd = mnOvertimeEnd;
    sw.gameEnd = mnGameEnd;
    sw.gameEndTime = [this] { return GetGameEndTime(); };
    return Validation::CheckDatas(bClosing, CurrentMatch(), sw, SelectMatchTab);
}

qint16 frmMain::GetLastGoalTime() const {
    return Validation::GetLastGoalTime(CurrentMatch());
}

void frmMain::AlertRuleEntries(const cPlayers* moAllTeamPlayers, bool mfTeam) {
    Validation::Present(Validation::RuleAlert(CurrentMatch(), moAllTeamPlayers, mfTeam), nullptr);
}

qint16 frmMain::GetGameEndTime() {
    Vellacor_lib::SetGameEndTimes(mnRegularEnd, mnOvertimeEnd, mnGameEnd);
    return mnGameEnd;
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (UnloadingByCode) {
        event->accept();
        return;
    }
    // A close by the user becomes the exit command, which asks first.
    event->ignore();
    mnuFile_Click(18);
}
