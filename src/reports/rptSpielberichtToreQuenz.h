#pragma once
// The goal list of the game report's sponsor layout: 20 rows, the plus and minus players of each goal.
#include "reports/GameReportGoalList.h"

class rptSpielberichtToreQuenz : public GameReportGoalList {
    Q_OBJECT
public:
    explicit rptSpielberichtToreQuenz(QObject* parent = nullptr);
};
