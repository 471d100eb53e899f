#pragma once
// A laid-out page of a report: a list of primitives in page coordinates (twips, 1/1440 inch, from the paper's
// top-left corner). The viewer, the printer, the PDF writer and the exports all work from these pages.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

constexpr qreal TwipsPerInch = 1440.0;
constexpr qreal TwipsPerPoint = 20.0;

// A4 in twips, portrait.
inline const QSizeF A4Twips(11906.0, 16838.0);

// The classic colour number (red in the low byte, then green, then blue) as a colour.
QColor VbColor(qint32 value);

struct PagePrimitive {
    enum class Kind { Text, Line, Rect, Ellipse, Image, RichText };
    enum class ImageMode { Clip, Stretch, Zoom };
    enum class Summary { None, PageNumber, PageCount };

    Kind kind = Kind::Text;
    // The name of the control it comes from.
    QString name;
    // Text, rectangles, ellipses, images, rich text: where it stands.
    QRectF rect;
    // Lines: from where to where.
    QLineF line;
    // Text: the text; rich text: its HTML.
    QString text;
    // Text: the font (italic and strike-through included); rich text: the default font.
    QFont font;
    // Text: the text colour; lines, rectangles, ellipses: the pen colour.
    QColor color = Qt::black;
    // Text: the background; rectangles, ellipses: the filling (invalid: none).
    QColor fill;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
    // Lines, rectangles, ellipses: the pen width in points (0: no outline).
    qreal penWidth = 1.0;
    QImage image;
    ImageMode imageMode = ImageMode::Clip;
    // A page-number field: its text is set when the page (or the page count) is known.
    Summary summary = Summary::None;
};

struct ReportPage {
    // The paper in twips.
    QSizeF size = A4Twips;
    // 1 portrait, 2 landscape.
    qint16 orientation = 1;
    QList<PagePrimitive> items;
};

// Paints the page onto the painter's device, the paper's top-left corner at the painter's origin, at the
// device's resolution (fonts keep their point sizes). Text stays text on a PDF device.
void paint(const ReportPage& page, QPainter* painter);

// The text a reader sees of a text or rich-text primitive (rich text as plain text); empty for others.
QString PlainText(const PagePrimitive& item);
