/*
 * Defines the shared report state at its start values; ResetReportState restores all four,
 * ReportIsHomeClub included.
 */
#include "reports/ReportState.h"

qint16 ReportPageCount = 1;
qint16 ReportCurrentPage = 1;
qint16 ReportContinuationSheets = 0;

void ResetReportState() {
    ReportPageCount = 1;
    ReportCurrentPage = 1;
    ReportContinuationSheets = 0;
    ReportIsHomeClub = false;
}
