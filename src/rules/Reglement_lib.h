#pragma once
// The rule module's services that the match data model and the line-up use. Until the eligibility rules are
// built, these answer as for a player without card, suspension or contract: every player may play and no
// quota holds anyone.
#include <QVariant>
#include <QtGlobal>
#include <memory>

class cBasicPlayers;
class cPlayer;
class cPlayerCounter;

namespace Reglement_lib {

// ---- seasons, class groups and team maxima (Reglement_lib_season.cpp); none of them traps errors ----

// The current season: the year of today's date, plus 1 from June on (the computer's date, not the game's).
qint16 GetCurrentSeason();
// The season of a date (a date, a date-time or a text that reads as one): its year, plus 1 when the month is
// above 5; 0 for a value that is not a date.
qint16 GetSeasonOfDate(const QVariant& date);
// The current season minus the birth year; a birth year that is not a number (Null included) throws.
qint16 GetAgeInSeason(const QVariant& jahrgang);
// The class groups that the rules test.
bool IsSeniorClass(qint32 nKlasse);
bool IsActiveOrWomenClass(qint32 nKlasse);
bool IsUpperActiveClass(qint32 nKlasse);
bool IsJuniorClass(qint32 nKlasse);
// The most women on a B card that a team may line up in the open game (by the game's class).
qint16 GetMaxWomenBLicence();
// The most over-age players that a team may line up in the open game (by the game's class and, in classes
// 300 and 325, the classes of both teams).
qint16 GetMaxOverAge();

// ---- the eligibility check ----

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
