/*
 * Draws the main window's icons at run time with QPainter. Each picture is a function that paints
 * on the grid; drawn runs it on a transparent pixmap and wraps the result in a QIcon. The numbered
 * image-list pictures sit in a static table of lambdas that imlIcons reaches after its range
 * check. ButtonIcon builds each button picture in a switch. Shared helpers supply the pen style,
 * the colours and recurring shapes such as arrows, stopwatches and flags.
 */
#include "ui/main/MainIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <cmath>
#include <functional>

namespace {

// Every picture is drawn on a 32 x 32 grid and scaled by the icon engine.
QIcon drawn(const std::function<void(QPainter&)>& draw) {
    // A new pixmap's content is undefined, so it is filled transparent before painting to keep the
    // area around each shape see-through.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    // Painting ends before the pixmap is handed to QIcon, so the painter is no longer active on
    // it.
    p.end();
    return QIcon(pm);
}

// Round caps and joins soften stroke ends and corners at icon size; the default width of 2.5 is in
// units of the 32-unit grid.
QPen pen(const QColor& c, qreal width = 2.5) {
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

const QColor kInk(0x30, 0x30, 0x30);
const QColor kBlue(0x2a, 0x6f, 0xc9);
const QColor kGreen(0x2e, 0x9e, 0x44);
const QColor kRed(0xd2, 0x3a, 0x2e);
const QColor kOrange(0xe8, 0x8a, 0x1a);
const QColor kYellow(0xf2, 0xc2, 0x3c);
const QColor kGrey(0x90, 0x90, 0x90);

// The shaft is drawn first, then a filled head. u is the unit vector from from to to and n is its
// perpendicular, so the tip lies 2 units past to and the base corners lie 7 back and 6 to each
// side. E.g. from (16,3) to (16,21): u is (0,1) and n is (-1,0), giving the tip (16,23) and
// corners (10,14) and (22,14). from and to must differ, because len is the divisor.
void arrow(QPainter& p, QPointF from, QPointF to, const QColor& c) {
    p.setPen(pen(c, 3));
    p.drawLine(from, to);
    const QPointF d = to - from;
    const qreal len = std::hypot(d.x(), d.y());
    const QPointF u = d / len, n(-u.y(), u.x());
    p.setBrush(c);
    p.drawPolygon(QPolygonF({to + u * 2, to - u * 7 + n * 6, to - u * 7 - n * 6}));
}

// A white dial centred low at (16,18) with a stem and crown above it; the accent colours only the
// two hands, which is all that tells the clock-switch pictures apart.
void stopwatch(QPainter& p, const QColor& accent) {
    p.setPen(pen(kInk));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 18), 11, 11);
    p.drawLine(QPointF(16, 7), QPointF(16, 3));
    p.drawLine(QPointF(12, 3), QPointF(20, 3));
    p.setPen(pen(accent, 3));
    p.drawLine(QPointF(16, 18), QPointF(16, 11));
    p.drawLine(QPointF(16, 18), QPointF(21, 21));
}

void clockFace(QPainter& p) {
    p.setPen(pen(kInk));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 16), 12, 12);
    p.drawLine(QPointF(16, 16), QPointF(16, 8));
    p.drawLine(QPointF(16, 16), QPointF(22, 16));
}

// Draws count strokes 7 units apart from y 9, each running from x left to 27; three strokes sit at
// y 9, 16 and 23.
void lines(QPainter& p, const QColor& c, int count, qreal left) {
    p.setPen(pen(c, 3));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(left, 9 + i * 7), QPointF(27, 9 + i * 7));
}

// A pole at x 8 with a triangular cloth; only the cloth colour separates the no-protest and
// protest pictures.
void flag(QPainter& p, const QColor& cloth) {
    p.setPen(pen(kInk));
    p.drawLine(QPointF(8, 4), QPointF(8, 29));
    p.setBrush(cloth);
    p.drawPolygon(QPolygonF({QPointF(8, 5), QPointF(26, 9), QPointF(8, 17)}));
}

