/*
 * Runs the program's start, Main, in a fresh program folder against a FedServer on a free port,
 * and checks what the start shows, asks, logs and opens. Each test writes the INI that points the
 * program at that server and, where it needs them, the two databases. Prompts go through
 * MsgBoxService, which records them and hands out the answers queued before the question. Modal
 * dialogs (version check, download) are answered by callbacks queued on the event loop before Main
 * is called. EndProcessHook only counts process ends here, so the end of the program can be
 * observed without the test process leaving; TearDown restores the hook and resets the global
 * state the start sets.
 */
#include "app/Shutdown.h"
#include "app/frmVersionCheck.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/avbINIacc.h"
#include "core/cLogFile.h"
#include "db/Schema.h"
#include "db/cDB.h"
#include "events/cPlayerMarks.h"
#include "exchange/Transfer_lib_templates.h"
#include "fedserver/FedServer.h"
#include "model/cMatch.h"
#include "support/DownloadDialogCloser.h"
#include "support/TestHome.h"
#include "ui/LoadResStrings.h"
#include "ui/main/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

using fedserver::FedServer;
using fedserver::VersionCheckConfig;
using fedserver::VersionScenario;

namespace {
// The version check request as FedServer records it; counting its requests tells whether a start
// asked at all.
const QString kVersionPath = QStringLiteral("platform/apps/vellacor/update/versionChecker.asp");

// Queued before Main: the dialog opens inside Main's own work, and its modal loop runs this
// callback. The callback stores the dialog's TypeOfDialog in *seenType and ends the dialog with
// CloseAppButton, so seenType must outlive the call to Main.
void closeNextVersionDialog(int* seenType) {
    QTimer::singleShot(0, [seenType]() {
        auto* dlg = qobject_cast<frmVersionCheck*>(QApplication::activeModalWidget());
        if (!dlg) {
            // No version dialog is modal yet: try again on the next turn of the event loop rather
            // than block it.
            closeNextVersionDialog(seenType);
            return;
        }
        *seenType = dlg->TypeOfDialog;
        dlg->CloseAppButton->click();
    });
}
} // namespace

class StartupTest : public TestHome {
protected:
    void SetUp() override {
        TestHome::SetUp();
        // Port 0 lets the server take a free port; baseUrl() carries it, and writeIni reads it, so
        // the server must be running before writeIni.
        ASSERT_TRUE(server.start(0));
        // The process is not ended; each request to end it is counted instead.
        EndProcessHook = [this]() { ++processEnds; };
        // Every test starts from an INI naming this server; tests that need more keys call
        // writeIni again.
        writeIni(QString());
    }
    void TearDown() override {
        // Ends whatever start a test left running, without asking, before the server and the
        // databases go away.
        EndProgram(false);
        server.stop();
        EndProcessHook = []() { QCoreApplication::exit(0); };
        ReleaseDB();
        ResetCurrentMatch();
        ResetPlayerMarkList();
        Vellacor_lib::ResetOptions();
        ResetIniFile();
        // These globals are set by the command line and by the language and outlive a test, so
        // they are reset here.
        VirtualMode = false;
        LanguageSuffix.clear();
        LogFile().Name.clear();
        TestHome::TearDown();
    }
    void writeIni(const QString& extra) {
        // The extra text lands in [System] before [GameTime], so it must end in CRLF itself, as
        // "OmitVersionCheck=1\r\n" does, or its last key would run into the section header.
        writeBytes(
            "Vellacor.INI",
            ("[System]\r\nVellacorDomain=" + server.baseUrl() + "\r\n" + extra + "[GameTime]\r\n").toUtf8());
        ResetIniFile();
    }
    void createDatabases(SchemaVariant variant) {
        CreateVellacorDb(path("Vellacor.db"), variant);
        CreateSpielerDb(path("Spieler.db"), variant);
    }
    void useScenario(VersionScenario s) {
        auto c = server.config();
        c.versionCheck = VersionCheckConfig::forScenario(s);
        server.setConfig(c);
    }
    QStringList logLines() const {
        // The log's lines end in CRLF; the empty piece after the last line end, and any other
        // empty line, is dropped.
        QStringList lines = QString::fromUtf8(readBytes("vellacor.log")).split(QStringLiteral("\r\n"));
        lines.removeAll(QString());
        return lines;
    }
    // The texts of the log lines, without version, user and time.
    QStringList logTexts() const {
        QStringList out;
        for (const QString& l : logLines())
            out << l.section(QStringLiteral(", "), 3);
        return out;
    }

