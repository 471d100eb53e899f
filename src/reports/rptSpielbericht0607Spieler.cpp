/*
 * Names the player list of the layout from 2007 and hands Layout::From2007 to its base.
 */
#include "reports/rptSpielbericht0607Spieler.h"

rptSpielbericht0607Spieler::rptSpielbericht0607Spieler(QObject* parent)
    : GameReportPlayerList(QStringLiteral("rptSpielbericht0607Spieler"), Layout::From2007, parent) {}
