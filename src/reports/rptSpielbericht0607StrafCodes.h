#pragma once
// The plain table of the penalty codes in force in the layout from 2007: one row per entry of the foul
// catalogue, with the entry's description ("<code> - <name>") in black.
#include "reports/FoulCatalogueReport.h"

class rptSpielbericht0607StrafCodes : public FoulCatalogueReport {
public:
    rptSpielbericht0607StrafCodes();

    ReportControl* lblTabellenName;
    ReportControl* txtStrafenCode;

protected:
    void ActiveReport_ReportStart() override;
    void Detail_Format() override;
};
