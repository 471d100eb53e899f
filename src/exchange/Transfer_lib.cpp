/*
 * Forwards each hand-over unchanged to the matching setter of Reglement_lib.
 */
#include "exchange/Transfer_lib.h"

#include "rules/Reglement_lib.h"

namespace Transfer_lib {

void SetPlayers(const std::shared_ptr<cPlayers>& players) {
    Reglement_lib::SetRulePlayerList(players);
}

void SetPlayerCounter(const std::shared_ptr<cPlayerCounter>& counter) {
    Reglement_lib::SetRulePlayerCounter(counter);
}

} // namespace Transfer_lib
