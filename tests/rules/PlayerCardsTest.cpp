// A player's licence cards: loading them with their club links and entry lists, the look-ups that choose a
// card, and the card-level questions of the rules.
#include "core/VbError.h"
#include "model/cPlayers.h"
#include "rules/LicenceFixture.h"
#include "rules/cPlayercards.h"

#include <functional>

namespace {

// Clubs 11 to 14, classes 20, 30 and 325, and an open class-30 game. The game's season decides
// which cards Load reads, and its class is what CheckRQKlasse compares against.
class PlayerCardsTest : public LicenceFixture {
protected:
    void SetUp() override {
        LicenceFixture::SetUp();
        for (const int nr : {11, 12, 13, 14})
            club(nr);
        klasse(20, 10);
        klasse(30, 30);
        klasse(325, 320);
        game({.klasse = 30});
    }

    // Each call reads into a new list, so rows written after an earlier load show up.
    std::shared_ptr<cPlayercards> load(int player = kPlayer) {
        auto cards = std::make_shared<cPlayercards>();
        cards->Load(player, 0);
        return cards;
    }

    // Nr, type, licence club, partner club, RQ classes and registration day of every card.
    static QStringList rows(const cPlayercards& cards) {
        // Gives one line per list entry, so a card listed twice under club links gives two lines.
        // The part after the slash is ClubNr2, which is 0 when no partner club is set.
        QStringList out;
        for (const auto& c : cards.NewEnum())
            out << QStringLiteral("%1 %2 %3/%4 RQ %5/%6 %7")
                       .arg(c->Nr())
                       .arg(c->GetTypAsLetter())
                       .arg(c->ClubNr())
                       .arg(c->ClubNr2())
                       .arg(c->RQ_KlasseNr())
                       .arg(c->RQ_NW_KlasseNr())
                       .arg(c->Registered().toString(QStringLiteral("yyyy-MM-dd hh:mm")));
        return out;
    }

    // The list of the look-up tests: an A card of club 11 (partner 12), a B card of club 13, a temporary
    // card of club 11 and a second B card of club 14.
    std::shared_ptr<cPlayercards> mixedCards() {
        // Sorted by type and then number, the cards give positions 1 = card 20, 2 = card 21, 3 =
        // card 23 and 4 = card 22. The index look-ups of TheLookUps expect this order.
        link(11, 12);
        card({.nr = 21, .typ = 1, .club = 13});
        card({.nr = 22, .typ = 2, .club = 11});
        card({.nr = 20, .typ = 0, .club = 11, .rq = 30});
        card({.nr = 23, .typ = 1, .club = 14, .rqNw = 325});
        return load();
    }
};

} // namespace

// The expected order is A, then B, then temporary, and by number within a type, as cards 2 and 5
// show. The A card of club 11 is listed twice, with partner 12 and with partner 0. Card 2 of club
// 12 finds partner 11 from the other side of the link. A null or empty registration becomes 5
// September 2025 under the fixture's clock.
TEST_F(PlayerCardsTest, LoadGivesOneCardPerClubLinkInTypeThenNumberOrder) {
    // Club 11 is in a partner link with 12 and in a link of type 2 with 13; club 14 is in none; club 12 is
    // the second club of the partner link.
    link(11, 12, 1);
    link(13, 11, 2);
    card({.nr = 5, .typ = 1, .club = 14, .registrierung = nullptr, .rq = 30, .rqNw = nullptr});
    card({.nr = 3, .typ = 0, .club = 11, .registrierung = "2024-07-01 10:15:00", .rq = nullptr, .rqNw = 325});
    card({.nr = 4, .typ = 2, .club = 12, .registrierung = ""});
    card({.nr = 2, .typ = 1, .club = 12, .registrierung = "2024-08-02 00:00:00"});
    // Another season and another player.
    card({.nr = 6, .typ = 0, .club = 11, .saison = kSeason - 1});
    card({.nr = 7, .player = kPlayer + 1, .typ = 0, .club = 11});

    const auto cards = load();
    EXPECT_EQ(rows(*cards), (QStringList{
                                "3 A 11/12 RQ 0/325 2024-07-01 10:15",
                                "3 A 11/0 RQ 0/325 2024-07-01 10:15",
                                "2 B 12/11 RQ 0/0 2024-08-02 00:00",
                                "5 B 14/0 RQ 30/0 2025-09-05 00:00",
                                "4 - 12/11 RQ 0/0 2025-09-05 00:00",
                            }));
    for (const auto& c : cards->NewEnum())
        EXPECT_EQ(c->Saison(), kSeason);
    // Each card number once, in list order.
    QList<qint32> unique;
    // UniqueCards drops the second listing of card 3 and keeps the order of the first listings.
    for (const auto& c : cards->UniqueCards())
        unique << c->Nr();
    EXPECT_EQ(unique, (QList<qint32>{3, 2, 5, 4}));
    EXPECT_TRUE(logLines().isEmpty());

    // Loading again replaces the list; a game of another season finds that season's cards.
    cards->Load(kPlayer, 0);
    // Five again and not ten: a second Load replaces the list instead of appending to it.
    EXPECT_EQ(cards->Count(), 5);
    // Moved to the previous season, the game finds only card 6, listed twice like card 3 because
    // of club 11's link.
    game({.klasse = 30, .saison = kSeason - 1});
    EXPECT_EQ(rows(*load()),
              (QStringList{"6 A 11/12 RQ 0/0 2024-08-15 00:00", "6 A 11/0 RQ 0/0 2024-08-15 00:00"}));
    // A player without cards gives an empty list and no error.
    EXPECT_EQ(load(kPlayer + 2)->Count(), 0);
}

