/*
 * Exercises the splash window's version check and the version dialog against a FedServer on a free
 * port. frmSplash::CheckVersion asks the server and, unless the reply says the program is current,
 * opens the modal frmVersionCheck, whose answer becomes the check's result. Because that dialog
 * blocks, answerVersionDialog queues its click before the call. The dialog's DoAutoDownload
 * fetches the new program into ~vellacor.tmp, names the version in a message and starts the
 * updater. ReplyLimitTest bounds the replies of both by size and stall time; messages and started
 * programs are read back from MsgBoxService and DesktopService.
 */
#include "app/frmSplash.h"
#include "app/frmVersionCheck.h"
#include "core/Localisation.h"
#include "core/Settings.h"
#include "core/VbError.h"
#include "core/cLogFile.h"
#include "exchange/cInet.h"
#include "fedserver/FedEndpoints.h"
#include "fedserver/FedServer.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QNetworkReply>
#include <QPushButton>
#include <QTimer>

using fedserver::FedServer;
using fedserver::FedServerConfig;
using fedserver::VersionCheckConfig;
using fedserver::VersionScenario;

namespace {
// What the version dialog looked like when it was answered.
struct DialogSeen {
    // Stays false when no dialog opened, which shows that a check went on without asking.
    bool shown = false;
    int type = 0;
    QString message;
    // Read with isHidden, so it reports the button's own setting, whether or not the dialog is on
    // screen at that moment.
    bool proceedVisible = false;
    bool downloadsEnabled = false;
};

// Answers the next modal version dialog by clicking the named button (an empty name closes it by its box).
void answerVersionDialog(const QString& button, DialogSeen* seen) {
    // Retries on each turn of the event loop until the dialog is modal. Its fields are copied
    // before the click, since the click ends the dialog.
    QTimer::singleShot(0, [button, seen]() {
        auto* dlg = qobject_cast<frmVersionCheck*>(QApplication::activeModalWidget());
        if (!dlg) {
            answerVersionDialog(button, seen);
            return;
        }
        seen->shown = true;
        seen->type = dlg->TypeOfDialog;
        seen->message = dlg->lblDescriptionText->text();
        seen->proceedVisible = !dlg->ProceedButton->isHidden();
        seen->downloadsEnabled = dlg->cmdAutoDownload->isEnabled();
        if (button.isEmpty())
            dlg->reject();
        else
            dlg->findChild<QPushButton*>(button)->click();
    });
}
} // namespace

class VersionCheckTest : public TestHome {
protected:
    void SetUp() override {
        TestHome::SetUp();
        // Named so that the check's errors go to the file log() reads.
        LogFile().Name = QStringLiteral("vellacor.log");
        ASSERT_TRUE(server.start(0));
        // Points every check at this server; ResetOptions in TearDown undoes it.
        Vellacor_lib::VellacorDomain = server.baseUrl();
    }
    void TearDown() override {
        server.stop();
        LogFile().Name.clear();
        Vellacor_lib::ResetOptions();
        TestHome::TearDown();
    }
    void useScenario(VersionScenario s) {
        FedServerConfig c = server.config();
        c.versionCheck = VersionCheckConfig::forScenario(s);
        server.setConfig(c);
    }
    QString log() const { return QString::fromUtf8(readBytes("vellacor.log")); }

    FedServer server;
};

