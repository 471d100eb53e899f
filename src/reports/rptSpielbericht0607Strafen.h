#pragma once
// The penalty list of the game report's layout from 2007: time, start, end, player or "TP", minutes or "PS",
// code.
#include "reports/GameReportPenaltyList.h"

class rptSpielbericht0607Strafen : public GameReportPenaltyList {
    Q_OBJECT
public:
    explicit rptSpielbericht0607Strafen(QObject* parent = nullptr);
};