// Each table gets one entry per card, with Anzahl set to the table's position. So a list read from
// the wrong table shows a wrong number.
TEST_F(PlayerCardsTest, EachCardGetsItsFiveEntryLists) {
    card({.nr = 1, .club = 11});
    card({.nr = 2, .typ = 1, .club = 12});
    const Entries tables[] = {Entries::All, Entries::Rule6006, Entries::Rule6007, Entries::Rule6011,
                              Entries::Rule6047};
    int games = 1;
    for (const Entries t : tables) {
        entry({.card = 1, .klasse = 30, .anzahl = games, .team = 501, .table = t});
        entry({.card = 2, .klasse = 20, .anzahl = games + 10, .team = 502, .table = t});
        ++games;
    }
    const auto cards = load();
    ASSERT_EQ(cards->Count(), 2);
    for (int i = 1; i <= 2; ++i) {
        const auto c = cards->Item(i);
        const std::shared_ptr<cPlayercardEntrys> lists[] = {
            c->PlayercardEntrys(), c->PlayercardEntrysRule6006(), c->PlayercardEntrysRule6007(),
            c->PlayercardEntrysRule6011(), c->PlayercardEntrysRule6047()};
        for (int l = 0; l < 5; ++l) {
            ASSERT_EQ(lists[l]->Count(), 1) << i << " " << l;
            // For example, the Rule6007 list has l = 2, so card 1 expects 3 games and card 2
            // expects 13.
            EXPECT_EQ(lists[l]->Item(1)->Anzahl, l + 1 + (i == 2 ? 10 : 0)) << i << " " << l;
            EXPECT_EQ(lists[l]->Item(1)->Team, i == 1 ? 501 : 502);
        }
    }
}

// This is an older database without the Rule6047 table. The other lists still load, that one list
// stays empty, and nothing is logged.
TEST_F(PlayerCardsTest, WithoutTheRule6047TableTheCardsLoadSilently) {
    card({.nr = 1, .club = 11});
    entry({.card = 1, .klasse = 30, .anzahl = 2});
    dropTable(QStringLiteral("tbSKEintragRule6047"));
    const auto cards = load();
    ASSERT_EQ(cards->Count(), 1);
    EXPECT_EQ(cards->Item(1)->PlayercardEntrys()->Count(), 1);
    EXPECT_EQ(cards->Item(1)->PlayercardEntrysRule6047()->Count(), 0);
    EXPECT_TRUE(logLines().isEmpty());
}

