// The penalty-code tables: one row per catalogue entry in the plain list, three codes a row in the picture
// table with the referee's signal, the rule and the remark; the blank picture for codes without one; team
// penalties in dark red.
#include "core/LocaleEnv.h"
#include "events/cFouls.h"
#include "reports/SheetSupport.h"
#include "reports/rptSpielberichtStrafCodes.h"
#include "reports/rptSpielberichtStrafCodesMitBildern.h"
#include "reports/sheets/FoulCatalogueFixture.h"

using CodesMediaStatsPenaltyCodesTest = FoulCatalogueTest;

TEST_F(CodesMediaStatsPenaltyCodesTest, ThePlainListHasARowPerEntryAndTeamPenaltiesInDarkRed) {
    LocaleEnv env("de_CH.UTF-8");
    cFouls catalogue;
    ASSERT_GT(catalogue.Count(), 10);
    auto report = NewReport<rptSpielberichtStrafCodes>();
    const QString text = pageText(*report, QStringLiteral("penalty-codes-de"));
    EXPECT_TRUE(text.contains(QStringLiteral("Strafencodes")));
    const QList<PagePrimitive> rows = all(*report, QStringLiteral("txtStrafenCode"));
    ASSERT_EQ(rows.size(), catalogue.Count());
    int teamPenalties = 0;
    for (int i = 1; i <= catalogue.Count(); ++i) {
        const auto foul = catalogue.Item(i);
        EXPECT_EQ(rows.at(i - 1).text, foul->FullDescription());
        EXPECT_EQ(rows.at(i - 1).color, VbColor(foul->TeamPenalty() == 1 ? 128 : 0)) << i;
        teamPenalties += foul->TeamPenalty() == 1;
    }
    EXPECT_GT(teamPenalties, 0);
}

TEST_F(CodesMediaStatsPenaltyCodesTest, ThirtyOneCodesMakeElevenRowsOfThree) {
    LocaleEnv env("de_CH.UTF-8");
    earlierCatalogue(31);
    ASSERT_FALSE(Vellacor_lib::UseNewFoulCodes());
    WriteSignalPicture(images(QStringLiteral("1.jpg")), Qt::red);
    auto report = NewReport<rptSpielberichtStrafCodesMitBildern>();
    const QString text = pageText(*report, QStringLiteral("penalty-codes-pictures-de"));
    EXPECT_TRUE(text.contains(QStringLiteral("Strafencodes und Schiedsrichterzeichen")));
    const QList<PagePrimitive> first = all(*report, QStringLiteral("txtStrafenCode1"));
    const QList<PagePrimitive> second = all(*report, QStringLiteral("txtStrafenCode2"));
    const QList<PagePrimitive> third = all(*report, QStringLiteral("txtStrafenCode3"));
    ASSERT_EQ(first.size(), 11);
    ASSERT_EQ(second.size(), 11);
    EXPECT_EQ(first.at(0).text, QStringLiteral("1 - Foul 1 (2')"));
    EXPECT_EQ(third.at(0).text, QStringLiteral("3 - Foul 3 (2')"));
    EXPECT_EQ(first.at(10).text, QStringLiteral("31 - Foul 31 (2')"));
    EXPECT_TRUE(second.at(10).text.isEmpty());
    EXPECT_TRUE(third.at(10).text.isEmpty());
    // The last row's empty columns show no picture.
    EXPECT_EQ(all(*report, QStringLiteral("imgZeichen1")).size(), 11);
    EXPECT_EQ(all(*report, QStringLiteral("imgZeichen2")).size(), 10);
    // Team penalty 7 (row 3, column 1) in dark red, the others black.
    EXPECT_EQ(first.at(2).color, VbColor(128));
    EXPECT_EQ(first.at(1).color, VbColor(0));
    // Captions only where the entry has a rule (odd codes) or a remark (codes divisible by three).
    int rules = 0;
    int remarks = 0;
    for (int n = 1; n <= 31; n += 3) {
        rules += n % 2;
        remarks += n % 3 == 0;
    }
    EXPECT_EQ(all(*report, QStringLiteral("lblRegel1")).size(), rules);
    EXPECT_EQ(all(*report, QStringLiteral("lblBemerkung1")).size(), remarks);
    EXPECT_EQ(all(*report, QStringLiteral("lblRegel1")).first().text, QStringLiteral("Regel"));
    EXPECT_EQ(all(*report, QStringLiteral("txtRegel1")).first().text, QStringLiteral("Art. 1"));
    EXPECT_FALSE(printed(*report, QStringLiteral("imgZeichenLeer")));
    EXPECT_EQ(report->Pages().Count(), 3);
    EXPECT_EQ(PlainText(item(*report, QStringLiteral("txtPageCount"))), QStringLiteral("3"));

    // Code 1 has its picture; code 2 has none and no "0.jpg" is there: the layout's blank picture.
    const QImage blank = SheetSupport::LayoutPicture(QStringLiteral("blank-signal.png"));
    ASSERT_FALSE(blank.isNull());
    EXPECT_TRUE(NearColour(MiddleColour(all(*report, QStringLiteral("imgZeichen1")).at(0).image), Qt::red));
    EXPECT_EQ(all(*report, QStringLiteral("imgZeichen2")).at(0).image, blank);
}

