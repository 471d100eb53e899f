// The download through the stand-in server without a window: the requests, the swap with its archive, each
// failure leaving the working files untouched and open, the question about unsent local data, the held match,
// and the start without any database.
#include "core/Localisation.h"
#include "core/Settings.h"
#include "core/Vellacor_lib_general.h"
#include "db/Vellacor_lib_db.h"
#include "exchange/DatabaseDownload.h"
#include "exchange/DownloadServerFixture.h"
#include "model/cMatch.h"

#include <QCryptographicHash>
#include <QUrlQuery>

using namespace DatabaseDownload;

namespace {

// The query is fully decoded, so a value sent as "1%202%263" compares as "1 2&3".
QUrlQuery QueryOf(const QString& url) {
    return QUrlQuery(QUrl(url).query(QUrl::FullyDecoded));
}

} // namespace

class DownloadSwapTest : public DownloadServerFixture {};

TEST_F(DownloadSwapTest, RequestsCarryTheDatesSeasonVersionAndClass) {
    const QString base = QStringLiteral("http://127.0.0.1:1/");
    const struct {
        QDate from;
        QDate to;
        qint32 classNr;
        bool all;
        // The year sent with the players request follows the dates: requests in September 2024 and
        // March 2025 ask for 2025, and one around the end of May 2024 asks for 2024.
        const char* year;
    } cases[] = {
        {QDate(2024, 9, 1), QDate(2024, 9, 1), 10, false, "2025"},
        {QDate(2024, 9, 1), QDate(2024, 12, 31), 0, true, "2025"},
        {QDate(2025, 3, 1), QDate(2025, 3, 2), 750, false, "2025"},
        {QDate(2024, 5, 31), QDate(2024, 6, 1), 600, false, "2024"},
    };
    for (const auto& c : cases) {
        // The aggregate order is from, to, class number, all classes.
        const Request r{c.from, c.to, c.classNr, c.all};
        const QString players = PlayerRequestUrl(base, r, QStringLiteral("17.3.4"));
        const QString games = GamesRequestUrl(base, r, QStringLiteral("17.3.4"));
        // Both URLs share a fixed path; the players request opens with StartSpieler, version and
        // year, and the games request with Start and FROM.
        EXPECT_TRUE(players.startsWith(
            base + QStringLiteral("platform/apps/vellacor/"
                                  "createmdb.asp?StartSpieler=True&rocallev=user&version=17.3.4&year=")));
        EXPECT_TRUE(games.startsWith(
            base + QStringLiteral("platform/apps/vellacor/createmdb.asp?Start=True&rocallev=user&FROM=")));
        const QUrlQuery p = QueryOf(players);
        const QUrlQuery g = QueryOf(games);
        EXPECT_EQ(p.queryItemValue(QStringLiteral("year")), QLatin1String(c.year));
        // Dates travel as day.month.year with two-digit day and month, for example 01.09.2024.
        EXPECT_EQ(g.queryItemValue(QStringLiteral("FROM")), c.from.toString(QStringLiteral("dd.MM.yyyy")));
        EXPECT_EQ(g.queryItemValue(QStringLiteral("TO")), c.to.toString(QStringLiteral("dd.MM.yyyy")));
        EXPECT_EQ(g.queryItemValue(QStringLiteral("version")), QStringLiteral("17.3.4"));
        for (const QUrlQuery& q : {p, g}) {
            // Klasse is sent only when a single class is asked for, and then it holds that class's
            // number; the players request follows the same rule.
            EXPECT_EQ(q.hasQueryItem(QStringLiteral("Klasse")), !c.all);
            if (!c.all)
                EXPECT_EQ(q.queryItemValue(QStringLiteral("Klasse")), QString::number(c.classNr));
        }
    }
    // A value with characters that need it is percent-encoded.
    EXPECT_TRUE(GamesRequestUrl(base,
                                cases[0].from.isValid()
                                    ? Request{QDate(2024, 9, 1), QDate(2024, 9, 1), 10, false}
                                    : Request{},
                                QStringLiteral("1 2&3"))
                    .contains(QStringLiteral("version=1%202%263")));

    // What the server receives.
    scenario(DatabaseScenario::Generated, DatabaseScenario::Generated);
    Request r = season();
    r.allClasses = false;
    r.classNr = 800;
    r.from = QDate(2024, 9, 1);
    download.Run(r);
    const auto requests = server.requests();
    // Exactly two requests arrive, the players request first and the games request second.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].queryValue(QStringLiteral("StartSpieler")), QStringLiteral("True"));
    EXPECT_EQ(requests[0].queryValue(QStringLiteral("year")), QStringLiteral("2025"));
    // The version sent is the program's own version, not a fixed text.
    EXPECT_EQ(requests[0].queryValue(QStringLiteral("version")), Vellacor_lib::GetAppVersion());
    EXPECT_EQ(requests[0].queryValue(QStringLiteral("Klasse")), QStringLiteral("800"));
    EXPECT_EQ(requests[1].queryValue(QStringLiteral("FROM")), QStringLiteral("01.09.2024"));
    EXPECT_EQ(requests[1].queryValue(QStringLiteral("Klasse")), QStringLiteral("800"));
}

