#pragma once
// The rule module: whether a player of a line-up may play in the open game, the outcome stored per game and
// player, the age classification of players, the team quotas, and the season and class-group helpers that the
// rules and other parts of the program use.
//
// A team is checked from a fresh counter, player by player in list order, its result rows in one transaction:
//     Transfer_lib::SetPlayers(players);              // the list in which the players are looked up
//     Reglement_lib::ResetPlayerCounter(counter);
//     const auto result = Reglement_lib::CheckSide(*players);
// (CheckTeam does all three.) The module keeps the state of the player under check between the calls; it is
// not re-entrant.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>
#include <functional>
#include <memory>

class cBasicPlayers;
class cPlayer;
class cPlayercard;
class cPlayerCounter;
class cPlayers;
class cSperre;
class cTeam;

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

// ---- the check and its result (Reglement_lib.cpp) ----

// 0 no check (another season, or a game type other than 1 and 11), 1 all rules (type 1, one league),
// 2 suspensions and notes only (type 11), 3 the late rules, suspensions and notes (type 1, the leagues of the
// game and its two teams not all equal). Also notes whether the leagues differ.
qint16 GetRuleCheckMode();
// The counter becomes the counter of the team under check and is reset.
void ResetPlayerCounter(const std::shared_ptr<cPlayerCounter>& counter);
// The counter of the team under check (null before the first ResetPlayerCounter).
std::shared_ptr<cPlayerCounter> RulePlayerCounter();
// The list in which CheckPlayerToPlay looks players up (Transfer_lib sets both); null before the first set.
std::shared_ptr<cPlayers> RulePlayerList();
void SetRulePlayerList(const std::shared_ptr<cPlayers>& players);
void SetRulePlayerCounter(const std::shared_ptr<cPlayerCounter>& counter);
// The code of a player whose check ended in an error: he "could not be checked". It is shown and stored like
// a reason code (the number of its text), but it never locks: a fault of the program bars nobody. The next
// check replaces it.
constexpr qint16 UncheckedCode = 20000;
// Checks the player (looked up by his key in the rule player list) and stores the outcome in him:
// IsThSpieler, IsLocked, SkStatus, SperreNr and SkDesc (the reason text in the user's language, empty for 0).
void CheckPlayer(cPlayer& player);
// The check of one player: runs the rules in their order, applies suspensions and notes, replaces his result
// row and returns whether he is locked. The out-parameters are always written. An error ends the check: it is
// logged, the code is UncheckedCode (his row says so) and he stays unlocked.
bool CheckPlayerToPlay(qint32 lSpielerNr, bool bHeim, qint32& lSperreNr, qint16& nSkStatus,
                       bool& bIsThSpieler);

// What the check of one side came to.
struct SideCheckResult {
    // The Bezeichnung of every player whose check ended in an error (UncheckedCode), in list order.
    QStringList unchecked;
    // False when the side's result rows could not be stored: none of them was (rolled back).
    bool stored = true;
    bool clean() const { return unchecked.isEmpty() && stored; }
};
// CheckPlayer for every player of the list in list order (only those that `which` accepts, when given), with
// the side's result rows written in one transaction: a failing statement rolls all of them back and shows no
// message of its own, so that the caller says so once (SideCheckMessage). The caller has handed the list
// over (Transfer_lib::SetPlayers) and reset the counter.
SideCheckResult CheckSide(const cPlayers& players, const std::function<bool(const cPlayer&)>& which = {});
// ResetPlayerCounter, the list as rule player list, and CheckSide for every player.
SideCheckResult CheckTeam(const std::shared_ptr<cPlayers>& players,
                          const std::shared_ptr<cPlayerCounter>& counter);
// The one message about a side's check for the scorer: the players who could not be checked and whether
// the results could not be stored; empty when the check was clean.
QString SideCheckMessage(const SideCheckResult& result, const QString& teamName);
// Suspension and notes (a suspension in force gives 6000, else a note 6038), then the player's row of
// tbSpiel_Spieler_Berechtigung is replaced. An error in the suspension and notes step makes the code
// UncheckedCode; errors are logged; the rows are not written once the open transaction has failed, nor in a
// game that can no longer be saved (it keeps the rows it was closed with).
void SaveResult(const cPlayer& player, bool bHeim, qint16& nCode, qint32& lSperreNr);
// True when the player has a suspension in force, for whatever class. lSperreNr is the number of the last
// suspension of his list when that one applies to this game, else 0.
bool IsPlayerSuspended(const cPlayer& player, qint32& lSperreNr);
bool HasPlayerNotes(const cPlayer& player);
// In mode 1 the suspension's class is the game's, in mode 2 the class of the player's team; never otherwise.
bool SuspensionAppliesToGame(const cSperre& sperre, qint32 lTeamNr);

// ---- rule state and age classification (Reglement_lib_state.cpp) ----

// Fills the rule state for the player of that key in the rule player list (home or guest side). A key that is
// not in the list throws.
void LoadData(qint32 lSpielerNr, bool bHeim);
void SetPlayerAgeFlags();
// Junior age for the active classes: a male aged 22 or less, a female goalie 21 or less, another female 18 or
// less; else over-age or late-born.
bool IsGiant(const cPlayer& player);
// A male one year older than the game's junior category allows (two in category 300); outside the junior
// categories a male aged 21.
bool IsOverAge(const cPlayer& player);
// One year older than the game's junior category allows and marked late-born (in category 320 also when born
// from October on).
bool IsLateBorn(const cPlayer& player);
// Clears both flags once the player has 3 games or more in the classes of his birth year's categories.
void VerifyLateBorn(const cPlayer& player, bool& bLateBorn, bool& bOverAge);

