// Setting the clock from the edit frame, deleting and restoring entries of the game-time log, deleting them
// all, and the start/stop window's undo. Entries are deleted softly: one that reached the live service stays,
// struck through, until its deletion has been sent.
#include "clock/ClockHost.h"
#include "clock/GameTimeSender.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/cLogFile.h"
#include "events/cGameTime.h"
#include "events/cGameTimes.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/cMatch.h"
#include "ui/clock/ClockWindows.h"
#include "ui/clock/frmCounter.h"
#include "ui/widgets/DataGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

using namespace Vellacor_lib;

namespace {

// Loads a resource text and turns each {vbCrLf} placeholder into a CR LF line break, so one stored
// text can give a message of several lines.
QString Message(int id) {
    QString s = LoadResString(id);
    s.replace(QStringLiteral("{vbCrLf}"), QStringLiteral("\r\n"));
    return s;
}

// A soft deletion: the entry keeps its place in the log, flagged and marked for a deletion;
// CheckTransferGameTimes and RemoveDeleted, called after it, decide whether it leaves the log.
void MarkDeleted(cGameTime& gt) {
    gt.setIsDeleted(true);
    gt.setChanged(csDelete);
}

// A linear search by UniqueID; after a deletion it tells whether the entry is still in the log,
// struck through, or was removed.
bool Listed(const cGameTimes& log, const QString& sUniqueID) {
    for (const auto& gt : log.NewEnum())
        if (gt->UniqueID() == sUniqueID)
            return true;
    return false;
}

// The undo button of the start/stop window, when that window has one.
QPushButton* UndoButton() {
    // Null when the start/stop window does not exist, so callers must test before enabling or
    // disabling it.
    return StartStoppForm ? StartStoppForm->cmdUndo : nullptr;
}

} // namespace

void frmCounter::ShowEntryStatus(const QString& sText, std::optional<int> nProgress,
                                 const QString& sStatusText) {
    // Both status helpers go through the sender; this one can set the text, the progress and the
    // status line together.
    mSender->ShowTransferStatus(sText, nProgress, sStatusText);
}

void frmCounter::ShowTransferStatusLine(const QString& sStatusText) {
    // Passes no text and no progress, so only the status line changes.
    mSender->ShowTransferStatus(std::nullopt, std::nullopt, sStatusText);
}

void frmCounter::cmdSetGameTime_Click() {
    // The prompt names the typed game time in its {0}; only a yes sets the clock, and it
    // truncates: entries later than that time are deleted.
    QString prompt = Message(2830);
    prompt.replace(QStringLiteral("{0}"), txtNewGameTime->text());
    if (MsgBox(prompt, vbYesNo | vbQuestion, LoadResString(2818)) == vbYes)
        SetClockFromEditFields(true);
}

