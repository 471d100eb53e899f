// Sheets with names as long as a federation's data has them (up to 40 characters, with accents, & and
// quotes, Polish, Cyrillic and Greek letters) in German, French and Italian: the media sheet keeps every
// player's marks (a name beyond those lengths is shortened, never a mark), the statistics form prints the
// four officials whole, and the line-up diagram separates the jersey numbers of one spot by ", ". Each is
// read back from the PDF with pdftotext, the page also rendered as PNG beside it.
#include "events/cGoalies.h"
#include "model/Vellacor_lib_rules.h"
#include "reports/rptMedienblatt.h"
#include "reports/rptSpielerAufstellung.h"
#include "reports/rptSpielstatistik.h"
#include "reports/sheets/PrintFitsFixture.h"

namespace {

// The middle of the media sheet: the left (guest) team part ends before it.
constexpr qreal kMiddle = 720 + 7550;

// A text as compared with what pdftotext reads: without blanks, line breaks and hyphens (pdftotext joins a
// word broken after its hyphen at a line's end and drops the hyphen).
std::string readable(const QString& text) {
    return fitchecks::Squeezed(text).remove(QLatin1Char('-')).toStdString();
}

// The text pdftotext reads inside a box of the page (twips: read at 1440 dots per inch), as readable()
// compares it.
std::string textInBox(const QString& pdf, const QRectF& box, int page = 1) {
    const auto at = [](qreal twips) { return QString::number(qRound(twips)); };
    return readable(
        RunTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                 QStringLiteral("-r"), QStringLiteral("1440"), QStringLiteral("-x"), at(box.left()),
                 QStringLiteral("-y"), at(box.top()), QStringLiteral("-W"), at(box.width()),
                 QStringLiteral("-H"), at(box.height()), pdf, QStringLiteral("-")}));
}

class RealDataWholeSheetsTest : public PrintFitsTest {
protected:
    // The primitive of the control in the left (guest) or right (home) part of the media sheet.
    static PagePrimitive inPart(const ActiveReport& report, const QString& name, bool right) {
        for (const PagePrimitive& p : report.Pages().Item(0).items)
            if (p.name == name && (p.rect.left() >= kMiddle) == right)
                return p;
        return PagePrimitive();
    }
    // A playing player with that surname and first name.
    static cPlayers::PlayerPtr player(cPlayers& list, qint32 key, const QString& name, const QString& first,
                                      qint16 jersey, quint8 position, qint16 linePosition) {
        const auto p = addPlayer(list, key, name, jersey, position, linePosition);
        p->setVorname(first);
        return p;
    }
};

} // namespace

