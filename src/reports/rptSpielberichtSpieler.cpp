#include "reports/rptSpielberichtSpieler.h"

// Names the player list of the layout before 2007 and hands Layout::Base to its base.
rptSpielberichtSpieler::rptSpielberichtSpieler(QObject* parent)
    : GameReportPlayerList(QStringLiteral("rptSpielberichtSpieler"), Layout::Base, parent) {}