// A good download replaces both working files, moves the old ones into Archiv under one common
// stamp, reopens the database, and removes the staging folder.
TEST_F(DownloadSwapTest, GoodDownloadSwapsBothFilesAndArchivesTheOldOnesUnderOneStamp) {
    const QByteArray games = hash(QStringLiteral("Vellacor.db"));
    const QByteArray players = hash(QStringLiteral("Spieler.db"));
    const QByteArray oldGames = readBytes(QStringLiteral("Vellacor.db"));
    scenario(DatabaseScenario::Generated, DatabaseScenario::Generated);
    EXPECT_EQ(download.Run(season()), Outcome::Done);
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{LoadResString(5114)});
    EXPECT_NE(hash(QStringLiteral("Vellacor.db")), games);
    // The same players convert into the same bytes: the archive shows that the file was swapped too.
    EXPECT_EQ(archived(), QStringList({"Spieler-20240914-100000.db", "Vellacor-20240914-100000.db"}));
    EXPECT_EQ(hash(QStringLiteral("Archiv/Vellacor-20240914-100000.db")), games);
    EXPECT_EQ(hash(QStringLiteral("Archiv/Spieler-20240914-100000.db")), players);
    EXPECT_TRUE(Vellacor_lib::DatabaseUsable());
    // The staging folder must be gone after success; the failure test checks the same after every
    // failure.
    EXPECT_FALSE(QFileInfo::exists(StagingFolder()));
    // The new data are open: the same games as the server's.
    writeBytes(QStringLiteral("old.db"), oldGames);
    ScopedDb old(path(QStringLiteral("old.db")));
    // query runs against the database the program has open, which after the swap is the downloaded
    // one.
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM tbSpiel")),
              QStringList{old.value(QStringLiteral("SELECT COUNT(*) FROM tbSpiel")).toString()});
    EXPECT_GT(query(QStringLiteral("SELECT COUNT(*) FROM tbSpieler")).value(0).toInt(), 0);
    const QStringList lines = log();
    EXPECT_TRUE(lines.contains(QStringLiteral("Player-DB download successfully ...")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Vellacor-DB download successfully ...")));
    EXPECT_TRUE(lines.contains(LoadResString(5114)));
}

// Every failure, from HTTP errors through refused archives, unsafe entry names and failed
// verification to timeouts, must end Failed. Each one shows the single prompt 5100, keeps both
// files byte for byte, keeps the database open, archives nothing and cleans up the staging folder.
TEST_F(DownloadSwapTest, EachFailureLeavesBothWorkingFilesUntouchedAndOpen) {
    const QString fixture = QStringLiteral(VELLACOR_FIXTURES "/mdb/DateTestDatabase.mdb");
    const struct {
        const char* name;
        DatabaseScenario players;
        DatabaseScenario games;
        const char* logged;
    } cases[] = {
        {"player server error", DatabaseScenario::ServerError, DatabaseScenario::Generated,
         "Player request failed: HTTP 500"},
        {"games server error", DatabaseScenario::Generated, DatabaseScenario::ServerError,
         "Vellacor request failed: HTTP 500"},
        {"no zip", DatabaseScenario::Generated, DatabaseScenario::NotZip,
         "Vellacor reply of 5000 bytes is no zip archive"},
        {"1002 bytes", DatabaseScenario::Body1002, DatabaseScenario::Generated, "Player archive refused"},
        {"parent path", DatabaseScenario::Generated, DatabaseScenario::ParentPath,
         "entry '../x.db' has no plain file name"},
        {"absolute path", DatabaseScenario::Generated, DatabaseScenario::AbsolutePath,
         "entry '/tmp/x.db' has no plain file name"},
        {"two entries", DatabaseScenario::TwoEntries, DatabaseScenario::Generated, "archive holds 2 entries"},
        {"understated size", DatabaseScenario::Generated, DatabaseScenario::UnderstatedSize,
         "entry 'Vellacor.db'"},
        {"truncated", DatabaseScenario::Generated, DatabaseScenario::Truncated, "archive cannot be read"},
        {"access file as games", DatabaseScenario::Generated, DatabaseScenario::File,
         "verification: the Vellacor database lacks the tables tbSpiel, tbTeam, tbFoul"},
        {"delay", DatabaseScenario::Generated, DatabaseScenario::Delay, "Vellacor request failed"},
        {"stall", DatabaseScenario::Stall, DatabaseScenario::Generated, "Player request failed"},
    };
    // The hashes are taken once; a case that changed a file would also fail every later case.
    const QByteArray games = hash(QStringLiteral("Vellacor.db"));
    const QByteArray players = hash(QStringLiteral("Spieler.db"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Short limits only where the server is late on purpose: the stall comes first, and the games' answer
        // is held 10 s after the players' archive (which gets 8 s however busy the machine); every other
        // answer fails on its content, not on the clock.
        const bool stall = c.players == DatabaseScenario::Stall;
        const bool delay = c.games == DatabaseScenario::Delay;
        // A stall gets 1 s without data and 2 s in all. A delay gets 8 s and 9 s, which the
        // server's 10000 ms hold of the games answer exceeds; every other case gets 60 s and 120
        // s.
        download.StallSeconds = stall ? 1 : delay ? 8 : 60;
        download.TotalSeconds = stall ? 2 : delay ? 9 : 120;
        MsgBoxService::clear();
        // The fixture file is served only by the File scenario, where the Access test database
        // arrives as the games file and fails verification for its missing tables.
        scenario(c.players, c.games, fixture, 10000);
        EXPECT_EQ(download.Run(season()), Outcome::Failed);
        EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{LoadResString(5100)});
        EXPECT_EQ(hash(QStringLiteral("Vellacor.db")), games);
        EXPECT_EQ(hash(QStringLiteral("Spieler.db")), players);
        EXPECT_TRUE(Vellacor_lib::DatabaseUsable());
        EXPECT_TRUE(archived().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(StagingFolder()));
        EXPECT_FALSE(log().filter(QLatin1String(c.logged)).isEmpty()) << log().join('\n').toStdString();
        // The absolute-path entry must not have written /tmp/x.db during this run: the file either
        // does not exist or is no newer than the 2024 download moment.
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/x.db")) &&
                     QFileInfo(QStringLiteral("/tmp/x.db")).lastModified() > DownloadMoment);
    }
}

