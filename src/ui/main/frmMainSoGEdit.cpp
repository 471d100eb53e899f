// The edit path of the shots-on-goal grids: the shooter and goalie cells, the range of the counts, the total
// of the row being edited, and storing a new, changed or deleted row with the match's save. A refill after a
// change of shooter keeps the rows in jersey-number order.
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/VbHelpers.h"
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"
#include "events/cSoG.h"
#include "events/cSoGX.h"
#include "model/cMatch.h"
#include "model/cPlayers.h"
#include "ui/DisplayedNames.h"
#include "ui/main/GridEditSupport.h"
#include "ui/main/ShotGridsSupport.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/DataGrid.h"

#include <array>

using namespace GridEdit;
using namespace ShotGrids;

namespace {
// These column numbers follow the row order that UpdateSoG writes; column 8 holds a second copy of
// the shooter and is not edited here.
constexpr int kIndexColumn = 0;
constexpr int kShooterColumn = 1;
constexpr int kFirstPeriodColumn = 2;
constexpr int kLastPeriodColumn = 6;
constexpr int kTotalColumn = 7;
constexpr int kGoalieColumn = 9;

// The number that a count cell's text reads as: empty or no number gives 0.
double CountOf(const QString& text) {
    // The text is read as a number and rounded half to even, so "2.5" counts as 2 and "3.5" as 4.
    return Vb::RoundHalfEven(Vb::Val(text));
}

// The values of one grid row as they are stored.
struct SoGValues {
    qint32 spieler = 0;
    std::array<qint16, 5> periods{};
    qint16 total = 0;
    qint32 goalie = 0;
};

// Reads a row; a count outside 16 bits throws (the cells refuse such values before).
SoGValues ReadRow(const DataGrid* g, int row) {
    SoGValues v;
    v.spieler = Val(g->value(row, kShooterColumn));
    for (int i = 0; i < 5; ++i)
        v.periods[i] = Vb::CInt(QVariant(CountOf(g->text(row, kFirstPeriodColumn + i))));
    v.total = Vb::CInt(QVariant(CountOf(g->text(row, kTotalColumn))));
    v.goalie = Val(g->value(row, kGoalieColumn));
    return v;
}
} // namespace

void frmMain::ConnectSoGGrid(bool bHome) {
    DataGrid* g = Controls(bHome).sog;
    CancelRowOnEscape(g);
    // The log names of the grid's event procedures ("grdSoGHeim_BeforeColUpdate").
    const auto where = [g](const char* event) { return (g->objectName() + QLatin1String(event)).toLatin1(); };
    connect(g, &DataGrid::beforeColUpdate, this,
            [this, g, bHome, name = where("_BeforeColUpdate")](int col, const QVariant&, bool& cancel) {
                Trapped(name.constData(), [&] {
                    const cMatch& m = CurrentMatch();
                    if (col == kShooterColumn) {
                        ApplyPlayerCellRule(g, col, SideOf(m, bHome).players.get());
                    } else if (col == kGoalieColumn) {
                        // The goalie cell is checked against the opponent's player list, the
                        // shooter cell against the own team's list.
                        ApplyPlayerCellRule(g, col, SideOf(m, !bHome).players.get(), true);
                    } else if (col >= kFirstPeriodColumn && col <= kTotalColumn) {
                        // A count fits 16 bits; so does the total that the period counts add up to.
                        qint32 low = -32768, high = 32767;
                        // A period count is limited so that the sum with the other four still fits
                        // 16 bits: if the others add up to 32000, the range is -32768 to 767. The
                        // total column keeps the full range.
                        if (col != kTotalColumn) {
                            double others = 0;
                            for (int c = kFirstPeriodColumn; c <= kLastPeriodColumn; ++c)
                                others += c == col ? 0 : CountOf(g->text(c));
                            low = qint32(qMax(-32768.0, -32768.0 - others));
                            high = qint32(qMin(32767.0, 32767.0 - others));
                        }
                        cancel = !CheckCellNumberRange(g, low, high);
                    }
                });
            });
    connect(g, &DataGrid::afterColUpdate, this, [this, g, name = where("_AfterColUpdate")](int col) {
        Trapped(name.constData(), [&] {
            // A player cell that was emptied gets its drop-down attached again.
            if ((col == kShooterColumn || col == kGoalieColumn) && g->text(col).isEmpty())
                ReattachPlayerDropDown(g, col, col == kGoalieColumn);
        });
    });
    connect(g, &DataGrid::beforeCellMove, this, [this, bHome](bool&) { UpdateSoGRowTotal(bHome); });
    connect(g, &DataGrid::afterInsert, this, [this, bHome]() {
        // Rows added while the grid is being refilled are left out, so a refill does not store
        // them as new shots.
        if (mbRefillingSoG)
            return;
        AddSoGRow(bHome);
        UpdateSoG(bHome);
    });
    connect(g, &DataGrid::afterUpdate, this, [this, g, bHome]() {
        // Only a row that already carries an index key is stored; the grid is refilled only when
        // the shooter changed, which restores the jersey-number order.
        if (!g->text(kIndexColumn).isEmpty() && UpdateSoGRow(bHome))
            UpdateSoG(bHome);
    });
    connect(g, &DataGrid::beforeDelete, this, [this, g, name = where("_BeforeDelete")](bool& cancel) {
        Trapped(name.constData(), [&] { ConfirmGridDelete(g, kIndexColumn, cancel); });
    });
    connect(g, &DataGrid::afterDelete, this, [this, bHome]() { RemoveSoGRow(bHome); });
    connect(g, &DataGrid::headerClick, this, [this](int) {
        // A header click reloads the shots of the match and then refills both sides' grids.
        Trapped("ReloadSOG", [&] { CurrentMatch().ReloadSOG(); });
        UpdateSoG();
    });
}

