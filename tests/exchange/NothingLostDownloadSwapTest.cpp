// What the download must never lose or leave half done: the pair of database files under a kill at any step
// of the swap (a real process stopped there and killed), a mismatched pair at the next start, the unsaved
// data of a held game that cannot be saved, a leftover journal that SQLite ignores, a zip entry that
// understates its size, and server data with values of the wrong type.
#include "core/Localisation.h"
#include "db/DatabaseSwap.h"
#include "exchange/DownloadServerFixture.h"
#include "exchange/ZipArchive.h"
#include "fedserver/DatabaseDownloadService.h"
#include "model/cPlayers.h"
#include "support/StepRecorder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <cstdio>

using DatabaseSwap::PairStamp;

namespace {

// Passes the folder and the stop step from the kill test to its child process; without the home
// variable, the child test skips itself.
const char* const ChildHome = "VELLACOR_SWAP_CHILD_HOME";
const char* const ChildStep = "VELLACOR_SWAP_CHILD_STEP";

} // namespace

class NothingLostDownloadSwapTest : public DownloadServerFixture {
protected:
    // A game of the demo with a line-up and goals.
    qint32 gameWithLineupAndGoals() {
        // The join with tbTor keeps only games that have both line-up rows and goals, and MIN
        // picks one game in a repeatable way. The callers assert that the result is above 0.
        return query(QStringLiteral("SELECT MIN(s.Spiel) FROM tbSpiel_Spieler AS s INNER JOIN tbTor AS t ON "
                                    "t.Spiel = s.Spiel"))
            .value(0)
            .toInt();
    }
    // Reads as "games/players". A fresh demo pair reads "0/0"; after a finished download both
    // numbers are equal and non-zero.
    QString stampsOfThePair() const {
        return QStringLiteral("%1/%2")
            .arg(PairStamp(path(QStringLiteral("Vellacor.db"))))
            .arg(PairStamp(path(QStringLiteral("Spieler.db"))));
    }
};

// The child of KillAtEveryStepOfTheSwapLeavesAPairThatOpensAndMatches: runs the download in the folder it is
// given and stops at the named step, where the parent kills it. Does nothing in an ordinary run.
TEST(NothingLostDownloadSwapChildTest, RunsTheDownloadUntilItsStep) {
    const QString home = qEnvironmentVariable(ChildHome);
    const QString stop = qEnvironmentVariable(ChildStep);
    if (home.isEmpty())
        GTEST_SKIP() << "runs only as the child process of the kill test";
    // Points the program and the working folder at the parent's folder, so the child swaps the
    // same files the parent opens after the kill.
    qputenv("VELLACOR_HOME", home.toLocal8Bit());
    QDir::setCurrent(home);
    LogFile().Name = QStringLiteral("vellacor.log");
    TestClock::set(DownloadMoment);
    fedserver::FedServer server;
    QString oldDomain;
    // The child runs its own download server, because the parent's server lives in the other
    // process.
    ASSERT_TRUE(StartDownloadServer(server, oldDomain));
    Vellacor_lib::OpenDB();
    ASSERT_TRUE(Vellacor_lib::DatabaseUsable());
    // On reaching its step, the child prints the marker and flushes it at once, since stdout to a
    // pipe is buffered and the parent would otherwise wait until its deadline. It then sleeps
    // forever, so the process stays frozen inside that step until the parent kills it.
    StepRecorder stopper([&](const QString& step) {
        if (step != stop)
            return;
        std::printf("STOPPED AT %s\n", qPrintable(step));
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    });
    DatabaseDownload::cDatabaseDownload download;
    DatabaseDownload::Request r;
    r.from = DownloadMoment.date().addMonths(-6);
    r.to = DownloadMoment.date().addMonths(6);
    r.allClasses = true;
    download.Run(r);
    // Printed only when the run never reached the step; the parent stops waiting on it, and its
    // check that the named step was reached fails.
    std::printf("NOT STOPPED\n");
    std::fflush(stdout);
}

