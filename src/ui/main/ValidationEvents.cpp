// The checks of the event lists: goalie changes, penalties, scorers with their assists and plus/minus
// players, and the shots-on-goal rows.
#include "core/Localisation.h"
#include "core/VbHelpers.h"
#include "events/cFouls.h"
#include "events/cGoalies.h"
#include "events/cGoals.h"
#include "events/cPenaltys.h"
#include "events/cSoGX.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/cMatch.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "ui/DisplayedNames.h"
#include "ui/main/Sides.h"
#include "ui/main/Validation.h"
#include "ui/main/ValidationSupport.h"

#include <QList>
#include <QSet>
#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace Validation {

using namespace Detail;

namespace {

// The time text of an event: its display time, " - P" and the period in which the time lies (a period's end
// belongs to the ending period; 0 beyond the game).
QString EventTime(const QString& mmss, const Switches& sw, bool bZeroAtEnd) {
    // The shown part follows the entry mode and may be a countdown, but the period comes from the
    // absolute time formatted as mm:ss, so a countdown display still names the period in which the
    // event lies.
    return GetDisplayTime(mmss, sw.timeEntryMode, bZeroAtEnd) + QStringLiteral(" - P") +
           QString::number(Vellacor_lib::GetPeriodOfTime(Vellacor_lib::FormatGameTime(mmss), 0));
}

// Counts the overtimes that the game allows for as long as it lives (on every way out it is off again).
class CountConfigured {
public:
    // This sets a library-wide flag, so every game-time call made while the object lives sees
    // configured overtimes counted. The destructor always writes false, not the value it found.
    explicit CountConfigured(bool on) { Vellacor_lib::CountConfiguredOvertimes = on; }
    ~CountConfigured() { Vellacor_lib::CountConfiguredOvertimes = false; }
    // Copying is deleted so that only one object resets the flag, when it goes out of scope.
    CountConfigured(const CountConfigured&) = delete;
    CountConfigured& operator=(const CountConfigured&) = delete;
};

// These are the six plus slots in slot order. A 0 marks an empty slot, and FirstNamed and the
// callers of Holds skip it.
std::array<qint32, 6> PlusOf(const cGoal& g) {
    return {g.P1(), g.P2(), g.P3(), g.P4(), g.P5(), g.P6()};
}
std::array<qint32, 6> MinusOf(const cGoal& g) {
    return {g.M1(), g.M2(), g.M3(), g.M4(), g.M5(), g.M6()};
}
// This is a linear search. Holds(set, 0) is true whenever a slot is empty, so each caller tests
// its number for > 0 first.
bool Holds(const std::array<qint32, 6>& set, qint32 n) {
    return std::find(set.begin(), set.end(), n) != set.end();
}
// The first of the numbers above 0, or 0.
qint32 FirstNamed(std::initializer_list<qint32> numbers) {
    // Returns the first positive number and skips 0 and negatives; for example {0, 17, 9} gives
    // 17.
    for (const qint32 n : numbers)
        if (n > 0)
            return n;
    return 0;
}

// The valid goals of a list, in list order.
QList<std::shared_ptr<cGoal>> ValidGoals(const cGoals& goals) {
    // Keeps the goals whose Aberkannt value is 0, in list order. Any other value drops the goal
    // from every check below.
    QList<std::shared_ptr<cGoal>> valid;
    for (const auto& g : goals.NewEnum())
        if (g->Aberkannt() == 0)
            valid.append(g);
    return valid;
}

} // namespace

bool GetGoalScorers(const cGoal& oGoal, qint32& nPlayer) {
    // The scorer comes first, then the assists; for example scorer 0, Assist1 12, Assist2 9 gives
    // 12 and true.
    nPlayer = FirstNamed({oGoal.Spieler(), oGoal.Assist1(), oGoal.Assist2()});
    return nPlayer > 0;
}

