// A player's suspensions in force on the game day: which rows are loaded, in which order, with which values;
// the display helpers; the blocked test against today.
#include "core/LocaleEnv.h"
#include "core/Localisation.h"
#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "events/cNotes.h"
#include "model/cPlayers.h"
#include "rules/LicenceFixture.h"
#include "rules/cContracts.h"
#include "rules/cSperren.h"

namespace {

// SetUp registers classes 10 and 20 through klasse() and opens a game in class 20. The helpers
// then load one player's suspensions into a fresh list and read back the Nr of each entry in list
// order.
class SuspensionsTest : public LicenceFixture {
protected:
    void SetUp() override {
        LicenceFixture::SetUp();
        klasse(10, 10);
        klasse(20, 10);
        // The game is on 5 October 2024 at 19:45.
        game({.klasse = 20});
    }
    // A new list per call keeps earlier loads out of the result, since Load on an existing list
    // appends.
    std::shared_ptr<cSperren> load(int player = kPlayer) {
        auto list = std::make_shared<cSperren>();
        list->Load(player);
        return list;
    }
    static QList<qint32> numbers(const cSperren& list) {
        QList<qint32> out;
        for (const auto& s : list.NewEnum())
            out << s->Nr();
        return out;
    }
    // Builds times in October 2024, the month of the game, so at(5) is midnight of the game day.
    static QDateTime at(int day, int hour = 0, int minute = 0) {
        return QDateTime(QDate(2024, 10, day), QTime(hour, minute));
    }
};

} // namespace

// Game suspensions are loaded only while fewer games are served than given, and only if any given
// start is no later than the game day at 00:00. Time suspensions need a start no later than that
// midnight and an end on the game day or after it. A row without a game count, without an end,
// with a class absent from tbKlasse, or of type 3 is not loaded.
TEST_F(SuspensionsTest, WhichSuspensionsAreInForceOnTheGameDay) {
    const struct {
        const char* label;
        SuspensionRow row;
        bool loaded;
    } cases[] = {
        {"3 of 3 games served", {.typ = 1, .klasse = 10, .anzahl = 3, .anzahlAktuell = 3}, false},
        {"2 of 3 games served", {.typ = 1, .klasse = 10, .anzahl = 3, .anzahlAktuell = 2}, true},
        {"games not given", {.typ = 1, .klasse = 10, .anzahl = nullptr}, false},
        {"games from the game day on", {.typ = 1, .klasse = 10, .beginn = at(5), .anzahl = 1}, true},
        {"games from the game day, after 00:00",
         {.typ = 1, .klasse = 10, .beginn = at(5, 10), .anzahl = 1},
         false},
        {"time, ending on the game day",
         {.typ = 2, .klasse = 10, .beginn = at(1), .ende = at(5), .anzahl = nullptr},
         true},
        {"time, ending the day before",
         {.typ = 2, .klasse = 10, .beginn = at(1), .ende = at(4, 23, 59)},
         false},
        {"time, starting on the game day at 00:00",
         {.typ = 2, .klasse = 10, .beginn = at(5), .ende = at(9)},
         true},
        {"time, starting on the game day after 00:00",
         {.typ = 2, .klasse = 10, .beginn = at(5, 0, 1), .ende = at(9)},
         false},
        {"time, without end", {.typ = 2, .klasse = 10, .beginn = at(1), .ende = nullptr}, false},
        {"a class missing in tbKlasse", {.typ = 1, .klasse = 30, .anzahl = 2}, false},
        {"an undefined type", {.typ = 3, .klasse = 10, .beginn = at(1), .ende = at(9), .anzahl = 2}, false},
    };
    int player = kPlayer;
    for (const auto& c : cases) {
        SuspensionRow row = c.row;
        // Each row gets its own player, from kPlayer + 1 on, so every load sees exactly one row.
        // kPlayer keeps none, and its empty load is checked after the loop.
        row.nr = ++player;
        row.player = player;
        suspension(row);
        EXPECT_EQ(load(player)->Count(), c.loaded ? 1 : 0) << c.label;
    }
    EXPECT_EQ(load(kPlayer)->Count(), 0);
    // Rows left out by these rules are skipped without any log line.
    EXPECT_TRUE(logLines().isEmpty());
}

