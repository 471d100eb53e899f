// The rules late in the order through the whole check: senior eligibility (6002, 6028), the neighbourhood of
// an A and a B card (6049), one junior game a day (6022), the club change (6023), the women's-team validation
// (rule 27) and the league-qualification minimum (6041); and the small age tests.
#include "rules/EligibilityFixture.h"

namespace {

// Helpers that keep the case tables short. They build entries with a class and a game count, pairs
// of cards with the B card first or second, and birth years that give an age in season kSeason.
class LateRulesTest : public EligibilityFixture {
protected:
    // An entry of anzahl games in klasse on the given card, counted from 1. So games(30, 3, 2)
    // puts three class-30 games on the second card of the list.
    static EntrySpec games(int klasse, int anzahl, int card = 1) {
        return {.card = card, .klasse = klasse, .anzahl = anzahl};
    }
    // The first card keeps the default type and the second is typ 1. bWithA swaps them, so the
    // second card, which secondQualified fills, is then the other type.
    static QList<CardSpec> aWithB() { return {{}, {.typ = 1}}; }
    static QList<CardSpec> bWithA() { return {{.typ = 1}, {}}; }
    // A qualification of the second card.
    static QList<EntrySpec> secondQualified(int klasse) { return {games(klasse, 3, 2)}; }
    // A player who is the age in season 2025.
    static int aged(int age) { return kSeason - age; }
};

} // namespace

// Each pair of cases below differs in one thing only. Where only the age differs the code is 6028,
// and where only the qualification class differs it is 6002. Class 120 bars a qualified field
// player at 34 but not 35, and an unqualified one at 29 but not 30. Class 130 bars at 39/40, and
// class 150 at 48/49 for field players and 39/40 for goalies.
TEST_F(LateRulesTest, SeniorEligibility) {
    // An empty entry list: the player has no qualification in any class.
    const QList<EntrySpec> none;
    expectCases({
        {"field player qualified in class 50, class 120, aged 34",
         {.jahrgang = aged(34)},
         {{}},
         {games(50, 3)},
         {.klasse = 120},
         {.code = 6028}},
        {"the same aged 35", {.jahrgang = aged(35)}, {{}}, {games(50, 3)}, {.klasse = 120}, {.code = 0}},
        {"field player without qualification, class 120, aged 29",
         {.jahrgang = aged(29)},
         {{}},
         none,
         {.klasse = 120},
         {.code = 6028}},
        {"the same aged 30", {.jahrgang = aged(30)}, {{}}, none, {.klasse = 120}, {.code = 0}},
        {"goalie aged 20, class 120",
         {.jahrgang = aged(20), .position = 1},
         {{}},
         none,
         {.klasse = 120},
         {.code = 0}},
        {"field player qualified in class 40, class 100",
         {.jahrgang = aged(50)},
         {{}},
         {games(40, 3)},
         {.klasse = 100},
         {.code = 6002}},
        {"goalie qualified in U20-Top, class 110",
         {.jahrgang = aged(50), .position = 1},
         {{}},
         {games(305, 3)},
         {.klasse = 110},
         {.code = 6002}},
        {"qualified in class 20, aged 60",
         {.jahrgang = aged(60), .position = 1},
         {{}},
         {games(20, 1)},
         {.klasse = 100},
         {.code = 6002}},
        {"qualified in class 25",
         {.jahrgang = aged(60)},
         {{}},
         {games(25, 3)},
         {.klasse = 120},
         {.code = 6002}},
        // Above class 50 the qualification rule would bar him; it does not run in a senior game.
        {"goalie qualified in class 40, class 120",
         {.jahrgang = aged(50), .position = 1},
         {{}},
         {games(40, 3)},
         {.klasse = 120},
         {.code = 0}},
        {"goalie without qualification, class 140, aged 29",
         {.jahrgang = aged(29), .position = 1},
         {{}},
         none,
         {.klasse = 140},
         {.code = 6028}},
        {"the same aged 30", {.jahrgang = aged(30), .position = 1}, {{}}, none, {.klasse = 140}, {.code = 0}},
        {"field player, class 130, aged 39",
         {.jahrgang = aged(39)},
         {{}},
         none,
         {.klasse = 130},
         {.code = 6028}},
        {"the same aged 40", {.jahrgang = aged(40)}, {{}}, none, {.klasse = 130}, {.code = 0}},
        {"field player qualified in class 60, class 130",
         {.jahrgang = aged(50)},
         {{}},
         {games(60, 3)},
         {.klasse = 130},
         {.code = 6002}},
        {"goalie qualified in class 40, class 130",
         {.jahrgang = aged(50), .position = 1},
         {{}},
         {games(40, 3)},
         {.klasse = 130},
         {.code = 6002}},
        {"goalie qualified in class 50, class 130",
         {.jahrgang = aged(50), .position = 1},
         {{}},
         {games(50, 3)},
         {.klasse = 130},
         {.code = 0}},
        {"field player, class 150, aged 48",
         {.jahrgang = aged(48)},
         {{}},
         none,
         {.klasse = 150},
         {.code = 6028}},
        {"the same aged 49", {.jahrgang = aged(49)}, {{}}, none, {.klasse = 150}, {.code = 0}},
        {"goalie, class 150, aged 39",
         {.jahrgang = aged(39), .position = 1},
         {{}},
         none,
         {.klasse = 150},
         {.code = 6028}},
        {"goalie, class 150, aged 40",
         {.jahrgang = aged(40), .position = 1},
         {{}},
         none,
         {.klasse = 150},
         {.code = 0}},
        {"an active game", {.jahrgang = aged(20)}, {{}}, none, {.klasse = 30}, {.code = 0}},
    });
}

