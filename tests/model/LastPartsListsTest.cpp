// The removals that the officials, coaches, status and category lists keep for themselves: emptying a list,
// and taking single statuses out of the status list. The lists are loaded from real rows; what is checked is
// what their look-ups answer afterwards.
#include "core/VbError.h"
#include "model/ModelDb.h"
#include "model/cStates.h"

#include <functional>

namespace {

// The lists with their own removals in reach of the test.
struct Officials : cSRs {
    using cSRs::RemoveAll;
};
// Like Officials above, this wrapper adds no state of its own; the using-declaration only makes
// the base's RemoveAll callable from the test.
struct Coaches : cCoaches {
    using cCoaches::RemoveAll;
};
struct Categories : cCategories {
    using cCategories::RemoveAll;
};
// Both Remove overloads come into reach, the one taking a position and the one taking a key,
// because the cases below call each of them.
struct States : cStates {
    using cStates::Remove;
    using cStates::RemoveAll;
};

// Every list reads its rows when it is constructed, so these rows must be in place before a test
// creates any list object; the base SetUp runs first because it provides sql.
class LastPartsListsTest : public ModelDbTest {
protected:
    void SetUp() override {
        ModelDbTest::SetUp();
        // Three addresses let the prefix "bern" match only number 11 and put number 12 third in
        // sort order, which gives the expected "3 11 3".
        sql->exec("INSERT INTO tbAdresse (Nr, Name, Vorname) VALUES (10, 'Berger', 'Carl'), "
                  "(11, 'Bernasconi', 'Ugo'), (12, 'Meier', 'Eva')");
        sql->exec("INSERT INTO tbLiga (Nr, Name, NameF, NameI, KlasseNr) VALUES (1, 'Elite', 'Élite', "
                  "'Élite', 10)");
        sql->exec(
            "INSERT INTO tbCoach (Nr, Name, Vorname) VALUES (1, 'Muster', 'Hans'), (2, 'Keller', 'Otto')");
        // Coach 1 has two teams and coach 2 one, so the coach list holds three entries for two
        // coaches; coach 2 sorts first, so GetIndex(2) answers 1.
        sql->exec("INSERT INTO tbTeam (Nr, Name, Club, Liga, Coach) VALUES (10, 'Bären', 1, 1, 1), "
                  "(11, 'Adler', 1, 1, 1), (12, 'Falken', 2, 1, 2)");
        // Statuses 0, 1 and 12 sit at positions 1 to 3; the removal cases below rely on this
        // order.
        sql->exec("INSERT INTO tbStatus (Nr, Name, NameF, NameI) VALUES (0, 'vor Spielbeginn', 'a', 'a'), "
                  "(1, '1. Periode', 'b', 'b'), (12, 'Spiel abgeschlossen', 'c', 'c')");
        sql->exec("INSERT INTO tbKategorie (Nr, Kuerzel) VALUES (10, 'A'), (300, 'U20'), (320, 'U17')");
        // Category 300 admits birth years 2005 to 2007, so year 2006 gives 300 as the first
        // category in the categories case.
        sql->exec("INSERT INTO tbNachwuchsConfig (Nr, KategorieNr, MinJahrgang, MaxJahrgang, Modus) VALUES "
                  "(1, 10, 0, 0, 0), (2, 300, 2007, 2005, 1), (3, 320, 2009, 2008, 2)");
    }
};

} // namespace