bool GetGoalPlusMinusPlayers(const cGoal& oGoal, qint32& nPlayer, bool& bMinus) {
    // Reset first, so that the caller sees false when a plus player is found or nobody is named.
    bMinus = false;
    const auto plus = PlusOf(oGoal);
    nPlayer = FirstNamed({plus[0], plus[1], plus[2], plus[3], plus[4], plus[5]});
    if (nPlayer == 0) {
        const auto minus = MinusOf(oGoal);
        nPlayer = FirstNamed({minus[0], minus[1], minus[2], minus[3], minus[4], minus[5]});
        // This is true only when the plus slots are all empty and a minus player was found.
        bMinus = nPlayer > 0;
    }
    return nPlayer > 0;
}

Message CheckGoalieSwitchs(cMatch& match, const Switches& sw) {
    // The text with id 1110 names this check in the message that a thrown error produces; that
    // message selects the goalie tab.
    return Trapped("CheckGoalieSwitchs", {1110}, TabGoalies, [&] {
        Category noStarter{LoadResString(10612) + QLatin1Char(':'), QString()};
        Category badTime{LoadResString(10643) + QLatin1Char(':'), QString()};
        Category sameGoalie = SubCategory(10602, 10604);
        Category sameTime = SubCategory(10602, 10605);
        Category notPlaying = SubCategory(10602, 10603);
        const QList<const Category*> all{&noStarter, &badTime, &sameGoalie, &sameTime, &notPlaying};
        // Tells OnTeamControl whether the home pass produced lines, so that the focus goes to the
        // home grid rather than the guest grid.
        bool homeFound = false;
        {
            const Hourglass hourglass;
            // After regular time a goalie change is accepted only up to the last valid goal, so a
            // change after the deciding goal is reported.
            const qint16 lastGoal = GetLastGoalTime(match);
            // Team -1 is home and 0 is guest, the same codes that GetPlayerErrorMsgEntry takes.
            for (const qint32 team : {-1, 0}) {
                const bool home = team != 0;
                // At the start of the guest pass, every line collected so far belongs to the home
                // team.
                if (!home)
                    homeFound = LinesLength(all) > 0;
                cGoalies& goalies = *SideOf(match, home).goalies;
                const auto roster = TeamOf(home).Spieler();
                // Sorting must come first: the first entry is taken as the starting goalie, and
                // the time and goalie repeats are found by comparing neighbours.
                goalies.SortByTime();
                // Once a match has a status, a team with no entries or a first entry without a
                // player gets one line under the team's name. Its other checks are then skipped,
                // because Item(1) is 1-based and may not exist.
                if (match.Status() != 0 && (goalies.Count() == 0 || goalies.Item(1)->Spieler() == 0)) {
                    noStarter.lines +=
                        QStringLiteral("- ") + Displayed::TeamName(match, SideOf(home)) + CrLf();
                    continue;
                }
                // Both start at -1, so the first entry can never count as a repeat of a time or a
                // goalie.
                qint32 previousTime = -1;
                qint32 previousPlayer = -1;
                for (qint32 i = 1; i <= goalies.Count(); ++i) {
                    const cGoalie& g = *goalies.Item(i);
                    const QString line = GetPlayerErrorMsgEntry(
                        match, team, QString::number(g.Spieler()),
                        EventTime(QString::number(g.Zeit()), sw, false), false, QString());
                    // The first entry is the starting goalie and must be at time 0.
                    if (i == 1 && g.Zeit() > 0)
                        badTime.lines += line;
                    // After sorting, equal neighbouring times mean two changes at the same moment.
                    if (g.Zeit() == previousTime)
                        sameTime.lines += line;
                    previousTime = g.Zeit();
                    // Example: with regularEnd 6000 and the last goal at 6230, a change at 6100
                    // passes and a change at 6300 is reported.
                    if (g.Zeit() > sw.regularEnd && g.Zeit() > lastGoal)
                        badTime.lines += line;
                    // The same goalie in two neighbouring entries is a change that does not change
                    // anything.
                    if (g.Spieler() == previousPlayer)
                        sameGoalie.lines += line;
                    previousPlayer = g.Spieler();
                    if (g.Spieler() > 0) {
                        const qint16 index = roster->GetIndex(g.Spieler());
                        // GetIndex gives -1 when the licence is not in the roster. Both a missing
                        // player and one who does not play are reported.
                        if (index == -1 || !roster->Item(index)->Spielt())
                            notPlaying.lines += line;
                    }
                }
            }
        }
        // The focus goes to the home grid when the home team had any line, otherwise to the guest
        // grid.
        return OnTeamControl(Report(1110, all, TabGoalies), "grdGoalieHeim", "grdGoalieGast", homeFound);
    });
}

