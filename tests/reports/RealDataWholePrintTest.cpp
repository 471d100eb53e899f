// A real game's data on paper, read back from the written PDF (pdftotext): 28 playing players with three
// goalies, long names with accents, "&", quotes, Polish, Cyrillic and Greek letters, the longest venue,
// remarks and protest reasons with line breaks, all four officials. Every player, official, remark and
// protest text is on a sheet whole, in German, French and Italian, and every sheet counts itself in "Seite
// n/N". The rendered sheets are left in the artefact folder (real-data-*.png) for a look by eye.
#include "reports/GameReportFixture.h"
#include "reports/engine/TextFitChecks.h"
#include "support/QtPrinters.h"

#include "core/LocaleEnv.h"
#include "core/Localisation.h"
#include "core/VbHelpers.h"
#include "events/cPlayerMark.h"
#include "events/cPlayerMarks.h"
#include "model/CodeTables.h"
#include "reports/rptSpielerliste.h"
#include "rules/Reglement_lib.h"
#include "rules/Reglement_lib_state.h"

#include <QRegularExpression>
#include <algorithm>

using namespace fitchecks;

namespace {

// A word of a PDF page as pdftotext places it, in points from the top-left corner.
struct PdfWord {
    QRectF box;
    QString text;
};

// The words of page p of the PDF file (pdftotext -bbox).
QList<PdfWord> pdfWords(const QString& pdf, int p) {
    const QString html = RunTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(p),
                                  QStringLiteral("-l"), QString::number(p), pdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString text = m.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.append({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                      text});
    }
    return words;
}

// The text the PDF shows inside a box given in page twips: its words line by line, left to right.
QString textIn(const QList<PdfWord>& words, const QRectF& twips) {
    const QRectF box(twips.left() / 20 - 1, twips.top() / 20 - 1, twips.width() / 20 + 2,
                     twips.height() / 20 + 2);
    QList<PdfWord> inside;
    for (const PdfWord& w : words)
        if (box.contains(w.box.center()))
            inside << w;
    std::stable_sort(inside.begin(), inside.end(), [](const PdfWord& a, const PdfWord& b) {
        if (std::abs(a.box.top() - b.box.top()) > 2)
            return a.box.top() < b.box.top();
        return a.box.left() < b.box.left();
    });
    QStringList texts;
    for (const PdfWord& w : inside)
        texts << w.text;
    return texts.join(QLatin1Char(' '));
}

// The text without white space and without the marks where a text was split.
QString plain(const QString& text) {
    QString s = Squeezed(text);
    s.remove(kTextFitEllipsis);
    return s;
}

// A printed player name without the list's marks after it (foreigner, goalie playing as a skater).
QString withoutMarks(QString name) {
    for (const QString& mark : {QStringLiteral("(T/B)"), QStringLiteral("(E)")})
        if (name.endsWith(mark))
            name.chop(mark.size());
    return name;
}

struct Language {
    const char* locale;
    const char* suffix; // LanguageSuffix
    const char* code;   // for the artefacts' names
    QString remarks;    // general remarks
    QString further;    // further remarks
    QString protest;    // the home side's protest reason
};

// A text of exactly 300 characters made of the sentence, with a line break after every second sentence.
QString longText(const QString& sentence) {
    QString text;
    for (int n = 1; text.size() < 300; ++n)
        text += sentence + (n % 2 == 0 ? QStringLiteral("\r\n") : QStringLiteral(" "));
    text.truncate(300);
    return text.trimmed();
}

const Language kLanguages[] = {
    {"de_CH.UTF-8", "", "de",
     longText(QStringLiteral("Bande beim Tor der Gäste & Uhr \"defekt\" – Spiel 12' unterbrochen.")),
     longText(QStringLiteral("Eis im 2. Drittel weich & nass, Kühlung <ausgefallen>.")),
     longText(
         QStringLiteral("Tor nach Pfiff erzielt; \"Żółw\" Бойко stand im Torraum & hinderte Ζαχαρίας."))},
    {"fr_CH.UTF-8", "F", "fr",
     longText(QStringLiteral("Bande réparée près du but des visiteurs & chronomètre \"en panne\".")),
     longText(QStringLiteral("Glace molle & mouillée au 2e tiers, refroidissement <hors service>.")),
     longText(QStringLiteral("But marqué après le sifflet; \"Żółw\" Бойко gênait Ζαχαρίας & le gardien."))},
    {"it_CH.UTF-8", "I", "it",
     longText(QStringLiteral("Balaustra riparata vicino alla porta ospite & cronometro \"guasto\".")),
     longText(QStringLiteral("Ghiaccio morbido & bagnato nel 2° tempo, raffreddamento <fuori uso>.")),
     longText(
         QStringLiteral("Rete segnata dopo il fischio; \"Żółw\" Бойко ostacolava Ζαχαρίας & il portiere."))},
};

