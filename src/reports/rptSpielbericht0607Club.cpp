/*
 * Binds the club part of the layout from 2007 to that layout's own sub-reports. The base is built
 * with Layout::From2007, and the three factory overrides each return a new player, goal or penalty
 * list of the same layout through NewReport.
 */
#include "reports/rptSpielbericht0607Club.h"

#include "reports/rptSpielbericht0607Spieler.h"
#include "reports/rptSpielbericht0607Strafen.h"
#include "reports/rptSpielbericht0607Tore.h"

rptSpielbericht0607Club::rptSpielbericht0607Club(QObject* parent)
    : GameReportClub(QStringLiteral("rptSpielbericht0607Club"), Layout::From2007, parent) {}

std::shared_ptr<ActiveReport> rptSpielbericht0607Club::NewPlayerList() const {
    return NewReport<rptSpielbericht0607Spieler>();
}

std::shared_ptr<ActiveReport> rptSpielbericht0607Club::NewGoalList() const {
    return NewReport<rptSpielbericht0607Tore>();
}

std::shared_ptr<ActiveReport> rptSpielbericht0607Club::NewPenaltyList() const {
    return NewReport<rptSpielbericht0607Strafen>();
}