void frmMain::UpdateSoGRowTotal(bool bHome) {
    Trapped("UpdateSoGRowTotal", [&] {
        DataGrid* g = Controls(bHome).sog;
        bool changed = false;
        double sum = 0;
        for (int c = kFirstPeriodColumn; c <= kLastPeriodColumn; ++c) {
            // The total is rewritten only when a period cell of the row changed: counts 3, 2, 0,
            // empty and 1 give 6.
            changed = changed || g->columnChanged(c);
            sum += CountOf(g->text(c));
        }
        // A typed total stays until a period count of the row changes.
        if (changed)
            g->setText(kTotalColumn, QString::number(sum));
    });
}

void frmMain::AddSoGRow(bool bHome) {
    Trapped("AddSoGRow", [&] {
        DataGrid* g = Controls(bHome).sog;
        const int row = g->currentRow();
        // Only a new row, one whose index cell is still empty, is added; a row that already has a
        // key was stored before.
        if (row < 0 || !g->text(kIndexColumn).isEmpty())
            return;
        cMatch& m = CurrentMatch();
        const std::shared_ptr<cSoGX> shots = SideOf(m, bHome).sog;
        if (!shots)
            return;
        const SoGValues v = ReadRow(g, row);
        const auto shot = shots->Add(m.Nr(), bHome, v.spieler, v.periods[0], v.periods[1], v.periods[2],
                                     v.periods[3], v.periods[4], v.total, v.goalie);
        if (!shot)
            return;
        // The key of the new shot is written into the row's index cell, so the next edit of the
        // row updates it instead of adding it again.
        StoreIndexAndSave(*this, g, row, kIndexColumn, shot->Index());
    });
}

bool frmMain::UpdateSoGRow(bool bHome) {
    bool changed = false;
    Trapped("UpdateSoGRow", [&] {
        DataGrid* g = Controls(bHome).sog;
        cMatch& m = CurrentMatch();
        const std::shared_ptr<cSoGX> shots = SideOf(m, bHome).sog;
        if (!shots)
            return;
        // GetIndex turns the stored key into a list position; a result of 0 or less stores
        // nothing, and the caption and the save below still run.
        const qint32 pos = shots->GetIndex(Val(g->value(kIndexColumn)));
        if (pos > 0) {
            const SoGValues v = ReadRow(g, g->currentRow());
            const std::shared_ptr<cSoG> shot = shots->Item(pos);
            changed = v.spieler != shot->Spieler();
            shot->setSpieler(v.spieler);
            shot->setD1(v.periods[0]);
            shot->setD2(v.periods[1]);
            shot->setD3(v.periods[2]);
            shot->setD4(v.periods[3]);
            shot->setD5(v.periods[4]);
            shot->setTotal(v.total);
            shot->setGoalie(v.goalie);
            shot->setTeam(bHome);
        }
        // The caption is built from every stored shot of the side, not from the grid's rows.
        qint32 total = 0, periods = 0;
        for (const auto& s : shots->NewEnum()) {
            total += s->Total();
            periods += s->D1() + s->D2() + s->D3() + s->D4() + s->D5();
        }
        ShowSoGCaption(bHome, total, periods);
        DoEvents();
        m.Update();
    });
    return changed;
}

void frmMain::RemoveSoGRow(bool bHome) {
    Trapped("RemoveSoGRow", [&] {
        const cMatch& m = CurrentMatch();
        RemoveConfirmed(SideOf(m, bHome).sog.get(), Controls(bHome).sog, [&] { UpdateSoG(bHome, true); });
    });
}

void frmMain::ShowSoGCaption(bool bHome, qint32 nTotal, qint32 nPeriods) {
    const cMatch& m = CurrentMatch();
    QString caption = LoadResString(10587) + QStringLiteral(" - ") + Displayed::TeamName(m, SideOf(bHome)) +
                      QStringLiteral(", ") + LoadResString(2541) + QLatin1Char(' ') + QString::number(nTotal);
    if (nPeriods != nTotal)
        caption += QStringLiteral(" (") + QString::number(nPeriods) + QStringLiteral(" ?\?\?)");
    Controls(bHome).sog->setCaption(caption);
}
