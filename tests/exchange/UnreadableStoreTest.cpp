// A damaged per-user store (a folder where the registry file should be) at the start and at the send: the
// store is reported once per run, in a message and in the log, and the questions the program asks the system
// are answered by the system as without a store. The upload page then opens in the browser that the program's
// own setting or the system names, and a browser that fails is told as it is with a readable store.
#include "app/Shutdown.h"
#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/Vellacor_lib_general.h"
#include "core/avbINIacc.h"
#include "core/cLogFile.h"
#include "core/cRegistry.h"
#include "exchange/Transfer_lib.h"
#include "exchange/UploadRowsFixture.h"
#include "exchange/Vellacor_lib_games.h"
#include "fedserver/FedServer.h"
#include "ui/main/frmMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

namespace {

class UnreadableStoreTest : public UploadRowsFixture {
protected:
    void SetUp() override {
        UploadRowsFixture::SetUp();
        m_oldConfigHome = qgetenv("XDG_CONFIG_HOME");
        m_oldPath = qgetenv("PATH");
        m_oldBrowser = qgetenv("VELLACOR_BROWSER");
        qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toLocal8Bit());
        writeBytes(QStringLiteral("config/Vellacor/registry.ini/kept"), "kept");
        ASSERT_TRUE(QFileInfo(cRegistry::StoreFileName()).isDir());
        ASSERT_TRUE(server.start(0));
        EndProcessHook = [] {};
        writeBytes(QStringLiteral("Vellacor.INI"),
                   ("[System]\r\nVellacorDomain=" + server.baseUrl() + "\r\n[GameTime]\r\n").toUtf8());
        ResetIniFile();
    }
    void TearDown() override {
        EndProgram(false);
        EndProcessHook = [] { QCoreApplication::exit(0); };
        DesktopService::setTestMode(true);
        server.stop();
        restoreEnv("XDG_CONFIG_HOME", m_oldConfigHome);
        // The folder that stood in the store's place.
        QDir(path(QStringLiteral("config"))).removeRecursively();
        restoreEnv("PATH", m_oldPath);
        restoreEnv("VELLACOR_BROWSER", m_oldBrowser);
        Vellacor_lib::VellacorDomain.clear();
        Vellacor_lib::ResetOptions();
        Vellacor_lib::InitAnswers();
        ResetIniFile();
        UploadRowsFixture::TearDown();
    }
    static void restoreEnv(const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    // The program's start, with the log not yet begun as at a real start; the store's message is the one
    // box it shows.
    void startProgram() {
        LogFile().Name.clear();
        ASSERT_TRUE(Main({}));
        EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{storeMessage()});
    }
    static QString storeMessage() {
        return QStringLiteral("ERROR # 75 : Path/File access error: ") + cRegistry::StoreFileName() +
               QStringLiteral("\rPlease exit and try again.");
    }
    qsizetype storeLogLines() const {
        return log().count(QStringLiteral("cRegistry: GetValue: Path/File access error: ") +
                           cRegistry::StoreFileName());
    }
    // An executable script in the test's own program folder "bin" that records the address it was given in
    // the file of its name with ".opened" appended, then runs the body.
    QString recordingBrowser(const QString& name, const QByteArray& body) const {
        const QString script = QStringLiteral("bin/") + name;
        writeBytes(script, "#!/bin/sh\necho \"$1\" > \"" +
                               path(script + QStringLiteral(".opened")).toLocal8Bit() + "\"\n" + body);
        QFile::setPermissions(path(script), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path(script);
    }
    QString openedBy(const QString& name) const {
        return QString::fromLocal8Bit(readBytes(QStringLiteral("bin/") + name + QStringLiteral(".opened")))
            .trimmed();
    }

    fedserver::FedServer server;

private:
    QByteArray m_oldConfigHome;
    QByteArray m_oldPath;
    QByteArray m_oldBrowser;
};

TEST_F(UnreadableStoreTest, TheStartReportsTheStoreOnceAndTheSystemAnswers) {
    startProgram();
    ASSERT_NE(MainForm, nullptr);
    // Logged once, although the first read comes before the log is begun.
    EXPECT_EQ(storeLogLines(), 1) << log().toStdString();
    // The OS version is the system's, in the log's first line as in the program's variable.
    EXPECT_EQ(OSVersion, QSysInfo::prettyProductName());
    EXPECT_TRUE(log().contains(QStringLiteral("Start on Linux ") + QSysInfo::prettyProductName() +
                               QStringLiteral("\r\n")))
        << log().toStdString();
    // The store is left as it is.
    EXPECT_TRUE(QFileInfo(cRegistry::StoreFileName()).isDir());
    EXPECT_EQ(readBytes(QStringLiteral("config/Vellacor/registry.ini/kept")), QByteArray("kept"));
}

TEST_F(UnreadableStoreTest, TheSendStartsTheNamedBrowserAndReportsOneThatFails) {
    startProgram();
    // The system's opener is the script "xdg-open" in the test's folder; commands are started for real.
    qputenv("PATH", path(QStringLiteral("bin")).toLocal8Bit());
    DesktopService::setTestMode(false);
    load();
    Vellacor_lib::PlayerPermissionsReliable = true;

    const struct {
        const char* what;
        QByteArray ownBrowser;  // VELLACOR_BROWSER's script, "" for none, "missing" for none on disk
        QByteArray xdgOpenBody; // what the system's opener does after it recorded the address
        const char* openedBy;   // the script that got the address, "" for none
        const char* failure;    // the log's reason, "" when the page was opened
    } cases[] = {
        {"the program's own browser", "own-browser", "exit 0\n", "own-browser", ""},
        {"the system's opener", "", "exit 0\n", "xdg-open", ""},
        {"an own browser that does not exist", "missing", "exit 0\n", "", "ended with exit code 127"},
        {"the system's opener fails", "", "echo 'xdg-open: no method available for opening it' >&2\nexit 3\n",
         "xdg-open", "ended with exit code 3: xdg-open: no method available for opening it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MsgBoxService::clear();
        for (const char* name : {"own-browser", "xdg-open"})
            QFile::remove(path(QStringLiteral("bin/") + QLatin1String(name) + QStringLiteral(".opened")));
        recordingBrowser(QStringLiteral("xdg-open"), c.xdgOpenBody);
        if (c.ownBrowser.isEmpty()) {
            qunsetenv("VELLACOR_BROWSER");
        } else {
            const QString program = c.ownBrowser == "missing"
                                        ? path(QStringLiteral("bin/no-such-browser"))
                                        : recordingBrowser(QString::fromLatin1(c.ownBrowser), "exit 0\n");
            qputenv("VELLACOR_BROWSER", ('"' + program + "\" \"%1\"").toLocal8Bit());
        }
        const QString logBefore = log();
        const QString failure = QString::fromLatin1(c.failure);

        EXPECT_EQ(Transfer_lib::SendMatchData(), failure.isEmpty());

        const QString url = Vellacor_lib::TransferPageUrl;
        for (const char* name : {"own-browser", "xdg-open"})
            EXPECT_EQ(openedBy(QLatin1String(name)), qstrcmp(c.openedBy, name) == 0 ? url : QString())
                << name;
        // The store's message is not shown again: only a failure is told, with the page's address.
        const QStringList told{LoadResString(19291) + QStringLiteral("\r\n") + url};
        EXPECT_EQ(MsgBoxService::shownPrompts(), failure.isEmpty() ? QStringList() : told);
        const QString logged = log().mid(logBefore.size());
        EXPECT_EQ(logged.contains(
                      QStringLiteral("Transfer_lib: SendMatchData: the browser did not open the page: '") +
                      qEnvironmentVariable("VELLACOR_BROWSER", QStringLiteral("xdg-open \"%1\""))
                          .replace(QStringLiteral("%1"), url) +
                      QStringLiteral("' ") + failure),
                  !failure.isEmpty())
            << logged.toStdString();
    }
    EXPECT_EQ(storeLogLines(), 1) << log().toStdString();
    EXPECT_TRUE(QFileInfo(cRegistry::StoreFileName()).isDir());
}

} // namespace
