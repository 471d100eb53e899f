#include "app/frmDialog.h"

#include "app/Localisation.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

frmDialog::frmDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmDialog"));
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    lblText = new QLabel(this);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setWordWrap(true);
    btnOne = new QPushButton(QStringLiteral("Yes"), this);
    btnOne->setObjectName(QStringLiteral("btnOne"));
    btnTwo = new QPushButton(QStringLiteral("No"), this);
    btnTwo->setObjectName(QStringLiteral("btnTwo"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(Picture1, 0, 0, Qt::AlignTop);
    grid->addWidget(lblText, 0, 1, 1, 2);
    grid->addWidget(btnOne, 1, 1);
    grid->addWidget(btnTwo, 1, 2);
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
