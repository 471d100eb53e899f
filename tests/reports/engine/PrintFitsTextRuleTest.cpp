#include "reports/engine/PopplerTools.h"
#include "reports/engine/ScriptReport.h"
#include "reports/engine/TextFitChecks.h"
#include "support/TestHome.h"

#include "reports/engine/ReportExport.h"

#include <QFontInfo>
#include <QTextBoundaryFinder>

using namespace fitchecks;

namespace {

const QString kLongName =
    QStringLiteral("Schürch-Vuilleumier-Rochat, Jean-Baptiste-Emmanuel-Frédéric-Alexandre-Maximilien"); // 80
const QString kSpecialName =
    QStringLiteral("Müller & <Söhne> \"Les Aigles\" 🏒🥅 de la Vallée-de-Joux d'Abondance"); // 66
const QString kEmojiRun = QStringLiteral(
    "Mich👨‍👩‍👧‍👦🇨🇭é\u0301🏒🏒🏒🏒🏒🏒🏒🏒🏒🏒🏒🏒🏒🏒"
    "🏒"
    "🏒🏒🏒🏒🏒🏒🏒🏒🏒🏒🏒🏒🏒🏒🏒🏒🏒");

QString remark(int length) {
    const QString words = QStringLiteral(
        "Spiel wegen Nebels zwölf Minuten unterbrochen; Bande beim Tor der Gäste repariert & Zeitnehmer "
        "ersetzt <Anlage> \"defekt\" 🏒 Le match a repris à 20h15, arbitre informé; partita ripresa alle "
        "20:15. ");
    QString text;
    while (text.size() < length)
        text += words;
    text.truncate(length);
    return text.trimmed();
}

// A form of four boxes side by side and stacked as a game report holds them: a one-line 12-point field with
// its neighbour, a remarks box, a two-line list of officials and a small caption below it.
struct Form {
    std::shared_ptr<ScriptReport> report;
    ReportControl* oneLine;
    ReportControl* neighbour;
    ReportControl* remarks;
    ReportControl* list;
    ReportControl* caption;
};

Form makeForm() {
    Form f;
    f.report = NewReport<ScriptReport>(QStringLiteral("rptFit"));
    f.report->DefaultFont = QFont(QStringLiteral("Abadi MT Condensed Light"), 12);
    ReportSection* d = f.report->AddSection(ReportSection::Kind::Detail, QStringLiteral("Detail"), 3000);
    f.oneLine = d->AddField(QStringLiteral("txtOrtDatum"), QRectF(0, 0, 2600, 300));
    f.oneLine->WordWrap = false;
    f.neighbour =
        d->AddField(QStringLiteral("txtBeginn"), QRectF(2600, 0, 900, 300), QStringLiteral("19:30"));
    f.remarks = d->AddField(QStringLiteral("txtBemerkung"), QRectF(0, 400, 3500, 1100));
    f.remarks->Font.setPointSizeF(8);
    f.list = d->AddLabel(QStringLiteral("txtLM1"), QRectF(0, 1600, 2200, 600), QString());
    f.list->Font.setPointSizeF(9);
    f.list->ListSeparator = QStringLiteral(", \r\n");
    f.caption = d->AddLabel(QStringLiteral("lblGewinner"), QRectF(0, 2200, 2200, 200),
                            QStringLiteral("Gewinner: Vainqueur:"));
    f.caption->Font.setPointSizeF(7);
    return f;
}

ReportPage runForm(Form& f) {
    f.report->Run();
    EXPECT_EQ(f.report->Pages().Count(), 1);
    return f.report->Pages().Item(0);
}

class PrintFitsTextRuleTest : public TestHome {
protected:
    QString log() const { return QString::fromUtf8(readBytes(QStringLiteral("vellacor.log"))); }
};

} // namespace

