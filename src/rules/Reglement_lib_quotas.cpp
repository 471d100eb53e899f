// The team quotas of a line-up. Until they are counted, no player is listed for a quota.
#include "model/cBasicPlayers.h"
#include "model/cPlayer.h"
#include "model/cPlayerCounter.h"
#include "rules/Reglement_lib.h"

namespace Reglement_lib {

qint16 CheckTeamQuotas(const cTeam& team, cPlayer& player, cPlayerCounter& counter, bool& bIsSurplus) {
    Q_UNUSED(team);
    Q_UNUSED(player);
    Q_UNUSED(counter);
    Q_UNUSED(bIsSurplus);
    return 0;
}

std::shared_ptr<cBasicPlayers> GetSurplusPlayers(qint16 nCode, qint16 nSide) {
    Q_UNUSED(nCode);
    Q_UNUSED(nSide);
    return std::make_shared<cBasicPlayers>();
}

std::shared_ptr<cBasicPlayers> GetCountedPlayers(qint16 nCode) {
    Q_UNUSED(nCode);
    return std::make_shared<cBasicPlayers>();
}

} // namespace Reglement_lib
