// The card questions that no rule asks yet: the largest game count of a card, the class test for the lower
// leagues and the letter of a card type, and the entry questions on the youngest goalies, on players who are
// no longer juniors and on senior games. Every case writes its card and entry rows and loads the card as the
// roster load does.
#include "rules/LicenceFixture.h"
#include "rules/cPlayercards.h"

#include <functional>

namespace {

// One entry of a case: class, games.
struct E {
    int klasse;
    int anzahl;
};

class LastPartsCardQueriesTest : public LicenceFixture {
protected:
    void SetUp() override {
        LicenceFixture::SetUp();
        club(11);
        // Class -> category.
        const QList<QPair<int, int>> classes = {{10, 10},   {20, 10},   {30, 30},   {60, 60},   {100, 100},
                                                {110, 110}, {120, 100}, {200, 200}, {300, 300}, {305, 300},
                                                {312, 320}, {325, 320}, {330, 330}, {335, 330}, {349, 340},
                                                {365, 360}, {370, 360}};
        for (const auto& [nr, kategorie] : classes)
            klasse(nr, kategorie);
    }

    // A new card of a new player with its entries in tbSKEintrag, loaded from the database.
    std::shared_ptr<cPlayercard> loadedCard(const QList<E>& entries) {
        const int nr = ++m_card;
        card({.nr = nr, .player = kPlayer + nr, .club = 11});
        for (const E& e : entries)
            entry({.card = nr, .klasse = e.klasse, .anzahl = e.anzahl, .team = 501});
        cPlayercards cards;
        cards.Load(kPlayer + nr, 11);
        return cards.Count() == 1 ? cards.Item(1) : nullptr;
    }

    int m_card = 100;
};

struct QueryCase {
    const char* label;
    int game;
    QList<E> entries;
    bool expected;
};

} // namespace

TEST_F(LastPartsCardQueriesTest, TheLargestGameCountOfACardCappedByTheGamesCategory) {
    const struct {
        const char* label;
        QList<E> entries;
        qint16 inCategory30, inCategory10;
    } cases[] = {
        {"the largest, not the first row", {{30, 1}, {60, 2}, {325, 0}}, 2, 1},
        {"5 games: at most 3, in category 10 at most 1", {{30, 2}, {20, 5}}, 3, 1},
        {"3 games", {{325, 3}}, 3, 1},
        {"only entries without games", {{30, 0}, {60, 0}}, 0, 0},
        {"no entries", {}, 0, 0},
        // Read from tbSKEintrag itself: a class that tbKlasse lacks, and that the card's lists leave out,
        // counts as well.
        {"a class that tbKlasse lacks", {{999, 2}, {30, 1}}, 2, 1},
    };
    for (const auto& c : cases) {
        const auto card = loadedCard(c.entries);
        ASSERT_TRUE(card) << c.label;
        // Rows of another card and of the rules' own tables do not count.
        entry({.card = card->Nr() + 1000, .klasse = 30, .anzahl = 9});
        entry({.card = card->Nr(), .klasse = 30, .anzahl = 8, .table = Entries::Rule6006});
        game({.klasse = 30});
        EXPECT_EQ(card->GetMaxEintraege(), c.inCategory30) << c.label;
        game({.klasse = 20});
        EXPECT_EQ(card->GetMaxEintraege(), c.inCategory10) << c.label;
    }
}

TEST_F(LastPartsCardQueriesTest, LowerLeagueClassesAndTypeLetters) {
    const struct {
        qint32 klasse;
        bool al;
    } classes[] = {{0, false}, {10, false}, {20, false}, {300, false}, {305, false},
                   {25, true}, {30, true},  {60, true},  {312, true},  {325, true}};
    for (const auto& k : classes) {
        EXPECT_EQ(cPlayercard::isAL(k.klasse), k.al) << k.klasse;
        // A class is never both of the top leagues and of the lower ones.
        if (k.klasse != 0)
            EXPECT_NE(cPlayercard::isAL(k.klasse), cPlayercard::isNL(k.klasse)) << k.klasse;
    }

    const auto card = loadedCard({});
    ASSERT_TRUE(card);
    const struct {
        const char* letter;
        qint16 typ;
    } letters[] = {{"A", 0}, {"B", 1}, {"-", 2}, {"a", 2}, {"b", 2}, {"", 2}, {"AB", 2}, {" A", 2}};
    for (const auto& l : letters) {
        const QString letter = QString::fromLatin1(l.letter);
        EXPECT_EQ(card->GetTypNrFromLetter(letter), l.typ) << l.letter;
        EXPECT_EQ(cPlayercard::GetTypNrFromLetter(letter), cPlayercards::GetTypNrFromLetter(letter))
            << l.letter;
    }
    // The card's letter of each type reads back as that type.
    for (const qint16 typ : {0, 1, 2}) {
        card->setTyp(typ);
        EXPECT_EQ(card->GetTypNrFromLetter(card->GetTypAsLetter()), typ) << typ;
    }
}

