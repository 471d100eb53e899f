// The edit path of the goal grids and the plus/minus grids: the cell checks, the time completion, the row
// check, storing a new, changed or deleted goal with its save, and the plus/minus players of a goal.
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"
#include "events/cGoal.h"
#include "events/cGoals.h"
#include "events/cPenaltys.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/cMatch.h"
#include "model/cPlayers.h"
#include "ui/main/GridEditSupport.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/DataGrid.h"

using GridEdit::FlagScope;
using GridEdit::Trapped;
using GridEdit::Val;

namespace {
// The hidden goal column that holds the stored goal's index: an empty cell marks a row that is not
// yet stored, so AfterGoalInsert adds it and AfterGoalUpdate skips it.
constexpr int kIndexColumn = 6;
constexpr int kIncidentColumn = 8;
// The plus/minus grid keeps its goal index in column 13, after the six plus columns (1 to 6) and
// the six minus columns (7 to 12).
constexpr int kPMIndexColumn = 13;

// Columns 3, 4 and 5 hold the scorer and the two assists, as AddGoalRow and UpdateGoalRow read
// them.
bool IsPlayerColumn(int col) {
    return col >= 3 && col <= 5;
}

} // namespace

// Only the scorer and assist cells are looked up against the side's players: the typed text is
// replaced by the found number or emptied. Exceptions are logged under the grid's name and not
// passed on.
void frmMain::GoalGrid_BeforeColUpdate(bool bHome, int col) {
    if (!IsPlayerColumn(col))
        return;
    DataGrid* g = Controls(bHome).tore;
    try {
        ApplyPlayerCellRule(g, col, SideOf(CurrentMatch(), bHome).players.get());
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: ") + g->objectName() + QStringLiteral("_BeforeColUpdate"), e);
    }
}

void frmMain::ConnectGoalGrid(bool bHome) {
    DataGrid* g = Controls(bHome).tore;
    // A double-click on a filled countdown cell always opens the period question (bAskPeriod
    // true), even when the time fits its period.
    connect(g, &DataGrid::dblClick, this, [this, g, bHome]() {
        if (g->currentColumn() == 0 && !g->text(0).isEmpty())
            Trapped("CheckGoalTime", [&] { CheckGoalTime(bHome, true); });
    });
    connect(g, &DataGrid::cellButtonClick, this, [this, bHome](int) { ShowGameTimesForRow(bHome, 3); });
    if (bHome)
        connect(g, &DataGrid::beforeColUpdate, this, &frmMain::grdToreHeim_BeforeColUpdate);
    else
        connect(g, &DataGrid::beforeColUpdate, this, &frmMain::grdToreGast_BeforeColUpdate);
    connect(g, &DataGrid::afterColUpdate, this, [this, bHome](int col) { ValidateGoalRow(bHome, col); });
    // In absolute-entry mode, the typed absolute time is completed into period and countdown
    // before the cursor leaves the cell.
    connect(g, &DataGrid::beforeCellMove, this, [this, bHome](bool&) { CompleteGoalTimeEntry(bHome); });
    // Only the absolute-time column is reformatted on leaving, and only when it was changed and is
    // not empty.
    connect(g, &DataGrid::rowColChange, this, [g](int, int) {
        if (g->currentColumn() == 2 && g->columnChanged(2) && !g->text(2).isEmpty())
            Trapped("FormatGoalTime", [&] { g->setText(2, Vellacor_lib::FormatGameTime(g->text(2))); });
    });
    // The row check's result cancels the commit, so a row without a valid time never reaches
    // AfterGoalInsert or AfterGoalUpdate.
    connect(g, &DataGrid::beforeUpdate, this,
            [this, bHome](bool& cancel) { cancel = CheckGoalRowBeforeUpdate(bHome); });
    connect(g, &DataGrid::afterInsert, this, [this, bHome]() { AfterGoalInsert(bHome); });
    connect(g, &DataGrid::afterUpdate, this, [this, bHome]() { AfterGoalUpdate(bHome); });
    // The confirmation records the deleted row's index in OpenGame.DeletedEntryIndex, which
    // RemoveGoalRow reads after the delete.
    connect(g, &DataGrid::beforeDelete, this,
            [this, g](bool& cancel) { ConfirmGridDelete(g, kIndexColumn, cancel); });
    connect(g, &DataGrid::afterDelete, this, [this, bHome]() { RemoveGoalRow(bHome); });
    // A header click drops the grid's state: the goals are reloaded from the match and the grid is
    // refilled.
    connect(g, &DataGrid::headerClick, this, [this](int) {
        Trapped("ReloadGoals", [&] {
            CurrentMatch().ReloadGoals();
            UpdateGoals();
        });
    });
    CancelRowOnEscape(g);
    BindRowKeeping(g);
}

