// Loading a game into the main window: the game-number box, the search and reload buttons, the load itself
// and the locking of the entry controls for a game that may no longer be saved.
#include "clock/ClockDesk.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/Steps.h"
#include "core/VbHelpers.h"
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_db.h"
#include "events/cFouls.h"
#include "exchange/Transfer_lib.h"
#include "exchange/Vellacor_lib_games.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cCoaches.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayerCounter.h"
#include "model/cPlayers.h"
#include "model/cSRs.h"
#include "model/cTeam.h"
#include "rules/Reglement_lib.h"
#include "ui/DisplayedNames.h"
#include "ui/FormHelpers.h"
#include "ui/exchange/frmSpielSuchen.h"
#include "ui/frmLoading.h"
#include "ui/lineup/LineupSave.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MaskedEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>

namespace {
// The progress window for the life of the scope: shown with its caption and label, closed on leaving, also
// when the scope is left by an error. It is painted once, when it comes on screen: the bar's steps and the
// event loop's turns inside the load do not paint it again.
struct ProgressScope {
    // The title is a string-table number used for the label, while the window caption always comes
    // from string 10003. The progress bar is reset to 0 before the window is shown.
    explicit ProgressScope(int title) {
        frmLoading& f = LoadingForm();
        f.setWindowTitle(LoadResString(10003));
        f.lblTitel->setText(LoadResString(title));
        f.barLoading->setValue(0);
        f.show();
        f.repaint();
        f.setPaintedOnce(true);
    }
    // Hiding the window and clearing the flag lets the next scope paint it again when it comes on
    // screen.
    ~ProgressScope() {
        frmLoading& f = LoadingForm();
        f.hide();
        f.setPaintedOnce(false);
    }
    // Copying is barred, so only one destructor hides the window.
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;
    void bar(int value) const { LoadingForm().barLoading->setValue(value); }
};
} // namespace

// ---- The game-number box, search and reload ----

void frmMain::mskSpielnummer_LostFocus() {
    // A load starts only when the number in the box differs from the last one handled and no load
    // is already running. For example, if the last number was 1234, leaving the box with 1234 does
    // nothing, while 1235 calls LoadGame(false). mbIsLoading also stops the DoEvents calls inside
    // a load from starting a second one.
    if (Vb::Val(mskSpielnummer->text()) != mnLastLeitzahl && !mbIsLoading)
        LoadGame();
}

void frmMain::mskSpielnummer_KeyDown(int& keyCode, Qt::KeyboardModifiers) {
    // Key code 13 is Enter; it takes the same path as leaving the box.
    if (keyCode != 13)
        return;
    try {
        mskSpielnummer_LostFocus();
    } catch (...) {
        // The Enter key ignores every error of the load it starts.
    }
}

void frmMain::mskSpielnummer_KeyPress(int& keyAscii) {
    // Setting the code to 0 drops Enter as a typed character; KeyDown does the work for that key.
    if (keyAscii == 13)
        keyAscii = 0;
}

void frmMain::cmdReload_Click() {
    // Passing true makes the load run even when the box holds the open game's number.
    LoadGame(true);
}

void frmMain::cmdSuchen_Click() {
    SearchAndLoadGame();
}

void frmMain::SearchAndLoadGame() {
    // Only building the search dialog runs under the wait cursor. The dialog is destroyed before
    // the load starts, so it is gone while the game loads.
    std::unique_ptr<frmSpielSuchen> dialog;
    {
        const WaitCursor wait;
        dialog = std::make_unique<frmSpielSuchen>(this);
    }
    dialog->exec();
    const QString code = dialog->mlGameNr;
    dialog.reset();
    // Only a non-empty code with a positive value is loaded. The load goes through LostFocus, so a
    // code equal to the last number handled loads nothing.
    if (!code.isEmpty() && Vb::Val(code) > 0) {
        mskSpielnummer->setText(code);
        mskSpielnummer_LostFocus();
    }
}

// ---- The load ----