// Every player's marks (foreign player, captain, assistant, top scorer, starting goalie) stay on the media
// sheet: names of up to 40 characters are printed whole with them; a name beyond is shortened, its marks not.
TEST_F(RealDataWholeSheetsTest, MediaSheetKeepsTheRoleMarks) {
    struct Entry {
        bool home;
        const char* slot;
        QString text; // as printed: name, first name, marks
        bool whole;
    };
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.tag);
        LocaleEnv env(language.locale);
        LanguageSuffix = QLatin1String(language.suffix);
        resetLists();
        TestClock::set(QDateTime(QDate(2026, 2, 14), QTime(20, 5)));
        cMatch& m = loadGame(lineupGameNr());
        cPlayers& home = *m.HeimSpieler();
        home.RemoveAll();
        // The starting goalie: foreign, captain and top scorer (40 characters).
        const auto goalie = player(home, 960001, QStringLiteral("Brzęczyszczykiewicz-Wojciechowski"),
                                   QStringLiteral("Józef"), 1, 1, 0);
        goalie->setAusland(1);
        auto goalies = std::make_shared<cGoalies>();
        goalies->Add(m.Nr(), 0, goalie->LizenzNr(), true);
        m.setHeimTorhueter(goalies);
        m.setHeimCaptain(goalie->Nr());
        m.setHeimKeyplayer(goalie->Nr());
        const auto cyrillic = player(home, 960002, QStringLiteral("Константинопольский-Преображенский"),
                                     QStringLiteral("Ёлкин"), 4, 2, 1);
        m.setHeimAssistent1(cyrillic->Nr());
        const auto greek = player(home, 960003, QStringLiteral("Παπαδημητρόπουλος-Χατζηγεωργίου"),
                                  QStringLiteral("Ελένη"), 17, 3, 2);
        greek->setAusland(1);
        m.setHeimAssistent2(greek->Nr());
        player(home, 960004, QStringLiteral("D'Aubigné & \"Fils\" «Müller»"), QStringLiteral("Jean-Frédéric"),
               88, 3, 1);
        // Beyond any federation's lengths: the guests' captain and foreign top scorer.
        cPlayers& guest = *m.GastSpieler();
        guest.RemoveAll();
        const auto captain =
            player(guest, 960011, QStringLiteral("Schürch-Vuilleumier-Rochat-Zurbriggen-Bärtschi-Oberholzer"),
                   QStringLiteral("Jean-Baptiste-Emmanuel-Frédéric"), 9, 3, 3);
        m.setGastCaptain(captain->Nr());
        const auto scorer = player(
            guest, 960012, QStringLiteral("Brzęczyszczykiewicz-Wojciechowski-Konstantynopolitańczykowski"),
            QStringLiteral("Grzegorz Aleksander"), 10, 2, 3);
        scorer->setAusland(1);
        m.setGastKeyplayer(scorer->Nr());

        // The top scorer's mark of a first-category class.
        qint32 category = 0;
        const QString ts = Vellacor_lib::GetClassCategory(category) && category == 1 ? QStringLiteral("HV-TS")
                                                                                     : QStringLiteral("TS");
        const Entry entries[] = {
            {true, "txtGK1Name",
             QStringLiteral("Brzęczyszczykiewicz-Wojciechowski Józef (E) (C,%1,1st)").arg(ts), true},
            {true, "txtDL1Name", QStringLiteral("Константинопольский-Преображенский Ёлкин (A)"), true},
            {true, "txtFWC1Name", QStringLiteral("Παπαδημητρόπουλος-Χατζηγεωργίου Ελένη (E) (A)"), true},
            {true, "txtFWL1Name", QStringLiteral("D'Aubigné & \"Fils\" «Müller» Jean-Frédéric"), true},
            {false, "txtFWR1Name", captain->Name() + QStringLiteral(" ") + captain->Vorname() + " (C)",
             false},
            {false, "txtDR1Name",
             scorer->Name() + QStringLiteral(" ") + scorer->Vorname() + " (E) (" + ts + ")", false},
        };
        auto report = NewReport<rptMedienblatt>();
        const QString pdf =
            writeAndRender(*report, QStringLiteral("whole-media-%1").arg(QLatin1String(language.tag)));
        ASSERT_EQ(report->Pages().Count(), 1);
        expectFits(*report, QStringLiteral("media %1").arg(QLatin1String(language.tag)));
        for (const Entry& e : entries) {
            SCOPED_TRACE(e.slot);
            const PagePrimitive slot = inPart(*report, QLatin1String(e.slot), e.home);
            ASSERT_FALSE(slot.name.isEmpty());
            const QString marks = e.text.mid(e.text.indexOf(QStringLiteral(" (")));
            const std::string onPaper = textInBox(pdf, slot.rect);
            if (e.whole) {
                EXPECT_EQ(slot.text.toStdString(), e.text.toStdString());
                EXPECT_EQ(onPaper, readable(e.text));
                continue;
            }
            // The name's start, "…", the marks whole.
            const QString name = e.text.left(e.text.indexOf(QStringLiteral(" (")));
            EXPECT_TRUE(slot.text.endsWith(kTextFitEllipsis + marks)) << slot.text.toStdString();
            EXPECT_TRUE(fitchecks::IsWholeOrCleanStart(slot.text.chopped(marks.size()), name))
                << slot.text.toStdString();
            EXPECT_GT(slot.text.size(), 40);
            EXPECT_TRUE(QString::fromStdString(onPaper).endsWith(
                QString::fromStdString(readable(kTextFitEllipsis + marks))))
                << onPaper;
        }
        LanguageSuffix.clear();
    }
}

