// The named controls of the report layouts: every control that the reports' code and the layout
// descriptions name is in its layout under that name (the names built from numbers included), and the game
// report forms draw their boxes and lines.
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
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << pattern.arg(i);
    return names;
}

} // namespace

class LastPartsLayoutNamesTest : public DemoHome {};

TEST_F(LastPartsLayoutNamesTest, EveryNamedControlIsInItsLayout) {
    const QStringList spots = {QStringLiteral("GK1"),  QStringLiteral("GK2"),  QStringLiteral("DL1"),
                               QStringLiteral("DL5"),  QStringLiteral("DR1"),  QStringLiteral("DR5"),
                               QStringLiteral("FWL1"), QStringLiteral("FWL5"), QStringLiteral("FWC1"),
                               QStringLiteral("FWC5"), QStringLiteral("FWR1"), QStringLiteral("FWR5")};
    QStringList media;
    for (const QString& s : spots)
        media << QStringLiteral("txt%1Nr").arg(s) << QStringLiteral("txt%1Name").arg(s);
    QStringList lineup =
        Numbered(QStringLiteral("Shape%1"), 1, 27) + Numbered(QStringLiteral("lblBlock%1"), 1, 5);
    for (const char* spot : {"DL", "DR", "FWL", "FWC", "FWR"})
        lineup += Numbered(QStringLiteral("txtPlayerLine%1") + QLatin1String(spot), 1, 5);
    QStringList statistics;
    for (const char* period : {"lblThird1", "lblThird2", "lblThird3", "lblOvertime"})
        statistics << QLatin1String(period) + QStringLiteral("Goalie1")
                   << QLatin1String(period) + QStringLiteral("Goalie2");
    statistics += Numbered(QStringLiteral("lblP%1"), 1, 6) + Numbered(QStringLiteral("lblM%1"), 1, 6);
    const QStringList club0607 = Numbered(QStringLiteral("txtGoalie1Drittel%1"), 1, 3) +
                                 Numbered(QStringLiteral("txtGoalie2Drittel%1"), 1, 3) +
                                 Numbered(QStringLiteral("txtGoalie1Zeit%1"), 1, 4) +
                                 Numbered(QStringLiteral("txtGoalie2Zeit%1"), 1, 4) +
                                 Numbered(QStringLiteral("lblGoalie1Drittel%1"), 1, 3) +
                                 Numbered(QStringLiteral("lblGoalie2Drittel%1"), 1, 3) +
                                 QStringList{QStringLiteral("lblTorNo1")};
    const QStringList clubOld = Numbered(QStringLiteral("txtGoalieDrittel%1"), 1, 3) +
                                Numbered(QStringLiteral("txtGoalieZeit%1"), 1, 3) +
                                QStringList{QStringLiteral("lblClub1_1"), QStringLiteral("lblTorNo1")};
    const QStringList goals =
        Numbered(QStringLiteral("txtP%1"), 1, 6) + Numbered(QStringLiteral("txtN%1"), 1, 6);
    const struct {
        const char* report;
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
        const QStringList names = ControlNames(*c.make());
        EXPECT_GE(names.filter(QRegularExpression(QStringLiteral("^Shape\\d+$"))).size(), 2);
        EXPECT_GE(names.filter(QRegularExpression(QStringLiteral("^Line\\d+$"))).size(), 5);
    }
}
