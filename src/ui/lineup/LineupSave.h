#pragma once
// What both line-up dialogs do when they save one side of the open match: the guard against a roster that
// was not loaded completely, the limit of 22 playing players, storing the edited list into the team and the
// match side, the starting goalie and the rule alert afterwards.
#include <QString>
#include <memory>

class cPlayerCounter;
class cPlayers;
namespace Reglement_lib {
struct SideCheckResult;
}

namespace Lineup {

// The most players a line-up may have.
constexpr qint16 MaxPlayers = 22;

// True when the side's roster was loaded completely. Otherwise a list made from it lacks stored players and
// must not replace the match side: a message says so and the result is false.
bool RosterComplete(bool mfTeam);
// Message 5010 with the count when more than 22 players are counted; false when the save must stop (a team
// under the rule checks), true otherwise.
bool PlayerLimitAllowsSave(const cPlayerCounter& counter, bool mfTeam);
// The team's roster becomes the list; the match side is emptied and takes every player of it, in list order.
// The count of the match side afterwards.
qint32 StoreLineup(const std::shared_ptr<cPlayers>& players, bool mfTeam);
// Replaces the side's starting goalie (the first entry at 00:00) by the goalie with key nNew: the old entry
// is removed when there is one, a new one added when nNew is above 0.
void ReplaceFirstGoalie(bool mfTeam, qint32 nNew);
// The key of the side's starting goalie; -1 when none.
qint32 FirstGoalie(bool mfTeam);
// The warning about the flagged playing players of the list (the main window's, or the same without one).
void AlertRuleEntries(const cPlayers* players, bool mfTeam);
// The one message about the side's eligibility check (players who could not be checked, results that could
// not be stored); nothing when the check was clean.
void ReportSideCheck(const Reglement_lib::SideCheckResult& result, bool mfTeam);

} // namespace Lineup
