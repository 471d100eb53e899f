// The edit path of the penalty-shot grids: the order number of a new attempt, the shooter and goalie cells,
// the required cells, and storing a new, changed or deleted attempt with the match's save. A refill after a
// change of order number sorts the attempts again.
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/VbHelpers.h"
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"
#include "events/cPenaltyShot.h"
#include "events/cPenaltyShots.h"
#include "model/cMatch.h"
#include "model/cPlayers.h"
#include "ui/DisplayedNames.h"
#include "ui/main/GridEditSupport.h"
#include "ui/main/PenaltyShotOrder.h"
#include "ui/main/ShotGridsSupport.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/GridText.h"

using namespace GridEdit;
using namespace ShotGrids;

namespace {
// Column 4 holds the index of the stored attempt; an empty index marks a row that has not yet been
// added to the match.
constexpr int kOrderColumn = 0;
constexpr int kShooterColumn = 1;
constexpr int kGoalieColumn = 2;
constexpr int kGoalColumn = 3;
constexpr int kIndexColumn = 4;

// The order number that a cell's text reads as: empty or no number gives 0.
qint32 OrderOf(const QString& text) {
    // Rounds half to even, so "2.5" gives 2 and "3.5" gives 4.
    return Vb::CInt(QVariant(Vb::RoundHalfEven(Vb::Val(text))));
}
} // namespace

void frmMain::ConnectPenShotGrid(bool bHome) {
    DataGrid* g = Controls(bHome).penaltyShot;
    CancelRowOnEscape(g);
    connect(g, &DataGrid::afterInsert, this, [this, bHome]() {
        // Rows that a refill writes raise afterInsert too; the flag keeps them from being added as
        // new attempts.
        if (mbRefillingPenShots)
            return;
        AddPenShotsRow(bHome);
        UpdatePenShots(bHome);
    });
    connect(g, &DataGrid::beforeUpdate, this,
            [this, bHome](bool& cancel) { cancel = LookForEmptyPenShotRowData(bHome); });
    connect(g, &DataGrid::afterUpdate, this, [this, g, bHome]() {
        // Only rows that are already stored are written back, and the grid is refilled only when
        // the order number changed, so that the attempts are sorted again.
        if (!g->text(kIndexColumn).isEmpty() && UpdatePenShotsRow(bHome))
            UpdatePenShots(bHome);
    });
    connect(g, &DataGrid::beforeColUpdate, this,
            [this, bHome](int col, const QVariant& oldValue, bool& cancel) {
                // The order number must lie between 0 and 255, or the edit is cancelled. The
                // shooter is checked against the side's own players and the goalie against the
                // other side's players.
                BeforeColUpdateForPenShotRow(bHome, col, oldValue, cancel);
            });
    connect(g, &DataGrid::afterColUpdate, this,
            [this, bHome](int col) { AfterColUpdateForPenShotRow(bHome, col); });
    connect(g, &DataGrid::beforeDelete, this,
            [this, bHome](bool& cancel) { DeletePromptForPenShotRow(bHome, cancel); });
    connect(g, &DataGrid::afterDelete, this, [this, bHome]() { RemovePenShotsRow(bHome); });
}

void frmMain::BeforeColUpdateForPenShotRow(bool bHome, int col, const QVariant&, bool& cancel) {
    Trapped("BeforeColUpdateForPenShotRow", [&] {
        DataGrid* g = Controls(bHome).penaltyShot;
        const cMatch& m = CurrentMatch();
        if (col == kOrderColumn)
            cancel = !CheckCellNumberRange(g, 0, 255);
        else if (col == kShooterColumn)
            ApplyPlayerCellRule(g, col, SideOf(m, bHome).players.get());
        else if (col == kGoalieColumn)
            ApplyPlayerCellRule(g, col, SideOf(m, !bHome).players.get(), true);
    });
}

void frmMain::AfterColUpdateForPenShotRow(bool bHome, int col) {
    Trapped("AfterColUpdateForPenShotRow", [&] {
        DataGrid* g = Controls(bHome).penaltyShot;
        // A shooter or goalie cell that has been emptied gets its player drop-down attached again.
        if ((col == kShooterColumn || col == kGoalieColumn) && g->text(col).isEmpty())
            ReattachPlayerDropDown(g, col, col == kGoalieColumn);
    });
}

