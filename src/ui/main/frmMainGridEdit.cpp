// The edit path that the entry grids share: the delete prompt, the player-cell rule, the period check of a
// stadium-clock time with its question, the range check of a time, the game-time window of a row, and the
// row-keeping commit. Each grid's own handlers call these.
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/Steps.h"
#include "core/VbHelpers.h"
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"
#include "model/CodeTables.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/cMatch.h"
#include "model/cPlayers.h"
#include "ui/DisplayedNames.h"
#include "ui/main/GridEditSupport.h"
#include "ui/main/frmMain.h"
#include "ui/main/frmPeriod.h"
#include "ui/widgets/DataGrid.h"

#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>

// Builds the grid pages on first use, so that no caller gets an unbuilt grid. Index true of the
// result holds the home controls, false the guest controls.
BySide<SideControls> frmMain::SidesControls() const {
    // The grids are built on first need; building them changes nothing a caller of this const view sees.
    const_cast<frmMain*>(this)->EnsureGridPages();
    return {{grdToreHeim, grdStrafenHeim, grdGoalieHeim, grdPMHeim, grdSoGHeim, grdPenaltyShotHeim,
             cboSpielerHeim, cboHeimGoalie, txtBemerkungen2Heim, cmdHeimProtest},
            {grdToreGast, grdStrafenGast, grdGoalieGast, grdPMGast, grdSoGGast, grdPenaltyShotGast,
             cboSpielerGast, cboGastGoalie, txtBemerkungen2Gast, cmdGastProtest}};
}

// The status line reads "time: message team", with the team of the given side.
void frmMain::ShowSideStatus(const QString& time, qint32 resId, bool bHome) {
    SetStatusText(time + QStringLiteral(": ") + LoadResString(resId) + QStringLiteral(" ") +
                  Displayed::TeamName(CurrentMatch(), SideOf(bHome)));
}

using GridEdit::Val;

namespace {
// Replaces every "{0}" and "{1}" in the text. When a1 is left out, "{1}" is removed.
QString Arg(QString text, const QString& a0, const QString& a1 = QString()) {
    return text.replace(QStringLiteral("{0}"), a0).replace(QStringLiteral("{1}"), a1);
}

// The period that a text names, when it is a number.
std::optional<qint32> PeriodNumber(const QString& text) {
    // For example, " 3 " gives 3, while "" and "3a" give no value.
    bool ok = false;
    const qint32 n = text.trimmed().toInt(&ok);
    return ok ? std::optional<qint32>(n) : std::nullopt;
}
} // namespace

void frmMain::ConfirmGridDelete(DataGrid* grid, int indexColumn, bool& cancel) {
    // Only Yes records an index, taken from the first selected row or else the current row. No and
    // Cancel both cancel the delete and reset the index to 0.
    if (MsgBox(LoadResString(5006), vbYesNoCancel | vbQuestion) == vbYes) {
        const QList<int> rows = grid->selectedRows();
        const int row = rows.isEmpty() ? grid->currentRow() : rows.first();
        OpenGame.DeletedEntryIndex = row >= 0 ? Val(grid->value(row, indexColumn)) : 0;
    } else {
        cancel = true;
        OpenGame.DeletedEntryIndex = 0;
    }
}

// Returns true only for a found number (nr > 0), which becomes the cell's value. For 0 and for a
// miss, the cell is emptied. Only a miss (nr < 0) takes the column's drop-down away, keeping it in
// saved so that ReattachDropDown can give it back.
bool frmMain::ApplyLookupCellRule(DataGrid* grid, int col, qint32 nr, MultiColumnDropDown*& saved) {
    if (nr > 0) {
        grid->setActiveValue(QString::number(nr));
        return true;
    }
    // Fits nothing (or was emptied): the cell stays empty and the update goes on.
    grid->setActiveValue(QVariant());
    if (nr < 0 && grid->columnDropDown(col)) {
        saved = grid->columnDropDown(col);
        grid->setColumnDropDown(col, nullptr);
    }
    return false;
}

void frmMain::ApplyPlayerCellRule(DataGrid* grid, int col, const cPlayers* players, bool bGoalieColumn) {
    // Without a player list, the text counts as a miss (-1).
    SetFoundPlayerCell(grid, col, players ? players->GetNr(grid->activeText()) : -1, bGoalieColumn);
}

void frmMain::SetFoundPlayerCell(DataGrid* grid, int col, qint32 nr, bool bGoalieColumn) {
    ApplyLookupCellRule(grid, col, nr, bGoalieColumn ? mlSavedGoalieDropDown : mlSavedPlayerDropDown);
}

