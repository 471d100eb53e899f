// The exports of a real game report read back: the HTML page in headless Chromium against the PDF's page
// (the lines drawn, the texts whole in the report's face), and the Excel file's cells (a cell per printed
// field, numbers as numbers, times as printed). Screenshots and pages are left in test-artefacts.
#include "reports/GameReportFixture.h"
#include "reports/engine/XlsxCells.h"
#include "support/ChromiumDriver.h"

#include "core/LocaleEnv.h"
#include "core/Localisation.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

namespace {

// A horizontal stroke of a rendered page: its row (centre, pixels) and its ends.
struct Stroke {
    qreal y;
    int left;
    int right;
};

// The horizontal strokes of at least `length` pixels: rows of ink next to each other joined into one.
QList<Stroke> horizontalStrokes(const QImage& image, int length = 100) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    QList<Stroke> strokes;
    QList<std::pair<int, Stroke>> open; // (rows, running stroke with the sum of rows in y)
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        QList<std::pair<int, Stroke>> next;
        for (int x = 0; x < grey.width();) {
            if (row[x] >= 200) {
                ++x;
                continue;
            }
            int end = x;
            while (end < grey.width() && row[end] < 200)
                ++end;
            if (end - x >= length) {
                std::pair<int, Stroke> run{1, Stroke{qreal(y), x, end}};
                for (qsizetype i = 0; i < open.size(); ++i)
                    if (open.at(i).second.left < end && x < open.at(i).second.right) {
                        run = {open.at(i).first + 1,
                               Stroke{open.at(i).second.y + y, std::min(x, open.at(i).second.left),
                                      std::max(end, open.at(i).second.right)}};
                        open.removeAt(i);
                        break;
                    }
                next.append(run);
            }
            x = end;
        }
        for (const auto& [rows, s] : open)
            strokes.append({s.y / rows, s.left, s.right});
        open = next;
    }
    for (const auto& [rows, s] : open)
        strokes.append({s.y / rows, s.left, s.right});
    return strokes;
}

// The strokes of `expected` that `actual` lacks: none within 3 pixels up or down covering nine tenths.
QStringList missingStrokes(const QList<Stroke>& expected, const QList<Stroke>& actual) {
    QStringList missing;
    for (const Stroke& e : expected) {
        const bool found = std::any_of(actual.cbegin(), actual.cend(), [&](const Stroke& a) {
            const int overlap = std::min(a.right, e.right) - std::max(a.left, e.left);
            return std::abs(a.y - e.y) <= 3 && overlap >= 0.9 * (e.right - e.left);
        });
        if (!found)
            missing << QStringLiteral("y %1, x %2-%3").arg(e.y).arg(e.left).arg(e.right);
    }
    return missing;
}

// The size a text primitive needs as Qt lays it out, in twips.
QSizeF neededTwips(const PagePrimitive& item) {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(TwipsPerInch / 0.0254));
        image.setDotsPerMeterY(qRound(TwipsPerInch / 0.0254));
        return image;
    }();
    const QFontMetricsF metrics(item.font, &device);
    return metrics
        .boundingRect(QRectF(0, 0, item.rect.width(), 1e6),
                      int(item.alignment) | (item.wordWrap ? Qt::TextWordWrap : 0), item.text)
        .size();
}

// For each block of page `index` (in the order of the page's primitives): how far its text reaches beyond
// the block on the left, right, top and bottom, in CSS pixels; null for blocks without text.
const char kOverflowScript[] = R"(
const page = document.querySelectorAll('.page')[arguments[0]];
return Array.from(page.children).map(el => {
  if (el.tagName !== 'DIV') return null;
  const range = document.createRange();
  range.selectNodeContents(el);
  const rects = Array.from(range.getClientRects()).filter(r => r.width > 0 && r.height > 0);
  if (!rects.length) return null;
  const box = el.getBoundingClientRect();
  return [box.left - Math.min(...rects.map(r => r.left)), Math.max(...rects.map(r => r.right)) - box.right,
          box.top - Math.min(...rects.map(r => r.top)), Math.max(...rects.map(r => r.bottom)) - box.bottom];
});
)";