// Each case sets its own clock, game and season, so class 150 can be compared between seasons 2015
// and 2016. Aged 48, the player passes with the flag set in 2015 but gets 6028 in 2016. Aged 49,
// he passes in 2016 without the flag.
TEST_F(LateRulesTest, SeniorQuotaFlag) {
    // The flag of the senior quota: class 150 of season 2015, or a qualification in class 50 or 60.
    const struct {
        const char* label;
        int season;
        int age;
        int position;
        QList<EntrySpec> entries;
        int klasse;
        int code;
        bool flag;
    } cases[] = {
        {"class 150 of 2015, aged 48", 2015, 48, 3, {}, 150, 0, true},
        {"class 150 of 2016, aged 48", 2016, 48, 3, {}, 150, 6028, false},
        {"class 150 of 2016, aged 49", 2016, 49, 3, {}, 150, 0, false},
        {"class 150 of 2015, goalie aged 40", 2015, 40, 1, {}, 150, 0, true},
        {"qualified in class 50, aged 35", 2025, 35, 3, {games(50, 3)}, 120, 0, true},
        {"qualified in class 60, aged 34", 2025, 34, 3, {games(60, 3)}, 120, 6028, false},
        {"qualified in class 40", 2025, 50, 3, {games(40, 3)}, 120, 6002, false},
        {"qualified in class 30", 2025, 50, 1, {games(30, 3)}, 120, 6002, false},
        {"without qualification", 2025, 50, 3, {}, 120, 0, false},
        {"an active game", 2025, 50, 3, {games(50, 3)}, 30, 0, false},
    };
    for (const auto& c : cases) {
        // The clock stands on 5 October of the year before the season, at 14:30. That is the
        // game's own day, five hours before the 19:45 start.
        TestClock::set(QDateTime(QDate(c.season - 1, 10, 5), QTime(14, 30)));
        openGame({.klasse = c.klasse,
                  .anfang = QDateTime(QDate(c.season - 1, 10, 5), QTime(19, 45)),
                  .saison = c.season});
        std::shared_ptr<cPlayers> list;
        const auto player =
            addPlayer({.jahrgang = c.season - c.age, .position = c.position}, {{}}, c.entries, list);
        // The state is cleared before each call. A true value afterwards must therefore come from
        // this check and not from an earlier case.
        Reglement_lib::State().SeniorGame = false;
        // The flag starts at the opposite of the expected value. A check that never writes it
        // therefore fails the next expectation.
        bool flag = !c.flag;
        EXPECT_EQ(Reglement_lib::CheckSeniorEligibility(*player, &flag), c.code) << c.label;
        EXPECT_EQ(flag, c.flag) << c.label;
        // Every class in the table except 30 is a senior class, so only the active-game case may
        // leave the state false.
        EXPECT_EQ(Reglement_lib::State().SeniorGame, c.klasse != 30) << c.label;
    }
}