void frmMain::ReattachDropDown(DataGrid* grid, int col, MultiColumnDropDown* saved) {
    // The saved pointer is not cleared, so the same drop-down can be handed back again later.
    if (!grid->columnDropDown(col) && saved)
        grid->setColumnDropDown(col, saved);
}

void frmMain::ReattachPlayerDropDown(DataGrid* grid, int col, bool bGoalieColumn) {
    ReattachDropDown(grid, col, bGoalieColumn ? mlSavedGoalieDropDown : mlSavedPlayerDropDown);
}

// The countdown, the absolute time and bAskPeriod are in/out parameters, and the chosen period is
// returned. The starting period comes first from the row's period text, then from the absolute
// time, then from the match status, and is at least 1.
qint16 frmMain::CheckIncidentTime(QString& sTimeCd, QString& sTime, const QString& sPeriod,
                                  bool& bAskPeriod) {
    DoEvents();
    const cMatch& m = CurrentMatch();
    // The period by status applies only while the match status is 1 to 11; otherwise it is 0 and
    // shows as "-".
    const qint16 byStatus = m.Status() >= 1 && m.Status() <= 11 ? Vellacor_lib::GetPeriodOfStatus(1) : 0;
    qint32 initial = 0;
    if (const auto n = PeriodNumber(sPeriod); n && !sPeriod.trimmed().isEmpty())
        initial = *n;
    else if (!sTime.isEmpty())
        initial = Vellacor_lib::GetPeriodOfTime(sTime, 0);
    else
        initial = byStatus;
    if (initial <= 0)
        initial = 1;

    qint32 period = initial;
    const qint16 countdown = Vellacor_lib::TimeToMmss(Vellacor_lib::FormatGameTime(sTimeCd));
    QString maxCountdown = Vellacor_lib::GetPeriodLengthText(period);
    // A countdown longer than the period, or negative, is invalid.
    bool invalid = countdown > Vellacor_lib::TimeToMmss(maxCountdown) || countdown < 0;
    if (!bAskPeriod) {
        const QString absolute = Vellacor_lib::GetCountdownInPeriod(sTimeCd, period);
        // An invalid countdown is always asked about: its absolute time may lie in no period at all.
        if (invalid || (!sTime.isEmpty() && Vellacor_lib::GetPeriodOfTime(absolute, 0) != period))
            bAskPeriod = true;
    }
    if (bAskPeriod) {
        frmPeriod dialog(this);
        dialog.Form_Load();
        QString lastEntered = QString::number(initial);
        bool outOfRange = false;
        // The dialog repeats until it is cancelled or a number is accepted. For example, with 3
        // regular periods and 1 overtime, only 1 to 4 are accepted: 5 shows the out-of-range
        // message, and a countdown longer than the entered period shows the invalid message.
        for (;;) {
            dialog.framePeriod->setTitle(Arg(LoadResString(10651), sTimeCd));
            dialog.lblPeriodByGameStateValue->setText(byStatus == 0 ? QStringLiteral("-")
                                                                    : QString::number(byStatus));
            dialog.lblPreviousPeriodValue->setText(sPeriod.isEmpty() ? QStringLiteral("-")
                                                                     : QString::number(initial));
            dialog.txtPeriod->setText(QString::number(initial));
            if (invalid)
                dialog.lblError->setText(Arg(LoadResString(10650), sTimeCd, lastEntered) +
                                         QStringLiteral("\r\n(") + LoadResString(10648) +
                                         QStringLiteral(": ") + maxCountdown + QStringLiteral("!)"));
            else if (outOfRange)
                dialog.lblError->setText(Arg(LoadResString(10649), lastEntered));
            else
                dialog.lblError->clear();
            dialog.exec();
            const QString text = dialog.txtPeriod->text();
            if (dialog.IsCanceled) {
                // Back to the period the row had: a countdown longer than that period becomes 00:00.
                period = initial;
                if (countdown > Vellacor_lib::TimeToMmss(Vellacor_lib::GetPeriodLengthText(initial)))
                    sTimeCd = QStringLiteral("0");
                break;
            }
            if (const auto n = PeriodNumber(text)) {
                lastEntered = text;
                maxCountdown = Vellacor_lib::GetPeriodLengthText(*n);
                outOfRange = *n < 1 || *n > m.RegulaerePerioden() + m.Overtimes();
                if (!outOfRange) {
                    invalid = countdown > Vellacor_lib::TimeToMmss(maxCountdown);
                    if (!invalid) {
                        period = *n;
                        break;
                    }
                }
            }
            // Text that is not a number, or a rejected number, leaves the period at its starting
            // value for the next round.
            period = initial;
        }
    }
    sTimeCd = Vellacor_lib::FormatGameTime(sTimeCd);
    // The absolute time is always computed anew from the countdown and the final period.
    sTime = Vellacor_lib::GetCountdownInPeriod(sTimeCd, period);
    return qint16(period);
}