TEST_F(CodesMediaStatsPenaltyCodesTest, TheBlankPictureAndTheFormerCodes) {
    earlierCatalogue(3);
    // A present "0.jpg" is the blank picture.
    WriteSignalPicture(images(QStringLiteral("0.jpg")), Qt::blue);
    WriteSignalPicture(images(QStringLiteral("2.jpg")), Qt::red);
    auto report = NewReport<rptSpielberichtStrafCodesMitBildern>();
    report->Run();
    EXPECT_TRUE(NearColour(MiddleColour(item(*report, QStringLiteral("imgZeichen1")).image), Qt::blue));
    EXPECT_TRUE(NearColour(MiddleColour(item(*report, QStringLiteral("imgZeichen2")).image), Qt::red));

    // The newer catalogue in force: pictures by the former code.
    newerCodes({{101, "N1", "2"}, {102, "N2", "X9"}, {103, "../x", "../x"}});
    ASSERT_TRUE(Vellacor_lib::UseNewFoulCodes());
    // A code holding a path never leaves the folder: the picture beside it is not taken.
    WriteSignalPicture(path(QStringLiteral("penalties/x.jpg")), Qt::green);
    report = NewReport<rptSpielberichtStrafCodesMitBildern>();
    report->Run();
    EXPECT_TRUE(NearColour(MiddleColour(item(*report, QStringLiteral("imgZeichen1")).image), Qt::red))
        << "former code 2";
    EXPECT_TRUE(NearColour(MiddleColour(item(*report, QStringLiteral("imgZeichen2")).image), Qt::blue))
        << "X9 has none";
    EXPECT_TRUE(NearColour(MiddleColour(item(*report, QStringLiteral("imgZeichen3")).image), Qt::blue))
        << "../x";
    EXPECT_TRUE(rptSpielberichtStrafCodesMitBildern::PictureFile(QStringLiteral("../x")).isEmpty());
    EXPECT_TRUE(rptSpielberichtStrafCodesMitBildern::PictureFile(QStringLiteral("a\\b")).isEmpty());
    EXPECT_EQ(rptSpielberichtStrafCodesMitBildern::PictureFile(QStringLiteral("BAN")),
              images(QStringLiteral("BAN.jpg")));
}

TEST_F(CodesMediaStatsPenaltyCodesTest, FrenchCaptions) {
    LocaleEnv env("fr_CH.UTF-8");
    LanguageSuffix = QStringLiteral("F");
    earlierCatalogue(4);
    auto report = NewReport<rptSpielberichtStrafCodesMitBildern>();
    const QString text = pageText(*report, QStringLiteral("penalty-codes-pictures-fr"));
    EXPECT_TRUE(text.contains(QStringLiteral("Codes de pénalité et signes des arbitres")));
    EXPECT_EQ(item(*report, QStringLiteral("lblRegel1")).text, QStringLiteral("Règle"));
    EXPECT_TRUE(text.contains(QStringLiteral("Faute 1")));
    auto plain = NewReport<rptSpielberichtStrafCodes>();
    EXPECT_TRUE(
        pageText(*plain, QStringLiteral("penalty-codes-fr")).contains(QStringLiteral("Codes de pénalité")));
}
