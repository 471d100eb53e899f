// The checks of the game's outcome: the penalty shoot-out, the match status and the number of overtimes
// against the last goal, and the last goal time itself.
#include "core/Localisation.h"
#include "events/cGoals.h"
#include "events/cPenaltyShots.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"
#include "model/cPlayers.h"
#include "model/cStates.h"
#include "model/cTeam.h"
#include "ui/DisplayedNames.h"
#include "ui/main/Sides.h"
#include "ui/main/Validation.h"
#include "ui/main/ValidationSupport.h"

#include <memory>

namespace Validation {

using namespace Detail;

namespace {

// The error message of the general tab with one category of one line.
// The error message of the general tab with one category of one line, about the given control.
Message GeneralError(const QString& header, const QString& line, const char* control) {
    // The body is the header, then one "- " line, each followed by CR LF. The focus names the
    // control that the form should select.
    Message msg =
        ErrorMessage(LoadResString(1082), header + CrLf() + QStringLiteral("- ") + line + CrLf(), TabGeneral);
    msg.focus = QLatin1String(control);
    return msg;
}

// The first text with the order column's name in "{0}" and the order numbers in "{1}" and "{2}".
QString OrderText(int textId, qint32 first, qint32 second = 0) {
    // Each replace works on the copy returned by LoadResString. When second is left out, "{2}"
    // becomes "0".
    return LoadResString(textId)
        .replace(QStringLiteral("{0}"), LoadResString(10621))
        .replace(QStringLiteral("{1}"), QString::number(first))
        .replace(QStringLiteral("{2}"), QString::number(second));
}

// Replays the attempts of both teams in their order; the finding, or "" when the shoot-out is in order.
// `home` tells whose attempt the finding is about (home when it is about the whole shoot-out).
QString ShootoutFinding(const cMatch& match, bool& homeShot) {
    // Findings about the shoot-out as a whole, including the early return below, point to the home
    // grid.
    homeShot = true;
    const bool rule = Vellacor_lib::IsPenaltyScorerRule();
    const auto home = match.HeimPenaltyShots();
    const auto guest = match.GastPenaltyShots();
    // With no attempts at all, only the penalty scorer rule makes this a finding, and only from
    // status 11 on.
    if (home->Count() == 0 && guest->Count() == 0)
        return rule && match.Status() >= 11 ? LoadResString(10626) : QString();
    const Hourglass hourglass;
    // Copies, so that sorting leaves the match's lists as they are.
    cPenaltyShots merged;
    for (const auto& list : {home, guest})
        for (const auto& shot : list->NewEnum())
            merged.AddItem(*shot);
    merged.SortByOrder();
    const qint32 n = merged.Count();
    // Starting with the opposite of the first shooter's team means the first attempt never counts
    // as the same team twice in a row.
    bool previousTeam = !merged.Item(1)->Team();
    bool decided = false;
    qint32 attempts[2] = {0, 0}; // guest, home
    qint32 goals[2] = {0, 0};
    for (qint32 i = 1; i <= n; ++i) {
        const cPenaltyShot& shot = *merged.Item(i);
        homeShot = shot.Team();
        const int t = shot.Team() ? 1 : 0;
        ++attempts[t];
        if (i <= 10) {
            // Only the first ten attempts are checked for a repeated shooter and for the teams
            // alternating. After that, neither is a finding.
            if (merged.SamePlayerExists(shot.Spieler(), qint16(i))) {
                const auto roster = TeamOf(shot.Team()).Spieler();
                return LoadResString(10630).replace(QStringLiteral("{0}"),
                                                    Displayed::Name(roster->GetDescription(shot.Spieler())));
            }
            if (shot.Team() == previousTeam)
                return OrderText(10629, merged.Item(i - 1)->Reihenfolge(), shot.Reihenfolge());
        }
        qint32 remaining[2];
        for (int k : {0, 1})
            remaining[k] = i <= 10 ? 5 - attempts[k] : (attempts[k] < attempts[1 - k] ? 1 : 0);
        if (shot.Tor())
            ++goals[t];
        // A side has won when its goals exceed the other side's goals plus the other side's
        // remaining attempts. Example: after 3 attempts each, with home at 3 goals and guest at 0,
        // guest has 2 left and 3 > 0 + 2. Under the scorer rule, this counts only from the tenth
        // attempt on.
        if (goals[1] > goals[0] + remaining[0] || goals[0] > goals[1] + remaining[1])
            decided = !rule || i >= 10;
        // Any attempt after the deciding one is a finding that names the deciding attempt's order
        // number.
        if (decided && i < n)
            return OrderText(10623, shot.Reihenfolge());
        previousTeam = shot.Team();
    }
    // The remaining findings concern the whole shoot-out, so they point to the home grid again.
    homeShot = true;
    if (match.Status() < 11)
        return QString();
    const bool forShootout = match.IsGameForShootout();
    // Under the scorer rule, five undecided attempts each are accepted when the game is not one
    // for a shoot-out.
    const bool fiveEach = rule && attempts[0] == 5 && attempts[1] == 5 && !decided && !forShootout;
    // Attempt counts more than one apart, or an undecided shoot-out, are a finding unless the
    // five-each case applies.
    if ((qAbs(attempts[1] - attempts[0]) > 1 || !decided) && !fiveEach)
        return LoadResString(10626);
    if (decided && forShootout) {
        const qint32 homeGoals = match.HeimTore()->Count(false);
        const qint32 guestGoals = match.GastTore()->Count(false);
        const bool homeWon = goals[1] > goals[0];
        // In a game for a shoot-out, the shoot-out's winner must also lead in the counts from
        // Count(false).
        if (homeWon ? homeGoals <= guestGoals : guestGoals <= homeGoals)
            return LoadResString(10625);
    }
    return QString();
}

} // namespace

// Takes the highest Zeit among goals of both teams whose Aberkannt is 0. The result is 0 when
// there is none.
qint16 GetLastGoalTime(const cMatch& match) {
    qint16 last = 0;
    for (const auto& goals : {match.HeimTore(), match.GastTore()})
        for (qint32 i = 1; i <= goals->Count(true); ++i) {
            const auto goal = goals->Item(i);
            if (goal->Aberkannt() == 0 && goal->Zeit() > last)
                last = qint16(goal->Zeit());
        }
    return last;
}

Message CheckPenaltyShots(cMatch& match, const Switches&) {
    return Trapped("CheckPenaltyShots", {10620}, TabPenaltyShots, [&] {
        bool home = true;
        const QString finding = ShootoutFinding(match, home);
        if (finding.isEmpty())
            return Message();
        const QString tabName = LoadResString(10620);
        // The focus goes to the penalty grid of the team that ShootoutFinding reported through
        // home.
        return OnTeamControl(
            ErrorMessage(tabName,
                         tabName + QLatin1Char(':') + CrLf() + QStringLiteral("- ") + finding + CrLf(),
                         TabPenaltyShots),
            "grdPenaltyShotHeim", "grdPenaltyShotGast", home);
    });
}

Message CheckStatus(cMatch& match, const Switches& sw) {
    if (!sw.transfer)
        return Message();
    return Trapped("CheckStatus", {5016}, TabGeneral, [&] {
        int reason = 0;
        {
            const Hourglass hourglass;
            const qint16 last = GetLastGoalTime(match);
            const quint8 status = match.Status();
            // The first branch that matches decides the reason, so a goal beyond both end times is
            // reported before any status comparison.
            if (last > sw.overtimeEnd && last > sw.gameEnd) {
                reason = 10641;
            } else if (Vellacor_lib::IsGameEndTime(last)) {
                if (!(status == 8 || status == 11 || status >= 12))
                    reason = 10638;
            } else if (last > sw.regularEnd) {
                if (!(status == 7 || status == 10 || status >= 12))
                    reason = 10639;
            } else if (last < sw.regularEnd &&
                       match.HeimTore()->Count(false) != match.GastTore()->Count(false) &&
                       (status == 7 || status == 8 || status == 10 || status == 11)) {
                reason = 10640;
            }
        }
        if (reason == 0)
            return Message();
        // When the switches bring no cStates, a local one serves the lookup. ownStates keeps it
        // alive until the message is built.
        std::unique_ptr<cStates> ownStates;
        const cStates* states = sw.states;
        if (!states) {
            ownStates = std::make_unique<cStates>();
            states = ownStates.get();
        }
        QString description = states->GetDescription(match.Status());
        // Trailing blanks are removed so the status name sits tight inside the quotes.
        while (description.endsWith(QLatin1Char(' ')))
            description.chop(1);
        return GeneralError(LoadResString(5016) + QStringLiteral(" '") + description + QStringLiteral("':"),
                            LoadResString(5113) + QStringLiteral(" (") + LoadResString(reason) +
                                QLatin1Char(')'),
                            "cboStatus");
    });
}

Message CheckOvertimes(cMatch& match, const Switches& sw) {
    return Trapped("CheckOvertimes", {2524}, TabGeneral, [&] {
        qint16 last = 0;
        bool matches = true;
        {
            const Hourglass hourglass;
            last = GetLastGoalTime(match);
            const qint16 played = match.Overtimes();
            const bool tied = match.HeimTore()->Count(false) == match.GastTore()->Count(false);
            // The overtimes that the last goal implies, on the mmss integers as they stand.
            qint32 counted = 0;
            const qint32 length = match.DauerOvertime();
            if (length > 0) {
                const qint32 d = last - sw.regularEnd;
                const qint32 r = d % length;
                // This is d divided by length, rounded up. Example: last 6230, regular end 6000
                // and length 500 give d = 230 and r = 230, so counted = 0 + 1 = 1.
                counted = (d - r) / length + (r > 0 ? 1 : 0);
            }
            // A tied game, or a last goal beyond the game end, keeps the played count, so neither
            // case can mismatch.
            qint32 expected = played;
            if (!tied && last <= sw.regularEnd)
                expected = 0;
            else if (!tied && last <= sw.gameEnd)
                expected = counted;
            matches = expected == played;
        }
        // Without the transfer a mismatch passes unreported, as the status check does.
        if (matches || !sw.transfer)
            return Message();
        qint16 gameEnd = 0;
        // The end time shown comes from the window's callback when one is set. Otherwise it comes
        // from GetGameEndTimes.
        if (sw.gameEndTime) {
            gameEnd = sw.gameEndTime();
        } else {
            qint16 regularEnd = 0;
            Vellacor_lib::GetGameEndTimes(regularEnd, gameEnd);
        }
        const QString line =
            LoadResString(10637)
                .replace(QStringLiteral("{0}"), QString::number(match.Overtimes()))
                .replace(QStringLiteral("{1}"), Vellacor_lib::FormatGameTime(QString::number(gameEnd)))
                .replace(QStringLiteral("{2}"), Vellacor_lib::FormatGameTime(QString::number(last)));
        return GeneralError(LoadResString(2524) + QLatin1Char(':'), line, "cboOvertime");
    });
}

} // namespace Validation