TEST_F(NothingLostDownloadSwapTest, KillAtEveryStepOfTheSwapLeavesAPairThatOpensAndMatches) {
    // The steps of a whole swap, in their order.
    QStringList steps;
    // A first, uninterrupted download with a recorder supplies the real list of swap steps that
    // the kill loop uses.
    scenario(DatabaseScenario::Generated, DatabaseScenario::Generated);
    {
        StepRecorder recorder;
        ASSERT_EQ(download.Run(season()), Outcome::Done);
        for (const QString& step : recorder.steps())
            if (step.startsWith(QLatin1String("Swap ")))
                steps << step;
    }
    const QStringList expected{"Swap closed",
                               "Swap archived Vellacor.db",
                               "Swap archived Spieler.db",
                               "Swap marker",
                               "Swap rename Vellacor.db",
                               "Swap rename Spieler.db",
                               "Swap unmark",
                               "Swap done"};
    // Steps must match exactly, so every listed step is one the child can actually stop at.
    ASSERT_EQ(steps, expected);
    // Gives firstNew = 4. A kill at steps 0 to 3 must leave the old pair (stamps 0), and a kill at
    // steps 4 to 7 must leave the new pair.
    const qsizetype firstNew = steps.indexOf(QStringLiteral("Swap rename Vellacor.db"));

    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString& step = steps[i];
        SCOPED_TRACE(step.toStdString());
        // A fresh demo pair without a stamp, as before any download.
        Vellacor_lib::CloseDatabase();
        // Each round starts without an archive, a staging folder or a marker, from a fresh
        // unstamped demo, so no result depends on the previous kill.
        for (const char* leftover : {"Archiv", "DownloadStaging"})
            QDir(path(QLatin1String(leftover))).removeRecursively();
        QFile::remove(DatabaseSwap::MarkerPath());
        BuildDownloadDemo(home());
        ASSERT_EQ(stampsOfThePair(), QStringLiteral("0/0"));

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(ChildHome), home());
        env.insert(QLatin1String(ChildStep), step);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        // Starts this same test binary, filtered to the child test; the environment carries the
        // folder and step, and offscreen needs no display.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=NothingLostDownloadSwapChildTest.*")});
        ASSERT_TRUE(child.waitForStarted());
        QByteArray out;
        // Polls the child's stdout in 100 ms waits for up to 120 s, stopping at either marker, at
        // the deadline, or when the child ends.
        QDeadlineTimer deadline(120000);
        while (!out.contains("STOPPED AT ") && !out.contains("NOT STOPPED") && !deadline.hasExpired() &&
               child.state() == QProcess::Running) {
            child.waitForReadyRead(100);
            out += child.readAllStandardOutput();
        }
        ASSERT_TRUE(out.contains("STOPPED AT " + step.toUtf8())) << out.toStdString();
        child.kill(); // SIGKILL
        ASSERT_TRUE(child.waitForFinished(30000));
        // CrashExit confirms the child was killed while frozen in its step rather than having
        // finished.
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

        // The next start: the pair opens, matches, and a game with a line-up loads.
        MsgBoxService::clear();
        // This open stands for the next program start: it must finish any half-done swap, remove
        // the marker and leave a matching pair.
        Vellacor_lib::OpenDB();
        ASSERT_TRUE(Vellacor_lib::DatabaseUsable()) << MsgBoxService::shownPrompts().join('\n').toStdString();
        EXPECT_FALSE(QFileInfo::exists(DatabaseSwap::MarkerPath()));
        const qint32 games = PairStamp(path(QStringLiteral("Vellacor.db")));
        EXPECT_EQ(games, PairStamp(path(QStringLiteral("Spieler.db"))));
        // Killed before the marker: the old pair; from the marker on: the new one.
        EXPECT_EQ(games != 0, i >= firstNew) << stampsOfThePair().toStdString();
        // The recovered pair must still load a game together with its line-up.
        const qint32 nr = gameWithLineupAndGoals();
        ASSERT_GT(nr, 0);
        CurrentMatch().Init(nr);
        EXPECT_FALSE(CurrentMatch().LoadFailed());
        EXPECT_GT(CurrentMatch().HeimSpieler()->Count() + CurrentMatch().GastSpieler()->Count(), 0);
        // Clears the held game so the next round starts without one.
        ResetCurrentMatch();
    }
}

TEST_F(NothingLostDownloadSwapTest, PairFromDifferentDownloadsIsRefusedAtStartWithAClearMessage) {
    scenario(DatabaseScenario::Generated, DatabaseScenario::Generated);
    // Two downloads, so the archive holds a player file from an earlier download than the current
    // games file.
    ASSERT_EQ(download.Run(season()), Outcome::Done);
    ASSERT_EQ(download.Run(season()), Outcome::Done);
    const QString stamps = stampsOfThePair();
    EXPECT_NE(stamps.section('/', 0, 0), QStringLiteral("0"));
    EXPECT_EQ(stamps.section('/', 0, 0), stamps.section('/', 1, 1));
    // The player file of the first download beside the games of the second.
    Vellacor_lib::CloseDatabase();
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("Spieler.db"))));
    ASSERT_TRUE(QFile::copy(path(QStringLiteral("Archiv/Spieler-20240914-100001.db")),
                            path(QStringLiteral("Spieler.db"))));
    MsgBoxService::clear();
    Vellacor_lib::OpenDB();
    // Opening must refuse the mixed pair with the Mismatched fault and exactly one prompt.
    EXPECT_FALSE(Vellacor_lib::DatabaseUsable());
    EXPECT_EQ(Vellacor_lib::LastDatabaseProblem().fault, Vellacor_lib::DatabaseFault::Mismatched);
    ASSERT_EQ(MsgBoxService::shownPrompts().size(), 1);
    const QString shown = MsgBoxService::shownPrompts().first();
    // The prompt must start with text 21650, its placeholders filled with both paths, and end with
    // text 19015.
    const QString reason = LoadResString(21650)
                               .replace(QStringLiteral("{0}"), path(QStringLiteral("Vellacor.db")))
                               .replace(QStringLiteral("{1}"), path(QStringLiteral("Spieler.db")));
    EXPECT_TRUE(shown.startsWith(reason)) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(LoadResString(19015))) << shown.toStdString();
    EXPECT_FALSE(log().filter(QStringLiteral("from another download than")).isEmpty());
}