// Each case rebuilds three cards and spoils one column of card 2. The load stops at the row it
// cannot convert and keeps the cards read before it. It writes one log line starting
// "cPlayercards: Load".
TEST_F(PlayerCardsTest, AValueThatDoesNotConvertEndsTheLoadKeepingTheCardsRead) {
    // Card 2 of three made bad in one column.
    const struct {
        const char* label;
        const char* change;
        QStringList read;
    } cases[] = {
        {"no licence club", "ClubNr = NULL", {"1 A 11/0 RQ 0/0 2024-08-15 00:00"}},
        {"a registration that is no date",
         "Registrierung = 'unbekannt'",
         {"1 A 11/0 RQ 0/0 2024-08-15 00:00"}},
        {"an RQ class that is no number", "RQ_KlasseNr = 'A'", {"1 A 11/0 RQ 0/0 2024-08-15 00:00"}},
        // A text sorts after the numbers, so the third card is read before it.
        {"a type that is no number",
         "Typ = 'B'",
         {"1 A 11/0 RQ 0/0 2024-08-15 00:00", "3 B 13/0 RQ 0/0 2024-08-15 00:00"}},
    };
    // The log keeps its lines across the cases, so the count expected grows by one each time.
    int logged = 0;
    for (const auto& c : cases) {
        exec(QStringLiteral("DELETE FROM tbSpielerkarte"));
        card({.nr = 1, .typ = 0, .club = 11});
        card({.nr = 2, .typ = 1, .club = 12});
        card({.nr = 3, .typ = 1, .club = 13});
        exec(QStringLiteral("UPDATE tbSpielerkarte SET %1 WHERE Nr = 2").arg(QString::fromLatin1(c.change)));
        EXPECT_EQ(rows(*load()), c.read) << c.label;
        ASSERT_EQ(logLines().size(), ++logged) << c.label;
        EXPECT_TRUE(logLines().constLast().startsWith(QStringLiteral("cPlayercards: Load"))) << c.label;
    }
}

// Empty or blank text falls back to 5 September of the current season. Day.month.year, with or
// without leading zeros, and the stored form are read as given, the stored form keeping its time.
TEST_F(PlayerCardsTest, AddKeepsTheRegistrationAsADate) {
    cPlayercards cards;
    const struct {
        const char* label;
        QString text;
        QDateTime registered;
    } cases[] = {
        {"none: 5 September of the current season", QString(), QDateTime(QDate(2025, 9, 5), QTime(0, 0))},
        {"blank", QStringLiteral("  "), QDateTime(QDate(2025, 9, 5), QTime(0, 0))},
        {"day.month.year", QStringLiteral("01.02.2025"), QDateTime(QDate(2025, 2, 1), QTime(0, 0))},
        {"day.month.year, short", QStringLiteral("3.7.2024"), QDateTime(QDate(2024, 7, 3), QTime(0, 0))},
        {"stored form", QStringLiteral("2024-07-03 18:30:00"), QDateTime(QDate(2024, 7, 3), QTime(18, 30))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cards.Add(1, kSeason, 0, c.text, 11, 0, 0, 0)->Registered(), c.registered) << c.label;
    // A null date-time falls back in the same way as empty text.
    EXPECT_EQ(cards.Add(1, kSeason, 0, QDateTime(), 11, 0, 0, 0)->Registered(),
              QDateTime(QDate(2025, 9, 5), QTime(0, 0)));
    // The season turns with the clock.
    TestClock::set(QDateTime(QDate(2025, 6, 1), QTime(8, 0)));
    EXPECT_EQ(cards.Add(1, kSeason, 0, QString(), 11, 0, 0, 0)->Registered().date(), QDate(2026, 9, 5));

    const qint32 before = cards.Count();
    try {
        // 31 February is no date. Add throws error 13 instead of adding the card.
        cards.Add(1, kSeason, 0, QStringLiteral("31.02.2025"), 11, 0, 0, 0);
        ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 13);
    }
    // The failed Add leaves the count unchanged.
    EXPECT_EQ(cards.Count(), before);

    // Keys are optional and unique; Item gives no card for a position or key that is not there.
    const auto keyed = cards.Add(9, kSeason, 1, QString(), 12, 0, 0, 0, QStringLiteral("B"));
    // The key was given as "B" and is found as "b", so the key look-up ignores case. A second card
    // with the same key throws.
    EXPECT_EQ(cards.Item(QStringLiteral("b")), keyed);
    EXPECT_THROW(cards.Add(10, kSeason, 1, QString(), 12, 0, 0, 0, QStringLiteral("B")), VbError);
    // Positions run from 1 to Count(), and any other position gives nullptr.
    EXPECT_EQ(cards.Item(0), nullptr);
    EXPECT_EQ(cards.Item(cards.Count() + 1), nullptr);
    EXPECT_EQ(cards.Item(QStringLiteral("x")), nullptr);
    cards.RemoveAll();
    EXPECT_EQ(cards.Count(), 0);
}

