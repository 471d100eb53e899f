/*
 * Builds a small OK and Cancel box with the buttons right-aligned by a stretch. Each button
 * records the choice in mbIsOk and then closes the dialog; Form_Load names the side in the
 * caption.
 */
#include "ui/lineup/LineupStandIn.h"

#include "core/Localisation.h"
#include "model/cMatch.h"

#include <QHBoxLayout>
#include <QPushButton>

LineupStandIn::LineupStandIn(const char* objectName, QWidget* parent) : QDialog(parent) {
    setObjectName(QString::fromLatin1(objectName));
    cmdOK = new QPushButton(LoadResString(2717), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(LoadResString(2718), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* layout = new QHBoxLayout(this);
    layout->addStretch();
    layout->addWidget(cmdOK);
    layout->addWidget(cmdCancel);
    // mbIsOk is set before accept, so it already holds the answer when exec returns.
    connect(cmdOK, &QPushButton::clicked, this, [this]() {
        mbIsOk = true;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this]() {
        mbIsOk = false;
        reject();
    });
}

void LineupStandIn::Form_Load() {
    // mfTeam true shows the home team's name, false the guest team's name.
    setWindowTitle(mfTeam ? CurrentMatch().HeimName() : CurrentMatch().GastName());
}