// Surnames and first names of the players: up to 40 characters of a surname, the whole printed name
// (surname, comma, blank, first name) up to 49.
const char* const kSurnames[] = {
    "Brzęczyszczykiewicz",
    "Szczepańska-Wróblewska",
    "Ζαχαρόπουλος-Κωνσταντινίδης",
    "Достоевский-Салтыков-Щедрин",
    "O'Sullivan-Dell'Acqua \"Ice\"",
    "Vuilleumier-Schürch & Perrenoud",
    "Niederhäuser-Oberholzer-Baumgartner-Züst",
};
const char* const kFirstNames[] = {"Łukasz",     "Ηλίας",    "Зоя",       "Zoë-Élodie", "Grzegorz",
                                   "Αλέξανδρος", "Владимир", "Jean-Noël", "Ægir"};

} // namespace

class RealDataWholePrintTest : public GameReportFixture {
protected:
    void SetUp() override {
        DemoHome::SetUp();
        ResetGlobals();
        ResetPlayerMarkList();
        Reglement_lib::State() = Reglement_lib::RuleState();
        // Rosters of 30: 28 of them play.
        game = DemoGen::PrepareBenchGame(home(), 30);
        Vellacor_lib::OpenDB();
        Vellacor_lib::LoadForeignerStates();
        load();
    }
    void TearDown() override {
        LanguageSuffix = m_language;
        ResetPlayerMarkList();
        Reglement_lib::State() = Reglement_lib::RuleState();
        GameReportFixture::TearDown();
    }