    FedServer server;
    int processEnds = 0;
};

TEST_F(StartupTest, FullStartShowsTheMainWindowAndAsksNothing) {
    createDatabases(FullSchema());
    // A player mark is present before the start; the upload tests show that a database without any
    // makes the start offer a download.
    PlayerMarkList().Add(1, QStringLiteral("Verletzt"), QStringLiteral("V"), true);
    ASSERT_TRUE(Main({}));
    ASSERT_NE(MainForm, nullptr);
    EXPECT_TRUE(MainForm->isVisible());
    // The caption is completed at the window's first paint.
    QCoreApplication::processEvents();
    EXPECT_TRUE(MainForm->windowTitle().startsWith(LoadResString(10002)));
    EXPECT_TRUE(MainForm->windowTitle().contains(server.baseUrl()));
    EXPECT_TRUE(MsgBoxService::shown().isEmpty()) << MsgBoxService::shownPrompts().join("|").toStdString();
    // Exactly one request: the start checks the version once.
    EXPECT_EQ(server.requestsTo(kVersionPath).size(), 1u);
    // The first paint sets the clock up for no game, which leaves the program idle.
    EXPECT_EQ(AppState, 5);
    EXPECT_FALSE(DB().sDBName.isEmpty());
    const QStringList texts = logTexts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.first().startsWith(QStringLiteral("Start on Linux ")));
    EXPECT_FALSE(StyleStopChanged.isEmpty());
    // The stop style name is resource 2816 in upper case with "Changed" appended.
    EXPECT_EQ(StyleStopChanged, LoadResString(2816).toUpper() + QStringLiteral("Changed"));

    // Shut-down asks first; No leaves everything as it was.
    MsgBoxService::queueAnswer(vbNo);
    EXPECT_FALSE(EndProgram(true));
    EXPECT_NE(MainForm, nullptr);
    EXPECT_EQ(processEnds, 0);
    MsgBoxService::queueAnswer(vbYes);
    EXPECT_TRUE(EndProgram(true));
    EXPECT_EQ(MainForm, nullptr);
    EXPECT_EQ(processEnds, 1);
    EXPECT_TRUE(DB().sDBName.isEmpty()) << "the database is closed";
    EXPECT_EQ(logTexts().last(), QStringLiteral("...Ende"));
}

TEST_F(StartupTest, OldSeasonDatabaseAsksThreeTimesForADownload) {
    createDatabases(OldSeasonSchema());
    // The closer counts in closed how often the download dialog was opened and closed during the
    // start.
    DownloadDialogCloser dialogs;
    ASSERT_TRUE(Main({}));
    // Three copies of prompt 10652; order and count of the shown prompts must match exactly.
    const QStringList expected(3, LoadResString(10652));
    EXPECT_EQ(MsgBoxService::shownPrompts(), expected);
    for (const auto& shown : MsgBoxService::shown())
        EXPECT_EQ(shown.title, LoadResString(10653));
    EXPECT_EQ(dialogs.closed, 3) << "the download dialog is opened once for each";
}

