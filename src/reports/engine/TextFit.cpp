#include "reports/engine/TextFit.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace {

// What a measured width or height may exceed its box by (rounding of the layout, in twips).
constexpr qreal kSlackTwips = 0.5;
// The width a line of a box that does not wrap is laid out in.
constexpr qreal kUnboundedTwips = 1.0e7;

// A device of 1440 dots per inch: measured in its dots, a text is measured in twips.
const QPaintDevice* referenceDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(TwipsPerInch / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

qreal pointSizeOf(const QFont& font) {
    return font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
}

// A text's lines at one size, each relative to the block's top-left corner.
struct Block {
    QList<LaidOutLine> lines;
    qreal width = 0;
    qreal height = 0;
    // A word was broken inside because it is wider than the box on its own.
    bool brokeWord = false;
};

Block layOutWith(const QString& laid, const QFont& font, qreal width, QTextOption::WrapMode mode) {
    Block block;
    QTextLayout layout(laid, font, const_cast<QPaintDevice*>(referenceDevice()));
    QTextOption option;
    option.setWrapMode(mode);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(mode == QTextOption::ManualWrap ? kUnboundedTwips : std::max<qreal>(width, 1));
        line.setPosition(QPointF(0, y));
        QString part = laid.mid(line.textStart(), line.textLength());
        part.remove(QChar::LineSeparator);
        while (!part.isEmpty() && part.back().isSpace())
            part.chop(1);
        const qreal advance = line.naturalTextWidth();
        block.lines.append({part, QRectF(0, y, advance, line.height()), y + line.ascent()});
        block.width = std::max(block.width, advance);
        y += line.height();
    }
    layout.endLayout();
    block.height = y;
    return block;
}

// Texts are measured in one Unicode form: a letter with its accent as one character (NFC), however it was
// typed or stored, so that it takes the room, the glyph and the text of the composed letter.
QString composed(const QString& text) {
    return text.normalized(QString::NormalizationForm_C);
}

// A wrapped text breaks between words; only a word wider than the box on its own is broken inside.
Block layOut(const QString& text, const QFont& font, qreal width, bool wrap) {
    if (text.isEmpty())
        return Block();
    QString laid = composed(text);
    laid.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    laid.replace(QLatin1Char('\r'), QChar::LineSeparator);
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    // A closing line break (a list whose every item ends in one) takes no line of its own.
    while (laid.endsWith(QChar::LineSeparator))
        laid.chop(1);
    if (!wrap)
        return layOutWith(laid, font, width, QTextOption::ManualWrap);
    const Block words = layOutWith(laid, font, width, QTextOption::WordWrap);
    if (words.width <= std::max<qreal>(width, 1) + kSlackTwips)
        return words;
    Block broken = layOutWith(laid, font, width, QTextOption::WrapAtWordBoundaryOrAnywhere);
    broken.brokeWord = true;
    return broken;
}

bool fits(const Block& block, const QSizeF& box) {
    if (block.width > box.width() + kSlackTwips)
        return false;
    // One line always stands in its box; the layout decides how tall a box of one line is.
    return block.lines.size() <= 1 || block.height <= box.height() + kSlackTwips;
}

QFont sized(const QFont& font, qreal points) {
    QFont f(font);
    f.setPointSizeF(points);
    return f;
}

// The layout's size and the smaller ones down to the floor.
QList<qreal> sizesFor(const QFont& font) {
    const qreal start = pointSizeOf(font);
    const qreal floor = std::min(start, kTextFitFloorPoints);
    QList<qreal> sizes{start};
    for (qreal s = start - kTextFitStepPoints; s > floor + 1e-6; s -= kTextFitStepPoints)
        sizes.append(s);
    if (sizes.last() > floor)
        sizes.append(floor);
    return sizes;
}

// The boundaries of the grapheme clusters of a text, 0 and its length included.
QList<qsizetype> graphemeBounds(const QString& text) {
    QList<qsizetype> bounds{0};
    if (text.isEmpty())
        return bounds;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        bounds.append(at);
    if (bounds.last() != text.size())
        bounds.append(text.size());
    return bounds;
}

