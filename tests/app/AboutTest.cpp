/*
 * Checks the about dialog, the splash screen and the two-button dialog against a real SQLite club
 * table and INI file. The fixture adds four clubs through a connection of its own, names club 10
 * in the INI file, reads the options and opens the program's database. Each test then loads a
 * frmAbout, fills its club list with InitClubCombo, and looks at the list, at
 * Vellacor_lib::ClubCode and at the INI text that OK or Escape writes. TearDown releases the
 * database before the options and the INI state are reset.
 */
#include "app/frmAbout.h"
#include "app/frmDialog.h"
#include "app/frmSplash.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/avbINIacc.h"
#include "core/cLogFile.h"
#include "db/Schema.h"
#include "db/Vellacor_lib_db.h"
#include "db/cDB.h"
#include "support/TestHome.h"
#include "ui/FormHelpers.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <tuple>

class AboutTest : public TestHome {
protected:
    void SetUp() override {
        TestHome::SetUp();
        CreateVellacorDb(path("Vellacor.db"));
        CreateSpielerDb(path("Spieler.db"));
        {
            // The connection and its query live only in this block, so that removeDatabase below
            // finds none of them still in use, which Qt warns about otherwise.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("about-test"));
            db.setDatabaseName(path("Vellacor.db"));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            // Four clubs: two in use, one marked deleted (Del=1) and one without a name, which the
            // list shows as an empty entry.
            ASSERT_TRUE(q.exec("INSERT INTO tbClub (Nr, Name, Del) VALUES (10, 'Zug Eagles', 0), "
                               "(20, 'Aarau Bears', 0), (30, 'Gone Club', 1), (40, NULL, 0)"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("about-test"));
        writeBytes("Vellacor.INI", "[System]\r\nClubCode=10\r\n");
        ResetIniFile();
        Vellacor_lib::ReadIniOptions();
        Vellacor_lib::OpenDB();
    }
    void TearDown() override {
        ReleaseDB();
        Vellacor_lib::ResetOptions();
        ResetIniFile();
        TestHome::TearDown();
    }
    QString iniText() const { return QString::fromUtf8(readBytes("Vellacor.INI")); }
};

// The list is in name order with the nameless club first ("", "Aarau Bears", "Zug Eagles"); club
// 30 is left out and club 10 from the INI file is chosen.
TEST_F(AboutTest, ClubListSkipsDeletedClubsAndSelectsTheCurrentOne) {
    frmAbout about;
    about.Form_Load();
    about.InitClubCombo();
    QStringList names;
    for (int i = 0; i < about.cboClub->count(); ++i)
        names << about.cboClub->itemText(i);
    EXPECT_EQ(names, QStringList({"", "Aarau Bears", "Zug Eagles"}));
    EXPECT_EQ(about.cboClub->currentText(), QStringLiteral("Zug Eagles"));
    EXPECT_EQ(about.windowTitle(), LoadResString(1064));

    Vellacor_lib::ClubCode = 30; // deleted: not listed, nothing shown
    about.InitClubCombo();
    EXPECT_EQ(about.cboClub->currentIndex(), -1);
    // Club 0 matches no row either, so nothing is chosen; OK then keeps 0 and writes it to the INI
    // file.
    Vellacor_lib::ClubCode = 0;
    about.InitClubCombo();
    EXPECT_EQ(about.cboClub->currentIndex(), -1);
    about.cmdOK_Click();
    EXPECT_EQ(Vellacor_lib::ClubCode, 0);
    EXPECT_TRUE(iniText().contains(QStringLiteral("ClubCode=0")));
}

TEST_F(AboutTest, TheChosenClubIsTheOneWithTheNumberNotTheName) {
    // A second club of the same name, and the club without a name: each is chosen by its own number, so that
    // OK keeps the club setting as it was.
    ASSERT_TRUE(
        DB().ExeSQL(QStringLiteral("INSERT INTO tbClub (Nr, Name, Del) VALUES (50, 'Zug Eagles', 0)")));
    // Club 50 shares its name with club 10 and club 40 has none, so the list's item data, not its
    // text, must pick each.
    for (const qint32 club : {10, 50, 40}) {
        Vellacor_lib::ClubCode = club;
        frmAbout about;
        about.Form_Load();
        about.InitClubCombo();
        // Stops the case before currentData is read from an index of -1.
        ASSERT_GE(about.cboClub->currentIndex(), 0) << club;
        EXPECT_EQ(about.cboClub->currentData().toInt(), club);
        about.cmdOK_Click();
        EXPECT_EQ(Vellacor_lib::ClubCode, club);
        EXPECT_TRUE(iniText().contains(QStringLiteral("ClubCode=%1").arg(club)));
    }
}

TEST_F(AboutTest, AClubListThatStopsPartWayKeepsItsRowsAndShowsNoOtherClub) {
    // A club number that is no number stops the reading at its row ("Bad Club" stands after "Aarau Bears").
    ASSERT_TRUE(
        DB().ExeSQL(QStringLiteral("INSERT INTO tbClub (Nr, Name, Del) VALUES ('x', 'Bad Club', 0)")));
    const struct {
        qint32 club;
        const char* shown; // "" for none
    } cases[] = {{20, "Aarau Bears"}, {10, ""}, {0, ""}};
    // In name order the reading yields "" (club 40) and "Aarau Bears" (club 20), then stops at the
    // row numbered 'x', so club 10 is never listed and its case shows nothing.
    for (const auto& c : cases) {
        Vellacor_lib::ClubCode = c.club;
        frmAbout about;
        about.InitClubCombo();
        EXPECT_EQ(about.cboClub->count(), 2) << c.club;
        EXPECT_EQ(about.cboClub->currentIndex() < 0 ? QString() : about.cboClub->currentText(),
                  QLatin1String(c.shown))
            << c.club;
        // The form itself does not throw: it logs the failure under its own name.
        EXPECT_TRUE(
            QString::fromUtf8(readBytes("vellacor.log")).contains(QStringLiteral("frmAbout: InitClubCombo")));

        // The shared filling passes the failure on with the same rows and choice.
        QComboBox list;
        EXPECT_THROW(FillClubList(&list, c.club), std::exception);
        EXPECT_EQ(list.count(), 2);
        EXPECT_EQ(list.currentIndex(), about.cboClub->currentIndex()) << c.club;
    }
}

TEST_F(AboutTest, OkAndEscapeSaveTheClubTheCloseBoxDoesNot) {
    {
        frmAbout about;
        about.Form_Load();
        about.InitClubCombo();
        about.cboClub->setCurrentIndex(about.cboClub->findText(QStringLiteral("Aarau Bears")));
        about.reject(); // the close box
        EXPECT_EQ(Vellacor_lib::ClubCode, 10);
        EXPECT_TRUE(iniText().contains(QStringLiteral("ClubCode=10")));
    }
    frmAbout about;
    about.Form_Load();
    about.InitClubCombo();
    about.cboClub->setCurrentIndex(about.cboClub->findText(QStringLiteral("Aarau Bears")));
    // Escape, unlike the close box, saves the chosen club: ClubCode becomes 20 and is written.
    about.show();
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_EQ(Vellacor_lib::ClubCode, 20);
    EXPECT_TRUE(iniText().contains(QStringLiteral("ClubCode=20")));
}

TEST_F(AboutTest, AboutAndSplashShowVersionEditionAndCopyrightYear) {
    CurrentYear = 2027;
    for (const bool virtualMode : {false, true}) {
        VirtualMode = virtualMode;
        const QString edition =
            virtualMode ? QStringLiteral("Virtual Version") : QStringLiteral("International Version");
        frmAbout about;
        about.Form_Load();
        frmSplash splash;
        splash.Form_Load();
        for (const auto& [version, shownEdition, copyright] :
             {std::tuple{about.lblVersion, about.Label3, about.lblDescription1},
              std::tuple{splash.lblVersion, splash.Label3, splash.lblCopyright}}) {
            EXPECT_EQ(version->text(), Vellacor_lib::GetAppVersion());
            EXPECT_EQ(shownEdition->text(), edition);
            EXPECT_EQ(copyright->text(), LoadResString(10005).replace(QStringLiteral("{0}"), "2027"));
        }
    }
    // Both globals are put back so that later tests do not inherit them.
    VirtualMode = false;
    CurrentYear = 0;
}

TEST_F(AboutTest, SystemInformationWithoutProgramSaysSo) {
    frmAbout about;
    about.StartSysInfo();
    // The prompt is checked only when StartSysInfo started no program, so the test holds whichever
    // way StartSysInfo goes.
    if (DesktopService::startedPrograms().isEmpty())
        EXPECT_EQ(MsgBoxService::shownPrompts(),
                  QStringList{QStringLiteral("Systeminformationsprogramm zur Zeit nicht verfügbar.")});
}

TEST_F(AboutTest, TwoButtonDialogTellsTheAnswer) {
    const struct {
        const char* button;
        int expected;
    } cases[] = {{"btnOne", 1}, {"btnTwo", 2}, {"", 0}};
    for (const auto& c : cases) {
        frmDialog dlg;
        dlg.Form_Load();
        // An empty button name stands for closing the dialog, which leaves BtnClicked at 0.
        if (*c.button)
            dlg.findChild<QPushButton*>(c.button)->click();
        else
            dlg.reject();
        EXPECT_EQ(dlg.BtnClicked, c.expected) << c.button;
    }
}
