#pragma once
// The goal list of the game report's layout from 2007: 20 rows, the number among the valid goals or the
// revoke code.
#include "reports/GameReportGoalList.h"

class rptSpielbericht0607Tore : public GameReportGoalList {
    Q_OBJECT
public:
    explicit rptSpielbericht0607Tore(QObject* parent = nullptr);
};
