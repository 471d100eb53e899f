#pragma once
// Measures a laid-out page the way a reader looks at it: every text's lines as drawn (the glyphs' ink,
// measured at 1440 dots per inch, so in twips), whether they stay inside their box, whether two texts' ink
// meets, and whether a printed text is its whole source text or a start of it cut at a character boundary.
#include "reports/engine/TextFit.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QStringList>
#include <QTextBoundaryFinder>

namespace fitchecks {

inline const QPaintDevice* twipsDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(qRound(TwipsPerInch / 0.0254));
        image.setDotsPerMeterY(qRound(TwipsPerInch / 0.0254));
        return image;
    }();
    return &device;
}

struct Ink {
    QString name;
    QString line;
    QRectF rect;
};

// The ink of every line of every text on the page, cut at its box as painting cuts it.
inline QList<Ink> PageInk(const ReportPage& page) {
    QList<Ink> ink;
    for (const PagePrimitive& item : page.items) {
        if (item.kind != PagePrimitive::Kind::Text)
            continue;
        const QFontMetricsF metrics(item.font, const_cast<QPaintDevice*>(twipsDevice()));
        for (const LaidOutLine& line : LayOutText(item)) {
            if (line.text.trimmed().isEmpty())
                continue;
            QRectF r = metrics.tightBoundingRect(line.text).translated(line.rect.x(), line.baseline);
            r = r.intersected(item.rect);
            if (!r.isEmpty())
                ink.append({item.name, line.text, r});
        }
    }
    return ink;
}

// What is wrong with the page's texts: a line wider than its box, several lines taller than their box, a
// broken character, and two texts whose ink meets (a text printed on top of another). Empty: nothing.
inline QStringList LayoutProblems(const ReportPage& page) {
    QStringList problems;
    constexpr qreal slack = 1.0;
    for (const PagePrimitive& item : page.items) {
        if (item.kind != PagePrimitive::Kind::Text || IsFillerText(item.text))
            continue;
        const QList<LaidOutLine> lines = LayOutText(item);
        for (const LaidOutLine& line : lines)
            if (line.rect.left() < item.rect.left() - slack || line.rect.right() > item.rect.right() + slack)
                problems << QStringLiteral("%1: line \"%2\" wider than its box").arg(item.name, line.text);
        if (lines.size() > 1 && (lines.first().rect.top() < item.rect.top() - slack ||
                                 lines.last().rect.bottom() > item.rect.bottom() + slack))
            problems << QStringLiteral("%1: %2 lines taller than its box").arg(item.name).arg(lines.size());
        for (qsizetype i = 0; i < item.text.size(); ++i) {
            const QChar c = item.text.at(i);
            const bool pairedHigh =
                c.isHighSurrogate() && i + 1 < item.text.size() && item.text.at(i + 1).isLowSurrogate();
            const bool pairedLow = c.isLowSurrogate() && i > 0 && item.text.at(i - 1).isHighSurrogate();
            if (c == QChar::ReplacementCharacter || (c.isSurrogate() && !pairedHigh && !pairedLow))
                problems << QStringLiteral("%1: broken character in \"%2\"").arg(item.name, item.text);
        }
    }
    const QList<Ink> ink = PageInk(page);
    for (qsizetype i = 0; i < ink.size(); ++i)
        for (qsizetype j = i + 1; j < ink.size(); ++j) {
            if (ink.at(i).name == ink.at(j).name)
                continue;
            const QRectF meet = ink.at(i).rect.intersected(ink.at(j).rect);
            if (meet.width() > slack && meet.height() > slack)
                problems << QStringLiteral("\"%1\" (%2) on top of \"%3\" (%4)")
                                .arg(ink.at(i).line, ink.at(i).name, ink.at(j).line, ink.at(j).name);
        }
    return problems;
}

// The printed text's characters without blanks and line breaks, for comparing what is printed.
inline QString Squeezed(const QString& text) {
    QString s = text;
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

// True when the laid-out lines of a text, joined, are the whole text (nothing lost between the lines).
inline bool LinesHoldWholeText(const PagePrimitive& item) {
    QString joined;
    for (const LaidOutLine& line : LayOutText(item))
        joined += line.text;
    return Squeezed(joined) == Squeezed(item.text);
}

// True when printed is source, or a start of source ended at a character (grapheme) boundary followed by the
// shortening mark.
inline bool IsWholeOrCleanStart(const QString& printed, const QString& source) {
    if (printed == source)
        return true;
    if (!printed.endsWith(kTextFitEllipsis))
        return false;
    const QString kept = printed.chopped(kTextFitEllipsis.size());
    if (!source.startsWith(kept))
        return false;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, source);
    finder.setPosition(kept.size());
    return finder.isAtBoundary();
}

} // namespace fitchecks
