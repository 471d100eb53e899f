#pragma once
// The one rule for a text that does not fit its box, used by every report. The box keeps its size and its
// place; the text is made smaller step by step down to a floor; a box that prints one line then wraps the
// text within the box, again from the layout's size down; only what still does not fit is shortened, by
// whole characters (grapheme clusters), and ends with "…". A box that holds a list (its items separated by
// a fixed text) is shortened item by item, the longest first, so that no item is lost. A wrapped text breaks
// between words; a word is broken inside only when it is wider than the box even at the floor. Texts are
// measured and printed in Unicode's composed form (NFC).
//
// Texts are measured and laid out once, at a fixed reference resolution in twips, and painted line by line
// from that layout on every device, so the screen, the printer and the PDF show the same lines.
#include "reports/engine/ReportPage.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>

// The smallest size a text is made (a layout size below it is kept), and the step on the way down.
constexpr qreal kTextFitFloorPoints = 6.0;
constexpr qreal kTextFitStepPoints = 0.5;
// The mark that ends a shortened text.
inline const QString kTextFitEllipsis = QStringLiteral("\u2026");

struct FittedText {
    // The text printed: the whole text, or its start ended with "…".
    QString text;
    // The size printed, in points.
    qreal pointSize = 0;
    // The text is broken into lines within the box.
    bool wrap = false;
    // The text had to be shortened.
    bool shortened = false;
};

// Fits text, printed in font (its point size the layout's), into a box of size twips. wrap: the box wraps
// its text at the layout's size. listSeparator: not empty when the text is a list of items joined by it.
// keptEnd: matches the end of the text (of each item of a list) that shortening never cuts, such as marks
// after a name: the start before it is shortened instead.
FittedText FitText(const QString& text, const QFont& font, const QSizeF& box, bool wrap,
                   const QString& listSeparator = QString(),
                   const QRegularExpression& keptEnd = QRegularExpression());

// A filler: a text of dashes only, which marks an unused row or box. It carries no data, so it is not
// fitted: it keeps its size on one line and is cut at its box's edge.
bool IsFillerText(const QString& text);

// Applies the rule to a laid-out text primitive (text, font and wrap of the result). Returns true when the
// text had to be shortened.
bool FitTextPrimitive(PagePrimitive& item, const QString& listSeparator = QString(),
                      const QRegularExpression& keptEnd = QRegularExpression());

// The height in twips of text wrapped at width twips in font.
qreal TextHeight(const QString& text, const QFont& font, qreal width);

// A text that does not fit its box whole, split for a continuation elsewhere: head holds the whole lines that
// fit the box (at the smallest size the rule allows) followed by mark, tail the rest. A text that fits whole
// is all head, at no cost of size, and its tail is empty.
struct SplitText {
    QString head;
    QString tail;
};
SplitText SplitToFit(const QString& text, const QFont& font, const QSizeF& box, const QString& mark);

// A line of a laid-out text: its text and where it is drawn (page twips; its advance width and line height).
struct LaidOutLine {
    QString text;
    QRectF rect;
    // The baseline, in page twips.
    qreal baseline = 0;
};

// The lines of a text primitive as they are painted: broken at its box's width when it wraps, placed by its
// alignment. Lines may reach beyond the box where the box is too small even for one line; painting clips
// them at the box.
QList<LaidOutLine> LayOutText(const PagePrimitive& item);

// Paints a text primitive from its laid-out lines; r is the primitive's box on the device, scale the device
// units per twip (x and y).
class QPainter;
void PaintLaidOutText(const PagePrimitive& item, QPainter* painter, qreal scaleX, qreal scaleY);

// User-perceived characters (grapheme clusters): how many a text holds, and its first n.
int GraphemeCount(const QString& text);
QString LeftGraphemes(const QString& text, int n);
// Keeps at most n characters; a text cut there gets suffix after its kept part.
QString CutGraphemes(const QString& text, int n, const QString& suffix);
