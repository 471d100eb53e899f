// The download dialog: its boxes and their rules, and a download from the Extras menu through the stand-in
// server that swaps the databases and loads the typed game from the new data.
#include "core/Localisation.h"
#include "exchange/Vellacor_lib_games.h"
#include "fedserver/FedServer.h"
#include "model/cClasses.h"
#include "ui/exchange/frmDownload.h"
#include "ui/main/MainWindowFixture.h"
#include "ui/widgets/MultiColumnCombo.h"
#include "ui/widgets/MultiColumnList.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

class DownloadDialogTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The lists of an earlier test's database are read again from this one.
        ResetClassList();
        // A fatal assertion in SetUp ends the test before any dialog talks to an unstarted server.
        ASSERT_TRUE(server.start(0));
        fedserver::FedServerConfig c = server.config();
        // The seed and the minute-cut clock go into the server's database download settings.
        // Cutting the time to hours and minutes drops seconds and milliseconds, so 14:37:52.310
        // becomes 14:37:00 and the ISO text ends in "T14:37:00".
        c.databaseDownload.seed = qint64(kDemoSeed);
        QDateTime now = Now();
        now.setTime(QTime(now.time().hour(), now.time().minute()));
        c.databaseDownload.now = now.toString(Qt::ISODate);
        server.setConfig(c);
        // The dialog's requests go to VellacorDomain, so from here on they reach this test's
        // server.
        Vellacor_lib::VellacorDomain = server.baseUrl();
    }
    void TearDown() override {
        server.stop();
        // DownloadAll is a global that the first test sets to true on its admin pass.
        Vellacor_lib::DownloadAll = false;
        MainWindowTest::TearDown();
    }
    // Only the games scenario changes; the seed and clock set in SetUp stay in the config.
    void scenario(fedserver::DatabaseScenario games) {
        fedserver::FedServerConfig c = server.config();
        c.databaseDownload.games = games;
        server.setConfig(c);
    }

    fedserver::FedServer server;
};

TEST_F(DownloadDialogTest, BoxesStartWithTodayTheClassesAndThePseudoClasses) {
    const QString today = Now().date().toString(QStringLiteral("dd.MM.yyyy"));
    // Each pass sets both globals before it builds a new dialog, so the second pass sees admin
    // mode with DownloadAll on.
    for (bool admin : {false, true}) {
        Vellacor_lib::AdminMode = admin;
        Vellacor_lib::DownloadAll = admin;
        frmDownload dialog(nullptr);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Download"));
        EXPECT_EQ(dialog.txtVon->text(), today);
        EXPECT_EQ(dialog.txtBis->text(), today);
        EXPECT_EQ(dialog.txtBis->isEnabled(), admin);
        // The dialog is never shown, so isVisibleTo tells whether the check box would show, which
        // isVisible alone could not.
        EXPECT_EQ(dialog.chkDownloadAll->isVisibleTo(&dialog), admin);
        EXPECT_FALSE(dialog.AniGif1->isVisibleTo(&dialog));
        EXPECT_TRUE(dialog.cmdDownload->isDefault());
        EXPECT_EQ(dialog.lblZeit0->text(), LoadResString(1094));
        EXPECT_EQ(dialog.cmdDownload->text(), LoadResString(1093));
        MultiColumnList* rows = dialog.cboLiga->list();
        const qint32 classes = ClassList().Count();
        ASSERT_GT(classes, 0);
        // The classes come first and four pseudo rows follow. With 10 classes, rows 0 to 9 are
        // classes and rows 10 to 13 are the pseudo rows.
        ASSERT_EQ(rows->rows(), classes + 4);
        EXPECT_EQ(dialog.cboLiga->text(), ClassList().Item(1)->Name);
        // Each pair gives the column 1 value and the resource number of the column 0 text for one
        // pseudo row, in row order.
        const int pseudo[][2] = {{600, 10631}, {750, 10566}, {800, 10534}, {900, 10535}};
        for (int i = 0; i < 4; ++i) {
            dialog.cboLiga->setCurrentRow(classes + i);
            EXPECT_EQ(dialog.cboLiga->columnText(0), LoadResString(pseudo[i][1]));
            EXPECT_EQ(dialog.cboLiga->columnText(1), QString::number(pseudo[i][0]));
        }
    }
}

TEST_F(DownloadDialogTest, FromDateLeagueAndAllLeaguesFollowTheirRules) {
    frmDownload dialog(nullptr);
    dialog.show();
    dialog.activateWindow();
    // Focus changes, and with them the boxes' leave handling, need an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const QString today = Now().date().toString(QStringLiteral("dd.MM.yyyy"));
    // A from-date that is no date: the message, today, and the to-date follows.
    dialog.txtVon->setFocus();
    QTRY_VERIFY(dialog.txtVon->hasFocus());
    dialog.txtVon->setText(QStringLiteral("31.02.2024"));
    dialog.cboLiga->setFocus();
    QTRY_VERIFY(!dialog.txtVon->hasFocus());
    // Exactly one prompt is shown, and the from-date is reset to today.
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{LoadResString(10579)});
    EXPECT_EQ(dialog.txtVon->text(), today);
    dialog.txtVon->setFocus();
    QTRY_VERIFY(dialog.txtVon->hasFocus());
    dialog.txtVon->setText(QStringLiteral("01.09.2024"));
    dialog.cboLiga->setFocus();
    QTRY_VERIFY(!dialog.txtVon->hasFocus());
    // A valid from-date is copied into the to-date when the box is left.
    EXPECT_EQ(dialog.txtBis->text(), QStringLiteral("01.09.2024"));

    // The league box takes the first row that begins with the typed text, in any case.
    dialog.cboLiga->setText(QStringLiteral("fre"));
    dialog.txtVon->setFocus();
    QTRY_VERIFY(!dialog.cboLiga->hasFocus());
    EXPECT_EQ(dialog.cboLiga->text(), LoadResString(10535));
    // The match lands on the last pseudo row, the one whose value column holds 900, and a matched
    // league leaves the download enabled.
    EXPECT_EQ(dialog.cboLiga->columnText(1), QStringLiteral("900"));
    EXPECT_TRUE(dialog.cmdDownload->isEnabled());
    dialog.cboLiga->setFocus();
    QTRY_VERIFY(dialog.cboLiga->hasFocus());
    dialog.cboLiga->setText(QStringLiteral("zzz"));
    dialog.txtVon->setFocus();
    // With no row that matches "zzz", the focus stays in the league box and the download is turned
    // off.
    QTRY_VERIFY(dialog.cboLiga->hasFocus());
    EXPECT_FALSE(dialog.cmdDownload->isEnabled());
    // All leagues: the league box is off and the download possible.
    dialog.chkDownloadAll->click();
    EXPECT_TRUE(dialog.chkDownloadAll->isChecked());
    EXPECT_FALSE(dialog.cboLiga->isEnabled());
    EXPECT_TRUE(dialog.cmdDownload->isEnabled());
}

