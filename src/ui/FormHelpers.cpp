#include "ui/FormHelpers.h"

#include "core/VbHelpers.h"
#include "db/cDB.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>

void PlaceOnScreen(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect avail = screen->availableGeometry();
    window->adjustSize();
    window->move(avail.x() + (avail.width() - window->width()) / 2,
                 avail.y() + (avail.height() - window->height()) * 2 / 5);
}

void SetToolbarFlat(QToolBar* toolbar, bool flat) {
    if (!toolbar)
        return;
    // Qt toolbars are flat by nature; the raised look is a frame around the buttons.
    toolbar->setStyleSheet(flat ? QString()
                                : QStringLiteral("QToolButton { border: 1px outset palette(mid); }"));
    toolbar->update();
}

void FillClubList(QComboBox* combo, qint32 clubCode) {
    combo->clear();
    int current = -1;
    try {
        ScopedRecordset rs(QStringLiteral("SELECT * FROM tbClub WHERE DEL <> 1 ORDER BY Name"));
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant name = rs.GetField(QStringLiteral("Name"));
            const qint32 nr = Vb::CLng(rs.GetField(QStringLiteral("Nr")));
            combo->addItem(Vb::IsNull(name) ? QString() : name.toString(), nr);
            if (nr == clubCode && current < 0)
                current = combo->count() - 1;
        }
    } catch (...) {
        // The first row added became the chosen one by itself.
        combo->setCurrentIndex(current);
        throw;
    }
    combo->setCurrentIndex(current);
}

Hourglass::Hourglass() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        mShown = true;
    }
}

Hourglass::~Hourglass() {
    if (mShown)
        QGuiApplication::restoreOverrideCursor();
}
