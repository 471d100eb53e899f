#pragma once
// The shots-on-goal and penalty-shot pages with a demo game loaded: both sides' lists emptied, the opposing
// goalies at hand, and a row committed by clicking into the other grid of the page.
#include "core/Seams.h"
#include "events/cPenaltyShots.h"
#include "events/cSoGX.h"
#include "ui/main/GridEditFixture.h"

class ShotGridTest : public GridEditTest {
protected:
    void SetUp() override {
        GridEditTest::SetUp();
        cMatch& m = CurrentMatch();
        m.HeimSoG()->RemoveAll();
        m.GastSoG()->RemoveAll();
        m.HeimPenaltyShots()->RemoveAll();
        m.GastPenaltyShots()->RemoveAll();
        m.Update();
        form->UpdateSoG();
        form->UpdatePenShots();
        // What the load asked is not the grids' business.
        MsgBoxService::clear();
    }

    // Leaves the grid for the other grid of the page: the pending row is committed.
    void leave(DataGrid* g) {
        const struct {
            DataGrid* a;
            DataGrid* b;
        } pairs[] = {{form->grdSoGHeim, form->grdSoGGast},
                     {form->grdPenaltyShotHeim, form->grdPenaltyShotGast}};
        for (const auto& p : pairs)
            if (g == p.a || g == p.b)
                clickCell(g == p.a ? p.b : p.a, 0, 1);
    }
    // A goalie of the side, marked as playing and offered in the side's goalie list.
    std::shared_ptr<cPlayer> goalie(bool home) {
        for (const auto& p : (home ? CurrentMatch().HeimSpieler() : CurrentMatch().GastSpieler())->NewEnum())
            if (p->Position() == 1 && p->SpielerNr() > 0) {
                p->setSpielt(true);
                form->cboHeimGoalie_InitColumnProps();
                form->cboGastGoalie_InitColumnProps();
                return p;
            }
        return nullptr;
    }
    // A side's filter of tbSoG and tbPenalty.
    QString side(bool home) const {
        return QStringLiteral("Spiel = %1 AND Team %2")
            .arg(game)
            .arg(home ? QStringLiteral("<> 0") : QStringLiteral("= 0"));
    }
};