bool frmMain::LookForEmptyPenShotRowData(bool bHome) {
    bool cancel = false;
    Trapped("LookForEmptyPenShotRowData", [&] {
        const DataGrid* g = Controls(bHome).penaltyShot;
        QString message;
        // The shooter is checked before the goalie, so only one message is shown and the row is
        // not saved.
        if (g->text(kShooterColumn).isEmpty())
            message = LoadResString(10590) + QStringLiteral("!");
        else if (g->text(kGoalieColumn).isEmpty())
            message = LoadResString(10597) + QStringLiteral("!");
        if (message.isEmpty())
            return;
        MsgBox(message, vbExclamation | vbOKOnly);
        cancel = true;
    });
    return cancel;
}

void frmMain::AddPenShotsRow(bool bHome) {
    Trapped("AddPenShotsRow", [&] {
        DataGrid* g = Controls(bHome).penaltyShot;
        const int row = g->currentRow();
        // Acts only on a current row that has no index yet, that is, a new attempt.
        if (row < 0 || !g->text(kIndexColumn).isEmpty())
            return;
        cMatch& m = CurrentMatch();
        const std::shared_ptr<cPenaltyShots> own = SideOf(m, bHome).penShots;
        const std::shared_ptr<cPenaltyShots> other = SideOf(m, !bHome).penShots;
        if (!own)
            return;
        qint32 order = OrderOf(g->text(row, kOrderColumn));
        // Order 0, meaning empty or not a number, takes the next order after the attempts of both
        // sides.
        if (order == 0)
            order = NextPenaltyShotOrder(own.get(), other.get());
        const auto shot =
            own->Add(m.Nr(), bHome, Val(g->value(row, kShooterColumn)), Val(g->value(row, kGoalieColumn)),
                     gridtext::isTrue(g->value(row, kGoalColumn)), order);
        // When Add returns no attempt, no index is stored, so the row still counts as new.
        if (!shot)
            return;
        StoreIndexAndSave(*this, g, row, kIndexColumn, shot->Index());
    });
}

bool frmMain::UpdatePenShotsRow(bool bHome) {
    bool changed = false;
    Trapped("UpdatePenShotsRow", [&] {
        DataGrid* g = Controls(bHome).penaltyShot;
        cMatch& m = CurrentMatch();
        const std::shared_ptr<cPenaltyShots> shots = SideOf(m, bHome).penShots;
        if (!shots)
            return;
        const qint32 index = Val(g->value(kIndexColumn));
        // A missing index, or a position of 0 or less, leaves the attempt list unchanged, but the
        // caption is still set and the match saved.
        const qint32 pos = index > 0 ? shots->GetIndex(index) : -1;
        if (pos > 0) {
            const std::shared_ptr<cPenaltyShot> shot = shots->Item(pos);
            const qint32 order = OrderOf(g->text(kOrderColumn));
            // Only a change of order number makes the result true. For example, editing 3 to 1
            // triggers the refill, while changing just the shooter does not; all fields are
            // written back either way.
            changed = order != shot->Reihenfolge();
            shot->setTeam(bHome);
            shot->setSpieler(Val(g->value(kShooterColumn)));
            shot->setGoalie(Val(g->value(kGoalieColumn)));
            shot->setTor(gridtext::isTrue(g->value(kGoalColumn)));
            shot->setReihenfolge(order);
        }
        ShowPenShotsCaption(bHome, shots->NofGoals());
        DoEvents();
        m.Update();
    });
    return changed;
}

void frmMain::DeletePromptForPenShotRow(bool bHome, bool& cancel) {
    Trapped("DeletePromptForPenShotRow",
            [&] { ConfirmGridDelete(Controls(bHome).penaltyShot, kIndexColumn, cancel); });
}

void frmMain::RemovePenShotsRow(bool bHome) {
    Trapped("RemovePenShotsRow", [&] {
        const cMatch& m = CurrentMatch();
        // Removes the confirmed attempt, then refills the side's grid through UpdatePenShots with
        // true.
        RemoveConfirmed(SideOf(m, bHome).penShots.get(), Controls(bHome).penaltyShot,
                        [&] { UpdatePenShots(bHome, true); });
    });
}

void frmMain::ShowPenShotsCaption(bool bHome, qint32 nGoals) {
    const cMatch& m = CurrentMatch();
    DataGrid* g = Controls(bHome).penaltyShot;
    // The caption joins string 1108, the team name, the goal count with string 10622 for exactly
    // one goal or 1083 otherwise, and string 2540 with the grid's row count.
    g->setCaption(LoadResString(1108) + QStringLiteral(" - ") + Displayed::TeamName(m, SideOf(bHome)) +
                  QStringLiteral(", ") + QString::number(nGoals) + QLatin1Char(' ') +
                  LoadResString(nGoals == 1 ? 10622 : 1083) + QLatin1Char(' ') + LoadResString(2540) +
                  QLatin1Char(' ') + QString::number(g->rows()));
}
