/*
 * Paints a status light. Each setter stores its value and schedules a repaint. The caption setter
 * also requests a new layout, because a rounded rectangle's size hint follows the caption's width.
 * paintEvent fills and outlines one path and draws the caption centred over the whole widget.
 */
#include "ui/main/StatusLight.h"

#include <QPainter>
#include <QPainterPath>

StatusLight::StatusLight(Shape shape, QWidget* parent) : QWidget(parent), mShape(shape) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void StatusLight::setFillColor(const QColor& c) {
    mFill = c;
    update();
}

void StatusLight::setBorderColor(const QColor& c) {
    mBorder = c;
    update();
}

void StatusLight::setBorderStyle(BorderStyle s) {
    mBorderStyle = s;
    update();
}

void StatusLight::setTextColor(const QColor& c) {
    mText = c;
    update();
}

void StatusLight::setCaption(const QString& s) {
    mCaption = s;
    updateGeometry();
    update();
}

QSize StatusLight::sizeHint() const {
    // Height is the font's line height plus 8. E.g. a 16-pixel line gives circles of 24 by 24 and
    // ovals of 36 by 24, while rounded rectangles take the caption's width plus 16.
    const int h = fontMetrics().height() + 8;
    switch (mShape) {
    case Shape::Circle:
        return {h, h};
    case Shape::Oval:
        return {h * 3 / 2, h};
    case Shape::RoundedRectangle:
        break;
    }
    return {fontMetrics().horizontalAdvance(mCaption) + 16, h};
}

void StatusLight::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel so the 1-pixel border stays inside the widget.
    QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (mShape == Shape::Circle) {
        const qreal d = std::min(r.width(), r.height());
        r = QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
    }
    QPainterPath path;
    if (mShape == Shape::RoundedRectangle)
        path.addRoundedRect(r, r.height() / 3, r.height() / 3);
    else
        path.addEllipse(r);
    p.fillPath(path, mFill);
    QPen pen(mBorder, 1, mBorderStyle == Dotted ? Qt::DotLine : Qt::SolidLine);
    p.setPen(pen);
    p.drawPath(path);
    if (!mCaption.isEmpty()) {
        p.setPen(mText);
        p.drawText(rect(), Qt::AlignCenter, mCaption);
    }
}
