/*
 * Turns laid-out report pages into files of five formats. PDF renders each page through paint(),
 * and HTML places one absolute block per primitive. RTF, text and Excel work from TextLines, which
 * cuts a page's text and rich-text primitives into one run per line and groups those runs into
 * reading-order lines. Every filter builds the whole file in memory, or for Excel in a scratch
 * folder, and only then hands it to saveFile, so a failure before that point leaves the target
 * untouched.
 */
#include "reports/engine/ReportExport.h"

#include "core/FontSubstitutes.h"
#include "core/VbError.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <optional>
#include <xlsxwriter.h>

namespace {

// A text column of the text export: about one character of a 10-point text.
constexpr qreal kTwipsPerChar = 110;
// About one character of the default cell font, for the column widths of the Excel export.
constexpr qreal kTwipsPerCellChar = 105;

// Every write failure becomes a path/file access VbError whose text is the standard message
// followed by the file name and, in brackets, the reason reported by Qt or the library.
VbError writeError(const QString& fileName, const QString& reason) {
    return VbError(VbErr::PathFileAccess,
                   QStringLiteral("%1: %2 (%3)").arg(VbErrorText(VbErr::PathFileAccess), fileName, reason));
}

// Writes the file beside the target and renames it over the target in one step: the target is never missing
// or half written, and a failed write leaves it as it was. A short write and a write that fails only when
// the buffer is flushed are not seen by commit(), which would put a cut file in place: both checked first.
void saveFile(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw writeError(fileName, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
        throw writeError(fileName, file.errorString());
}

// The runs of one primitive: a text with several lines, and rich text, give one run per line.
void appendRuns(const PagePrimitive& item, QList<TextRun>& runs) {
    // Only text and rich-text primitives give text through PlainText; lines, shapes and images
    // yield an empty string and so no runs.
    const QString text = PlainText(item);
    if (text.trimmed().isEmpty())
        return;
    // Splits on every kind of line break, including the Unicode paragraph and line separators.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r|\u2029|\u2028")));
    // Each line sits pointSize × 24 twips below the previous one, so a 10-point font gives 240
    // twips; a font without a point size (sized in pixels) also gets 240.
    const qreal lineHeight =
        std::max<qreal>(1, item.font.pointSizeF() > 0 ? item.font.pointSizeF() * 24 : 240);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Blank lines are skipped but still counted by i, so the lines after them keep their
        // vertical offsets.
        if (lines.at(i).trimmed().isEmpty())
            continue;
        const QRectF r(item.rect.x(), item.rect.y() + i * lineHeight, item.rect.width(),
                       lines.size() > 1 ? lineHeight : item.rect.height());
        runs.append(
            {lines.at(i), r, item.font, item.kind == PagePrimitive::Kind::Text ? item.color : Qt::black});
    }
}

// Twips to CSS points with two decimals; at 20 twips to a point, 1440 twips give "72.00pt".
QString pt(qreal twips) {
    return QString::number(twips / TwipsPerPoint, 'f', 2) + QStringLiteral("pt");
}

QString cssColor(const QColor& c) {
    return c.name(QColor::HexRgb);
}

// The report's family, the face that stands in for it where it is missing (the face the PDF embeds), and a
// sans-serif face when the reader has neither.
QString fontFamilies(const QString& family) {
    // Single quotes are removed and the name is HTML-escaped because the list ends up inside a
    // double-quoted style attribute.
    const auto quoted = [](const QString& name) {
        return QLatin1Char('\'') + QString(name).remove(QLatin1Char('\'')).toHtmlEscaped() +
               QLatin1Char('\'');
    };
    QString list = quoted(family);
    const QString standIn = FontSubstitute(family);
    if (standIn.compare(family, Qt::CaseInsensitive) != 0)
        list += QLatin1Char(',') + quoted(standIn);
    return list + QStringLiteral(",sans-serif");
}

QString fontCss(const QFont& f) {
    // A font without a point size is written as 10pt.
    QString css =
        QStringLiteral("font-family:%1;font-size:%2pt;")
            .arg(fontFamilies(f.family()), QString::number(f.pointSizeF() > 0 ? f.pointSizeF() : 10));
    if (f.bold())
        css += QStringLiteral("font-weight:bold;");
    if (f.italic())
        css += QStringLiteral("font-style:italic;");
    if (f.strikeOut() || f.underline())
        css += QStringLiteral("text-decoration:%1;")
                   .arg(f.strikeOut() && f.underline() ? QStringLiteral("underline line-through")
                        : f.strikeOut()                ? QStringLiteral("line-through")
                                                       : QStringLiteral("underline"));
    return css;
}

QString boxCss(const QRectF& r) {
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
        .arg(pt(r.x()), pt(r.y()), pt(r.width()), pt(r.height()));
}

QString imageDataUri(const QImage& image) {
    // The picture travels inside the page as base64 PNG, so the HTML file needs no files beside
    // it; a null image saves nothing and gives an empty data URI.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// The body of a rich text as HTML to place inside a block.
QString richBody(const PagePrimitive& item) {
    // Parsing through QTextDocument turns any fragment into a full Qt HTML document with the
    // primitive's font as default; only what lies between the '>' of the opening body tag and
    // '</body>' is kept.
    QTextDocument doc;
    doc.setDefaultFont(item.font);
    doc.setHtml(item.text);
    const QString html = doc.toHtml();
    const qsizetype open = html.indexOf(QLatin1String("<body"));
    const qsizetype start = open < 0 ? -1 : html.indexOf(QLatin1Char('>'), open);
    const qsizetype end = html.lastIndexOf(QLatin1String("</body>"));
    // When the body tags are not found, the stored HTML is used as it stands.
    return start < 0 || end < start ? item.text : html.mid(start + 1, end - start - 1);
}

QString htmlBlock(const PagePrimitive& item) {
    const QString box = boxCss(item.rect);
    switch (item.kind) {
    case PagePrimitive::Kind::Text: {
        const Qt::Alignment a = item.alignment;
        // Bottom takes precedence over vertical centre, and right over horizontal centre; with
        // neither flag the text sits at the top left of the column flex box built below.
        const QString vertical = a & Qt::AlignBottom    ? QStringLiteral("flex-end")
                                 : a & Qt::AlignVCenter ? QStringLiteral("center")
                                                        : QStringLiteral("flex-start");
        const QString horizontal = a & Qt::AlignRight     ? QStringLiteral("right")
                                   : a & Qt::AlignHCenter ? QStringLiteral("center")
                                                          : QStringLiteral("left");
        QString style = box + fontCss(item.font) +
                        QStringLiteral("color:%1;display:flex;flex-direction:column;justify-content:%2;"
                                       "text-align:%3;")
                            .arg(cssColor(item.color), vertical, horizontal);
        // A wrapping text breaks between words, and inside a word only where the word alone is wider than
        // the box, as the printed page does (TextFit.h).
        style +=
            item.wordWrap ? QStringLiteral("overflow-wrap:anywhere;") : QStringLiteral("white-space:nowrap;");
        if (item.fill.isValid())
            style += QStringLiteral("background:%1;").arg(cssColor(item.fill));
        // Normalized to composed form before escaping; CR LF, LF and CR each become a single <br>.
        QString text = item.text.normalized(QString::NormalizationForm_C).toHtmlEscaped();
        text.replace(QRegularExpression(QStringLiteral("\r\n|\n|\r")), QStringLiteral("<br>"));
        // A wrapping text may break after a slash between words, as the printed page does.
        if (item.wordWrap)
            text.replace(QRegularExpression(QStringLiteral("/(?=\\w)")), QStringLiteral("/<wbr>"));
        return QStringLiteral("<div style=\"%1\">%2</div>").arg(style, text);
    }
    case PagePrimitive::Kind::Line: {
        // The SVG canvas is the line's bounding box grown on every side by the pen width in twips,
        // at least 20, so a horizontal or vertical line (zero height or width) still has room for
        // its stroke; the endpoints are given relative to that canvas.
        const qreal pad = std::max<qreal>(item.penWidth * TwipsPerPoint, 20);
        const QRectF bounds =
            QRectF(item.line.p1(), item.line.p2()).normalized().adjusted(-pad, -pad, pad, pad);
        const QPointF a = item.line.p1() - bounds.topLeft();
        const QPointF b = item.line.p2() - bounds.topLeft();
        return QStringLiteral("<div style=\"%1\"><svg width=\"%2\" height=\"%3\"><line x1=\"%4\" y1=\"%5\" "
                              "x2=\"%6\" y2=\"%7\" stroke=\"%8\" stroke-width=\"%9\"/></svg></div>")
            .arg(boxCss(bounds), pt(bounds.width()), pt(bounds.height()), pt(a.x()), pt(a.y()), pt(b.x()),
                 pt(b.y()), cssColor(item.color), pt(item.penWidth * TwipsPerPoint));
    }
    case PagePrimitive::Kind::Rect:
    case PagePrimitive::Kind::Ellipse: {
        // border-box keeps the border within the box's given width and height instead of adding to
        // them.
        QString style = box + QStringLiteral("box-sizing:border-box;");
        if (item.penWidth > 0)
            style += QStringLiteral("border:%1 solid %2;")
                         .arg(pt(item.penWidth * TwipsPerPoint), cssColor(item.color));
        if (item.fill.isValid())
            style += QStringLiteral("background:%1;").arg(cssColor(item.fill));
        // A 50% radius turns the box into an ellipse of the same bounds, or a circle when width
        // equals height.
        if (item.kind == PagePrimitive::Kind::Ellipse)
            style += QStringLiteral("border-radius:50%;");
        return QStringLiteral("<div style=\"%1\"></div>").arg(style);
    }
    case PagePrimitive::Kind::Image: {
        // Stretch maps to fill, Zoom to contain and every other mode to none, all anchored at the
        // top left of the box.
        const QString fit = item.imageMode == PagePrimitive::ImageMode::Stretch ? QStringLiteral("fill")
                            : item.imageMode == PagePrimitive::ImageMode::Zoom  ? QStringLiteral("contain")
                                                                                : QStringLiteral("none");
        return QStringLiteral(
                   "<img style=\"%1object-fit:%2;object-position:left top;\" alt=\"%3\" src=\"%4\">")
            .arg(box, fit, item.name.toHtmlEscaped(), imageDataUri(item.image));
    }
    case PagePrimitive::Kind::RichText:
        // The block's font CSS is the default that the rich text's own HTML overrides wherever it
        // sets a font.
        return QStringLiteral("<div style=\"%1%2\">%3</div>").arg(box, fontCss(item.font), richBody(item));
    }
    return QString();
}

QByteArray rtfText(const QString& text) {
    QByteArray out;
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u < 0x20) {
            continue;
        } else if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

} // namespace

QList<QList<TextRun>> TextLines(const ReportPage& page) {
    // Gathers the runs of all primitives, sorts them by top and then by left, and starts a new
    // line whenever a run's top reaches the current line's limit. That limit is the first run's
    // top plus half its height, at least 1 twip. A first run at top 1000 and height 240 sets the
    // limit to 1120, so a run at 1100 joins its line and one at 1120 starts the next.
    QList<TextRun> runs;
    for (const PagePrimitive& item : page.items)
        appendRuns(item, runs);
    std::stable_sort(runs.begin(), runs.end(), [](const TextRun& a, const TextRun& b) {
        return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top() : a.rect.left() < b.rect.left();
    });
    QList<QList<TextRun>> lines;
    qreal lineLimit = 0;
    for (const TextRun& run : runs) {
        if (lines.isEmpty() || run.rect.top() >= lineLimit) {
            lines.append(QList<TextRun>());
            lineLimit = run.rect.top() + std::max<qreal>(run.rect.height() / 2, 1);
        }
        lines.last().append(run);
    }
    // Within a line a lower run can precede a run further left (top 1000 at left 5000 before top
    // 1050 at left 100), so each line is sorted again by left alone.
    for (QList<TextRun>& line : lines)
        std::stable_sort(line.begin(), line.end(),
                         [](const TextRun& a, const TextRun& b) { return a.rect.left() < b.rect.left(); });
    return lines;
}

void PdfExport::Write(const QList<ReportPage>& pages, QIODevice* device, const QString& title) {
    QPdfWriter writer(device);
    writer.setCreator(QStringLiteral("Vellacor"));
    writer.setTitle(title);
    // paint() scales twips by the writer's logical DPI, so the resolution set here is the one the
    // drawing uses.
    writer.setResolution(1200);
    const auto layout = [](const ReportPage& page) {
        return QPageLayout(QPageSize(QPageSize::A4),
                           page.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF());
    };
    // The first page's layout has to be set before the QPainter begins on the writer; later pages
    // get theirs just before newPage(), which opens the new page with it.
    writer.setPageLayout(pages.isEmpty()
                             ? QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF())
                             : layout(pages.first()));
    QPainter painter(&writer);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            writer.setPageLayout(layout(pages.at(i)));
            writer.newPage();
        }
        paint(pages.at(i), &painter);
    }
    // Ending the painter finishes the PDF into the device.
    painter.end();
}