// Every case puts the qualification on the second card. The card order decides whether that card
// is the B card (aWithB) or the A card (bWithA).
TEST_F(LateRulesTest, NeighbourClassesOfTheSecondCard) {
    // The active classes 10, 20, 25, 30, 40, 50 and 60 stand next to each other in the class list.
    const auto neighbour = [](const char* label, int age, bool female, const QList<CardSpec>& cards,
                              int qualification, int klasse, int code) {
        // Only age, sex, card order, the qualifying class of the second card and the game's class
        // vary between cases.
        return Case{label,
                    {.jahrgang = kSeason - age, .female = female},
                    cards,
                    secondQualified(qualification),
                    {.klasse = klasse},
                    {.code = code}};
    };
    // A worked example for a male of 23 or more qualified in 30, with the class list 10, 20, 25,
    // 30, 40, 50, 60. Classes 25 and 40 are one step from 30 and pass, while 20 and 50 are two
    // steps away and give 6049. A qualification in 10 or 20, or two A cards, leaves the rule out.
    expectCases({
        // A male of 21 or 22 in an upper active class: two classes apart, and the allowed list of the
        // qualification.
        neighbour("male 22, qualified 30, class 10", 22, false, aWithB(), 30, 10, 6049),
        neighbour("male 22, qualified 30, class 20", 22, false, aWithB(), 30, 20, 0),
        neighbour("male 22, qualified 30, class 40", 22, false, aWithB(), 30, 40, 0),
        neighbour("male 22, qualified 30, class 50 (not an upper class)", 22, false, aWithB(), 30, 50, 0),
        neighbour("male 21, qualified 40, class 25", 21, false, aWithB(), 40, 25, 0),
        neighbour("male 21, qualified 40, class 20", 21, false, aWithB(), 40, 20, 6049),
        neighbour("male 21, qualified 50, class 30 (two apart, not allowed)", 21, false, aWithB(), 50, 30,
                  6049),
        neighbour("male 21, qualified 50, class 40", 21, false, aWithB(), 50, 40, 0),
        neighbour("male 22, qualified 60, class 40 (two apart, not allowed)", 22, false, aWithB(), 60, 40,
                  6049),
        neighbour("male 20, qualified 30, class 10", 20, false, aWithB(), 30, 10, 0),
        // A male of 23 or more: one class apart.
        neighbour("male 25, qualified 30, class 40", 25, false, aWithB(), 30, 40, 0),
        neighbour("male 25, qualified 30, class 25", 25, false, aWithB(), 30, 25, 0),
        neighbour("male 25, qualified 30, class 50", 25, false, aWithB(), 30, 50, 6049),
        neighbour("male 23, qualified 30, class 20", 23, false, aWithB(), 30, 20, 6049),
        neighbour("male 25 on his B card, qualified 30 on the A card, class 50", 25, false, bWithA(), 30, 50,
                  6049),
        neighbour("male 22 (over-age in U20), qualified 30, U20 game", 22, false, aWithB(), 30, 312, 0),
        neighbour("male 25, qualified 20: the rule does not apply", 25, false, aWithB(), 20, 50, 0),
        neighbour("male 25, qualified 10: the rule does not apply", 25, false, aWithB(), 10, 50, 0),
        neighbour("male 25, two A cards", 25, false, {{}, {}}, 30, 50, 0),
        // Women: from 19 on (when not of junior age) one class apart.
        neighbour("female 19, qualified 210, class 230", 19, true, aWithB(), 210, 230, 6049),
        neighbour("female 19, qualified 210, class 220", 19, true, aWithB(), 210, 220, 0),
        neighbour("female 18, qualified 210, class 230", 18, true, aWithB(), 210, 230, 0),
        neighbour("female 19, qualified 30, class 210", 19, true, aWithB(), 30, 210, 0),
    });
}

// A junior whose lastgame is another game (811) dated on the game's day gets 6022 in U15, U17 and
// U13. The same player passes in U20, when the other game was the day before, or when lastgame is
// this game itself (kGame).
TEST_F(LateRulesTest, OneJuniorGameADay) {
    // Midnight of 5 October 2024. The cases differ only in whether lastgameDate falls on this day
    // or the day before.
    const QDateTime day(QDate(2024, 10, 5), QTime(0, 0));
    expectCases({
        {"U15, another game the same day",
         {.jahrgang = 2010, .lastgame = 811, .lastgameDate = day},
         {{}},
         {},
         {.klasse = 345},
         {.code = 6022}},
        {"U15, this game",
         {.jahrgang = 2010, .lastgame = kGame, .lastgameDate = day},
         {{}},
         {},
         {.klasse = 345},
         {.code = 0}},
        {"U15, another game the day before",
         {.jahrgang = 2010, .lastgame = 811, .lastgameDate = day.addDays(-1)},
         {{}},
         {},
         {.klasse = 345},
         {.code = 0}},
        {"U17, another game the same day",
         {.jahrgang = 2008, .lastgame = 811, .lastgameDate = day},
         {{}},
         {},
         {.klasse = 330},
         {.code = 6022}},
        {"U13, another game the same day",
         {.jahrgang = 2012, .lastgame = 811, .lastgameDate = day},
         {{}},
         {},
         {.klasse = 365},
         {.code = 6022}},
        {"U20, another game the same day",
         {.jahrgang = 2006, .lastgame = 811, .lastgameDate = day},
         {{}},
         {},
         {.klasse = 312},
         {.code = 0}},
    });
}

