// Stored texts of one line that hold line breaks or tabs (an older file, a downloaded season): the venue, the
// four officials, the scorer, the timekeeper, the home team, a coach and a player. Every printout and the
// Excel export show each of them on one line, as the window's boxes do, at the box's own size; the remarks
// keep their line breaks. The printouts are written to PDF and read back (pdftotext), the export's cells
// from the .xlsx file. Nothing stored changes.
#include "core/LocaleEnv.h"
#include "reports/GameReportPrint.h"
#include "reports/engine/XlsxCells.h"
#include "reports/rptMedienblatt.h"
#include "reports/rptSpielabbruch.h"
#include "reports/rptSpielerliste.h"
#include "reports/rptSpielstatistik.h"
#include "reports/sheets/SheetFixture.h"

#include <functional>

namespace {

// A stored text and the one line it is shown as.
struct OneLineEntry {
    const char* stored;
    const char* shown;
};

const OneLineEntry kVenue{"Eishalle\r\nNordring", "Eishalle Nordring"};
const OneLineEntry kReferee1{"R\xc3\xbc"
                             "egg\r\nZo\xc3\xa9",
                             "R\xc3\xbc"
                             "egg Zo\xc3\xa9"};
const OneLineEntry kReferee2{"Blanc\nL\xc3\xa9"
                             "a",
                             "Blanc L\xc3\xa9"
                             "a"};
const OneLineEntry kLinesman1{"Frei\tNo\xc3\xabl", "Frei No\xc3\xabl"};
const OneLineEntry kLinesman2{"Roth\xe2\x80\xa8Ueli", "Roth Ueli"};
const OneLineEntry kScorer{"Anna\r\n\r\nMeierhans", "Anna Meierhans"};
const OneLineEntry kTimekeeper{"Quirin\rRochat", "Quirin Rochat"};
const OneLineEntry kHomeTeam{"EHC\r\nSeewilen", "EHC Seewilen"};
const OneLineEntry kCoach{"Vuillemez\r\nSch\xc3\xbcrch", "Vuillemez Sch\xc3\xbcrch"};
const OneLineEntry kPlayer{"Brunnhuber\nTobler", "Brunnhuber Tobler"};

const OneLineEntry* const kEntries[] = {&kVenue,  &kReferee1,   &kReferee2, &kLinesman1, &kLinesman2,
                                        &kScorer, &kTimekeeper, &kHomeTeam, &kCoach,     &kPlayer};

QString Utf8(const char* s) {
    return QString::fromUtf8(s);
}

// The first word of what an entry shows, and what follows it.
QString FirstWord(const OneLineEntry& e) {
    return Utf8(e.shown).section(QLatin1Char(' '), 0, 0);
}

// Lines of text (a PDF page's lines, the export's cells) in which each entry's first word stands only
// followed by the rest of its line: a line break inside a stored text shows as a line ending with it.
void ExpectNoEntrySplit(const QStringList& lines, const char* where) {
    for (const OneLineEntry* e : kEntries)
        for (const QString& line : lines)
            if (line.contains(FirstWord(*e)))
                EXPECT_TRUE(line.contains(Utf8(e->shown)))
                    << where << ": " << e->shown << " split in line: " << line.toStdString();
}

// The text primitives of two printouts alike: texts, sizes, wrapping and places.
void ExpectSamePages(const QList<ReportPage>& actual, const QList<ReportPage>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype p = 0; p < actual.size(); ++p) {
        const QList<PagePrimitive>& a = actual.at(p).items;
        const QList<PagePrimitive>& e = expected.at(p).items;
        ASSERT_EQ(a.size(), e.size()) << "page " << p + 1;
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (a.at(i).kind != PagePrimitive::Kind::Text)
                continue;
            const std::string name = a.at(i).name.toStdString();
            EXPECT_EQ(a.at(i).text.toStdString(), e.at(i).text.toStdString()) << name;
            EXPECT_EQ(a.at(i).font.pointSizeF(), e.at(i).font.pointSizeF()) << name;
            EXPECT_EQ(a.at(i).wordWrap, e.at(i).wordWrap) << name;
            EXPECT_EQ(a.at(i).rect, e.at(i).rect) << name;
        }
    }
}