// The table is built once, on the first call. Slot 0 draws nothing, so each picture number equals
// its index. n is used unchecked, so only 0 to 23 may be passed.
const std::function<void(QPainter&)>& picture(int n) {
    static const std::function<void(QPainter&)> pictures[] = {
        [](QPainter&) {},
        [](QPainter& p) { // 1 open
            p.setPen(pen(kInk, 1.5));
            p.setBrush(kYellow);
            p.drawPolygon(QPolygonF({QPointF(3, 8), QPointF(12, 8), QPointF(15, 11), QPointF(29, 11),
                                     QPointF(29, 26), QPointF(3, 26)}));
        },
        [](QPainter& p) { // 2 save
            p.setPen(pen(kInk, 1.5));
            p.setBrush(kBlue);
            p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(9, 5, 14, 8));
            p.drawRect(QRectF(8, 18, 16, 9));
        },
        [](QPainter& p) { // 3 print
            p.setPen(pen(kInk, 1.5));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(9, 3, 14, 10));
            p.setBrush(kGrey);
            p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(9, 19, 14, 10));
        },
        [](QPainter& p) { // 4 player definition
            p.setPen(Qt::NoPen);
            p.setBrush(kGreen);
            p.drawEllipse(QPointF(16, 10), 6, 6);
            p.drawRoundedRect(QRectF(6, 18, 20, 11), 5, 5);
        },
        [](QPainter& p) { // 5 download
            arrow(p, QPointF(16, 3), QPointF(16, 21), kGreen);
            p.setPen(pen(kInk, 3));
            p.drawLine(QPointF(5, 28), QPointF(27, 28));
        },
        [](QPainter& p) { // 6 server update
            p.setPen(pen(kBlue, 2));
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(16, 16), 12, 12);
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(16, 16), 5, 12);
            p.drawLine(QPointF(4, 16), QPointF(28, 16));
        },
        [](QPainter& p) { // 7 transfer
            arrow(p, QPointF(10, 28), QPointF(10, 6), kOrange);
            arrow(p, QPointF(22, 4), QPointF(22, 26), kBlue);
        },
        [](QPainter& p) { // 8 countdown
            p.setPen(pen(kInk));
            p.setBrush(kYellow);
            // The outline passes through (16,16) twice, so it closes as two triangles meeting at
            // the centre.
            p.drawPolygon(QPolygonF({QPointF(8, 4), QPointF(24, 4), QPointF(16, 16), QPointF(24, 28),
                                     QPointF(8, 28), QPointF(16, 16)}));
        },
        [](QPainter& p) { clockFace(p); }, // 9 absolute time
        [](QPainter& p) {                  // 10 statistics
            p.setPen(Qt::NoPen);
            p.setBrush(kBlue);
            p.drawRect(QRectF(5, 16, 6, 12));
            p.drawRect(QRectF(13, 8, 6, 20));
            p.drawRect(QRectF(21, 12, 6, 16));
        },
        [](QPainter& p) { // 11 player list
            lines(p, kInk, 3, 12);
            p.setPen(Qt::NoPen);
            p.setBrush(kGreen);
            for (int i = 0; i < 3; ++i)
                p.drawEllipse(QPointF(6, 9 + i * 7), 2.5, 2.5);
        },
        [](QPainter& p) { // 12 data check
            p.setPen(pen(kInk, 1.5));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4, 4, 24, 24));
            p.setPen(pen(kGreen, 3.5));
            p.drawPolyline(QPolygonF({QPointF(9, 16), QPointF(14, 22), QPointF(24, 9)}));
        },
        [](QPainter& p) { // 13 home page
            p.setPen(pen(kInk, 1.5));
            p.setBrush(kRed);
            p.drawPolygon(QPolygonF({QPointF(3, 16), QPointF(16, 4), QPointF(29, 16)}));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(7, 16, 18, 12));
        },
        [](QPainter& p) { flag(p, Qt::white); }, // 14 no protest
        [](QPainter& p) { flag(p, kRed); },      // 15 protest
        [](QPainter& p) {                        // 16 media sheet
            p.setPen(pen(kInk, 1.5));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(5, 3, 22, 26));
            p.setBrush(kBlue);
            p.drawRect(QRectF(9, 7, 7, 6));
            p.setPen(pen(kInk, 1.5));
            for (int y : {17, 21, 25})
                p.drawLine(QPointF(9, y), QPointF(23, y));
        },
        [](QPainter& p) { // 17 community
            p.setPen(pen(kInk, 1.5));
            p.setBrush(kBlue);
            p.drawRoundedRect(QRectF(2, 4, 19, 13), 4, 4);
            p.setBrush(kOrange);
            p.drawRoundedRect(QRectF(11, 14, 19, 13), 4, 4);
        },
        [](QPainter& p) { stopwatch(p, kGrey); }, // 18 clock switch, start/stop
        [](QPainter& p) {                         // 19 clock details
            stopwatch(p, kBlue);
            p.setPen(pen(kBlue, 2));
            p.drawLine(QPointF(24, 27), QPointF(30, 27));
        },
        [](QPainter& p) { // 20 spare
            p.setPen(Qt::NoPen);
            p.setBrush(kGrey);
            p.drawEllipse(QPointF(16, 16), 6, 6);
        },
        [](QPainter& p) { stopwatch(p, kGreen); },  // 21 clock switch, start/stop sent live
        [](QPainter& p) { stopwatch(p, kOrange); }, // 22 clock switch, incidents
        [](QPainter& p) { stopwatch(p, kRed); },    // 23 clock switch, incidents sent live
    };
    return pictures[n];
}

} // namespace