TEST_F(VersionCheckTest, CompareVersionsByNumbers) {
    const struct {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {{"3.2.7", "3.2.7", 0},     {"3.1.9", "3.2.7", 1},   {"3.10.0", "3.9.9", -1},
                 {"3.2.7.9", "3.2.7.1", 0}, {"17.3.4", "17.3.5", 1}, {"4.0.0", "3.99.99", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(frmSplash::CompareVersions(c.a, c.b), c.expected) << c.a << " " << c.b;
    // Two parts, a part that is not a number, a part like 40000, or an empty string all throw
    // VbError.
    for (const char* bad : {"3.2", "3.x.1", "3.40000.1", ""})
        EXPECT_THROW(frmSplash::CompareVersions(bad, "3.2.7"), VbError) << bad;
}

TEST_F(VersionCheckTest, UpToDateGoesOnWithoutDialog) {
    frmSplash splash;
    EXPECT_TRUE(splash.CheckVersion());
    // No answer is queued, so the check must finish without a dialog, after one request.
    EXPECT_EQ(server.requestsTo(QStringLiteral("platform/apps/vellacor/update/versionChecker.asp")).size(),
              1u);
}

TEST_F(VersionCheckTest, MinimumNewerThanAvailableGoesOn) {
    FedServerConfig c = server.config();
    // Minimum above available: the check still goes on, and with no answer queued it must not open
    // the dialog.
    c.versionCheck.minimumVersion = QStringLiteral("99.0.0");
    c.versionCheck.availableVersion = QStringLiteral("98.0.0");
    server.setConfig(c);
    frmSplash splash;
    EXPECT_TRUE(splash.CheckVersion());
}

TEST_F(VersionCheckTest, DialogTypesAndAnswers) {
    const struct {
        VersionScenario scenario;
        const char* button;
        int type;
        bool proceedVisible;
        bool result;
    } cases[] = {
        {VersionScenario::UpdateOffered, "ProceedButton", 2, true, true},
        {VersionScenario::UpdateOffered, "CloseAppButton", 2, true, false},
        {VersionScenario::UpdateOffered, "", 2, true, false}, // the close box
        {VersionScenario::UpdateDue, "CloseAppButton", 1, false, false},
        {VersionScenario::UpdateRequired, "CloseAppButton", 1, false, false},
        {VersionScenario::CheckFailed, "ProceedButton", 4, true, true},
        {VersionScenario::CheckFailed, "CloseAppButton", 4, true, false},
        {VersionScenario::Nonsense, "CloseAppButton", 4, true, false},
        {VersionScenario::Empty, "ProceedButton", 4, true, true},
    };
    // Each case is labelled "scenario/button". A fresh splash per case; the answer is queued
    // before CheckVersion opens the dialog. For example, UpdateOffered shows type 2 with Proceed
    // visible; ProceedButton gives true, while CloseAppButton or the close box gives false.
    for (const auto& c : cases) {
        const QString name = fedserver::versionScenarioName(c.scenario) + "/" + c.button;
        useScenario(c.scenario);
        frmSplash splash;
        DialogSeen seen;
        answerVersionDialog(QString::fromLatin1(c.button), &seen);
        EXPECT_EQ(splash.CheckVersion(), c.result) << name.toStdString();
        EXPECT_TRUE(seen.shown) << name.toStdString();
        EXPECT_EQ(seen.type, c.type) << name.toStdString();
        EXPECT_EQ(seen.proceedVisible, c.proceedVisible) << name.toStdString();
        // Both download buttons stay usable in every type here; type 3 is tested on its own below.
        EXPECT_TRUE(seen.downloadsEnabled) << name.toStdString();
    }
}

TEST_F(VersionCheckTest, MessagesNameTheVersionsAndTheDate) {
    useScenario(VersionScenario::UpdateOffered);
    frmSplash splash;
    DialogSeen seen;
    answerVersionDialog(QStringLiteral("ProceedButton"), &seen);
    splash.CheckVersion();
    const QString available = server.config().versionCheck.availableVersion;
    EXPECT_TRUE(seen.message.contains(available)) << seen.message.toStdString();
    // With no definitive date the message carries the year 9999.
    EXPECT_TRUE(seen.message.contains(QStringLiteral("9999"))) << "no definitive date: it never falls due";
    EXPECT_FALSE(seen.message.contains(QLatin1Char('@')));

    // Same splash and same DialogSeen: the second answer overwrites what the first one saw.
    useScenario(VersionScenario::UpdateRequired);
    answerVersionDialog(QStringLiteral("CloseAppButton"), &seen);
    splash.CheckVersion();
    EXPECT_TRUE(seen.message.contains(Vellacor_lib::GetAppVersion())) << seen.message.toStdString();
}

TEST_F(VersionCheckTest, ErrorsAreLogged) {
    useScenario(VersionScenario::Nonsense);
    frmSplash splash;
    DialogSeen seen;
    answerVersionDialog(QStringLiteral("CloseAppButton"), &seen);
    EXPECT_FALSE(splash.CheckVersion());
    // A reply the check cannot read is logged under the check's name, and the dialog shows message
    // 10560.
    EXPECT_TRUE(log().contains(QStringLiteral("frmSplash: CheckVersion"))) << log().toStdString();
    EXPECT_EQ(seen.message, LoadResString(10560));

    useScenario(VersionScenario::CheckFailed);
    answerVersionDialog(QStringLiteral("CloseAppButton"), &seen);
    EXPECT_FALSE(splash.CheckVersion());
    // A server error 500 is logged with its status code.
    EXPECT_TRUE(
        log().contains(QStringLiteral("InetVersionCheck_StateChanged: Fehler 500 beim Versions Check.")))
        << log().toStdString();
}

TEST_F(VersionCheckTest, ServerDownFailsTheCheck) {
    // Nothing answers at the server's port, so the check fails with dialog type 4.
    server.stop();
    frmSplash splash;
    DialogSeen seen;
    answerVersionDialog(QStringLiteral("CloseAppButton"), &seen);
    EXPECT_FALSE(splash.CheckVersion());
    EXPECT_EQ(seen.type, 4);
}

TEST_F(VersionCheckTest, AutomaticDownloadWritesTheFileAndStartsTheUpdater) {
    // The server is told by root and updateFile which file it sends at the download link; here
    // 5000 bytes.
    writeBytes("served/Vellacor-new", QByteArray(5000, 'N'));
    FedServerConfig c = server.config();
    c.root = path("served");
    c.updateFile = QStringLiteral("Vellacor-new");
    server.setConfig(c);

    frmVersionCheck dlg;
    dlg.Version = QStringLiteral("17.3.5");
    const QString link = server.baseUrl() + QStringLiteral("platform/apps/vellacor/update/Vellacor");
    // The bytes land in ~vellacor.tmp, one message names the version set on the dialog, and
    // exactly one program (the updater) is started.
    EXPECT_TRUE(dlg.DoAutoDownload(dlg.barLoading, link));
    EXPECT_EQ(readBytes("~vellacor.tmp"), QByteArray(5000, 'N'));
    ASSERT_EQ(MsgBoxService::shown().size(), 1);
    EXPECT_TRUE(MsgBoxService::shown().first().prompt.contains(QStringLiteral("17.3.5")));
    ASSERT_EQ(DesktopService::startedPrograms().size(), 1);
    EXPECT_TRUE(log().contains(QStringLiteral("Vellacor-Exe successfully downloaded")));
}

TEST_F(VersionCheckTest, ShortOrFailedDownloadWritesNothing) {
    // 1001 bytes is too short to count as the program; a link with nothing behind it fails the
    // same way. Both leave no file, show 5101 and start nothing.
    writeBytes("served/tiny", QByteArray(1001, 'x'));
    FedServerConfig c = server.config();
    c.root = path("served");
    c.updateFile = QStringLiteral("tiny");
    server.setConfig(c);
    for (const QString& link : {server.baseUrl() + QStringLiteral("platform/apps/vellacor/update/Vellacor"),
                                server.baseUrl() + QStringLiteral("no/such/file")}) {
        MsgBoxService::clear();
        frmVersionCheck dlg;
        EXPECT_FALSE(dlg.DoAutoDownload(dlg.barLoading, link));
        EXPECT_FALSE(QFile::exists(path("~vellacor.tmp")));
        EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{LoadResString(5101)});
        EXPECT_TRUE(DesktopService::startedPrograms().isEmpty());
    }
    EXPECT_TRUE(log().contains(QStringLiteral("cmdAutoDownload: Vellacor-Exe download failed!")));
}

TEST_F(VersionCheckTest, DialogTypeThreeDisablesDownloads) {
    frmVersionCheck dlg;
    // Type 3 disables both download buttons; the manual click, called directly, still sets Result
    // to 1 and opens DownloadLink.
    dlg.TypeOfDialog = 3;
    dlg.Message = QStringLiteral("m");
    dlg.Form_Load();
    EXPECT_FALSE(dlg.cmdAutoDownload->isEnabled());
    EXPECT_FALSE(dlg.cmdManualDownload->isEnabled());
    EXPECT_EQ(dlg.windowTitle(), LoadResString(10561));
    dlg.DownloadLink = QStringLiteral("http://127.0.0.1/x");
    dlg.cmdManualDownload_Click();
    EXPECT_EQ(dlg.Result, 1);
    EXPECT_EQ(DesktopService::openedUrls(), QStringList{QStringLiteral("http://127.0.0.1/x")});
}

// The bounds of the server's replies: the version check takes a few KiB, the program file's download goes to
// "~vellacor.tmp" as it arrives, up to its size limit and until a stall.
class ReplyLimitTest : public VersionCheckTest {
protected:
    void serveDownload(const fedserver::ReplyFault& fault) {
        FedServerConfig c = server.config();
        // Only the reply for the update file misbehaves; the version check stays as configured.
        c.updateFault = fault;
        server.setConfig(c);
    }
    // Runs the download as the dialog's button does and checks that it failed without a trace: no file (not
    // even the one of an earlier download), no updater, the message of a failed download.
    void expectFailedDownload(frmVersionCheck& dlg, const QString& why) {
        MsgBoxService::clear();
        // An earlier download is put in place first, so the check also proves that a failed
        // download removes the file that was there.
        writeBytes("~vellacor.tmp", "an earlier download");
        EXPECT_FALSE(dlg.DoAutoDownload(dlg.barLoading, server.baseUrl() + fedserver::kUpdateFilePath));
        EXPECT_FALSE(QFile::exists(path("~vellacor.tmp")));
        EXPECT_TRUE(DesktopService::startedPrograms().isEmpty());
        EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{LoadResString(5101)});
        EXPECT_TRUE(log().contains(QStringLiteral("cmdAutoDownload: Vellacor-Exe download failed!")));
        // why is the text that names the cause of this failure in the log.
        EXPECT_TRUE(log().contains(why)) << log().toStdString();
    }
};

TEST_F(ReplyLimitTest, AVersionReplyOverTheLimitFailsTheCheck) {
    const qint64 limit = frmSplash::VersionReplyLimit;
    // An up-to-date reply padded with ignored fields to the given size.
    const auto padded = [this](qint64 size) {
        QByteArray body = QStringLiteral("1.0.0;%1;%2;31.12.2030;")
                              .arg(Vellacor_lib::GetAppVersion(), server.baseUrl())
                              .toUtf8();
        // The fields come first, then 'p's up to exactly size bytes: padded(limit) is at the
        // limit, padded(limit + 1) one byte over.
        return body + QByteArray(size - body.size(), 'p');
    };
    VersionCheckConfig huge = VersionCheckConfig::forScenario(VersionScenario::HugeBody);
    VersionCheckConfig hugeChunked = huge;
    hugeChunked.fault.chunked = true;
    VersionCheckConfig atLimit = VersionCheckConfig::forScenario(VersionScenario::UpToDate);
    atLimit.body = padded(limit);
    VersionCheckConfig overLimit = atLimit;
    overLimit.body = padded(limit + 1);
    const struct {
        const char* name;
        VersionCheckConfig config;
        bool failed;
    } cases[] = {
        {"huge, announced", huge, true},
        {"huge, chunked", hugeChunked, true},
        {"one byte over the limit", overLimit, true},
        {"at the limit", atLimit, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FedServerConfig config = server.config();
        config.versionCheck = c.config;
        server.setConfig(config);
        frmSplash splash;
        DialogSeen seen;
        if (c.failed)
            answerVersionDialog(QStringLiteral("CloseAppButton"), &seen);
        // Only the refused cases open the dialog; at the limit no answer is queued, so
        // CheckVersion must return true without one.
        EXPECT_EQ(splash.CheckVersion(), !c.failed);
        EXPECT_EQ(seen.shown, c.failed);
        if (c.failed) {
            EXPECT_EQ(seen.type, 4);
            EXPECT_EQ(seen.message, LoadResString(10560));
        }
    }
    // Each of the three refused replies logs UnknownContentError once.
    EXPECT_EQ(log().count(QStringLiteral("InetVersionCheck_StateChanged: Fehler %1 beim Versions Check.")
                              .arg(QNetworkReply::UnknownContentError)),
              3)
        << log().toStdString();
}

TEST_F(ReplyLimitTest, AStalledVersionCheckFailsOnItsStallTime) {
    useScenario(VersionScenario::Stall);
    frmSplash splash;
    // One second instead of the default stall time, so the test ends well inside its 10 s bound.
    splash.InetVersionCheck->StallTimeout = 1;
    DialogSeen seen;
    answerVersionDialog(QStringLiteral("ProceedButton"), &seen);
    QElapsedTimer elapsed;
    elapsed.start();
    // A stall is a failed check (type 4, message 10560); ProceedButton turns it into true.
    EXPECT_TRUE(splash.CheckVersion());
    EXPECT_LT(elapsed.elapsed(), 10000);
    EXPECT_EQ(seen.type, 4);
    EXPECT_EQ(seen.message, LoadResString(10560));
    EXPECT_TRUE(log().contains(QStringLiteral("InetVersionCheck_StateChanged: Fehler %1 beim Versions Check.")
                                   .arg(QNetworkReply::TimeoutError)))
        << log().toStdString();
}

TEST_F(ReplyLimitTest, ADownloadOverTheLimitLeavesNoFileAndStartsNoUpdater) {
    // Announced larger than the dialog's limit: refused before the body comes.
    serveDownload(fedserver::updateFaultForScenario(fedserver::UpdateScenario::HugeBody));
    frmVersionCheck dlg;
    // The downloader's limit comes from DownloadSizeLimit.
    EXPECT_EQ(dlg.InetVellacorExe->MaxReplySize, frmVersionCheck::DownloadSizeLimit);
    // The announced length is refused before the body arrives, and the log names both numbers.
    expectFailedDownload(dlg, QStringLiteral("Reply of %1 bytes is larger than %2 bytes")
                                  .arg(fedserver::kHugeBodyBytes)
                                  .arg(frmVersionCheck::DownloadSizeLimit));

    // Sent without a length: ended when the received bytes pass the limit, and what was written is removed.
    fedserver::ReplyFault chunked = fedserver::updateFaultForScenario(fedserver::UpdateScenario::HugeBody);
    chunked.chunked = true;
    serveDownload(chunked);
    // 4 << 20 = 4194304 bytes, the number the log must name once the chunked body passes it.
    dlg.InetVellacorExe->MaxReplySize = qint64(4) << 20;
    expectFailedDownload(dlg, QStringLiteral("Reply larger than 4194304 bytes"));
}

TEST_F(ReplyLimitTest, AStalledDownloadEndsOnItsStallTime) {
    serveDownload(fedserver::updateFaultForScenario(fedserver::UpdateScenario::Stall));
    frmVersionCheck dlg;
    // The defaults are checked before the stall time is cut to one second for the test.
    EXPECT_EQ(dlg.InetVellacorExe->StallTimeout, frmVersionCheck::DownloadStallTimeout);
    EXPECT_EQ(dlg.InetVellacorExe->RequestTimeout, 300);
    dlg.InetVellacorExe->StallTimeout = 1;
    QElapsedTimer elapsed;
    elapsed.start();
    // The timeout error code, followed by the stall time of 1 s set above.
    expectFailedDownload(dlg, QStringLiteral("Fehler %1 beim Aufbau der Internet-Verbindung/Download der "
                                             "Daten: No data for 1 s")
                                  .arg(QNetworkReply::TimeoutError));
    EXPECT_LT(elapsed.elapsed(), 10000);
}
