#pragma once
// The club part of the game report's sponsor layout, with the side's shots on goal on the last page.
#include "reports/GameReportClub.h"

class rptSpielberichtClubQuenz : public GameReportClub {
    Q_OBJECT
public:
    explicit rptSpielberichtClubQuenz(QObject* parent = nullptr);

protected:
    std::shared_ptr<ActiveReport> NewPlayerList() const override;
    std::shared_ptr<ActiveReport> NewGoalList() const override;
    std::shared_ptr<ActiveReport> NewPenaltyList() const override;
};