    // The game with a real federation's data in the language.
    void apply(const Language& l, GameReportLayout layout) {
        load();
        ResetOfficialList();
        ResetCoachList();
        LanguageSuffix = QLatin1String(l.suffix);
        m().setSaison(layout == GameReportLayout::Before2007 ? 2005 : 2026);
        m().setStatus(12);
        m().setStadion(
            QStringLiteral("Eissportzentrum Łódź-Brzęczyszczykiewicz & \"Ζαχαρόπουλος\" Арена Süd-West"));
        m().setAnfang(QDateTime(QDate(2026, 12, 2), QTime(19, 45)));
        m().setEnde(QDateTime(QDate(2026, 12, 2), QTime(22, 5)));
        m().setHeimName(QStringLiteral("HC Łódź & Brzęczyszczykiewicz \"Żubry\" 1"));
        m().setGastName(QStringLiteral("Ζαχαρόπουλος & Достоевский 'Ήφαιστος' 2"));
        m().setPunktrichterName(QStringLiteral("Schürch-Oberholzer, Hans-Rudolf & Söhne"));
        m().setZeitnehmerName(QStringLiteral("Dell'Acqua-Bernasconi, Gianfranco \"Gigi\""));
        cSRs& officials = OfficialList();
        // Listed officials: the longest surnames with a first name each.
        officials.Add(990001, QStringLiteral("Niederhäuser-Oberholzer-Baumgartner-Züst"),
                      QStringLiteral("Jean-Noël"));
        officials.Add(990002, QStringLiteral("Wojciechowski-Szczepański-Żółkiewski"),
                      QStringLiteral("Łukasz"));
        officials.Add(990003, QStringLiteral("Κωνσταντινίδης-Παπαδόπουλος-Ζαχαρίου"),
                      QStringLiteral("Αλέξανδρος"));
        m().setSchiedsrichter(990001);
        // The second referee is typed in: he is not on the list.
        m().setSchiedsrichter2(0);
        m().setSchiedsrichter2Name(QStringLiteral("Достоевский-Салтыков-Щедрин Владимир"));
        m().setLinienrichter1(990002);
        m().setLinienrichter2(990003);
        CoachList().Add(990101, QStringLiteral("Zoë"), QStringLiteral("Vuilleumier-Schürch & Perrenoud"),
                        QString());
        m().setHeimCoach(990101);
        m().setGastCoach(990101);
        for (const bool home : {true, false}) {
            // 30 in the line-up: 25 skaters and 3 goalies play, the last two are absent.
            setPlaying(home, 27, 3);
            // Every player of both sides has a name of his own.
            int n = home ? 0 : 31;
            for (const auto& p : players(home).NewEnum()) {
                p->setName(QString::fromUtf8(kSurnames[n % std::size(kSurnames)]));
                p->setVorname(QString::fromUtf8(kFirstNames[n % std::size(kFirstNames)]));
                auto none = std::make_shared<cPlayerMark>();
                none->setSpieltNicht(false);
                p->setMerkmal(none);
                p->setLinie(quint8(1 + n % 4));
                ++n;
            }
            // The goalies: the starter in line 1, the second and the third outside it, the third with the
            // highest jersey number.
            qint16 highest = 0;
            for (const auto& p : players(home).NewEnum())
                highest = std::max(highest, p->SpielerNr());
            players(home).Item(1)->setLinie(1);
            players(home).Item(2)->setLinie(2);
            players(home).Item(3)->setLinie(3);
            players(home).Item(3)->setSpielerNr(qint16(highest + 1));
            for (qint32 i = 29; i <= 30; ++i) {
                auto mark = std::make_shared<cPlayerMark>();
                mark->setNr(3);
                mark->setKuerzel(QStringLiteral("V"));
                mark->setSpieltNicht(true);
                players(home).Item(i)->setSpielt(false);
                players(home).Item(i)->setMerkmal(mark);
            }
        }
        setGoals(true, 7);
        setGoals(false, 5);
        setPenalties(true, 9);
        setPenalties(false, 12);
        OpenGame.AbsenceMode = 1;
        m().setBemerkungen(l.remarks);
        m().setBemerkungen2(l.further);
        for (const bool home : {true, false}) {
            auto protest = std::make_shared<cProtest>();
            protest->setNr(home ? 1 : 2);
            protest->setZeit(home ? 3512 : 5959);
            protest->setBestaetigt(home);
            protest->setGrund(home ? l.protest
                                   : l.protest.right(120) + QStringLiteral("\r\n") + l.remarks.left(180));
            home ? m().setHeimProtest(protest) : m().setGastProtest(protest);
        }
    }

    // The playing players of the side as the lists print their names.
    static QStringList playingNames(bool home) {
        QStringList names;
        for (const auto& p : players(home).GetPlayingOnly()->NewEnum())
            names << p->Name() + QStringLiteral(", ") + p->Vorname();
        return names;
    }

    // Prints and reads every sheet of the PDF back; leaves the PDF and its pictures for a look.
    void printAndRead(GameReportLayout layout, const QString& name) {
        print(layout);
        keep(QStringLiteral("real-data-") + name + QStringLiteral(".pdf"));
        render(pdf, name);
        readBack(pdf);
    }
    void readBack(const QString& file) {
        words.clear();
        for (int p = 1; p <= PdfPageCount(file); ++p)
            words << pdfWords(file, p);
    }
    static void render(const QString& file, const QString& name) {
        RunTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), file,
                 ArtefactFolder() + QStringLiteral("/real-data-") + name});
    }
    // What the PDF shows in the boxes of the primitives of that name, sheet by sheet, in page order.
    QStringList shown(const QString& control) const {
        QStringList out;
        for (int p = 1; p <= pageCount(); ++p)
            for (const PagePrimitive& item : page(p).items)
                if (item.name == control)
                    out << textIn(words.at(p - 1), item.rect);
        return out;
    }
    // The whole text of every sheet as the PDF shows it, without white space.
    QString sheet(int p) const {
        QString all;
        for (const PdfWord& w : words.at(p - 1))
            all += w.text;
        return all;
    }
    // Each sheet's page line is "Seite n/N", N the number of sheets of the PDF.
    void expectEverySheetCounted() const {
        const int sheets = int(words.size());
        ASSERT_EQ(sheets, pageCount());
        for (int p = 1; p <= sheets; ++p) {
            const QString line = QStringLiteral("Seite%1/%2").arg(p).arg(sheets);
            EXPECT_TRUE(sheets == 1 || sheet(p).contains(line))
                << "sheet " << p << " lacks " << line.toStdString();
            for (int other = 1; other <= sheets + 1; ++other)
                if (other != p)
                    EXPECT_FALSE(sheet(p).contains(QStringLiteral("Seite%1/").arg(other)))
                        << "sheet " << p << " says it is sheet " << other;
        }
    }
    // A text split between its box and the continuation is whole: the box holds its start, the
    // continuation the rest after the caption.
    void expectWholeWithContinuation(const QString& box, const QString& source) const {
        const QString head = plain(box);
        const QString whole = plain(source);
        ASSERT_FALSE(head.isEmpty()) << source.toStdString();
        EXPECT_TRUE(whole.startsWith(head)) << "box: " << box.toStdString();
        const QString tail = whole.mid(head.size());
        if (tail.isEmpty())
            return;
        EXPECT_TRUE(plain(shown(QStringLiteral("txtBemerkungFortsetzung")).join(QString())).contains(tail))
            << "not continued: " << tail.toStdString();
    }

    QList<QList<PdfWord>> words;

