// The number of pages of the game report, the layout by season and command, and the page state of the
// assembly.
#include "reports/GameReportFixture.h"

using GameReportPagesTest = GameReportFixture;

// Pages from each list's real capacity: 20 goals, 22 penalties, 20 skaters and 2 goalies of a side a page
// (21 goals and 22 players before 2007).
TEST_F(GameReportPagesTest, PageCountFollowsTheListsCapacity) {
    // Each case sets the home goals (homeRevoked of them revoked), the guest penalties and the
    // home skaters and goalies, and gives the expected page count. The count is the largest need
    // of any list. For example, 41 goals at 20 a page need 3 pages. 30 goals need 2 and 50
    // penalties at 22 a page need 3, so that case expects 3. "21 goals, revoked included" expects
    // 2, so revoked goals take rows too. Before 2007, 20 skaters and 2 goalies make 22 players and
    // fit on one page, while 25 players need 2.
    const struct {
        const char* what;
        GameReportLayout layout;
        int homeGoals;
        int homeRevoked;
        int guestPenalties;
        int skaters;
        int goalies;
        int pages;
    } cases[] = {
        {"20 goals", GameReportLayout::From2007, 20, 0, 0, 18, 2, 1},
        {"21 goals, revoked included", GameReportLayout::From2007, 21, 3, 0, 18, 2, 2},
        {"40 goals", GameReportLayout::From2007, 40, 0, 0, 18, 2, 2},
        {"41 goals", GameReportLayout::From2007, 41, 0, 0, 18, 2, 3},
        {"22 guest penalties", GameReportLayout::From2007, 0, 0, 22, 18, 2, 1},
        {"23 guest penalties", GameReportLayout::From2007, 0, 0, 23, 18, 2, 2},
        {"45 guest penalties", GameReportLayout::From2007, 0, 0, 45, 18, 2, 3},
        {"21 skaters and a goalie", GameReportLayout::From2007, 0, 0, 0, 21, 1, 2},
        {"20 skaters and 2 goalies", GameReportLayout::From2007, 0, 0, 0, 20, 2, 1},
        {"3 goalies", GameReportLayout::From2007, 0, 0, 0, 10, 3, 2},
        {"30 goals and 50 penalties", GameReportLayout::From2007, 30, 0, 50, 18, 2, 3},
        {"sponsor: 21 skaters", GameReportLayout::Sponsor, 0, 0, 0, 21, 2, 2},
        {"before 2007: 21 goals", GameReportLayout::Before2007, 21, 0, 0, 18, 2, 1},
        {"before 2007: 22 goals", GameReportLayout::Before2007, 22, 0, 0, 18, 2, 2},
        {"before 2007: 22 players", GameReportLayout::Before2007, 0, 0, 0, 20, 2, 1},
        {"before 2007: 25 players", GameReportLayout::Before2007, 0, 0, 0, 22, 3, 2},
    };
    // Every case sets all four goal and penalty lists and both line-ups again, so no case keeps
    // the previous case's counts. The guest side's 15 skaters and 2 goalies fit on one page in
    // every layout, so only the home side and the guest penalties drive the count.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        load();
        setGoals(true, c.homeGoals, c.homeRevoked);
        setGoals(false, 0);
        setPenalties(true, 0);
        setPenalties(false, c.guestPenalties);
        setPlaying(true, c.skaters, c.goalies);
        setPlaying(false, 15, 2);
        // The count is checked four ways: the precomputed GameReportPageCount, the printed report,
        // the shared ReportPageCount, and the page line that PdfInfo reports for the written PDF.
        EXPECT_EQ(GameReportPageCount(c.layout), c.pages);
        print(c.layout);
        EXPECT_EQ(pageCount(), c.pages);
        EXPECT_EQ(ReportPageCount, c.pages);
        EXPECT_EQ(PdfInfo(pdf).contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(c.pages))),
                  true);
    }
}

// Seasons below 2007 (2006 and 1) get the old layout, while 2007, later seasons and season 0 get
// the 2007 layout.
TEST_F(GameReportPagesTest, LayoutBySeasonAndCommand) {
    const struct {
        qint16 season;
        GameReportLayout layout;
    } cases[] = {{2006, GameReportLayout::Before2007},
                 {1, GameReportLayout::Before2007},
                 {2007, GameReportLayout::From2007},
                 {2026, GameReportLayout::From2007},
                 {0, GameReportLayout::From2007}};
    for (const auto& c : cases)
        EXPECT_EQ(GameReportLayoutOfSeason(c.season), c.layout) << c.season;
    // Each layout creates its own designer form, and the names tell the three forms apart.
    EXPECT_EQ(NewGameReport(GameReportLayout::Before2007)->DesignerName(), QStringLiteral("rptSpielbericht"));
    EXPECT_EQ(NewGameReport(GameReportLayout::From2007)->DesignerName(),
              QStringLiteral("rptSpielbericht0607"));
    EXPECT_EQ(NewGameReport(GameReportLayout::Sponsor)->DesignerName(),
              QStringLiteral("rptSpielberichtQuenz"));
}

// Three pages: each formatted with its own page number, merged and committed; the page state ends at 4.
TEST_F(GameReportPagesTest, PagesAreFormattedOneByOneAndMerged) {
    setPenalties(false, 45);
    QList<int> formatted;
    QList<int> current;
    // The callback runs once for each page that is formatted. It records the page number it was
    // given and the shared ReportCurrentPage at that moment, so the two lists show that both agree
    // page by page.
    const auto first = AssembleGameReport(GameReportLayout::From2007, [&](int p) {
        formatted << p;
        current << ReportCurrentPage;
    });
    EXPECT_EQ(formatted, QList<int>({1, 2, 3}));
    EXPECT_EQ(current, QList<int>({1, 2, 3}));
    EXPECT_EQ(ReportPageCount, 3);
    // After the last page the shared state points one past it, which is 4 for 3 pages.
    EXPECT_EQ(ReportCurrentPage, 4);
    ASSERT_EQ(first->Pages().Count(), 3);
    EXPECT_TRUE(first->Pages().Committed());
    QStringList lines;
    for (int i = 0; i < 3; ++i)
        for (const PagePrimitive& item : first->Pages().Item(i).items)
            if (item.name == QLatin1String("txtSeite"))
                lines << item.text;
    // The page line of each page shows its own number against the total, so the total was known
    // before the first page was formatted.
    EXPECT_EQ(lines, QStringList({"Seite 1/3", "Seite 2/3", "Seite 3/3"}));
}

// One page: nothing is formatted before the viewer runs the report, with page 1 of 1.
TEST_F(GameReportPagesTest, OnePageIsLeftToTheViewer) {
    int formatted = 0;
    const auto first = AssembleGameReport(GameReportLayout::From2007, [&](int) { ++formatted; });
    // With a single page the callback never runs and no page is built, and the state stays at page
    // 1 of 1.
    EXPECT_EQ(formatted, 0);
    EXPECT_EQ(first->Pages().Count(), 0);
    EXPECT_EQ(ReportPageCount, 1);
    EXPECT_EQ(ReportCurrentPage, 1);
}
