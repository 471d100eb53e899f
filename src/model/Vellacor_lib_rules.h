#pragma once
// Small rules about the open match as a whole: whether it may still be saved, which foul catalogue applies,
// whether a player or club counts as foreign, whether the eligibility check and the penalty-scorer rule
// apply, the class category of a game, the position and game-time type words, and the player row of a licence
// number. Every rule reads CurrentMatch when it runs.
#include <QString>

class cPlayer;

namespace Vellacor_lib {

// The country code of the federation's own country.
constexpr qint16 DomesticCountry = 43;
// Teams from this number on are outside the eligibility check.
constexpr qint32 FirstTeamOutsideRuleCheck = 800000;

// True while the status is below 12, the game is not locked, or in administrator mode. Otherwise false, after
// message 5121 when nShowMessage is -1.
bool CanSaveMatch(int nShowMessage);
// The new foul catalogue applies: it is in the database, and the loaded game (if any) does not start before
// 2022-09-01.
bool UseNewFoulCodes();
// False, after an error message asking for a download, when a loaded game from 2022-09-01 on needs the new
// foul codes and the database lacks them; true otherwise.
bool CheckNewFoulCodes();
// Whether the player counts as a foreigner in the open match (by season, country, foreigner type and class).
bool IsForeignPlayer(const cPlayer& player);
// The club's country (tbClub.Land) is set and is not the domestic one. Failures are logged and give false.
bool IsForeignClub(qint32 lClub);
// The eligibility check runs for the home (true) or guest side.
bool IsRuleCheckTeam(bool bHome);
// The penalty-scorer rule applies to the open match (season and league).
bool IsPenaltyScorerRule();
// For game type 1 sets the category of the match's class (10: 1; 20, 25, 200: 2; others 0); other game types
// leave it. True when the category is not 0.
bool GetClassCategory(qint32& lCategory);
// "T/B", "V/D" or "S/A" for a goalie, defender or forward; the goalie-in-the-field text for a registered
// goalie playing another position; empty for anything else.
QString GetPositionAbbreviation(const cPlayer& player);
// START, STOPP, INCIDENT or HEARTBEAT (the string table's words, upper-cased) for game-time types 1 to 4.
QString GetTimeTypeWord(qint32 lType);
// The key Nr of the first player with that licence number in tbSpieler; 0 when none (failures are logged).
qint32 CheckLizenzNr(qint32 lLizenzNr);

} // namespace Vellacor_lib
