/*
 * Draws laid-out report pages onto any QPainter device and gives the exports the plain text and
 * colours they need. paint() converts the page's twip geometry into device dots through a Scale
 * built from the device's logical DPI. It then sends each primitive to the matching drawing step:
 * text to PaintLaidOutText, and images and rich text to the helpers here. All drawing happens
 * between a save and a restore of the painter, so the caller's pen, brush, clip and render hints
 * are left as they were.
 */
#include "reports/engine/ReportPage.h"

#include "reports/engine/TextFit.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextDocument>

QColor VbColor(qint32 value) {
    // Red is taken from the low byte, green from the next and blue from the third, and higher bits
    // are ignored: 0x0080FF gives red 255, green 128, blue 0.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QString PlainText(const PagePrimitive& item) {
    if (item.kind == PagePrimitive::Kind::Text)
        return item.text;
    // Rich text is reduced to its plain text through QTextDocument; every other kind gives an
    // empty string, which the exports treat as having no text.
    if (item.kind == PagePrimitive::Kind::RichText) {
        QTextDocument doc;
        doc.setHtml(item.text);
        return doc.toPlainText();
    }
    return QString();
}

namespace {

// Device dots per twip on each axis, taken from the logical DPI; at 1200 dpi and 1440 twips to an
// inch, a twip is about 0.83 dots.
struct Scale {
    qreal x;
    qreal y;
    QRectF rect(const QRectF& r) const { return QRectF(r.x() * x, r.y() * y, r.width() * x, r.height() * y); }
    QPointF point(const QPointF& p) const { return QPointF(p.x() * x, p.y() * y); }
    // A pen width in points on this device; never thinner than one device dot.
    qreal pen(qreal points) const { return std::max(1.0, points * TwipsPerPoint * y); }
};

QPen outline(const PagePrimitive& item, const Scale& s) {
    // A width of zero or less means no outline, so shapes draw only their fill; the miter join
    // keeps rectangle corners sharp.
    if (item.penWidth <= 0)
        return Qt::NoPen;
    QPen pen(item.color, s.pen(item.penWidth));
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void paintImage(const PagePrimitive& item, const QRectF& target, QPainter* painter) {
    if (item.image.isNull())
        return;
    switch (item.imageMode) {
    case PagePrimitive::ImageMode::Stretch:
        painter->drawImage(target, item.image);
        break;
    case PagePrimitive::ImageMode::Zoom: {
        // Scaled to fit while keeping its aspect ratio, then centred: a 200×100 image in a
        // 1000×1000 frame becomes 1000×500 at a vertical offset of 250.
        QSizeF size = item.image.size();
        size.scale(target.size(), Qt::KeepAspectRatio);
        const QRectF r(target.x() + (target.width() - size.width()) / 2,
                       target.y() + (target.height() - size.height()) / 2, size.width(), size.height());
        painter->drawImage(r, item.image);
        break;
    }
    case PagePrimitive::ImageMode::Clip: {
        // The picture at its own size (its dots per metre, 96 dpi when it has none), cut at the frame.
        const qreal dpmX = item.image.dotsPerMeterX() > 0 ? item.image.dotsPerMeterX() : 96 / 0.0254;
        const qreal dpmY = item.image.dotsPerMeterY() > 0 ? item.image.dotsPerMeterY() : 96 / 0.0254;
        const qreal deviceDpmX = painter->device()->logicalDpiX() / 0.0254;
        const qreal deviceDpmY = painter->device()->logicalDpiY() / 0.0254;
        // Image dots are converted to device dots through both resolutions: a 100-pixel-wide image
        // at 96 dpi on a 1200 dpi device is 1250 dots wide.
        const QSizeF size(item.image.width() * deviceDpmX / dpmX, item.image.height() * deviceDpmY / dpmY);
        painter->save();
        painter->setClipRect(target, Qt::IntersectClip);
        painter->drawImage(QRectF(target.topLeft(), size), item.image);
        painter->restore();
        break;
    }
    }
}

void paintRichText(const PagePrimitive& item, const QRectF& target, QPainter* painter) {
    QTextDocument doc;
    // Laying out against the target device makes the font metrics match the page, not the screen;
    // a zero margin starts the text at the box's corner and the text width makes it wrap at the
    // box's width.
    doc.documentLayout()->setPaintDevice(painter->device());
    doc.setDefaultFont(item.font);
    doc.setDocumentMargin(0);
    doc.setHtml(item.text);
    doc.setTextWidth(target.width());
    painter->save();
    // Drawing is translated to the box's corner and clipped to the box, so text longer than the
    // box is cut off.
    painter->translate(target.topLeft());
    const QRectF clip(0, 0, target.width(), target.height());
    painter->setClipRect(clip, Qt::IntersectClip);
    doc.drawContents(painter, clip);
    painter->restore();
}

} // namespace

void paint(const ReportPage& page, QPainter* painter) {
    const Scale s{painter->device()->logicalDpiX() / TwipsPerInch,
                  painter->device()->logicalDpiY() / TwipsPerInch};
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const PagePrimitive& item : page.items) {
        const QRectF r = s.rect(item.rect);
        switch (item.kind) {
        case PagePrimitive::Kind::Text:
            // Text scales its own geometry, so it receives the two factors rather than the scaled
            // rectangle.
            PaintLaidOutText(item, painter, s.x, s.y);
            break;
        case PagePrimitive::Kind::Line:
            painter->setPen(outline(item, s));
            // A line is drawn from its own endpoints; its rect is not used here.
            painter->drawLine(QLineF(s.point(item.line.p1()), s.point(item.line.p2())));
            break;
        case PagePrimitive::Kind::Rect:
        case PagePrimitive::Kind::Ellipse:
            painter->setPen(outline(item, s));
            painter->setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            if (item.kind == PagePrimitive::Kind::Rect)
                painter->drawRect(r);
            else
                painter->drawEllipse(r);
            // The brush is reset so that a later shape without a fill does not inherit this one's.
            painter->setBrush(Qt::NoBrush);
            break;
        case PagePrimitive::Kind::Image:
            paintImage(item, r, painter);
            break;
        case PagePrimitive::Kind::RichText:
            paintRichText(item, r, painter);
            break;
        }
    }
    painter->restore();
}
