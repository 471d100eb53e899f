/*
 * Builds the two-button question window: an icon, a wrapping text and two buttons that start as
 * "Yes" and "No". Form_Load localises the window and resets BtnClicked to 0, so a reused window
 * starts with no answer; callers run Form_Load, then exec, then read BtnClicked.
 */
#include "app/frmDialog.h"

#include "core/Localisation.h"
#include "ui/FormHelpers.h"
#include "ui/LoadResStrings.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

frmDialog::frmDialog(QWidget* parent) : QDialog(parent, FixedDialogFlags) {
    setObjectName(QStringLiteral("frmDialog"));
    Picture1 = NewControl<QLabel>(this, "Picture1");
    Picture1->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    lblText = NewControl<QLabel>(this, "lblText");
    lblText->setWordWrap(true);
    btnOne = NewControl<QPushButton>(this, "btnOne");
    btnOne->setText(QStringLiteral("Yes"));
    btnTwo = NewControl<QPushButton>(this, "btnTwo");
    btnTwo->setText(QStringLiteral("No"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(Picture1, 0, 0, Qt::AlignTop);
    grid->addWidget(lblText, 0, 1, 1, 2);
    grid->addWidget(btnOne, 1, 1);
    grid->addWidget(btnTwo, 1, 2);
    // Both buttons accept rather than reject, so exec's return value cannot tell them apart; only
    // BtnClicked does.
    connect(btnOne, &QPushButton::clicked, this, [this]() {
        BtnClicked = 1;
        accept();
    });
    connect(btnTwo, &QPushButton::clicked, this, [this]() {
        BtnClicked = 2;
        accept();
    });
}

void frmDialog::Form_Load() {
    Vellacor_lib::LoadResStrings(this);
    BtnClicked = 0;
}