void frmMain::LoadGame(bool bReloadCurrent) {
    const WaitCursor wait;
    DoEvents();
    // The flag and AppState are set for the whole load and set back at the end, also after an
    // exception that was caught and logged.
    mbIsLoading = true;
    Vellacor_lib::InitAnswers();
    OpenGame.AppState = 2;
    try {
        const QString sCode = mskSpielnummer->text();
        // Without a usable database, the number is still recorded, so leaving the box again does
        // not repeat the report. The text is selected so that it can be typed over.
        if (!Vellacor_lib::DatabaseUsable()) {
            // The start named the database and what to do; a load says that once more and nothing else.
            Vellacor_lib::ReportNoDatabase(QStringLiteral("frmMain: LoadGame"), 19018);
            mnLastLeitzahl = Vb::Val(sCode);
            mskSpielnummer->setSelStart(0);
            mskSpielnummer->setSelLength(int(sCode.size()));
        } else if ((bReloadCurrent || CurrentMatch().Leitzahl() != sCode) && SaveOpenGameBeforeLoad()) {
            qCDebug(lcSteps, "Load");
            ResetCurrentMatch();
            mnUncheckedPlayers = 0;
            ResetTeams();
            ResetCoachList();
            ResetOfficialList();
            mbProtestConfirmed = false;
            Vellacor_lib::ReadIniOptions();
            SetStatusText(QString());
            const qint32 nNr = Vellacor_lib::GetMatchNr(sCode);
            const bool found = nNr >= 1 && !Vellacor_lib::CheckVirtualGame(sCode);
            // A number that is not found, or that belongs to a virtual game, still goes on below:
            // the reset match gets the progress window, the drop-down set-up, UpdateForm and the
            // locking, but no LoadFoundGame.
            if (!found) {
                MsgBox(LoadResString(5003), vbExclamation);
                SelectTab(1);
                mskSpielnummer->setSelStart(0);
                mskSpielnummer->setSelLength(int(mskSpielnummer->text().size()));
            }
            mnLastLeitzahl = Vb::Val(sCode);
            // The progress window is shown until the end of this branch, so it is hidden before
            // the DoEvents call further down, or when an exception leaves the branch.
            const ProgressScope progress(2900);
            progress.bar(5);
            if (found) {
                // The window comes back whatever happens on the way.
                struct Reenable {
                    frmMain* w;
                    ~Reenable() { w->setEnabled(true); }
                } reenable{this};
                setEnabled(false);
                LoadFoundGame(nNr);
            }
            cboSpielerHeim_InitColumnProps();
            cboSpielerGast_InitColumnProps();
            cboHeimGoalie_InitColumnProps();
            cboGastGoalie_InitColumnProps();
            UpdateForm();
            if (ClockDesk* desk = GetClockDesk())
                desk->Init(false, true);
            SetAllEventButtonColors();
            SetLastEventTime(std::nullopt);
            LockGameControls();
            // A failed load takes precedence in the status text. Otherwise the count replaces
            // "{0}"; for example, 3 unchecked players put "3" in its place.
            if (CurrentMatch().LoadFailed())
                SetStatusText(LoadResString(19230));
            else if (mnUncheckedPlayers > 0)
                SetStatusText(
                    LoadResString(20003).replace(QStringLiteral("{0}"), QString::number(mnUncheckedPlayers)));
        }
        DoEvents();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: LoadGame"), e);
    }
    mbIsLoading = false;
    OpenGame.AppState = 5;
}

// Returns true when the load may go on and false when the scorer chooses to stay with the open
// game.
bool frmMain::SaveOpenGameBeforeLoad() {
    cMatch& m = CurrentMatch();
    // No game, a game that may no longer be saved, or one whose load failed: nothing the scorer can store.
    if (m.Leitzahl().isEmpty() || !Vellacor_lib::CanSaveMatch(0) || m.LoadFailed())
        return true;
    // Keeps trying to save until the update succeeds. Yes retries the save, No drops the changes
    // and lets the load go on, and Cancel, which is also the default, keeps the open game.
    while (!m.Update()) {
        QString prompt = LoadResString(20200);
        // The string's "{0}" becomes the game code, and "{vbCrLf}" becomes a line break.
        prompt.replace(QStringLiteral("{0}"), m.Leitzahl())
            .replace(QStringLiteral("{vbCrLf}"), QStringLiteral("\r\n"));
        // Staying is the default: Enter or Esc loses nothing.
        const int answer = MsgBox(prompt, vbYesNoCancel | vbExclamation | vbDefaultButton3);
        if (answer == vbYes)
            continue;
        if (answer == vbNo)
            return true;
        // The box shows the open game again, so that leaving it loads nothing.
        mskSpielnummer->setText(m.Leitzahl());
        return false;
    }
    return true;
}

