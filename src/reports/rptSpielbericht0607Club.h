#pragma once
// The club part of the game report's layout from 2007; the main report also writes the team number into
// txtTeam.
#include "reports/GameReportClub.h"

class rptSpielbericht0607Club : public GameReportClub {
    Q_OBJECT
public:
    explicit rptSpielbericht0607Club(QObject* parent = nullptr);

protected:
    std::shared_ptr<ActiveReport> NewPlayerList() const override;
    std::shared_ptr<ActiveReport> NewGoalList() const override;
    std::shared_ptr<ActiveReport> NewPenaltyList() const override;
};