QIcon imlIcons(int n) {
    // Numbers outside 1 to 23, 0 included, give a null QIcon rather than the empty picture of slot
    // 0.
    if (n < 1 || n > 23)
        return QIcon();
    return drawn(picture(n));
}

QIcon ButtonIcon(ButtonPicture which) {
    switch (which) {
    case ButtonPicture::Reload:
        return drawn([](QPainter& p) {
            p.setPen(pen(kBlue, 3));
            // Angles count in sixteenths of a degree: the arc starts at 60 degrees and sweeps 280
            // counter-clockwise. This leaves an 80-degree gap around the right side, where the
            // arrowhead is drawn.
            p.drawArc(QRectF(6, 6, 20, 20), 60 * 16, 280 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(kBlue);
            p.drawPolygon(QPolygonF({QPointF(19, 2), QPointF(27, 8), QPointF(18, 12)}));
        });
    case ButtonPicture::Lines:
        return drawn([](QPainter& p) {
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 3; ++i) {
                p.setBrush(i == 1 ? kGreen : kBlue);
                p.drawRoundedRect(QRectF(4, 5 + i * 8, 24, 6), 3, 3);
            }
        });
    case ButtonPicture::Goal:
        return drawn([](QPainter& p) {
            p.setPen(pen(kRed, 2.5));
            p.drawPolyline(QPolygonF({QPointF(5, 26), QPointF(5, 8), QPointF(27, 8), QPointF(27, 26)}));
            p.setPen(pen(kGrey, 1));
            for (int x : {10, 16, 22})
                p.drawLine(QPointF(x, 9), QPointF(x, 25));
            for (int y : {14, 20})
                p.drawLine(QPointF(6, y), QPointF(26, y));
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            p.drawEllipse(QRectF(11, 24, 10, 5));
        });
    case ButtonPicture::Foul:
        return drawn([](QPainter& p) {
            p.setPen(pen(kInk, 1.5));
            p.setBrush(kYellow);
            p.drawPolygon(QPolygonF({QPointF(16, 3), QPointF(30, 28), QPointF(2, 28)}));
            p.setPen(pen(kInk, 3));
            p.drawLine(QPointF(16, 11), QPointF(16, 19));
            // With the round cap of the 3-wide pen, the point shows as the exclamation mark's dot.
            p.drawPoint(QPointF(16, 24));
        });
    case ButtonPicture::GoalieChange:
        return drawn([](QPainter& p) {
            arrow(p, QPointF(4, 11), QPointF(26, 11), kBlue);
            arrow(p, QPointF(28, 22), QPointF(6, 22), kGreen);
        });
    case ButtonPicture::Highlight:
        return drawn([](QPainter& p) {
            QPolygonF star;
            for (int i = 0; i < 10; ++i) {
                // Ten points alternate between radius 14 for even i and 6 for odd i, 36 degrees
                // apart, around (16,17). They start straight up at minus 90 degrees, so i 0 gives
                // the top tip (16,3).
                const qreal r = i % 2 ? 6 : 14, a = M_PI / 5 * i - M_PI / 2;
                star << QPointF(16 + r * std::cos(a), 17 + r * std::sin(a));
            }
            p.setPen(pen(kInk, 1.5));
            p.setBrush(kYellow);
            p.drawPolygon(star);
        });
    }
    // Reached only for a value outside the six enumerators, such as one cast from an integer.
    return QIcon();
}