TEST_F(PlayerCardsTest, TheLookUps) {
    const auto empty = load();
    const auto mixed = mixedCards();
    ASSERT_EQ(mixed->Count(), 4);
    // Every look-up is asked once of an empty list and once of mixedCards. GetSKNrFromTyp gives
    // the number of the first card of a type, GetSKIndexFromTyp the position of the last.
    // GetNotActualPlayercardIndex gives 2 for card 20, 1 for card 21 and for an unlisted 99, and 0
    // for 0 and -1.
    const struct {
        const char* label;
        std::function<qint32(const cPlayercards&)> ask;
        qint32 onEmpty, onMixed;
    } cases[] = {
        {"GetSKNrFromTyp A", [](const cPlayercards& c) { return c.GetSKNrFromTyp(0); }, -1, 20},
        {"GetSKNrFromTyp B: the first", [](const cPlayercards& c) { return c.GetSKNrFromTyp(1); }, -1, 21},
        {"GetSKNrFromTyp temporary", [](const cPlayercards& c) { return c.GetSKNrFromTyp(2); }, -1, 22},
        {"GetSKNrFromTyp 3", [](const cPlayercards& c) { return c.GetSKNrFromTyp(3); }, -1, -1},
        {"GetSKIndexFromTyp A", [](const cPlayercards& c) { return c.GetSKIndexFromTyp(0); }, -1, 1},
        {"GetSKIndexFromTyp B: the last", [](const cPlayercards& c) { return c.GetSKIndexFromTyp(1); }, -1,
         3},
        {"GetSKIndexFromTyp temporary", [](const cPlayercards& c) { return c.GetSKIndexFromTyp(2); }, -1, 4},
        {"GetIndexFromSkNr", [](const cPlayercards& c) { return c.GetIndexFromSkNr(23); }, 0, 3},
        {"GetIndexFromSkNr, none", [](const cPlayercards& c) { return c.GetIndexFromSkNr(99); }, 0, 0},
        {"GetNotActualPlayercardIndex of A",
         [](const cPlayercards& c) { return c.GetNotActualPlayercardIndex(20); }, 0, 2},
        {"GetNotActualPlayercardIndex of B",
         [](const cPlayercards& c) { return c.GetNotActualPlayercardIndex(21); }, 0, 1},
        {"GetNotActualPlayercardIndex of a number not listed",
         [](const cPlayercards& c) { return c.GetNotActualPlayercardIndex(99); }, 0, 1},
        {"GetNotActualPlayercardIndex of 0",
         [](const cPlayercards& c) { return c.GetNotActualPlayercardIndex(0); }, 0, 0},
        {"GetNotActualPlayercardIndex of -1",
         [](const cPlayercards& c) { return c.GetNotActualPlayercardIndex(-1); }, 0, 0},
        {"HasTwoCardsWithSameClubNr",
         [](const cPlayercards& c) { return qint32(c.HasTwoCardsWithSameClubNr()); }, 0, 0},
        {"CheckRQKlasse in class 30", [](const cPlayercards& c) { return qint32(c.CheckRQKlasse()); }, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.ask(*empty), c.onEmpty) << c.label;
        EXPECT_EQ(c.ask(*mixed), c.onMixed) << c.label;
    }

    // GetActualPlayercardTyp gives the type of card skRef as a number (true) or as a letter
    // (false). An unlisted number, 0 or an empty list answers as temporary.
    const struct {
        qint32 skRef;
        const char* asNumber;
        const char* asLetter;
    } types[] = {{20, "0", "A"}, {21, "1", "B"}, {22, "2", "-"}, {99, "2", "-"}, {0, "2", "-"}};
    for (const auto& t : types) {
        EXPECT_EQ(empty->GetActualPlayercardTyp(true, t.skRef), QStringLiteral("2"));
        EXPECT_EQ(empty->GetActualPlayercardTyp(false, t.skRef), QStringLiteral("-"));
        EXPECT_EQ(mixed->GetActualPlayercardTyp(true, t.skRef), QString::fromLatin1(t.asNumber)) << t.skRef;
        EXPECT_EQ(mixed->GetActualPlayercardTyp(false, t.skRef), QString::fromLatin1(t.asLetter)) << t.skRef;
    }

    // The re-qualification classes against the game's class.
    const struct {
        int klasse;
        bool rq;
    } rq[] = {{30, true}, {325, true}, {20, false}, {0, false}};
    for (const auto& r : rq) {
        game({.klasse = r.klasse});
        EXPECT_EQ(mixed->CheckRQKlasse(), r.rq) << r.klasse;
    }
    // Item 1 is card 20, with only RQ 30. Item 3 is card 23, whose RQ_NW class is 325.
    EXPECT_TRUE(mixed->Item(1)->isRQForClass(30));
    EXPECT_FALSE(mixed->Item(1)->isRQForClass(325));
    EXPECT_TRUE(mixed->Item(3)->isRQForClass(325));
}

