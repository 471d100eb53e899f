// The download's HTTP controls: an error state of either control is remembered for the download and logged
// under the control's name, and the file test that the clean-up of left-over archives uses.
#include "exchange/DownloadServerFixture.h"

#include "exchange/DatabaseDownload.h"

class LastPartsDownloadTest : public DownloadServerFixture {};

TEST_F(LastPartsDownloadTest, AnErrorStateIsRememberedAndLoggedUnderTheControlsName) {
    const struct {
        const char* name;
        DatabaseScenario players;
        DatabaseScenario games;
        Outcome outcome;
        bool inetError;
        const char* logged; // nullptr: no state-change line
    } cases[] = {
        {"player server error", DatabaseScenario::ServerError, DatabaseScenario::Generated, Outcome::Failed,
         true,
         "InetSpieler_StateChanged: Fehler 500 beim Aufbau der Internet-Verbindung/Download der Daten: "},
        {"games server error", DatabaseScenario::Generated, DatabaseScenario::ServerError, Outcome::Failed,
         true,
         "InetVellacor_StateChanged: Fehler 500 beim Aufbau der Internet-Verbindung/Download der Daten: "},
        // A good download after a failed one: the flag starts false again.
        {"good", DatabaseScenario::Generated, DatabaseScenario::Generated, Outcome::Done, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MsgBoxService::clear();
        const qsizetype before = log().size();
        scenario(c.players, c.games);
        EXPECT_EQ(download.Run(season()), c.outcome);
        EXPECT_EQ(download.mbInetError, c.inetError);
        const QStringList lines = log().mid(before);
        if (c.logged) {
            ASSERT_EQ(lines.filter(QLatin1String(c.logged)).size(), 1) << lines.join('\n').toStdString();
            EXPECT_FALSE(lines.filter(QLatin1String(c.logged)).first().contains(QLatin1Char('\r')));
        } else {
            EXPECT_TRUE(lines.filter(QLatin1String("_StateChanged")).isEmpty())
                << lines.join('\n').toStdString();
        }
    }
}

TEST_F(LastPartsDownloadTest, FileExistsOnlyForAFile) {
    writeBytes(QStringLiteral("probe.zip"), "PK");
    QDir().mkpath(path(QStringLiteral("folder.zip")));
    const struct {
        QString path;
        bool exists;
    } cases[] = {
        {path(QStringLiteral("probe.zip")), true},
        {path(QStringLiteral("folder.zip")), false},
        {path(QStringLiteral("missing.zip")), false},
        {QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(DatabaseDownload::FileExists(c.path), c.exists);
    }
}