// The largest n in [0, limit] for which fitsWith(n) holds, when fitsWith grows false as n grows; -1: none.
template <typename Test> int largestFitting(int limit, Test&& fitsWith) {
    int lo = 0;
    int hi = limit;
    if (!fitsWith(0))
        return -1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (fitsWith(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

// A text split before the end that shortening keeps (see FitText); end is empty when it has none.
struct KeptEnd {
    QString head;
    QString end;
};

KeptEnd splitKeptEnd(const QString& text, const QRegularExpression& keptEnd) {
    if (keptEnd.pattern().isEmpty() || !keptEnd.isValid())
        return {text, QString()};
    const QRegularExpressionMatch match = keptEnd.match(text);
    if (!match.hasMatch() || match.capturedLength() == 0 || match.capturedEnd() != text.size() ||
        match.capturedStart() == 0)
        return {text, QString()};
    return {text.left(match.capturedStart()), match.captured()};
}

// Keeps at most n characters of the text before its kept end, which follows whole.
QString cutBeforeEnd(const QString& text, int n, const QRegularExpression& keptEnd) {
    const KeptEnd split = splitKeptEnd(text, keptEnd);
    return CutGraphemes(split.head, n, kTextFitEllipsis) + split.end;
}

QString capItems(const QStringList& items, const QString& separator, int cap,
                 const QRegularExpression& keptEnd) {
    QStringList capped;
    for (const QString& item : items)
        capped.append(cutBeforeEnd(item, cap, keptEnd));
    return capped.join(separator);
}

} // namespace

int GraphemeCount(const QString& text) {
    return int(graphemeBounds(text).size()) - 1;
}

QString LeftGraphemes(const QString& text, int n) {
    const QList<qsizetype> bounds = graphemeBounds(text);
    if (n <= 0)
        return QString();
    if (n >= bounds.size() - 1)
        return text;
    return text.left(bounds.at(n));
}

QString CutGraphemes(const QString& text, int n, const QString& suffix) {
    if (GraphemeCount(text) <= n)
        return text;
    QString kept = LeftGraphemes(text, n);
    while (!kept.isEmpty() && kept.back().isSpace())
        kept.chop(1);
    return kept + suffix;
}

FittedText FitText(const QString& source, const QFont& font, const QSizeF& box, bool wrap,
                   const QString& listSeparator, const QRegularExpression& keptEnd) {
    const QString text = composed(source);
    FittedText result{text, pointSizeOf(font), wrap, false};
    if (text.isEmpty())
        return result;
    const QList<qreal> sizes = sizesFor(font);
    const auto layOutAt = [&](const QString& t, qreal points, bool wrapped) {
        return layOut(t, sized(font, points), box.width(), wrapped);
    };
    // Smaller first, then wrapped between words, each from the layout's size down to the floor; a word is
    // broken inside only where even the floor does not give it a line of its own.
    const auto whole = [&](bool wrapped, bool breakWords) {
        for (qreal s : sizes) {
            const Block block = layOutAt(text, s, wrapped);
            if (fits(block, box) && (breakWords || !block.brokeWord)) {
                result.pointSize = s;
                result.wrap = wrapped;
                return true;
            }
        }
        return false;
    };
    if (whole(wrap, false) || (!wrap && whole(true, false)) || whole(true, true))
        return result;

    // Still too long at the floor, wrapped: shorten it, a list item by item, else from the end; a kept end
    // stays whole after the shortened start.
    const qreal floor = sizes.last();
    const auto fitsAtFloor = [&](const QString& t) { return fits(layOutAt(t, floor, true), box); };
    result.pointSize = floor;
    result.wrap = true;
    result.shortened = true;
    if (!listSeparator.isEmpty() && text.contains(listSeparator)) {
        const QStringList items = text.split(listSeparator);
        int longest = 0;
        for (const QString& item : items)
            longest = std::max(longest, GraphemeCount(splitKeptEnd(item, keptEnd).head));
        const int cap = largestFitting(longest, [&](int c) {
            return fitsAtFloor(capItems(items, listSeparator, std::max(c, 1), keptEnd));
        });
        if (cap >= 0) {
            result.text = capItems(items, listSeparator, std::max(cap, 1), keptEnd);
            return result;
        }
    }
    const auto shortest = [&](const QRegularExpression& end) {
        const int count = GraphemeCount(splitKeptEnd(text, end).head);
        const int kept =
            largestFitting(count, [&](int n) { return fitsAtFloor(cutBeforeEnd(text, n, end)); });
        return kept >= 0 ? cutBeforeEnd(text, kept, end) : QString();
    };
    result.text = shortest(keptEnd);
    // A box too small even for the kept end alone keeps the text's start instead.
    if (result.text.isEmpty() && !keptEnd.pattern().isEmpty())
        result.text = shortest(QRegularExpression());
    return result;
}

qreal TextHeight(const QString& text, const QFont& font, qreal width) {
    return layOut(text, font, width, true).height;
}

SplitText SplitToFit(const QString& text, const QFont& font, const QSizeF& box, const QString& mark) {
    if (!FitText(text, font, box, true).shortened)
        return {composed(text), QString()};
    // Lines are cut where the layout at the floor breaks them; the head takes as many as fit with the mark.
    QString plain = composed(text);
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const Block block = layOut(plain, sized(font, sizesFor(font).last()), box.width(), true);
    QList<qsizetype> ends;
    qsizetype at = 0;
    for (const LaidOutLine& line : block.lines) {
        // The line's text starts at or after where the previous one ended (blanks and breaks between them).
        at = plain.indexOf(line.text, at);
        if (at < 0)
            break;
        at += line.text.size();
        ends.append(at);
    }
    const auto headOf = [&](int lines) {
        return lines <= 0 ? QString() : plain.left(ends.at(lines - 1)).trimmed();
    };
    const int lines = largestFitting(int(ends.size()), [&](int n) {
        const QString head = headOf(n);
        return !FitText(head.isEmpty() ? mark : head + QLatin1Char(' ') + mark, font, box, true).shortened;
    });
    const QString head = headOf(std::max(lines, 0));
    return {head.isEmpty() ? mark : head + QLatin1Char(' ') + mark,
            plain.mid(lines > 0 ? ends.at(lines - 1) : 0).trimmed()};
}

bool IsFillerText(const QString& text) {
    static const QRegularExpression filler(QStringLiteral("^[ -]*-[ -]*$"));
    return filler.match(text).hasMatch();
}

bool FitTextPrimitive(PagePrimitive& item, const QString& listSeparator, const QRegularExpression& keptEnd) {
    if (item.kind != PagePrimitive::Kind::Text || item.summary != PagePrimitive::Summary::None ||
        item.text.isEmpty())
        return false;
    if (IsFillerText(item.text)) {
        item.wordWrap = false;
        return false;
    }
    const FittedText fitted =
        FitText(item.text, item.font, item.rect.size(), item.wordWrap, listSeparator, keptEnd);
    item.text = fitted.text;
    if (fitted.pointSize != pointSizeOf(item.font))
        item.font.setPointSizeF(fitted.pointSize);
    item.wordWrap = fitted.wrap;
    return fitted.shortened;
}

QList<LaidOutLine> LayOutText(const PagePrimitive& item) {
    const QRectF& r = item.rect;
    Block block = layOut(item.text, item.font, r.width(), item.wordWrap);
    const Qt::Alignment a = item.alignment;
    const qreal top = a & Qt::AlignBottom    ? r.bottom() - block.height
                      : a & Qt::AlignVCenter ? r.top() + (r.height() - block.height) / 2
                                             : r.top();
    for (LaidOutLine& line : block.lines) {
        const qreal free = r.width() - line.rect.width();
        const qreal left = a & Qt::AlignRight     ? r.left() + free
                           : a & Qt::AlignHCenter ? r.left() + free / 2
                                                  : r.left();
        line.rect.translate(left, top);
        line.baseline += top;
    }
    return block.lines;
}

void PaintLaidOutText(const PagePrimitive& item, QPainter* painter, qreal scaleX, qreal scaleY) {
    const QRectF box(item.rect.x() * scaleX, item.rect.y() * scaleY, item.rect.width() * scaleX,
                     item.rect.height() * scaleY);
    if (item.fill.isValid())
        painter->fillRect(box, item.fill);
    const QList<LaidOutLine> lines = LayOutText(item);
    if (lines.isEmpty())
        return;
    painter->save();
    painter->setClipRect(box, Qt::IntersectClip);
    painter->setFont(item.font);
    painter->setPen(item.color);
    const QFontMetricsF metrics(item.font, painter->device());
    for (const LaidOutLine& line : lines) {
        const QPointF origin(line.rect.x() * scaleX, line.baseline * scaleY);
        const qreal planned = line.rect.width() * scaleX;
        const qreal drawn = metrics.horizontalAdvance(line.text);
        if (drawn > planned + 0.5 && drawn > 0) {
            // The device's glyphs are a little wider than the layout's: narrow the line to its planned width.
            painter->save();
            painter->translate(origin);
            painter->scale(planned / drawn, 1.0);
            painter->drawText(QPointF(0, 0), line.text);
            painter->restore();
        } else {
            painter->drawText(origin, line.text);
        }
    }
    painter->restore();
}
