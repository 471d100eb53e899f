/*
 * Works out how many pages the open match's game report needs and builds that report for the
 * preview. GameReportPageCount takes the largest page count over both sides' goal, penalty and
 * player lists. AssembleGameReport stores that count in the shared report state and runs a trial
 * instance as the last page to count its continuation sheets. It then runs one instance per page
 * and moves each page's sheets into the first instance. ReportCurrentPage must hold the right page
 * before each instance runs, because the instance being formatted stands for that page.
 */
#include "reports/GameReportPrint.h"

#include "events/cGoals.h"
#include "events/cPenaltys.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "reports/GameReportPlayerList.h"
#include "reports/ReportState.h"
#include "reports/rptSpielbericht.h"
#include "reports/rptSpielbericht0607.h"

#include <algorithm>

using GameReport::Obj;

namespace {

// ⌈count / perPage⌉.
qint32 pagesFor(qint32 count, qint32 perPage) {
    // Integer ceiling: 23 goals at 20 a page give (23 + 19) / 20 = 2 pages, and 40 give exactly 2.
    // A count of 0 gives 0, which is why the page count starts at 1.
    return (count + perPage - 1) / perPage;
}

} // namespace

GameReportLayout GameReportLayoutOfSeason(qint16 season) {
    // Season 0 counts as no season set and takes the layout from 2007, like any season above 2006.
    // Every other season, negatives included, takes the layout before 2007.
    return season > 2006 || season == 0 ? GameReportLayout::From2007 : GameReportLayout::Before2007;
}

std::shared_ptr<ActiveReport> NewGameReport(GameReportLayout layout) {
    // From2007, and any value the switch does not name, falls through to rptSpielbericht0607.
    switch (layout) {
    case GameReportLayout::Before2007:
        return NewReport<rptSpielbericht>();
    case GameReportLayout::Sponsor:
        return NewReport<rptSpielberichtQuenz>();
    case GameReportLayout::From2007:
        break;
    }
    return NewReport<rptSpielbericht0607>();
}

qint32 GetMaxCount(qint32 a, qint32 b) {
    return a > b ? a : b;
}

qint16 GameReportPageCount(GameReportLayout layout) {
    cMatch& m = CurrentMatch();
    // A goal list holds 21 rows a page before 2007 and 20 in the other layouts.
    const qint32 goalRows = layout == GameReportLayout::Before2007 ? 21 : 20;
    qint32 pages = 1;
    for (const bool home : {true, false}) {
        // The count only ever grows, so the longest list of either side decides the pages.
        pages = GetMaxCount(pages, pagesFor(Obj(home ? m.HeimTore() : m.GastTore()).Count(true), goalRows));
        pages = GetMaxCount(pages, pagesFor(Obj(home ? m.HeimStrafen() : m.GastStrafen()).Count(), 22));
        const auto playingOnly = Obj(home ? m.HeimSpieler() : m.GastSpieler()).GetPlayingOnly();
        const cPlayers& playing = Obj(playingOnly);
        if (layout == GameReportLayout::Before2007) {
            // Before 2007 the page count of a side is the length of its row plan, which always has
            // at least one page. A null sorted list adds nothing for that side.
            if (const auto sorted = playing.GetPlayersSortBySpielerNr(false))
                pages = GetMaxCount(pages, qint32(GameReportPlayerList::BaseRowPlan(*sorted).size()));
            continue;
        }
        // Goalies are the playing players with Position 1. Example: 23 skaters and 3 goalies give
        // max(⌈23/20⌉, ⌈3/2⌉) = max(2, 2) = 2 pages.
        qint32 goalies = 0;
        for (qint32 i = 1; i <= playing.Count(); ++i)
            goalies += Obj(playing.Item(i)).Position() == 1 ? 1 : 0;
        pages = GetMaxCount(pages, pagesFor(playing.Count() - goalies, 20));
        pages = GetMaxCount(pages, pagesFor(goalies, 2));
    }
    // Capped so the count fits the qint16 that the report state keeps.
    return qint16(std::min<qint32>(pages, 32767));
}

std::shared_ptr<ActiveReport> AssembleGameReport(GameReportLayout layout,
                                                 const std::function<void(int)>& formatting) {
    // The page count is set before any instance is built, because the trial run already formats
    // with it.
    ReportPageCount = GameReportPageCount(layout);
    ReportContinuationSheets = 0;
    {
        // The last page goes on with the continuation of texts too long for their boxes: a trial run counts
        // its sheets, so that the page line of every sheet counts them too.
        ReportCurrentPage = ReportPageCount;
        auto trial = NewGameReport(layout);
        trial->Run();
        ReportContinuationSheets = qint16(std::clamp(trial->Pages().Count() - 1, 0, 100));
    }
    auto first = NewGameReport(layout);
    ReportCurrentPage = 1;
    // With one page and no continuation sheets, the first instance is returned unrun.
    if (ReportPageCount > 1 || ReportContinuationSheets > 0) {
        int at = 0;
        // Each page gets a fresh instance, formatted while ReportCurrentPage holds that page's
        // number.
        for (int p = 1; p <= ReportPageCount; ++p) {
            if (formatting)
                formatting(p);
            {
                auto page = NewGameReport(layout);
                page->Run();
                // A page is one sheet; the last one may go on with the continuation of long remarks.
                const int sheets = p == ReportPageCount ? page->Pages().Count() : 1;
                for (int i = 0; i < sheets; ++i)
                    first->Pages().Insert(at++, page->Pages().Item(i));
            }
            // The next instance must see the next page number.
            ++ReportCurrentPage;
        }
        first->Pages().Commit();
    }
    return first;
}
