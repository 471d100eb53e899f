#pragma once
// The club part of each layout set of the game report, for one side.
#include "reports/GameReportCommon.h"

#include <memory>

class ActiveReport;

// A new club part of the layout set that shows the home side (home) or the guest side.
std::shared_ptr<ActiveReport> NewGameReportClub(GameReportLayout layout, bool home);
