#include "reports/engine/ReportExport.h"

#include "core/VbError.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextDocument>
#include <algorithm>
#include <xlsxwriter.h>

namespace {

// A text column of the text export: about one character of a 10-point text.
constexpr qreal kTwipsPerChar = 110;
// A column of the Excel export.
constexpr qreal kTwipsPerColumn = 1000;

VbError writeError(const QString& fileName, const QString& reason) {
    return VbError(VbErr::PathFileAccess,
                   QStringLiteral("%1: %2 (%3)").arg(VbErrorText(VbErr::PathFileAccess), fileName, reason));
}

// Writes a file through a save file: nothing of it stays when writing fails.
template <typename Write> void saveFile(const QString& fileName, Write&& write) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw writeError(fileName, file.errorString());
    write(file);
    if (!file.commit())
        throw writeError(fileName, file.errorString());
}

// The runs of one primitive: a text with several lines, and rich text, give one run per line.
void appendRuns(const PagePrimitive& item, QList<TextRun>& runs) {
    const QString text = PlainText(item);
    if (text.trimmed().isEmpty())
        return;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r|\u2029|\u2028")));
    const qreal lineHeight =
        std::max<qreal>(1, item.font.pointSizeF() > 0 ? item.font.pointSizeF() * 24 : 240);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).trimmed().isEmpty())
            continue;
        const QRectF r(item.rect.x(), item.rect.y() + i * lineHeight, item.rect.width(),
                       lines.size() > 1 ? lineHeight : item.rect.height());
        runs.append(
            {lines.at(i), r, item.font, item.kind == PagePrimitive::Kind::Text ? item.color : Qt::black});
    }
}

QString pt(qreal twips) {
    return QString::number(twips / TwipsPerPoint, 'f', 2) + QStringLiteral("pt");
}

QString cssColor(const QColor& c) {
    return c.name(QColor::HexRgb);
}