TEST_F(NothingLostDownloadSwapTest, HeldGameThatLoadedInPartAsksInsteadOfStopping) {
    const qint32 nr = gameWithLineupAndGoals();
    ASSERT_GT(nr, 0);
    const QString code = query(QStringLiteral("SELECT Leitzahl FROM tbSpiel WHERE Nr = %1").arg(nr)).value(0);
    const QString keptFile = QStringLiteral("Archiv/Spiel-%1-20240914-100000.txt").arg(code);
    // One case for each answer to the prompt about the unsaved game: only Yes writes the file, and
    // Cancel stops the download.
    const struct {
        const char* name;
        int answer;
        Outcome outcome;
        bool kept;
    } cases[] = {
        {"keep the data in a file", vbYes, Outcome::Done, true},
        {"go on without them", vbNo, Outcome::Done, false},
        {"no download", vbCancel, Outcome::Stopped, false},
    };
    scenario(DatabaseScenario::Generated, DatabaseScenario::Generated);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Vellacor_lib::CloseDatabase();
        QDir(path(QStringLiteral("Archiv"))).removeRecursively();
        BuildDownloadDemo(home());
        {
            // A goal time that is no number: the goals do not load.
            ScopedDb db(path(QStringLiteral("Vellacor.db")));
            // A goal time that is not a number makes the game load only in part, so LoadFailed is
            // true below.
            db.exec(QStringLiteral("UPDATE tbTor SET Zeit = 'abc' WHERE Spiel = %1").arg(nr));
        }
        Vellacor_lib::OpenDB();
        const QByteArray games = hash(QStringLiteral("Vellacor.db"));
        CurrentMatch().Init(nr);
        ASSERT_TRUE(CurrentMatch().LoadFailed());
        // A change to the partly loaded game gives it unsaved data, which the download has to ask
        // about.
        CurrentMatch().setStadion(QStringLiteral("Neue Halle"));
        ASSERT_NE(CurrentMatch().Changed(), 0);

        MsgBoxService::clear();
        MsgBoxService::queueAnswer(c.answer);
        EXPECT_EQ(download.Run(season()), c.outcome);
        ASSERT_FALSE(MsgBoxService::shown().isEmpty());
        // The prompt is text 21651 with its line breaks turned into CRLF, and with the game code
        // and the path of the file that Yes would write.
        const QString expected =
            LoadResString(21651)
                .replace(QStringLiteral("{vbCrLf}"), QStringLiteral("\r\n"))
                .replace(QStringLiteral("{0}"), code)
                .replace(QStringLiteral("{1}"),
                         path(QStringLiteral("Archiv/Spiel-%1-20240914-100000.txt").arg(code)));
        EXPECT_EQ(MsgBoxService::shown().first().prompt, expected);
        // The masked value equals vbYesNoCancel only if all three of its bits are set among the
        // buttons.
        EXPECT_EQ(MsgBoxService::shown().first().buttons & vbYesNoCancel, vbYesNoCancel);
        // Text 5009 must not be among the shown prompts.
        EXPECT_FALSE(MsgBoxService::shownPrompts().contains(LoadResString(5009)));
        EXPECT_EQ(QFileInfo::exists(path(keptFile)), c.kept);
        if (c.kept) {
            const QString text = QString::fromUtf8(readBytes(keptFile));
            EXPECT_TRUE(text.contains(QStringLiteral("Neue Halle")));
            EXPECT_TRUE(text.contains(QStringLiteral("[tbSpiel_Spieler]")));
            EXPECT_TRUE(text.contains(QStringLiteral("[tbTor]")));
        }
        if (c.outcome == Outcome::Stopped) {
            // After Cancel, the working file must be byte for byte unchanged.
            EXPECT_EQ(hash(QStringLiteral("Vellacor.db")), games);
        } else {
            // The stored rows of the archived working data stay as they were.
            ScopedDb kept(path(QStringLiteral("Archiv/Vellacor-20240914-100000.db")));
            // The unsaved stadium must not have reached the archived copy.
            EXPECT_EQ(
                kept.value(QStringLiteral("SELECT Stadion FROM tbSpiel WHERE Nr = %1").arg(nr)).toString() ==
                    QStringLiteral("Neue Halle"),
                false);
            // The counts match only when every goal row of that game still holds 'abc' and no
            // other row does, so the archived rows are unchanged.
            EXPECT_EQ(kept.count(QStringLiteral("SELECT COUNT(*) FROM tbTor WHERE Zeit = 'abc'")),
                      kept.count(QStringLiteral("SELECT COUNT(*) FROM tbTor WHERE Spiel = %1").arg(nr)));
        }
        ResetCurrentMatch();
    }
}