void frmCounter::SetClockFromEditFields(bool bTruncate, bool bKeepClockRealTime) {
    // Puts the frame's game time, period, real time and status into the clock. An empty time
    // returns silently. A missing period, an unreadable time or an invalid real date and time
    // gives a message and leaves the clock untouched; bKeepClockRealTime skips the last check and
    // keeps the clock's real time.
    GameClock& c = *mClock;
    const QString text = txtNewGameTime->text().trimmed();
    if (text.isEmpty())
        return;
    const QString period = txtNewPeriodNr->text().trimmed();
    const QDateTime real = GetFrameDateTime();
    const QString statusText = cboStatus->currentText();
    // An empty status text gives status 0.
    qint32 status = statusText.isEmpty() ? 0 : StatusOfText(statusText);
    // A text that names no status (the list's separator line) keeps the clock's status.
    if (status < 0)
        status = c.mnStatus;
    QString abs;
    QString cd;
    // With TimeEntryMode 1 the typed text is the absolute time and the countdown is derived from
    // it; otherwise the text is the countdown, read in the frame's period.
    if (OpenGame.TimeEntryMode == 1) {
        abs = text;
        cd = AbsoluteToCountdownTime(abs, !GameClock::IsRunningPeriod(status));
    } else {
        cd = text;
        abs = CountdownToAbsoluteTime(cd, QString(), period);
    }
    if (period.isEmpty() || TimeToMmssOrNone(abs) < 0 || (!bKeepClockRealTime && !real.isValid())) {
        MsgBox(Message(19341), vbOKOnly | vbExclamation, LoadResString(2818));
        return;
    }
    const bool bIsStart = optStartStopp[START_OPTION_INDEX]->isChecked();
    c.mnStatus = qint16(status);
    c.mnGameSeconds = TimeToSeconds(abs);
    c.msAbsTime = abs;
    c.msCdTime = cd;
    c.mnPeriodNr = qint16(period.toInt());
    // The undo path passes true, so the real time it set with CountFromRealTime is not overwritten
    // by the frame's.
    if (!bKeepClockRealTime) {
        c.msRealTime = txtNewRealTime->text();
        c.mdRealDateTime = real;
    }
    if (bTruncate) {
        // Entries later than the new time (GetLaterThan with the Start/Stopp choice) are marked
        // deleted one by one and each checked for transfer before RemoveDeleted; the log is saved
        // and both grids reloaded only when there was one.
        const QList<qint32> later =
            mClock->moGameTimes ? mClock->moGameTimes->GetLaterThan(abs, bIsStart) : QList<qint32>();
        if (!later.isEmpty()) {
            for (qint32 i : later) {
                MarkDeleted(*mClock->moGameTimes->Item(i));
                CheckTransferGameTimes(*mClock->moGameTimes->Item(i));
            }
            mClock->moGameTimes->RemoveDeleted(GameTimeTransfer == GameTimeTransferAutomatic);
            mClock->moGameTimes->Save(CurrentMatch().Nr());
            ReloadGameTimes();
            if (GameTimesForm)
                GameTimesForm->ReloadGameTimes();
        }
        // With truncation the clock restarts from the current real time only in TimeMode 1 and
        // when the real time is not kept; without truncation it always does.
        if (OpenGame.TimeMode == 1 && !bKeepClockRealTime) {
            c.mdSimulationBase = QDateTime();
            c.GetCurrentRealTime();
            c.CountFromNow();
        }
    } else {
        c.mdSimulationBase = QDateTime();
        c.GetCurrentRealTime();
        c.CountFromNow();
    }
    // The clock's running state follows the Start or Stopp option of the frame.
    c.SetStatusForCurrentGameTime(bIsStart);
    c.RefreshClockDisplay();
    if (bTruncate) {
        // After truncation the last start/stop time is the clock's real time, the frame's or the
        // kept one, and the caption shows it.
        c.mdLastStartStopTime = c.mdRealDateTime;
        ShowStartStopCaption(c.mdLastStartStopTime);
        ClearGridSelection();
        ClearEditFields();
    }
}

void frmCounter::cmdDelete_Click() {
    // No stored entry in the frame (Nr "-" reads as 0) only clears the frame.
    int nr = FrameNr();
    if (nr <= 0) {
        ClearEditFields();
        return;
    }
    const int row = grdGameTime->currentRow();
    // Column 12 holds "-1" for a row marked deleted, as RewriteGridRow writes it; such a row gets
    // another question, because DeleteGameTimeEntry then restores the entry.
    const bool deleted = row >= 0 && row < grdGameTime->rows() && grdGameTime->text(row, 12).toInt() != 0;
    if (MsgBox(LoadResString(deleted ? 2872 : 5006), vbYesNo | vbQuestion) == vbYes)
        DeleteGameTimeEntry(nr);
}

void frmCounter::grdGameTime_BeforeDelete(bool& cancel) {
    // The row goes only through the refill.
    cancel = true;
    try {
        const int row = grdGameTime->currentRow();
        if (row < 0 || row >= grdGameTime->rows())
            return;
        const bool deleted = grdGameTime->text(row, 12).toInt() != 0;
        int nr = grdGameTime->text(row, 0).toInt();
        if (MsgBox(LoadResString(deleted ? 2872 : 5006), vbYesNo | vbQuestion) == vbYes)
            DeleteGameTimeEntry(nr);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmCounter: grdGameTime_BeforeDelete"), e);
    }
}