TEST_F(StartupTest, RefusedVersionCheckEndsWithoutQuestionOrDatabase) {
    createDatabases(FullSchema());
    const VersionScenario scenarios[] = {VersionScenario::UpdateRequired, VersionScenario::Nonsense};
    for (VersionScenario s : scenarios) {
        useScenario(s);
        // Reset for each scenario, since the same test runs the start twice.
        processEnds = 0;
        MsgBoxService::clear();
        int type = 0;
        closeNextVersionDialog(&type);
        EXPECT_FALSE(Main({}));
        // UpdateRequired shows dialog type 1, a nonsense reply type 4.
        EXPECT_EQ(type, s == VersionScenario::UpdateRequired ? 1 : 4);
        EXPECT_TRUE(ProgramEnded);
        EXPECT_EQ(processEnds, 1);
        EXPECT_EQ(MainForm, nullptr);
        EXPECT_TRUE(DB().sDBName.isEmpty());
        // Resource 5000 is the question that follows 5112 when the exit command is confirmed; a
        // refused check ends without it.
        EXPECT_FALSE(MsgBoxService::shownPrompts().contains(LoadResString(5000)));
        EXPECT_EQ(logTexts().last(), QStringLiteral("...Ende"));
    }
}

TEST_F(StartupTest, ServerDownEndsTheProgram) {
    createDatabases(FullSchema());
    // Stopped after writeIni: the INI still names the server's port, but nothing answers there,
    // and the check fails with type 4.
    server.stop();
    int type = 0;
    closeNextVersionDialog(&type);
    EXPECT_FALSE(Main({}));
    EXPECT_EQ(type, 4);
    EXPECT_EQ(processEnds, 1);
}

TEST_F(StartupTest, OmitVersionCheckOnlyInAdministratorMode) {
    createDatabases(FullSchema());
    PlayerMarkList().Add(1, QStringLiteral("Verletzt"), QStringLiteral("V"), true);
    writeIni(QStringLiteral("OmitVersionCheck=1\r\n"));

    // This switch sets AdminMode (see CommandLineSwitchesAreCaseInsensitiveSubstrings); with it,
    // OmitVersionCheck=1 skips the request and prompt 10636 is shown instead.
    ASSERT_TRUE(Main({QStringLiteral("--W5LNEK5V")}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Vellacor_lib::AdminMode);
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{LoadResString(10636)});
    EXPECT_TRUE(server.requestsTo(kVersionPath).empty());
    EXPECT_TRUE(MainForm->windowTitle().contains(LoadResString(100)));
    // Ended without asking, so that the second start begins with no program running.
    EndProgram(false);

    MsgBoxService::clear();
    // Same INI without the switch: the key has no effect and the request is made.
    ASSERT_TRUE(Main({}));
    EXPECT_FALSE(Vellacor_lib::AdminMode);
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
    EXPECT_EQ(server.requestsTo(kVersionPath).size(), 1u);
}

TEST_F(StartupTest, CommandLineSwitchesAreCaseInsensitiveSubstrings) {
    const struct {
        const char* args;
        bool admin, virt;
    } cases[] = {{"", false, false},
                 {"SUPERVIRTUALMODE", false, true},
                 {"x w5LNek5vy", true, false},
                 {"virtual w5lnek5v", true, true}};
    for (const auto& c : cases) {
        // Each call sets both globals from the whole string: "" gives false for both, so no case
        // leans on the one before. "x w5LNek5vy" still turns admin on, because the switch is found
        // inside a longer word and in any case.
        ReadCommandLine(QString::fromLatin1(c.args));
        EXPECT_EQ(Vellacor_lib::AdminMode, c.admin) << c.args;
        EXPECT_EQ(VirtualMode, c.virt) << c.args;
    }
}

TEST_F(StartupTest, ExitCommandAsksAboutAnOpenGame) {
    createDatabases(FullSchema());
    PlayerMarkList().Add(1, QStringLiteral("Verletzt"), QStringLiteral("V"), true);
    ASSERT_TRUE(Main({}));
    ASSERT_NE(MainForm, nullptr);
    // Number 42 with status 5 makes the match an open game, which the exit command asks about
    // first (5112).
    CurrentMatch().setNr(42);
    CurrentMatch().setStatus(5);
    MsgBoxService::clear();
    MsgBoxService::queueAnswer(vbNo);
    MainForm->close(); // the user closes the window: it becomes the exit command
    EXPECT_NE(MainForm, nullptr);
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{LoadResString(5112)});
    // The question's second button is the default one.
    EXPECT_EQ(MsgBoxService::shown().first().buttons & vbDefaultButton2, vbDefaultButton2);

    MsgBoxService::clear();
    MsgBoxService::queueAnswer(vbYes);
    // Two answers for two questions: the open game (5112), then the end of the program (5000).
    MsgBoxService::queueAnswer(vbYes);
    // Item 18 of the file menu is the exit command; its text is resource 1012 (see
    // MainWindowMenusAreLocalised).
    MainForm->mnuFile_Click(18);
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList({LoadResString(5112), LoadResString(5000)}));
    EXPECT_EQ(MainForm, nullptr);
    EXPECT_EQ(processEnds, 1);
}