// Two cards of club 11 for one player answer true. The other player has a single card and answers
// false.
TEST_F(PlayerCardsTest, TwoCardsOfOneClub) {
    card({.nr = 1, .typ = 0, .club = 11});
    card({.nr = 2, .typ = 1, .club = 11});
    EXPECT_TRUE(load()->HasTwoCardsWithSameClubNr());
    card({.nr = 3, .player = kPlayer + 1, .typ = 0, .club = 12});
    EXPECT_FALSE(load(kPlayer + 1)->HasTwoCardsWithSameClubNr());
}

// For a type-1 link, the partner is the candidate other than orig: 11 gives 12 and 12 gives 11. An
// orig that matches neither candidate gets candidate1. A type of 2 or 0, or a zero candidate,
// gives 0. The call without a type gives 0 for the same clubs.
TEST_F(PlayerCardsTest, ThePartnerClubOfALink) {
    const struct {
        qint32 orig, candidate1, candidate2;
        qint16 typ;
        qint32 partner;
    } cases[] = {
        {11, 11, 12, 1, 12}, {12, 11, 12, 1, 11}, {11, 11, 12, 2, 0},  {11, 11, 12, 0, 0},
        {11, 0, 12, 1, 0},   {11, 11, 0, 1, 0},   {13, 11, 12, 1, 11},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cPlayercards::GetClubNrAlternative(c.orig, c.candidate1, c.candidate2, c.typ), c.partner)
            << c.orig << " " << c.candidate1 << " " << c.candidate2 << " " << c.typ;
    EXPECT_EQ(cPlayercards::GetClubNrAlternative(11, 11, 12), 0);
}

