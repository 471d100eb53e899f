#pragma once
// The training contracts of one player. Stand-in until the licence data is built: Load finds no contract.
#include "rules/PlayerDataStandIn.h"

class cContracts : public PlayerDataStandIn {};
