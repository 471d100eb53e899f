// The rule state of the player under check: junior age, over-age and late-born, the loss of these flags after
// games in the player's own age classes, and what the loading writes back into the player and his cards.
#include "rules/EligibilityFixture.h"

namespace {

using Reglement_lib::State;

class RuleStateTest : public EligibilityFixture {
protected:
    struct Person {
        int jahrgang = 2000;
        bool female = false;
        int position = 3;
        bool lateborn = false;
        QDate born = QDate(2000, 3, 1);
    };
    static std::unique_ptr<cPlayer> person(const Person& p) {
        auto player = std::make_unique<cPlayer>();
        player->setJahrgang(qint16(p.jahrgang));
        player->setGeschlecht(qint16(p.female ? -1 : 0));
        player->setPosition(quint8(p.position));
        player->setLateborn(p.lateborn);
        player->setGeburtsdatum(QDateTime(p.born, QTime(0, 0)));
        return player;
    }
    // The flags of a checked player as "giant/over-age/late-born", each 1 or 0.
    static QString flags() {
        const auto& s = State();
        return QStringLiteral("%1/%2/%3")
            .arg(int(s.PlayerIsGiant))
            .arg(int(s.PlayerIsOverAge))
            .arg(int(s.PlayerIsLateBorn));
    }
};

} // namespace

