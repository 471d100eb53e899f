// The edit path of the penalty grids: the player and foul cells, the row check, storing a new, changed or
// deleted penalty (the match is saved, nothing is sent), the minutes list of the row's foul, and the order
// dialog of a player's penalties at one time. The time columns are completed in frmMainPenaltyTimes.cpp.
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "events/cFouls.h"
#include "events/cPenalty.h"
#include "events/cPenaltys.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"
#include "model/cPlayers.h"
#include "ui/FormHelpers.h"
#include "ui/main/GridEditSupport.h"
#include "ui/main/frmMain.h"
#include "ui/main/frmStrafenSort.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MultiColumnDropDown.h"

#include <QApplication>

using GridEdit::Trapped;
using GridEdit::Val;

namespace {
constexpr int kPlayerColumn = 3;
constexpr int kIndexColumn = 4;
constexpr int kFoulColumn = 5;
constexpr int kMinutesColumn = 6;
constexpr int kIncidentColumn = 11;
constexpr int kStartCountdownColumn = 7;
constexpr int kEndCountdownColumn = 9;
// The most minutes a penalty row takes: no penalty lasts longer, and the end stays a time of the game.
constexpr int kMaxPenaltyMinutes = 99;

// The values of a penalty row as they are stored.
struct PenRow {
    qint32 spieler = 0;
    quint8 foul = 0;
    quint8 minuten = 0;
    qint16 zeit = 0;
    qint16 anfang = 0;
    qint16 ende = 0;
};

PenRow ReadPenRow(const DataGrid* g, const cPlayers* players) {
    PenRow r;
    // A number from 1 to 999 is a jersey number and becomes that player's key.
    r.spieler = ValidPlayer(players, g->value(kPlayerColumn));
    r.foul = quint8(Val(g->value(kFoulColumn)));
    r.minuten = quint8(frmMain::PenaltyMinutes(g));
    r.zeit = Vellacor_lib::TimeToMmss(g->text(2));
    r.anfang = Vellacor_lib::TimeToMmss(g->text(8));
    r.ende = Vellacor_lib::TimeToMmss(g->text(10));
    return r;
}
} // namespace

void frmMain::ConnectPenaltyGrid(bool bHome) {
    DataGrid* g = Controls(bHome).strafen;
    CancelRowOnEscape(g);
    BindRowKeeping(g);
    const QString where = QStringLiteral("frmMain: ") + g->objectName();
    connect(g, &DataGrid::gotFocus, this, [this, bHome]() { mbPenaltyFocusHome = bHome; });
    connect(g, &DataGrid::dblClick, this, [this, g, bHome]() {
        const int col = g->currentColumn();
        if (col == 0 && !g->text(0).isEmpty())
            Trapped("CheckPenaltyTime", [&] { CheckPenaltyTime(bHome, true); });
        else if (col == kPlayerColumn || col == kFoulColumn)
            ShowStrafenSort(bHome);
    });
    connect(g, &DataGrid::cellButtonClick, this, [this, bHome](int) { ShowGameTimesForRow(bHome, 4); });
    connect(g, &DataGrid::beforeColUpdate, this,
            [this, g, bHome, where](int col, const QVariant&, bool& cancel) {
                try {
                    if (col == kPlayerColumn || col == kFoulColumn)
                        CheckPenaltyCell(bHome, col);
                    // Minutes and the start and end countdowns out of range are refused in the cell: the
                    // minutes are stored in one byte and the end is the start plus the minutes; a countdown
                    // is at most a period long. The countdown of the time itself has the period check.
                    else if (col == kMinutesColumn)
                        cancel = !CheckCellNumberRange(g, 0, kMaxPenaltyMinutes) ||
                                 !CheckTypedPenaltyMinutes(bHome);
                    else if (col == kStartCountdownColumn || col == kEndCountdownColumn)
                        cancel = !CheckCountdownCell(g);
                } catch (const std::exception& e) {
                    LogWrite(where + QStringLiteral("_BeforeColUpdate"), e);
                }
            });
    connect(g, &DataGrid::afterColUpdate, this, [this, bHome](int col) { ValidatePenRow(bHome, col); });
    // The move is never cancelled.
    connect(g, &DataGrid::beforeCellMove, this, [this, bHome](bool&) { CompletePenaltyEntry(bHome); });
    connect(g, &DataGrid::beforeUpdate, this, [this, bHome](bool& cancel) { cancel = FormatPenRow(bHome); });
    connect(g, &DataGrid::afterInsert, this, [this, bHome]() { AfterPenInsert(bHome); });
    connect(g, &DataGrid::afterUpdate, this, [this, g, bHome]() {
        if (g->text(kIndexColumn).isEmpty())
            return;
        UpdatePenRow(bHome);
        UpdatePen(bHome);
    });
    connect(g, &DataGrid::beforeDelete, this, [this, g, where](bool& cancel) {
        try {
            ConfirmGridDelete(g, kIndexColumn, cancel);
        } catch (const std::exception& e) {
            LogWrite(where + QStringLiteral("_BeforeDelete"), e);
        }
    });
    connect(g, &DataGrid::afterDelete, this, [this, bHome]() { RemovePenRow(bHome); });
    connect(g, &DataGrid::headerClick, this, [this](int) {
        Trapped("ReloadPen", [&] {
            CurrentMatch().ReloadPen();
            UpdatePen();
        });
    });
    // One minutes list serves both grids: it is filled for the grid that last had the focus.
    if (bHome)
        connect(cboMinuten, &MultiColumnDropDown::dropDown, this,
                [this]() { FillMinutesDropDown(mbPenaltyFocusHome); });
}

