/*
 * Builds the dialog's widgets in code and wires its two buttons. Each button stores its answer in
 * mlGameNr before closing the dialog, so the caller reads the answer after the dialog returns.
 */
#include "exchange/GameSearchStandIn.h"

#include "core/Localisation.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmSpielSuchen::frmSpielSuchen(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSpielSuchen"));
    setWindowTitle(LoadResString(2700));
    txtLeitzahl = new QLineEdit(this);
    txtLeitzahl->setObjectName(QStringLiteral("txtLeitzahl"));
    cmdOK = new QPushButton(LoadResString(2717), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(LoadResString(2718), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtLeitzahl);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, [this]() {
        // An entry of only spaces counts as empty and gives "-1", the same value the caller sees
        // after Cancel.
        mlGameNr =
            txtLeitzahl->text().trimmed().isEmpty() ? QStringLiteral("-1") : txtLeitzahl->text().trimmed();
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this]() {
        mlGameNr = QStringLiteral("-1");
        reject();
    });
}