// Runs only in mode 1, where the absolute time is typed, and only for a changed, non-empty column
// 2. The period (column 1) and the countdown (column 0) are both derived from the formatted
// absolute time.
void frmMain::CompleteGoalTimeEntry(bool bHome) {
    Trapped("CompleteGoalTimeEntry", [&] {
        DataGrid* g = Controls(bHome).tore;
        if (OpenGame.TimeEntryMode != 1 || g->text(2).isEmpty() || !g->columnChanged(2))
            return;
        const QString t = Vellacor_lib::FormatGameTime(g->text(2));
        g->setText(2, t);
        g->setText(1, QString::number(Vellacor_lib::GetPeriodOfTime(t, 0)));
        g->setText(0, Vellacor_lib::AbsoluteToCountdownTime(t));
    });
}

// The goal grid's time cells: countdown in column 0, period in column 1, absolute time in column
// 2.
void frmMain::CheckGoalTime(bool bHome, bool bAskPeriod) {
    CheckGridRowTime(Controls(bHome).tore, 0, 1, 2, bAskPeriod);
}

void frmMain::ValidateGoalRow(bool bHome, int col) {
    Trapped("ValidateGoalRow", [&] {
        DataGrid* g = Controls(bHome).tore;
        // A countdown that was emptied stays empty: the row check then asks for the time.
        if (col == 0 && g->columnChanged(0) && !g->text(0).isEmpty()) {
            g->setText(0, Vellacor_lib::FormatGameTime(g->text(0)));
            CheckGoalTime(bHome, false);
        }
        // Hands a player drop-down back to the column after ApplyPlayerCellRule detached it.
        if (IsPlayerColumn(col))
            ReattachPlayerDropDown(g, col);
    });
}

// Returns true to cancel the commit. Failures add to cancel and never clear it: a time out of
// range stays cancelled even when the scorer checks pass.
bool frmMain::CheckGoalRowBeforeUpdate(bool bHome) {
    bool cancel = false;
    Trapped("CheckGoalRowBeforeUpdate", [&] {
        DataGrid* g = Controls(bHome).tore;
        if (g->text(2).isEmpty()) {
            MsgBox(LoadResString(5007), vbExclamation);
            // The cursor goes to the column that the current mode lets the user type into: the
            // absolute column in mode 1, otherwise the countdown.
            g->setCurrentColumn(OpenGame.TimeEntryMode == 1 ? 2 : 0);
            cancel = true;
            return;
        }
        const qint16 t = Vellacor_lib::TimeToMmss(g->text(2));
        cancel = !CheckTimeRange(t);
        // The scorer and shoot-out rules below apply only to match type 1.
        if (CurrentMatch().TypNr() != 1)
            return;
        if (Vellacor_lib::IsGameEndTime(t)) {
            // The deciding goal of a shoot-out has no assists.
            g->setValue(4, QString());
            g->setValue(5, QString());
        } else if (Val(g->value(3)) == 0) {
            MsgBox(LoadResString(10530) + QStringLiteral("!"), vbOKOnly);
            cancel = true;
        }
    });
    return cancel;
}

// Stores the current row as a new goal and returns its record. Returns null when the row already
// has an index, when there is no current row, when the side has no goal list, or when Add fails.
// The scratch cGoal only collects time, scorer and assists, so that CompletePlusMinusAndSog can
// fill the plus/minus players before Add takes them.
std::shared_ptr<cGoal> frmMain::AddGoalRow(bool bHome) {
    std::shared_ptr<cGoal> goal;
    Trapped("AddGoalRow", [&] {
        DataGrid* g = Controls(bHome).tore;
        const int row = g->currentRow();
        if (!g->text(kIndexColumn).isEmpty() || row < 0)
            return;
        cMatch& m = CurrentMatch();
        const MatchSide side = SideOf(m, bHome);
        const std::shared_ptr<cGoals> goals = side.goals;
        if (!goals)
            return;
        const QString t = Vellacor_lib::FormatGameTime(g->text(2));
        g->setCellValue(row, 2, t);
        auto player = [&](int col) { return ValidPlayer(side.players.get(), g->value(row, col)); };
        cGoal pm;
        pm.setSpieler(player(3));
        pm.setAssist1(player(4));
        pm.setAssist2(player(5));
        pm.setZeit(Vellacor_lib::TimeToMmss(t));
        CompletePlusMinusAndSog(bHome, pm, false);
        // The last argument is the revocation value from column 7, the same cell that
        // UpdateGoalRow stores with setAberkannt.
        goal = goals->Add(m.Nr(), qint16(pm.Zeit()), pm.Spieler(), pm.Assist1(), pm.Assist2(), bHome, pm.P1(),
                          pm.P2(), pm.P3(), pm.P4(), pm.P5(), pm.P6(), pm.M1(), pm.M2(), pm.M3(), pm.M4(),
                          pm.M5(), pm.M6(), Val(g->value(row, 7)));
        if (!goal)
            return;
        // Writing the index back marks the row as stored before the refill below.
        g->setCellValue(row, kIndexColumn, QString::number(goal->Index()));
        DoEvents();
        m.Update();
        ShowSideStatus(t, 2537, bHome);
        UpdateScore();
        UpdateGoals(bHome);
        // The refill sorts the list into new, renumbered records: the caller gets this goal's record.
        const cGoal added = *goal;
        // Time, scorer, assists and revocation pick the record. When several listed goals match,
        // the last one is returned.
        for (const auto& listed : goals->NewEnum())
            if (listed->Zeit() == added.Zeit() && listed->Spieler() == added.Spieler() &&
                listed->Assist1() == added.Assist1() && listed->Assist2() == added.Assist2() &&
                listed->Aberkannt() == added.Aberkannt())
                goal = listed;
    });
    return goal;
}

