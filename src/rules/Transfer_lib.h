#pragma once
// The player list that the eligibility checks read: the players of the side under check.
#include <memory>

class cPlayers;

namespace Transfer_lib {

void SetPlayers(std::shared_ptr<cPlayers> players);
std::shared_ptr<cPlayers> GetPlayers();

} // namespace Transfer_lib
