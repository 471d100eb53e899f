// The edit path of the goalie-change grids: the goalie cell, the time cells with their period question, the
// row check, and storing a new, changed or deleted goalie change. Unlike the goal grids these grids never run
// the save-and-send chain; they only save the match.
#include "core/ProgramState.h"
#include "events/cGoalie.h"
#include "events/cGoalies.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/cMatch.h"
#include "ui/main/GridEditSupport.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MultiColumnDropDown.h"
#include "ui/widgets/MultiColumnList.h"

using GridEdit::Trapped;
using GridEdit::Val;

namespace {
// The columns of a goalie-change row.
constexpr int kIndexColumn = 0;
constexpr int kCountdownColumn = 1;
constexpr int kPeriodColumn = 2;
constexpr int kTimeColumn = 3;
constexpr int kGoalieColumn = 4;
constexpr int kIncidentColumn = 5;
constexpr quint8 kGoalieChange = 5;
} // namespace

DataGrid* frmMain::GoalieGrid(bool bHome) const {
    return Controls(bHome).goalie;
}

std::shared_ptr<cGoalies> frmMain::SideGoalies(bool bHome) const {
    const cMatch& m = CurrentMatch();
    return SideOf(m, bHome).goalies;
}

void frmMain::ConnectGoalieGrid(bool bHome) {
    DataGrid* g = GoalieGrid(bHome);
    connect(g, &DataGrid::dblClick, this, [this, g, bHome]() {
        if (g->currentColumn() == kCountdownColumn && !g->text(kCountdownColumn).isEmpty())
            Trapped("CheckGoalieChangeTime", [&] { CheckGoalieChangeTime(bHome, true); });
    });
    connect(g, &DataGrid::cellButtonClick, this,
            [this, bHome](int) { ShowGameTimesForRow(bHome, kGoalieChange); });
    connect(g, &DataGrid::beforeColUpdate, this,
            [this, bHome](int col, const QVariant& oldValue, bool& cancel) {
                grdGoalie_BeforeColUpdate(bHome, col, oldValue, cancel);
            });
    connect(g, &DataGrid::afterColUpdate, this,
            [this, bHome](int col) { grdGoalie_AfterColUpdate(bHome, col); });
    connect(g, &DataGrid::rowColChange, this, [this, bHome](int, int) { CompleteGoalieTimeEntry(bHome); });
    connect(g, &DataGrid::beforeUpdate, this,
            [this, bHome](bool& cancel) { cancel = CheckGoalieRowTime(bHome); });
    connect(g, &DataGrid::afterInsert, this, [this, bHome]() { AfterGoalieInsert(bHome); });
    connect(g, &DataGrid::afterUpdate, this, [this, g, bHome]() {
        if (g->text(kIndexColumn).isEmpty())
            return;
        UpdateGoalieRow(bHome);
        UpdateGoalies(bHome);
    });
    connect(g, &DataGrid::beforeDelete, this,
            [this, bHome](bool& cancel) { DeletePromptForGoalieRow(bHome, cancel); });
    connect(g, &DataGrid::afterDelete, this, [this, bHome]() { RemoveGoalieRow(bHome); });
    // The reload request shows the list in memory again; nothing is read from the database.
    connect(g, &DataGrid::headerClick, this, [this, bHome](int) { UpdateGoalies(bHome); });
    CancelRowOnEscape(g);
}

qint32 frmMain::GetGoalieFromCombo(bool bHome, const QString& sText, QString& sFound) {
    qint32 result = -1;
    Trapped("GetGoalieFromCombo", [&] {
        const QString typed = sText.trimmed();
        if (typed.isEmpty())
            return;
        const MultiColumnList* list = Controls(bHome).goalieCombo->list();
        for (int row = 0; row < list->rows(); ++row) {
            const QString text = list->cell(row, 0).toString();
            if (text.contains(typed, Qt::CaseInsensitive)) {
                sFound = text;
                result = Val(list->cell(row, 1));
                return;
            }
        }
    });
    return result;
}

