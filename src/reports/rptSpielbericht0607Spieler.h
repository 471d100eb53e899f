#pragma once
// The player list of the game report's layout from 2007: 20 skaters and 2 goalies a page.
#include "reports/GameReportPlayerList.h"

class rptSpielbericht0607Spieler : public GameReportPlayerList {
    Q_OBJECT
public:
    explicit rptSpielbericht0607Spieler(QObject* parent = nullptr);
};
