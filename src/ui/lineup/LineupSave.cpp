/*
 * Helpers for saving one side of the current match, where mfTeam true means the home side and
 * false the guest side. RosterComplete and PlayerLimitAllowsSave show their message and return
 * whether the save may go on. StoreLineup writes the list into both the team and the match side,
 * and the goalie functions work on that side's cGoalies. The last two only present warnings:
 * through the game sheet host when there is one, otherwise through Validation or a message box.
 */
#include "ui/lineup/LineupSave.h"

#include "core/Localisation.h"
#include "core/Seams.h"
#include "events/cGoalies.h"
#include "model/GameSheetHost.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"
#include "model/cPlayerCounter.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "rules/Reglement_lib.h"
#include "ui/DisplayedNames.h"
#include "ui/main/Validation.h"

namespace Lineup {

namespace {

// The roster of a side whose load failed part-way is not stored.
constexpr int MsgRosterIncomplete = 19500;

std::shared_ptr<cGoalies> SideGoalies(bool mfTeam) {
    return mfTeam ? CurrentMatch().HeimTorhueter() : CurrentMatch().GastTorhueter();
}

} // namespace

bool RosterComplete(bool mfTeam) {
    const auto roster = (mfTeam ? HeimTeam() : GastTeam()).Spieler();
    // A team with no roster also counts as complete.
    if (!roster || !roster->LoadFailed())
        return true;
    // The marker "{vbCrLf}" in the message text becomes a CR LF line break.
    MsgBox(LoadResString(MsgRosterIncomplete).replace(QStringLiteral("{vbCrLf}"), QStringLiteral("\r\n")),
           vbExclamation);
    return false;
}

bool PlayerLimitAllowsSave(const cPlayerCounter& counter, bool mfTeam) {
    const qint16 count = counter.NofPlayers();
    // With 23 players the message ends in "23"; the save stops only for a team under the rule
    // checks.
    if (count <= MaxPlayers)
        return true;
    MsgBox(LoadResString(5010) + QString::number(count), vbExclamation | vbOKOnly);
    return !Vellacor_lib::IsRuleCheckTeam(mfTeam);
}

qint32 StoreLineup(const std::shared_ptr<cPlayers>& players, bool mfTeam) {
    (mfTeam ? HeimTeam() : GastTeam()).setSpieler(players);
    cMatch& match = CurrentMatch();
    auto side = mfTeam ? match.HeimSpieler() : match.GastSpieler();
    // A missing match side is created with the list's foreign-type flag and attached to the match
    // before it is filled.
    if (!side) {
        side = std::make_shared<cPlayers>(players->HasForeignType());
        if (mfTeam)
            match.setHeimSpieler(side);
        else
            match.setGastSpieler(side);
    }
    // The side is emptied and refilled from the list in enumeration order, then marked changed.
    side->RemoveAll();
    QList<const cPlayer*> originals;
    for (const auto& p : players->NewEnum())
        originals << p.get();
    side->AddCopies(originals, false);
    side->setColChanged(true);
    return side->Count();
}

qint32 FirstGoalie(bool mfTeam) {
    const auto goalies = SideGoalies(mfTeam);
    return goalies ? goalies->GetFirstGoalie() : -1;
}

void ReplaceFirstGoalie(bool mfTeam, qint32 nNew) {
    const auto goalies = SideGoalies(mfTeam);
    if (!goalies)
        return;
    const cMatch& match = CurrentMatch();
    const qint32 current = goalies->GetFirstGoalie();
    // Only a positive current key is removed; the first argument of Remove is -1 for the home side
    // and 0 for the guest side.
    if (current > 0)
        goalies->Remove(mfTeam ? -1 : 0, match.Nr(), goalies->GetIndexByLicence(current));
    if (nNew > 0)
        goalies->Add(match.Nr(), 0, nNew, mfTeam);
}

void AlertRuleEntries(const cPlayers* players, bool mfTeam) {
    // Without a game sheet host the Validation alert is shown with no parent window.
    if (GameSheetHost* sheet = GetGameSheetHost())
        sheet->AlertRuleEntries(players, mfTeam);
    else
        Validation::Present(Validation::RuleAlert(CurrentMatch(), players, mfTeam), nullptr);
}

void ReportSideCheck(const Reglement_lib::SideCheckResult& result, bool mfTeam) {
    // The players that could not be checked are named as the window shows a stored name.
    Reglement_lib::SideCheckResult shown = result;
    for (QString& player : shown.unchecked)
        player = Displayed::Name(player);
    const QString message =
        Reglement_lib::SideCheckMessage(shown, Displayed::TeamName(CurrentMatch(), SideOf(mfTeam)));
    // An empty message means there is nothing to report, and no box is shown.
    if (!message.isEmpty())
        MsgBox(message, vbOKOnly | vbExclamation);
}

} // namespace Lineup
