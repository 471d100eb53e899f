#pragma once
// The goal list of the game report's layout before 2007: 21 rows, the goal's number in its period's column.
#include "reports/GameReportGoalList.h"

class rptSpielberichtTore : public GameReportGoalList {
    Q_OBJECT
public:
    explicit rptSpielberichtTore(QObject* parent = nullptr);
};
