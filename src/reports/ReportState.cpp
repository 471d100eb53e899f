#include "reports/ReportState.h"

qint16 ReportPageCount = 1;
qint16 ReportCurrentPage = 1;

void ResetReportState() {
    ReportPageCount = 1;
    ReportCurrentPage = 1;
    ReportIsHomeClub = false;
}
