// The written upload page in a real browser: headless Chromium, driven through chromedriver over plain
// WebDriver HTTP and JSON, opens "index.htm", the test clicks "cmdSenden", and the stand-in server receives
// the form as the browser encodes it: windows-1252, with a numeric reference for each character outside it
// and CR LF for each line break. The screenshot of the page is kept in test-artefacts/upload-page.
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/VbHelpers.h"
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"
#include "exchange/Transfer_lib.h"
#include "exchange/UploadRowsFixture.h"
#include "exchange/Vellacor_lib_games.h"
#include "fedserver/FedEndpoints.h"
#include "fedserver/FedServer.h"
#include "support/Artefacts.h"
#include "support/ChromiumDriver.h"

#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

namespace {

class UploadPageBrowserTest : public UploadRowsFixture {
protected:
    void SetUp() override {
        UploadRowsFixture::SetUp();
        ASSERT_TRUE(server.start(0));
        Vellacor_lib::GetOptions();
        Vellacor_lib::InitAnswers();
        Vellacor_lib::PlayerPermissionsReliable = true;
        Vellacor_lib::VellacorDomain = server.baseUrl();
        LogWrite(QStringLiteral("UploadPageBrowserTest"));
    }
    void TearDown() override {
        driver.stop();
        server.stop();
        Vellacor_lib::VellacorDomain.clear();
        Vellacor_lib::InitAnswers();
        UploadRowsFixture::TearDown();
    }
    QString dbText(const QString& sql) const { return demo->value(sql).toString(); }

    fedserver::FedServer server;
    ChromiumDriver driver;
};

TEST_F(UploadPageBrowserTest, TheBrowserPostsWhatTheDatabaseHolds) {
    const QString browser = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    const QString chromedriver = QStandardPaths::findExecutable(QStringLiteral("chromedriver"));
    if (browser.isEmpty() || chromedriver.isEmpty()) {
        if (qgetenv("CI") == "true")
            FAIL() << "chromium and chromedriver are needed on CI";
        GTEST_SKIP() << "chromium or chromedriver not installed";
    }

    // A closed game with names that look like markup and tokens, letters outside windows-1252 and an emoji in
    // a team's and a new player's name, a venue and a remark outside ASCII whose lines end in CR LF and in
    // LF.
    const QString home = QStringLiteral("A \"B\" <C> & D Łódź 🏒");
    const QString guest = QStringLiteral("$$Goalie$$ Club");
    demo->exec(
        QStringLiteral("UPDATE tbTeam SET Name = '%1' WHERE Nr = %2").arg(home).arg(CurrentMatch().Heim()));
    demo->exec(
        QStringLiteral("UPDATE tbTeam SET Name = '%1' WHERE Nr = %2").arg(guest).arg(CurrentMatch().Gast()));
    demo->exec(QStringLiteral(
        "UPDATE tbSpiel SET Status = 12, Stadion = 'Zürich–Genève', Bemerkungen = 'Erste "
        "Zeile' || char(13, 10) || 'zweite Zeile: «Tor» à Genève' || char(10) || 'dritte Zeile: "
        "Łza' WHERE Nr = 77"));
    const int key = demo->value(QStringLiteral("SELECT MAX(Nr) + 1 FROM spieler.tbSpieler")).toInt();
    demo->exec(
        QStringLiteral("INSERT INTO spieler.tbSpieler (Nr, LizenzNr, Name, Vorname, Ausland, Position, "
                       "PositionLinie, Neu) VALUES (%1, 999210001, 'Brügger-Dvořák', 'Zoë Źofia 😀', 0, 3, 2, "
                       "-1)")
            .arg(key));
    demo->exec(QStringLiteral(
                   "INSERT INTO tbSpielerkarte (Nr, Spieler, Saison, ClubNr) VALUES (990001, %1, 2027, 210)")
                   .arg(key));
    load();
    ASSERT_EQ(CurrentMatch().HeimName(), home);
    ASSERT_TRUE(Transfer_lib::SendMatchData());
    ASSERT_EQ(DesktopService::openedUrls(), QStringList{Vellacor_lib::TransferPageUrl});
    const fedserver::UploadFields written =
        fedserver::hiddenFieldsOfPage(Vb::DecodeAnsi(readBytes(QStringLiteral("transfer/index.htm"))));

    const QString error = driver.start(chromedriver, browser);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    driver.command("POST", QStringLiteral("url"), {{QStringLiteral("url"), Vellacor_lib::TransferPageUrl}});
    const QByteArray png =
        QByteArray::fromBase64(driver.command("GET", QStringLiteral("screenshot")).toString().toLatin1());
    EXPECT_TRUE(png.startsWith("\x89PNG"));
    const QString artefacts = ArtefactFolder(QStringLiteral("upload-page"));
    QFile shot(artefacts + QStringLiteral("/index.png"));
    EXPECT_TRUE(shot.open(QIODevice::WriteOnly | QIODevice::Truncate) && shot.write(png) == png.size());
    shot.close();

    const QString button = driver
                               .command("POST", QStringLiteral("element"),
                                        {{QStringLiteral("using"), QStringLiteral("css selector")},
                                         {QStringLiteral("value"), QStringLiteral("#cmdSenden")}})
                               .toObject()
                               .value(QStringLiteral("element-6066-11e4-a52e-4f735466cecf"))
                               .toString();
    ASSERT_FALSE(button.isEmpty());
    driver.command("POST", QStringLiteral("element/") + button + QStringLiteral("/click"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.reportUploads().posts().empty(); }, 60000));
    driver.stop();

    const auto posts = server.reportUploads().posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].findings, QStringList());
    EXPECT_EQ(posts[0].answerStatus, 200);
    EXPECT_EQ(posts[0].fields, written);
    const auto posted = [&](const QString& name) {
        for (const auto& [n, v] : posts[0].fields)
            if (n == name)
                return v;
        return QStringLiteral("<none>");
    };
    EXPECT_EQ(posted(QStringLiteral("Heimteam")), home);
    EXPECT_EQ(posted(QStringLiteral("Gastteam")), guest);
    const QStringList game = posted(QStringLiteral("txtSpiel")).split(QLatin1Char('$'));
    ASSERT_GT(game.size(), 30);
    EXPECT_EQ(game[5], dbText(QStringLiteral("SELECT Stadion FROM tbSpiel WHERE Nr = 77")));
    EXPECT_EQ(game[25], QStringLiteral("12"));
    // Each line break of the remark is sent as CR LF, the stored LF as well; the stand-in gives it so.
    EXPECT_EQ(game[30], QStringLiteral("Erste Zeile\r\nzweite Zeile: «Tor» à Genève\r\ndritte Zeile: Łza"));
    EXPECT_TRUE(posts[0].body.contains("Erste+Zeile%0D%0Azweite")) << posts[0].body.toStdString();
    EXPECT_TRUE(posts[0].body.contains("Gen%E8ve%0D%0Adritte")) << posts[0].body.toStdString();
    // A letter outside windows-1252 is sent as its numeric reference ("Ł" as "&#321;").
    EXPECT_TRUE(posts[0].body.contains("%26%23321%3B")) << posts[0].body.toStdString();
    EXPECT_TRUE(
        posted(QStringLiteral("txtNeueSpieler"))
            .contains(
                QStringLiteral("%1$%2$%3$")
                    .arg(key)
                    .arg(dbText(QStringLiteral("SELECT Name FROM spieler.tbSpieler WHERE Nr = %1").arg(key)),
                         dbText(QStringLiteral("SELECT Vorname FROM spieler.tbSpieler WHERE Nr = %1")
                                    .arg(key)))));
}

} // namespace
