#pragma once
// The plain table of the penalty codes in force: one row per entry of the foul catalogue, team penalties in
// dark red.
#include "reports/FoulCatalogueReport.h"

class rptSpielberichtStrafCodes : public FoulCatalogueReport {
public:
    rptSpielberichtStrafCodes();

    ReportControl* lblTabellenName;
    ReportControl* txtStrafenCode;

protected:
    void ActiveReport_ReportStart() override;
    void Detail_Format() override;
};