void PdfExport::Export(const QList<ReportPage>& pages) {
    // Rendering into memory first means a failure while painting never touches the target;
    // saveFile then replaces the target in one step.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Write(pages, &buffer, Title);
    saveFile(FileName, buffer.data());
}

void HtmlExport::Export(const QList<ReportPage>& pages) {
    // Each page is a relatively placed white block sized in points. Every primitive inside it is
    // absolutely placed by boxCss relative to that page and is cut at its own box by
    // overflow:hidden.
    QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Report</title>\n<style>\n"
        "body{margin:0;background:#808080}\n"
        ".page{position:relative;overflow:hidden;background:#fff;margin:12pt auto;page-break-after:always}\n"
        ".page>div,.page>img{position:absolute;overflow:hidden;margin:0}\n"
        ".page p{margin:0}\n"
        "svg{display:block;overflow:visible}\n</style>\n</head>\n<body>\n");
    for (const ReportPage& page : pages) {
        html += QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n")
                    .arg(pt(page.size.width()), pt(page.size.height()));
        for (const PagePrimitive& item : page.items)
            html += htmlBlock(item) + QLatin1Char('\n');
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
    // Encoded as UTF-8 to match the meta charset in the head.
    saveFile(FileName, html.toUtf8());
}

void RtfExport::Export(const QList<ReportPage>& pages) {
    QStringList fonts;
    // The colour table starts with black. A run's \cf index is its position plus one, because the
    // table written below opens with an empty default entry before these colours.
    QList<QColor> colors{QColor(Qt::black)};
    QByteArray body;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0)
            body += "\\page\n";
        for (const QList<TextRun>& line : TextLines(pages.at(p))) {
            // Each text line becomes one paragraph, with the runs on it separated by tabs.
            body += "\\pard\\plain ";
            for (qsizetype i = 0; i < line.size(); ++i) {
                const TextRun& run = line.at(i);
                if (!fonts.contains(run.font.family()))
                    fonts << run.font.family();
                if (!colors.contains(run.color))
                    colors << run.color;
                if (i > 0)
                    body += "\\tab ";
                // \fs counts half points, so a 10-point font, which is also the fallback for fonts
                // without a point size, gives \fs20.
                body +=
                    "{\\f" + QByteArray::number(fonts.indexOf(run.font.family())) + "\\fs" +
                    QByteArray::number(qRound((run.font.pointSizeF() > 0 ? run.font.pointSizeF() : 10) * 2)) +
                    "\\cf" + QByteArray::number(colors.indexOf(run.color) + 1);
                if (run.font.bold())
                    body += "\\b";
                if (run.font.italic())
                    body += "\\i";
                if (run.font.strikeOut())
                    body += "\\strike";
                body += ' ' + rtfText(run.text) + '}';
            }
            body += "\\par\n";
        }
    }
    // The font and colour tables are complete only once the body is built, so the header is
    // assembled afterwards and the body appended to it.
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl";
    if (fonts.isEmpty())
        fonts << QStringLiteral("Arial");
    for (qsizetype i = 0; i < fonts.size(); ++i)
        rtf += "{\\f" + QByteArray::number(i) + "\\fswiss " + rtfText(fonts.at(i)) + ";}";
    rtf += "}\n{\\colortbl;";
    for (const QColor& c : colors)
        rtf += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
               QByteArray::number(c.blue()) + ';';
    // Paper size and margins are in twips, as RTF expects.
    rtf += "}\n\\paperw11906\\paperh16838\\margl720\\margr720\\margt720\\margb720\n" + body + "}\n";
    saveFile(FileName, rtf);
}

