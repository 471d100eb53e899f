/*
 * Names the penalty list of the sponsor layout and hands Layout::Sponsor to its base.
 */
#include "reports/rptSpielberichtStrafenQuenz.h"

rptSpielberichtStrafenQuenz::rptSpielberichtStrafenQuenz(QObject* parent)
    : GameReportPenaltyList(QStringLiteral("rptSpielberichtStrafenQuenz"), Layout::Sponsor, parent) {}
