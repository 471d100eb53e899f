#include "reports/rptSpielberichtSpielerQuenz.h"

// Names the player list of the sponsor layout and hands Layout::Sponsor to its base.
rptSpielberichtSpielerQuenz::rptSpielberichtSpielerQuenz(QObject* parent)
    : GameReportPlayerList(QStringLiteral("rptSpielberichtSpielerQuenz"), Layout::Sponsor, parent) {}