void frmMain::CheckPenaltyCell(bool bHome, int nColIndex) {
    DataGrid* g = Controls(bHome).strafen;
    const cMatch& m = CurrentMatch();
    if (nColIndex == kPlayerColumn) {
        ApplyPlayerCellRule(g, nColIndex, SideOf(m, bHome).players.get());
    } else if (nColIndex == kFoulColumn) {
        const qint32 code = moFouls ? moFouls->GetNr(g->activeText()) : -1;
        if (ApplyLookupCellRule(g, nColIndex, code, mlSavedFoulDropDown))
            g->setValue(kMinutesColumn, QString::number(moFouls->GetMinutes(code, m)));
    }
}

void frmMain::ValidatePenRow(bool bHome, int col) {
    Trapped("ValidatePenRow", [&] {
        DataGrid* g = Controls(bHome).strafen;
        // An emptied countdown stays empty: the row check then asks for the time.
        if (col == 0 && !g->text(0).isEmpty())
            CheckPenaltyTime(bHome, false);
        if (col == kPlayerColumn)
            ReattachPlayerDropDown(g, col);
        if (col == kFoulColumn) {
            ReattachDropDown(g, col, mlSavedFoulDropDown);
            if (g->columnChanged(kFoulColumn))
                CalcPenaltyEndTime(bHome);
        }
    });
}

bool frmMain::FormatPenRow(bool bHome) {
    bool cancel = false;
    Trapped("FormatPenRow", [&] {
        DataGrid* g = Controls(bHome).strafen;
        if (g->text(2).isEmpty()) {
            MsgBox(LoadResString(5007), vbExclamation | vbOKOnly);
            cancel = true;
            g->setCurrentColumn(OpenGame.TimeEntryMode == 1 ? 2 : 0);
            return;
        }
        for (const int col : {2, 8, 10})
            if (g->columnChanged(col) && !g->text(col).isEmpty())
                g->setText(col, Vellacor_lib::FormatGameTime(g->text(col)));
        cancel = !CheckTimeRange(Vellacor_lib::TimeToMmss(g->text(2)));
    });
    return cancel;
}

void frmMain::AfterPenInsert(bool bHome) {
    if (mbLoading)
        return;
    DataGrid* g = Controls(bHome).strafen;
    Trapped(g->objectName() + QStringLiteral("_AfterInsert"), [&] {
        // A row that holds an index is stored already.
        if (!g->text(kIndexColumn).isEmpty())
            return;
        const qint16 t = Vellacor_lib::TimeToMmss(g->text(2));
        const std::shared_ptr<cPenalty> added = AddPenRow(bHome);
        if (!added)
            return;
        UpdatePen(bHome);
        // The new penalty takes the oldest waiting penalty incident. The mark goes to the current row, which
        // need not be the new penalty's: a refill puts the marks where the log has them.
        MarkAssignedIncident(g, t, 4, kIncidentColumn);
        if (Vellacor_lib::GameTimeInputType == Vellacor_lib::GameTimeInputIncidents)
            UpdatePen(bHome);
    });
}

