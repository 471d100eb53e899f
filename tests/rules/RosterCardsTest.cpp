// The roster load of a demo game gives every player his cards of the game's season, each with its entries.
#include "db/Vellacor_lib_db.h"
#include "model/cCategories.h"
#include "model/cClasses.h"
#include "model/cMatch.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "rules/EntryLines.h"
#include "rules/cPlayercards.h"
#include "support/DemoDb.h"

namespace {

// Each test gets a freshly opened demo database, and the global current match, teams, class list
// and category list are cleared both before and after it, so nothing loaded by one test reaches
// the next.
class RosterCardsTest : public DemoHome {
protected:
    void SetUp() override {
        DemoHome::SetUp();
        ResetGlobals();
        Vellacor_lib::OpenDB();
        demo = openDemo();
    }
    void TearDown() override {
        // Teardown runs in the reverse order of SetUp: the demo handle goes first, then the
        // globals, then the database.
        demo.reset();
        ResetGlobals();
        ReleaseDB();
        DemoHome::TearDown();
    }
    static void ResetGlobals() {
        ResetCurrentMatch();
        ResetTeams();
        ResetClassList();
        ResetCategoryList();
    }

    // The rows of a query on the demo, each as its values joined by "|".
    QStringList column(const QString& sql) { return demo->rows(sql); }
    // Writes each entry of a card list as one line joined by "|", so it can be compared directly
    // with the rows returned by column.
    static QStringList entries(const cPlayercardEntrys& list) { return EntryLines(list, QLatin1Char('|')); }

    std::unique_ptr<ScopedDb> demo;
};

} // namespace

TEST_F(RosterCardsTest, EveryPlayerOfTheRosterHasHisCardsAndEntries) {
    // A game with a line-up whose home team has players with games on their cards.
    const int game =
        demo->value(QStringLiteral(
                        "SELECT s.Nr FROM tbSpiel s WHERE EXISTS (SELECT 1 FROM tbSpiel_Spieler WHERE "
                        "Spiel = s.Nr) AND EXISTS (SELECT 1 FROM tbTeam_Spieler r JOIN tbSpielerkarte "
                        "k ON k.Spieler = r.Spieler JOIN tbSKEintrag e ON e.SKNr = k.Nr WHERE r.Team = "
                        "s.Heim) ORDER BY s.Nr LIMIT 1"))
            .toInt();
    // Stops the test when no game number above 0 came back.
    ASSERT_GT(game, 0);
    CurrentMatch().Init(game);
    ASSERT_FALSE(CurrentMatch().LoadFailed());
    // Only the home team's roster is loaded, since that is the team the query required to have
    // card entries.
    HeimTeam().InitTeamPlayers(CurrentMatch());
    const auto players = HeimTeam().Spieler();
    ASSERT_TRUE(players);
    ASSERT_GT(players->Count(), 0);
    const QString season = QString::number(CurrentMatch().Saison());

    // Counts the cards that have plain entries, so the final check can show that the comparisons
    // ran over real rows and not only empty lists.
    qint32 withEntries = 0;
    for (const auto& p : players->NewEnum()) {
        const cPlayercards& cards = *p->Playercard();
        QStringList loaded;
        for (const auto& c : cards.UniqueCards())
            loaded << QStringLiteral("%1|%2|%3").arg(c->Nr()).arg(c->Typ()).arg(c->ClubNr());
        // QStringList equality also checks order: UniqueCards must give only this season's cards,
        // sorted by type and then number.
        EXPECT_EQ(loaded,
                  column(QStringLiteral("SELECT Nr, Typ, ClubNr FROM tbSpielerkarte WHERE Spieler = %1 "
                                        "AND Saison = %2 ORDER BY Typ, Nr")
                             .arg(p->Nr())
                             .arg(season)))
            << p->Nr();
        for (const auto& c : cards.UniqueCards()) {
            // The demo's classes are all in tbKlasse, so every row is an entry.
            const auto rowsOf = [&](const char* table) {
                // Ordering by rowid puts the rows in insertion order, so each loaded entry list
                // must keep the table's order.
                return column(
                    QStringLiteral("SELECT e.KlasseNr, k.KategorieNr, e.Anzahl, e.Team FROM %1 e "
                                   "JOIN tbKlasse k ON k.Nr = e.KlasseNr WHERE e.SKNr = %2 ORDER BY "
                                   "e.rowid")
                        .arg(QString::fromLatin1(table))
                        .arg(c->Nr()));
            };
            EXPECT_EQ(entries(*c->PlayercardEntrys()), rowsOf("tbSKEintrag")) << c->Nr();
            // Each rule's entries sit in a table of their own and must reach their own list on the
            // card.
            EXPECT_EQ(entries(*c->PlayercardEntrysRule6006()), rowsOf("tbSKEintragRule6006")) << c->Nr();
            EXPECT_EQ(entries(*c->PlayercardEntrysRule6007()), rowsOf("tbSKEintragRule6007")) << c->Nr();
            EXPECT_EQ(entries(*c->PlayercardEntrysRule6011()), rowsOf("tbSKEintragRule6011")) << c->Nr();
            EXPECT_EQ(entries(*c->PlayercardEntrysRule6047()), rowsOf("tbSKEintragRule6047")) << c->Nr();
            withEntries += c->PlayercardEntrys()->Count() > 0 ? 1 : 0;
        }
    }
    // At least one card of the roster must carry plain entries.
    EXPECT_GT(withEntries, 0);
}