// With the language suffix "F" the class name reads "Classe 10". The rows are stored as 1, 2, 3
// but load as 3, 2, 1: the game suspensions 3 and 2 come before time suspension 1.
TEST_F(SuspensionsTest, GameSuspensionsComeFirstAndEveryValueIsRead) {
    LanguageSuffix = QStringLiteral("F");
    suspension(
        {.nr = 1, .typ = 2, .grund = "Tätlichkeit", .klasse = 20, .beginn = at(1, 9, 30), .ende = at(20)});
    suspension({.nr = 2,
                .typ = 1,
                .grund = "Matchstrafe",
                .klasse = 10,
                .beginn = at(3),
                .anzahl = 3,
                .anzahlAktuell = 1});
    suspension({.nr = 3, .typ = 1, .klasse = 20, .beginn = at(2), .anzahl = 1});
    const auto list = load();
    EXPECT_EQ(numbers(*list), (QList<qint32>{3, 2, 1}));
    // Item with a number takes a 1-based position: Item(2) is the second entry (suspension 2), and
    // Item(3) the third (suspension 1).
    const auto game = list->Item(2);
    EXPECT_EQ(game->Typ(), 1);
    EXPECT_EQ(game->Grund(), QStringLiteral("Matchstrafe"));
    EXPECT_EQ(game->KlasseNr(), 10);
    EXPECT_EQ(game->KlasseName(), QStringLiteral("Classe 10"));
    // Beginn gives only the date, so the start on 3 October compares equal to a QDate; the 9:30
    // start of the time suspension is dropped the same way.
    EXPECT_EQ(game->Beginn(), QDate(2024, 10, 3));
    EXPECT_FALSE(game->Ende().isValid());
    EXPECT_EQ(game->Anzahl(), 3);
    EXPECT_EQ(game->AnzahlAktuell(), 1);
    const auto time = list->Item(3);
    EXPECT_EQ(time->Grund(), QStringLiteral("Tätlichkeit"));
    EXPECT_EQ(time->Beginn(), QDate(2024, 10, 1));
    EXPECT_EQ(time->Ende(), at(20));
    // The time suspension has no game count, so it reads as 0. Its count text is " -" and its end
    // shows as the short date text.
    EXPECT_EQ(time->Anzahl(), 0);
    EXPECT_EQ(time->GetAnzAbgAsString(), QStringLiteral(" -"));
    EXPECT_EQ(time->GetEndeAsString(), Vb::ShortDateText(QDate(2024, 10, 20)));

    // Loading again appends: every suspension twice.
    list->Load(kPlayer);
    EXPECT_EQ(numbers(*list), (QList<qint32>{3, 2, 1, 3, 2, 1}));
    EXPECT_TRUE(logLines().isEmpty());
}

// Class 40 is registered with a null name, so suspension 2 has no class name. A null reason and a
// null served count are likewise read as empty text and 0. Each missing value writes one log line
// naming the suspension and the field, in load order, and the row is still loaded.
TEST_F(SuspensionsTest, AMissingTextOrServedCountIsReadAsEmptyAndLogged) {
    klasse(40, 40, 0, nullptr);
    suspension({.nr = 1, .typ = 1, .grund = nullptr, .klasse = 10, .anzahl = 2});
    suspension({.nr = 2, .typ = 1, .klasse = 40, .beginn = at(2), .anzahl = 2});
    suspension({.nr = 3, .typ = 2, .klasse = 10, .beginn = at(3), .ende = at(9), .anzahlAktuell = nullptr});
    const auto list = load();
    ASSERT_EQ(numbers(*list), (QList<qint32>{1, 2, 3}));
    EXPECT_EQ(list->Item(1)->Grund(), QString());
    EXPECT_EQ(list->Item(2)->KlasseName(), QString());
    EXPECT_EQ(list->Item(3)->AnzahlAktuell(), 0);
    EXPECT_EQ(logLines(), (QStringList{"cSperren: Load - suspension 1 without Grund",
                                       "cSperren: Load - suspension 2 without KlasseName",
                                       "cSperren: Load - suspension 3 without AnzahlAktuell"}));
}

