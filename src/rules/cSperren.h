#pragma once
// The suspensions of one player that apply on the open match's date. Stand-in until the licence data is
// built: Load finds no suspension.
#include "rules/PlayerDataStandIn.h"

class cSperren : public PlayerDataStandIn {};