void frmMain::AfterGoalInsert(bool bHome) {
    // Rows filled while loading are not new goals.
    if (mbLoading)
        return;
    DataGrid* g = Controls(bHome).tore;
    Trapped(g->objectName() + QStringLiteral("_AfterInsert"), [&] {
        // A row that holds an index is stored already: it is not added, marked or sent a second time.
        if (!g->text(kIndexColumn).isEmpty())
            return;
        // The time is read before AddGoalRow, because its refill replaces the grid's rows.
        const qint16 t = Vellacor_lib::TimeToMmss(g->text(2));
        const std::shared_ptr<cGoal> goal = AddGoalRow(bHome);
        ControlStatus(t);
        if (goal) {
            // On the new goal's row, wherever the refill sorted it: it takes the oldest waiting goal
            // incident.
            const int row = g->rowOfValue(kIndexColumn, QString::number(goal->Index()));
            if (row >= 0)
                MarkAssignedIncident(g, t, 3, kIncidentColumn, row);
        }
        const std::shared_ptr<cPenaltys> opponent = SideOf(CurrentMatch(), !bHome).penalties;
        // A penalty of the opponent at the same time is reported, and the opponent's penalty grid
        // gets the focus through menu action 2.
        if (opponent && opponent->PenaltyExist(t) > 0) {
            MsgBox(LoadResString(5005), vbExclamation);
            mnuMatch_Click(2);
            DoEvents();
            Controls(!bHome).strafen->setFocus();
            DoEvents();
        }
        // The save chain runs after every insert of an unstored row, even when no goal was added.
        RunSaveChain();
    });
}

// Writes the formatted times back to the current row, then copies every editable field into the
// goal that column 6 indexes. GetIndex gives a position; 0, or a missing list, means no goal, and
// the match is updated all the same. CompletePlusMinusAndSog runs with true here, and with false
// in AddGoalRow.
void frmMain::UpdateGoalRow(bool bHome) {
    Trapped("UpdateGoalRow", [&] {
        DataGrid* g = Controls(bHome).tore;
        const int row = g->currentRow();
        cMatch& m = CurrentMatch();
        const MatchSide side = SideOf(m, bHome);
        const std::shared_ptr<cGoals> goals = side.goals;
        const QString t = Vellacor_lib::FormatGameTime(g->text(2));
        if (row >= 0) {
            g->setCellValue(row, 2, t);
            if (!g->text(0).isEmpty())
                g->setCellValue(row, 0, Vellacor_lib::FormatGameTime(g->text(0)));
        }
        const qint32 pos = goals ? goals->GetIndex(Val(g->value(kIndexColumn))) : 0;
        if (pos > 0) {
            auto player = [&](int col) { return ValidPlayer(side.players.get(), g->value(col)); };
            const std::shared_ptr<cGoal> goal = goals->Item(pos);
            goal->setAssist1(player(4));
            goal->setAssist2(player(5));
            goal->setSpieler(player(3));
            goal->setZeit(Vellacor_lib::TimeToMmss(t));
            goal->setTeam(TeamCode(bHome));
            goal->setAberkannt(Val(g->value(7)));
            CompletePlusMinusAndSog(bHome, *goal, true);
        }
        DoEvents();
        m.Update();
        if (pos > 0)
            ShowSideStatus(t, 2537, bHome);
    });
}

void frmMain::AfterGoalUpdate(bool bHome) {
    Trapped("AfterGoalUpdate", [&] {
        DataGrid* g = Controls(bHome).tore;
        // Only stored rows are updated; a new row goes through AfterGoalInsert instead.
        if (g->text(kIndexColumn).isEmpty())
            return;
        const qint16 t = Vellacor_lib::TimeToMmss(g->text(2));
        // Storing comes before the refill, so UpdateGoals shows the changed goal.
        UpdateGoalRow(bHome);
        UpdateGoals(bHome);
        ControlStatus(t);
        UpdateScore();
        RunSaveChain();
    });
}