// Suspension 2's start is the text "1.9.2024", which the load does not take as a date. The load
// stops there with one log line, keeps suspension 1 read before it, and never reaches suspension
// 3.
TEST_F(SuspensionsTest, AStartThatIsNoDateEndsTheLoadKeepingWhatWasRead) {
    suspension({.nr = 1, .typ = 1, .klasse = 10, .anzahl = 2});
    suspension({.nr = 2, .typ = 2, .klasse = 10, .beginn = "1.9.2024", .ende = at(9)});
    suspension({.nr = 3, .typ = 2, .klasse = 10, .beginn = at(2), .ende = at(9)});
    EXPECT_EQ(numbers(*load()), QList<qint32>{1});
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines().constFirst().startsWith(QStringLiteral("cSperren: Load")))
        << logLines().constFirst().toStdString();
}

// GetTypAsString follows the locale that LocaleEnv sets for each pass: types 1 and 2 have their
// own texts, and any other type reads as undefined. Add takes the type first, the number third and
// the class fourth.
TEST_F(SuspensionsTest, TheDisplayTextsInEachLanguage) {
    const struct {
        const char* lang;
        const char* game;
        const char* time;
        const char* other;
    } languages[] = {
        {"de_CH.UTF-8", "Spielsperre", "Zeitsperre", "Undefiniert"},
        {"fr_CH.UTF-8", "Suspension de matchs", "Suspension temporelle", "Non défini"},
        {"it_CH.UTF-8", "Squalifica per partite", "Squalifica a tempo", "Non definito"},
    };
    cSperren list;
    const auto game = list.Add(1, QString(), 1, 10, QString(), at(1, 10, 30), QDateTime(), 3, 1);
    const auto time = list.Add(2, QString(), 2, 10, QString(), at(1), at(12, 18), 0, 0);
    const auto other = list.Add(3, QString(), 3, 10, QString(), at(1), QDateTime(), -1, 0);
    for (const auto& l : languages) {
        LocaleEnv env(l.lang);
        EXPECT_EQ(game->GetTypAsString(), QString::fromUtf8(l.game)) << l.lang;
        EXPECT_EQ(time->GetTypAsString(), QString::fromUtf8(l.time)) << l.lang;
        EXPECT_EQ(other->GetTypAsString(), QString::fromUtf8(l.other)) << l.lang;
    }
    // A game suspension shows its count as "count (served)", so 3 and 1 give "3 (1)". Other types
    // show " -" whatever their count, -1 included, and a game suspension without an end shows " -"
    // as its end.
    EXPECT_EQ(game->GetAnzAbgAsString(), QStringLiteral("3 (1)"));
    EXPECT_EQ(time->GetAnzAbgAsString(), QStringLiteral(" -"));
    EXPECT_EQ(other->GetAnzAbgAsString(), QStringLiteral(" -"));
    EXPECT_EQ(game->GetEndeAsString(), QStringLiteral(" -"));
    EXPECT_EQ(time->GetEndeAsString(), Vb::ShortDateText(QDate(2024, 10, 12)));
    EXPECT_TRUE(time->GetEndeAsString().contains(QStringLiteral("2024")));
    EXPECT_EQ(game->Beginn(), QDate(2024, 10, 1));
}

// The optional last argument of Add is a key, and keys compare without case. So "S1" clashes with
// "s1": Add throws VbError number 457, and no third entry is added. An entry added without a key
// is reachable only by position.
TEST_F(SuspensionsTest, KeysAreOptionalAndUnique) {
    cSperren list;
    const auto first =
        list.Add(1, QString(), 1, 10, QString(), at(1), QDateTime(), 2, 0, QStringLiteral("s1"));
    list.Add(1, QString(), 2, 10, QString(), at(1), QDateTime(), 2, 0);
    try {
        list.Add(1, QString(), 3, 10, QString(), at(1), QDateTime(), 2, 0, QStringLiteral("S1"));
        ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 457);
    }
    EXPECT_EQ(numbers(list), (QList<qint32>{1, 2}));
    // Item with text looks up a key and returns the same shared object that Add returned.
    EXPECT_EQ(list.Item(QStringLiteral("s1")), first);
    EXPECT_THROW(list.Item(3), VbError);
    list.Remove(QStringLiteral("s1"));
    EXPECT_EQ(numbers(list), QList<qint32>{2});
    list.RemoveAll();
    EXPECT_EQ(list.Count(), 0);
}

