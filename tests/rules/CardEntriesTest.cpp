// The game entries of a card: the five loaders, and every game-count question at its thresholds.
#include "rules/EntryLines.h"
#include "rules/LicenceFixture.h"
#include "rules/cPlayercardEntrys.h"

#include <functional>

namespace {

// One entry of a case: class, games, team.
struct E {
    int klasse;
    int anzahl;
    // Team defaults to 0, so the two-value rows most cases use, such as {20, 1} for one game in
    // class 20, carry no team; only GetTeamMatches sets it.
    int team = 0;
};

// loaded() gives every card a new number, so rows written by earlier cases of a test stay in the
// table but are never read again; the loader tests write cards 1 and 2 themselves, below the first
// number handed out.
class CardEntriesTest : public LicenceFixture {
protected:
    void SetUp() override {
        LicenceFixture::SetUp();
        // Class -> category, as the federation numbers them.
        const QList<QPair<int, int>> classes = {
            {10, 10},   {20, 10},   {25, 25},   {30, 30},   {40, 40},   {50, 50},   {60, 60},   {100, 100},
            {110, 110}, {200, 200}, {300, 300}, {305, 300}, {312, 320}, {325, 320}, {330, 330}, {345, 340}};
        // Several classes share a category here: 10 and 20 are category 10, 300 and 305 are
        // category 300, 312 and 325 are category 320. The questions below rely on these pairs, so
        // a game of class 325 counts class 312 as its own category but not 305.
        for (const auto& [nr, kategorie] : classes)
            klasse(nr, kategorie);
    }

    // The entries of a new card, written into tbSKEintrag and loaded.
    std::shared_ptr<cPlayercardEntrys> loaded(const QList<E>& rows) {
        // Pre-increment makes the first card 101, then 102 and so on.
        const int card = ++m_card;
        // Rows go in the order given, which matters to questions that take the first matching row,
        // as the row-order case of GetHighestQualification shows.
        for (const E& e : rows)
            entry({.card = card, .klasse = e.klasse, .anzahl = e.anzahl, .team = e.team});
        auto list = std::make_shared<cPlayercardEntrys>();
        list->Load(card);
        return list;
    }

    // Runs the cases of one question: each in a game of its class, on a card of its entries.
    template <class Case, class Ask> void check(const Case& cases, Ask ask) {
        for (const auto& c : cases) {
            // The game is set up before the card is loaded because the answers weigh the card's
            // classes against the game's class, as the cases with games above, in and below the
            // game's class show.
            game({.klasse = c.game});
            // All cases share one test, so the label names the failing one in the output.
            EXPECT_EQ(ask(*loaded(c.entries), c), c.expected) << c.label;
        }
    }

    // Each entry becomes one line of four slash-separated fields, class and category first, then
    // games and team, e.g. "300/300/4/101"; class and category are equal for every class compared
    // this way here.
    static QStringList rows(const cPlayercardEntrys& list) { return EntryLines(list); }

    // The last card number used; loaded() starts from 101.
    int m_card = 100;
};

struct BoolCase {
    const char* label;
    int game;
    QList<E> entries;
    bool expected;
};

// Like BoolCase, with an argument the question takes: a class for CheckKlasse, a game limit for
// CheckQualification.
struct ArgCase {
    const char* label;
    int game;
    QList<E> entries;
    int arg;
    bool expected;
};

} // namespace

