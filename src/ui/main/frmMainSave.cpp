// The save chain of the main window (save, protest confirmation when closing, validation, the closing
// question, the upload and the locking that follows it), the warning about a time that does not fit the
// status, and the protest buttons of the game header.
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/cLogFile.h"
#include "events/cProtest.h"
#include "exchange/Transfer_lib.h"
#include "model/MatchStatus.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"
#include "ui/main/MainIcons.h"
#include "ui/main/frmMain.h"
#include "ui/main/frmProtest.h"

#include <QPushButton>

bool frmMain::SaveAndTransferMatch() {
    // A call while a row-time dialog is open or while the chain already runs returns false at
    // once, so a nested event loop cannot start a second save.
    if (mbRowTimeDialogOpen || mbChainRunning)
        return false;
    mbChainRunning = true;
    // Done clears mbChainRunning when it leaves scope, so every return below releases the chain.
    struct Done {
        bool& running;
        ~Done() { running = false; }
    } done{mbChainRunning};

    cMatch& m = CurrentMatch();
    m.Update();
    // A status at or past FirstLocked makes this save a closing one, which brings the protest
    // confirmation, the closing question and a stricter check.
    bool bClosing = m.Status() >= MatchStatus::FirstLocked;
    // Each side's stored protest is opened again once; a cancel in either dialog stops the save,
    // and mbProtestConfirmed keeps later saves from asking again.
    if (bClosing && mbHasProtest && !mbProtestConfirmed && !OpenGame.GameLocked) {
        if (m.HeimProtest() && m.HeimProtest()->Nr() > 0 && !EditProtest(true))
            return false;
        if (m.GastProtest() && m.GastProtest()->Nr() > 0 && !EditProtest(false))
            return false;
        mbProtestConfirmed = true;
    }
    const bool valid = CheckDatas(bClosing);
    // When the save is not a closing one, or the game is already locked, the answer is just the
    // result of the check.
    bool answer = valid;
    // Yes is the default button of the closing question.
    if (valid && bClosing && !OpenGame.GameLocked)
        answer = MsgBox(LoadResString(5122) + QLatin1Char('\r') + LoadResString(5123),
                        vbYesNo | vbExclamation) == vbYes;
    // The game is locked only after the match data was sent; the return value is the answer, not
    // whether a transfer happened.
    if (valid && answer && mbTransfer && Transfer_lib::SendMatchData()) {
        SetGameLockedFlag();
        LockGameControls();
    }
    return answer;
}

void frmMain::ControlStatus(qint16 nTime) {
    if (!mbTransfer)
        return;
    try {
        const cMatch& m = CurrentMatch();
        const qint32 periods = m.RegulaerePerioden();
        // The end is the regular periods times their length, plus the overtimes times their
        // length, plus the second overtime: 3 periods of 20 and one overtime of 5 give 65.
        const qint32 end = periods * m.DauerDrittel() + Vellacor_lib::GetNofOvertimes() * m.DauerOvertime() +
                           m.DauerOvertime2();
        const qint16 p =
            Vellacor_lib::GetPeriodOfTime(Vellacor_lib::FormatGameTime(QString::number(nTime)), 1);
        const qint16 s = m.Status();
        if (s >= MatchStatus::Shootout)
            return;
        // A time whose period does not match the current status warns, for example a time in
        // period 2 while the status is Period1.
        const bool misfit = (p == 1 && s != MatchStatus::Period1) || (p == 2 && s != MatchStatus::Period2) ||
                            (p == 3 && s != MatchStatus::Period3) ||
                            (p > periods && s != MatchStatus::Overtime) ||
                            (nTime == end && s != MatchStatus::Shootout);
        if (misfit)
            MsgBox(LoadResString(5113), vbExclamation);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: ControlStatus"), e);
    }
}

// ---- Protests ----

void frmMain::cmdHeimProtest_Click() {
    EditProtest(true);
}

void frmMain::cmdGastProtest_Click() {
    EditProtest(false);
}

bool frmMain::EditProtest(bool bHome) {
    cMatch& m = CurrentMatch();
    // A match without a number opens no dialog and gives false, which also stops
    // SaveAndTransferMatch.
    if (m.Nr() == 0) {
        MsgBox(LoadResString(2705), vbExclamation);
        return false;
    }
    QPushButton* button = Controls(bHome).protest;
    const std::shared_ptr<cProtest> protest = SideOf(m, bHome).protest;
    bool result = false;
    {
        frmProtest dialog(this);
        dialog.Form_Load();
        dialog.setWindowTitle(button->toolTip());
        dialog.Protest = protest;
        dialog.exec();
        result = !dialog.IsCanceled;
    }
    const auto stored = [](const std::shared_ptr<cProtest>& p) { return p && p->Nr() > 0; };
    // Either side's stored protest keeps the confirmation at closing due, not only the side just edited.
    mbHasProtest = stored(m.HeimProtest()) || stored(m.GastProtest());
    // Picture 15 marks a side with a stored protest and 14 one without; the number is also kept in
    // the button's Picture property.
    const int picture = stored(protest) ? 15 : 14;
    button->setIcon(imlIcons(picture));
    button->setProperty("Picture", picture);
    return result;
}
