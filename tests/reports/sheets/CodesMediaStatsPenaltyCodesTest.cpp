// The penalty-code tables: one row per catalogue entry in the plain list, three codes a row in the picture
// table with the referee's signal, the rule and the remark; the blank picture for codes without one; team
// penalties in dark red.
#include "core/LocaleEnv.h"
#include "db/Vellacor_lib_db.h"
#include "events/cFouls.h"
#include "model/Vellacor_lib_rules.h"
#include "reports/SheetSupport.h"
#include "reports/rptSpielberichtStrafCodes.h"
#include "reports/rptSpielberichtStrafCodesMitBildern.h"
#include "reports/sheets/SheetFixture.h"

#include <QPainter>

namespace {

// A signal picture of one colour, written as JPEG.
void writePicture(const QString& file, const QColor& colour) {
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(file, "JPG"));
}

// The colour in the middle of a picture, to tell the pictures apart.
QColor middle(const QImage& image) {
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

bool near(const QColor& a, const QColor& b) {
    return a.isValid() && b.isValid() && std::abs(a.red() - b.red()) < 40 &&
           std::abs(a.green() - b.green()) < 40 && std::abs(a.blue() - b.blue()) < 40;
}

} // namespace

class CodesMediaStatsPenaltyCodesTest : public SheetTest {
protected:
    // Every primitive of the control on all pages, in page order.
    static QList<PagePrimitive> all(const ActiveReport& report, const QString& name) {
        QList<PagePrimitive> out;
        for (const ReportPage& page : report.Pages().list())
            for (const PagePrimitive& p : page.items)
                if (p.name == name)
                    out << p;
        return out;
    }
    // The earlier catalogue alone, with `count` entries: code n, former code "X<n>", a rule for odd codes, a
    // remark for codes divisible by three, code 7 a team penalty.
    void earlierCatalogue(int count) {
        auto db = openDemo();
        db->exec(QStringLiteral("DELETE FROM tbFoul"));
        for (int n = 1; n <= count; ++n)
            db->exec(
                QStringLiteral("INSERT INTO tbFoul (Nr, Name, NameF, NameI, Kurzzeichen, Kurzzeichen_Old, "
                               "Minuten, TeamPenalty, Regel, RegelF, RegelI, Bemerkung, BemerkungF, "
                               "BemerkungI) VALUES (%1, 'Foul %1', 'Faute %1', 'Fallo %1', '%1', 'X%1', 2, "
                               "%2, '%3', '%3', '%3', '%4', '%4', '%4')")
                    .arg(n)
                    .arg(n == 7 ? 1 : 0)
                    .arg(n % 2 ? QStringLiteral("Art. %1").arg(n) : QString())
                    .arg(n % 3 == 0 ? QStringLiteral("Nur Heim") : QString()));
        catalogueChanged();
    }
    // What the opening of the database notes about the catalogues.
    static void catalogueChanged() { Vellacor_lib::NewFoulCodesPresent = Vellacor_lib::HasNewFoulCodes(); }
    QString images(const QString& file) const { return PenaltyImagesPath + file; }
};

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
    writePicture(images(QStringLiteral("1.jpg")), Qt::red);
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
    EXPECT_TRUE(near(middle(all(*report, QStringLiteral("imgZeichen1")).at(0).image), Qt::red));
    EXPECT_EQ(all(*report, QStringLiteral("imgZeichen2")).at(0).image, blank);
}

TEST_F(CodesMediaStatsPenaltyCodesTest, TheBlankPictureAndTheFormerCodes) {
    earlierCatalogue(3);
    // A present "0.jpg" is the blank picture.
    writePicture(images(QStringLiteral("0.jpg")), Qt::blue);
    writePicture(images(QStringLiteral("2.jpg")), Qt::red);
    auto report = NewReport<rptSpielberichtStrafCodesMitBildern>();
    report->Run();
    EXPECT_TRUE(near(middle(item(*report, QStringLiteral("imgZeichen1")).image), Qt::blue));
    EXPECT_TRUE(near(middle(item(*report, QStringLiteral("imgZeichen2")).image), Qt::red));

    // The newer catalogue in force: pictures by the former code.
    auto db = openDemo();
    db->exec(
        QStringLiteral("INSERT INTO tbFoul (Nr, Name, Kurzzeichen, Kurzzeichen_Old, Minuten, TeamPenalty) "
                       "VALUES (101, 'Neu', 'N1', '2', 2, 0), (102, 'Neu', 'N2', 'X9', 2, 0), "
                       "(103, 'Pfad', '../x', '../x', 2, 0)"));
    catalogueChanged();
    ASSERT_TRUE(Vellacor_lib::UseNewFoulCodes());
    // A code holding a path never leaves the folder: the picture beside it is not taken.
    writePicture(path(QStringLiteral("penalties/x.jpg")), Qt::green);
    report = NewReport<rptSpielberichtStrafCodesMitBildern>();
    report->Run();
    EXPECT_TRUE(near(middle(item(*report, QStringLiteral("imgZeichen1")).image), Qt::red)) << "former code 2";
    EXPECT_TRUE(near(middle(item(*report, QStringLiteral("imgZeichen2")).image), Qt::blue)) << "X9 has none";
    EXPECT_TRUE(near(middle(item(*report, QStringLiteral("imgZeichen3")).image), Qt::blue)) << "../x";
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