// Long and special texts in every kind of box: each is printed whole (or, where nothing else fits, as a clean
// start ended with "…"), stays inside its box, and no text is printed on top of another.
TEST_F(PrintFitsTextRuleTest, LongAndSpecialTextsStayInsideTheirBoxes) {
    const struct {
        const char* name;
        QString oneLine;
        QString remarks;
        QString list;
        bool whole; // every text printed whole
    } cases[] = {
        {"venue and date", QStringLiteral("Patinoire de Champ-Neuf, 02.12.2026"), remark(150),
         QStringLiteral("Bärtschi-Zurbriggen, Hans-Rudolf, \r\nMeier, Jo"), true},
        {"90-character venue",
         QStringLiteral("Centre sportif intercommunal de la Vallée-de-Joux et du Risoux-Orbe, 02.12.2026"),
         remark(250), QStringLiteral("Rossi, Anna"), true},
        {"names of 60 to 90 characters", kLongName, kSpecialName + QStringLiteral(" ") + kLongName,
         kLongName.left(60) + QStringLiteral(", \r\n") + kSpecialName, true},
        {"markup characters and emoji", kSpecialName,
         QStringLiteral("<b>&amp;</b> \"x\" & y < z > 🏒🥅🇨🇭"),
         QStringLiteral("& < > \", \r\n🏒 Zürcher"), true},
        {"far too long for any box", remark(250), remark(1200),
         remark(200) + QStringLiteral(", \r\n") + remark(200), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Form f = makeForm();
        f.oneLine->setText(c.oneLine);
        f.remarks->setText(c.remarks);
        f.list->setCaption(c.list);
        const ReportPage page = runForm(f);
        EXPECT_EQ(LayoutProblems(page), QStringList());
        const std::pair<const char*, QString> sources[] = {
            {"txtOrtDatum", c.oneLine},
            {"txtBemerkung", c.remarks},
            {"txtLM1", c.list},
            {"txtBeginn", QStringLiteral("19:30")},
            {"lblGewinner", QStringLiteral("Gewinner: Vainqueur:")}};
        for (const auto& [name, source] : sources) {
            const PagePrimitive* item = FindPrimitive(page, QLatin1String(name));
            ASSERT_NE(item, nullptr) << name;
            EXPECT_TRUE(LinesHoldWholeText(*item)) << name;
            EXPECT_GE(item->font.pointSizeF(), kTextFitFloorPoints) << name;
            if (c.whole) {
                EXPECT_EQ(item->text, source) << name << ": " << item->text.toStdString();
                continue;
            }
            // The list is shortened item by item, every other text at its end.
            const bool isList = QLatin1String(name) == QLatin1String("txtLM1");
            const QStringList printed =
                isList ? item->text.split(f.list->ListSeparator) : QStringList{item->text};
            const QStringList items = isList ? source.split(f.list->ListSeparator) : QStringList{source};
            ASSERT_EQ(printed.size(), items.size()) << name;
            for (qsizetype i = 0; i < items.size(); ++i)
                EXPECT_TRUE(IsWholeOrCleanStart(printed.at(i), items.at(i)))
                    << name << ": " << item->text.toStdString();
        }
        // The neighbours never give up room: they keep their whole text at their own size.
        EXPECT_EQ(FindPrimitive(page, QStringLiteral("txtBeginn"))->font.pointSizeF(), 12);
        EXPECT_EQ(FindPrimitive(page, QStringLiteral("lblGewinner"))->font.pointSizeF(), 7);
    }
}

// The steps in their order on a one-line 12-point box: a text that fits keeps the layout's size; a longer one
// is made smaller on one line; a longer one still is wrapped within the box; only what does not fit even
// then is shortened at the floor, ends with "…", and leaves a log line naming the report and the field.
// A filler of dashes is not fitted.
TEST_F(PrintFitsTextRuleTest, ShrinksThenWrapsThenShortens) {
    const struct {
        const char* name;
        QString text;
        bool smaller;
        int lines;
        bool shortened;
    } cases[] = {
        {"fits", QStringLiteral("Bern, 02.12.2026"), false, 1, false},
        {"smaller on one line", QStringLiteral("Patinoire de Champ-Neuf, 02.12.2026"), true, 1, false},
        {"wrapped within the box",
         QStringLiteral("Centre sportif intercommunal de la Vallée-de-Joux et du Risoux, 02.12.2026"), true,
         2, false},
        {"shortened", remark(250), true, 2, true},
        // A row's filler of dashes carries no data: it keeps its size on one line, cut at the box.
        {"filler of dashes", QString(90, QLatin1Char('-')), false, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype logBefore = log().size();
        Form f = makeForm();
        f.oneLine->setText(c.text);
        const ReportPage page = runForm(f);
        const PagePrimitive* item = FindPrimitive(page, QStringLiteral("txtOrtDatum"));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->font.pointSizeF() < 12, c.smaller) << item->font.pointSizeF();
        EXPECT_EQ(LayOutText(*item).size(), c.lines);
        EXPECT_EQ(item->text != c.text, c.shortened);
        EXPECT_TRUE(IsWholeOrCleanStart(item->text, c.text));
        EXPECT_EQ(LayoutProblems(page), QStringList());
        if (c.shortened) {
            EXPECT_EQ(item->font.pointSizeF(), kTextFitFloorPoints);
            EXPECT_TRUE(item->text.endsWith(kTextFitEllipsis));
            EXPECT_TRUE(log().mid(logBefore).contains(
                QStringLiteral("rptFit: txtOrtDatum: text shortened to fit its box")))
                << log().toStdString();
        } else {
            EXPECT_FALSE(log().mid(logBefore).contains(QStringLiteral("shortened"))) << log().toStdString();
        }
        if (c.smaller && !c.shortened) {
            // Half a point larger would not have fitted the way it is printed.
            const FittedText larger =
                FitText(c.text, QFont(item->font.family(), 12), QSizeF(2600, 300), false);
            EXPECT_EQ(larger.pointSize, item->font.pointSizeF());
        }
    }
}

// A shortened text ends on a whole character: never inside an emoji, a flag, a family sequence or a letter
// with its accent; characters are counted as a reader counts them.
TEST_F(PrintFitsTextRuleTest, ShortenedTextsEndOnWholeCharacters) {
    for (int width = 200; width <= 2400; width += 110) {
        SCOPED_TRACE(width);
        const FittedText fitted = FitText(kEmojiRun, QFont(QStringLiteral("Abadi MT Condensed Light"), 9),
                                          QSizeF(width, 160), false);
        EXPECT_TRUE(IsWholeOrCleanStart(fitted.text, kEmojiRun)) << fitted.text.toStdString();
    }
    const struct {
        QString text;
        int n;
        QString cut;
    } cuts[] = {
        {QStringLiteral("Mich😀el"), 5, QStringLiteral("Mich😀..")},
        {QStringLiteral("Mich😀el"), 4, QStringLiteral("Mich..")},
        {QStringLiteral("Mich😀el"), 7, QStringLiteral("Mich😀el")},
        {QStringLiteral("Zoe\u0301 👨‍👩‍👧 🇨🇭"), 3, QStringLiteral("Zoe\u0301..")},
        {QStringLiteral("Zoe\u0301 👨‍👩‍👧 🇨🇭"), 5,
         QStringLiteral("Zoe\u0301 👨‍👩‍👧..")},
        {QStringLiteral("Zoe\u0301 👨‍👩‍👧 🇨🇭"), 7,
         QStringLiteral("Zoe\u0301 👨‍👩‍👧 🇨🇭")},
        {QStringLiteral("Name ab "), 5, QStringLiteral("Name..")},
    };
    for (const auto& c : cuts)
        EXPECT_EQ(CutGraphemes(c.text, c.n, QStringLiteral("..")), c.cut) << c.text.toStdString();
    EXPECT_EQ(GraphemeCount(QStringLiteral("Zoe\u0301 👨‍👩‍👧 🇨🇭")), 7);
    EXPECT_EQ(GraphemeCount(QString()), 0);
}

// A box holding a list keeps every item: two linesmen, the first with a long hyphenated name, both printed
// whole; where the items cannot be whole even at the floor, each keeps its start and ends with "…".
TEST_F(PrintFitsTextRuleTest, ListBoxKeepsEveryItem) {
    const QString first = QStringLiteral("Bärtschi-Zurbriggen-Vuilleumier, Hans-Rudolf-Emmanuel");
    const QString second = QStringLiteral("Meier, Jo");
    const struct {
        const char* name;
        QStringList items;
        bool whole;
    } cases[] = {
        {"long hyphenated first linesman", {first, second}, true},
        {"three absent players' groups", {first, second, QStringLiteral("Rossi, Anna (V) 7, 12, 15")}, true},
        {"items too long for the box", {remark(180), QStringLiteral("Meier, Jo"), remark(160)}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Form f = makeForm();
        const QString text = c.items.join(f.list->ListSeparator);
        f.list->setCaption(text);
        const ReportPage page = runForm(f);
        EXPECT_EQ(LayoutProblems(page), QStringList());
        const PagePrimitive* item = FindPrimitive(page, QStringLiteral("txtLM1"));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(LinesHoldWholeText(*item));
        const QStringList printed = item->text.split(f.list->ListSeparator);
        ASSERT_EQ(printed.size(), c.items.size()) << item->text.toStdString();
        for (qsizetype i = 0; i < printed.size(); ++i) {
            if (c.whole)
                EXPECT_EQ(printed.at(i), c.items.at(i));
            else
                EXPECT_TRUE(IsWholeOrCleanStart(printed.at(i), c.items.at(i))) << printed.at(i).toStdString();
            EXPECT_FALSE(printed.at(i).startsWith(kTextFitEllipsis));
        }
        // The short item in the middle stays whole when its long neighbours are shortened.
        EXPECT_EQ(printed.at(1), c.items.at(1));
    }
}

// The PDF holds what the laid-out page says: every word of a wrapped 250-character remark, on the lines the
// layout chose, and a shortened text's start.
TEST_F(PrintFitsTextRuleTest, PdfShowsTheFittedLines) {
    Form f = makeForm();
    const QString remarks = remark(250).remove(QStringLiteral("🏒"));
    f.remarks->setText(remarks);
    f.oneLine->setText(QStringLiteral("Patinoire de Champ-Neuf, 02.12.2026"));
    const ReportPage page = runForm(f);
    const QString pdf = ArtefactFolder() + QStringLiteral("/text-fit.pdf");
    PdfExport exporter;
    exporter.FileName = pdf;
    exporter.Export({page});
    const QString text = PdfPageText(pdf, 1);
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(Squeezed(text).contains(Squeezed(QStringLiteral("Patinoire de Champ-Neuf, 02.12.2026"))))
        << text.toStdString();
    for (const LaidOutLine& line : LayOutText(*FindPrimitive(page, QStringLiteral("txtBemerkung"))))
        EXPECT_TRUE(Squeezed(text).contains(Squeezed(line.text))) << line.text.toStdString();
}