// The texts a page prints, one per printed line of a primitive, trimmed.
QStringList printedFields(const ReportPage& page) {
    QStringList fields;
    for (const PagePrimitive& item : page.items)
        for (const QString& line :
             PlainText(item).split(QRegularExpression(QStringLiteral("\r\n|\n|\r|\u2029|\u2028"))))
            if (!line.trimmed().isEmpty())
                fields << line.trimmed();
    return fields;
}

} // namespace

class PrintFitsExportTest : public GameReportFixture {
protected:
    void TearDown() override {
        driver.stop();
        LanguageSuffix.clear();
        GameReportFixture::TearDown();
    }
    // The fields of the row of a list that holds `anchor`: the primitives of those names on the same line
    // from `reach` twips left of the anchor up to it, left to right, as printed.
    QStringList rowOf(const PagePrimitive& anchor, const QStringList& names, qreal reach) const {
        QList<const PagePrimitive*> row;
        for (const PagePrimitive& item : page(1).items)
            if (names.contains(item.name) && std::abs(item.rect.top() - anchor.rect.top()) < 1 &&
                item.rect.left() >= anchor.rect.left() - reach && item.rect.left() <= anchor.rect.left() &&
                !item.text.trimmed().isEmpty())
                row << &item;
        std::sort(row.begin(), row.end(), [](const PagePrimitive* a, const PagePrimitive* b) {
            return a->rect.left() < b->rect.left();
        });
        QStringList texts;
        for (const PagePrimitive* item : row)
            texts << item->text.trimmed();
        return texts;
    }

    ChromiumDriver driver;
};

