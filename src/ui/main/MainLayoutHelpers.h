#pragma once
// Small builders of the main window's controls, shared by the files that lay out its areas.
#include "ui/FormHelpers.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace MainLayout {

// A member of a control array: one objectName for all, the index in the property "Index".
template <typename W> W* NewIndexed(QWidget* parent, const char* name, int index, int tag = 0) {
    W* w = NewControl<W>(parent, name, tag);
    w->setProperty("Index", index);
    return w;
}

inline QLabel* fieldLabel(QWidget* parent, const char* name, int tag) {
    return NewControl<QLabel>(parent, name, tag);
}

inline QLineEdit* textBox(QWidget* parent, const char* name, bool readOnly = false) {
    auto* box = NewControl<QLineEdit>(parent, name);
    box->setReadOnly(readOnly);
    return box;
}

inline QPushButton* iconButton(QWidget* parent, const char* name, const QIcon& icon) {
    auto* button = NewControl<QPushButton>(parent, name);
    button->setIcon(icon);
    button->setIconSize(QSize(18, 18));
    return button;
}

} // namespace MainLayout
