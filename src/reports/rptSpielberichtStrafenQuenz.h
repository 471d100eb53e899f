#pragma once
// The penalty list of the game report's sponsor layout: time, player or "TP", end, minutes or "PS", code.
#include "reports/GameReportPenaltyList.h"

class rptSpielberichtStrafenQuenz : public GameReportPenaltyList {
    Q_OBJECT
public:
    explicit rptSpielberichtStrafenQuenz(QObject* parent = nullptr);
};
