// The penalty-code tables of the layout from 2007: the plain list of the entries' descriptions, and the
// table of three codes a row with the signal pictures, with no blank picture, rule or remark; both read back
// from their PDF pages.
#include "core/LocaleEnv.h"
#include "events/cFouls.h"
#include "reports/rptSpielbericht0607StrafCodes.h"
#include "reports/rptSpielbericht0607StrafCodesMitBildern.h"
#include "reports/sheets/FoulCatalogueFixture.h"

namespace {

using PartsInFullCodeTablesTest = FoulCatalogueTest;

constexpr int kColumns = rptSpielbericht0607StrafCodesMitBildern::kColumns;

} // namespace

TEST_F(PartsInFullCodeTablesTest, ThePlainListHasTheDescriptionsInCatalogueOrderAllInBlack) {
    const struct {
        const char* locale;
        QString suffix;
        QString title;
        QString firstRow;
    } cases[] = {
        {"de_CH.UTF-8", QString(), QStringLiteral("Strafencodes"), QStringLiteral("1 - Foul 1")},
        {"fr_CH.UTF-8", QStringLiteral("F"), QStringLiteral("Codes de pénalité"),
         QStringLiteral("1 - Faute 1")},
    };
    earlierCatalogue(12);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        LocaleEnv env(c.locale);
        LanguageSuffix = c.suffix;
        cFouls catalogue;
        ASSERT_EQ(catalogue.Count(), 12);
        auto report = NewReport<rptSpielbericht0607StrafCodes>();
        const QString file = writePdf(*report, QStringLiteral("code-table-0607-") + c.suffix);
        const QString text = PdfPageText(file, 1);
        EXPECT_TRUE(text.contains(c.title)) << text.toStdString();
        EXPECT_EQ(PlainText(item(*report, QStringLiteral("lblTabellenName"))), c.title);
        const QList<PagePrimitive> rows = all(*report, QStringLiteral("txtStrafenCode"));
        ASSERT_EQ(rows.size(), catalogue.Count());
        for (int i = 1; i <= catalogue.Count(); ++i) {
            EXPECT_EQ(rows.at(i - 1).text, catalogue.Item(i)->Description()) << i;
            // No minutes and no team-penalty mark: the description alone, and team penalty 7 in black too.
            EXPECT_EQ(rows.at(i - 1).color, VbColor(0)) << i;
        }
        EXPECT_EQ(rows.first().text, c.firstRow);
        // The rows stand on the page in catalogue order, one below the other.
        EXPECT_LT(text.indexOf(c.firstRow + QLatin1Char('\n')), text.indexOf(rows.at(1).text));
        EXPECT_LT(text.indexOf(rows.at(10).text), text.indexOf(rows.at(11).text));
        EXPECT_FALSE(text.contains(QStringLiteral("(2'")));
    }
}

