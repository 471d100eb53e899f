// Closing a game whose upload page goes to a browser command that fails only seconds after its start (as
// xdg-open does for a browser that refuses to run as root): the scorer is told the page's address when the
// command ends, the log has the browser's complaint, and the game is left unlocked, as after a browser that
// did not start. A browser that runs on and ends well leaves the upload done. The browser command is the
// program's own browser setting (VELLACOR_BROWSER), here a script that ends only when the test lets it.
// And the hint of a switched-off send names what the scorer can change, in lines of a tooltip's width.
#include "core/BrowserCommand.h"
#include "core/LocaleEnv.h"
#include "ui/main/StatusFixture.h"

#include <QScopeGuard>
#include <QToolTip>

namespace {

class RealDataWholeBrowserTest : public StatusTest {
protected:
    void TearDown() override {
        DesktopService::setTestMode(true);
        qunsetenv("VELLACOR_BROWSER");
        StatusTest::TearDown();
    }
    // A browser script that records the address it was given, writes a wrapper's harmless note to its error
    // output, waits (bounded) until the test lets it go on, and then ends with its body.
    void useBrowser(const QByteArray& body) {
        const QByteArray go = path(QStringLiteral("go")).toLocal8Bit();
        writeBytes(QStringLiteral("browser.sh"),
                   "#!/bin/sh\necho \"$1\" > \"" + path(QStringLiteral("opened")).toLocal8Bit() +
                       "\"\necho '" + Harmless + "' >&2\nn=0\nwhile [ ! -f \"" + go +
                       "\" ] && [ $n -lt 600 ]; do sleep 0.1; n=$((n+1)); done\n" + body);
        QFile::setPermissions(path(QStringLiteral("browser.sh")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::remove(path(QStringLiteral("go")));
        QFile::remove(path(QStringLiteral("opened")));
        qputenv("VELLACOR_BROWSER", ('"' + path(QStringLiteral("browser.sh")) + "\" \"%1\"").toLocal8Bit());
    }
    void letBrowserGoOn() { writeBytes(QStringLiteral("go"), "go\n"); }
    QString opened() const { return QString::fromLocal8Bit(readBytes(QStringLiteral("opened"))).trimmed(); }
    QString log() const { return QString::fromUtf8(readBytes(QStringLiteral("vellacor.log"))); }
    static bool enabled(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

    static constexpr const char* Harmless = "Opening in existing browser session.";
    static constexpr const char* Complaint =
        "Running Firefox as root in a regular user's session is not supported.";
};

TEST_F(RealDataWholeBrowserTest, ABrowserThatFailsAfterTheStartIsToldAndTheGameStaysOpen) {
    const struct {
        const char* what;
        QByteArray body; // what the browser does once let go on
        bool fails;
    } cases[] = {
        {"the launcher ends with the browser's refusal",
         QByteArray("echo \"") + Complaint + "\" >&2\nexit 4\n", true},
        {"the browser runs and ends well", "exit 0\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        load(9, Periods(), {1000});
        ResetSeams();
        setTransfer(true);
        useBrowser(c.body);
        DesktopService::setTestMode(false);
        CurrentMatch().setStatus(12);
        MsgBoxService::queueAnswer(vbNo);
        MsgBoxService::queueAnswer(vbYes);

        // The command still runs after the start's check: the upload counts as done for now.
        EXPECT_TRUE(form->SaveAndTransferMatch());
        EXPECT_EQ(opened(), Vellacor_lib::TransferPageUrl);
        EXPECT_TRUE(OpenGame.GameLocked);
        EXPECT_EQ(MsgBoxService::shown().size(), 2);

        letBrowserGoOn();
        if (c.fails) {
            ASSERT_TRUE(QTest::qWaitFor([] { return MsgBoxService::shown().size() == 3; }, 30000));
            EXPECT_EQ(MsgBoxService::shown().last().prompt,
                      LoadResString(19291) + QStringLiteral("\r\n") + Vellacor_lib::TransferPageUrl);
            EXPECT_EQ(MsgBoxService::shown().last().buttons, vbExclamation);
            QString url = Vellacor_lib::TransferPageUrl;
            const QString logged =
                QStringLiteral("Transfer_lib: SendMatchData: the browser did not open the page: '") +
                Vellacor_lib::GetBrowserCommand(url) + QStringLiteral("' ended with exit code 4: ") +
                QLatin1String(Complaint);
            EXPECT_TRUE(log().contains(logged)) << log().toStdString();
            EXPECT_FALSE(log().contains(QLatin1String(Harmless))) << log().toStdString();
        } else {
            // Bounded: long enough for the end of the command to be seen, if it were told.
            QTest::qWait(1500);
            EXPECT_EQ(MsgBoxService::shown().size(), 2)
                << MsgBoxService::shownPrompts().join('\n').toStdString();
        }
        // A failed upload leaves the game closed and stored, but open for another upload.
        EXPECT_EQ(CurrentMatch().Status(), 12);
        EXPECT_EQ(storedStatus(), 12);
        EXPECT_EQ(OpenGame.GameLocked, !c.fails);
        for (QWidget* w : lockedEntryControls())
            EXPECT_EQ(enabled(w), c.fails) << w->objectName().toStdString();
        EXPECT_EQ(form->mnuFile[3]->isEnabled(), c.fails);
        DesktopService::setTestMode(true);
    }
}

// The hint of a send that the times-only usage switches off names the usage choice of the configuration
// ("Verwendungszweck", not its last entry), which the scorer can change there; the times-only box itself is
// the administrator's (the configuration's tests show which controls the scorer can change). The hint of the
// offline switch, which only the administrator can change, says so.
TEST_F(RealDataWholeBrowserTest, TheSwitchedOffSendNamesWhatTheScorerCanChange) {
    writeIni(QByteArray(), "Enabled=1\r\nTransfer=2\r\nOnlyGameTimeTransfer=1\r\nGameTimeInputType=1\r\n");
    openWindow();
    const QString hint = form->mnuFile[13]->statusTip();
    EXPECT_TRUE(hint.endsWith(LoadResString(21742)
                                  .replace(QStringLiteral("{0}"), LoadResString(10691))
                                  .replace(QStringLiteral("{1}"), LoadResString(10695))
                                  .replace(QStringLiteral("{vbCrLf}"), QStringLiteral("\n"))))
        << hint.toStdString();
    EXPECT_TRUE(hint.contains(QStringLiteral("«Verwendungszweck»"))) << hint.toStdString();
    closeWindow();

    writeIni("OfflineModus=1\r\n");
    openWindow();
    EXPECT_TRUE(form->mnuFile[13]->statusTip().endsWith(
        LoadResString(21743)
            .replace(QStringLiteral("{0}"), LoadResString(10665))
            .replace(QStringLiteral("{vbCrLf}"), QStringLiteral("\n"))));
}

} // namespace

namespace {

// The hint of a switched-off send is a tooltip over the toolbar: in each language its lines keep to a
// tooltip's width (the reason's and the offline hint's long lines were as wide as the window itself).
TEST_F(RealDataWholeBrowserTest, TheSwitchedOffSendHintKeepsToATooltipsWidth) {
    const auto restore = qScopeGuard([suffix = LanguageSuffix]() { LanguageSuffix = suffix; });
    const struct {
        const char* what;
        QByteArray system, gameTime;
    } modes[] = {{"times only", QByteArray(), "Enabled=1\r\nTransfer=2\r\nOnlyGameTimeTransfer=1\r\n"},
                 {"offline", "OfflineModus=1\r\n", QByteArray()}};
    for (const char* locale : {"de_CH.UTF-8", "fr_CH.UTF-8", "it_CH.UTF-8"}) {
        LocaleEnv env({}, {}, locale);
        LanguageSuffix = Vellacor_lib::SetSprachCD();
        for (const auto& m : modes) {
            SCOPED_TRACE(std::string(locale) + " " + m.what);
            writeIni(m.system, m.gameTime);
            openWindow();
            const QString tip = button(10)->toolTip();
            ASSERT_TRUE(tip.contains(LoadResString(10665).left(4)) || tip.contains(LoadResString(10691)))
                << tip.toStdString();
            const QFontMetrics metrics(QToolTip::font());
            // No line nearly as wide as the main window that the hint is shown over.
            for (const QString& line : tip.split(QLatin1Char('\n')))
                EXPECT_LE(metrics.horizontalAdvance(line), form->width() * 7 / 10)
                    << line.toStdString() << " of a window " << form->width() << " wide";
            closeWindow();
        }
    }
}

} // namespace