// A 1001-byte player reply is logged as holding no database. The players file is kept, the games
// file is still swapped and archived alone, and the run ends DonePartly with the failure prompt;
// in the failure test, 1002 bytes are refused as an archive.
TEST_F(DownloadSwapTest, SmallPlayerReplySwapsOnlyTheGamesFile) {
    const QByteArray games = hash(QStringLiteral("Vellacor.db"));
    const QByteArray players = hash(QStringLiteral("Spieler.db"));
    scenario(DatabaseScenario::Body1001, DatabaseScenario::Generated);
    EXPECT_EQ(download.Run(season()), Outcome::DonePartly);
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{LoadResString(5100)});
    EXPECT_NE(hash(QStringLiteral("Vellacor.db")), games);
    EXPECT_EQ(hash(QStringLiteral("Spieler.db")), players);
    // Only the games file is archived, since the players file was not replaced.
    EXPECT_EQ(archived(), QStringList{QStringLiteral("Vellacor-20240914-100000.db")});
    EXPECT_TRUE(Vellacor_lib::DatabaseUsable());
    EXPECT_FALSE(log().filter(QStringLiteral("Player reply of 1001 bytes holds no database")).isEmpty());
}

// Local games the new data lack, or hold less of, make Run ask before it swaps. No leaves
// everything as it is, and Yes swaps and keeps the old data in the archive.
TEST_F(DownloadSwapTest, LocalDataThatTheNewDataLackRaiseTheQuestion) {
    // A game of the season with more goals and line-up here than the server has, and a game it lacks.
    QString code;
    {
        ScopedDb db(path(QStringLiteral("Vellacor.db")));
        const QStringList game =
            db.rows(QStringLiteral("SELECT Nr, Leitzahl FROM tbSpiel ORDER BY Nr LIMIT 1"));
        ASSERT_EQ(game.size(), 1);
        // The row comes back as "Nr|Leitzahl", and section splits it into the two values.
        const QString nr = game[0].section('|', 0, 0);
        code = game[0].section('|', 1, 1);
        // The three goals get Index 101 to 103 and times 501 to 503, and the three line-up rows
        // use player numbers 900001 to 900003, so the archive can count them afterwards.
        for (int i = 1; i <= 3; ++i) {
            db.exec(
                QStringLiteral(
                    "INSERT INTO tbTor (Spiel, \"Index\", Zeit, Spieler, Team) VALUES (%1, %2, %3, 0, -1)")
                    .arg(nr)
                    .arg(100 + i)
                    .arg(500 + i));
            db.exec(QStringLiteral("INSERT INTO tbSpiel_Spieler (Spiel, Spieler, Team) VALUES (%1, %2, -1)")
                        .arg(nr)
                        .arg(900000 + i));
        }
        // Game 999999 with code LOCAL-1 exists only here, so the server's data lack it.
        db.exec(QStringLiteral("INSERT INTO tbSpiel (Nr, Leitzahl, Status, Anfang) VALUES (999999, "
                               "'LOCAL-1', 3, '2024-09-14 19:00:00')"));
    }
    const QByteArray games = hash(QStringLiteral("Vellacor.db"));
    scenario(DatabaseScenario::Generated, DatabaseScenario::Generated);

    // Answering No ends the run Stopped after one box, with the file unchanged, nothing archived
    // and the database still open.
    MsgBoxService::queueAnswer(vbNo);
    EXPECT_EQ(download.Run(season()), Outcome::Stopped);
    ASSERT_EQ(MsgBoxService::shown().size(), 1);
    const QString prompt = MsgBoxService::shown().first().prompt;
    // The question lists the affected game codes, separated by ", ", and names the archive file
    // the old data would go to.
    EXPECT_TRUE(prompt.contains(code + QStringLiteral(", LOCAL-1"))) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(QStringLiteral("Archiv/Vellacor-20240914-100000.db")))
        << prompt.toStdString();
    // Masking tests that the Yes and No buttons are both set, whatever other flags the box
    // carries.
    EXPECT_EQ(MsgBoxService::shown().first().buttons & vbYesNo, vbYesNo);
    EXPECT_EQ(hash(QStringLiteral("Vellacor.db")), games);
    EXPECT_TRUE(archived().isEmpty());
    EXPECT_TRUE(Vellacor_lib::DatabaseUsable());

    MsgBoxService::clear();
    MsgBoxService::queueAnswer(vbYes);
    // Answering Yes completes the run; two boxes appear, the question and one more message.
    EXPECT_EQ(download.Run(season()), Outcome::Done);
    EXPECT_EQ(MsgBoxService::shown().size(), 2);
    // After the swap LOCAL-1 is gone from the working data, while the archive keeps it along with
    // the three added goals.
    EXPECT_TRUE(query(QStringLiteral("SELECT Nr FROM tbSpiel WHERE Leitzahl = 'LOCAL-1'")).isEmpty());
    ScopedDb kept(path(QStringLiteral("Archiv/Vellacor-20240914-100000.db")));
    EXPECT_EQ(kept.count(QStringLiteral("SELECT COUNT(*) FROM tbTor WHERE \"Index\" > 100")), 3);
    EXPECT_EQ(kept.count(QStringLiteral("SELECT COUNT(*) FROM tbSpiel WHERE Leitzahl = 'LOCAL-1'")), 1);
}

