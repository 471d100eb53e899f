/*
 * Splits a name such as "name(3)" into an objectName and a control-array index, then gives the
 * focus to the first matching child, but only if it is visible and enabled.
 */
#include "ui/main/ControlFocus.h"

#include <QRegularExpression>
#include <QVariant>
#include <QWidget>

void FocusControlNamed(QWidget* window, const QString& sName) {
    if (!window)
        return;
    QString name = sName;
    int index = -1;
    static const QRegularExpression member(QStringLiteral("^(\\w+)\\((\\d+)\\)$"));
    if (const auto m = member.match(sName); m.hasMatch()) {
        name = m.captured(1);
        index = m.captured(2).toInt();
    }
    for (QWidget* w : window->findChildren<QWidget*>(name)) {
        if (index >= 0 && w->property("Index").toInt() != index)
            continue;
        if (w->isVisible() && w->isEnabled()) {
            window->activateWindow();
            w->setFocus(Qt::OtherFocusReason);
        }
        // The first match ends the search even when it cannot take the focus.
        return;
    }
}