private:
    QString m_language = LanguageSuffix;
};

// Before 2007 the list has 22 rows a page: the players beyond them, the third goalie among them, go on on
// the next sheet, and every player is printed once.
TEST_F(RealDataWholePrintTest, GameReportBefore2007PrintsEveryPlayingPlayer) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.code);
        LocaleEnv env(l.locale);
        apply(l, GameReportLayout::Before2007);
        printAndRead(GameReportLayout::Before2007,
                     QStringLiteral("before-2007-%1").arg(QLatin1String(l.code)));
        ASSERT_GE(pageCount(), 2);
        QStringList printed;
        for (const QString& name : shown(QStringLiteral("txtName")))
            if (!plain(name).isEmpty() && !plain(name).startsWith(QLatin1Char('-')))
                printed << withoutMarks(plain(name));
        QStringList expected;
        for (const bool home : {true, false})
            for (const QString& name : playingNames(home))
                expected << plain(name);
        ASSERT_EQ(expected.size(), 56);
        std::sort(printed.begin(), printed.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(printed, expected);
        // The third goalie of each side is on the second sheet of the lists.
        for (const bool home : {true, false})
            EXPECT_TRUE(sheet(2).contains(plain(players(home).Item(3)->Name() + QStringLiteral(", ") +
                                                players(home).Item(3)->Vorname())));
        expectEverySheetCounted();
    }
}

// The paged lists of the layouts from 2007 print every playing player once as well.
TEST_F(RealDataWholePrintTest, PagedLayoutsPrintEveryPlayingPlayer) {
    for (const GameReportLayout layout : {GameReportLayout::From2007, GameReportLayout::Sponsor}) {
        const Language& l = kLanguages[layout == GameReportLayout::Sponsor ? 1 : 2];
        SCOPED_TRACE(l.code);
        LocaleEnv env(l.locale);
        apply(l, layout);
        printAndRead(layout,
                     QStringLiteral("%1-%2").arg(layout == GameReportLayout::Sponsor ? "sponsor" : "2007",
                                                 QLatin1String(l.code)));
        QStringList printed;
        for (const QString& name : shown(QStringLiteral("txtName")))
            if (!plain(name).isEmpty() && !plain(name).startsWith(QLatin1Char('-')))
                printed << withoutMarks(plain(name));
        QStringList expected;
        for (const bool home : {true, false})
            for (const QString& name : playingNames(home))
                expected << plain(name);
        std::sort(printed.begin(), printed.end());
        std::sort(expected.begin(), expected.end());
        // The sponsor list shortens names to its narrow column by rule ("..").
        if (layout == GameReportLayout::Sponsor) {
            EXPECT_EQ(printed.size(), expected.size());
            continue;
        }
        EXPECT_EQ(printed, expected);
        expectEverySheetCounted();
    }
}

