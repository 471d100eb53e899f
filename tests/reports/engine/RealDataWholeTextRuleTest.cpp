// The text rule with names of real federations' data: a long word is made smaller before it is broken
// inside, a letter typed with a separate accent is measured and printed as the composed letter, and the HTML
// export breaks a word too long for its box as the PDF does instead of cutting it at the box's edge.
#include "reports/engine/PopplerTools.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/ScriptReport.h"
#include "reports/engine/TextFitChecks.h"
#include "support/ChromiumDriver.h"
#include "support/TestHome.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cmath>

using namespace fitchecks;

namespace {

// A report of one box; its page as laid out.
ReportPage printBox(const QString& text, const QRectF& box, qreal points, bool wrap) {
    auto report = NewReport<ScriptReport>(QStringLiteral("rptWhole"));
    report->DefaultFont = QFont(QStringLiteral("Arial"), 8);
    ReportSection* d = report->AddSection(ReportSection::Kind::Detail, QStringLiteral("Detail"), 3000);
    ReportControl* c = d->AddLabel(QStringLiteral("txtName"), box, text);
    c->Font.setPointSizeF(points);
    c->WordWrap = wrap;
    report->Run();
    EXPECT_EQ(report->Pages().Count(), 1);
    return report->Pages().Item(0);
}

// The width in twips of a word in Arial at that size.
qreal wordWidth(const QString& word, qreal points) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    return QFontMetricsF(font, const_cast<QPaintDevice*>(twipsDevice())).horizontalAdvance(word);
}

// The width of the widest word of a text (a word ends at a blank or after a hyphen).
qreal widestWord(const QString& text, qreal points) {
    qreal widest = 0;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+|(?<=-)"))))
        widest = std::max(widest, wordWidth(word, points));
    return widest;
}

// The lines as printed that end inside a word of the source (neither before a blank nor after a hyphen).
QStringList linesBrokenInsideAWord(const PagePrimitive& item, const QString& source) {
    QStringList broken;
    qsizetype at = 0;
    for (const LaidOutLine& line : LayOutText(item)) {
        at = source.indexOf(line.text, at);
        if (at < 0)
            return {QStringLiteral("\"%1\" is not in the text").arg(line.text)};
        at += line.text.size();
        if (at < source.size() && !source.at(at).isSpace() && source.at(at - 1) != QLatin1Char('-'))
            broken << line.text;
    }
    return broken;
}

// The text pdftotext reads from a page of one primitive written as PDF.
QString pdfText(const ReportPage& page, const QString& name) {
    const QString pdf = ArtefactFolder() + QLatin1Char('/') + name + QStringLiteral(".pdf");
    PdfExport exporter;
    exporter.FileName = pdf;
    exporter.Export({page});
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("150"), pdf, pdf.chopped(4)});
    return RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
}

class RealDataWholeTextRuleTest : public TestHome {};

} // namespace

