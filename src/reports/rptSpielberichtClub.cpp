/*
 * Binds the club part of the layout before 2007 to that layout's own sub-reports. The base is
 * built with Layout::Base, and each factory override returns a new player, goal or penalty list of
 * that layout.
 */
#include "reports/rptSpielberichtClub.h"

#include "reports/rptSpielberichtSpieler.h"
#include "reports/rptSpielberichtStrafen.h"
#include "reports/rptSpielberichtTore.h"

rptSpielberichtClub::rptSpielberichtClub(QObject* parent)
    : GameReportClub(QStringLiteral("rptSpielberichtClub"), Layout::Base, parent) {}

std::shared_ptr<ActiveReport> rptSpielberichtClub::NewPlayerList() const {
    return NewReport<rptSpielberichtSpieler>();
}

std::shared_ptr<ActiveReport> rptSpielberichtClub::NewGoalList() const {
    return NewReport<rptSpielberichtTore>();
}

std::shared_ptr<ActiveReport> rptSpielberichtClub::NewPenaltyList() const {
    return NewReport<rptSpielberichtStrafen>();
}
