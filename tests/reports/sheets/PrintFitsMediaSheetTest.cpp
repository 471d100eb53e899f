// The media sheet with long and special data in German, French and Italian: every text in its box, the
// absentees above the officials, every playing player on the sheet (a column's sixth player and a third
// goalie on the Other line), and the document's title in the PDF.
#include "core/Seams.h"
#include "reports/rptMedienblatt.h"
#include "reports/rptMedienblattClub.h"
#include "reports/sheets/PrintFitsFixture.h"
#include "ui/reports/frmPreview.h"

namespace {
// The middle of the page: the left (guest) team part ends before it.
constexpr qreal kMiddle = 720 + 7550;
} // namespace

class PrintFitsMediaSheetTest : public PrintFitsTest {
protected:
    // The texts of one team part (left: guest, right: home).
    static QString partTexts(const ActiveReport& report, bool right) {
        QStringList out;
        for (const PagePrimitive& p : report.Pages().Item(0).items)
            if (p.kind == PagePrimitive::Kind::Text && (p.rect.left() >= kMiddle) == right)
                out << p.name + QLatin1Char('=') + p.text;
        return out.join(QLatin1Char('\n'));
    }
    static QRectF box(const ActiveReport& report, const QString& name, bool right) {
        QRectF all;
        for (const PagePrimitive& p : report.Pages().Item(0).items)
            if (p.name == name && (p.rect.left() >= kMiddle) == right)
                all = all.united(p.rect);
        return all;
    }
};

TEST_F(PrintFitsMediaSheetTest, LongDataFitsInEveryLanguageAndEveryPlayerIsOnTheSheet) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.tag);
        LocaleEnv env(language.locale);
        LanguageSuffix = QLatin1String(language.suffix);
        resetLists();
        cMatch& m = loadLongGame();
        auto report = NewReport<rptMedienblatt>();
        writeAndRender(*report, QStringLiteral("fits-media-%1").arg(QLatin1String(language.tag)));
        ASSERT_EQ(report->Pages().Count(), 1);
        expectFits(*report, QStringLiteral("media %1").arg(QLatin1String(language.tag)));

        // Each playing player stands in a slot (number and name) or on the Other line ("number-name").
        for (const bool home : {true, false}) {
            const QString texts = partTexts(*report, home);
            const QString other =
                box(*report, QStringLiteral("lblOther"), home).isNull()
                    ? QString()
                    : texts.section(QStringLiteral("lblOther="), 1).section(QLatin1Char('\n'), 0, 0);
            for (const auto& p : playing(home ? *m.HeimSpieler() : *m.GastSpieler())) {
                const QString name = p->Name() + QLatin1Char(' ') + p->Vorname();
                const bool inSlot = texts.contains(QStringLiteral("Name=") + name);
                const bool inOther =
                    other.contains(QString::number(p->SpielerNr()) + QLatin1Char('-') + name);
                EXPECT_TRUE(inSlot != inOther) << name.toStdString() << (home ? " (home)" : " (guest)");
            }
            for (const auto& p : (home ? *m.HeimSpieler() : *m.GastSpieler()).NewEnum())
                if (!p->Spielt())
                    EXPECT_FALSE(other.contains(p->Name())) << p->Name().toStdString();
        }
        // The sixth and seventh centre, and the goalie between the starter and the last one, are on the line.
        const QString homeOther = partTexts(*report, true);
        EXPECT_TRUE(homeOther.contains(QStringLiteral("-Center"))) << homeOther.toStdString();
        EXPECT_TRUE(homeOther.contains(QStringLiteral("-Goalie1"))) << homeOther.toStdString();

        // The absentees' rows end above the officials' first rule.
        const QRectF absent = box(*report, QStringLiteral("txtPlayers"), true);
        const QRectF referees = PrintFitsTest::item(*report, QStringLiteral("txtReferees")).rect;
        EXPECT_EQ(partTexts(*report, true).count(QStringLiteral("lblAbsent=")), 5);
        EXPECT_LT(absent.bottom(), referees.top());
        EXPECT_LT(box(*report, QStringLiteral("lblOther"), true).bottom(),
                  box(*report, QStringLiteral("lblCoach"), true).top());
        LanguageSuffix.clear();
    }
}

TEST_F(PrintFitsMediaSheetTest, FiveAbsenteeRowsStayAboveTheOfficials) {
    // Five marks with one absentee each and a short Other line: the rows take their full height.
    LocaleEnv env("de_CH.UTF-8");
    OpenGame.AbsenceMode = 1;
    for (int i = 0; i < 5; ++i)
        PlayerMarkList().Add(qint16(31 + i), QStringLiteral("Grund %1").arg(i + 1), QStringLiteral("G"),
                             true);
    cMatch& m = loadGame(lineupGameNr());
    for (int i = 0; i < 5; ++i)
        addPlayer(*m.GastSpieler(), 940000 + i, QStringLiteral("Fehlt%1").arg(i), qint16(80 + i), 3, 1,
                  qint16(31 + i), false);
    auto report = NewReport<rptMedienblatt>();
    writeAndRender(*report, QStringLiteral("fits-media-five-absent"));
    EXPECT_EQ(partTexts(*report, false).count(QStringLiteral("lblAbsent=Grund")), 5);
    EXPECT_LT(box(*report, QStringLiteral("txtPlayers"), false).bottom(),
              PrintFitsTest::item(*report, QStringLiteral("txtReferees")).rect.top());
    expectFits(*report, QStringLiteral("media five absent"));
}

TEST_F(PrintFitsMediaSheetTest, TheExportedPdfCarriesTheDocumentsTitle) {
    LocaleEnv env("de_CH.UTF-8");
    loadLongGame();
    auto report = NewReport<rptMedienblatt>();
    EXPECT_EQ(report->DocumentName, QStringLiteral("ZOLB Media Report"));
    frmPreview preview;
    preview.RunReport(report);
    const QString file = path(QStringLiteral("media.pdf"));
    DesktopService::queueFileAnswer(file);
    preview.miFPDFExport->trigger();
    const QString info = PdfInfo(file);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+ZOLB Media Report\\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
}
