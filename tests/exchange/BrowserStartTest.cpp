// The upload page's browser start with real commands: the browser command is the program's own browser
// setting (VELLACOR_BROWSER, as scripts/run.sh sets it), here a small script that records the address it was
// given. A browser that cannot be started, or that ends at once with an error (as Chromium does when run as
// root without --no-sandbox), must not pass unnoticed: a message names the page's address, the log says why,
// and the send counts as not done. A browser that hands the page over or stays open is left to run.
#include "core/BrowserCommand.h"
#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"
#include "exchange/Transfer_lib.h"
#include "exchange/UploadRowsFixture.h"
#include "exchange/Vellacor_lib_games.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

namespace {

class NothingLostBrowserStartTest : public UploadRowsFixture {
protected:
    void SetUp() override {
        UploadRowsFixture::SetUp();
        Vellacor_lib::GetOptions();
        Vellacor_lib::InitAnswers();
        Vellacor_lib::PlayerPermissionsReliable = true;
        Vellacor_lib::VellacorDomain = QStringLiteral("http://127.0.0.1:9/");
        LogWrite(QStringLiteral("NothingLostBrowserStartTest"));
        // The command is started for real; the message boxes stay in test mode.
        DesktopService::setTestMode(false);
    }
    void TearDown() override {
        DesktopService::setTestMode(true);
        qunsetenv("VELLACOR_BROWSER");
        Vellacor_lib::VellacorDomain.clear();
        Vellacor_lib::InitAnswers();
        UploadRowsFixture::TearDown();
    }
    // A browser script in the program folder whose body follows a line that records the address it was given.
    QString browserScript(const QByteArray& body) const {
        writeBytes(QStringLiteral("browser.sh"), "#!/bin/sh\necho \"$1\" > \"" +
                                                     path(QStringLiteral("opened")).toLocal8Bit() + "\"\n" +
                                                     body);
        QFile::setPermissions(path(QStringLiteral("browser.sh")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path(QStringLiteral("browser.sh"));
    }
    QString opened() const { return QString::fromLocal8Bit(readBytes(QStringLiteral("opened"))).trimmed(); }
};

TEST_F(NothingLostBrowserStartTest, ABrowserThatFailsIsToldWithThePagesAddress) {
    const struct {
        const char* what;
        QByteArray script; // empty: a program that does not exist
        const char* logged;
    } cases[] = {
        {"ends at once with an error",
         "echo 'Running as root without --no-sandbox is not supported.' >&2\nexit 1\n",
         "ended with exit code 1: Running as root without --no-sandbox is not supported."},
        {"cannot be started", QByteArray(), "ended with exit code 127"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MsgBoxService::clear();
        const QString program =
            c.script.isEmpty() ? path(QStringLiteral("no-such-browser")) : browserScript(c.script);
        qputenv("VELLACOR_BROWSER", ('"' + program + "\" \"%1\"").toLocal8Bit());

        EXPECT_FALSE(Transfer_lib::SendMatchData());

        ASSERT_EQ(MsgBoxService::shown().size(), 1);
        const QString prompt = MsgBoxService::shown().front().prompt;
        EXPECT_TRUE(prompt.startsWith(LoadResString(19291))) << prompt.toStdString();
        EXPECT_TRUE(prompt.endsWith(QStringLiteral("\r\n") + Vellacor_lib::TransferPageUrl))
            << prompt.toStdString();
        EXPECT_TRUE(QFile::exists(path(QStringLiteral("transfer/index.htm"))));
        QString url = Vellacor_lib::TransferPageUrl;
        EXPECT_TRUE(log().contains(
            QStringLiteral("Transfer_lib: SendMatchData: the browser did not open the page: '") +
            Vellacor_lib::GetBrowserCommand(url)))
            << log().toStdString();
        EXPECT_TRUE(log().contains(QLatin1String(c.logged))) << log().toStdString();
        if (!c.script.isEmpty())
            EXPECT_EQ(opened(), Vellacor_lib::TransferPageUrl);
    }
}

TEST_F(NothingLostBrowserStartTest, ABrowserThatHandsThePageOverOrStaysOpenIsLeftToRun) {
    // Hands the page over to a running browser and ends.
    qputenv("VELLACOR_BROWSER", ('"' + browserScript("exit 0\n") + "\" \"%1\"").toLocal8Bit());
    EXPECT_TRUE(Transfer_lib::SendMatchData());
    EXPECT_EQ(opened(), Vellacor_lib::TransferPageUrl);
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList());

    // Stays open: the send waits no longer than the check, and the browser runs on after it.
    QFile::remove(path(QStringLiteral("opened")));
    const QString closed = path(QStringLiteral("closed"));
    qputenv("VELLACOR_BROWSER",
            ('"' + browserScript("sleep 6\necho closed > \"" + closed.toLocal8Bit() + "\"\n") + "\" \"%1\"")
                .toLocal8Bit());
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(Transfer_lib::SendMatchData());
    EXPECT_LT(clock.elapsed(), Vellacor_lib::BrowserCheckMs + 3500);
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened() == Vellacor_lib::TransferPageUrl; }, 10000))
        << opened().toStdString();
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList());
    EXPECT_FALSE(QFile::exists(closed));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(closed); }, 20000));
    EXPECT_FALSE(log().contains(QLatin1String("the browser did not open the page")));
}

} // namespace
