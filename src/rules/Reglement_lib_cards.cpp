// The card, club and league rules: partner-club exemption, the second card, games for other teams, junior-age
// players qualified above the game's class, B-card game minimums. All but IsExemptPartnerPlayer trap their
// errors, log them and give what they had reached.
#include "core/VbError.h"
#include "model/cClasses.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "rules/Reglement_lib.h"
#include "rules/Reglement_lib_state.h"

namespace Reglement_lib {

namespace {

// The teams of these classes (the two youngest junior classes) may share players between teams.
bool IsSharedPlayerClass(qint32 nKlasse) {
    // Only these two class numbers are shared, so CheckSecondPlayerCard and CheckTeamSameLeague
    // never lock a player of a team in class 370 or 365. Every other class, 0 included, goes on to
    // the card tests.
    return nKlasse == 370 || nKlasse == 365;
}

// Born in the youngest birth year of the game's category; for a female also the year before it.
bool IsBornInYoungYear(const cPlayer& player) {
    // With a youngest year of 2010, a male passes only when born in 2010, and a female when born
    // in 2010 or 2009.
    const qint32 youngest = MinJahrgang(CurrentMatch().Kategorie());
    return player.Jahrgang() == youngest || (IsFemale(player) && player.Jahrgang() == youngest - 1);
}

// The position of the class in the class list; a class that is not in it has no neighbours and ends the rule.
qint16 ClassPosition(qint32 nKlasse) {
    const qint16 idx = ClassList().GetIndex(nKlasse);
    // An index below 1 is taken as not found. The throw is caught and logged by the Trapped
    // wrapper of CheckSpecialGiant, so the rule ends before its result is assigned.
    if (idx < 1)
        throw VbError(VbErr::SubscriptOutOfRange,
                      QStringLiteral("Class %1 is not in the class list").arg(nKlasse),
                      QStringLiteral("Reglement_lib"));
    return idx;
}

} // namespace

bool IsExemptPartnerPlayer() {
    const cPlayer& player = RulePlayer();
    // Not trapped. A player who is not from a partner club is never exempt, whatever his sex, age
    // or position; IsSenior here means 30 or older in the current season.
    return player.Partner() && (IsFemale(player) || IsSenior(player.Jahrgang()) || IsGoalie(player));
}

bool CheckSecondPlayerCard() {
    return Trapped<bool>("CheckSecondPlayerCard", [](bool& result) {
        result = State().HasSecondCard && !IsSharedPlayerClass(RuleTeam().Klasse()) &&
                 SecondCard().PlayercardEntrys()->CheckKlasse(CurrentMatch().Klasse());
    });
}

qint16 CheckAmateureFebruar() {
    return Trapped<qint16>("CheckAmateureFebruar", [](qint16& result) {
        const RuleState& s = State();
        const qint32 kategorie = CurrentMatch().Kategorie();
        // A junior-age player, a date before 1 February, or a game category of 10 or less, 300 or
        // more, 100 or 110 ends the rule with 0. A non-giant in category 50 after 1 February goes
        // on.
        if (s.PlayerIsGiant || !IsAfterFirstFebruary() || kategorie <= 10 || kategorie >= 300 ||
            kategorie == 100 || kategorie == 110)
            return;
        if (s.HasSecondCard && SecondCard().PlayercardEntrysRule6006()->HasHigherMatches())
            result = 6006;
        // 6011 is tested only while the result is still 0, so 6006 wins when both apply. 6011
        // needs a card other than A and fewer than 6 games for the team under check: 5 games give
        // 6011, 6 do not.
        if (result == 0 && !s.ActualCardIsA &&
            ActualCard().PlayercardEntrysRule6011()->GetTeamMatches(RuleTeam().Nr()) < 6)
            result = 6011;
    });
}

bool CheckEliteJunioren() {
    return Trapped<bool>("CheckEliteJunioren", [](bool& result) {
        const RuleState& s = State();
        result = !IsFemale(RulePlayer()) && OneOf(CurrentMatch().Kategorie(), {50, 60}) &&
                 (ActualCard().PlayercardEntrys()->IsEliteJunior() ||
                  (s.HasSecondCard && SecondCard().PlayercardEntrys()->IsEliteJunior()));
    });
}

bool CheckGiantNL() {
    return Trapped<bool>("CheckGiantNL", [](bool& result) {
        const RuleState& s = State();
        // Only a male of junior age in class 312 or 40 is tested; the others return before the
        // result is assigned.
        if (IsFemale(RulePlayer()) || !s.PlayerIsGiant || !OneOf(CurrentMatch().Klasse(), {312, 40}))
            return;
        const auto isNL = [](const cPlayercard& card) {
            return OneOf(card.PlayercardEntrys()->GetHighestQualification(false), {10, 20});
        };
        result = isNL(ActualCard()) || (s.HasSecondCard && isNL(SecondCard()));
    });
}

qint16 CheckTeamSameLeague() {
    return Trapped<qint16>("CheckTeamSameLeague", [](qint16& result) {
        const cTeam& team = RuleTeam();
        if (IsSharedPlayerClass(team.Klasse()))
            return;
        // The second card is asked only when the actual card has no such games; both give the same
        // 6043.
        if (ActualCard().HasOtherTeamGames(team.Klasse(), team.Nr(), team.Club()))
            result = 6043;
        else if (State().HasSecondCard &&
                 SecondCard().HasOtherTeamGames(team.Klasse(), team.Nr(), team.Club()))
            result = 6043;
    });
}

bool CheckGiantActive() {
    return Trapped<bool>("CheckGiantActive", [](bool& result) {
        const RuleState& s = State();
        // An outfield player is always held to the rule, a goalie only when his B qualification is
        // an active or women's class. The limit of fewer than 6 team games in the 6011 entries is
        // the same as in CheckAmateureFebruar.
        result = IsActiveOrWomenClass(CurrentMatch().Klasse()) && s.PlayerIsGiant && !s.ActualCardIsA &&
                 IsAfterFirstFebruary() &&
                 (!IsGoalie(RulePlayer()) || IsActiveOrWomenClass(s.QualificationB)) &&
                 ActualCard().PlayercardEntrysRule6011()->GetTeamMatches(RuleTeam().Nr()) < 6;
    });
}

bool CheckSpecialGiant(qint32 lQualification, const cPlayercard& card) {
    return Trapped<bool>("CheckSpecialGiant", [&](bool& result) {
        const cPlayer& player = RulePlayer();
        const cMatch& match = CurrentMatch();
        const qint32 q = lQualification;
        const qint32 klasse = match.Klasse();
        const qint32 kategorie = match.Kategorie();
        // No junior age, a card number of 0 or a qualification of 0 ends the rule.
        if (!State().PlayerIsGiant || card.Nr() == 0 || q == 0)
            return;
        if (kategorie == 10 || (kategorie == 300 && IsActiveOrWomenClass(q)))
            return;
        if (kategorie == 340)
            return;
        if (IsGoalie(player) && IsBornInYoungYear(player) && OneOf(klasse, {347, 349}))
            return;
        // In the first half, the youngest birth year and a female of the U17 year in U15 are free,
        // as is a card whose entries fail CheckQualification(2).
        if (IsFirstHalfOfSeason()) {
            if (IsFemaleU17YearInU15() || IsBornInYoungYear(player))
                return;
            if (!card.PlayercardEntrys()->CheckQualification(2))
                return;
            if (IsActiveOrWomenClass(klasse)) {
                // In an active or women's class, the game's class may be the qualification class
                // or the class that UpNr or DownNr gives for its position; any other class locks.
                const qint16 pos = ClassPosition(q);
                result = !OneOf(klasse, {q, ClassList().UpNr(pos), ClassList().DownNr(pos)});
            } else {
                if (HasCardPairAB() && IsYoungGoalieOrFemale(player))
                    return;
                // Outside those classes, only the qualification class and the one below it are
                // allowed, unless a young goalie or female holds an A/B card pair.
                result = !OneOf(klasse, {q, ClassList().DownNr(ClassPosition(q))});
            }
        } else if (IsFemaleU17YearInU15() || IsBornInYoungYear(player)) {
            // From the second half on, the young years use the 6007 entries and their highest
            // qualification, asked with the junior flag, which is true here.
            const cPlayercardEntrys& rule6007 = *card.PlayercardEntrysRule6007();
            if (!rule6007.CheckQualification(2))
                return;
            if (HasCardPairAB() && IsYoungGoalieOrFemale(player))
                return;
            const qint32 q2 = rule6007.GetHighestQualification(State().PlayerIsGiant);
            const auto q2Class = ClassList().Item(ClassPosition(q2));
            result = !OneOf(klasse, {q2, q2Class->Down});
        } else if (card.RQ_NW_KlasseNr() > 0) {
            // With a re-qualification class on the card, only CheckQualification(2) of the 6007
            // entries counts; the game's class is not compared.
            result = card.PlayercardEntrysRule6007()->CheckQualification(2);
        } else {
            if (IsActiveOrWomenClass(klasse) && IsAfterFirstFebruary())
                return;
            result = card.PlayercardEntrys()->CheckQualification(2) && !HasCardPairAB();
        }
    });
}

bool CheckIsSpecialMoskitoGoalie() {
    return Trapped<bool>("CheckIsSpecialMoskitoGoalie", [](bool& result) {
        const RuleState& s = State();
        // Only class 370, a player whose original position is 1, and an A or B qualification of
        // 365 or 360.
        result = CurrentMatch().Klasse() == 370 && RulePlayer().OriginalPosition() == 1 &&
                 (OneOf(s.QualificationA, {365, 360}) || OneOf(s.QualificationB, {365, 360}));
    });
}

bool CheckMoskitoGoalieIsOutfieldPlayer() {
    return Trapped<bool>("CheckMoskitoGoalieIsOutfieldPlayer", [](bool& result) {
        const cPlayer& player = RulePlayer();
        result = player.OriginalPosition() == 1 && player.Position() != 1;
    });
}

bool CheckQualification() {
    return Trapped<bool>("CheckQualification", [](bool& result) {
        const RuleState& s = State();
        result = !s.PlayerIsGiant && s.QualificationA > 0 &&
                 ActualCard().PlayercardEntrys()->CheckQualification(2);
    });
}

bool CheckMinGamesForU17ElitPlayoff() {
    return Trapped<bool>("CheckMinGamesForU17ElitPlayoff", [](bool& result) {
        // Over-age players of class 325 in games of WertungNr 2, 3 or 4 need 10 games in the 6047
        // entries, asked with team -1; 9 games lock.
        result = State().PlayerIsOverAge && CurrentMatch().Klasse() == 325 &&
                 OneOf(CurrentMatch().WertungNr(), {2, 3, 4}) &&
                 ActualCard().PlayercardEntrysRule6047()->GetTeamMatches(-1) < 10;
    });
}

} // namespace Reglement_lib