void frmMain::grdGoalie_BeforeColUpdate(bool bHome, int col, const QVariant& /*oldValue*/, bool& /*cancel*/) {
    if (col != kGoalieColumn)
        return;
    Trapped("grdGoalie_BeforeColUpdate", [&] {
        DataGrid* g = GoalieGrid(bHome);
        QString found;
        // The cell keeps the goalie's key; a text that fits no goalie leaves it empty (an empty net).
        SetFoundPlayerCell(g, col, GetGoalieFromCombo(bHome, g->activeText(), found));
    });
}

void frmMain::grdGoalie_AfterColUpdate(bool bHome, int col) {
    Trapped("grdGoalie_AfterColUpdate", [&] {
        DataGrid* g = GoalieGrid(bHome);
        if (col == kCountdownColumn && g->columnChanged(kCountdownColumn)) {
            if (g->text(kCountdownColumn).isEmpty()) {
                // An emptied countdown empties the row's time: the change then counts from 00:00.
                g->setText(kTimeColumn, QString());
                g->setText(kPeriodColumn, QString());
            } else {
                g->setText(kCountdownColumn, Vellacor_lib::FormatGameTime(g->text(kCountdownColumn)));
                CheckGoalieChangeTime(bHome, false);
            }
        } else if (col == kTimeColumn) {
            NormalizeGoalieTime(bHome);
        } else if (col == kGoalieColumn && g->text(kGoalieColumn).isEmpty()) {
            ReattachPlayerDropDown(g, kGoalieColumn);
        }
    });
}

void frmMain::CheckGoalieChangeTime(bool bHome, bool bAskPeriod) {
    CheckGridRowTime(GoalieGrid(bHome), kCountdownColumn, kPeriodColumn, kTimeColumn, bAskPeriod);
}

void frmMain::NormalizeGoalieTime(bool bHome) {
    DataGrid* g = GoalieGrid(bHome);
    if (OpenGame.TimeEntryMode != 1 || !g->columnChanged(kTimeColumn) || g->text(kTimeColumn).isEmpty())
        return;
    const QString t = Vellacor_lib::FormatGameTime(g->text(kTimeColumn));
    g->setText(kTimeColumn, t);
    g->setText(kCountdownColumn, Vellacor_lib::AbsoluteToCountdownTime(t));
    g->setText(kPeriodColumn, QString::number(Vellacor_lib::GetPeriodOfTime(t, 0)));
}

void frmMain::CompleteGoalieTimeEntry(bool bHome) {
    Trapped("CompleteGoalieTimeEntry", [&] {
        DataGrid* g = GoalieGrid(bHome);
        const int col = g->currentColumn();
        if (col == kTimeColumn && g->columnChanged(kTimeColumn) && !g->text(kTimeColumn).isEmpty()) {
            const QString t = Vellacor_lib::FormatGameTime(g->text(kTimeColumn));
            g->setText(kTimeColumn, t);
            if (OpenGame.TimeEntryMode == 1)
                g->setText(kCountdownColumn, Vellacor_lib::AbsoluteToCountdownTime(t));
        } else if (col == kCountdownColumn && g->columnChanged(kCountdownColumn) &&
                   !g->text(kCountdownColumn).isEmpty()) {
            const QString c = Vellacor_lib::FormatGameTime(g->text(kCountdownColumn));
            g->setText(kCountdownColumn, c);
            // The absolute time of that countdown in the row's own period.
            if (OpenGame.TimeEntryMode == 2)
                g->setText(kTimeColumn,
                           Vellacor_lib::CountdownToAbsoluteTime(c, QString(), g->text(kPeriodColumn)));
        }
    });
}

bool frmMain::CheckGoalieRowTime(bool bHome) {
    bool cancel = false;
    Trapped("CheckGoalieRowTime", [&] {
        // An empty time is 00:00, the start of the game.
        cancel = !CheckTimeRange(Vellacor_lib::TimeToMmss(GoalieGrid(bHome)->text(kTimeColumn)));
    });
    return cancel;
}