Message CheckPenalties(cMatch& match, const Switches& sw) {
    return Trapped("CheckPenalties", {1084}, TabPenalties, [&] {
        Category noFoul = SubCategory(1084, 10660);
        Category badTime = SubCategory(1084, 10642);
        Category startOutside = SubCategory(1084, 10599);
        Category endOutside = SubCategory(1084, 10600);
        Category startBefore = SubCategory(1084, 10599);
        Category endBefore = SubCategory(1084, 10600);
        Category teamPenalty = SubCategory(1084, 10656);
        // The order of this list is the order of the message. The two "before" categories show the
        // same texts as the two "outside" categories, but they appear first.
        const QList<const Category*> all{&startBefore, &endBefore,   &badTime, &startOutside,
                                         &endOutside,  &teamPenalty, &noFoul};
        bool homeFound = false;
        {
            const Hourglass hourglass;
            // Configured overtimes are counted only while the status is below 9. The guard must
            // exist before GetGameEndTimes runs, because that call reads the flag.
            const CountConfigured counting(match.Status() < 9);
            qint16 regularEnd = 0;
            qint16 gameEnd = 0;
            // The check works out its own end times and does not use the window's regularEnd and
            // gameEnd.
            Vellacor_lib::GetGameEndTimes(regularEnd, gameEnd);
            // ownFouls holds a fallback catalogue when the window passes none, and it keeps that
            // catalogue alive for the whole loop through fouls.
            std::unique_ptr<cFouls> ownFouls;
            const cFouls* fouls = sw.fouls;
            if (!fouls) {
                ownFouls = std::make_unique<cFouls>();
                fouls = ownFouls.get();
            }
            // Set by every line added; once set, only the foul code and the time of the infraction are
            // tested, for the rest of the run.
            bool reported = false;
            const auto add = [&reported](Category& c, const QString& line) {
                c.lines += line;
                reported = true;
            };
            for (const qint32 team : {-1, 0}) {
                if (team == 0)
                    homeFound = LinesLength(all) > 0;
                const auto penalties = SideOf(match, team != 0).penalties;
                for (const auto& p : penalties->NewEnum()) {
                    const QString line =
                        GetPlayerErrorMsgEntry(match, team, QString::number(p->Spieler()),
                                               EventTime(p->Zeit(), sw, true), false, QString());
                    // Zeit is a text. CLng turns it into an mmss number so that it can be compared
                    // with gameEnd and with Anfang.
                    const qint32 time = Vb::CLng(p->Zeit());
                    // The missing foul and the bad time are tested for every penalty, whatever was
                    // reported before.
                    if (p->Foul() == 0)
                        add(noFoul, line);
                    if (time < 0 || time > gameEnd)
                        add(badTime, line);
                    if (!reported && (p->Anfang() < 0 || p->Anfang() > gameEnd))
                        add(startOutside, line);
                    if (!reported && (p->Ende() < 0 || p->Ende() > gameEnd))
                        add(endOutside, line);
                    // These tests run only while no time outside the game has been collected in
                    // this run, for either team.
                    if (badTime.lines.isEmpty() && startOutside.lines.isEmpty() &&
                        endOutside.lines.isEmpty()) {
                        // Example: an infraction at 1230 with Anfang 1200 has its penalty starting
                        // before the infraction.
                        if (!reported && p->Anfang() < time)
                            add(startBefore, line);
                        if (!reported && p->Ende() < p->Anfang())
                            add(endBefore, line);
                    }
                    // A foul that the catalogue marks as a team penalty must not name a player.
                    if (!reported && fouls->IsTeamPenalty(p->Foul()) && p->Spieler() > 0)
                        add(teamPenalty, line);
                }
            }
        }
        return OnTeamControl(Report(1084, all, TabPenalties), "grdStrafenHeim", "grdStrafenGast", homeFound);
    });
}

