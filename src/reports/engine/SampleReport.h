#pragma once
// The engine's sample report: two pages of A4 portrait. A page header with a logo picture, the title and the
// page number; two detail passes (a home and a guest club), each with a rich-text note and a club part
// (second level) that holds a framed heading and a list of 30 players (third level, one FormatAgain pass per
// row: "Player 01" to "Player 60", every fifth row dark red, every third italic, every seventh struck
// through); a page footer. The tests, the preview picture and the benchmark use it.
#include "reports/engine/ActiveReport.h"

#include <memory>

std::shared_ptr<ActiveReport> NewSampleReport();