// Loads the first game of today, by Nr, from the demo database. It marks the game's stadium in
// memory and then runs the download twice through the first Extras entry: first against a server
// error, then against generated data.
TEST_F(DownloadDialogTest, ExtrasMenuDownloadsAndLoadsTheTypedGameFromTheNewData) {
    openWindow();
    // The ISO date "yyyy-MM-dd" has the same ten characters that substr(Anfang, 1, 10) compares.
    const QString today = Now().date().toString(Qt::ISODate);
    const QString code =
        openDemo()
            ->value(QStringLiteral("SELECT Leitzahl FROM tbSpiel WHERE substr(Anfang, 1, 10) = '%1' "
                                   "ORDER BY Nr")
                        .arg(today))
            .toString();
    ASSERT_FALSE(code.isEmpty()) << "the demo has games today";
    form->mskSpielnummer->setText(code);
    // The handler is called directly to load the typed game without a real focus change.
    form->mskSpielnummer_LostFocus();
    ASSERT_EQ(CurrentMatch().Leitzahl(), code);
    // Loading a game reads the INI file again.
    Vellacor_lib::VellacorDomain = server.baseUrl();
    const qint32 nr = CurrentMatch().Nr();
    // The stadium is changed only in the held match, as a marker to find where it is written.
    CurrentMatch().setStadion(QStringLiteral("Halle vor dem Download"));
    const StepRecorder steps;
    // Starting from false lets the last check show that the successful download sets it.
    Vellacor_lib::PlayerPermissionsReliable = false;

    // A failing download first: the dialog stays open with its button enabled.
    scenario(fedserver::DatabaseScenario::ServerError);
    bool failedShown = false;
    WhenModal<frmDownload>([&](frmDownload* d) {
        d->cmdDownload->click();
        // The check runs right after the click, while the dialog is still modal. The reject then
        // closes it so that trigger returns.
        failedShown = d->isVisible() && d->cmdDownload->isEnabled() && d->isEnabled();
        d->reject();
    });
    form->mnuExtras[0]->trigger();
    EXPECT_TRUE(failedShown);
    EXPECT_EQ(MsgBoxService::shownPrompts().last(), LoadResString(5100));
    // A failed download loads no game.
    EXPECT_EQ(steps.count(QStringLiteral("Load")), 0);

    // The good one: the played games of other days hold local data that today's download lacks.
    scenario(fedserver::DatabaseScenario::Generated);
    MsgBoxService::clear();
    // The queued yes answers the prompt that is checked below.
    MsgBoxService::queueAnswer(vbYes);
    bool hidden = false;
    WhenModal<frmDownload>([&](frmDownload* d) {
        d->cmdDownload->click();
        // A successful download closes the dialog.
        hidden = !d->isVisible();
    });
    form->mnuExtras[0]->trigger();
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(MsgBoxService::shownPrompts().contains(LoadResString(5114)))
        << MsgBoxService::shownPrompts().join("\n").toStdString();
    EXPECT_EQ(steps.count(QStringLiteral("Load")), 1);
    EXPECT_EQ(CurrentMatch().Leitzahl(), code) << MsgBoxService::shownPrompts().join("\n").toStdString();
    EXPECT_EQ(form->mnLastLeitzahl, code.toDouble());
    EXPECT_TRUE(Vellacor_lib::PlayerPermissionsReliable);
    // The held match went into the archived data, never into the new.
    const QStringList archive =
        QDir(path(QStringLiteral("Archiv"))).entryList({QStringLiteral("Vellacor-*.db")});
    // The download leaves exactly one archived database file.
    ASSERT_EQ(archive.size(), 1);
    ScopedDb kept(path(QStringLiteral("Archiv/") + archive.first()));
    EXPECT_EQ(kept.value(QStringLiteral("SELECT Stadion FROM tbSpiel WHERE Nr = %1").arg(nr)).toString(),
              QStringLiteral("Halle vor dem Download"));
    // The new database holds no trace of the marker, and every game in it starts today.
    EXPECT_EQ(openDemo()->count(
                  QStringLiteral("SELECT COUNT(*) FROM tbSpiel WHERE Stadion = 'Halle vor dem Download'")),
              0);
    EXPECT_EQ(
        openDemo()->count(
            QStringLiteral("SELECT COUNT(*) FROM tbSpiel WHERE substr(Anfang, 1, 10) <> '%1'").arg(today)),
        0);
}
