// The named controls of the report layouts: every control that the reports' code and the layout
// descriptions name is in its layout under that name (the names built from numbers included), and the game
// report forms draw their boxes and lines, each under its name.
#include "reports/GameReportForm.h"
#include "reports/engine/ActiveReport.h"
#include "reports/rptMedienblattClub.h"
#include "reports/rptSpielbericht.h"
#include "reports/rptSpielbericht0607.h"
#include "reports/rptSpielbericht0607Club.h"
#include "reports/rptSpielberichtClub.h"
#include "reports/rptSpielberichtClubQuenz.h"
#include "reports/rptSpielberichtToreQuenz.h"
#include "reports/rptSpielerAufstellung.h"
#include "reports/rptSpielstatistik.h"
#include "support/DemoDb.h"

#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The names of all controls of the report's sections.
QStringList ControlNames(const ActiveReport& report) {
    // Controls are gathered section by section in a fixed order. Sections that are null are
    // skipped, and a name used twice appears twice.
    QStringList names;
    for (const ReportSection* s :
         {report.ReportHeader, report.PageHeader, report.Detail, report.PageFooter, report.ReportFooter})
        if (s)
            for (const ReportControl* c : s->Controls())
                names << c->Name();
    return names;
}

// "txtGoalie1Zeit%1" with 1 to 4 gives the four names.
QStringList Numbered(const QString& pattern, int from, int to) {
    // Both bounds are inclusive, and from greater than to gives an empty list. For example,
    // ("lblP%1", 1, 6) gives lblP1 to lblP6.
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << pattern.arg(i);
    return names;
}

} // namespace

class LastPartsLayoutNamesTest : public DemoHome {};

TEST_F(LastPartsLayoutNamesTest, EveryNamedControlIsInItsLayout) {
    // Each spot yields two media sheet names, such as "GK1" giving txtGK1Nr and txtGK1Name, which
    // makes 24 names for the 12 spots.
    const QStringList spots = {QStringLiteral("GK1"),  QStringLiteral("GK2"),  QStringLiteral("DL1"),
                               QStringLiteral("DL5"),  QStringLiteral("DR1"),  QStringLiteral("DR5"),
                               QStringLiteral("FWL1"), QStringLiteral("FWL5"), QStringLiteral("FWC1"),
                               QStringLiteral("FWC5"), QStringLiteral("FWR1"), QStringLiteral("FWR5")};
    QStringList media;
    for (const QString& s : spots)
        media << QStringLiteral("txt%1Nr").arg(s) << QStringLiteral("txt%1Name").arg(s);
    // The line-up form needs Shape1 to Shape27 and lblBlock1 to lblBlock5. For each position it
    // also needs five line fields with the number before the position, such as txtPlayerLine1DL to
    // txtPlayerLine5DL, which gives 57 names in all.
    QStringList lineup =
        Numbered(QStringLiteral("Shape%1"), 1, 27) + Numbered(QStringLiteral("lblBlock%1"), 1, 5);
    for (const char* spot : {"DL", "DR", "FWL", "FWC", "FWR"})
        lineup += Numbered(QStringLiteral("txtPlayerLine%1") + QLatin1String(spot), 1, 5);
    QStringList statistics;
    // Each period label gets a Goalie1 and a Goalie2 variant, such as lblThird1Goalie1, giving 8
    // names; with lblP1–6 and lblM1–6 that makes 20.
    for (const char* period : {"lblThird1", "lblThird2", "lblThird3", "lblOvertime"})
        statistics << QLatin1String(period) + QStringLiteral("Goalie1")
                   << QLatin1String(period) + QStringLiteral("Goalie2");
    statistics += Numbered(QStringLiteral("lblP%1"), 1, 6) + Numbered(QStringLiteral("lblM%1"), 1, 6);
    // Both 2007-style club forms share these 21 names: goalie periods 1 to 3, goalie times 1 to 4
    // for each goalie, and lblTorNo1.
    const QStringList club0607 = Numbered(QStringLiteral("txtGoalie1Drittel%1"), 1, 3) +
                                 Numbered(QStringLiteral("txtGoalie2Drittel%1"), 1, 3) +
                                 Numbered(QStringLiteral("txtGoalie1Zeit%1"), 1, 4) +
                                 Numbered(QStringLiteral("txtGoalie2Zeit%1"), 1, 4) +
                                 Numbered(QStringLiteral("lblGoalie1Drittel%1"), 1, 3) +
                                 Numbered(QStringLiteral("lblGoalie2Drittel%1"), 1, 3) +
                                 QStringList{QStringLiteral("lblTorNo1")};
    // The older club form has a single goalie column, so it has no goalie number in the name and
    // only three times.
    const QStringList clubOld = Numbered(QStringLiteral("txtGoalieDrittel%1"), 1, 3) +
                                Numbered(QStringLiteral("txtGoalieZeit%1"), 1, 3) +
                                QStringList{QStringLiteral("lblClub1_1"), QStringLiteral("lblTorNo1")};
    const QStringList goals =
        Numbered(QStringLiteral("txtP%1"), 1, 6) + Numbered(QStringLiteral("txtN%1"), 1, 6);
    const struct {
        const char* report;
        // std::function lets lambdas of different types share one array. Each call builds a fresh
        // report, so no case sees another's state.
        std::function<std::unique_ptr<ActiveReport>()> make;
        QStringList names;
    } cases[] = {
        {"rptSpielerAufstellung", [] { return std::make_unique<rptSpielerAufstellung>(); }, lineup},
        {"rptMedienblattClub", [] { return std::make_unique<rptMedienblattClub>(); }, media},
        {"rptSpielstatistik", [] { return std::make_unique<rptSpielstatistik>(); }, statistics},
        {"rptSpielbericht0607Club", [] { return std::make_unique<rptSpielbericht0607Club>(); }, club0607},
        {"rptSpielberichtClubQuenz", [] { return std::make_unique<rptSpielberichtClubQuenz>(); }, club0607},
        {"rptSpielberichtClub", [] { return std::make_unique<rptSpielberichtClub>(); }, clubOld},
        {"rptSpielberichtToreQuenz", [] { return std::make_unique<rptSpielberichtToreQuenz>(); }, goals},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        const std::unique_ptr<ActiveReport> report = c.make();
        const QStringList names = ControlNames(*report);
        QStringList missing;
        // Only presence is checked, so extra controls pass. All missing names are listed together
        // in the failure message instead of failing at the first one.
        for (const QString& n : c.names)
            if (!names.contains(n))
                missing << n;
        EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
    }
}

