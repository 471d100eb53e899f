/*
 * Tests the game lookups against the games of GameSearchDbTest: GetMatchNr by code,
 * CheckVirtualGame under both values of VirtualMode, and GetGameLeague under different
 * LanguageSuffix values. Each lookup must stay silent, showing no message box and writing no log
 * line naming the function. A second fixture starts from freshly created games and players
 * databases, and each case refills tbSpiel to check when IsProblemForPlayerPermissions warns, and
 * with which exact box.
 */
#include "exchange/GameSearchDb.h"
#include "exchange/Vellacor_lib_games.h"

#include "db/Schema.h"

using namespace Vellacor_lib;

using GameLookupsTest = GameSearchDbTest;

// The code match ignores letter case ("t-01" finds 9001) and handles an apostrophe; an unknown or
// empty code gives -1.
TEST_F(GameLookupsTest, GetMatchNrFindsTheLowestNumberOfACode) {
    const struct {
        const char* code;
        qint32 nr;
    } cases[] = {{"T-01", 9001}, {"t-01", 9001}, {"T-DUP", 9101}, {"NOPE", -1}, {"O'Neil-1", 9103}, {"", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(GetMatchNr(QString::fromUtf8(c.code)), c.nr) << c.code;
    // A miss only returns -1: no message box is shown and no log line names the function.
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
    EXPECT_FALSE(log().contains(QStringLiteral("GetMatchNr")));
}

// CheckVirtualGame depends on the global VirtualMode. An empty code is false in both modes and an
// unknown code true in both. The virtual-league game T-09 is true only outside virtual mode, and
// the normal games only inside it.
TEST_F(GameLookupsTest, CheckVirtualGameByCodeAndMode) {
    const struct {
        const char* code;
        bool normal;
        bool virtualMode;
    } cases[] = {
        {"", false, false},    // nothing to check
        {"NOPE", true, true},  // no game bears it
        {"T-09", true, false}, // a game of a virtual league
        {"T-01", false, true}, // a normal game
        {"O'Neil-1", false, true},
    };
    for (const auto& c : cases) {
        // VirtualMode is a global, so it is set explicitly before each call rather than carried
        // over from the previous case.
        VirtualMode = false;
        EXPECT_EQ(CheckVirtualGame(QString::fromUtf8(c.code)), c.normal) << c.code;
        VirtualMode = true;
        EXPECT_EQ(CheckVirtualGame(QString::fromUtf8(c.code)), c.virtualMode) << c.code << " (virtual)";
    }
}

// Game number 0 and an unknown number give an empty name; changing LanguageSuffix makes the same
// game return another name.
TEST_F(GameLookupsTest, GetGameLeagueInTheUsersLanguage) {
    EXPECT_EQ(GetGameLeague(0), QString());
    EXPECT_EQ(GetGameLeague(99999), QString());
    EXPECT_EQ(GetGameLeague(9001), QStringLiteral("Testliga"));
    LanguageSuffix = QStringLiteral("F");
    EXPECT_EQ(GetGameLeague(9001), QStringLiteral("Ligue test"));
    LanguageSuffix = QStringLiteral("I");
    EXPECT_EQ(GetGameLeague(9004), QStringLiteral("Coppa"));
    EXPECT_FALSE(log().contains(QStringLiteral("GetGameLeague")));
}

// On a database of the test's own games only.
class PlayerPermissionsTest : public DbTestHome {
protected:
    // Each test starts from newly created, empty games and players databases in its own home.
    void SetUp() override {
        DbTestHome::SetUp();
        CreateVellacorDb(path(QStringLiteral("Vellacor.db")));
        CreateSpielerDb(path(QStringLiteral("Spieler.db")));
    }
};

// The warning comes only when there is at least one game of type 1 and either the games span two
// or more days or countAllDays is set. Without a type 1 game there is never a warning, however
// many days the games cover.
TEST_F(PlayerPermissionsTest, TruthTableAndWarning) {
    const struct {
        const char* name;
        QStringList games; // "start|type"
        bool countAllDays;
        bool result;
    } cases[] = {
        {"no games", {}, false, false},
        {"no games, all days", {}, true, false},
        {"type 1 on one day, type 2 on a second",
         {"2027-03-03 19:00:00|1", "2027-03-03 20:00:00|1", "2027-03-04 19:00:00|2"},
         false,
         true},
        {"type 1 on one day only", {"2027-03-03 19:00:00|1", "2027-03-03 23:59:00|1"}, false, false},
        {"type 1 on one day only, all days", {"2027-03-03 19:00:00|1"}, true, true},
        {"several days, no type 1", {"2027-03-03 19:00:00|2", "2027-03-05 19:00:00|4"}, false, false},
        {"several days, no type 1, all days",
         {"2027-03-03 19:00:00|2", "2027-03-05 19:00:00|4"},
         true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            ScopedDb db(path(QStringLiteral("Vellacor.db")));
            // Each case empties tbSpiel and numbers its games from 1, with codes G1, G2 and so on.
            db.exec(QStringLiteral("DELETE FROM tbSpiel"));
            int nr = 1;
            for (const QString& game : c.games)
                db.exec(QStringLiteral(
                            "INSERT INTO tbSpiel (Nr, Leitzahl, Anfang, Typ) VALUES (%1, 'G%1', '%2', %3)")
                            .arg(nr++)
                            .arg(game.section(u'|', 0, 0), game.section(u'|', 1, 1)));
        }
        // The database is opened after the case's games are written, and ReleaseDB at the end of
        // the round closes it before the next case rewrites the file.
        Vellacor_lib::OpenDB();
        MsgBoxService::clear();
        EXPECT_EQ(IsProblemForPlayerPermissions(c.countAllDays), c.result);
        if (c.result) {
            ASSERT_EQ(MsgBoxService::shown().size(), 1);
            const auto& box = MsgBoxService::shown().first();
            // The prompt must match exactly, including its CR LF line break, together with the
            // exclamation style and the title.
            EXPECT_EQ(box.prompt, QStringLiteral("Der aktuelle Download umfasst mehrere Spieltage.\r\nDie "
                                                 "Regelverstösse von Spielern können deshalb nicht korrekt "
                                                 "berechnet werden!"));
            EXPECT_EQ(box.buttons, vbExclamation);
            EXPECT_EQ(box.title, QStringLiteral("Übermittlung der Regelverstösse"));
        } else {
            EXPECT_TRUE(MsgBoxService::shown().isEmpty());
        }
        ReleaseDB();
    }
    // Across all cases, the log file gains no line containing "Permissions".
    EXPECT_FALSE(
        QString::fromUtf8(readBytes(QStringLiteral("vellacor.log"))).contains(QStringLiteral("Permissions")));
}
