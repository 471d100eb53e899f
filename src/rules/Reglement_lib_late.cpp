// The rules late in the order: senior eligibility, the neighbourhood of an A and a B card, one junior game a
// day, the club change, the women's-team validation, the over-age goalie and the league-qualification
// minimum; and the small age and gender tests that other rules call.
#include "core/VbHelpers.h"
#include "db/cDB.h"
#include "model/cClasses.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "rules/Reglement_lib.h"
#include "rules/Reglement_lib_state.h"
#include "rules/cPlayercards.h"

namespace Reglement_lib {

namespace {

bool IsActiveClass(qint32 nKlasse) {
    // IsNeighbourClass counts a qualification in this group against a game class outside it as a
    // neighbour.
    return OneOf(nKlasse, {10, 20, 25, 30, 40, 50, 60});
}

bool IsWomenClass(qint32 nKlasse) {
    return OneOf(nKlasse, {200, 210, 220, 230});
}

// The game classes that a second-card qualification allows at a distance of 2.
QString AllowedAtDistanceTwo(qint32 lQualification) {
    // IsNeighbourClass asks only for 30, 40, 50 and 60, so the empty default text is never
    // searched.
    switch (lQualification) {
    case 30:
        return QStringLiteral("20,25,40");
    case 40:
        return QStringLiteral("25,30,50");
    case 50:
        return QStringLiteral("40,60");
    case 60:
        return QStringLiteral("50");
    default:
        return QString();
    }
}

} // namespace

qint16 CheckSeniorEligibility(const cPlayer& player, bool* pbQuota) {
    // Cleared first, so every return, 0 and 6028 included, leaves the quota flag written.
    if (pbQuota)
        *pbQuota = false;
    const cMatch& match = CurrentMatch();
    if (!OneOf(match.Kategorie(), {100, 110}))
        return 0;
    State().SeniorGame = true;

    const cPlayercards& cards = *player.Playercard();
    const qint16 idx = cards.GetIndexFromSkNr(player.SkRef());
    const auto card = idx > 0 ? cards.Item(idx) : nullptr;
    // When no card is found for SkRef, or the card's number is 0, the qualification is 0.
    const qint32 q = card && card->Nr() != 0 ? card->PlayercardEntrys()->GetHighestQualification(false) : 0;
    if (OneOf(q, {10, 20, 25, 30}))
        return 6002;

    const qint16 age = GetAgeInSeason(player.Jahrgang());
    const bool goalie = IsGoalie(player);
    qint16 code = 0;
    bool tooYoung = false;
    switch (match.Klasse()) {
    case 130:
    case 140:
        // An outfield player qualified from 1 to 60, or anyone qualified 40, gets 6002. Otherwise
        // the minimum age is 30 for a goalie and 40 for others, so an unqualified outfield player
        // of 38 gets 6028.
        if ((!goalie && q > 0 && q <= 60) || q == 40)
            code = 6002;
        else
            tooYoung = age < (goalie ? 30 : 40);
        break;
    case 150:
        if ((!goalie && q > 0 && q <= 60) || q == 40)
            code = 6002;
        else
            tooYoung = age < (goalie ? 40 : (match.Saison() == 2015 ? 48 : 49));
        break;
    default:
        if ((!goalie && q > 0 && q <= 40) || q == 300 || q == 305)
            code = 6002;
        else
            tooYoung = !goalie && age < (q > 0 && q < 100 ? 35 : 30);
        break;
    }
    // 6002 and tooYoung exclude each other, so 6028 comes only when no 6002 was set.
    if (tooYoung)
        return 6028;
    if (pbQuota)
        *pbQuota = (match.Klasse() == 150 && match.Saison() == 2015) || q == 50 || q == 60;
    return code;
}

bool IsSenior(qint16 nJahrgang) {
    return Trapped<bool>("IsSenior", [&](bool& result) { result = GetAgeInSeason(nJahrgang) >= 30; });
}

bool CheckNeighbourhood() {
    return Trapped<bool>("CheckNeighbourhood", [](bool& result) {
        const RuleState& s = State();
        const cPlayer& player = RulePlayer();
        // Only a player with an A/B card pair whose B qualification is an active or women's class
        // is tested.
        if (!(HasCardPairAB() && IsActiveOrWomenClass(s.QualificationB)))
            return;
        const qint16 age = GetAgeInSeason(player.Jahrgang());
        const bool female = IsFemale(player);
        const qint32 klasse = CurrentMatch().Klasse();
        const bool young = female || age < 23;
        const bool junior = !female || age <= 18 || s.PlayerIsGiant;
        // young and junior together cover a male under 23 and a female aged 18 or less or of
        // junior age. Others, such as a male of 25, must play within distance 1 of the B
        // qualification.
        if (young && junior) {
            // Of the young players only a male of 21 or 22 in an upper active class is held to a distance
            // of 2.
            if (!female && (age == 21 || age == 22) && IsUpperActiveClass(klasse))
                result = !IsNeighbourClass(s.QualificationB, 2, klasse);
        } else {
            result = !IsNeighbourClass(s.QualificationB, 1, klasse);
        }
    });
}

bool HasCardPairAB() {
    const qint16 a = ActualCard().Typ();
    const qint16 b = SecondCard().Typ();
    // Card types 0 and 1 in either order, plus a B qualification above 0.
    return ((a == 0 && b == 1) || (a == 1 && b == 0)) && State().QualificationB > 0;
}

bool IsNeighbourClass(qint32 lQualification, qint16 nDistance, qint32 nKlasse) {
    if ((IsWomenClass(lQualification) && !IsWomenClass(nKlasse)) ||
        (IsActiveClass(lQualification) && !IsActiveClass(nKlasse)))
        return true;
    const qint16 qualification = ClassList().GetIndex(lQualification);
    const qint16 game = ClassList().GetIndex(nKlasse);
    // Distance is counted in positions of the class list: with distance 1, a qualification at
    // position 5 allows positions 4 to 6.
    bool result = game >= qualification - nDistance && game <= qualification + nDistance;
    if (nDistance == 2 && result && OneOf(lQualification, {30, 40, 50, 60}))
        result = (QLatin1Char(',') + AllowedAtDistanceTwo(lQualification) + QLatin1Char(','))
                     .contains(QLatin1Char(',') + QString::number(nKlasse) + QLatin1Char(','));
    return result;
}

bool CheckGameToday() {
    return Trapped<bool>("CheckGameToday", [](bool& result) {
        const cPlayer& player = RulePlayer();
        const cMatch& match = CurrentMatch();
        // The comparison is exact, so it matches only a LastgameDate at 00:00 of the game's day;
        // when his last game is this game, it does not lock.
        result = OneOf(match.Kategorie(), {320, 330, 340}) && player.Lastgame() != match.Nr() &&
                 player.LastgameDate() == QDateTime(match.Anfang().date(), QTime(0, 0));
    });
}

// The dates carry the current season's number as their year, so a game of the season always starts before
// 1 November and a card registered in the autumn the season began is never registered after 15 September: the
// rule keeps these dates and does not fire.
bool CheckClubChange() {
    return Trapped<bool>("CheckClubChange", [](bool& result) {
        const RuleState& s = State();
        result = !s.ActualCardIsA && !OneOf(CurrentMatch().Klasse(), {0, 10, 20, 300, 305}) &&
                 CurrentMatch().Anfang() < SeasonDate(1, 11) &&
                 SecondCard().Registered() > SeasonDate(15, 9) && s.HasSecondCard &&
                 SecondCard().HasNLGames();
    });
}

bool CheckFemaleTeamValidation(qint16 nCode) {
    return Trapped<bool>("CheckFemaleTeamValidation", [&](bool& result) {
        const cPlayer& player = RulePlayer();
        const qint32 kategorie = CurrentMatch().Kategorie();
        // True clears the code; males, code 0 and 6034 are never cleared.
        if (!IsFemale(player) || nCode == 0 || nCode == 6034)
            return;
        // A female goalie outside category 200 has any code but 6011 and 6007 cleared. A
        // junior-age female with 6021 or 6019 in category 200 has it cleared only when her club
        // has no team in category 200.
        result = (IsGoalie(player) && kategorie != 200 && nCode != 6011 && nCode != 6007) ||
                 (State().PlayerIsGiant && (nCode == 6021 || nCode == 6019) && kategorie == 200 &&
                  !ClubHasFemaleTeams(player.Club()));
    });
}

bool ClubHasFemaleTeams(qint32 lClub) {
    return Trapped<bool>("ClubHasFemaleTeams", [&](bool& result) {
        const ScopedRecordset rs(
            QStringLiteral(
                "SELECT tbKategorie.Nr FROM tbClub INNER JOIN tbTeam ON tbTeam.Club = tbClub.Nr "
                "INNER JOIN tbLiga ON tbTeam.Liga = tbLiga.Nr INNER JOIN tbKlasse ON tbLiga.KlasseNr = "
                "tbKlasse.Nr INNER JOIN tbKategorie ON tbKlasse.KategorieNr = tbKategorie.Nr WHERE "
                "tbClub.Nr = %1 AND tbKategorie.Nr = 200")
                .arg(lClub));
        // Any row means the club has a team of category 200; a database error is logged.
        result = !rs.Eof();
    });
}

bool CheckOverageGoalieForU17Elit(const cPlayer& player) {
    return Trapped<bool>("CheckOverageGoalieForU17Elit", [&](bool& result) {
        result = IsGoalie(player) && player.Overage() && CurrentMatch().Klasse() == 325;
    });
}

bool CheckGiantLigaQualiMinGames() {
    return Trapped<bool>("CheckGiantLigaQualiMinGames", [](bool& result) {
        // Counts games for the player's own team, RulePlayer().Team(), not the team under check: 5
        // games lock, 6 do not.
        result = CurrentMatch().WertungNr() == 7 &&
                 (IsJuniorClass(GastTeam().Klasse()) || IsJuniorClass(HeimTeam().Klasse())) &&
                 !State().ActualCardIsA &&
                 ActualCard().PlayercardEntrys()->GetTeamMatches(RulePlayer().Team()) < 6;
    });
}

bool IsFemaleOfYoungerCategory(qint32 nKategorie) {
    const cPlayer& player = RulePlayer();
    // IsFemaleInCategory passes the younger category here, so a girl of its youngest year is
    // exempt from those rules in the first half.
    return IsFemale(player) && player.Jahrgang() == MinJahrgang(nKategorie) && IsFirstHalfOfSeason();
}

bool IsFemaleU17YearInU15() {
    const cPlayer& player = RulePlayer();
    return IsFemale(player) && player.Jahrgang() == MinJahrgang(320) && CurrentMatch().Kategorie() == 330;
}

bool IsYoungGoalieOrFemale(const cPlayer& player) {
    const qint16 age = GetAgeInSeason(player.Jahrgang());
    const bool female = IsFemale(player);
    // A male or a goalie of either sex aged 20 or less, or an outfield female aged 18 or less. A
    // female goalie of 20 passes; an outfield female of 19 does not.
    return ((!female || IsGoalie(player)) && age <= 20) || (female && !IsGoalie(player) && age < 19);
}

} // namespace Reglement_lib