void TextExport::Export(const QList<ReportPage>& pages) {
    QString text;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0)
            text += QLatin1Char('\f');
        const QList<QList<TextRun>> lines = TextLines(pages.at(p));
        // The leftmost run start on the page becomes column 0; the search starts from the page
        // width. TextLines never returns an empty line, so first() always exists.
        qreal left = pages.at(p).size.width();
        for (const auto& line : lines)
            left = std::min(left, line.first().rect.left());
        for (const auto& line : lines) {
            QString out;
            for (const TextRun& run : line) {
                // Each kTwipsPerChar twips from that edge is one column, so a run 2200 twips to
                // its right starts at column 20. leftJustified pads to that column but never cuts,
                // so a run that would overlap the text before it follows that text after a single
                // blank.
                const int column = int((run.rect.left() - left) / kTwipsPerChar);
                if (!out.isEmpty())
                    out += QLatin1Char(' ');
                out = out.leftJustified(column, QLatin1Char(' '));
                out += run.text.trimmed();
            }
            text += out + QLatin1Char('\n');
        }
    }
    saveFile(FileName, text.toUtf8());
}

namespace {

// A printed field as a number when a spreadsheet's general format shows it exactly as printed: no leading
// zeros or plus sign, no exponent, short enough not to be rounded; nothing for any other text.
std::optional<double> cellNumber(const QString& text) {
    // Texts longer than 11 characters stay text, as do texts that do not print back identically
    // with 15 significant digits. "12.50" reads as 12.5 but prints as "12.5", "007" prints as "7",
    // "1e3" as "1000" and "+3" as "3", so all of these stay text, while "-12.5" becomes a number.
    if (text.isEmpty() || text.size() > 11)
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || QString::number(value, 'g', 15) != text ||
        text == QLatin1String("-0"))
        return std::nullopt;
    return value;
}