TEST_F(StartupTest, FrenchLocaleGivesAFrenchCaption) {
    createDatabases(FullSchema());
    PlayerMarkList().Add(1, QStringLiteral("Blessé"), QStringLiteral("B"), true);
    // LC_ALL is changed only around the start and restored before the first ASSERT, so a failing
    // test cannot leave French to the tests after it; ResetResourceLanguage is called on both
    // sides of the change.
    const QByteArray oldAll = qgetenv("LC_ALL");
    qputenv("LC_ALL", "fr_FR.UTF-8");
    ResetResourceLanguage();
    const bool started = Main({});
    QCoreApplication::processEvents();
    // Read before restoring the locale; MainForm is null if the start failed.
    const QString caption = MainForm ? MainForm->windowTitle() : QString();
    if (oldAll.isEmpty())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", oldAll);
    ResetResourceLanguage();
    ASSERT_TRUE(started);
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Client Vellacor  -  "))) << caption.toStdString();
    EXPECT_TRUE(caption.contains(QStringLiteral("Plateforme LIVE"))) << caption.toStdString();
    EXPECT_EQ(LanguageSuffix, QStringLiteral("F"));
}

TEST_F(StartupTest, MainWindowMenusAreLocalised) {
    createDatabases(FullSchema());
    PlayerMarkList().Add(1, QStringLiteral("Verletzt"), QStringLiteral("V"), true);
    ASSERT_TRUE(Main({}));
    EXPECT_EQ(MainForm->mnuMain[0]->title(), LoadResString(1000));
    EXPECT_EQ(MainForm->mnuFile[18]->text(), LoadResString(1012));
    EXPECT_EQ(MainForm->mnuHelpAbout->text(), LoadResString(1027));
    EXPECT_FALSE(logTexts().join("|").contains(QStringLiteral("LoadResStrings")))
        << logTexts().join("\n").toStdString();
}

// The upload page's templates at start-up: the shipped ones where the transfer folder lacks them.
using UploadRowsStartupTest = StartupTest;

TEST_F(UploadRowsStartupTest, AFreshFolderGetsTheSevenTemplates) {
    createDatabases(FullSchema());
    // The transfer folder is absent beforehand, so every template found afterwards was written by
    // the start.
    ASSERT_FALSE(QFileInfo::exists(path("transfer")));
    // The demo database has no player marks: the start offers the download, which is closed here.
    DownloadDialogCloser dialogs;
    ASSERT_TRUE(Main({}));
    for (const QString& name : Transfer_lib::TemplateNames())
        EXPECT_EQ(readBytes("transfer/" + name), Transfer_lib::ShippedTemplate(name)) << name.toStdString();
}

TEST_F(UploadRowsStartupTest, TheScorersChangedPageTemplateIsKept) {
    createDatabases(FullSchema());
    const QByteArray own =
        "<html>\r\n<form action=\"[--UPDATE_URL--]\">eigene Seite, mit Komma</form>\r\n</html>\r\n";
    // A scorer's own transfer.rtt must survive the start byte for byte, while the missing Tore.rtt
    // gets the shipped text.
    writeBytes("transfer/transfer.rtt", own);
    DownloadDialogCloser dialogs;
    ASSERT_TRUE(Main({}));
    EXPECT_EQ(readBytes("transfer/transfer.rtt"), own);
    EXPECT_EQ(readBytes("transfer/Tore.rtt"), Transfer_lib::ShippedTemplate("Tore.rtt"));
}
