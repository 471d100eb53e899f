// Stand-ins for the edit frame's clock commands that the clock adjustment and the start/stop window call:
// setting the clock from the frame (without deleting later entries) and the undo question. They are
// replaced by the edit frame's own commands under the same names.
#include "ui/clock/frmCounter.h"

#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/cLogFile.h"
#include "events/cGameTime.h"
#include "model/Vellacor_lib_gametime.h"
#include "ui/clock/ClockWindowsStandIn.h"
#include "ui/widgets/DataGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Vellacor_lib;

void frmCounter::SetClockFromEditFields(bool bTruncate, bool bKeepClockRealTime) {
    try {
        const QString time = txtNewGameTime->text().trimmed();
        const int row = grdGameTime->currentRow();
        if (time.isEmpty() || row < 0 || row >= grdGameTime->rows())
            return;
        GameClock& c = *mClock;
        const QString period = txtNewPeriodNr->text().trimmed();
        // The status of the entry shown in the frame.
        const qint16 status = qint16(grdGameTime->text(row, 8).toInt());
        QString abs;
        QString cd;
        if (TimeEntryMode == 1) {
            abs = FormatGameTime(time);
            cd = AbsoluteToCountdownTime(abs, !GameClock::IsRunningPeriod(status));
        } else {
            cd = FormatGameTime(time);
            abs = CountdownToAbsoluteTime(cd, QString(), period);
        }
        if (abs.isEmpty())
            return;
        const bool isStart = optStartStopp[START_OPTION_INDEX]->isChecked();
        c.mnStatus = status;
        c.mnGameSeconds = TimeToSeconds(abs);
        c.msAbsTime = abs;
        c.msCdTime = cd;
        c.mnPeriodNr = qint16(period.toInt());
        if (!bKeepClockRealTime) {
            c.msRealTime = txtNewRealTime->text();
            c.mdRealDateTime = GameClock::GetRealDateTime(txtNewRealTime->text(), txtNewRealDate->text());
        }
        if (!bTruncate) {
            c.mdSimulationBase = QDateTime();
            c.dLastTime = c.GetCurrentRealTime();
        }
        c.SetStatusForCurrentGameTime(isStart);
        c.RefreshClockDisplay();
        if (bTruncate) {
            c.mdLastStartStopTime = c.mdRealDateTime;
            ShowStartStopCaption(c.mdLastStartStopTime);
            ClearGridSelection();
            ClearEditFields();
        }
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmCounter: SetClockFromEditFields"), e);
    }
}

void frmCounter::UndoLastGameTime() {
    if (grdGameTime->rows() == 0)
        return;
    QPushButton* undo = StartStoppForm ? StartStoppForm->cmdUndo : nullptr;
    if (undo)
        undo->setEnabled(false);
    MsgBox(LoadResString(2850) + QLatin1Char('?'), vbYesNo | vbQuestion, LoadResString(2812));
    if (undo)
        undo->setEnabled(true);
}