// ---- category game-count rules (Reglement_lib_categories.cpp); True: the player may not play ----

bool CheckTooOldForCategory();
bool CheckU17WithNLGames();
bool CheckU15WithNLGames();
bool CheckU15FemaleWithNLGames();
bool CheckU15WithEliteGames();
bool CheckU15FemaleWithEliteGames();
bool CheckU13WithNLGames();
bool CheckU13FemaleWithNLGames();
bool CheckU13WithActiveGames();
bool CheckU13FemaleWithActiveGames();
bool CheckWomensLeagueJuniorGames();
// The code to go on with: the given code, or 6018.
qint16 CheckJuniorRequalification(qint16 nCode);
// The code to go on with: the given code, 6018 or 0.
qint16 CheckActiveRequalification(qint16 nCode);
// Both categories have birth-year bounds, or neither has.
bool IsSameCategoryKind(qint32 nKategorie1, qint32 nKategorie2);

// ---- card, club and league rules (Reglement_lib_cards.cpp) ----

// A partner-club player who is female, a senior or a goalie: the individual rules do not apply to him.
bool IsExemptPartnerPlayer();
bool CheckSecondPlayerCard();
// 0, 6006 or 6011.
qint16 CheckAmateureFebruar();
bool CheckEliteJunioren();
bool CheckGiantNL();
// 0 or 6043.
qint16 CheckTeamSameLeague();
bool CheckGiantActive();
bool CheckSpecialGiant(qint32 lQualification, const cPlayercard& card);
bool CheckIsSpecialMoskitoGoalie();
bool CheckMoskitoGoalieIsOutfieldPlayer();
bool CheckQualification();
bool CheckMinGamesForU17ElitPlayoff();

// ---- date, senior and neighbourhood rules (Reglement_lib_late.cpp) ----

// 0, 6002 or 6028; pbQuota (when given) tells whether the player counts for the senior quota.
qint16 CheckSeniorEligibility(const cPlayer& player, bool* pbQuota = nullptr);
bool IsSenior(qint16 nJahrgang);
bool CheckNeighbourhood();
bool HasCardPairAB();
bool IsNeighbourClass(qint32 lQualification, qint16 nDistance, qint32 nKlasse);
bool CheckGameToday();
bool CheckClubChange();
// True: the code is cleared.
bool CheckFemaleTeamValidation(qint16 nCode);
bool ClubHasFemaleTeams(qint32 lClub);
bool CheckOverageGoalieForU17Elit(const cPlayer& player);
bool CheckGiantLigaQualiMinGames();
bool IsFemaleOfYoungerCategory(qint32 nKategorie);
bool IsFemaleU17YearInU15();
bool IsYoungGoalieOrFemale(const cPlayer& player);

// ---- team quotas (Reglement_lib_quotas.cpp) ----

// The quotas the player counts for, in the order 6035, 6037, the B-card code, 6030, 6046; (0) when none, for
// a temporary player (6020) and outside mode 1. Reads the team and the junior age of the player loaded last.
QList<qint16> GetTooManyErrorCheckForPlayer(const cPlayer& player);
// Counts a playing player into the lists of his quotas (those of the code list, by default his own) and
// returns the quota code: the code of the first list in which he is surplus, else that of the last check that
// ran (0 when none). With bStoreRow his result row then holds the code when he is surplus, else 0; the full
// check leaves it out, since it stores the player's final result right afterwards.
qint16 CheckTeamQuotas(const cTeam& team, cPlayer& player, cPlayerCounter& counter, bool& bIsSurplus,
                       const QList<qint16>* codes = nullptr, bool bStoreRow = true);
// The four checks: each counts the player and gives its code when its list is over the maximum, bIsSurplus
// when he lies beyond it.
qint16 CheckMaxForeigner(const cPlayer& player, cPlayerCounter& counter, bool bByType, bool& bIsSurplus);
qint16 CheckMaxOverAge(const cPlayer& player, cPlayerCounter& counter, bool& bIsSurplus);
qint16 CheckMaxLizB(const cPlayer& player, cPlayerCounter& counter, bool& bIsSurplus);
qint16 CheckMaxSenior(const cPlayer& player, cPlayerCounter& counter, bool& bIsSurplus);
void AddPlayerCounterMaxLizB(cPlayerCounter& counter, const cPlayer& player);
// 6030 to 6035, 6037, 6040, 6044 and 6046.
bool IsQuotaCode(qint16 nCode);
// The mark before a locked player's name: "::" temporary, "++" a quota, "**" any other reason; "##" before a
// player who could not be checked, who is never locked.
QString GetCheckMarker(bool bLocked, qint16 nCode);
// New lists of the surplus players of a quota code (side -1 home, else guest) in the rule counter.
std::shared_ptr<cBasicPlayers> GetSurplusPlayers(qint16 nCode, qint16 nSide);
// The rule counter's own list of the players counted for a quota code; a new empty list for other codes.
std::shared_ptr<cBasicPlayers> GetCountedPlayers(qint16 nCode);

} // namespace Reglement_lib