// A printout of the test and the entries it prints.
struct Printout {
    const char* name;
    std::function<std::shared_ptr<ActiveReport>()> make;
    QList<const OneLineEntry*> shows;
};

} // namespace

class OneLinePrintTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        nr = lineupGameNr();
        ASSERT_GT(nr, 0);
        before = storedRow();
        store();
    }
    void TearDown() override {
        LanguageSuffix.clear();
        SheetTest::TearDown();
    }

    QStringList storedRow() {
        return openDemo()->rows(QStringLiteral("SELECT * FROM tbSpiel WHERE Nr = %1").arg(nr));
    }

    // The game loaded with the texts of one line as stored (line breaks and tabs), or as they are shown;
    // the officials typed in.
    void store(bool shown = false) {
        const auto text = [shown](const OneLineEntry& e) { return Utf8(shown ? e.shown : e.stored); };
        cMatch& m = loadGame(nr);
        m.setStadion(text(kVenue));
        m.setSchiedsrichter(0);
        m.setSchiedsrichterName(text(kReferee1));
        m.setSchiedsrichter2(0);
        m.setSchiedsrichter2Name(text(kReferee2));
        m.setLinienrichter1(0);
        m.setLinienrichter1Name(text(kLinesman1));
        m.setLinienrichter2(0);
        m.setLinienrichter2Name(text(kLinesman2));
        m.setPunktrichterName(text(kScorer));
        m.setZeitnehmerName(text(kTimekeeper));
        m.setHeimName(text(kHomeTeam));
        ResetCoachList();
        CoachList().Add(990101, QStringLiteral("Zo\u00eb"), text(kCoach), QString());
        m.setHeimCoach(990101);
        // The first playing player of each side, in the match and in the team's roster.
        for (const bool home : {true, false}) {
            for (const auto& players :
                 {home ? m.HeimSpieler() : m.GastSpieler(), (home ? HeimTeam() : GastTeam()).Spieler()}) {
                ASSERT_TRUE(players);
                for (const auto& p : players->NewEnum())
                    if (p->Spielt()) {
                        p->setName(text(kPlayer));
                        break;
                    }
            }
        }
        m.setBemerkungen(QStringLiteral("Bande defekt\r\nUhr ersetzt"));
    }

    // The report run (unless it comes run or committed), written to PDF; the lines of all its pages with
    // their white space made single blanks.
    QStringList printedLines(ActiveReport& report, const QString& name) {
        if (report.Pages().Count() == 0)
            report.Run();
        const QString file = ArtefactFolder(QStringLiteral("sheets")) + QStringLiteral("/one-line-") + name +
                             QStringLiteral(".pdf");
        {
            QFile out(file);
            EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            PdfExport::Write(report.Pages().list(), &out);
        }
        QStringList lines;
        for (int p = 1; p <= report.Pages().Count(); ++p)
            for (const QString& line : PdfPageText(file, p).split(QLatin1Char('\n')))
                lines << line.simplified();
        return lines;
    }

    qint32 nr = 0;
    QStringList before;
};

