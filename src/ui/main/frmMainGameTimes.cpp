// The game-time window of one row of the goal, penalty or goalie-change grids: the assignment dialog opened
// for the row's event, and the side's grid refilled when an assignment changed.
#include "clock/ClockDesk.h"
#include "core/ProgramState.h"
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"
#include "model/CodeTables.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/cMatch.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "ui/DisplayedNames.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/DataGrid.h"

namespace {

// The columns of a row that the dialog reads.
struct EventColumns {
    int player, period, absolute, countdown, key;
};

} // namespace

void frmMain::ShowGameTimesForRow(bool bHome, int nAction) {
    ClockDesk* desk = GetClockDesk();
    // Only actions 3, 4 and 5 have a grid here, for goals, penalties and goalie changes; any other
    // action, or a missing clock desk, opens no dialog.
    if (!desk || nAction < 3 || nAction > 5)
        return;
    DataGrid* grid = nullptr;
    EventColumns c{};
    if (nAction == 3) {
        grid = Controls(bHome).tore;
        c = {3, 1, 2, 0, 6};
    } else if (nAction == 4) {
        grid = Controls(bHome).strafen;
        c = {3, 1, 2, 0, 4};
    } else {
        grid = Controls(bHome).goalie;
        // Goalie-change rows hold their index in column 0, so each other column sits one place to
        // the right of the goal and penalty layout.
        c = {4, 2, 3, 1, 0};
    }
    try {
        const QString absolute = grid->text(c.absolute).trimmed();
        // A row with no absolute time has nothing to assign, so this return comes before the open
        // flag is set.
        if (absolute.isEmpty())
            return;
        // In time entry mode 1 the entry text shows the absolute time; in any other mode it shows
        // the countdown.
        const QString shown = grid->text(OpenGame.TimeEntryMode == 1 ? c.absolute : c.countdown);
        QVariant period = grid->value(c.period);
        QVariant player = grid->value(c.player);
        const qint32 nPeriod = Vellacor_lib::ValOrZero(period);
        const qint32 nPlayer = Vellacor_lib::ValOrZero(player);
        const cMatch& m = CurrentMatch();
        const std::shared_ptr<cPlayers> players = SideOf(m, bHome).players;
        // With a shown time of 05:10 in period 2 the text reads " <type>  05:10  (P2), <player> /
        // <team>"; without a player list the player part is empty.
        const QString forEntry = QLatin1Char(' ') + Vellacor_lib::ActionTypeList.Item(qint16(nAction)) +
                                 QStringLiteral("  ") + shown + QStringLiteral("  (P") +
                                 QString::number(nPeriod) + QStringLiteral("), ") +
                                 (players ? Displayed::Name(players->GetDescription(nPlayer)) : QString()) +
                                 QStringLiteral(" / ") + Displayed::TeamName(TeamOf(bHome));
        mbRowTimeDialogOpen = true;
        const bool changed =
            desk->AssignGameTimeForEvent(quint8(nAction), forEntry, absolute, qint16(nPeriod),
                                         qint16(Vellacor_lib::GetStatusOfTime(0, nPeriod, absolute)));
        mbRowTimeDialogOpen = false;
        // The key is read before the refill below rebuilds the rows, so the event's row can be
        // found again afterwards.
        const QString key = grid->text(c.key);
        if (changed) {
            if (nAction == 3)
                UpdateGoals(bHome);
            else if (nAction == 4)
                UpdatePen(bHome);
            else
                UpdateGoalies(bHome);
        }
        // Back on the event's row, nothing selected.
        grid->clearSelection();
        const int row = grid->rowOfValue(c.key, key);
        // When no row carries the key any more, the grid is left with no selection and the current
        // row stays where the refill put it.
        if (row >= 0)
            grid->setCurrentRow(row);
    } catch (const std::exception& e) {
        // The flag is cleared here too, so a throw from the dialog cannot leave it set.
        mbRowTimeDialogOpen = false;
        LogWrite(QStringLiteral("frmMain: ShowGameTimesForRow"), e);
    }
}
