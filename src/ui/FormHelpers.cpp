#include "ui/FormHelpers.h"

#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/VbHelpers.h"
#include "db/cDB.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>

namespace {
// Sized to its contents, centred across the screen, its top at the given share of the free height.
void PlaceAtHeight(QWidget* window, int numerator, int denominator) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect avail = screen->availableGeometry();
    window->adjustSize();
    // The frame, once the window has one, is part of what is placed.
    const QSize size = window->frameGeometry().size();
    window->move(avail.x() + (avail.width() - size.width()) / 2,
                 avail.y() + (avail.height() - size.height()) * numerator / denominator);
}
} // namespace

void PlaceOnScreen(QWidget* window) {
    PlaceAtHeight(window, 2, 5);
}

void CentreOnScreen(QWidget* window) {
    PlaceAtHeight(window, 1, 2);
}

QString LiteralCaption(const QString& text) {
    return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void MsgNotInRange(const QString& typed, const QString& name, qint64 lowest, qint64 highest) {
    MsgBox(LoadResString(21740)
               .replace(QStringLiteral("{0}"), typed)
               .replace(QStringLiteral("{1}"), name)
               .replace(QStringLiteral("{2}"), QString::number(lowest))
               .replace(QStringLiteral("{3}"), QString::number(highest)),
           vbExclamation);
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