// Only the second case fires 6023. It needs all of the following: a registration of 20 September
// 2025, a B card first, a class-30 game and a national-league entry on the second card. Changing
// any one of these gives 0.
TEST_F(LateRulesTest, ClubChangeKeepsItsDatesAndDoesNotFire) {
    // On a B card, a second card with an entry of a national-league class (no games needed). The dates carry
    // the season's number: a card registered in the autumn the season began is not "after 15 September".
    const QList<EntrySpec> nationalLeague = {games(20, 0, 2)};
    // The entry has 0 games, so the national-league class alone decides. The class-40 entry in the
    // last case shows that games in other classes do not count.
    expectCases({
        {"second card registered 20 September 2024",
         {},
         {{.typ = 1}, {.registrierung = "2024-09-20 00:00:00"}},
         nationalLeague,
         {.klasse = 30},
         {.code = 0}},
        {"second card registered 20 September 2025",
         {},
         {{.typ = 1}, {.registrierung = "2025-09-20 00:00:00"}},
         nationalLeague,
         {.klasse = 30},
         {.code = 6023}},
        {"the same on an A card",
         {},
         {{}, {.typ = 1, .registrierung = "2025-09-20 00:00:00"}},
         nationalLeague,
         {.klasse = 30},
         {.code = 0}},
        {"the same in a top-league game",
         {},
         {{.typ = 1}, {.registrierung = "2025-09-20 00:00:00"}},
         nationalLeague,
         {.klasse = 20},
         {.code = 0}},
        {"the same without a national-league entry",
         {},
         {{.typ = 1}, {.registrierung = "2025-09-20 00:00:00"}},
         {games(40, 0, 2)},
         {.klasse = 30},
         {.code = 0}},
    });
}

// Female goalies without a valid card pass in a U20 game but get 6019 in a women's game. A junior
// woman without a valid card passes only when her club has no women's teams, and a woman of 19 no
// longer does. Earlier rules take the code instead: 6007 for a qualification above U20, 6011 for a
// B card after 1 February, and 6000 with its number for a suspension.
TEST_F(LateRulesTest, WomensTeamValidation) {
    // The home club has teams in every class, the other club none.
    const QList<CardSpec> otherClubsCard = {{.club = kOtherClub}};
    // A start on 2 February 2025, after the 1 February that the B-card case depends on.
    const QDateTime february(QDate(2025, 2, 2), QTime(19, 45));
    expectCases({
        {"female goalie without a valid card, U20 game",
         {.jahrgang = 2006, .female = true, .position = 1},
         otherClubsCard,
         {},
         {.klasse = 305},
         {.code = 0}},
        {"female goalie qualified above the U20 class",
         {.jahrgang = 2005, .female = true, .position = 1},
         {{}},
         {games(300, 3)},
         {.klasse = 312},
         {.code = 6007}},
        {"female goalie on a B card after 1 February",
         {.jahrgang = 1995, .female = true, .position = 1},
         {{.typ = 1}},
         {},
         {.klasse = 30, .anfang = february},
         {.code = 6011}},
        {"male goalie without a valid card",
         {.position = 1},
         otherClubsCard,
         {},
         {.klasse = 305},
         {.code = 6019}},
        {"female goalie without a valid card, women's game",
         {.jahrgang = 1995, .female = true, .position = 1},
         otherClubsCard,
         {},
         {.klasse = 210},
         {.code = 6019}},
        {"junior woman of a club without women's teams, women's game",
         {.jahrgang = 2008, .female = true, .club = kOtherClub},
         {{}},
         {},
         {.klasse = 210},
         {.code = 0}},
        {"junior goalie of a club without women's teams, women's game",
         {.jahrgang = 2004, .female = true, .position = 1, .club = kOtherClub},
         {{}},
         {},
         {.klasse = 210},
         {.code = 0}},
        {"junior woman of a club with women's teams, women's game",
         {.jahrgang = 2008, .female = true},
         otherClubsCard,
         {},
         {.klasse = 210},
         {.code = 6019}},
        {"woman of 19 of a club without women's teams",
         {.jahrgang = 2006, .female = true, .club = kOtherClub},
         {{}},
         {},
         {.klasse = 210},
         {.code = 6019}},
        {"suspended female goalie without a valid card",
         {.jahrgang = 2006,
          .female = true,
          .position = 1,
          .suspensions = {{.nr = 31, .klasse = 305, .anzahl = 2}}},
         otherClubsCard,
         {},
         {.klasse = 305},
         {.code = 6000, .sperreNr = 31}},
    });
    // The home club has a team in every class and the other club none. The two answers show that
    // the function reads the fixture's rows.
    EXPECT_TRUE(Reglement_lib::ClubHasFemaleTeams(kHomeClub));
    EXPECT_FALSE(Reglement_lib::ClubHasFemaleTeams(kOtherClub));
    // A club with a men's team only.
    club(21);
    team(5030, 21, 30);
    EXPECT_FALSE(Reglement_lib::ClubHasFemaleTeams(21));
    // None of the checks or queries above may write to the log.
    EXPECT_TRUE(logLines().isEmpty());
}

