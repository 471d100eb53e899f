// Stored texts of one line that hold line breaks or tabs (an older file, a downloaded season): the venue, the
// four officials, the scorer, the timekeeper, the home team, a coach and a player. Every printout and the
// Excel export show each of them on one line, as the window's boxes do, at the box's own size; the remarks
// keep their line breaks. The printouts are written to PDF and read back (pdftotext), the export's cells
// from the .xlsx file. A game report that cuts or joins names (short team names, a team's name before its
// absent players or its protest, a player's "Name, Vorname") prints as the same game stored clean. Nothing
// stored changes.
#include "core/LocaleEnv.h"
#include "events/cProtest.h"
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
        OpenGame.AbsenceMode = 0;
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

    // The names, each as stored and as its clean twin.
    struct Name {
        QString stored;
        QString clean;
    };
    static QString withNul(const char* before, const char* after) {
        return Utf8(before) + QChar(0) + Utf8(after);
    }
    const Name home{Utf8("HC Val-de-Ruz\r\n& L\xc3\xa9man R\xc3\xa9unis"),
                    Utf8("HC Val-de-Ruz & L\xc3\xa9man R\xc3\xa9unis")};
    const Name guest{withNul("SC Rapperswil\tJona", " Lakers"), Utf8("SC Rapperswil Jona Lakers")};
    const Name venue{Utf8("Eishalle\tNordring\r\n"), Utf8("Eishalle Nordring")};
    const Name trailing{Utf8("\xc5\xbb\xc3\xb3\xc5\x82kiewski\r\n"), Utf8("\xc5\xbb\xc3\xb3\xc5\x82kiewski")};
    const Name cut{withNul("Vuilleumier\r\nGrand", "jean"), Utf8("Vuilleumier Grandjean")};
    const Name first{Utf8("\tLuca\x1b"), Utf8("Luca")};
    const Name scorer{Utf8("Anna\r\n\r\nMeierhans"), Utf8("Anna Meierhans")};
    const Name coach{Utf8("Vuillemez\r\n"), Utf8("Vuillemez")};

    // The game loaded with the names as stored or clean, an absent home player and a home protest whose
    // reason goes on on the continuation.
    void storeGame(bool clean) {
        const auto text = [clean](const Name& n) { return clean ? n.clean : n.stored; };
        cMatch& m = loadGame(nr);
        m.setHeimName(text(home));
        m.setGastName(text(guest));
        m.setStadion(text(venue));
        m.setPunktrichterName(text(scorer));
        m.setZeitnehmerName(text(scorer));
        ResetCoachList();
        CoachList().Add(990101, Utf8("Zo\xc3\xab"), text(coach), QString());
        m.setHeimCoach(990101);
        // The first two playing home players: a surname with a trailing break, a long one that the sponsor
        // layout cuts; the first playing guest a first name between a tab and an ESC.
        const auto rename = [](cPlayers& list, qint32 key, const QString& surname, const QString& firstName) {
            for (const auto& p : list.NewEnum())
                if (p->Nr() == key) {
                    if (!surname.isNull())
                        p->setName(surname);
                    p->setVorname(firstName);
                }
        };
        for (const bool side : {true, false}) {
            cPlayers& players = *(side ? m.HeimSpieler() : m.GastSpieler());
            cPlayers& roster = *(side ? HeimTeam() : GastTeam()).Spieler();
            QList<qint32> playing;
            for (const auto& p : players.NewEnum())
                if (p->Spielt())
                    playing << p->Nr();
            ASSERT_GE(playing.size(), 3);
            for (cPlayers* list : {&players, &roster}) {
                if (side) {
                    rename(*list, playing.at(0), text(trailing), QStringLiteral("Gian"));
                    rename(*list, playing.at(1), text(cut), text(first));
                } else {
                    rename(*list, playing.at(0), QString(), text(first));
                }
            }
            if (!side)
                continue;
            // The last playing home player is absent.
            auto mark = std::make_shared<cPlayerMark>();
            mark->setNr(3);
            mark->setKuerzel(QStringLiteral("V"));
            mark->setSpieltNicht(true);
            for (const auto& p : players.NewEnum())
                if (p->Nr() == playing.last()) {
                    p->setSpielt(false);
                    p->setMerkmal(mark);
                }
        }
        OpenGame.AbsenceMode = 1;
        auto protest = std::make_shared<cProtest>();
        protest->setNr(1);
        protest->setZeit(3512);
        protest->setBestaetigt(true);
        protest->setGrund(
            QStringLiteral("Die Uhr lief nach dem Pfiff weiter und das Tor fiel danach. ").repeated(6));
        m.setHeimProtest(protest);
    }

    // The game report of the layout run, with its PDF's lines and its Excel cells.
    struct GamePrint {
        QList<ReportPage> pages;
        QStringList lines;
        QStringList cells;
    };
    GamePrint printGame(GameReportLayout layout, const QString& name) {
        ResetReportState();
        const std::shared_ptr<ActiveReport> report = AssembleGameReport(layout);
        if (report->Pages().Count() == 0)
            report->Run();
        GamePrint out;
        out.pages = report->Pages().list();
        out.lines = printedLines(*report, name);
        ExcelExport xlsx;
        xlsx.FileName = path(name + QStringLiteral(".xlsx"));
        xlsx.Export(out.pages);
        for (const auto& row : XlsxSheetCells(xlsx.FileName))
            for (const XlsxCell& cell : row)
                out.cells << cell.value;
        return out;
    }

    // The texts of the boxes of that name on every page.
    static QStringList boxTexts(const QList<ReportPage>& pages, const char* box) {
        QStringList texts;
        for (const ReportPage& page : pages)
            for (const PagePrimitive& item : page.items)
                if (item.kind == PagePrimitive::Kind::Text && item.name == QLatin1String(box))
                    texts << item.text;
        return texts;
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

// A game report cuts and joins names before they reach their boxes: the short team names of the result box,
// a team's name before its absent players and before its protest carried over to the continuation, a
// player's "Name, Vorname" (cut to 20 characters in the sponsor layout). A game whose names are stored with
// line breaks, tabs, a NUL, an ESC and a trailing break prints as the same game stored clean: the same PDF
// text, the same Excel cells, the same boxes.
TEST_F(OneLinePrintTest, AGameReportCutsAndJoinsNamesAsTheyPrint) {
    LocaleEnv env("de_CH.UTF-8");
    TestClock::set(QDateTime(QDate(2026, 2, 14), QTime(20, 30)));
    const struct {
        GameReportLayout layout;
        const char* name;
        bool protests;
    } layouts[] = {{GameReportLayout::Before2007, "before-2007", false},
                   {GameReportLayout::From2007, "2007", true},
                   {GameReportLayout::Sponsor, "sponsor", true}};
    for (const auto& c : layouts) {
        SCOPED_TRACE(c.name);
        storeGame(false);
        const GamePrint stored = printGame(c.layout, QStringLiteral("join-stored-") + QLatin1String(c.name));
        storeGame(true);
        const GamePrint clean = printGame(c.layout, QStringLiteral("join-clean-") + QLatin1String(c.name));
        EXPECT_EQ(stored.lines, clean.lines);
        EXPECT_EQ(stored.cells, clean.cells);
        ExpectSamePages(stored.pages, clean.pages);
        // What the names were cut and joined to.
        const QString all = stored.lines.join(QLatin1Char('\n'));
        EXPECT_TRUE(all.contains(trailing.clean + QStringLiteral(", Gian"))) << all.toStdString();
        EXPECT_EQ(boxTexts(stored.pages, "txtClub1"), QStringList{Utf8("HC Val-de-Ruz & L\xc3\xa9ma..")});
        EXPECT_EQ(boxTexts(stored.pages, "txtClub2"), QStringList{QStringLiteral("SC Rapperswil Jona L...")});
        const QStringList absent = boxTexts(stored.pages, "txtBemerkung2");
        ASSERT_FALSE(absent.isEmpty());
        EXPECT_TRUE(absent.first().startsWith(home.clean + QStringLiteral(": ")))
            << absent.first().toStdString();
        EXPECT_TRUE(std::any_of(stored.cells.cbegin(), stored.cells.cend(), [this](const QString& cell) {
            return cell.startsWith(home.clean + QStringLiteral(": "));
        }));
        if (c.protests) {
            const QString continuation =
                boxTexts(stored.pages, "txtBemerkungFortsetzung").join(QLatin1Char('\n'));
            EXPECT_TRUE(continuation.contains(QStringLiteral(", ") + home.clean + QStringLiteral(": ")))
                << continuation.toStdString();
        }
    }
    // Printing changed nothing stored.
    ReleaseDB();
    EXPECT_EQ(storedRow(), before);
}
