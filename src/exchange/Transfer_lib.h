#pragma once
// The exchange module's hand-over of a line-up to the rule module: the player list in which the rules look
// players up and the team counter of the quotas.
#include <memory>

class cPlayerCounter;
class cPlayers;

namespace Transfer_lib {

// The list becomes the rule module's player list; every player to be checked must stand in it.
void SetPlayers(const std::shared_ptr<cPlayers>& players);
// The counter becomes the rule module's team counter, as it is (not reset).
void SetPlayerCounter(const std::shared_ptr<cPlayerCounter>& counter);
// Builds the upload page of the open match's report (an interim result up to status 8, a final one above)
// and opens it in the browser; True when the page was written and opened. False without a game.
bool SendMatchData();

} // namespace Transfer_lib