// A changed, unsaved match counts as unsent local data. It is written into the old working file
// before the swap, so the archive holds the change and the new data do not.
TEST_F(DownloadSwapTest, HeldMatchIsSavedIntoTheWorkingDataAndNeverIntoTheNew) {
    // The lowest game number with Status below 12 is taken as the match to hold.
    const qint32 nr = query(QStringLiteral("SELECT MIN(Nr) FROM tbSpiel WHERE Status < 12")).value(0).toInt();
    ASSERT_GT(nr, 0);
    CurrentMatch().Init(nr);
    CurrentMatch().setStadion(QStringLiteral("Neue Halle"));
    // A non-zero Changed shows that the new stadium is pending and not yet stored.
    ASSERT_NE(CurrentMatch().Changed(), 0);
    scenario(DatabaseScenario::Generated, DatabaseScenario::Generated);
    MsgBoxService::queueAnswer(vbYes); // the changed game is unsent local data
    const Outcome outcome = download.Run(season());
    EXPECT_TRUE(outcome == Outcome::Done) << int(outcome);
    ScopedDb kept(path(QStringLiteral("Archiv/Vellacor-20240914-100000.db")));
    // The archive is the former working file, so finding the stadium there proves the match was
    // saved before the swap.
    EXPECT_EQ(kept.value(QStringLiteral("SELECT Stadion FROM tbSpiel WHERE Nr = %1").arg(nr)).toString(),
              QStringLiteral("Neue Halle"));
    EXPECT_TRUE(query(QStringLiteral("SELECT Nr FROM tbSpiel WHERE Stadion = 'Neue Halle'")).isEmpty());
}