void frmCounter::DeleteGameTimeEntry(int& rNr) {
    // Toggles the entry with number rNr: a live entry is marked deleted, a deleted one restored
    // and marked changed. rNr is in and out: after a restore it holds the number to select. An
    // index of 0 or less means the number is not in the log.
    const qint32 i = mClock->moGameTimes && rNr > 0 ? mClock->moGameTimes->GetIndex(rNr) : -1;
    if (grdGameTime->rows() == 0 || i <= 0) {
        ClearEditFields();
        return;
    }
    const auto entry = mClock->moGameTimes->Item(i);
    const bool nowDeleted = !entry->IsDeleted();
    if (nowDeleted) {
        MarkDeleted(*entry);
    } else {
        entry->setIsDeleted(false);
        entry->setChanged(csChanged);
    }
    CheckTransferGameTimes(*entry);
    const bool statusIncident = entry->AktionsTyp() == GameActionStatus;
    // Passes true here, whatever the transfer mode, unlike the other callers in this file.
    mClock->moGameTimes->RemoveDeleted(true);
    mClock->moGameTimes->Save(CurrentMatch().Nr());
    // The selection goes to row i - 1 after a deletion, to row i - 2 after a restore. Restoring Nr
    // 5 in a log of 8 entries gives rNr max(4, 1) = 4; in a log of 3 entries, which is less than
    // 5, it gives 3.
    int row = i - 1;
    if (!nowDeleted) {
        rNr = mClock->moGameTimes->Count() < rNr ? mClock->moGameTimes->Count() : qMax(rNr - 1, 1);
        row = i - 2;
    }
    const bool inside = row >= 0 && row < mClock->moGameTimes->Count();
    if (inside) {
        ReloadGameTimes(rNr, row, true);
    } else {
        // The place to select lies outside the grid: nothing is selected.
        ReloadGameTimes(std::nullopt, std::nullopt, true);
        ClearGridSelection();
    }
    // An empty log resets the clock; otherwise the frame shows the selected row, or is cleared
    // with a status message when there is no row to select.
    if (mClock->moGameTimes->Count() == 0) {
        mClock->ResetClockState();
    } else if (inside) {
        FillEditFieldsFromGrid();
        SelectGridRow(std::nullopt);
    } else {
        ClearEditFields();
        ShowTransferStatus(LoadResString(19344), 0);
    }
    if (GameTimesForm)
        GameTimesForm->ReloadGameTimes();
    // Only a status entry changes what the host's status bar shows, so only then is it recomputed.
    if (statusIncident)
        if (ClockHost* host = GetClockHost()) {
            bool generate = false;
            host->SetStatusBar(generate);
        }
}

void frmCounter::cmdDeleteAll_Click() {
    // Two confirmations; the second defaults to its second button, and Cancel counts as a no.
    if (MsgBox(Message(2828), vbYesNo | vbQuestion, LoadResString(2827)) != vbYes)
        return;
    if (MsgBox(Message(2829), vbYesNoCancel | vbCritical | vbDefaultButton2, LoadResString(2827)) != vbYes)
        return;
    DeleteAllGameTimes();
}