// With rating 7, a B-card player needs at least six games for this team in class 312: six pass,
// five fail. Nine games for the guest team give 6041 all the same. An A card, rating 6 or rating 1
// pass without games. A class-40 game with only the guest team in class 312 still fires 6041.
TEST_F(LateRulesTest, LeagueQualificationMinimum) {
    // Five games on the first card, one short of the six that pass in the next case.
    const EntrySpec five = games(312, 5);
    expectCases({
        {"B card, 5 games for the team, junior teams",
         {.jahrgang = 2006},
         {{.typ = 1}},
         {five},
         {.klasse = 312, .wertung = 7},
         {.code = 6041}},
        {"B card, 6 games for the team",
         {.jahrgang = 2006},
         {{.typ = 1}},
         {games(312, 6)},
         {.klasse = 312, .wertung = 7},
         {.code = 0}},
        {"B card, 9 games for another team",
         {.jahrgang = 2006},
         {{.typ = 1}},
         {{.klasse = 312, .anzahl = 9, .team = GuestTeam(312)}},
         {.klasse = 312, .wertung = 7},
         {.code = 6041}},
        {"A card, no games", {.jahrgang = 2006}, {{}}, {}, {.klasse = 312, .wertung = 7}, {.code = 0}},
        {"rating 6", {.jahrgang = 2006}, {{.typ = 1}}, {five}, {.klasse = 312, .wertung = 6}, {.code = 0}},
        {"rating 1", {.jahrgang = 2006}, {{.typ = 1}}, {}, {.klasse = 312, .wertung = 1}, {.code = 0}},
        {"only the guest team in a junior class",
         {},
         {{.typ = 1}},
         {},
         {.klasse = 40, .wertung = 7, .gastKlasse = 312},
         {.code = 6041}},
        {"both teams in active classes", {}, {{.typ = 1}}, {}, {.klasse = 40, .wertung = 7}, {.code = 0}},
    });
}

// Goalies of either sex and male field players (position 3) count as young up to 20, and not at
// 21. A female at position 2 counts as young only up to 18. IsSenior turns true at age 30 in
// kSeason.
TEST_F(LateRulesTest, AgeTests) {
    openGame({});
    const struct {
        int age;
        bool female;
        int position;
        bool young;
    } youngGoalieOrFemale[] = {
        {20, false, 3, true}, {21, false, 3, false}, {20, false, 1, true}, {21, false, 1, false},
        {20, true, 1, true},  {21, true, 1, false},  {18, true, 2, true},  {19, true, 2, false},
    };
    for (const auto& c : youngGoalieOrFemale) {
        cPlayer p;
        p.setJahrgang(qint16(kSeason - c.age));
        // Geschlecht -1 marks a female and 0 a male, as the female column sets it.
        p.setGeschlecht(qint16(c.female ? -1 : 0));
        p.setPosition(quint8(c.position));
        EXPECT_EQ(Reglement_lib::IsYoungGoalieOrFemale(p), c.young) << c.age << c.female << c.position;
    }
    EXPECT_FALSE(Reglement_lib::IsSenior(qint16(kSeason - 29)));
    EXPECT_TRUE(Reglement_lib::IsSenior(qint16(kSeason - 30)));
}