// Writes all three cells back: the countdown may have become 0, and the absolute time and the
// period are recomputed.
qint16 frmMain::CheckGridRowTime(DataGrid* grid, int cdCol, int periodCol, int absCol, bool bAskPeriod) {
    QString countdown = grid->text(cdCol);
    QString absolute = grid->text(absCol);
    const qint16 period = CheckIncidentTime(countdown, absolute, grid->text(periodCol), bAskPeriod);
    grid->setText(cdCol, countdown);
    grid->setText(absCol, absolute);
    grid->setText(periodCol, QString::number(period));
    return period;
}

bool frmMain::CheckTimeRange(qint16 nTime) {
    qint16 regularEnd = 0;
    qint16 gameEnd = 0;
    Vellacor_lib::GetGameEndTimes(regularEnd, gameEnd);
    // Accepts 0 up to the game end, both included.
    if (nTime >= 0 && nTime <= gameEnd)
        return true;
    MsgBox(Arg(LoadResString(10529), Vellacor_lib::FormatGameTime(QString::number(gameEnd))), vbOKOnly);
    return false;
}

bool frmMain::CheckCellNumberRange(const DataGrid* grid, qint32 nMin, qint32 nMax) {
    // Rounds half to even before the inclusive check, so 2.5 gives 2 and 3.5 gives 4.
    const double n = Vb::RoundHalfEven(Vb::Val(grid->activeText()));
    if (n >= nMin && n <= nMax)
        return true;
    MsgBox(Arg(LoadResString(19600), QString::number(nMin), QString::number(nMax)), vbExclamation);
    return false;
}

bool frmMain::CheckCountdownCell(const DataGrid* grid) {
    const QString typed = grid->activeText().trimmed();
    if (typed.isEmpty())
        return true;
    const cMatch& m = CurrentMatch();
    // The limit is the longest of the period and the two overtime lengths.
    const qint16 longest = std::max({m.DauerDrittel(), m.DauerOvertime(), m.DauerOvertime2()});
    // Without period lengths there is nothing to measure against.
    if (longest <= 0)
        return true;
    QString digits = typed;
    digits.remove(QLatin1Char(':'));
    // Colons are dropped before the digit test. For example, "2:30" gives "230", which passes, and
    // is then measured in seconds against the longest period.
    const bool reads =
        !digits.isEmpty() && std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c.isDigit(); });
    // At most four digits (mmss): a longer text is no time within a period.
    if (reads && digits.size() <= 4 &&
        Vellacor_lib::MmssToSeconds(typed) <= Vellacor_lib::MmssToSeconds(QString::number(longest)))
        return true;
    MsgBox(Arg(LoadResString(20201), Vellacor_lib::FormatGameTime(QString::number(longest))), vbExclamation);
    return false;
}

void frmMain::CancelRowOnEscape(DataGrid* grid) {
    connect(grid, &DataGrid::keyPress, this, [grid](int& keyAscii) {
        // Key code 27 is Escape: it cancels the row's pending edit.
        if (keyAscii == 27)
            grid->cancelUpdate();
    });
}

void frmMain::KeepRowAndCommit(DataGrid* grid) {
    // The row is read before the commit, because committing can move the current row. It is
    // restored only after a successful commit, and only while it is still in range.
    const int row = grid->currentRow();
    if (grid->updateRow() && row >= 0 && row < grid->rows())
        grid->setCurrentRow(row);
}

void frmMain::BindRowKeeping(DataGrid* grid) {
    // Enter moves on, and a press outside the grid commits the row through KeepRowAndCommit.
    grid->setEnterMovesOn(true);
    connect(grid, &DataGrid::pressElsewhere, this,
            [this, grid]() { GridEdit::Trapped("KeepRowAndCommit", [&] { KeepRowAndCommit(grid); }); });
}

void frmMain::RunSaveChain() {
    qCDebug(lcSteps, "SaveChain");
    // The save chain is menu action 13 of the file menu.
    mnuFile_Click(13);
}

// Wires the edit handlers of both sides for each kind of grid: goals, plus/minus, shots on goal,
// penalty shots, goalies and penalties.
void frmMain::ConnectGridEdits() {
    ConnectGoalGrid(true);
    ConnectGoalGrid(false);
    ConnectPMGrid(true);
    ConnectPMGrid(false);
    ConnectSoGGrid(true);
    ConnectSoGGrid(false);
    ConnectPenShotGrid(true);
    ConnectPenShotGrid(false);
    ConnectGoalieGrid(true);
    ConnectGoalieGrid(false);
    ConnectPenaltyGrid(true);
    ConnectPenaltyGrid(false);
}
