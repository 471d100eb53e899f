/*
 * Centres the window horizontally on the primary screen's free area and places it two fifths down,
 * after fitting its size.
 */
#include "app/FormHelpers.h"

#include <QGuiApplication>
#include <QScreen>

void PlaceOnScreen(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect avail = screen->availableGeometry();
    window->adjustSize();
    window->move(avail.x() + (avail.width() - window->width()) / 2,
                 avail.y() + (avail.height() - window->height()) * 2 / 5);
}