QString fontCss(const QFont& f) {
    QString css =
        QStringLiteral("font-family:'%1';font-size:%2pt;")
            .arg(f.family().toHtmlEscaped(), QString::number(f.pointSizeF() > 0 ? f.pointSizeF() : 10));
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
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// The body of a rich text as HTML to place inside a block.
QString richBody(const PagePrimitive& item) {
    QTextDocument doc;
    doc.setDefaultFont(item.font);
    doc.setHtml(item.text);
    const QString html = doc.toHtml();
    const qsizetype open = html.indexOf(QLatin1String("<body"));
    const qsizetype start = open < 0 ? -1 : html.indexOf(QLatin1Char('>'), open);
    const qsizetype end = html.lastIndexOf(QLatin1String("</body>"));
    return start < 0 || end < start ? item.text : html.mid(start + 1, end - start - 1);
}

QString htmlBlock(const PagePrimitive& item) {
    const QString box = boxCss(item.rect);
    switch (item.kind) {
    case PagePrimitive::Kind::Text: {
        const Qt::Alignment a = item.alignment;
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
        if (!item.wordWrap)
            style += QStringLiteral("white-space:nowrap;");
        if (item.fill.isValid())
            style += QStringLiteral("background:%1;").arg(cssColor(item.fill));
        QString text = item.text.toHtmlEscaped();
        text.replace(QRegularExpression(QStringLiteral("\r\n|\n|\r")), QStringLiteral("<br>"));
        return QStringLiteral("<div style=\"%1\">%2</div>").arg(style, text);
    }
    case PagePrimitive::Kind::Line: {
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
        QString style = box + QStringLiteral("box-sizing:border-box;");
        if (item.penWidth > 0)
            style += QStringLiteral("border:%1 solid %2;")
                         .arg(pt(item.penWidth * TwipsPerPoint), cssColor(item.color));
        if (item.fill.isValid())
            style += QStringLiteral("background:%1;").arg(cssColor(item.fill));
        if (item.kind == PagePrimitive::Kind::Ellipse)
            style += QStringLiteral("border-radius:50%;");
        return QStringLiteral("<div style=\"%1\"></div>").arg(style);
    }
    case PagePrimitive::Kind::Image: {
        const QString fit = item.imageMode == PagePrimitive::ImageMode::Stretch ? QStringLiteral("fill")
                            : item.imageMode == PagePrimitive::ImageMode::Zoom  ? QStringLiteral("contain")
                                                                                : QStringLiteral("none");
        return QStringLiteral(
                   "<img style=\"%1object-fit:%2;object-position:left top;\" alt=\"%3\" src=\"%4\">")
            .arg(box, fit, item.name.toHtmlEscaped(), imageDataUri(item.image));
    }
    case PagePrimitive::Kind::RichText:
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
    for (QList<TextRun>& line : lines)
        std::stable_sort(line.begin(), line.end(),
                         [](const TextRun& a, const TextRun& b) { return a.rect.left() < b.rect.left(); });
    return lines;
}

void PdfExport::Write(const QList<ReportPage>& pages, QIODevice* device, const QString& title) {
    QPdfWriter writer(device);
    writer.setCreator(QStringLiteral("Vellacor"));
    writer.setTitle(title);
    writer.setResolution(1200);
    const auto layout = [](const ReportPage& page) {
        return QPageLayout(QPageSize(QPageSize::A4),
                           page.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF());
    };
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
    painter.end();
}

void PdfExport::Export(const QList<ReportPage>& pages) {
    saveFile(FileName, [&](QSaveFile& file) { Write(pages, &file, Title); });
}

void HtmlExport::Export(const QList<ReportPage>& pages) {
    QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Report</title>\n<style>\n"
        "body{margin:0;background:#808080}\n"
        ".page{position:relative;overflow:hidden;background:#fff;margin:12pt auto;page-break-after:always}\n"
        ".page>div,.page>img{position:absolute;overflow:hidden;margin:0}\n"
        ".page p{margin:0}\n"
        "svg{overflow:visible}\n</style>\n</head>\n<body>\n");
    for (const ReportPage& page : pages) {
        html += QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n")
                    .arg(pt(page.size.width()), pt(page.size.height()));
        for (const PagePrimitive& item : page.items)
            html += htmlBlock(item) + QLatin1Char('\n');
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
    saveFile(FileName, [&](QSaveFile& file) { file.write(html.toUtf8()); });
}

void RtfExport::Export(const QList<ReportPage>& pages) {
    QStringList fonts;
    QList<QColor> colors{QColor(Qt::black)};
    QByteArray body;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0)
            body += "\\page\n";
        for (const QList<TextRun>& line : TextLines(pages.at(p))) {
            body += "\\pard\\plain ";
            for (qsizetype i = 0; i < line.size(); ++i) {
                const TextRun& run = line.at(i);
                if (!fonts.contains(run.font.family()))
                    fonts << run.font.family();
                if (!colors.contains(run.color))
                    colors << run.color;
                if (i > 0)
                    body += "\\tab ";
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
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl";
    if (fonts.isEmpty())
        fonts << QStringLiteral("Arial");
    for (qsizetype i = 0; i < fonts.size(); ++i)
        rtf += "{\\f" + QByteArray::number(i) + "\\fswiss " + rtfText(fonts.at(i)) + ";}";
    rtf += "}\n{\\colortbl;";
    for (const QColor& c : colors)
        rtf += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
               QByteArray::number(c.blue()) + ';';
    rtf += "}\n\\paperw11906\\paperh16838\\margl720\\margr720\\margt720\\margb720\n" + body + "}\n";
    saveFile(FileName, [&](QSaveFile& file) { file.write(rtf); });
}

void TextExport::Export(const QList<ReportPage>& pages) {
    QString text;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0)
            text += QLatin1Char('\f');
        const QList<QList<TextRun>> lines = TextLines(pages.at(p));
        qreal left = pages.at(p).size.width();
        for (const auto& line : lines)
            left = std::min(left, line.first().rect.left());
        for (const auto& line : lines) {
            QString out;
            for (const TextRun& run : line) {
                const int column = int((run.rect.left() - left) / kTwipsPerChar);
                if (!out.isEmpty())
                    out += QLatin1Char(' ');
                out = out.leftJustified(column, QLatin1Char(' '));
                out += run.text.trimmed();
            }
            text += out + QLatin1Char('\n');
        }
    }
    saveFile(FileName, [&](QSaveFile& file) { file.write(text.toUtf8()); });
}

void ExcelExport::Export(const QList<ReportPage>& pages) {
    if (pages.isEmpty())
        return;
    // Written beside the target first, so that a failure leaves an existing file as it was.
    const QString part = FileName + QStringLiteral(".part");
    const QByteArray path = QFile::encodeName(part);
    lxw_workbook* workbook = workbook_new(path.constData());
    if (!workbook)
        throw writeError(FileName, QStringLiteral("workbook"));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_row_t row = 0;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0)
            ++row;
        const QList<QList<TextRun>> lines = TextLines(pages.at(p));
        qreal left = pages.at(p).size.width();
        for (const auto& line : lines)
            left = std::min(left, line.first().rect.left());
        for (const auto& line : lines) {
            QMap<int, QString> cells;
            for (const TextRun& run : line) {
                QString& cell = cells[int((run.rect.left() - left) / kTwipsPerColumn)];
                cell += (cell.isEmpty() ? QString() : QStringLiteral(" ")) + run.text.trimmed();
            }
            for (auto it = cells.cbegin(); it != cells.cend(); ++it)
                worksheet_write_string(sheet, row, lxw_col_t(it.key()),
                                       it.value().left(32767).toUtf8().constData(), nullptr);
            ++row;
        }
    }
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR) {
        QFile::remove(part);
        throw writeError(FileName, QString::fromUtf8(lxw_strerror(result)));
    }
    QFile::remove(FileName);
    if (!QFile::rename(part, FileName)) {
        QFile::remove(part);
        throw writeError(FileName, QStringLiteral("rename"));
    }
}