// Clubs 11 and 13 get their own cards. For partner club 12, a player born 2005 gets the A card 1,
// and one born 2004 gets his B card 3 unless overage is set. A club without a card gives 0.
TEST_F(PlayerCardsTest, TheCardAPlayerUsesForAClub) {
    // An A card of club 11 with partner club 12, then a B card of club 12.
    link(11, 12);
    card({.nr = 1, .typ = 0, .club = 11});
    card({.nr = 2, .typ = 1, .club = 13});
    card({.nr = 3, .typ = 1, .club = 12});
    const auto cards = load();
    // Season 2025: born 2005 or later counts as young.
    const struct {
        qint32 club;
        qint16 jahrgang;
        bool overage;
        qint32 card;
    } cases[] = {
        {11, 1990, false, 1}, {13, 1990, false, 2}, {12, 2005, false, 1},
        {12, 2004, false, 3}, {12, 2004, true, 1},  {14, 2010, true, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cards->GetActualPlayercard(c.club, c.jahrgang, c.overage), c.card)
            << c.club << " " << c.jahrgang << " " << c.overage;

    // Without card 3, the player born 2004 gets 0 for club 12, not the A card of the partner club.
    exec(QStringLiteral("DELETE FROM tbSpielerkarte WHERE Nr = 3"));
    EXPECT_EQ(load()->GetActualPlayercard(12, 2004, false), 0);
    // A player without cards gives 0 whatever the other arguments are.
    EXPECT_EQ(load(kPlayer + 1)->GetActualPlayercard(11, 2005, true), 0);
}

// Types 0 and 1 give A and B, and 2 gives "-". Any other number, 3 or -1, also gives A. Only "A"
// and "B" in upper case read back as 0 and 1, and everything else is type 2.
TEST_F(PlayerCardsTest, TypeLetters) {
    const struct {
        qint16 typ;
        const char* letter;
    } cases[] = {{0, "A"}, {1, "B"}, {2, "-"}, {3, "A"}, {-1, "A"}};
    cPlayercards cards;
    for (const auto& c : cases)
        EXPECT_EQ(cards.Add(1, kSeason, c.typ, QString(), 11, 0, 0, 0)->GetTypAsLetter(), QString(c.letter));
    const struct {
        const char* letter;
        qint16 typ;
    } letters[] = {{"A", 0}, {"B", 1}, {"a", 2}, {"b", 2}, {"", 2}, {"-", 2}, {"AB", 2}};
    for (const auto& l : letters)
        EXPECT_EQ(cPlayercards::GetTypNrFromLetter(QString::fromLatin1(l.letter)), l.typ) << l.letter;
}

// The capped form limits the count: classes 20 and 10 to 1 and class 325 to 3, while class 30's 2
// stays. The class-40 entry belongs to card 2, which has no row, so card 1 sees no games there.
TEST_F(PlayerCardsTest, GamesInAClassFromTheDatabase) {
    card({.nr = 1, .club = 11});
    entry({.card = 1, .klasse = 20, .anzahl = 5});
    entry({.card = 1, .klasse = 325, .anzahl = 5});
    entry({.card = 1, .klasse = 30, .anzahl = 2});
    entry({.card = 1, .klasse = 10, .anzahl = 2});
    entry({.card = 2, .klasse = 40, .anzahl = 7});
    const auto cards = load();
    ASSERT_EQ(cards->Count(), 1);
    const auto c = cards->Item(1);
    const struct {
        qint16 klasse;
        bool capped;
        qint16 games;
    } cases[] = {
        {20, true, 1}, {20, false, 5}, {325, true, 3}, {325, false, 5}, {30, true, 2},
        {10, true, 1}, {10, false, 2}, {40, true, 0},  {60, false, 0},
    };
    for (const auto& k : cases)
        EXPECT_EQ(c->GetSpieleByKlasseNr(k.klasse, k.capped), k.games) << k.klasse << " " << k.capped;
    // Called without the second argument, the method gives the capped count.
    EXPECT_EQ(c->GetSpieleByKlasseNr(20), 1);
}

TEST_F(PlayerCardsTest, TheClubName) {
    // This adds a second row for club 11 with another name. GetClubname gives that name for 11,
    // and an empty text for an unknown club.
    exec(QStringLiteral("INSERT INTO tbClub (Nr, Name) VALUES (11, 'Zweiter Name')"));
    const struct {
        qint32 club;
        const char* name;
    } cases[] = {{12, "Club 12"}, {11, "Zweiter Name"}, {99, ""}};
    cPlayercard c;
    for (const auto& k : cases) {
        c.setClubNr(k.club);
        EXPECT_EQ(c.GetClubname(), QString::fromUtf8(k.name)) << k.club;
    }
}

// True when an entry of the class, for a team other than the one asked, has games. With a club
// number, only that club's teams count. Team 503 of club 11 has 0 games, so club 11 answers false.
TEST_F(PlayerCardsTest, GamesForAnotherTeamOfTheClass) {
    team(501, 11, 30);
    team(502, 12, 30);
    team(503, 11, 30);
    team(504, 11, 20);
    card({.nr = 1, .club = 11});
    entry({.card = 1, .klasse = 30, .anzahl = 2, .team = 502});
    entry({.card = 1, .klasse = 30, .anzahl = 0, .team = 503});
    entry({.card = 1, .klasse = 20, .anzahl = 4, .team = 504});
    entry({.card = 1, .klasse = 30, .anzahl = 3, .team = 501});
    const auto c = load()->Item(1);
    const struct {
        const char* label;
        qint32 klasse, team, club;
        bool expected;
    } cases[] = {
        {"any club: team 502 has games", 30, 501, 0, true},
        {"asked for 502 itself: 501 has games", 30, 502, 0, true},
        {"club 11: 503 has no games", 30, 501, 11, false},
        {"club 12: 502 has games", 30, 501, 12, true},
        {"club 12, asked for 502 itself", 30, 502, 12, false},
        {"class 20: only the team asked for", 20, 504, 0, false},
        {"class 20, another team", 20, 501, 0, true},
        {"a class without teams", 40, 501, 0, false},
    };
    for (const auto& k : cases)
        EXPECT_EQ(c->HasOtherTeamGames(k.klasse, k.team, k.club), k.expected) << k.label;
}

TEST_F(PlayerCardsTest, TeamsOfTheLicenceOrThePartnerClub) {
    team(501, 11, 30);
    team(502, 12, 30);
    team(503, 13, 30);
    team(509, 0, 30);
    cPlayercard withPartner;
    withPartner.setClubNr(11);
    withPartner.setClubNr2(12);
    cPlayercard alone;
    alone.setClubNr(13);
    const struct {
        qint32 team;
        bool withPartner, alone;
    } cases[] = {
        {501, true, false}, {502, true, false}, {503, false, true}, {509, false, true}, {599, false, false}};
    // Team 599 has no row and is valid for neither card.
    for (const auto& k : cases) {
        EXPECT_EQ(withPartner.CheckForValidTeam(k.team), k.withPartner) << k.team;
        // Without a partner club the partner part compares with club 0.
        EXPECT_EQ(alone.CheckForValidTeam(k.team), k.alone) << k.team;
    }
}

// An entry in an NL class counts even with 0 games, as classes 20 and 305 show. Entries in classes
// 30 and 325 never count, whatever their games.
TEST_F(PlayerCardsTest, TopLeagueGamesOfTheCard) {
    const struct {
        QList<QPair<int, int>> entries; // class, games
        bool expected;
    } cases[] = {
        {{{20, 0}}, true}, {{{30, 5}}, false}, {{{30, 5}, {305, 0}}, true}, {{{325, 1}}, false}, {{}, false},
    };
    klasse(10, 10);
    klasse(300, 300);
    klasse(305, 300);
    int nr = 1;
    for (const auto& k : cases) {
        // Each case has its own player and card number, so one load sees only that case's entries.
        card({.nr = nr, .player = kPlayer + nr, .club = 11});
        for (const auto& [klasseNr, games] : k.entries)
            entry({.card = nr, .klasse = klasseNr, .anzahl = games});
        const auto cards = load(kPlayer + nr);
        ASSERT_EQ(cards->Count(), 1);
        EXPECT_EQ(cards->Item(1)->HasNLGames(), k.expected) << nr;
        ++nr;
    }
    for (const int k : {10, 20, 300, 305})
        EXPECT_TRUE(cPlayercard::isNL(k)) << k;
    for (const int k : {0, 25, 30, 312, 325})
        EXPECT_FALSE(cPlayercard::isNL(k)) << k;
}

// LoadTeam with the match fills each roster player's card list. Player 7001, who has SkNr 0, gets
// card 9 of the team's club 11, which holds his 4 games for team 501. Card 9 is item 2 because
// card 8 has the same type and a lower number.
TEST_F(PlayerCardsTest, TheRosterLoadGivesEachPlayerHisCards) {
    // Player 7001 has no card reference stored and gets the card of the team's club; 7002 keeps his.
    team(501, 11, 30);
    player({.nr = kPlayer, .team = 501});
    player({.nr = kPlayer + 1, .team = 501, .skNr = 55});
    card({.nr = 8, .typ = 1, .club = 13});
    card({.nr = 9, .typ = 1, .club = 11});
    card({.nr = 55, .player = kPlayer + 1, .typ = 0, .club = 12});
    entry({.card = 9, .klasse = 30, .anzahl = 4, .team = 501});
    CurrentMatch().setNr(900);
    cPlayers list;
    list.LoadTeam(cPlayers::LoadRosterWithMatch, 501, 11, &CurrentMatch());
    ASSERT_EQ(list.Count(), 2);
    const auto byNr = [&list](qint32 nr) {
        for (const auto& p : list.NewEnum())
            if (p->Nr() == nr)
                return p;
        return cPlayers::PlayerPtr();
    };
    const auto first = byNr(kPlayer);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->SkRef(), 9);
    ASSERT_EQ(first->Playercard()->Count(), 2);
    EXPECT_EQ(first->Playercard()->Item(2)->PlayercardEntrys()->GetTeamMatches(501), 4);
    const auto second = byNr(kPlayer + 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->SkRef(), 55);
    EXPECT_EQ(second->Playercard()->Count(), 1);
    // All rows converted, so the list reports no failed load.
    EXPECT_FALSE(list.LoadFailed());
}