qint32 frmMain::AddGoalieRow(bool bHome) {
    qint32 added = 0;
    Trapped("AddGoalieRow", [&] {
        DataGrid* g = GoalieGrid(bHome);
        const int row = g->currentRow();
        const std::shared_ptr<cGoalies> goalies = SideGoalies(bHome);
        if (row < 0 || !goalies)
            return;
        cMatch& m = CurrentMatch();
        const qint16 t = Vellacor_lib::TimeToMmss(g->text(row, kTimeColumn));
        const qint32 goalie =
            g->text(row, kGoalieColumn).trimmed().isEmpty() ? 0 : Val(g->value(row, kGoalieColumn));
        const cGoalies::Ptr entry = goalies->Add(m.Nr(), t, goalie, bHome);
        if (!entry)
            return;
        g->setCellValue(row, kIndexColumn, QString::number(entry->Index()));
        UpdateGoalies(bHome);
        // Saved at once, in time order, so that a crash cannot lose the entry and the stored rows carry the
        // Index the grid shows.
        DoEvents();
        m.Update();
        // The new entry is the last of its time in the sorted list.
        for (qint32 p = goalies->Count(); p >= 1; --p)
            if (goalies->Item(p)->Zeit() == t && goalies->Item(p)->Spieler() == goalie) {
                added = p;
                break;
            }
    });
    return added;
}

void frmMain::AfterGoalieInsert(bool bHome) {
    if (mbRefillingGoalies)
        return;
    DataGrid* g = GoalieGrid(bHome);
    Trapped(g->objectName() + QStringLiteral("_AfterInsert"), [&] {
        // A row that holds an index is stored already.
        if (!g->text(kIndexColumn).isEmpty())
            return;
        const qint16 t = Vellacor_lib::TimeToMmss(g->text(kTimeColumn));
        const qint32 position = AddGoalieRow(bHome);
        if (position <= 0 || position > g->rows())
            return;
        // On the new entry's row, which takes the oldest waiting goalie-change incident.
        g->setCurrentRow(position - 1);
        MarkAssignedIncident(g, t, kGoalieChange, kIncidentColumn);
    });
}

void frmMain::UpdateGoalieRow(bool bHome) {
    Trapped("UpdateGoalieRow", [&] {
        DataGrid* g = GoalieGrid(bHome);
        cMatch& m = CurrentMatch();
        const std::shared_ptr<cGoalies> goalies = SideGoalies(bHome);
        const qint32 pos = goalies ? goalies->GetIndex(Val(g->value(kIndexColumn))) : 0;
        if (pos > 0) {
            const cGoalies::Ptr entry = goalies->Item(pos);
            entry->setSpiel(m.Nr());
            entry->setZeit(Vellacor_lib::TimeToMmss(g->text(kTimeColumn)));
            entry->setTeam(TeamCode(bHome));
            entry->setSpieler(g->text(kGoalieColumn).trimmed().isEmpty() ? 0 : Val(g->value(kGoalieColumn)));
        }
        DoEvents();
        m.Update();
    });
}

void frmMain::DeletePromptForGoalieRow(bool bHome, bool& cancel) {
    ConfirmGridDelete(GoalieGrid(bHome), kIndexColumn, cancel);
}

void frmMain::RemoveGoalieRow(bool bHome) {
    Trapped("RemoveGoalieRow", [&] {
        cMatch& m = CurrentMatch();
        const std::shared_ptr<cGoalies> goalies = SideGoalies(bHome);
        const qint32 pos = goalies ? goalies->GetIndex(OpenGame.DeletedEntryIndex) : 0;
        // Leaves the list and its stored row at once.
        if (pos > 0)
            goalies->Remove(TeamCode(bHome), m.Nr(), pos);
        if (OpenGame.DeletedEntryIndex == 0) {
            GoalieGrid(bHome)->cancelUpdate();
            return;
        }
        UpdateGoalies(bHome, true);
        // The remaining entries were renumbered: their stored rows are written again with the new Index, so
        // that the next deletion removes the row the scorer chose.
        if (pos > 0 && goalies) {
            goalies->setColChanged(true);
            DoEvents();
            m.Update();
        }
        ReloadAllGameTimes();
    });
}
