#pragma once
// The club part of the game report's layout before 2007.
#include "reports/GameReportClub.h"

class rptSpielberichtClub : public GameReportClub {
    Q_OBJECT
public:
    explicit rptSpielberichtClub(QObject* parent = nullptr);

protected:
    std::shared_ptr<ActiveReport> NewPlayerList() const override;
    std::shared_ptr<ActiveReport> NewGoalList() const override;
    std::shared_ptr<ActiveReport> NewPenaltyList() const override;
};
