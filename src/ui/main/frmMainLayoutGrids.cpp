// The six pages of entry grids behind the tab strip: home above guest, each grid with its stored columns.
#include "ui/FormHelpers.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/DataGrid.h"

#include <QVBoxLayout>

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
        // A grid page takes the room it is given; the first page decides the window's size.
        page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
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
}