void frmMain::LoadFoundGame(qint32 nNr) {
    frmLoading& progress = LoadingForm();
    cMatch& match = CurrentMatch();
    // The match is initialised first, because the start time, the lock flag and the end times
    // written into the three members are all read after it.
    match.Init(nNr);
    mdLastAnfang = match.Anfang();
    SetGameLockedFlag();
    Vellacor_lib::SetGameEndTimes(mnRegularEndTime, mnOvertimeEndTime, mnMaxEndTime);
    // Game times for this game: the usage question, then capture per league unless the clock is start/stop.
    IsGameThatShouldHaveGameTimeIncident();
    bool bCapture = false;
    // With start/stop input the type stays as it is. Otherwise the league decides: the type is
    // overridden to 2 when times are captured and to 0 when they are not.
    if (Vellacor_lib::GameTimeInputType != Vellacor_lib::GameTimeInputStartStop) {
        bCapture = CheckGameTimeForLeague();
        OverrideCurrentGameTimeInputType(bCapture ? 2 : 0);
    }
    SetWindowColours();
    ShowTimerControls(bCapture);
    ShowIncidentColumns();
    Vellacor_lib::CheckNewFoulCodes();
    moFouls = std::make_shared<cFouls>();
    cboStrafen_InitColumnProps();
    BindMinutesDropDown();
    // The bar moves in steps of 10, 40, 70, 80 and 90, around the two team loads and the two
    // eligibility checks.
    progress.barLoading->setValue(10);
    HeimTeam().InitTeamPlayers(match);
    progress.barLoading->setValue(40);
    GastTeam().InitTeamPlayers(match);
    progress.barLoading->setValue(70);
    // One counter object serves both sides; each side that is rule-checked resets it before its
    // own check.
    const auto counter = std::make_shared<cPlayerCounter>();
    mnUncheckedPlayers = CheckSideEligibility(true, counter);
    progress.barLoading->setValue(80);
    mnUncheckedPlayers += CheckSideEligibility(false, counter);
    progress.barLoading->setValue(90);
    setEnabled(true);
    // Each team name is quoted and has a leading space, for example " 'Name'", and is added to the
    // tooltip text of the side's two toolbar buttons.
    const QString home = QStringLiteral(" '") + Displayed::TeamName(match, Side::Home) + QLatin1Char('\'');
    const QString guest = QStringLiteral(" '") + Displayed::TeamName(match, Side::Guest) + QLatin1Char('\'');
    mtbButtons[16]->setToolTip(LoadResString(10570) + home);
    mtbButtons[17]->setToolTip(LoadResString(10570) + guest);
    mtbButtons[19]->setToolTip(LoadResString(10500) + home);
    mtbButtons[20]->setToolTip(LoadResString(10500) + guest);
    mtbButtons[19]->setEnabled(true);
    mtbButtons[20]->setEnabled(true);
}

// Returns the number of players left unchecked. It returns 0 when the side is not rule-checked or
// has no player list; in the second case Transfer_lib has already been given the empty list.
qint32 frmMain::CheckSideEligibility(bool bHome, const std::shared_ptr<cPlayerCounter>& counter) {
    if (!Vellacor_lib::IsRuleCheckTeam(bHome))
        return 0;
    qCDebug(lcSteps, "%s", BySide<const char*>{"CheckSide home", "CheckSide guest"}[bHome]);
    Reglement_lib::ResetPlayerCounter(counter);
    const std::shared_ptr<cPlayers> players = TeamOf(bHome).Spieler();
    Transfer_lib::SetPlayers(players);
    if (!players)
        return 0;
    const Reglement_lib::SideCheckResult result = Reglement_lib::CheckSide(*players);
    Lineup::ReportSideCheck(result, bHome);
    return qint32(result.unchecked.size());
}

// ---- Locking ----

void frmMain::LockGameControls() {
    // Builds the grid pages first, because the list below needs the grid pointers.
    EnsureGridPages();
    // A match whose load failed part-way can never be saved: it is shown locked.
    const bool e = Vellacor_lib::CanSaveMatch(0) && !CurrentMatch().LoadFailed();
    mnuFile[3]->setEnabled(e);
    mtbButtons[4]->setEnabled(e);
    const std::initializer_list<QWidget*> controls = {grdToreHeim,
                                                      grdToreGast,
                                                      grdStrafenHeim,
                                                      grdStrafenGast,
                                                      grdGoalieHeim,
                                                      grdGoalieGast,
                                                      grdPMHeim,
                                                      grdPMGast,
                                                      grdSoGHeim,
                                                      grdSoGGast,
                                                      grdPenaltyShotHeim,
                                                      grdPenaltyShotGast,
                                                      cboStatus,
                                                      cboOvertime,
                                                      txtStadion,
                                                      txtTyp,
                                                      txtWertung,
                                                      txtLeague,
                                                      mskDatum,
                                                      mskZeit[0],
                                                      mskZeit[1],
                                                      cboSR,
                                                      cboSR2,
                                                      cboLR1,
                                                      cboLR2,
                                                      txtPunktrichter,
                                                      txtZeitnehmer,
                                                      txtTorrichter1,
                                                      txtTorrichter2,
                                                      mskZuschauerzahl,
                                                      txtBemerkungen,
                                                      txtBemerkungen2Heim,
                                                      txtBemerkungen2Gast};
    for (QWidget* w : controls)
        w->setEnabled(e);
    // The timer controls are only switched off here. When e is true, their state is left as other
    // code set it.
    if (!e) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{cmdTimer, cmdTimerMinus, cmdTimerPlus, chkAdjustRealtime})
            w->setEnabled(false);
    }
    // The clock desk gets the opposite flag, so it is locked exactly when the controls are
    // disabled.
    if (ClockDesk* desk = GetClockDesk())
        desk->LockForms(!e);
}