TEST_F(OneLinePrintTest, EveryPrintoutShowsAStoredTextOfOneLineOnOneLine) {
    LocaleEnv env("de_CH.UTF-8");
    // The time printed on a sheet stands still between the two printouts compared.
    TestClock::set(QDateTime(QDate(2026, 2, 14), QTime(20, 30)));
    const auto gameReport = [](GameReportLayout layout) {
        return [layout]() { return AssembleGameReport(layout); };
    };
    const Printout printouts[] = {
        {"statistics", [] { return NewReport<rptSpielstatistik>(); }, {&kVenue, &kReferee1, &kLinesman2}},
        {"media-sheet", [] { return NewReport<rptMedienblatt>(); }, {&kVenue, &kReferee2, &kLinesman1}},
        {"abandonment", [] { return NewReport<rptSpielabbruch>(); }, {&kVenue, &kReferee1, &kReferee2}},
        {"team-sheet", [] { return MergeTeamSheet(true, true); }, {&kVenue, &kReferee1, &kCoach, &kPlayer}},
        {"game-report-before-2007",
         gameReport(GameReportLayout::Before2007),
         {&kVenue, &kReferee1, &kLinesman1, &kScorer, &kTimekeeper, &kHomeTeam, &kPlayer}},
        {"game-report-2007",
         gameReport(GameReportLayout::From2007),
         {&kVenue, &kReferee1, &kReferee2, &kLinesman1, &kLinesman2, &kScorer, &kHomeTeam, &kPlayer}},
        {"sponsor-report",
         gameReport(GameReportLayout::Sponsor),
         {&kVenue, &kReferee1, &kReferee2, &kLinesman1, &kLinesman2, &kScorer, &kHomeTeam}},
    };
    for (const Printout& printout : printouts) {
        SCOPED_TRACE(printout.name);
        const std::shared_ptr<ActiveReport> report = printout.make();
        ASSERT_TRUE(report);
        const QStringList lines = printedLines(*report, QLatin1String(printout.name));
        const QString all = lines.join(QLatin1Char('\n'));
        for (const OneLineEntry* e : printout.shows)
            EXPECT_TRUE(all.contains(Utf8(e->shown))) << e->shown << " not printed";
        ExpectNoEntrySplit(lines, printout.name);
        // The printout is the one of the texts as shown: the same texts at the same sizes in the same places.
        const QList<ReportPage> printed = report->Pages().list();
        ResetReportState();
        store(true);
        const std::shared_ptr<ActiveReport> clean = printout.make();
        if (clean->Pages().Count() == 0)
            clean->Run();
        ExpectSamePages(printed, clean->Pages().list());
        store();
        ResetReportState();
    }
    // The remarks are a box of several lines: their line break stays.
    const std::shared_ptr<ActiveReport> report = AssembleGameReport(GameReportLayout::From2007);
    const QStringList lines = printedLines(*report, QStringLiteral("remarks"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Bande defekt")) ||
                std::any_of(lines.cbegin(), lines.cend(),
                            [](const QString& l) { return l.endsWith(QStringLiteral("Bande defekt")); }))
        << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("defekt Uhr")));
    // Printing changed nothing stored.
    ReleaseDB();
    EXPECT_EQ(storedRow(), before);
}

// The Excel export of the game report: each text in one cell, on one line.
TEST_F(OneLinePrintTest, TheExcelExportKeepsAStoredTextOfOneLineInOneCell) {
    LocaleEnv env("de_CH.UTF-8");
    const std::shared_ptr<ActiveReport> report = AssembleGameReport(GameReportLayout::From2007);
    if (report->Pages().Count() == 0)
        report->Run();
    ExcelExport xlsx;
    xlsx.FileName = path(QStringLiteral("one-line.xlsx"));
    xlsx.Export(report->Pages().list());
    QStringList cells;
    for (const auto& row : XlsxSheetCells(xlsx.FileName))
        for (const XlsxCell& cell : row)
            cells << cell.value;
    ASSERT_FALSE(cells.isEmpty());
    for (const OneLineEntry* e : {&kVenue, &kReferee1, &kLinesman1, &kScorer, &kHomeTeam})
        EXPECT_TRUE(std::any_of(cells.cbegin(), cells.cend(),
                                [e](const QString& c) { return c.contains(Utf8(e->shown)); }))
            << e->shown << " in no cell";
    ExpectNoEntrySplit(cells, "excel");
}
