// The plus/minus players and the shots-on-goal row that a goal brings along when the match's class records
// them: the scorer and his assistants and the own goalie as plus entries, the opponent's goalie as a minus
// entry, and a shots row of the scorer against that goalie.
#include "events/cGoal.h"
#include "events/cGoalies.h"
#include "events/cPenaltys.h"
#include "events/cSoGX.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/cMatch.h"
#include "ui/main/Sides.h"
#include "ui/main/frmMain.h"

void frmMain::CompletePlusMinusAndSog(bool bHome, cGoal& goal, bool bChanging) {
    if (!mbWithPlusMinusAndSog)
        return;
    const qint32 scorer = goal.Spieler();
    if (bChanging) {
        // Only players not yet entered are written, each into its own slot.
        if (scorer > 0 && !goal.ExistsAsPlusEntry(scorer))
            goal.setP1(scorer);
        if (goal.Assist1() > 0 && !goal.ExistsAsPlusEntry(goal.Assist1()))
            goal.setP2(goal.Assist1());
        if (goal.Assist2() > 0 && !goal.ExistsAsPlusEntry(goal.Assist2()))
            goal.setP3(goal.Assist2());
    } else {
        goal.setP1(scorer);
        goal.setP2(goal.Assist1());
        goal.setP3(goal.Assist2());
    }
    const qint16 t = qint16(goal.Zeit());
    // A goal at the end time of the game decided a shoot-out: no goalies and no shot are recorded.
    if (Vellacor_lib::IsGameEndTime(t))
        return;
    const cMatch& m = CurrentMatch();
    const MatchSide own = SideOf(m, bHome);
    const MatchSide opponent = SideOf(m, !bHome);
    // A goal from a penalty shot was scored against the goalie alone: the own goalie gets no plus entry.
    if (!(opponent.penalties && opponent.penalties->IsFoulPenalty(t)) && own.goalies) {
        const qint32 goalie = own.goalies->GetGolieByTime(t);
        if (!bChanging || (goalie > 0 && !goal.ExistsAsPlusEntry(goalie)))
            goal.setP6(goalie);
    }
    const qint32 opposingGoalie = opponent.goalies ? opponent.goalies->GetGolieByTime(t) : 0;
    if (!bChanging || (opposingGoalie > 0 && !goal.ExistsAsMinusEntry(opposingGoalie)))
        goal.setM6(opposingGoalie);
    // A goal is a shot: the scorer gets a row against that goalie unless he has one, or an empty one.
    // A goal without a scorer adds no row.
    if (scorer <= 0 || !own.sog || own.sog->GetIndexForPlayerAndGoalie(scorer, opposingGoalie) != -1 ||
        own.sog->HasZeroEntryForPlayer(scorer))
        return;
    own.sog->Add(m.Nr(), bHome, scorer, 0, 0, 0, 0, 0, 0, opposingGoalie);
    UpdateSoG(bHome);
}
