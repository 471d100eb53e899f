// The officials on the statistics form, the media sheet, the abandonment form and the game report before
// 2007: each names an official of the list by the match's key, else by the name typed in for him, else prints
// the form's mark for none ("-" on the statistics form and the game report, nothing on the other two). The
// forms are written to PDF and read back.
#include "core/LocaleEnv.h"
#include "reports/GameReportPrint.h"
#include "reports/rptMedienblatt.h"
#include "reports/rptSpielabbruch.h"
#include "reports/rptSpielstatistik.h"
#include "reports/sheets/SheetFixture.h"

namespace {

// One official of a case: the match's key (0 for none) and the name typed in for him.
struct TypedOfficialsEntry {
    qint32 key;
    const char* typed;
};

// A key that the official list does not hold.
constexpr qint32 kUnlistedOfficialKey = 987654;

struct TypedOfficialsCase {
    const char* label;
    // Referee 1, referee 2, linesman 1, linesman 2.
    TypedOfficialsEntry officials[4];
    // The name each of them prints as; "" for none.
    const char* shown[4];
    // The media sheet's referees and linesmen.
    const char* referees;
    const char* linesmen;
};

// The listed officials the test adds to the database: keys 990001 to 990004.
const TypedOfficialsCase kTypedOfficialsCases[] = {
    {"typed",
     {{0, "Rüegg Zoé"}, {0, "Blanc Léa"}, {0, "Frei Noël"}, {0, "Roth Ueli"}},
     {"Rüegg Zoé", "Blanc Léa", "Frei Noël", "Roth Ueli"},
     "Rüegg Zoé, Blanc Léa",
     "Frei Noël, Roth Ueli"},
    // The listed official wins over a name typed in for him.
    {"listed",
     {{990001, "Falsch Anna"}, {990002, "Falsch Beat"}, {990003, "Falsch Carl"}, {990004, "Falsch Dora"}},
     {"Kühn Ida", "Graf Théo", "Wyss Eva", "Huber Jan"},
     "Kühn Ida, Graf Théo",
     "Wyss Eva, Huber Jan"},
    {"none", {{0, ""}, {0, ""}, {0, ""}, {0, ""}}, {"", "", "", ""}, "", ""},
    // Only the second referee known (no leading comma); a key the list does not hold prints the typed name.
    {"mixed",
     {{0, ""}, {0, "Blanc Léa"}, {990003, ""}, {kUnlistedOfficialKey, "Roth Ueli"}},
     {"", "Blanc Léa", "Wyss Eva", "Roth Ueli"},
     "Blanc Léa",
     "Wyss Eva, Roth Ueli"},
};

} // namespace

class TypedOfficialsPrintTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        openDemo()->exec(QStringLiteral("INSERT INTO tbAdresse (Nr, Name, Vorname, Schiedsrichter) VALUES "
                                        "(990001, 'Kühn', 'Ida', -1), (990002, 'Graf', 'Théo', -1), "
                                        "(990003, 'Wyss', 'Eva', -1), (990004, 'Huber', 'Jan', -1)"));
        ResetOfficialList();
    }

    // The demo game with the case's officials.
    void setOfficials(const TypedOfficialsCase& c) {
        cMatch& m = loadGame(lineupGameNr());
        const TypedOfficialsEntry* o = c.officials;
        m.setSchiedsrichter(o[0].key);
        m.setSchiedsrichterName(QString::fromUtf8(o[0].typed));
        m.setSchiedsrichter2(o[1].key);
        m.setSchiedsrichter2Name(QString::fromUtf8(o[1].typed));
        m.setLinienrichter1(o[2].key);
        m.setLinienrichter1Name(QString::fromUtf8(o[2].typed));
        m.setLinienrichter2(o[3].key);
        m.setLinienrichter2Name(QString::fromUtf8(o[3].typed));
    }

    // The report run and written to PDF: its first page's text with white space made single blanks. The
    // game report must come from the print command as one unrun sheet.
    QString printedText(ActiveReport& report, const char* form, const TypedOfficialsCase& c) {
        const QString name =
            QStringLiteral("typed-officials-%1-%2").arg(QLatin1String(form), QLatin1String(c.label));
        if (report.Pages().Count() > 0) {
            ADD_FAILURE() << form << ": expected an unrun report of one sheet";
            return QString();
        }
        return pageText(report, name).simplified();
    }

    // The control's text on the first page, checked against the expected one, which the PDF shows too.
    static void expectShown(const ActiveReport& report, const QString& text, const char* control,
                            const QString& expected) {
        EXPECT_EQ(PlainText(item(report, QLatin1String(control))), expected) << control;
        if (!expected.isEmpty())
            EXPECT_TRUE(text.contains(expected)) << control << " not in the PDF: " << expected.toStdString();
    }
    // The names typed in that the case does not print do not reach the PDF.
    static void expectNoOtherTypedName(const QString& text, const TypedOfficialsCase& c) {
        for (int i = 0; i < 4; ++i) {
            const QString typed = QString::fromUtf8(c.officials[i].typed);
            if (!typed.isEmpty() && typed != QString::fromUtf8(c.shown[i]))
                EXPECT_FALSE(text.contains(typed)) << typed.toStdString();
        }
    }
};

TEST_F(TypedOfficialsPrintTest, EveryFormPrintsTheListedElseTheTypedNameElseItsNone) {
    LocaleEnv env("de_CH.UTF-8");
    TestClock::set(QDateTime(QDate(2026, 2, 14), QTime(20, 30)));
    for (const TypedOfficialsCase& c : kTypedOfficialsCases) {
        SCOPED_TRACE(c.label);
        setOfficials(c);
        const auto shown = [&c](int i) { return QString::fromUtf8(c.shown[i]); };
        const auto orDash = [&](int i) { return shown(i).isEmpty() ? QStringLiteral("-") : shown(i); };

        auto statistics = NewReport<rptSpielstatistik>();
        QString text = printedText(*statistics, "statistics", c);
        const char* statisticsFields[] = {"txtSR1", "txtSR2", "txtLM1", "txtLM2"};
        for (int i = 0; i < 4; ++i)
            expectShown(*statistics, text, statisticsFields[i], orDash(i));
        expectNoOtherTypedName(text, c);

        auto media = NewReport<rptMedienblatt>();
        text = printedText(*media, "media", c);
        expectShown(*media, text, "txtReferees", QString::fromUtf8(c.referees));
        expectShown(*media, text, "txtLinesmen", QString::fromUtf8(c.linesmen));
        expectNoOtherTypedName(text, c);

        auto abandonment = NewReport<rptSpielabbruch>();
        text = printedText(*abandonment, "abandonment", c);
        expectShown(*abandonment, text, "lblReferee1", shown(0));
        expectShown(*abandonment, text, "lblReferee2", shown(1));
        expectNoOtherTypedName(text, c);

        // The game report before 2007: the first referee and both linesmen, no field for the second referee.
        const std::shared_ptr<ActiveReport> gameReport = AssembleGameReport(GameReportLayout::Before2007);
        text = printedText(*gameReport, "game-report-before-2007", c);
        expectShown(*gameReport, text, "txtSchiedsrichter1", orDash(0));
        expectShown(*gameReport, text, "txtSchiedsrichter2", orDash(2));
        expectShown(*gameReport, text, "txtSchiedsrichter3", orDash(3));
        expectNoOtherTypedName(text, c);
        // The print command's page counts go before the next case.
        ResetReportState();
    }
    TestClock::reset();
}
