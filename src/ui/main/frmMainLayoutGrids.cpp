// The six pages of entry grids behind the tab strip: home above guest, each grid with its stored columns. The
// first paint shows the general page only: the grid pages are built right after it, or earlier where code
// needs them first (a tab selected, a game loaded, a side's controls asked for).
#include "ui/FormHelpers.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/DataGrid.h"

#include <QVBoxLayout>
#include <array>
#include <tuple>

void frmMain::BuildGridPages() {
    struct Kind {
        int page;
        DataGrid** home;
        const char* homeName;
        DataGrid** guest;
        const char* guestName;
    };
    const Kind kinds[6] = {
        {1, &grdToreHeim, "grdToreHeim", &grdToreGast, "grdToreGast"},
        {2, &grdStrafenHeim, "grdStrafenHeim", &grdStrafenGast, "grdStrafenGast"},
        {3, &grdGoalieHeim, "grdGoalieHeim", &grdGoalieGast, "grdGoalieGast"},
        {4, &grdPMHeim, "grdPMHeim", &grdPMGast, "grdPMGast"},
        {5, &grdSoGHeim, "grdSoGHeim", &grdSoGGast, "grdSoGGast"},
        {6, &grdPenaltyShotHeim, "grdPenaltyShotHeim", &grdPenaltyShotGast, "grdPenaltyShotGast"},
    };
    for (const Kind& k : kinds) {
        QWidget* page = picOptions[k.page];
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->setSpacing(6);
        *k.home = NewControl<DataGrid>(page, k.homeName);
        *k.guest = NewControl<DataGrid>(page, k.guestName);
        layout->addWidget(*k.home, 1);
        layout->addWidget(*k.guest, 1);
        for (DataGrid* grid : {*k.home, *k.guest})
            grid->setFitColumnsToWidth(true);
    }
    SetStoredGridLayout();
    // The goal, penalty and goalie-change grids style each row they show.
    const std::array<std::tuple<DataGrid*, bool, int>, 6> styled = {{{grdToreHeim, true, 3},
                                                                     {grdToreGast, false, 3},
                                                                     {grdStrafenHeim, true, 4},
                                                                     {grdStrafenGast, false, 4},
                                                                     {grdGoalieHeim, true, 5},
                                                                     {grdGoalieGast, false, 5}}};
    for (const auto& [grid, home, action] : styled)
        grid->setRowStyler([this, home, action](int row) { SetIncidentRowStyle(home, action, row); });
}

void frmMain::EnsureGridPages() {
    if (mbGridPagesBuilt)
        return;
    mbGridPagesBuilt = true;
    BuildGridPages();
    // Pages built after the first paint take its set-up of the grids as it stands now.
    if (mbGridSetUpDue) {
        InitEntryGrids();
        ApplyTimeEntryMode();
        ConnectGridEdits();
    }
}