// The fields of the pages on one grid: a row per text line (an empty row between pages), a column per
// distinct left edge of a field across all pages, so that every printed field has its own cell.
struct CellGrid {
    QList<QMap<int, QString>> rows;
    QList<qreal> widths;
};

CellGrid cellGrid(const QList<ReportPage>& pages) {
    // The first pass collects the lines of every page and every run's left edge rounded to whole
    // twips; once sorted and deduplicated, an edge's position is its column number on every page.
    QList<QList<QList<TextRun>>> pageLines;
    QList<qint64> edges;
    for (const ReportPage& page : pages) {
        pageLines.append(TextLines(page));
        for (const QList<TextRun>& line : pageLines.last())
            for (const TextRun& run : line)
                edges.append(qRound64(run.rect.left()));
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    CellGrid grid;
    QList<qsizetype> longest(edges.size(), 0);
    for (qsizetype p = 0; p < pageLines.size(); ++p) {
        // An empty row goes before each page except the first.
        if (p > 0)
            grid.rows.append(QMap<int, QString>());
        for (const QList<TextRun>& line : pageLines.at(p)) {
            // Fields of one line that share a left edge (boxes that touch) take further rows.
            QList<QMap<int, QString>> rows;
            for (const TextRun& run : line) {
                // lower_bound lands on the run's own edge exactly, because every rounded edge was
                // collected above.
                const int column =
                    int(std::lower_bound(edges.cbegin(), edges.cend(), qRound64(run.rect.left())) -
                        edges.cbegin());
                // A run goes to the first row of this line that has no cell in its column yet, so
                // two runs with the same edge on one line take two rows and neither overwrites the
                // other.
                auto row = std::find_if(rows.begin(), rows.end(),
                                        [&](const QMap<int, QString>& r) { return !r.contains(column); });
                if (row == rows.end())
                    row = rows.insert(rows.end(), QMap<int, QString>());
                row->insert(column, run.text.trimmed());
                longest[column] = std::max(longest.at(column), run.text.trimmed().size());
            }
            grid.rows.append(rows);
        }
    }
    // Each column as wide as the gap to the next field's edge, and at least as wide as its longest text, so
    // that numbers are shown instead of a cell full of "#".
    for (qsizetype c = 0; c < edges.size(); ++c) {
        // The column's width is the gap to the next edge in characters, or 8 for the last column.
        // Edges 1000 and 2050 give 10 characters, raised to 13 when the longest text in the column
        // has 12 characters, and never more than 60.
        const qreal gap = c + 1 < edges.size() ? qreal(edges.at(c + 1) - edges.at(c)) / kTwipsPerCellChar : 8;
        grid.widths.append(std::min<qreal>(60, std::max<qreal>(gap, qreal(longest.at(c)) + 1)));
    }
    return grid;
}

} // namespace