void frmCounter::DeleteAllGameTimes() {
    if (!mClock->moGameTimes)
        return;
    // Walks from the last index down to 1: index n - k + 1 gives n for k = 1 and 1 for k = n.
    // Progress is 100 * k / n, e.g. 25 for k = 1 of 4. With an empty log the loop never runs, so
    // there is no division by zero.
    const qint32 n = mClock->moGameTimes->Count();
    // The text's {1} takes the total here; progressText fills its {0} with the count done on a
    // copy, so each step starts from the same text.
    const QString of = LoadResString(2837).replace(QStringLiteral("{1}"), QString::number(n));
    const auto progressText = [&of](qint32 k) {
        return QString(of).replace(QStringLiteral("{0}"), QString::number(k));
    };
    const QString done = QStringLiteral(" - ") + LoadResString(2842) + QLatin1Char('!');
    ShowEntryStatus(progressText(0), 0, progressText(0));
    for (qint32 k = 1; k <= n; ++k) {
        cGameTime& gt = *mClock->moGameTimes->Item(n - k + 1);
        const QString nr = QStringLiteral(" (Nr. ") + QString::number(gt.Nr());
        ShowEntryStatus(mClock->GetGameTimeStatusText(LoadResString(2840) + QStringLiteral(" ..."), &gt),
                        std::nullopt, progressText(k) + nr + QStringLiteral(") ..."));
        MarkDeleted(gt);
        CheckTransferGameTimes(gt);
        ShowEntryStatus(mClock->GetGameTimeStatusText(LoadResString(2844), &gt) + done, int(100 * k / n),
                        progressText(k) + nr + QStringLiteral(", LastUpdate=") + gt.LastUpdate() +
                            QLatin1Char(')') + done);
    }
    mClock->moGameTimes->RemoveDeleted(GameTimeTransfer == GameTimeTransferAutomatic);
    mClock->moGameTimes->Save(CurrentMatch().Nr());
    // The third argument is true only with the Incidents input.
    ReloadGameTimes(std::nullopt, std::nullopt, GameTimeInputType == GameTimeInputIncidents);
    ClearEditFields();
    if (GameTimesForm)
        GameTimesForm->ReloadGameTimes();
    if (ClockHost* host = GetClockHost()) {
        bool generate = false;
        host->SetStatusBar(generate);
    }
    const QString last = QString(of).replace(QStringLiteral("{0}"), QString::number(n)) + done;
    ShowEntryStatus(last, std::nullopt, last);
    // The status line paints the result; a click meanwhile would start a second deletion over the
    // half-reloaded grid.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmCounter::UndoLastGameTime() {
    // Nothing to undo without grid rows or log.
    if (grdGameTime->rows() == 0 || !mClock->moGameTimes)
        return;
    QPushButton* undo = UndoButton();
    // Disabled during the question so that the undo cannot start a second time; it is enabled
    // again on every path that returns normally.
    if (undo)
        undo->setEnabled(false);
    if (MsgBox(LoadResString(2850) + QLatin1Char('?'), vbYesNo | vbQuestion, LoadResString(2812)) == vbYes) {
        const qint32 i = mClock->moGameTimes->GetLast(true);
        if (i <= 0) {
            MsgBox(Message(19342), vbOKOnly | vbInformation, LoadResString(2812));
        } else {
            const auto undone = mClock->moGameTimes->Item(i);
            const QString id = undone->UniqueID();
            const bool wasStopp = undone->ZeitTyp() == GameTimeStopp;
            const QDateTime stoppReal = undone->RealZeit();
            int nr = undone->Nr();
            DeleteGameTimeEntry(nr);
            // When the undone entry stays listed, struck through, the row is i, otherwise i - 1; a
            // row outside the grid means nothing came before it, and the clock keeps its state.
            const int row = Listed(*mClock->moGameTimes, id) ? i : i - 1;
            if (row < 0 || row >= grdGameTime->rows()) {
                // Nothing came before the undone entry: the clock stays as it is.
                ClearGridSelection();
                ClearEditFields();
                MsgBox(Message(19343), vbOKOnly | vbInformation, LoadResString(2812));
            } else {
                grdGameTime->setCurrentRow(row);
                SelectGridRow(row);
                FillEditFieldsFromGrid();
                // Undoing a Stopp lets the clock count again from the real time of the Start
                // before it, or from the Stopp's own real time when no Start is found;
                // SetClockFromEditFields then truncates but keeps that real time.
                if (wasStopp) {
                    qint32 start = i;
                    start = mClock->moGameTimes->GetPreviousType(start, GameTimeStart);
                    mClock->CountFromRealTime(start > 0 ? mClock->moGameTimes->Item(start)->RealZeit()
                                                        : stoppReal);
                }
                SetClockFromEditFields(true, true);
            }
        }
    }
    if (undo)
        undo->setEnabled(true);
}