// The three game report forms draw their boxes and lines as frames and lines of their own.
TEST_F(LastPartsLayoutNamesTest, TheGameReportFormsDrawTheirBoxesAndLines) {
    const struct {
        const char* report;
        std::function<std::unique_ptr<ActiveReport>()> make;
    } cases[] = {
        {"rptSpielbericht", [] { return std::make_unique<rptSpielbericht>(); }},
        {"rptSpielbericht0607", [] { return std::make_unique<rptSpielbericht0607>(); }},
        {"rptSpielberichtQuenz", [] { return std::make_unique<rptSpielberichtQuenz>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        // The report from make() lives until the end of this statement, and the names are copied
        // out before it is destroyed.
        const QStringList names = ControlNames(*c.make());
        // The anchored patterns count only names made of the prefix and digits alone, so a name
        // like txtShape1 does not count.
        EXPECT_GE(names.filter(QRegularExpression(QStringLiteral("^Shape\\d+$"))).size(), 2);
        EXPECT_GE(names.filter(QRegularExpression(QStringLiteral("^Line\\d+$"))).size(), 5);
    }
}

namespace {

// Names of the game report forms' boxes and lines, from "Shape3" and "Line9-11" style items.
QStringList Decorations(std::initializer_list<const char*> items) {
    // Each item is letters followed by a number and an optional "-end". "Line9-11" expands to
    // Line9, Line10 and Line11, and "Shape3" gives only Shape3.
    QStringList names;
    for (const char* item : items) {
        const QString s = QLatin1String(item);
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^([A-Za-z]+)(\\d+)(?:-(\\d+))?$")).match(s);
        const int from = m.captured(2).toInt();
        // When no range end was captured, from and to are equal and give a single name.
        const int to = m.captured(3).isEmpty() ? from : m.captured(3).toInt();
        names += Numbered(m.captured(1) + QStringLiteral("%1"), from, to);
    }
    return names;
}

} // namespace

// Each box and line of the three game report forms bears one of its form's names, at the place where the
// form draws it: the header band's frame and column rules, the bottom block's frame, column rules and the
// rules between the officials.
TEST_F(LastPartsLayoutNamesTest, TheGameReportFormsBoxesAndLinesBearTheirNames) {
    using Kind = ReportControl::Kind;
    // This is the expected place of one drawn control on the horizontal axis. Column rules have
    // width 0 and a left position, while the rules between the officials start at 0 with width
    // 4300.
    struct Drawn {
        const char* name;
        Kind kind;
        qreal left;
        qreal width;
    };
    // The names are the set of names a form's boxes and lines may use. The drawn list holds the
    // controls whose place is checked, and it can be shorter: for rptSpielbericht0607, 16 names
    // are allowed but 13 places are listed.
    const struct {
        const char* report;
        std::function<std::unique_ptr<ActiveReport>()> make;
        QStringList names;
        QList<Drawn> drawn;
    } cases[] = {
        {"rptSpielbericht0607",
         [] { return std::make_unique<rptSpielbericht0607>(); },
         Decorations({"Shape3-5", "Line6-7", "Line9-11", "Line28", "Line34", "Line37", "Line41-45"}),
         {{"Shape3", Kind::Shape, 0, LayoutKit::Width},
          {"Line6", Kind::Line, 3500, 0},
          {"Line7", Kind::Line, 4500, 0},
          {"Line9", Kind::Line, 5500, 0},
          {"Line10", Kind::Line, 6700, 0},
          {"Line11", Kind::Line, 8200, 0},
          {"Line28", Kind::Line, 9400, 0},
          {"Shape4", Kind::Shape, 0, LayoutKit::Width},
          {"Line41", Kind::Line, 3000, 0},
          {"Line42", Kind::Line, 4300, 0},
          {"Line43", Kind::Line, 7600, 0},
          {"Line34", Kind::Line, 0, 4300},
          {"Line37", Kind::Line, 0, 4300}}},
        {"rptSpielberichtQuenz",
         [] { return std::make_unique<rptSpielberichtQuenz>(); },
         Decorations({"Shape2-4", "Line3", "Line5-11", "Line34", "Line37-40"}),
         {{"Shape3", Kind::Shape, 0, 9700},
          {"Shape2", Kind::Shape, 9760, LayoutKit::Width - 9760},
          {"Line6", Kind::Line, 3500, 0},
          {"Line7", Kind::Line, 4500, 0},
          {"Line9", Kind::Line, 5500, 0},
          {"Line10", Kind::Line, 6700, 0},
          {"Line11", Kind::Line, 8200, 0},
          {"Shape4", Kind::Shape, 0, LayoutKit::Width},
          {"Line38", Kind::Line, 3000, 0},
          {"Line39", Kind::Line, 4300, 0},
          {"Line40", Kind::Line, 7600, 0},
          {"Line34", Kind::Line, 0, 4300},
          {"Line37", Kind::Line, 0, 4300}}},
        {"rptSpielbericht",
         [] { return std::make_unique<rptSpielbericht>(); },
         Decorations({"Shape2-6", "Line3", "Line5-11", "Line28-39"}),
         {{"Shape2", Kind::Shape, 0, LayoutKit::Width},
          {"Line5", Kind::Line, 3300, 0},
          {"Line6", Kind::Line, 4300, 0},
          {"Line7", Kind::Line, 5300, 0},
          {"Line8", Kind::Line, 6700, 0},
          {"Line9", Kind::Line, 8200, 0},
          {"Line10", Kind::Line, 9400, 0},
          {"Shape3", Kind::Shape, 0, LayoutKit::Width},
          {"Line28", Kind::Line, 4300, 0},
          {"Line29", Kind::Line, 7600, 0},
          {"Line30", Kind::Line, 0, 4300},
          {"Line31", Kind::Line, 0, 4300}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        const std::unique_ptr<ActiveReport> report = c.make();
        // Every box and line of the form bears one of the form's names.
        QStringList drawnNames;
        // Only the Detail section's shapes and lines are inspected, and text and other kinds are
        // skipped.
        for (const ReportControl* ctl : report->Detail->Controls()) {
            if (ctl->kind() != Kind::Shape && ctl->kind() != Kind::Line)
                continue;
            drawnNames << ctl->Name();
            EXPECT_TRUE(c.names.contains(ctl->Name())) << ctl->Name().toStdString();
        }
        // Matching the count to the drawn list means the form has no box or line beyond those
        // whose place is checked below.
        EXPECT_EQ(drawnNames.size(), c.drawn.size());
        // ... where the form draws it.
        for (const Drawn& d : c.drawn) {
            const ReportControl* ctl = nullptr;
            // The loop has no break, so if a name occurs twice the last control with it is the one
            // checked.
            for (const ReportControl* x : report->Detail->Controls())
                if (x->Name() == QLatin1String(d.name))
                    ctl = x;
            // A failed ASSERT ends the whole test, so the cases after it do not run.
            ASSERT_NE(ctl, nullptr) << d.name;
            EXPECT_EQ(ctl->kind(), d.kind) << d.name;
            // Left and Width are compared exactly. In rptSpielberichtQuenz, for example, the
            // header box is split into Shape3 from 0 to 9700 and Shape2 from 9760 to the full
            // width.
            EXPECT_EQ(ctl->Left, d.left) << d.name;
            EXPECT_EQ(ctl->Width, d.width) << d.name;
        }
    }
}
