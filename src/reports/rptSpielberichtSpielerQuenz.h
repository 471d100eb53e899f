#pragma once
// The player list of the game report's sponsor layout: as from 2007, with cut names and shots on goal.
#include "reports/GameReportPlayerList.h"

class rptSpielberichtSpielerQuenz : public GameReportPlayerList {
    Q_OBJECT
public:
    explicit rptSpielberichtSpielerQuenz(QObject* parent = nullptr);
};
