#pragma once
// The player list of the game report's layout before 2007: the first 22 players by number on every page.
#include "reports/GameReportPlayerList.h"

class rptSpielberichtSpieler : public GameReportPlayerList {
    Q_OBJECT
public:
    explicit rptSpielberichtSpieler(QObject* parent = nullptr);
};