// Twenty pairs are seeded with older stamps. A download removes only the oldest pair, leaves a
// file outside the stamp pattern alone, and takes the next second's stamp when the current one is
// used.
TEST_F(DownloadSwapTest, ArchiveKeepsTwentyGenerationsAndLeavesOtherFilesAlone) {
    QDir().mkpath(path(QStringLiteral("Archiv")));
    QStringList stamps;
    // The stamps fall one day apart, from 30 to 11 days before DownloadMoment, so stamps[0] is the
    // oldest.
    for (int i = 0; i < 20; ++i)
        stamps << DownloadMoment.addDays(-30 + i).toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (const QString& s : stamps) {
        writeBytes(QStringLiteral("Archiv/Vellacor-%1.db").arg(s), "old");
        writeBytes(QStringLiteral("Archiv/Spieler-%1.db").arg(s), "old");
    }
    // This name has no stamp and no .db extension, and it must survive the pruning.
    writeBytes(QStringLiteral("Archiv/Vellacor"), "the program kept by the update");
    scenario(DatabaseScenario::Generated, DatabaseScenario::Generated);
    EXPECT_EQ(download.Run(season()), Outcome::Done);
    const QStringList files = archived();
    // 40 seeded files plus the new pair make 42; the oldest pair goes, leaving 40, and the
    // unstamped file makes 41.
    EXPECT_EQ(files.size(), 41) << files.join(' ').toStdString();
    EXPECT_FALSE(files.contains(QStringLiteral("Vellacor-%1.db").arg(stamps[0])));
    EXPECT_FALSE(files.contains(QStringLiteral("Spieler-%1.db").arg(stamps[0])));
    EXPECT_TRUE(files.contains(QStringLiteral("Vellacor-%1.db").arg(stamps[1])));
    EXPECT_TRUE(files.contains(QStringLiteral("Vellacor-20240914-100000.db")));
    EXPECT_TRUE(files.contains(QStringLiteral("Vellacor")));
    // A second download in the same second takes the next free stamp.
    EXPECT_EQ(download.Run(season()), Outcome::Done);
    EXPECT_TRUE(archived().contains(QStringLiteral("Vellacor-20240914-100001.db")));
    EXPECT_FALSE(archived().contains(QStringLiteral("Vellacor-%1.db").arg(stamps[1])));
}

// With the database closed and both files deleted, the download still succeeds: it creates both
// files, opens them, and has nothing to archive.
TEST_F(DownloadSwapTest, WithoutAnyDatabaseTheDownloadCreatesBoth) {
    Vellacor_lib::CloseDatabase();
    QFile::remove(path(QStringLiteral("Vellacor.db")));
    QFile::remove(path(QStringLiteral("Spieler.db")));
    scenario(DatabaseScenario::Generated, DatabaseScenario::Generated);
    EXPECT_EQ(download.Run(season()), Outcome::Done);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Vellacor.db"))));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Spieler.db"))));
    EXPECT_TRUE(Vellacor_lib::DatabaseUsable());
    EXPECT_TRUE(archived().isEmpty());
}
