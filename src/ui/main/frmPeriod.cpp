/*
 * Asks for a period number in a fixed-size modal dialog. Two label pairs at the top show the
 * period by game state and the previous period, a group box holds the period edit (preset to 1)
 * with a red, wrapping error line under it, and OK and Cancel sit at the bottom right. The caller
 * runs Form_Load before showing the dialog: Form_Load sets the texts, places the dialog and arms
 * the flag that lets showEvent clear IsCanceled once.
 */
#include "ui/main/frmPeriod.h"

#include "core/Localisation.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Creates an empty label owned by parent and gives it the object name; the caller sets any text
// later.
QLabel* NamedLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}
} // namespace

frmPeriod::frmPeriod(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPeriod"));
    // CustomizeWindowHint keeps only the listed title and close-button decorations, so there is no
    // minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);
    // 5655 x 2730 twips.
    setFixedSize(377, 182);

    lblPeriodByGameState = NamedLabel(this, "lblPeriodByGameState");
    lblPeriodByGameStateValue = NamedLabel(this, "lblPeriodByGameStateValue");
    lblPreviousPeriod = NamedLabel(this, "lblPreviousPeriod");
    lblPreviousPeriodValue = NamedLabel(this, "lblPreviousPeriodValue");
    // The period edit and the error line are children of the group box, so they are laid out in
    // its own grid.
    framePeriod = new QGroupBox(this);
    framePeriod->setObjectName(QStringLiteral("framePeriod"));
    lblPreferdPeriod = NamedLabel(framePeriod, "lblPreferdPeriod");
    txtPeriod = new QLineEdit(QStringLiteral("1"), framePeriod);
    txtPeriod->setObjectName(QStringLiteral("txtPeriod"));
    lblError = NamedLabel(framePeriod, "lblError");
    lblError->setStyleSheet(QStringLiteral("color: #C00000;"));
    lblError->setWordWrap(true);
    cmdOk = new QPushButton(this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    // As the default button, OK takes Enter pressed in the period edit; Cancel never becomes
    // default when it gets focus.
    cmdOk->setDefault(true);
    cmdOk->setAutoDefault(true);
    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto* top = new QGridLayout;
    top->addWidget(lblPeriodByGameState, 0, 0);
    top->addWidget(lblPeriodByGameStateValue, 0, 1);
    top->addWidget(lblPreviousPeriod, 1, 0);
    top->addWidget(lblPreviousPeriodValue, 1, 1);
    // Only the value column stretches, so the captions keep their width when the texts change.
    top->setColumnStretch(1, 1);
    auto* frame = new QGridLayout(framePeriod);
    frame->addWidget(lblPreferdPeriod, 0, 0);
    frame->addWidget(txtPeriod, 0, 1);
    // The error line spans both columns under the edit, so a long message wraps across the full
    // frame width.
    frame->addWidget(lblError, 1, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(framePeriod);
    all->addLayout(buttons);

    connect(cmdOk, &QPushButton::clicked, this, &frmPeriod::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPeriod::cmdCancel_Click);
}

void frmPeriod::Form_Load() {
    setWindowTitle(LoadResString(10646));
    lblPeriodByGameState->setText(LoadResString(10647) + QStringLiteral(": "));
    lblPreviousPeriod->setText(LoadResString(10644) + QStringLiteral(": "));
    lblPreferdPeriod->setText(LoadResString(10645));
    cmdOk->setText(LoadResString(2717));
    cmdCancel->setText(LoadResString(2718));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Example on a 1920x1080 screen at 0,0: x = (1920 - 377) / 2 = 771, y = (1080 - 182) * 2 /
        // 5 = 359, so the dialog sits slightly above centre.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) * 2 / 5);
    }
    mbFirstPaint = true;
}

// IsCanceled is reset when the dialog first shows after loading, not at every question.
void frmPeriod::showEvent(QShowEvent* event) {
    if (mbFirstPaint) {
        mbFirstPaint = false;
        IsCanceled = false;
    }
    QDialog::showEvent(event);
}

void frmPeriod::cmdOk_Click() {
    // Hiding first, then done(Accepted), ends a running exec() with Accepted while txtPeriod keeps
    // what was typed.
    hide();
    done(Accepted);
}

void frmPeriod::cmdCancel_Click() {
    // An emptied txtPeriod lets a caller that reads only the text tell a cancel apart from an
    // answer.
    txtPeriod->setText(QString());
    IsCanceled = true;
    hide();
    done(Rejected);
}

// Esc.
void frmPeriod::reject() {
    // Esc goes through the same path as the Cancel button, so both empty the text, set IsCanceled
    // and end with Rejected.
    cmdCancel_Click();
}

void frmPeriod::closeEvent(QCloseEvent* event) {
    // The close box clears the text and sets the flag like Cancel, but leaves closing to the base
    // class instead of calling done.
    txtPeriod->setText(QString());
    IsCanceled = true;
    QDialog::closeEvent(event);
}