TEST_F(LastPartsCardQueriesTest, TheYoungestGoaliesGamesInAHigherClassOfTheirFive) {
    const struct {
        const char* label;
        int game;
        QList<E> entries;
        int most;
        bool expected;
    } cases[] = {
        {"335: 3 games in 312, 2 allowed", 335, {{312, 3}}, 2, true},
        {"335: 2 games in 312, 2 allowed", 335, {{312, 2}}, 2, false},
        {"349: 3 games in 335", 349, {{335, 3}}, 2, true},
        {"370: 3 games in 365", 370, {{365, 3}}, 2, true},
        {"370: 1 game in 312, none allowed", 370, {{312, 1}}, 0, true},
        {"335: 0 games in 312, -1 allowed", 335, {{312, 0}}, -1, true},
        {"335: games in a higher class outside the five", 335, {{300, 9}, {305, 9}, {20, 9}}, 2, false},
        {"335: games in its own class", 335, {{335, 9}}, 2, false},
        {"335: games in a lower class of the five", 335, {{349, 9}, {370, 9}}, 2, false},
        {"312: no class of the five above it", 312, {{312, 9}, {305, 9}}, 2, false},
        {"a game outside the five: 330", 330, {{312, 9}}, 2, false},
        {"a game outside the five: 325", 325, {{312, 9}}, 2, false},
        // Every entry is looked at: the one that meets the condition may come first, last or between.
        {"met by the first entry only", 370, {{312, 3}, {349, 0}, {365, 1}}, 2, true},
        {"met by the last entry only", 370, {{349, 0}, {365, 1}, {312, 3}}, 2, true},
        {"met by a middle entry only", 370, {{349, 0}, {335, 5}, {365, 1}}, 2, true},
        {"no entries", 335, {}, 0, false},
    };
    for (const auto& c : cases) {
        game({.klasse = c.game});
        const auto card = loadedCard(c.entries);
        ASSERT_TRUE(card) << c.label;
        EXPECT_EQ(card->PlayercardEntrys()->CheckIfYoungestGoalieInLKAorLKB(qint16(c.most)), c.expected)
            << c.label;
    }
}

TEST_F(LastPartsCardQueriesTest, NotAJuniorAndSeniorGames) {
    using Ask = bool (cPlayercardEntrys::*)() const;
    const struct {
        const char* question;
        Ask ask;
        QList<QueryCase> cases;
    } questions[] = {
        {"IsNotJunior",
         &cPlayercardEntrys::IsNotJunior,
         {{"3 games in 305", 325, {{305, 3}}, true},
          {"2 games in 305", 325, {{305, 2}}, false},
          {"3 games in 60", 325, {{60, 3}}, true},
          {"3 games in 100", 325, {{100, 3}}, true},
          {"9 games in 312: not above it", 325, {{312, 9}}, false},
          {"9 games in 325", 312, {{325, 9}}, false},
          {"1 game in category 10 (class 20)", 325, {{20, 1}}, true},
          {"1 game in category 10 (class 10)", 325, {{10, 1}}, true},
          {"0 games in category 10", 325, {{10, 0}, {20, 0}}, false},
          {"2 games in 30, then 3 in 300", 325, {{30, 2}, {312, 9}, {300, 3}}, true},
          {"no entries", 325, {}, false}}},
        {"HasSeniorGames",
         &cPlayercardEntrys::HasSeniorGames,
         {{"1 game in 100", 30, {{100, 1}}, true},
          {"1 game in 110", 30, {{110, 1}}, true},
          {"1 game in 120, of category 100", 30, {{120, 1}}, true},
          {"0 games in 100 and 110", 30, {{100, 0}, {110, 0}}, false},
          {"games in categories 60 and 200", 30, {{60, 5}, {200, 5}}, false},
          {"after entries of other categories", 30, {{30, 4}, {110, 2}}, true},
          {"no entries", 30, {}, false}}},
    };
    for (const auto& q : questions) {
        SCOPED_TRACE(q.question);
        for (const auto& c : q.cases) {
            game({.klasse = c.game});
            const auto card = loadedCard(c.entries);
            ASSERT_TRUE(card) << c.label;
            EXPECT_EQ((card->PlayercardEntrys().get()->*q.ask)(), c.expected) << c.label;
        }
    }
}