// Three codes a pass; the last row holds what is left, its other columns empty, and a row count that is a
// multiple of three ends without an empty row.
TEST_F(PartsInFullCodeTablesTest, ThePictureTableFillsThreeColumnsARowAndLeavesTheRestEmpty) {
    LocaleEnv env("de_CH.UTF-8");
    const struct {
        int entries;
        int rows;
        int lastRowFilled;
    } cases[] = {{31, 11, 1}, {30, 10, 3}, {2, 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        earlierCatalogue(c.entries);
        auto report = NewReport<rptSpielbericht0607StrafCodesMitBildern>();
        const QString file = writePdf(*report, QStringLiteral("code-table-0607-pictures-%1").arg(c.entries));
        QList<PagePrimitive> columns[kColumns];
        for (int col = 0; col < kColumns; ++col) {
            columns[col] = all(*report, QStringLiteral("txtStrafenCode%1").arg(col + 1));
            ASSERT_EQ(columns[col].size(), c.rows) << "column " << col + 1;
        }
        // Entry n stands in row (n - 1) / 3, column (n - 1) % 3, as its description.
        for (int n = 1; n <= c.entries; ++n)
            EXPECT_EQ(columns[(n - 1) % kColumns].at((n - 1) / kColumns).text,
                      QStringLiteral("%1 - Foul %1").arg(n));
        for (int col = c.lastRowFilled; col < kColumns; ++col)
            EXPECT_TRUE(columns[col].last().text.isEmpty()) << "column " << col + 1;
        const int pages = report->Pages().Count();
        EXPECT_EQ(PdfPageCount(file), pages);
        EXPECT_EQ(PlainText(item(*report, QStringLiteral("txtPageCount"), pages)), QString::number(pages));
        // The last code is on the last page, the table's name on every page.
        EXPECT_TRUE(PdfPageText(file, pages).contains(QStringLiteral("%1 - Foul %1").arg(c.entries)));
        for (int page = 1; page <= pages; ++page)
            EXPECT_EQ(PlainText(item(*report, QStringLiteral("lblTabellenName"), page)),
                      QStringLiteral("Strafencodes"));
    }
}

// The signal picture of a code when its file is there, else none: no blank picture ("0.jpg" is not taken),
// no rule, no remark, and no colour for a team penalty.
TEST_F(PartsInFullCodeTablesTest, ThePictureTableShowsOnlyTheCodesOwnPictures) {
    LocaleEnv env("de_CH.UTF-8");
    earlierCatalogue(7);
    WriteSignalPicture(images(QStringLiteral("0.jpg")), Qt::blue);
    WriteSignalPicture(images(QStringLiteral("1.jpg")), Qt::red);
    WriteSignalPicture(images(QStringLiteral("5.jpg")), Qt::green);
    auto report = NewReport<rptSpielbericht0607StrafCodesMitBildern>();
    const QString file = writePdf(*report, QStringLiteral("code-table-0607-pictures-signals"));
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), file,
             ArtefactFolder() + QStringLiteral("/code-table-0607-pictures")});
    const QList<PagePrimitive> first = all(*report, QStringLiteral("imgZeichen1"));
    const QList<PagePrimitive> second = all(*report, QStringLiteral("imgZeichen2"));
    // Codes 1 and 5 have pictures; 2, 3, 4, 6, 7 have none and show none.
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(second.size(), 1);
    EXPECT_TRUE(NearColour(MiddleColour(first.at(0).image), Qt::red));
    EXPECT_TRUE(NearColour(MiddleColour(second.at(0).image), Qt::green));
    EXPECT_GT(second.at(0).rect.top(), first.at(0).rect.bottom()) << "code 5 is in the second row";
    EXPECT_TRUE(all(*report, QStringLiteral("imgZeichen3")).isEmpty());
    for (const char* absent : {"lblRegel1", "txtRegel1", "lblBemerkung1", "txtBemerkung1", "imgZeichenLeer"})
        EXPECT_TRUE(all(*report, QLatin1String(absent)).isEmpty()) << absent;
    const QString text = PdfPageText(file, 1);
    EXPECT_FALSE(text.contains(QStringLiteral("Art. 1")));
    EXPECT_FALSE(text.contains(QStringLiteral("Nur Heim")));
    EXPECT_FALSE(text.contains(QStringLiteral("Schiedsrichterzeichen")));
    for (const PagePrimitive& code : all(*report, QStringLiteral("txtStrafenCode1")))
        EXPECT_EQ(code.color, VbColor(0)) << code.text.toStdString();
}

TEST_F(PartsInFullCodeTablesTest, UnderTheNewerCatalogueThePicturesGoByTheFormerCodes) {
    earlierCatalogue(2);
    newerCodes({{101, "N1", "2"}, {102, "N2", "X9"}, {103, "../x", "../x"}});
    ASSERT_TRUE(Vellacor_lib::UseNewFoulCodes());
    WriteSignalPicture(images(QStringLiteral("2.jpg")), Qt::red);
    WriteSignalPicture(images(QStringLiteral("N2.jpg")), Qt::green);
    WriteSignalPicture(path(QStringLiteral("penalties/x.jpg")), Qt::green);
    cFouls catalogue;
    ASSERT_EQ(catalogue.Count(), 3);
    auto report = NewReport<rptSpielbericht0607StrafCodesMitBildern>();
    report->Run();
    for (int col = 0; col < kColumns; ++col)
        EXPECT_EQ(item(*report, QStringLiteral("txtStrafenCode%1").arg(col + 1)).text,
                  catalogue.Item(col + 1)->Description());
    EXPECT_TRUE(NearColour(MiddleColour(item(*report, QStringLiteral("imgZeichen1")).image), Qt::red))
        << "former code 2";
    EXPECT_FALSE(printed(*report, QStringLiteral("imgZeichen2"))) << "X9 has none; N2's own is not taken";
    EXPECT_FALSE(printed(*report, QStringLiteral("imgZeichen3"))) << "a code never leaves the folder";
}
