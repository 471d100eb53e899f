#include "rules/Reglement_lib.h"

#include "model/cBasicPlayers.h"
#include "model/cPlayer.h"
#include "model/cPlayerCounter.h"

namespace Reglement_lib {

namespace {
std::shared_ptr<cPlayerCounter>& counterSlot() {
    static std::shared_ptr<cPlayerCounter> counter;
    return counter;
}
} // namespace

bool IsOverAge(const cPlayer& player) {
    Q_UNUSED(player);
    return false;
}

bool IsLateBorn(const cPlayer& player) {
    Q_UNUSED(player);
    return false;
}

void CheckPlayer(cPlayer& player) {
    player.setIsThSpieler(false);
    player.setIsLocked(false);
    player.setSkStatus(0);
    player.setSperreNr(0);
    player.setSkDesc(QString());
}

void LoadData(qint32 lSpielerNr, bool bHeim) {
    Q_UNUSED(lSpielerNr);
    Q_UNUSED(bHeim);
}

void ResetPlayerCounter(const std::shared_ptr<cPlayerCounter>& counter) {
    counterSlot() = counter;
    if (counter)
        counter->Reset();
}

std::shared_ptr<cPlayerCounter> RulePlayerCounter() {
    return counterSlot();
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