// Each layout in another language: every page of the HTML export in Chromium has the horizontal strokes of
// the PDF's page (lines and frames), and every text that fits its box in the PDF stays whole in its block.
TEST_F(PrintFitsExportTest, HtmlInChromiumDrawsTheLinesAndWholeTextsOfThePdf) {
    const QString browser = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    const QString chromedriver = QStandardPaths::findExecutable(QStringLiteral("chromedriver"));
    if (browser.isEmpty() || chromedriver.isEmpty()) {
        if (qgetenv("CI") == "true")
            FAIL() << "chromium and chromedriver are needed on CI";
        GTEST_SKIP() << "chromium or chromedriver not installed";
    }
    // Room for a whole A4 page (794 x 1123 CSS pixels) with the page margin inside the window's viewport.
    const QString error = driver.start(chromedriver, browser, QSize(900, 1400));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    const struct {
        GameReportLayout layout;
        const char* locale;
        const char* suffix;
        const char* name;
    } cases[] = {
        {GameReportLayout::From2007, "de_CH.UTF-8", "", "2007-de"},
        {GameReportLayout::Sponsor, "fr_CH.UTF-8", "F", "sponsor-fr"},
        {GameReportLayout::Before2007, "it_CH.UTF-8", "I", "before-2007-it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocaleEnv env(c.locale);
        LanguageSuffix = QLatin1String(c.suffix);
        m().setStatus(12);
        print(c.layout);
        const QString prefix = ArtefactFolder() + QStringLiteral("/print-fits-") + QLatin1String(c.name);
        keep(QStringLiteral("print-fits-%1.pdf").arg(QLatin1String(c.name)));
        HtmlExport html;
        html.FileName = prefix + QStringLiteral(".htm");
        html.Export(report->Pages().list());
        for (int p = 1; p <= pageCount(); ++p)
            QFile::remove(prefix + QStringLiteral("-pdf-%1.png").arg(p));
        RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"),
                                             QStringLiteral("96"), pdf, prefix + QStringLiteral("-pdf")});
        driver.command("POST", QStringLiteral("url"),
                       {{QStringLiteral("url"), QUrl::fromLocalFile(html.FileName).toString()}});
        const QJsonArray blocks = driver
                                      .command("POST", QStringLiteral("elements"),
                                               {{QStringLiteral("using"), QStringLiteral("css selector")},
                                                {QStringLiteral("value"), QStringLiteral(".page")}})
                                      .toArray();
        ASSERT_EQ(blocks.size(), pageCount());

        QStringList fixedTexts;
        for (int p = 1; p <= pageCount(); ++p) {
            SCOPED_TRACE(p);
            const QString id = blocks.at(p - 1)
                                   .toObject()
                                   .value(QStringLiteral("element-6066-11e4-a52e-4f735466cecf"))
                                   .toString();
            const QByteArray png = QByteArray::fromBase64(
                driver.command("GET", QStringLiteral("element/%1/screenshot").arg(id)).toString().toLatin1());
            const QImage shot = QImage::fromData(png, "PNG");
            shot.save(prefix + QStringLiteral("-html-%1.png").arg(p));
            const QImage printed(
                prefix +
                QStringLiteral("-pdf-%1.png").arg(p, pageCount() >= 10 ? 2 : 1, 10, QLatin1Char('0')));
            ASSERT_FALSE(shot.isNull());
            ASSERT_FALSE(printed.isNull());
            EXPECT_LE(std::abs(shot.width() - printed.width()), 2);
            EXPECT_LE(std::abs(shot.height() - printed.height()), 2);

            const QList<Stroke> pdfStrokes = horizontalStrokes(printed);
            EXPECT_GT(pdfStrokes.size(), 10);
            const QStringList missing = missingStrokes(pdfStrokes, horizontalStrokes(shot));
            EXPECT_TRUE(missing.isEmpty()) << missing.size() << " of " << pdfStrokes.size() << ": "
                                           << qPrintable(missing.mid(0, 10).join(QStringLiteral("; ")));

            const QJsonArray overflow =
                driver
                    .command("POST", QStringLiteral("execute/sync"),
                             {{QStringLiteral("script"), QLatin1String(kOverflowScript)},
                              {QStringLiteral("args"), QJsonArray{p - 1}}})
                    .toArray();
            const QList<PagePrimitive>& items = page(p).items;
            ASSERT_EQ(overflow.size(), items.size());
            QStringList cut;
            for (qsizetype i = 0; i < items.size(); ++i) {
                const PagePrimitive& item = items.at(i);
                if (item.kind != PagePrimitive::Kind::Text || item.text.trimmed().isEmpty())
                    continue;
                const QSizeF needed = neededTwips(item);
                if (needed.width() > item.rect.width() || needed.height() > item.rect.height())
                    continue;
                fixedTexts << item.text;
                const QJsonArray sides = overflow.at(i).toArray();
                if (sides.size() == 4 && std::any_of(sides.cbegin(), sides.cend(),
                                                     [](const QJsonValue& v) { return v.toDouble() > 1.0; }))
                    cut << QStringLiteral("%1 \"%2\" (%3, %4, %5, %6)")
                               .arg(item.name, item.text)
                               .arg(sides.at(0).toDouble(), 0, 'f', 1)
                               .arg(sides.at(1).toDouble(), 0, 'f', 1)
                               .arg(sides.at(2).toDouble(), 0, 'f', 1)
                               .arg(sides.at(3).toDouble(), 0, 'f', 1);
            }
            EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join(QStringLiteral("\n")));
        }
        // The captions that a serif stand-in used to cut fit in the PDF and were checked.
        for (const char* caption : {"RESULTAT", "Unterschrift"})
            EXPECT_TRUE(std::any_of(fixedTexts.cbegin(), fixedTexts.cend(), [&](const QString& t) {
                return t.contains(QLatin1String(caption));
            })) << caption;
    }
}