// Remarks, further remarks and both protest reasons of 300 characters: each whole, its box's start followed
// by the rest on the continuation sheet, which names the game and counts itself in every page line.
TEST_F(RealDataWholePrintTest, RemarksAndProtestsGoOnOnACountedSheetOfTheGame) {
    const struct {
        GameReportLayout layout;
        const char* name;
        bool protests;
    } layouts[] = {{GameReportLayout::From2007, "2007", true},
                   {GameReportLayout::Sponsor, "sponsor", true},
                   {GameReportLayout::Before2007, "before-2007", false}};
    for (const auto& c : layouts) {
        for (const Language& l : kLanguages) {
            SCOPED_TRACE(std::string(c.name) + " " + l.code);
            LocaleEnv env(l.locale);
            apply(l, c.layout);
            // One page of lists: the continuation is its second sheet.
            for (const bool home : {true, false})
                setPlaying(home, 18, 2);
            printAndRead(c.layout,
                         QStringLiteral("remarks-%1-%2").arg(QLatin1String(c.name), QLatin1String(l.code)));
            ASSERT_EQ(pageCount(), 2);
            expectEverySheetCounted();
            // The continuation names the game: its number, both teams and the date.
            const QString last = sheet(2);
            EXPECT_FALSE(last.contains(plain(QStringLiteral("Ort / Lieu")))) << "not a sheet of its own";
            for (const QString& part :
                 {m().Leitzahl(), m().HeimName(), m().GastName(), Vb::ShortDateText(QDate(2026, 12, 2))})
                EXPECT_TRUE(last.contains(plain(part))) << part.toStdString();
            // The remarks (with the further remarks) and the absent players whole.
            expectWholeWithContinuation(shown(QStringLiteral("txtBemerkung")).join(QString()),
                                        l.remarks + QStringLiteral("; ") + l.further);
            for (const QString& absent : shown(QStringLiteral("txtBemerkung2")))
                EXPECT_TRUE(plain(absent).startsWith(plain(m().HeimName()))) << absent.toStdString();
            if (!c.protests)
                continue;
            const QStringList reasons = shown(QStringLiteral("txtSpielProtest"));
            ASSERT_EQ(reasons.size(), 2);
            expectWholeWithContinuation(reasons.at(0), m().HeimProtest()->Grund());
            expectWholeWithContinuation(reasons.at(1), m().GastProtest()->Grund());
        }
    }
}

// The team sheet prints both referees, the second typed in, and both linesmen whole.
TEST_F(RealDataWholePrintTest, TeamSheetPrintsBothRefereesAndBothLinesmen) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.code);
        LocaleEnv env(l.locale);
        apply(l, GameReportLayout::From2007);
        // The absence marks' legend in the sheet's language.
        ResetPlayerMarkList();
        for (const bool home : {true, false}) {
            report = MergeTeamSheet(home, true);
            pdf = path(QStringLiteral("team.pdf"));
            PdfExport filter;
            filter.FileName = pdf;
            filter.Export(report->Pages().list());
            const QString name =
                QStringLiteral("team-sheet-%1-%2").arg(QLatin1String(l.code), home ? "home" : "guest");
            keep(QStringLiteral("real-data-") + name + QStringLiteral(".pdf"));
            render(pdf, name);
            readBack(pdf);
            ASSERT_EQ(pageCount(), 1);
            const QStringList referees = shown(QStringLiteral("txtSR"));
            const QStringList linesmen = shown(QStringLiteral("txtLM"));
            ASSERT_EQ(referees.size(), 1);
            ASSERT_EQ(linesmen.size(), 1);
            EXPECT_EQ(plain(referees.first()),
                      plain(QStringLiteral("Niederhäuser-Oberholzer-Baumgartner-Züst Jean-Noël, "
                                           "Достоевский-Салтыков-Щедрин Владимир")));
            EXPECT_EQ(plain(linesmen.first()),
                      plain(QStringLiteral("Wojciechowski-Szczepański-Żółkiewski Łukasz, "
                                           "Κωνσταντινίδης-Παπαδόπουλος-Ζαχαρίου "
                                           "Αλέξανδρος")));
            EXPECT_EQ(plain(shown(QStringLiteral("txtCoach")).join(QString())),
                      plain(QStringLiteral("Vuilleumier-Schürch & Perrenoud Zoë")));
            for (const PagePrimitive& item : page(1).items)
                if (item.kind == PagePrimitive::Kind::Text)
                    EXPECT_FALSE(item.text.endsWith(kTextFitEllipsis)) << item.name.toStdString();
            EXPECT_EQ(LayoutProblems(page(1)), QStringList());
        }
    }
}
