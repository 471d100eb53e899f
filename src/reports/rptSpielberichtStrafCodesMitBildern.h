#pragma once
// The table of the penalty codes in force with the referee's signal of each code: three codes a row, each
// with its text, its signal picture ("<PenaltyImagesPath><code>.jpg", by the former code under the new
// catalogue), its rule and its remark. A code without a picture shows the blank picture: "0.jpg" of the
// folder when it is there, else the layout's own.
#include "reports/FoulCatalogueReport.h"

class rptSpielberichtStrafCodesMitBildern : public FoulCatalogueReport {
public:
    rptSpielberichtStrafCodesMitBildern();

    static constexpr int kColumns = 3;

    ReportControl* lblTabellenName;
    ReportControl* txtStrafenCode[kColumns];
    ReportControl* imgZeichen[kColumns];
    ReportControl* lblRegel[kColumns];
    ReportControl* txtRegel[kColumns];
    ReportControl* lblBemerkung[kColumns];
    ReportControl* txtBemerkung[kColumns];
    // Holds the layout's blank signal picture; never printed.
    ReportControl* imgZeichenLeer;

protected:
    void ActiveReport_ReportStart() override;
    void Detail_Format() override;

private:
    void formatRow();
};