TEST_F(LastPartsListsTest, RemoveAllEmptiesTheListAndItsLookUpsFindNothingMore) {
    // Each case loads its list, asks its look-ups, empties it and asks them again.
    const struct {
        const char* list;
        // Each run builds its list inside the lambda, so every case starts from a fresh load of
        // the fixture rows.
        std::function<QStringList()> run;
        // before holds the answers of the first ask; after holds those of the second ask plus any
        // extra lines, and the test compares the output with the two joined.
        QStringList before, after;
    } cases[] = {
        {"officials",
         [] {
             Officials list;
             QStringList out;
             // Each answer line is the count, the number found for a name prefix and the position
             // of number 12; once the list is empty, both look-ups are expected to answer -1.
             const auto ask = [&] {
                 out << QStringLiteral("%1 %2 %3")
                            .arg(list.Count())
                            .arg(list.GetNr(QStringLiteral("bern")))
                            .arg(list.GetIndex(12));
             };
             ask();
             // The first entry in sort order is address 10; it is taken before emptying so the
             // test can read its text after the removal.
             const auto first = list.Item(1);
             list.RemoveAll();
             ask();
             // A record someone still holds outlives its removal from the list.
             out << first->Bezeichnung();
             return out;
         },
         {"3 11 3"},
         {"0 -1 -1", "Berger Carl"}},
        {"coaches",
         [] {
             Coaches list;
             QStringList out;
             const auto ask = [&] {
                 out << QStringLiteral("%1 %2 %3")
                            .arg(list.Count())
                            .arg(list.GetNr(QStringLiteral("muster")))
                            .arg(list.GetIndex(2));
             };
             ask();
             list.RemoveAll();
             ask();
             return out;
         },
         {"3 1 1"},
         {"0 -1 -1"}},
        {"statuses",
         [] {
             States list;
             QStringList out;
             const auto ask = [&] {
                 // The description has two trailing spaces and different letter case yet still
                 // finds status 1; the name of status 12 is bracketed so that an empty answer
                 // shows as [].
                 out << QStringLiteral("%1 %2 [%3]")
                            .arg(list.Count())
                            .arg(list.GetNrByDescription(QStringLiteral("1. periode  ")))
                            .arg(list.GetName(12));
             };
             ask();
             list.RemoveAll();
             ask();
             return out;
         },
         {"3 1 [Spiel abgeschlossen]"},
         {"0 -1 []"}},
        {"categories",
         [] {
             Categories list;
             QStringList out;
             const auto ask = [&] {
                 // The last look-up takes the first element of the year's result; after emptying,
                 // that element is expected to read as 0, the same answer given for a year no
                 // category admits.
                 out << QStringLiteral("%1 %2 %3 %4")
                            .arg(list.Count())
                            .arg(list.GetIndex(320))
                            .arg(list.GetMaxJahrgang(300))
                            .arg(list.GetCategoriesForYear(2006).first().toInt());
             };
             ask();
             list.RemoveAll();
             ask();
             return out;
         },
         {"3 3 2005 300"},
         {"0 -1 0 0"}},
    };
    for (const auto& c : cases) {
        const QStringList out = c.run();
        EXPECT_EQ(out, c.before + c.after) << c.list;
    }
    // Emptying and asking an empty list write nothing to the log.
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(LastPartsListsTest, RemovingAllLeavesAnEmptyListThatThrowsForEveryPosition) {
    Officials officials;
    Coaches coaches;
    Categories categories;
    States states;
    // The lists load the fixture rows when built and are emptied here, so the checks below see
    // lists that had entries.
    officials.RemoveAll();
    coaches.RemoveAll();
    categories.RemoveAll();
    states.RemoveAll();
    // Positions count from 1, and asking for any position of an empty list throws VbError for all
    // four list types.
    EXPECT_THROW(officials.Item(1), VbError);
    EXPECT_THROW(coaches.Item(1), VbError);
    EXPECT_THROW(categories.Item(1), VbError);
    EXPECT_THROW(states.Item(1), VbError);
    EXPECT_TRUE(officials.NewEnum().isEmpty());
    EXPECT_TRUE(states.NewEnum().isEmpty());
    // Emptying an empty list is no error.
    states.RemoveAll();
    categories.RemoveAll();
    EXPECT_EQ(states.Count() + categories.Count(), 0);
    // An emptied list takes new entries again, from position 1.
    officials.Add(5, QStringLiteral("Zaugg"), QStringLiteral("Max"));
    EXPECT_EQ(officials.GetNr(QStringLiteral("zau")), 5);
    EXPECT_EQ(officials.GetIndex(5), 1);
    categories.Add(330, 2011, 2010, 0);
    EXPECT_EQ(categories.GetIndex(330), 1);
    EXPECT_EQ(categories.GetMinJahrgang(330), 2011);
}

TEST_F(LastPartsListsTest, RemovingOneStatusClosesTheGap) {
    const struct {
        const char* label;
        std::function<void(States&)> remove;
        // When throws is set, the removal must raise VbError and leave the list exactly as it was
        // loaded.
        bool throws;
        // The remaining status numbers, in list order.
        QList<qint32> left;
    } cases[] = {
        {"the second", [](States& s) { s.Remove(2); }, false, {0, 12}},
        {"the first", [](States& s) { s.Remove(1); }, false, {1, 12}},
        {"the last", [](States& s) { s.Remove(3); }, false, {0, 1}},
        {"a position past the end", [](States& s) { s.Remove(4); }, true, {0, 1, 12}},
        {"position 0", [](States& s) { s.Remove(0); }, true, {0, 1, 12}},
        // The loader gives no status a key.
        {"a key", [](States& s) { s.Remove(QStringLiteral("1")); }, true, {0, 1, 12}},
    };
    for (const auto& c : cases) {
        // A fresh list per case, so the removals of one case do not carry into the next.
        States states;
        if (c.throws)
            EXPECT_THROW(c.remove(states), VbError) << c.label;
        else
            c.remove(states);
        QList<qint32> left;
        for (const auto& s : states.NewEnum())
            left << s->Nr;
        EXPECT_EQ(left, c.left) << c.label;
        // The look-ups no longer find what was removed and still find the rest.
        for (const qint32 nr : {0, 1, 12}) {
            const bool kept = c.left.contains(nr);
            // GetName takes the status number as quint8; an empty name means the number is no
            // longer in the list.
            EXPECT_EQ(states.GetName(quint8(nr)).isEmpty(), !kept) << c.label << " " << nr;
            if (kept)
                EXPECT_EQ(states.GetNrByDescription(states.GetDescription(qint16(nr))), nr)
                    << c.label << " " << nr;
        }
    }
    // The display text of a removed status no longer gives its code.
    States states;
    // Status 1 stands at position 2 in the order 0, 1, 12, so its description is read before that
    // position is removed.
    const QString second = states.GetDescription(1);
    states.Remove(2);
    EXPECT_EQ(states.GetNrByDescription(second), -1);
    EXPECT_EQ(states.GetDescription(1), QString());
    // Status 12 moves up from position 3 to position 2, leaving no gap.
    EXPECT_EQ(states.Item(2)->Nr, 12);
}