void ExcelExport::Export(const QList<ReportPage>& pages) {
    // Without pages no workbook is built and no file is touched.
    if (pages.isEmpty())
        return;
    const CellGrid grid = cellGrid(pages);
    // The workbook is built in a scratch folder and then replaces the target in one step, so that a failed
    // export leaves an existing file as it was and the target never stands missing or half written.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw writeError(FileName, scratch.errorString());
    // QTemporaryDir removes the folder and the built workbook when the function ends, whether it
    // returns or throws.
    const QString built = scratch.filePath(QStringLiteral("report.xlsx"));
    lxw_workbook* workbook = workbook_new(QFile::encodeName(built).constData());
    if (!workbook)
        throw writeError(FileName, QStringLiteral("workbook"));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    for (qsizetype c = 0; c < grid.widths.size(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), grid.widths.at(c), nullptr);
    for (qsizetype r = 0; r < grid.rows.size(); ++r) {
        const QMap<int, QString>& cells = grid.rows.at(r);
        for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
            // Texts that cellNumber accepts are stored as numbers. All others are stored as
            // strings, cut to 32767 characters, the most a worksheet cell holds.
            if (const std::optional<double> number = cellNumber(it.value()))
                worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(it.key()), *number, nullptr);
            else
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(it.key()),
                                       it.value().left(32767).toUtf8().constData(), nullptr);
        }
    }
    // libxlsxwriter writes the file only in workbook_close; a non-zero result becomes the error's
    // reason.
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR)
        throw writeError(FileName, QString::fromUtf8(lxw_strerror(result)));
    QFile file(built);
    if (!file.open(QIODevice::ReadOnly))
        throw writeError(FileName, file.errorString());
    // The finished workbook is read back and goes through saveFile like every other format.
    saveFile(FileName, file.readAll());
}
