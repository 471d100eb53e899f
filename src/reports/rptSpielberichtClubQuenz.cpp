/*
 * Binds the club part of the sponsor layout to the sponsor's own sub-reports. The base is built
 * with Layout::Sponsor, and each factory override returns a new player, goal or penalty list of
 * that layout through NewReport.
 */
#include "reports/rptSpielberichtClubQuenz.h"

#include "reports/rptSpielberichtSpielerQuenz.h"
#include "reports/rptSpielberichtStrafenQuenz.h"
#include "reports/rptSpielberichtToreQuenz.h"

rptSpielberichtClubQuenz::rptSpielberichtClubQuenz(QObject* parent)
    : GameReportClub(QStringLiteral("rptSpielberichtClubQuenz"), Layout::Sponsor, parent) {}

std::shared_ptr<ActiveReport> rptSpielberichtClubQuenz::NewPlayerList() const {
    return NewReport<rptSpielberichtSpielerQuenz>();
}

std::shared_ptr<ActiveReport> rptSpielberichtClubQuenz::NewGoalList() const {
    return NewReport<rptSpielberichtToreQuenz>();
}

std::shared_ptr<ActiveReport> rptSpielberichtClubQuenz::NewPenaltyList() const {
    return NewReport<rptSpielberichtStrafenQuenz>();
}