// IsPlayerBlocked looks only at the last entry and returns its Nr when that entry blocks today,
// else 0. A game suspension blocks whatever its start, even 9 October. A time suspension blocks
// when today lies between the dates of its start and its end, so a start at 20:00 today counts. An
// end yesterday at 23:59, a start tomorrow or a missing end do not block. Type 3 blocks even with
// its end before its start.
TEST_F(SuspensionsTest, BlockedTodayTheLastEntryDecides) {
    // Today is 5 October 2024.
    struct S {
        int nr, typ;
        QDateTime beginn, ende;
    };
    const struct {
        const char* label;
        QList<S> entries;
        qint32 blocked;
    } cases[] = {
        {"no suspension", {}, 0},
        {"a game suspension", {{5, 1, at(9), QDateTime()}}, 5},
        {"a time suspension in force", {{6, 2, at(1), at(5)}}, 6},
        {"a time suspension from today", {{6, 2, at(5, 20), at(9)}}, 6},
        {"last entry ended yesterday", {{5, 1, at(1), QDateTime()}, {6, 2, at(1), at(4, 23, 59)}}, 0},
        {"last entry begins tomorrow", {{6, 2, at(6), at(9)}}, 0},
        {"last entry has no end", {{6, 2, at(1), QDateTime()}}, 0},
        {"a time suspension, then a game suspension", {{6, 2, at(1), at(2)}, {7, 1, at(1), QDateTime()}}, 7},
        {"an undefined type", {{8, 3, at(6), at(2)}}, 8},
    };
    for (const auto& c : cases) {
        cSperren list;
        for (const S& s : c.entries)
            list.Add(qint16(s.typ), QString(), s.nr, 10, QString(), s.beginn, s.ende, 1, 0);
        EXPECT_EQ(list.IsPlayerBlocked(), c.blocked) << c.label;
    }
    // Today follows the clock.
    cSperren list;
    list.Add(2, QString(), 6, 10, QString(), at(1), at(5), 0, 0);
    // With the clock on 6 October, an end on 5 October lies in the past, so the entry that blocked
    // on 5 October no longer does.
    TestClock::set(QDateTime(QDate(2024, 10, 6), QTime(0, 0)));
    EXPECT_EQ(list.IsPlayerBlocked(), 0);
}

// LoadTeam with LoadRosterWithMatch loads both players of team 501 in club 11 for match 900. It
// gives each player his own suspension list and contracts, so only kPlayer gets the suspension and
// the contract set up here.
TEST_F(SuspensionsTest, TheRosterLoadGivesEachPlayerHisSuspensionsAndContracts) {
    team(501, 11, 20);
    player({.nr = kPlayer, .team = 501});
    player({.nr = kPlayer + 1, .team = 501});
    suspension({.nr = 1, .typ = 1, .klasse = 20, .anzahl = 2});
    contract({.nr = 1, .club = 11});
    CurrentMatch().setNr(900);
    cPlayers list;
    list.LoadTeam(cPlayers::LoadRosterWithMatch, 501, 11, &CurrentMatch());
    ASSERT_EQ(list.Count(), 2);
    for (const auto& p : list.NewEnum()) {
        const bool suspended = p->Nr() == kPlayer;
        EXPECT_EQ(numbers(*p->Sperre()), suspended ? QList<qint32>{1} : QList<qint32>{}) << p->Nr();
        EXPECT_EQ(p->Contracts()->Count(), suspended ? 1 : 0) << p->Nr();
        // A note is shown only for a player without suspension.
        p->Notes()->Add(QStringLiteral("0"), QString::number(p->Nr()), QStringLiteral("2024-10-01 00:00:00"),
                        QStringLiteral("2024-10-31 00:00:00"), QString(), QStringLiteral("Hinweis"),
                        QStringLiteral("Notiz"));
        // Both players get a note valid through October, but ShowNote holds only for the player
        // without a suspension.
        EXPECT_EQ(p->ShowNote(), !suspended) << p->Nr();
    }
}