TEST_F(NothingLostDownloadSwapTest, JournalThatSqliteIgnoresDoesNotBlockTheDownload) {
    const struct {
        const char* name;
        QByteArray journal;
    } cases[] = {{"empty", QByteArray()}, {"zero-filled", QByteArray(4096, '\0')}};
    scenario(DatabaseScenario::Generated, DatabaseScenario::Generated);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(QStringLiteral("Vellacor.db-journal"), c.journal);
        MsgBoxService::clear();
        EXPECT_EQ(download.Run(season()), Outcome::Done);
        // Exactly one prompt, text 5114, is shown for each case.
        EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{LoadResString(5114)});
        // The journal must be gone after the download.
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Vellacor.db-journal"))));
        EXPECT_TRUE(Vellacor_lib::DatabaseUsable());
    }
}

TEST_F(NothingLostDownloadSwapTest, ServerDataWithValuesOfTheWrongTypeAreRefusedNamingTableAndColumn) {
    // The server's games are the demo's, with one number column holding a text.
    ASSERT_TRUE(QFile::copy(path(QStringLiteral("Vellacor.db")), path(QStringLiteral("server.db"))));
    {
        ScopedDb db(path(QStringLiteral("server.db")));
        // The first game's Zuschauer holds text instead of a number, and this copy serves as the
        // server's games file.
        db.exec(QStringLiteral(
            "UPDATE tbSpiel SET Zuschauer = 'viele' WHERE Nr = (SELECT MIN(Nr) FROM tbSpiel)"));
    }
    const QByteArray games = hash(QStringLiteral("Vellacor.db"));
    scenario(DatabaseScenario::Generated, DatabaseScenario::File, path(QStringLiteral("server.db")));
    EXPECT_EQ(download.Run(season()), Outcome::Failed);
    const QString detail = LoadResString(21653)
                               .replace(QStringLiteral("{0}"), QStringLiteral("tbSpiel"))
                               .replace(QStringLiteral("{1}"), QStringLiteral("Zuschauer"));
    // The prompt is text 5100, a blank line, then text 21653 naming the table and the column.
    EXPECT_EQ(MsgBoxService::shownPrompts(),
              QStringList{LoadResString(5100) + QStringLiteral("\r\n\r\n") + detail});
    EXPECT_FALSE(
        log()
            .filter(QStringLiteral("values of the wrong type in the Vellacor database: tbSpiel.Zuschauer"))
            .isEmpty());
    // The refused download must leave the local games file unchanged and still usable.
    EXPECT_EQ(hash(QStringLiteral("Vellacor.db")), games);
    EXPECT_TRUE(Vellacor_lib::DatabaseUsable());
}

class NothingLostZipEntryTest : public TestHome {};

TEST_F(NothingLostZipEntryTest, EntryThatUnderstatesItsSizeIsStoppedNearTheDeclaredSize) {
    // 4 MiB of data whose directory says 1000 bytes; the general limit is far above.
    const QByteArray data(4 << 20, 'z');
    const QByteArray zip = fedserver::makeZip({{QStringLiteral("Vellacor.db"), data}});
    // The size to understate by is 4194304 − 1000 = 4193304, which leaves the 1000 bytes the
    // expected message counts from.
    writeBytes(QStringLiteral("a.zip"), fedserver::understateZipSize(zip, quint32(data.size() - 1000)));
    QDir().mkpath(path(QStringLiteral("staging")));
    const ZipArchive::UnpackResult r =
        ZipArchive::UnpackSingleEntry(path(QStringLiteral("a.zip")), path(QStringLiteral("staging")));
    // Unpacking stops once the output passes 1000 plus DeclaredSizeMargin bytes, and nothing it
    // unpacked may stay in the staging folder.
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.problem, QStringLiteral("entry 'Vellacor.db' unpacks to more than %1 bytes")
                             .arg(1000 + ZipArchive::DeclaredSizeMargin));
    EXPECT_TRUE(QDir(path(QStringLiteral("staging"))).isEmpty());
}
