// A player's training contracts: loading them and the contract valid on a game day.
#include "rules/LicenceFixture.h"
#include "rules/cContracts.h"

namespace {

class TrainingContractsTest : public LicenceFixture {
protected:
    // Loads into a fresh list each time, so a test sees only one Load unless it calls Load again
    // itself.
    std::shared_ptr<cContracts> load(int player = kPlayer) {
        auto list = std::make_shared<cContracts>();
        list->Load(player);
        return list;
    }
    // One line per contract in enumeration order, with the end to the minute, so that the order,
    // the player and the end's hour are all compared.
    static QStringList rows(const cContracts& list) {
        QStringList out;
        for (const auto& c : list.NewEnum())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(c->Nr())
                       .arg(c->Spieler())
                       .arg(c->Club())
                       .arg(c->VertragsEnde().toString(QStringLiteral("yyyy-MM-dd hh:mm")))
                       .arg(c->VertragsTyp());
        return out;
    }
};

} // namespace

TEST_F(TrainingContractsTest, LoadAppendsThePlayersContracts) {
    contract(
        {.nr = 1, .club = 11, .vertragsEnde = QDateTime(QDate(2025, 4, 30), QTime(0, 0)), .vertragsTyp = 2});
    // This contract belongs to another player, so Load must leave it out.
    contract({.nr = 2, .player = kPlayer + 1, .club = 12});
    contract({.nr = 3,
              .club = 13,
              .vertragsEnde = QDateTime(QDate(2026, 4, 30), QTime(12, 0)),
              .vertragsTyp = 255});
    const auto list = load();
    const QStringList expected = {"1 7001 11 2025-04-30 00:00 2", "3 7001 13 2026-04-30 12:00 255"};
    EXPECT_EQ(rows(*list), expected);
    // A second Load of the same player adds the rows again rather than replacing them, hence the
    // doubled list expected below.
    list->Load(kPlayer);
    EXPECT_EQ(rows(*list), expected + expected);
    // A player with no rows gives an empty list and writes no log line.
    EXPECT_EQ(load(kPlayer + 2)->Count(), 0);
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(TrainingContractsTest, ARowThatDoesNotConvertEndsTheLoad) {
    const struct {
        const char* label;
        const char* change;
    } cases[] = {
        {"no end", "VertragsEnde = NULL"},      {"no club", "Club = NULL"},
        {"no type", "VertragsTyp = NULL"},      {"a type above 255", "VertragsTyp = 256"},
        {"a type below 0", "VertragsTyp = -1"}, {"an end that is no date", "VertragsEnde = 'Saisonende'"},
    };
    // The log is not cleared between cases, so each case must add exactly one line to the running
    // count.
    int logged = 0;
    for (const auto& c : cases) {
        // Each case starts from three good rows and spoils only the middle one.
        exec(QStringLiteral("DELETE FROM tbAusbildungsvertrag"));
        contract({.nr = 1, .club = 11});
        contract({.nr = 2, .club = 12});
        contract({.nr = 3, .club = 13});
        exec(QStringLiteral("UPDATE tbAusbildungsvertrag SET %1 WHERE Nr = 2")
                 .arg(QString::fromLatin1(c.change)));
        // Only row 1 is kept: the load stops at the spoiled row 2 and never reaches row 3.
        EXPECT_EQ(load()->Count(), 1) << c.label;
        ASSERT_EQ(logLines().size(), ++logged) << c.label;
        EXPECT_TRUE(logLines().constLast().startsWith(QStringLiteral("cContracts: Load"))) << c.label;
    }
}

TEST_F(TrainingContractsTest, AContractIsValidUpToItsEndDay) {
    const QDateTime game(QDate(2025, 4, 30), QTime(20, 0));
    const struct {
        const char* label;
        QList<QPair<int, QDateTime>> contracts; // club, end
        qint32 club;
        QDateTime gameDate;
        bool valid;
    } cases[] = {
        {"none", {}, 11, game, false},
        {"ends on the game day", {{11, QDateTime(QDate(2025, 4, 30), QTime(0, 0))}}, 11, game, true},
        {"ends on the game day, game at midnight",
         {{11, QDateTime(QDate(2025, 4, 30), QTime(0, 0))}},
         11,
         QDateTime(QDate(2025, 4, 30), QTime(0, 0)),
         true},
        {"ended the day before", {{11, QDateTime(QDate(2025, 4, 29), QTime(23, 59))}}, 11, game, false},
        {"with another club", {{12, QDateTime(QDate(2026, 4, 30), QTime(0, 0))}}, 11, game, false},
        {"the second of two",
         {{12, QDateTime(QDate(2026, 4, 30), QTime(0, 0))}, {11, QDateTime(QDate(2025, 5, 1), QTime(0, 0))}},
         11,
         game,
         true},
    };
    // Each case takes a player of its own so no earlier case's contracts count, while nr keeps
    // rising across cases so contract numbers stay distinct.
    int player = kPlayer;
    int nr = 0;
    for (const auto& c : cases) {
        ++player;
        for (const auto& [club, end] : c.contracts)
            contract({.nr = ++nr, .player = player, .club = club, .vertragsEnde = end});
        // Validity goes by day: an end at 2025-04-30 00:00 still covers a game at 20:00 that day,
        // while 2025-04-29 23:59 does not.
        EXPECT_EQ(load(player)->HasValidContract(c.club, c.gameDate), c.valid) << c.label;
    }
}

TEST_F(TrainingContractsTest, KeysAreOptionalAndUnique) {
    cContracts list;
    const auto first =
        list.Add(1, kPlayer, 11, QDateTime(QDate(2025, 4, 30), QTime(0, 0)), 1, QStringLiteral("v"));
    // The key "V" is refused after "v", so keys clash regardless of case, and the list stays at
    // one entry.
    EXPECT_THROW(list.Add(2, kPlayer, 12, QDateTime(), 1, QStringLiteral("V")), VbError);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(QStringLiteral("v")), first);
    EXPECT_EQ(list.Item(1), first);
    // Item(2) throws because the list holds a single entry.
    EXPECT_THROW(list.Item(2), VbError);
}
