/*
 * Names the goal list of the sponsor layout and hands Layout::Sponsor to its base.
 */
#include "reports/rptSpielberichtToreQuenz.h"

rptSpielberichtToreQuenz::rptSpielberichtToreQuenz(QObject* parent)
    : GameReportGoalList(QStringLiteral("rptSpielberichtToreQuenz"), Layout::Sponsor, parent) {}