TEST_F(RuleStateTest, AgeClassification) {
    // Season 2025 unless the clock says otherwise; the junior bounds of the fixture (U20 2005-2007, U17
    // 2008-2009, U15 2010-2011, U13 2012-2013).
    const struct {
        const char* label;
        Person person;
        int klasse;
        bool giant, overAge, lateBorn;
        QDate today = QDate(2024, 10, 5);
    } cases[] = {
        {"male aged 22", {.jahrgang = 2003}, 30, true, false, false},
        {"male aged 23", {.jahrgang = 2002}, 30, false, false, false},
        {"male born 2003 on 31 May 2025 (aged 22)",
         {.jahrgang = 2003},
         30,
         true,
         false,
         false,
         QDate(2025, 5, 31)},
        {"male born 2003 on 1 June 2025 (aged 23)",
         {.jahrgang = 2003},
         30,
         false,
         false,
         false,
         QDate(2025, 6, 1)},
        {"female goalie aged 21", {.jahrgang = 2004, .female = true, .position = 1}, 30, true, false, false},
        {"female goalie aged 22", {.jahrgang = 2003, .female = true, .position = 1}, 30, false, false, false},
        {"female defender aged 18",
         {.jahrgang = 2007, .female = true, .position = 2},
         30,
         true,
         false,
         false},
        {"female defender aged 19",
         {.jahrgang = 2006, .female = true, .position = 2},
         30,
         false,
         false,
         false},
        {"male aged 21 in a top-league game", {.jahrgang = 2004}, 10, true, true, false},
        {"male aged 22 in a top-league game", {.jahrgang = 2003}, 10, true, false, false},
        {"female aged 21 in a top-league game", {.jahrgang = 2004, .female = true}, 10, false, false, false},
        {"male born a year before U17", {.jahrgang = 2007}, 325, true, true, false},
        {"male born two years before U17", {.jahrgang = 2006}, 325, true, false, false},
        {"male born two years before U20", {.jahrgang = 2003}, 300, true, true, false},
        {"male born three years before U20", {.jahrgang = 2002}, 300, false, false, false},
        // Late-born: a year before the category, by the stored mark, in U17 also by a birth month from
        // October.
        {"female a year before U17, born 3 November",
         {.jahrgang = 2007, .female = true, .born = QDate(2007, 11, 3)},
         325,
         true,
         false,
         true},
        {"female a year before U17, born 1 October",
         {.jahrgang = 2007, .female = true, .born = QDate(2007, 10, 1)},
         325,
         true,
         false,
         true},
        {"female a year before U17, born 30 September",
         {.jahrgang = 2007, .female = true, .born = QDate(2007, 9, 30)},
         325,
         true,
         false,
         false},
        {"female aged 21 a year before U20, marked",
         {.jahrgang = 2004, .female = true, .lateborn = true},
         300,
         true,
         false,
         true},
        {"female aged 21 a year before U20, not marked",
         {.jahrgang = 2004, .female = true, .born = QDate(2004, 12, 1)},
         300,
         false,
         false,
         false},
        {"male a year before U15, marked", {.jahrgang = 2009, .lateborn = true}, 345, true, true, true},
        {"marked, but in an active game", {.jahrgang = 2001, .lateborn = true}, 30, false, false, false},
        {"marked, but born two years before U15",
         {.jahrgang = 2008, .female = true, .lateborn = true},
         345,
         true,
         false,
         false},
    };
    for (const auto& c : cases) {
        TestClock::set(QDateTime(c.today, QTime(14, 30)));
        openGame({.klasse = c.klasse});
        const auto p = person(c.person);
        EXPECT_EQ(Reglement_lib::IsGiant(*p), c.giant) << c.label;
        EXPECT_EQ(Reglement_lib::IsOverAge(*p), c.overAge) << c.label;
        EXPECT_EQ(Reglement_lib::IsLateBorn(*p), c.lateBorn) << c.label;
    }
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(RuleStateTest, GamesInTheOwnAgeClassesEndOverAgeAndLateBorn) {
    // The U20 classes 300, 305 and 312 are those of a player born 2007; he is over-age in U17.
    const struct {
        const char* label;
        PlayerSpec player;
        QList<EntrySpec> entries;
        int klasse;
        QString flags;
    } cases[] = {
        {"over-age without games", {.jahrgang = 2007}, {}, 330, "1/1/0"},
        {"over-age, 1 game in one class and 2 in another",
         {.jahrgang = 2007},
         {{.klasse = 305, .anzahl = 1}, {.klasse = 312, .anzahl = 2}},
         330,
         "1/0/0"},
        {"over-age, 2 games", {.jahrgang = 2007}, {{.klasse = 312, .anzahl = 2}}, 330, "1/1/0"},
        {"over-age, 10 games in one class count 3",
         {.jahrgang = 2007},
         {{.klasse = 300, .anzahl = 10}},
         330,
         "1/0/0"},
        {"over-age, games of other classes",
         {.jahrgang = 2007},
         {{.klasse = 325, .anzahl = 9}, {.klasse = 30, .anzahl = 9}},
         330,
         "1/1/0"},
        {"over-age in U17-Elit: the U20 games are not counted",
         {.jahrgang = 2007},
         {{.klasse = 312, .anzahl = 5}},
         325,
         "1/1/0"},
        {"late-born in U17-Elit: the U20 games count",
         {.jahrgang = 2007, .female = true, .lateborn = true},
         {{.klasse = 312, .anzahl = 5}},
         325,
         "1/0/0"},
        {"late-born with a card of two games",
         {.jahrgang = 2007, .female = true, .lateborn = true},
         {{.klasse = 305, .anzahl = 2}},
         330,
         "1/0/1"},
        // A girl of the youngest U15 year keeps the flag whatever she played.
        {"late-born girl of the youngest U15 year in U13",
         {.jahrgang = 2011, .female = true, .lateborn = true},
         {{.klasse = 345, .anzahl = 9}},
         360,
         "1/0/1"},
        {"late-born boy of the youngest U15 year in U13",
         {.jahrgang = 2011, .lateborn = true},
         {{.klasse = 345, .anzahl = 9}},
         360,
         "1/0/0"},
    };
    for (const auto& c : cases) {
        check(c.player, {{}}, c.entries, {.klasse = c.klasse});
        EXPECT_EQ(flags(), c.flags) << c.label;
        // The computed flags replace the player's own.
        EXPECT_EQ(State().Player->Overage(), State().PlayerIsOverAge) << c.label;
        EXPECT_EQ(State().Player->Lateborn(), State().PlayerIsLateBorn) << c.label;
    }
}

TEST_F(RuleStateTest, ACardListedForTwoClubLinksCountsOnce) {
    // The home club has a second partner link: its cards are listed twice.
    link(kHomeClub, kOtherClub);
    check({.jahrgang = 2007}, {{}}, {{.klasse = 305, .anzahl = 2}}, {.klasse = 330});
    ASSERT_EQ(State().Player->Playercard()->Count(), 2);
    EXPECT_EQ(flags(), QStringLiteral("1/1/0"));
}

TEST_F(RuleStateTest, LoadingFillsTheStateAndWritesBack) {
    // The partner club is dropped from every card of a player of 21 or more who is not of junior age.
    const struct {
        const char* label;
        PlayerSpec player;
        int partnerClub;
    } partners[] = {
        {"male aged 23", {.jahrgang = 2002}, 0},
        {"male aged 22", {.jahrgang = 2003}, kPartnerClub},
        {"male aged 20", {.jahrgang = 2005}, kPartnerClub},
        {"female defender aged 21", {.jahrgang = 2004, .female = true}, 0},
        {"female defender aged 20", {.jahrgang = 2005, .female = true}, kPartnerClub},
    };
    for (const auto& c : partners) {
        check(c.player, {{}, {.typ = 1}});
        for (const auto& card : State().Player->Playercard()->NewEnum())
            EXPECT_EQ(card->ClubNr2(), c.partnerClub) << c.label;
    }

    // The card in use and the other one, and their qualifications; in a junior game a junior-age player's
    // qualification counts only in the game's category.
    const QList<EntrySpec> entries = {{.card = 1, .klasse = 30, .anzahl = 3},
                                      {.card = 1, .klasse = 305, .anzahl = 3},
                                      {.card = 2, .klasse = 20, .anzahl = 1}};
    check({.jahrgang = 2006, .card = 2}, {{}, {.typ = 1}}, entries, {.klasse = 312});
    const auto& s = State();
    EXPECT_EQ(Reglement_lib::ActualCard().Nr(), cardNr(s.Player->Nr(), 2));
    EXPECT_EQ(Reglement_lib::SecondCard().Nr(), cardNr(s.Player->Nr(), 1));
    EXPECT_TRUE(s.HasSecondCard);
    EXPECT_FALSE(s.ActualCardIsA);
    EXPECT_EQ(s.QualificationA, 0);
    EXPECT_EQ(s.QualificationB, 305);
    EXPECT_EQ(s.MaxOverAge, 2);
    EXPECT_EQ(s.ForeignerQuota, 0);

    check({.jahrgang = 2006}, {{}, {.typ = 1}}, entries, {.klasse = 30});
    EXPECT_EQ(State().QualificationA, 30);
    EXPECT_EQ(State().QualificationB, 20);
    EXPECT_TRUE(State().ActualCardIsA);

    // Without a card: the empty card, an A card of number 0; a temporary card is the only other card.
    check({.card = 0}, {{.typ = 2}});
    EXPECT_EQ(Reglement_lib::ActualCard().Nr(), 0);
    EXPECT_TRUE(State().ActualCardIsA);
    EXPECT_FALSE(State().HasSecondCard);
}