// The Excel export of the game with its goals and penalties: every printed field is a cell of its own
// holding exactly the printed text; plain whole numbers are numbers, times text as printed; a goal row and a
// penalty row keep their fields in cells next to each other in the printed order.
TEST_F(PrintFitsExportTest, ExcelCellsHoldTheListsAsPrinted) {
    m().setStatus(12);
    print(GameReportLayout::From2007);
    ExcelExport xlsx;
    xlsx.FileName = path(QStringLiteral("report.xlsx"));
    xlsx.Export(report->Pages().list());
    const QString kept = QDir(ArtefactFolder()).filePath(QStringLiteral("print-fits-2007-de.xlsx"));
    QFile::remove(kept);
    QFile::copy(xlsx.FileName, kept);
    const QMap<int, QMap<int, XlsxCell>> cells = XlsxSheetCells(xlsx.FileName);
    ASSERT_FALSE(cells.isEmpty());

    QStringList printed;
    for (int p = 1; p <= pageCount(); ++p)
        printed += printedFields(page(p));
    QStringList stored;
    const QRegularExpression wholeNumber(QStringLiteral("^-?(0|[1-9][0-9]{0,10})$"));
    for (const auto& row : cells)
        for (const XlsxCell& cell : row) {
            stored << cell.value;
            EXPECT_EQ(cell.number, wholeNumber.match(cell.value).hasMatch()) << qPrintable(cell.value);
        }
    QStringList printedOnly = printed;
    QStringList storedOnly = stored;
    for (const QString& value : stored)
        printedOnly.removeOne(value);
    for (const QString& value : printed)
        storedOnly.removeOne(value);
    EXPECT_TRUE(printedOnly.isEmpty()) << qPrintable(printedOnly.join(QStringLiteral(" | ")));
    EXPECT_TRUE(storedOnly.isEmpty()) << qPrintable(storedOnly.join(QStringLiteral(" | ")));

    // The cells of the row that holds these printed fields, from the first of them on.
    const auto cellsFrom = [&](const QStringList& fields) {
        for (const auto& row : cells) {
            const QList<XlsxCell> line = row.values();
            for (qsizetype i = 0; i + fields.size() <= line.size(); ++i)
                if (line.at(i).value == fields.first()) {
                    QStringList values;
                    for (qsizetype j = i; j < i + fields.size(); ++j)
                        values << line.at(j).value;
                    if (values == fields)
                        return line.mid(i, fields.size());
                }
        }
        return QList<XlsxCell>();
    };
    const PagePrimitive* goalNumber = nullptr;
    const PagePrimitive* penaltyCode = nullptr;
    for (const PagePrimitive& item : page(1).items) {
        if (!goalNumber && item.name == QLatin1String("txtRhf") && item.text == QLatin1String("1"))
            goalNumber = &item;
        if (!penaltyCode && item.name == QLatin1String("txtCode") && !item.text.trimmed().isEmpty() &&
            !item.text.startsWith(QLatin1Char('-')))
            penaltyCode = &item;
    }
    ASSERT_TRUE(goalNumber && penaltyCode);
    const QStringList goal =
        rowOf(*goalNumber, {"txtZeit", "txtSpieler1", "txtSpieler2", "txtSpieler3", "txtRhf"}, 1900);
    const QStringList penalty =
        rowOf(*penaltyCode, {"txtZeit", "txtAnfang", "txtEnde", "txtSpieler", "txtMin", "txtCode"}, 3100);
    for (const QStringList& fields : {goal, penalty}) {
        SCOPED_TRACE(qPrintable(fields.join(QStringLiteral(" | "))));
        ASSERT_GE(fields.size(), 3);
        EXPECT_TRUE(fields.first().contains(QRegularExpression(QStringLiteral("^\\d+ : \\d\\d$"))));
        const QList<XlsxCell> row = cellsFrom(fields);
        ASSERT_EQ(row.size(), fields.size());
        EXPECT_FALSE(row.first().number);
    }
    // The goal's number is a number.
    EXPECT_TRUE(cellsFrom(goal).last().number);
}
