#pragma once
// The game report of the open match, ready for the preview: the layout set, the page count and the pages.
#include "reports/GameReportCommon.h"

#include <functional>
#include <memory>

class ActiveReport;

// The layout that the print command takes for a season: before 2007 for the seasons 1 to 2006, from 2007 for
// later seasons and for 0 (no season set).
GameReportLayout GameReportLayoutOfSeason(qint16 season);
// A new, unrun main report of the layout set.
std::shared_ptr<ActiveReport> NewGameReport(GameReportLayout layout);
// The greater of two counts: a when a > b, else b.
qint32 GetMaxCount(qint32 a, qint32 b);
// The pages the open match needs in the layout: enough for every list's real capacity a page (goals of a
// side 21 before 2007 and 20 otherwise, penalties of a side 22; playing players of a side 22 before 2007,
// else 20 skaters and 2 goalies), at least 1.
qint16 GameReportPageCount(GameReportLayout layout);
// Sets ReportPageCount, ReportContinuationSheets (from a trial run of the last page) and ReportCurrentPage
// and returns the first instance of the report. With one sheet it is unrun (the viewer runs it while
// ReportCurrentPage is 1); with several, each page is formatted by an instance of its own (formatting(p) is
// called first) and its sheet inserted into the first instance, the last page's with the continuation
// after it, and the pages are then committed (ReportCurrentPage ends at the page count + 1).
std::shared_ptr<ActiveReport> AssembleGameReport(GameReportLayout layout,
                                                 const std::function<void(int)>& formatting = {});