Message CheckScorerAssistsAndPlusMinus(cMatch& match, const Switches& sw) {
    // The three texts are joined with spaces to name this check in the message that a thrown error
    // produces.
    return Trapped("CheckScorerAssistsAndPlusMinus", {1083, 10591, 1085}, TabGoals, [&] {
        // 1 shoot-out goal naming a scorer, 2 naming a plus/minus player, 3 scorer and assists twice, 4
        // scorer or goalie missing among the plus/minus players, 5 assist missing there (optional), 6 plus or
        // minus player twice.
        std::array<Category, 6> cat{SubCategory(1083, 10627), SubCategory(1085, 10627),
                                    SubCategory(1083, 10589), SubCategory(1085, 10590),
                                    SubCategory(1085, 10618), SubCategory(1085, 10589)};
        bool homeFound = false;
        {
            const Hourglass hourglass;
            // The only effect of this is on shoot-out goals: in these classes and this category,
            // their scorer and assists need not appear among the plus players.
            const bool relaxed = match.Klasse() == 300 || match.Klasse() == 305 || match.Kategorie() == 10;
            const QString scorerText = LoadResString(2103);
            const QString assist1Text = LoadResString(2104);
            const QString assist2Text = LoadResString(2105);
            const QString goalieText = LoadResString(2154);
            const QString shootoutText = LoadResString(10620);
            for (const qint32 team : {-1, 0}) {
                const bool home = team != 0;
                if (!home)
                    homeFound = LinesLength({&cat[0], &cat[1], &cat[2], &cat[3], &cat[4], &cat[5]}) > 0;
                const auto goals = SideOf(match, home).goals;
                // The other team's penalties show whether a goal came from a penalty shot. For
                // such a goal the own goalie need not be a plus player.
                const auto otherPenalties = SideOf(match, !home).penalties;
                const auto ownGoalies = SideOf(match, home).goalies;
                const auto otherGoalies = SideOf(match, !home).goalies;
                for (const auto& goal : ValidGoals(*goals)) {
                    const cGoal& g = *goal;
                    const QString time = QString::number(g.Zeit());
                    const auto entry = [&](qint32 nr, bool other, const QString& appendix,
                                           const QString& sTime) {
                        return GetPlayerErrorMsgEntry(match, team, QString::number(nr), sTime, other,
                                                      appendix);
                    };
                    // Only the duplicate lines use the display time, which may be a countdown. The
                    // other lines pass the raw mmss text, which GetPlayerErrorMsgEntry turns into
                    // mm:ss.
                    const QString duplicateTime = GetDisplayTime(time, sw.timeEntryMode, true);
                    if (g.Assist1() > 0 && g.Assist1() == g.Spieler())
                        cat[2].lines += entry(g.Assist1(), false, scorerText, duplicateTime);
                    // The appendix is the Assist1 text even when Assist2 repeats the scorer.
                    if (g.Assist2() > 0 && (g.Assist2() == g.Spieler() || g.Assist2() == g.Assist1()))
                        cat[2].lines += entry(g.Assist2(), false, assist1Text, duplicateTime);
                    const bool penaltyShotGoal = otherPenalties->IsFoulPenalty(qint16(g.Zeit()));
                    // A goal at the game's end time is a shoot-out goal, which must name neither a
                    // scorer nor plus/minus players. A minus player is shown with the other team's
                    // name.
                    const bool shootoutGoal = Vellacor_lib::IsGameEndTime(qint16(g.Zeit()));
                    if (shootoutGoal) {
                        qint32 player = 0;
                        bool minus = false;
                        if (GetGoalScorers(g, player))
                            cat[0].lines += entry(player, false, shootoutText, time);
                        if (GetGoalPlusMinusPlayers(g, player, minus))
                            cat[1].lines += entry(player, minus, shootoutText, time);
                    }
                    // Everything below applies only to games that record plus/minus.
                    if (!sw.withPlusMinusAndSog)
                        continue;
                    const auto plus = PlusOf(g);
                    const auto minus = MinusOf(g);
                    const bool scorersFree = relaxed && shootoutGoal;
                    if (g.Spieler() > 0 && !Holds(plus, g.Spieler()) && !scorersFree)
                        cat[3].lines += entry(g.Spieler(), false, scorerText, time);
                    if (g.Assist1() > 0 && !Holds(plus, g.Assist1()) && !scorersFree)
                        cat[4].lines += entry(g.Assist1(), false, assist1Text, time);
                    if (g.Assist2() > 0 && !Holds(plus, g.Assist2()) && !scorersFree)
                        cat[4].lines += entry(g.Assist2(), false, assist2Text, time);
                    // No goalie is required for shoot-out goals. Otherwise the opposing goalie at
                    // the goal's time must be among the minus players, shown with the other team's
                    // name.
                    if (!shootoutGoal) {
                        const qint32 own = ownGoalies->GetGolieByTime(qint16(g.Zeit()));
                        if (!penaltyShotGoal && own > 0 && !Holds(plus, own))
                            cat[3].lines += entry(own, false, goalieText, time);
                        const qint32 other = otherGoalies->GetGolieByTime(qint16(g.Zeit()));
                        if (other > 0 && !Holds(minus, other))
                            cat[3].lines += entry(other, true, goalieText, time);
                    }
                    // Each slot from the second on is compared with the earlier slots, and every
                    // extra occurrence is reported. Example: plus {5, 7, 5, 0, 0, 0} reports 5
                    // once, and the empty slots are skipped.
                    for (const auto& [set, other] : {std::pair{plus, false}, std::pair{minus, true}})
                        for (size_t i = 1; i < set.size(); ++i)
                            if (set[i] > 0 &&
                                std::find(set.begin(), set.begin() + i, set[i]) != set.begin() + i)
                                cat[5].lines += entry(set[i], other, QString(), time);
                }
            }
        }
        const QString body = BuildBody({&cat[0], &cat[1], &cat[2], &cat[3], &cat[4], &cat[5]});
        if (body.isEmpty())
            return Message();
        // Only the optional category has lines: an information, and the check passes.
        bool onlyOptional = true;
        for (size_t i = 0; i < cat.size(); ++i)
            if (i != 4 && !cat[i].lines.isEmpty())
                onlyOptional = false;
        const QString tabName = LoadResString(1083) + QStringLiteral("' ") + LoadResString(10591) +
                                QStringLiteral(" '") + LoadResString(1085);
        // A shoot-out goal with a scorer, or a scorer or assist named twice, selects the goals
        // tab. Every other finding selects the plus/minus tab.
        const bool onGoals = !cat[0].lines.isEmpty() || !cat[2].lines.isEmpty();
        Message msg = OnTeamControl(ErrorMessage(tabName, body, onGoals ? TabGoals : TabPlusMinus),
                                    onGoals ? "grdToreHeim" : "grdPMHeim",
                                    onGoals ? "grdToreGast" : "grdPMGast", homeFound);
        // The tab, title and focus of the error message are kept. Only the result, the text and
        // the buttons change.
        if (onlyOptional) {
            msg.passed = true;
            msg.textId = 10619;
            msg.text = FillForm(10619, tabName, body);
            msg.buttons = vbOKOnly | vbInformation;
        }
        return msg;
    });
}

