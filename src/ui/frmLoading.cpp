#include "ui/frmLoading.h"

#include "core/Localisation.h"
#include "ui/FormHelpers.h"
#include "ui/LoadResStrings.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

frmLoading::frmLoading(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::Tool) {
    setObjectName(QStringLiteral("frmLoading"));
    setProperty("Tag", QStringLiteral("2900"));
    // The progress window never takes the keyboard: the focus stays where the scorer left it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    lblTitel = NewControl<QLabel>(this, "lblTitel", 2900);
    barLoading = NewControl<QProgressBar>(this, "barLoading");
    barLoading->setRange(0, 100);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitel);
    layout->addWidget(barLoading);
    setMinimumWidth(360);
    Vellacor_lib::LoadResStrings(this);
}

bool frmLoading::event(QEvent* e) {
    // Every later paint of the window comes as an update request to it (a window system's exposure paints
    // without one).
    if (m_paintedOnce && m_painted && e->type() == QEvent::UpdateRequest)
        return true;
    return QDialog::event(e);
}

void frmLoading::showEvent(QShowEvent* e) {
    m_painted = false;
    QDialog::showEvent(e);
}

void frmLoading::paintEvent(QPaintEvent* e) {
    m_painted = true;
    QDialog::paintEvent(e);
}

frmLoading& LoadingForm() {
    static frmLoading* form = nullptr;
    if (!form)
        form = new frmLoading;
    return *form;
}