// A name whose longest word is wider than its box at the layout's size: the text is made smaller until that
// word has a line of its own, and it is broken only between words; the PDF shows each word whole. Only a
// word wider than the box even at the smallest size is broken inside, and then printed whole over two lines.
TEST_F(RealDataWholeTextRuleTest, ShrinksBeforeBreakingInsideAWord) {
    const struct {
        const char* name;
        QString text;
        bool wrap; // the box wraps at the layout's size
        int lines; // the box's height in lines of the layout's size
    } cases[] = {
        {"Polish, wrapping box", QStringLiteral("Grzegorz Brzęczyszczykiewicz"), true, 3},
        {"Polish with a hyphen, one-line box of three lines' height",
         QStringLiteral("Brzęczyszczykiewicz-Wojciechowski Grzegorz Józef"), false, 3},
        {"Cyrillic", QStringLiteral("Александр Константинопольский"), true, 3},
        {"Greek", QStringLiteral("Κωνσταντίνος Παπαδημητρόπουλος"), true, 3},
        {"accents, & and quotes", QStringLiteral("«Les Aigles» & \"Schürch-Vuilleumier\" Jean-Frédéric"),
         true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        constexpr qreal points = 9;
        // The box is 85 % as wide as the widest word at the layout's size: the word fits somewhat smaller.
        const qreal width = std::floor(widestWord(c.text, points) * 0.85);
        const QRectF box(200, 200, width, c.lines * 240);
        const ReportPage page = printBox(c.text, box, points, c.wrap);
        EXPECT_EQ(LayoutProblems(page), QStringList());
        const PagePrimitive* item = FindPrimitive(page, QStringLiteral("txtName"));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text.toStdString(), c.text.toStdString());
        EXPECT_LT(item->font.pointSizeF(), points);
        EXPECT_TRUE(LinesHoldWholeText(*item));
        EXPECT_EQ(linesBrokenInsideAWord(*item, c.text).join(QLatin1Char('|')).toStdString(), "");
        const QString pdf = pdfText(page, QStringLiteral("whole-word-%1").arg(&c - cases));
        if (pdf.isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
        // pdftotext drops the hyphen of a word broken after it at a line's end.
        const QString read = QString(pdf).remove(QLatin1Char('-'));
        for (const QString& word : c.text.split(QRegularExpression(QStringLiteral("\\s+|(?<=-)"))))
            EXPECT_TRUE(read.contains(QString(word).remove(QLatin1Char('-'))))
                << word.toStdString() << " in " << pdf.toStdString();
    }

    // Too long for the box even at the floor: broken inside, every character printed.
    const QString word = QStringLiteral("Brzęczyszczykiewicz");
    const QRectF narrow(200, 200, std::floor(wordWidth(word, kTextFitFloorPoints) * 0.7), 1000);
    const ReportPage page = printBox(word, narrow, 9, true);
    const PagePrimitive* item = FindPrimitive(page, QStringLiteral("txtName"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text, word);
    EXPECT_EQ(item->font.pointSizeF(), 9);
    EXPECT_GE(LayOutText(*item).size(), 2);
    EXPECT_TRUE(LinesHoldWholeText(*item));
    EXPECT_EQ(LayoutProblems(page), QStringList());
}

// Names stored with their accents as separate characters (decomposed, as some systems deliver them) are
// fitted, printed and read back exactly as the same names with composed letters.
TEST_F(RealDataWholeTextRuleTest, DecomposedAccentsFitAsComposedOnes) {
    const QString names[] = {
        QStringLiteral("Schürch-Vuilleumier Jean-Frédéric & «Les Aigles» de la Vallée"),
        QStringLiteral("Brzęczyszczykiewicz-Wojciechowski Łukasz Żółć"),
        QStringLiteral("Παπαδημητρόπουλος Κωνσταντίνος Ελένη"),
        QStringLiteral("Йорданов Ёлкин Константинопольский Й"),
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString decomposed = name.normalized(QString::NormalizationForm_D);
        ASSERT_NE(decomposed, name);
        for (const bool wrap : {false, true})
            for (const qreal width : {2000.0, 3000.0, 4000.0, 6000.0}) {
                SCOPED_TRACE(width);
                const QFont font(QStringLiteral("Arial"), 9);
                const FittedText fromComposed = FitText(name, font, QSizeF(width, 400), wrap);
                const FittedText fromDecomposed = FitText(decomposed, font, QSizeF(width, 400), wrap);
                EXPECT_EQ(fromDecomposed.text.toStdString(), fromComposed.text.toStdString());
                EXPECT_EQ(fromDecomposed.pointSize, fromComposed.pointSize);
                EXPECT_EQ(fromDecomposed.wrap, fromComposed.wrap);
                EXPECT_EQ(fromDecomposed.shortened, fromComposed.shortened);
            }
        // On paper: the PDF's text is the composed name, whole.
        const ReportPage page = printBox(decomposed, QRectF(200, 200, 3000, 480), 9, false);
        EXPECT_EQ(LayoutProblems(page), QStringList());
        const QString pdf = pdfText(page, QStringLiteral("whole-decomposed-%1").arg(&name - names));
        if (pdf.isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
        EXPECT_EQ(Squeezed(pdf).toStdString(), Squeezed(name).toStdString());
    }
}

// A word too long for its box even at the floor: the PDF breaks it over two lines; the HTML export, opened in
// Chromium, breaks it too and keeps every character inside the box instead of cutting it at the box's edge.
// A text that the PDF breaks between words only is not broken inside a word in the browser either.
TEST_F(RealDataWholeTextRuleTest, HtmlExportBreaksLongWordsAsThePdfDoes) {
    const QString browser = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    const QString chromedriver = QStandardPaths::findExecutable(QStringLiteral("chromedriver"));
    if (browser.isEmpty() || chromedriver.isEmpty()) {
        if (qgetenv("CI") == "true")
            FAIL() << "chromium and chromedriver are needed on CI";
        GTEST_SKIP() << "chromium or chromedriver not installed";
    }
    const QString word = QStringLiteral("Brzęczyszczykiewicz-Константинопольский");
    const QString narrowWord = QStringLiteral("Brzęczyszczykiewicz");
    auto report = NewReport<ScriptReport>(QStringLiteral("rptWhole"));
    report->DefaultFont = QFont(QStringLiteral("Arial"), 9);
    ReportSection* d = report->AddSection(ReportSection::Kind::Detail, QStringLiteral("Detail"), 3000);
    // A box narrower than the word's half at the floor, and one where the words fit between blanks.
    d->AddLabel(QStringLiteral("txtBroken"),
                QRectF(400, 400, std::floor(wordWidth(narrowWord, kTextFitFloorPoints) * 0.8), 1200), word);
    d->AddLabel(QStringLiteral("txtWords"), QRectF(400, 2000, 3200, 600),
                QStringLiteral("Grzegorz Brzęczyszczykiewicz Παπαδημητρόπουλος"));
    report->Run();
    const ReportPage& page = report->Pages().Item(0);
    const PagePrimitive* broken = FindPrimitive(page, QStringLiteral("txtBroken"));
    ASSERT_NE(broken, nullptr);
    ASSERT_EQ(broken->text, word);
    ASSERT_GE(LayOutText(*broken).size(), 3);

    const QString file = ArtefactFolder() + QStringLiteral("/whole-words.htm");
    HtmlExport html;
    html.FileName = file;
    html.Export({page});
    ChromiumDriver driver;
    const QString error = driver.start(chromedriver, browser, QSize(900, 1200));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    driver.command("POST", QStringLiteral("url"),
                   {{QStringLiteral("url"), QUrl::fromLocalFile(file).toString()}});
    // Per text block: how far its text reaches beyond the block on the right and at the bottom (CSS pixels),
    // and its lines as the browser broke them.
    const char* script = R"(
return Array.from(document.querySelectorAll('.page>div')).filter(el => el.textContent.trim()).map(el => {
  const box = el.getBoundingClientRect();
  const text = el.firstChild;
  const lines = [];
  let line = '', top = null;
  for (let i = 0; i < text.length; ++i) {
    const range = document.createRange();
    range.setStart(text, i);
    range.setEnd(text, i + 1);
    const r = range.getClientRects()[0];
    if (!r) continue;
    if (top !== null && r.top > top + 2) { lines.push(line); line = ''; }
    if (top === null || r.top > top + 2) top = r.top;
    line += text.data[i];
  }
  lines.push(line);
  const all = document.createRange();
  all.selectNodeContents(el);
  const rects = Array.from(all.getClientRects());
  return {right: Math.max(...rects.map(r => r.right)) - box.right,
          bottom: Math.max(...rects.map(r => r.bottom)) - box.bottom, lines: lines.map(l => l.trim())};
});
)";
    const QJsonArray blocks = driver
                                  .command("POST", QStringLiteral("execute/sync"),
                                           {{QStringLiteral("script"), QLatin1String(script)},
                                            {QStringLiteral("args"), QJsonArray()}})
                                  .toArray();
    ASSERT_EQ(blocks.size(), 2) << QJsonDocument(blocks).toJson().toStdString();
    const QByteArray png =
        QByteArray::fromBase64(driver.command("GET", QStringLiteral("screenshot")).toString().toLatin1());
    QImage::fromData(png, "PNG").save(ArtefactFolder() + QStringLiteral("/whole-words-html.png"));
    const QString sources[] = {word, QStringLiteral("Grzegorz Brzęczyszczykiewicz Παπαδημητρόπουλος")};
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(sources[i].toStdString());
        const QJsonObject block = blocks.at(i).toObject();
        EXPECT_LE(block.value(QStringLiteral("right")).toDouble(), 1.0);
        EXPECT_LE(block.value(QStringLiteral("bottom")).toDouble(), 1.0);
        QStringList lines;
        for (const QJsonValue& line : block.value(QStringLiteral("lines")).toArray())
            lines << line.toString();
        EXPECT_EQ(lines.join(QString()).remove(QLatin1Char(' ')),
                  QString(sources[i]).remove(QLatin1Char(' ')));
        if (i == 0) {
            EXPECT_GE(lines.size(), 2) << lines.join(QLatin1Char('|')).toStdString();
        } else {
            // Between words only: every browser line is whole words of the text.
            for (const QString& line : lines)
                for (const QString& w : line.split(QLatin1Char(' ')))
                    EXPECT_TRUE(sources[i].split(QLatin1Char(' ')).contains(w)) << w.toStdString();
        }
    }
}

// Marks after a name (a captain's "(C)") are never shortened: a name too long for its box even at the floor
// is shortened before them, in a one-line box and in each item of a list; a box too small even for the marks
// keeps the text's start.
TEST_F(RealDataWholeTextRuleTest, ShortenedNamesKeepTheirMarks) {
    const QRegularExpression marks(QStringLiteral(" \\((?:C|A|TS)(?:,(?:C|A|TS))*\\)$"));
    const QString longName =
        QStringLiteral("Brzęczyszczykiewicz-Wojciechowski-Konstantynopolitańczykowski Grzegorz Aleksander");
    const QFont font(QStringLiteral("Arial"), 7);

    const FittedText single =
        FitText(longName + QStringLiteral(" (C,TS)"), font, QSizeF(1500, 270), false, QString(), marks);
    EXPECT_TRUE(single.shortened);
    EXPECT_TRUE(single.text.endsWith(kTextFitEllipsis + QStringLiteral(" (C,TS)")))
        << single.text.toStdString();
    EXPECT_TRUE(IsWholeOrCleanStart(single.text.chopped(7), longName)) << single.text.toStdString();

    const QStringList items = {QStringLiteral("12-") + longName + QStringLiteral(" (C)"),
                               QStringLiteral("7-Meier Jo (A)"), QStringLiteral("9-") + longName};
    const FittedText list = FitText(items.join(QStringLiteral(", ")), font, QSizeF(4000, 270), false,
                                    QStringLiteral(", "), marks);
    EXPECT_TRUE(list.shortened);
    const QStringList printed = list.text.split(QStringLiteral(", "));
    ASSERT_EQ(printed.size(), 3) << list.text.toStdString();
    EXPECT_TRUE(printed.at(0).endsWith(kTextFitEllipsis + QStringLiteral(" (C)"))) << list.text.toStdString();
    EXPECT_EQ(printed.at(1).toStdString(), "7-Meier Jo (A)");
    EXPECT_TRUE(IsWholeOrCleanStart(printed.at(2), items.at(2))) << list.text.toStdString();

    const FittedText tiny =
        FitText(longName + QStringLiteral(" (C,TS)"), font, QSizeF(250, 150), false, QString(), marks);
    EXPECT_FALSE(tiny.text.isEmpty());
    EXPECT_TRUE(IsWholeOrCleanStart(tiny.text, longName + QStringLiteral(" (C,TS)")))
        << tiny.text.toStdString();
}
