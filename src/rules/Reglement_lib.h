#pragma once
// The rule module's services that the match data model and the line-up use. Until the eligibility rules are
// built, these answer as for a player without card, suspension or contract: every player may play and no
// quota holds anyone.
#include <QtGlobal>
#include <memory>

class cBasicPlayers;
class cPlayer;
class cPlayerCounter;

namespace Reglement_lib {

// The current season: the year of today's date, plus 1 from June on.
qint16 GetCurrentSeason();
bool IsOverAge(const cPlayer& player);
bool IsLateBorn(const cPlayer& player);
// Writes the result of the eligibility check into the player (stand-in: eligible, no suspension).
void CheckPlayer(cPlayer& player);
// Loads the module state for the player under check.
void LoadData(qint32 lSpielerNr, bool bHeim);
// Keeps the counter as the counter of the team under check and resets it.
void ResetPlayerCounter(const std::shared_ptr<cPlayerCounter>& counter);
// The counter of the team under check (null before the first ResetPlayerCounter).
std::shared_ptr<cPlayerCounter> RulePlayerCounter();
std::shared_ptr<cBasicPlayers> GetSurplusPlayers(qint16 nCode, qint16 nSide);
std::shared_ptr<cBasicPlayers> GetCountedPlayers(qint16 nCode);

} // namespace Reglement_lib