// Removes the goal whose index ConfirmGridDelete recorded. An index of 0 (an unstored row) leaves
// the list alone and cancels the grid's pending edit instead of refilling the grid.
void frmMain::RemoveGoalRow(bool bHome) {
    Trapped("RemoveGoalRow", [&] {
        cMatch& m = CurrentMatch();
        const std::shared_ptr<cGoals> goals = SideOf(m, bHome).goals;
        const qint32 pos = goals ? goals->GetIndex(OpenGame.DeletedEntryIndex) : 0;
        if (pos > 0)
            goals->Remove(pos);
        m.Update();
        UpdateScore();
        if (OpenGame.DeletedEntryIndex != 0) {
            UpdateGoals(bHome, true);
            ReloadAllGameTimes();
        } else {
            Controls(bHome).tore->cancelUpdate();
        }
    });
}

void frmMain::ConnectPMGrid(bool bHome) {
    DataGrid* g = Controls(bHome).pm;
    const QString where = QStringLiteral("frmMain: ") + g->objectName();
    // Rows of the plus/minus grid come only from the goals: inserting and deleting are always
    // cancelled.
    connect(g, &DataGrid::beforeInsert, this, [](bool& cancel) { cancel = true; });
    connect(g, &DataGrid::beforeDelete, this, [](bool& cancel) { cancel = true; });
    connect(g, &DataGrid::beforeColUpdate, this,
            [this, g, bHome, where](int col, const QVariant& oldValue, bool&) {
                try {
                    if (col == 0) {
                        // The time belongs to the goal grid.
                        g->setActiveValue(oldValue);
                        return;
                    }
                    // Columns 1 to 6 hold the side's own players, the others the opponent's.
                    const bool own = col <= 6;
                    // Picks the player list by comparing sides. For example, in the guest grid
                    // (bHome false), column 8 gives own false, and false == false selects the home
                    // players: the guest goal's minus players are home players.
                    ApplyPlayerCellRule(g, col, SideOf(CurrentMatch(), bHome == own).players.get());
                } catch (const std::exception& e) {
                    LogWrite(where + QStringLiteral("_BeforeColUpdate"), e);
                }
            });
    connect(g, &DataGrid::afterColUpdate, this, [this, g, where](int col) {
        try {
            // The drop-down goes back only when the cell ended up empty, which is the case in
            // which ApplyPlayerCellRule may have detached it.
            if (col >= 1 && g->text(col).isEmpty())
                ReattachPlayerDropDown(g, col);
        } catch (const std::exception& e) {
            LogWrite(where + QStringLiteral("_AfterColUpdate"), e);
        }
    });
    connect(g, &DataGrid::afterUpdate, this, [this, g, bHome]() {
        // Only rows that carry a goal index are written back.
        if (!g->text(kPMIndexColumn).isEmpty())
            UpdatePMRow(bHome);
    });
}

void frmMain::UpdatePMRow(bool bHome) {
    Trapped("UpdatePMRow", [&] {
        // mbLoading stays held for the whole update, and AfterGoalInsert does nothing while it is
        // set.
        const FlagScope loading(mbLoading);
        DataGrid* g = Controls(bHome).pm;
        cMatch& m = CurrentMatch();
        const BySide<MatchSide> sides = MatchSides(m);
        const std::shared_ptr<cGoals> goals = sides[bHome].goals;
        const cPlayers* own = sides[bHome].players.get();
        const cPlayers* other = sides[!bHome].players.get();
        const qint32 pos = goals ? goals->GetIndex(Val(g->value(kPMIndexColumn))) : 0;
        if (pos > 0) {
            const std::shared_ptr<cGoal> goal = goals->Item(pos);
            using Setter = void (cGoal::*)(qint32);
            // Slot i of each table belongs to grid column 1+i (plus) or 7+i (minus). For example,
            // column 9 gives i = 2 and setM3.
            static constexpr Setter plus[] = {&cGoal::setP1, &cGoal::setP2, &cGoal::setP3,
                                              &cGoal::setP4, &cGoal::setP5, &cGoal::setP6};
            static constexpr Setter minus[] = {&cGoal::setM1, &cGoal::setM2, &cGoal::setM3,
                                               &cGoal::setM4, &cGoal::setM5, &cGoal::setM6};
            // Plus players are checked against the own team, minus players against the opponent. A
            // name that fits no player is stored as whatever ValidPlayer returns for it.
            for (int i = 0; i < 6; ++i) {
                (goal.get()->*plus[i])(ValidPlayer(own, g->value(1 + i)));
                (goal.get()->*minus[i])(ValidPlayer(other, g->value(7 + i)));
            }
        }
        // The match is updated even when no goal matched the row's index.
        DoEvents();
        m.Update();
    });
}
