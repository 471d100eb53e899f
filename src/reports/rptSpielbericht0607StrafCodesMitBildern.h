#pragma once
// The table of the penalty codes in force with the referee's signals in the layout from 2007: three codes a
// row, each with its description and its signal picture; a code without a picture file shows none. The
// columns of the last row that take no entry stay empty.
#include "reports/FoulCatalogueReport.h"

class rptSpielbericht0607StrafCodesMitBildern : public FoulCatalogueReport {
public:
    rptSpielbericht0607StrafCodesMitBildern();

    static constexpr int kColumns = 3;

    ReportControl* lblTabellenName;
    ReportControl* txtStrafenCode[kColumns];
    ReportControl* imgZeichen[kColumns];

protected:
    void ActiveReport_ReportStart() override;
    void Detail_Format() override;
};