// The statistics form prints the two referees and the two linesmen whole: names of 40 characters and longer
// ones still, with accents, & and quotes, Polish, Cyrillic and Greek letters.
TEST_F(RealDataWholeSheetsTest, StatisticsFormPrintsTheFourOfficialsWhole) {
    const struct {
        const char* name;
        QString names[4][2]; // surname, first name
    } cases[] = {
        {"40 characters",
         {{QStringLiteral("Brzęczyszczykiewicz-Wojciechowski"), QStringLiteral("Józef")},
          {QStringLiteral("Константинопольский-Преображенский"), QStringLiteral("Ёлкин")},
          {QStringLiteral("Παπαδημητρόπουλος-Χατζηγεωργίου"), QStringLiteral("Ελένη")},
          {QStringLiteral("D'Aubigné & \"Fils\" «Müller»"), QStringLiteral("Jean-Frédéric")}}},
        {"surname and first name of 40 characters each",
         {{QStringLiteral("Brzęczyszczykiewicz-Wojciechowski-Kowal"),
           QStringLiteral("Grzegorz Aleksander Józef Władysław")},
          {QStringLiteral("Константинопольский-Преображенский-Ёлкин"),
           QStringLiteral("Александр Вячеславович Ёлкин-Младший")},
          {QStringLiteral("Παπαδημητρόπουλος-Χατζηγεωργίου-Αθανασίου"),
           QStringLiteral("Κωνσταντίνος-Αλέξανδρος Ελευθέριος")},
          {QStringLiteral("Schürch-Vuilleumier & \"Fils\" «Rochat»"),
           QStringLiteral("Jean-Baptiste-Emmanuel-Frédéric-Éloi")}}},
    };
    for (const auto& c : cases)
        for (const Language& language : kLanguages) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(language.tag);
            LocaleEnv env(language.locale);
            LanguageSuffix = QLatin1String(language.suffix);
            resetLists();
            TestClock::set(QDateTime(QDate(2026, 2, 14), QTime(20, 5)));
            cMatch& m = loadGame(lineupGameNr());
            qint32 numbers[4];
            for (int i = 0; i < 4; ++i)
                numbers[i] = OfficialList().Add(990101 + i, c.names[i][0], c.names[i][1])->Nr;
            m.setSchiedsrichter(numbers[0]);
            m.setSchiedsrichter2(numbers[1]);
            m.setLinienrichter1(numbers[2]);
            m.setLinienrichter2(numbers[3]);
            auto report = NewReport<rptSpielstatistik>();
            report->mbHomeTeam = QStringLiteral("True");
            const QString pdf = writeAndRender(
                *report,
                QStringLiteral("whole-statistics-%1-%2").arg(&c - cases).arg(QLatin1String(language.tag)));
            expectFits(*report, QLatin1String(language.tag));
            const char* fields[] = {"txtSR1", "txtSR2", "txtLM1", "txtLM2"};
            for (int i = 0; i < 4; ++i) {
                SCOPED_TRACE(fields[i]);
                const QString whole = c.names[i][0] + QLatin1Char(' ') + c.names[i][1];
                const PagePrimitive field = item(*report, QLatin1String(fields[i]));
                EXPECT_EQ(field.text.toStdString(), whole.toStdString());
                EXPECT_GE(field.font.pointSizeF(), kTextFitFloorPoints);
                EXPECT_EQ(textInBox(pdf, field.rect), readable(whole));
            }
            LanguageSuffix.clear();
        }
}

// Two players on one spot of the line-up diagram: "1, 100", never "1,100", which reads as one number.
TEST_F(RealDataWholeSheetsTest, LineupDiagramSeparatesTheNumbers) {
    LocaleEnv env("de_CH.UTF-8");
    cMatch& m = loadGame(lineupGameNr());
    cPlayers& home = *m.HeimSpieler();
    home.RemoveAll();
    m.HeimTorhueter()->RemoveAll();
    addPlayer(home, 961001, QStringLiteral("Eins"), 1, 3, 1);
    addPlayer(home, 961100, QStringLiteral("Hundert"), 100, 3, 1);
    addPlayer(home, 961030, QStringLiteral("Goalie"), 30, 1, 0);
    addPlayer(home, 961031, QStringLiteral("Ersatz"), 31, 1, 0)->setLinie(2);
    addPlayer(home, 961032, QStringLiteral("Dritter"), 32, 1, 0)->setLinie(3);
    auto report = NewReport<rptSpielerAufstellung>();
    report->mbTeam = true;
    report->mbFillPlayer = true;
    const QString pdf = writeAndRender(*report, QStringLiteral("whole-diagram"));
    const PagePrimitive forward = item(*report, QStringLiteral("txtPlayerLine1FWL"));
    const PagePrimitive goalies = item(*report, QStringLiteral("txtSpielerGK2"));
    EXPECT_EQ(forward.text.toStdString(), "1, 100");
    EXPECT_EQ(goalies.text.toStdString(), "31, 32");
    const QString text = PdfPageText(pdf, 1);
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(text.contains(QStringLiteral("1, 100"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("31, 32"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("1,100"))) << text.toStdString();
    expectFits(*report, QStringLiteral("diagram"));
}
