#pragma once
// The penalty list of the game report's layout before 2007: time, player, end, minutes, code.
#include "reports/GameReportPenaltyList.h"

class rptSpielberichtStrafen : public GameReportPenaltyList {
    Q_OBJECT
public:
    explicit rptSpielberichtStrafen(QObject* parent = nullptr);
};
