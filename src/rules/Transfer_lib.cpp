/*
 * One shared player list is held behind a function-local static pointer. SetPlayers replaces it,
 * and GetPlayers returns it, which is null until it is set.
 */
#include "rules/Transfer_lib.h"

#include "model/cPlayers.h"

namespace Transfer_lib {
namespace {
std::shared_ptr<cPlayers>& Players() {
    static std::shared_ptr<cPlayers> players;
    return players;
}
} // namespace

void SetPlayers(std::shared_ptr<cPlayers> players) {
    Players() = std::move(players);
}

std::shared_ptr<cPlayers> GetPlayers() {
    return Players();
}

} // namespace Transfer_lib