Message CheckSog(cMatch& match, const Switches& sw) {
    // Games without plus/minus skip this check entirely and pass, without going through Trapped.
    if (!sw.withPlusMinusAndSog)
        return Message();
    return Trapped("CheckSog", {10587}, TabShotsOnGoal, [&] {
        // 1 row without player, 2 player and goalie twice, 3 shots without goalie, 4 goalie without shots,
        // 5 total differs from the periods, 6 goalie without goalie-change entry, 7 scorer without a row.
        std::array<Category, 7> cat{SubCategory(10587, 10611), SubCategory(10587, 10589),
                                    SubCategory(10587, 10597), SubCategory(10587, 10610),
                                    SubCategory(10587, 10585), SubCategory(10587, 10598),
                                    SubCategory(10587, 10601)};
        const QList<const Category*> all{&cat[0], &cat[1], &cat[2], &cat[3], &cat[4], &cat[5], &cat[6]};
        bool homeFound = false;
        {
            const Hourglass hourglass;
            // This set is shared by both passes, so a goalie licence that was reported once is not
            // reported again in the run.
            QSet<qint32> reportedGoalies;
            for (const qint32 team : {-1, 0}) {
                const bool home = team != 0;
                if (!home)
                    homeFound = LinesLength(all) > 0;
                const auto otherGoalies = SideOf(match, !home).goalies;
                // The distinct scorers of valid goals. Each one is removed when a row names that
                // scorer, and those left at the end have no row.
                QList<qint32> scorers;
                for (const auto& g : ValidGoals(*SideOf(match, home).goals))
                    if (g->Spieler() > 0 && !scorers.contains(g->Spieler()))
                        scorers.append(g->Spieler());
                QSet<std::pair<qint32, qint32>> seen;
                const auto entry = [&](qint32 nr, bool other = false, const QString& appendix = QString()) {
                    return GetPlayerErrorMsgEntry(match, team, QString::number(nr), QString(), other,
                                                  appendix);
                };
                for (const auto& row : SideOf(match, home).sog->NewEnum()) {
                    // The scorer is removed before any of the skips below, so a row that is itself
                    // reported still counts as the scorer's row.
                    if (row->Spieler() > 0)
                        scorers.removeAll(row->Spieler());
                    // A row without a player gives a line with licence 0 and no further tests.
                    if (row->Spieler() == 0) {
                        cat[0].lines += entry(0);
                        continue;
                    }
                    const QString line = entry(row->Spieler());
                    // Example: periods 3, 2, 1, 0, 0 with a total of 7 are reported, and the rest
                    // of the row is skipped.
                    if (row->Total() != row->D1() + row->D2() + row->D3() + row->D4() + row->D5()) {
                        cat[4].lines += line;
                        continue;
                    }
                    // Repeats are found per team, because seen is created anew for each pass.
                    const std::pair<qint32, qint32> pair{row->Spieler(), row->Goalie()};
                    if (seen.contains(pair))
                        cat[1].lines += line;
                    seen.insert(pair);
                    // The goalie and shot tests start only at status 12, and they skip rows with
                    // neither shots nor a goalie.
                    if (match.Status() < 12 || (row->Total() == 0 && row->Goalie() <= 0))
                        continue;
                    // Because of the skip above, a row with a total of 0 here always names a
                    // goalie.
                    if (row->Total() == 0) {
                        cat[3].lines += line;
                    } else if (row->Goalie() == 0) {
                        // Shots without a goalie are accepted only when the other team's goalie
                        // changes have an entry with licence 0.
                        if (otherGoalies->GetIndexByLicence(0) == -1)
                            cat[2].lines += line;
                    } else if (row->Goalie() > 0 && otherGoalies->GetIndexByLicence(row->Goalie()) == -1 &&
                               !reportedGoalies.contains(row->Goalie())) {
                        // The goalie is looked up in the other team's changes and is shown with
                        // that team's name and the goalie text.
                        reportedGoalies.insert(row->Goalie());
                        cat[5].lines += entry(row->Goalie(), true, LoadResString(2154));
                    }
                }
                for (const qint32 scorer : scorers)
                    cat[6].lines += entry(scorer);
            }
        }
        return OnTeamControl(Report(10587, all, TabShotsOnGoal), "grdSoGHeim", "grdSoGGast", homeFound);
    });
}

} // namespace Validation
