#pragma once
// The state the printouts share while a report is formatted.
#include <QtGlobal>

// The number of pages of the game report being printed (1 unless a list needs more).
extern qint16 ReportPageCount;
// The 1-based page that the report instance being formatted stands for.
extern qint16 ReportCurrentPage;
// The sheets that the continuation of the last page's long texts adds after it (0 when they fit); the page
// line counts them.
extern qint16 ReportContinuationSheets;
// The club part or team part being formatted shows the home side (defined with the absent-players lookup of
// the model, which reads it too).
extern bool ReportIsHomeClub;

// Puts the four back to their start values (1, 1, 0, false).
void ResetReportState();