TEST_F(CardEntriesTest, EachLoaderReadsItsTableInRowOrderWithTheCategory) {
    using Load = void (cPlayercardEntrys::*)(qint32);
    // Each table paired with the loader that reads it; the index i below walks both arrays
    // together.
    const struct {
        Entries table;
        Load load;
    } loaders[] = {
        {Entries::All, &cPlayercardEntrys::Load},
        {Entries::Rule6006, &cPlayercardEntrys::LoadRule6006},
        {Entries::Rule6007, &cPlayercardEntrys::LoadRule6007},
        {Entries::Rule6011, &cPlayercardEntrys::LoadRule6011},
        {Entries::Rule6047, &cPlayercardEntrys::LoadRule6047},
    };
    // The same rows in every table, told apart by their teams: out of class order, one of a class that
    // tbKlasse lacks, one of another card.
    for (int i = 0; i < 5; ++i) {
        // Teams 101 to 105 go to the first table, 201 to 205 to the second and so on, so a loader
        // that read a table other than its own would show the wrong hundreds.
        const int t = 100 * (i + 1);
        const Entries table = loaders[i].table;
        entry({.card = 1, .klasse = 300, .anzahl = 4, .team = t + 1, .table = table});
        entry({.card = 1, .klasse = 10, .anzahl = 0, .team = t + 2, .table = table});
        entry({.card = 1, .klasse = 999, .anzahl = 7, .team = t + 3, .table = table});
        entry({.card = 2, .klasse = 30, .anzahl = 1, .team = t + 4, .table = table});
        // This class 30 row comes after the class 300 and 10 rows and is expected last, so rows
        // come back in insert order, not sorted by class.
        entry({.card = 1, .klasse = 30, .anzahl = 2, .team = t + 5, .table = table});
    }
    for (int i = 0; i < 5; ++i) {
        const int t = 100 * (i + 1);
        // For i = 1 (LoadRule6006) this is 300/300/4/201, 10/10/0/202 and 30/30/2/205: the class
        // 999 row and the card 2 row are left out, while a row with zero games is kept.
        const QStringList expected = {QStringLiteral("300/300/4/%1").arg(t + 1),
                                      QStringLiteral("10/10/0/%1").arg(t + 2),
                                      QStringLiteral("30/30/2/%1").arg(t + 5)};
        cPlayercardEntrys list;
        // An entry put in beforehand must be gone after the load.
        list.Add(60, 60, 9, 1);
        (list.*loaders[i].load)(1);
        EXPECT_EQ(rows(list), expected) << i;
        // Loading again replaces the list.
        (list.*loaders[i].load)(1);
        EXPECT_EQ(rows(list), expected) << i;
    }
    // The row of the class without a tbKlasse entry is dropped without any log line.
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(CardEntriesTest, AMissingRule6047TableLeavesTheListEmptySilently) {
    entry({.card = 1, .klasse = 30, .anzahl = 2, .table = Entries::Rule6047});
    // The table is dropped after its row is written, so the load meets a missing table rather than
    // an empty one.
    dropTable(QStringLiteral("tbSKEintragRule6047"));
    cPlayercardEntrys list;
    // The entry added first shows that even this failed load empties the list.
    list.Add(60, 60, 9, 1);
    list.LoadRule6047(1);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(logLines().isEmpty());
    // Neither a log line nor a message box: the absence of this table is not reported.
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

TEST_F(CardEntriesTest, AValueThatDoesNotConvertEndsTheLoadWithItsLogLine) {
    // Only these three loaders are checked for a value that does not convert.
    const struct {
        Entries table;
        void (cPlayercardEntrys::*load)(qint32);
        const char* logLine;
    } cases[] = {
        {Entries::All, &cPlayercardEntrys::Load, "cPlayercardEntrys: Load"},
        {Entries::Rule6006, &cPlayercardEntrys::LoadRule6006, "cPlayercardEntrys: LoadRule6006"},
        {Entries::Rule6047, &cPlayercardEntrys::LoadRule6047, "cPlayercardEntrys: LoadRule6047"},
    };
    for (const auto& c : cases) {
        entry({.card = 1, .klasse = 30, .anzahl = 2, .team = 5, .table = c.table});
        // A NULL game count is the value that does not convert; it sits between two good rows.
        entry({.card = 1, .klasse = 40, .anzahl = nullptr, .team = 5, .table = c.table});
        entry({.card = 1, .klasse = 50, .anzahl = 1, .team = 5, .table = c.table});
        cPlayercardEntrys list;
        (list.*c.load)(1);
        // Only the row before the bad one is kept: the class 50 row after it is never read.
        EXPECT_EQ(rows(list), QStringList{"30/30/2/5"}) << c.logLine;
        ASSERT_FALSE(logLines().isEmpty());
        // Each case looks only at the newest log line, the one its own load added.
        EXPECT_TRUE(logLines().constLast().startsWith(QString::fromLatin1(c.logLine)))
            << logLines().constLast().toStdString();
    }
    // One log line per loader, three in all.
    EXPECT_EQ(logLines().size(), 3);
}

// CheckKlasse(20) is true only when an entry of class 20 has at least one game; the fourth case
// shows that a zero-game entry of the class does not end the search.
TEST_F(CardEntriesTest, CheckKlasse) {
    const ArgCase cases[] = {
        {"games in the class", 30, {{20, 1}}, 20, true},
        {"no games in the class", 30, {{20, 0}}, 20, false},
        {"games in another class", 30, {{30, 5}}, 20, false},
        {"after an entry without games", 30, {{20, 0}, {20, 2}}, 20, true},
        {"no entries", 30, {}, 20, false},
    };
    check(cases, [](const cPlayercardEntrys& l, const ArgCase& c) { return l.CheckKlasse(qint16(c.arg)); });
}

// A smaller class number is a higher class here: class 20 is above a game of class 30, class 60
// below a game of class 40. The argument is a limit the games must exceed, so 3 games pass a limit
// of 2 and 2 games do not.
TEST_F(CardEntriesTest, CheckQualification) {
    const ArgCase cases[] = {
        // Games below category 300: one game of a higher class of category 10 is enough.
        {"1 game in category 10 above", 30, {{20, 1}}, 5, true},
        {"0 games in category 10 above", 30, {{10, 0}}, 5, false},
        {"category 10, not above", 10, {{20, 9}, {10, 9}}, 0, false},
        {"3 games above, 2 allowed", 60, {{40, 3}}, 2, true},
        {"2 games above, 2 allowed", 60, {{40, 2}}, 2, false},
        {"games in the own class", 60, {{60, 9}}, 2, false},
        {"games below", 40, {{60, 9}}, 2, false},
        // A senior game: only classes above 50 qualify, and the walk goes on after one that does not.
        {"senior game, class 40", 100, {{40, 3}}, 2, true},
        {"senior game, class 60", 100, {{60, 3}}, 2, false},
        {"senior game, class 50", 100, {{50, 3}}, 2, false},
        {"senior game, class 60 then 40", 100, {{60, 3}, {40, 3}}, 2, true},
        {"senior game, category 10", 110, {{20, 1}}, 2, true},
        // From category 300 on: only the game's own category counts.
        {"junior game, own category above", 325, {{312, 3}}, 2, true},
        {"junior game, own category at the limit", 325, {{312, 2}}, 2, false},
        {"junior game, higher class of another category", 325, {{300, 9}, {305, 9}}, 2, false},
        {"junior game, category 10", 325, {{10, 9}}, 2, false},
        {"category 300 game, own category above", 305, {{300, 3}}, 2, true},
        {"no entries", 30, {}, 0, false},
    };
    check(cases,
          [](const cPlayercardEntrys& l, const ArgCase& c) { return l.CheckQualification(qint16(c.arg)); });
}

TEST_F(CardEntriesTest, TheBooleanQuestionsWithoutArgument) {
    using Ask = bool (cPlayercardEntrys::*)() const;
    // From the cases: IsEliteJunior needs 3 games in category 300, HasNLGames one game in category
    // 10, Has12EliteGames one game in category 300, 25, 30 or 40, MOSValid one game in category
    // 10, 60 or 300, and HasHigherMatches one game in a class numbered below the game's 30.
    const struct {
        const char* question;
        Ask ask;
        QList<BoolCase> cases;
    } questions[] = {
        {"IsEliteJunior",
         &cPlayercardEntrys::IsEliteJunior,
         {{"2 games in 300", 30, {{300, 2}}, false},
          {"3 games in 300", 30, {{300, 3}}, true},
          {"3 games in 305", 30, {{305, 3}}, true},
          {"9 games in 312", 30, {{312, 9}}, false},
          {"none", 30, {}, false}}},
        {"HasNLGames",
         &cPlayercardEntrys::HasNLGames,
         {{"1 game in 10", 30, {{10, 1}}, true},
          {"1 game in 20", 30, {{20, 1}}, true},
          {"0 games in 20", 30, {{20, 0}}, false},
          {"games in 300", 30, {{300, 5}}, false},
          {"none", 30, {}, false}}},
        {"Has12EliteGames",
         &cPlayercardEntrys::Has12EliteGames,
         {{"300", 30, {{300, 1}}, true},
          {"305", 30, {{305, 1}}, true},
          {"category 25", 30, {{25, 1}}, true},
          {"category 30", 30, {{30, 1}}, true},
          {"category 40", 30, {{40, 1}}, true},
          {"category 50", 30, {{50, 1}}, false},
          {"category 10", 30, {{10, 1}}, false},
          {"0 games in 300", 30, {{300, 0}}, false},
          {"none", 30, {}, false}}},
        {"MOSValid",
         &cPlayercardEntrys::MOSValid,
         {{"category 10", 30, {{10, 1}}, true},
          {"category 60", 30, {{60, 1}}, true},
          {"category 300", 30, {{305, 1}}, true},
          {"category 320", 30, {{312, 1}}, false},
          {"category 100", 30, {{100, 1}}, false},
          {"0 games in category 60", 30, {{60, 0}}, false},
          {"none", 30, {}, false}}},
        {"HasHigherMatches",
         &cPlayercardEntrys::HasHigherMatches,
         {{"games above", 30, {{20, 1}}, true},
          {"0 games above", 30, {{20, 0}}, false},
          {"games in the own class", 30, {{30, 5}}, false},
          {"games below", 30, {{40, 5}}, false},
          {"none", 30, {}, false}}},
    };
    for (const auto& q : questions) {
        // SCOPED_TRACE adds the question's name to any failure inside check(), whose own message
        // gives only the case's label.
        SCOPED_TRACE(q.question);
        // The case is not passed on: these questions take no argument and depend only on the card
        // and the game's class.
        check(q.cases, [&](const cPlayercardEntrys& l, const BoolCase&) { return (l.*q.ask)(); });
    }
}

// The answer is a class number, 0 when none qualifies: a class with 3 or more games, or, without
// onlyKategorie, a category 10 class with one game. The first qualifying row wins, so {60, 3}
// before {20, 1} gives 60. With onlyKategorie only the game's category counts: for a game of class
// 30, {20, 5} is category 10 and skipped, and {30, 3} gives 30.
TEST_F(CardEntriesTest, GetHighestQualification) {
    const struct {
        const char* label;
        int game;
        QList<E> entries;
        bool onlyKategorie;
        qint16 expected;
    } cases[] = {
        {"3 games", 30, {{40, 3}}, false, 40},
        {"2 games", 30, {{40, 2}}, false, 0},
        {"1 game in category 10", 30, {{20, 1}}, false, 20},
        {"0 games in category 10", 30, {{20, 0}}, false, 0},
        {"the first in row order, not the highest", 30, {{60, 3}, {20, 1}}, false, 60},
        {"only the category: category 10 does not count", 30, {{20, 1}}, true, 0},
        {"only the category: its 3 games", 30, {{20, 5}, {30, 3}}, true, 30},
        {"only the category: 2 games", 30, {{30, 2}}, true, 0},
        {"none", 30, {}, false, 0},
    };
    for (const auto& c : cases) {
        game({.klasse = c.game});
        EXPECT_EQ(loaded(c.entries)->GetHighestQualification(c.onlyKategorie), c.expected) << c.label;
    }
}

TEST_F(CardEntriesTest, GetTeamMatches) {
    // Team -1 sums over all teams: 2 + 3 + 0 + 4 = 9; team 5 gets 2 + 0 + 4 = 6. In both the -1 of
    // class 50 is not added, and team 7, with no rows, gets 0.
    const QList<E> entries = {{30, 2, 5}, {30, 3, 6}, {40, 0, 5}, {40, 4, 5}, {50, -1, 5}};
    const struct {
        qint32 team;
        qint32 games;
    } cases[] = {{5, 6}, {6, 3}, {-1, 9}, {7, 0}};
    const auto list = loaded(entries);
    for (const auto& c : cases)
        EXPECT_EQ(list->GetTeamMatches(c.team), c.games) << c.team;
    EXPECT_EQ(loaded({})->GetTeamMatches(-1), 0);
}

// True when an entry of the class has at least the given number of games: 0 games pass 0 and -1
// but not 1, while another class or an empty card gives false even for 0.
TEST_F(CardEntriesTest, HasMaxClassGames) {
    const struct {
        const char* label;
        QList<E> entries;
        qint16 klasse, most;
        bool expected;
    } cases[] = {
        {"0 games, at least 0", {{30, 0}}, 30, 0, true},
        {"0 games, at least -1", {{30, 0}}, 30, -1, true},
        {"0 games, at least 1", {{30, 0}}, 30, 1, false},
        {"2 games, at least 2", {{30, 2}}, 30, 2, true},
        {"2 games, at least 3", {{30, 2}}, 30, 3, false},
        {"another class", {{40, 9}}, 30, 0, false},
        {"none", {}, 30, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(loaded(c.entries)->HasMaxClassGames(c.klasse, c.most), c.expected) << c.label;
}

// Items are counted from 1 and also found by key without regard to case, so "k" is found as "K";
// an index or key not in the list throws VbError. Remove shifts later items down, so after
// Remove(1) item 1 is the class 40 entry.
TEST_F(CardEntriesTest, TheListItself) {
    cPlayercardEntrys list;
    const auto e = list.Add(30, 30, 2, 501, QStringLiteral("k"));
    list.Add(40, 40, 1, 502);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Item(1), e);
    EXPECT_EQ(list.Item(QStringLiteral("K")), e);
    EXPECT_THROW(list.Item(3), VbError);
    EXPECT_THROW(list.Item(QStringLiteral("x")), VbError);
    list.Remove(1);
    EXPECT_EQ(list.Item(1)->KlasseNr, 40);
    list.RemoveAll();
    EXPECT_EQ(list.Count(), 0);
}