std::shared_ptr<cPenalty> frmMain::AddPenRow(bool bHome) {
    std::shared_ptr<cPenalty> added;
    Trapped("AddPenRow", [&] {
        DataGrid* g = Controls(bHome).strafen;
        if (!g->text(kIndexColumn).isEmpty())
            return;
        cMatch& m = CurrentMatch();
        const MatchSide side = SideOf(m, bHome);
        const std::shared_ptr<cPenaltys> pens = side.penalties;
        if (!pens)
            return;
        const QString time = g->text(2);
        const PenRow r = ReadPenRow(g, side.players.get());
        added = pens->Add(m.Nr(), r.spieler, r.foul, r.minuten, r.zeit, r.anfang, r.ende, TeamCode(bHome));
        if (!added)
            return;
        pens->Sort(0);
        DoEvents();
        DoEvents();
        m.Update();
        ShowSideStatus(time, 2538, bHome);
        ControlStatus(r.zeit);
    });
    return added;
}

void frmMain::UpdatePenRow(bool bHome) {
    Trapped("UpdatePenRow", [&] {
        DataGrid* g = Controls(bHome).strafen;
        const int row = g->currentRow();
        if (row >= 0 && row < g->rows())
            for (const int col : {2, 0, 8, 10, 7, 9})
                if (!g->text(col).isEmpty())
                    g->setCellValue(row, col, Vellacor_lib::FormatGameTime(g->text(col)));
        cMatch& m = CurrentMatch();
        const MatchSide side = SideOf(m, bHome);
        const std::shared_ptr<cPenaltys> pens = side.penalties;
        const qint32 pos = pens ? pens->GetIndex(Val(g->value(kIndexColumn))) : -1;
        const PenRow r = ReadPenRow(g, side.players.get());
        if (pos > 0) {
            const std::shared_ptr<cPenalty> p = pens->Item(pos);
            p->setZeit(QString::number(r.zeit));
            p->setSpieler(r.spieler);
            p->setFoul(r.foul);
            p->setMinuten(r.minuten);
            p->setAnfang(r.anfang);
            p->setEnde(r.ende);
            p->setTeam(TeamCode(bHome));
        }
        DoEvents();
        m.Update();
        if (pos > 0)
            ShowSideStatus(g->text(2), 2538, bHome);
        ControlStatus(r.zeit);
    });
}

void frmMain::RemovePenRow(bool bHome) {
    Trapped("RemovePenRow", [&] {
        cMatch& m = CurrentMatch();
        const std::shared_ptr<cPenaltys> pens = SideOf(m, bHome).penalties;
        const qint32 pos =
            pens && OpenGame.DeletedEntryIndex > 0 ? pens->GetIndex(OpenGame.DeletedEntryIndex) : -1;
        if (pos > 0)
            pens->Remove(pos);
        m.Update();
        if (OpenGame.DeletedEntryIndex != 0) {
            UpdatePen(bHome, true);
            ReloadAllGameTimes();
        } else {
            Controls(bHome).strafen->cancelUpdate();
        }
    });
}

void frmMain::FillMinutesDropDown(bool bHome) {
    if (!Vellacor_lib::UseNewFoulCodes())
        return;
    const DataGrid* g = Controls(bHome).strafen;
    const qint32 code = Val(g->value(kFoulColumn));
    // A row without a foul keeps what the list holds.
    if (code > 0 && moFouls)
        cboMinuten_InitColumnProps(moFouls->GetValidMinutes(code));
    DoEvents();
}

void frmMain::ShowStrafenSort(bool bHome) {
    Trapped("ShowStrafenSort", [&] {
        cMatch& m = CurrentMatch();
        if (m.Nr() == 0) {
            MsgBox(LoadResString(2705), vbExclamation);
            return;
        }
        DataGrid* g = Controls(bHome).strafen;
        const QString time = g->text(2);
        const qint32 player = Val(g->value(kPlayerColumn));
        if (time.isEmpty() || player <= 0)
            return;
        frmStrafenSort dialog(this);
        {
            const WaitCursor wait;
            dialog.mfTeam = bHome;
            dialog.msTime = time;
            dialog.msTimeCd = g->text(0);
            dialog.mlPlayer = player;
            dialog.msPlayerDescription = g->text(kPlayerColumn);
            dialog.Form_Load();
        }
        dialog.exec();
        const WaitCursor wait;
        if (dialog.mbIsOk)
            UpdatePen(bHome);
    });
}
