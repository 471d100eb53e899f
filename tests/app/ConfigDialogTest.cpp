/*
 * Drives the configuration dialog frmConfig through its pages and checks the INI file it writes,
 * the enabling rules between its game-time options, and its install buttons, which ask two local
 * FedServer instances for their versions. The fixture starts both servers on free ports, points
 * frmConfig's class-wide live and test bases at them, fills a club table, opens the database with
 * no INI file present, and replaces the end of the process by a counter. Most tests open the
 * dialog with openDialog, change controls as a user would, press OK or leave another way, then
 * read the INI file back through iniEntries or iniValue. The last tests go through the main
 * window, whose ShowConfig shows the dialog modally, so helpers act on it from timers inside that
 * modal loop.
 */
#include "app/Shutdown.h"
#include "app/frmConfig.h"
#include "app/frmSplash.h"
#include "core/LocaleEnv.h"
#include "core/Localisation.h"
#include "core/Settings.h"
#include "core/VbError.h"
#include "core/avbINIacc.h"
#include "core/cLogFile.h"
#include "db/Schema.h"
#include "db/Vellacor_lib_db.h"
#include "db/cDB.h"
#include "fedserver/FedServer.h"
#include "support/DemoDb.h"
#include "support/TestHome.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

using fedserver::FedServer;
using fedserver::FedServerConfig;
using fedserver::VersionCheckConfig;
using fedserver::VersionScenario;

namespace {

// The game-time address the dialog writes while the test system is off.
const QString kGameTimeUrl = Vellacor_lib::DataHostBase + Vellacor_lib::GameTimeServicePath;

// The control's own Enabled, whatever the state of the page it stands on.
bool enabled(const QWidget* w) {
    // isEnabledTo with the direct parent looks only at the control's own flag, so a control on a
    // page that is not current still counts as enabled.
    return w->isEnabledTo(w->parentWidget());
}

// Index of the first checked option, or -1 when none is, as when the settings match no preset.
int chosen(const QList<QRadioButton*>& options) {
    for (int i = 0; i < options.size(); ++i)
        if (options[i]->isChecked())
            return i;
    return -1;
}

// Runs `act` on the configuration dialog once it is shown modally.
void whenConfigShown(const std::function<void(frmConfig*)>& act) {
    // A zero-delay timer fires once the caller enters an event loop, here the dialog's modal loop;
    // until a frmConfig is the active modal widget it re-arms itself.
    QTimer::singleShot(0, [act]() {
        auto* dlg = qobject_cast<frmConfig*>(QApplication::activeModalWidget());
        if (!dlg) {
            whenConfigShown(act);
            return;
        }
        act(dlg);
    });
}

// While it lives, closes any configuration dialog that is shown modally, and remembers that one was.
struct ConfigDialogGuard {
    // Every 10 ms while an event loop runs, any modal frmConfig is rejected and noted, so that a
    // test expecting no dialog does not stay in its modal loop.
    ConfigDialogGuard() {
        QObject::connect(&timer, &QTimer::timeout, [this]() {
            if (auto* d = qobject_cast<frmConfig*>(QApplication::activeModalWidget())) {
                shown = true;
                d->reject();
            }
        });
        timer.start(10);
    }
    QTimer timer;
    bool shown = false;
};

} // namespace

class ConfigDialogTest : public TestHome {
protected:
    void SetUp() override {
        TestHome::SetUp();
        // Port 0 lets each server take a free port; the dialog's base addresses are then taken
        // from baseUrl.
        ASSERT_TRUE(live.start(0));
        ASSERT_TRUE(test.start(0));
        frmConfig::LiveServerBase = live.baseUrl();
        frmConfig::TestServerBase = test.baseUrl();
        CreateVellacorDb(path("Vellacor.db"));
        CreateSpielerDb(path("Spieler.db"));
        {
            ScopedDb db(path("Vellacor.db"));
            // Clubs 10 and 20 are in use and 30 is deleted, so the club list offers a known choice
            // such as "Aarau Bears" for 20.
            db.exec(
                "INSERT INTO tbClub (Nr, Name, Del) VALUES (10, 'Zug Eagles', 0), (20, 'Aarau Bears', 0), "
                "(30, 'Gone Club', 1)");
        }
        // No INI file is written here: tests start from an absent file, which the cancel test
        // checks stays absent.
        ResetIniFile();
        Vellacor_lib::OpenDB();
        // Ending the process only counts, so that OK's restart can be seen without leaving the
        // test run.
        EndProcessHook = [this]() { ++processEnds; };
    }
    void TearDown() override {
        // A test that made a main window and did not end the program has it ended here.
        if (MainForm)
            EndProgram(false);
        EndProcessHook = []() { QCoreApplication::exit(0); };
        live.stop();
        test.stop();
        // The class-wide bases outlive the fixture, so they are set back to the program's own
        // defaults.
        frmConfig::LiveServerBase = Vellacor_lib::DefaultVellacorDomain;
        frmConfig::TestServerBase = Vellacor_lib::TestVellacorDomain;
        ReleaseDB();
        Vellacor_lib::ResetOptions();
        ResetIniFile();
        TestHome::TearDown();
    }

    // Writes the INI text and resets the INI state so that the next dialog reads this text.
    void writeIni(const QByteArray& text) {
        writeBytes("Vellacor.INI", text);
        ResetIniFile();
    }
    QByteArray iniBytes() const { return readBytes("Vellacor.INI"); }
    // The INI file's entries in file order, as "Section/Key=Value".
    QStringList iniEntries() const {
        QStringList out;
        QString section;
        // Splitting on LF and trimming removes the CR of CRLF lines; lines before any section get
        // an empty section, as in "/; settings".
        for (QString line : QString::fromUtf8(iniBytes()).split(QLatin1Char('\n'))) {
            line = line.trimmed();
            // mid(1, size - 2) keeps the name between the brackets.
            if (line.startsWith(QLatin1Char('[')))
                section = line.mid(1, line.size() - 2);
            else if (!line.isEmpty())
                out << section + QLatin1Char('/') + line;
        }
        return out;
    }
    // The INI value of one key as written by the dialog.
    QString iniValue(const QString& sectionKey) const {
        for (const QString& e : iniEntries())
            if (e.startsWith(sectionKey + QLatin1Char('=')))
                return e.section(QLatin1Char('='), 1);
        // An absent key gives a marker that makes any comparison with a written value fail
        // visibly.
        return QStringLiteral("<missing>");
    }
    QString log() const { return QString::fromUtf8(readBytes("vellacor.log")); }

    // Replaces only the version-check part of the server's configuration and keeps the rest of it.
    void useScenario(FedServer& server, VersionScenario s) {
        FedServerConfig c = server.config();
        c.versionCheck = VersionCheckConfig::forScenario(s);
        server.setConfig(c);
    }
    // A dialog loaded and shown (which fills it), as the main window shows it.
    std::unique_ptr<frmConfig> openDialog() {
        auto dlg = std::make_unique<frmConfig>();
        dlg->Form_Load();
        dlg->show();
        return dlg;
    }

    FedServer live;
    FedServer test;
    int processEnds = 0;
};

// Without administrator mode the club, link, player and preset fields can be used while the server
// and game-time fields are locked; their filled values must still be written on OK.
TEST_F(ConfigDialogTest, OkWritesEveryKeyInOrderAlsoFromDisabledFields) {
    auto dlg = openDialog();
    EXPECT_EQ(dlg->windowTitle(), LoadResString(10661));
    // Without administrator mode the server and game-time fields are locked; the presets are not.
    for (QWidget* w : std::initializer_list<QWidget*>{
             dlg->txtVellacorDomain, dlg->chkOfflineModus, dlg->optWithGameTime[0],
             dlg->optGameTimeTransferType[2], dlg->txtMaxTimeout, dlg->cboFormat})
        EXPECT_FALSE(enabled(w)) << w->objectName().toStdString();
    for (QWidget* w :
         std::initializer_list<QWidget*>{dlg->cboClub, dlg->txtOwnLinkName, dlg->optOnlyPlaying[0],
                                         dlg->optUsage[3], dlg->chkTest, dlg->txtSliderInterval})
        EXPECT_TRUE(enabled(w)) << w->objectName().toStdString();
    EXPECT_TRUE(dlg->optUsage[0]->isChecked()) << "no game times: the simple preset";

    dlg->cboClub->setCurrentIndex(dlg->cboClub->findText(QStringLiteral("Aarau Bears")));
    dlg->txtRefereeLinkName->setText(QStringLiteral("Schiri"));
    dlg->txtRefereeLinkAddress->setText(QStringLiteral("https://ref.example/signals"));
    dlg->txtOwnLinkName->setText(QStringLiteral("Regeln"));
    dlg->txtOwnLinkAddress->setText(QStringLiteral("https://rules.example/book.pdf"));
    dlg->optOnlyPlaying[0]->click();
    // The presets stand on page 1, which is made current before a preset is clicked, as in each
    // test here.
    dlg->tbsConfig->setCurrentIndex(1);
    dlg->optUsage[3]->click();
    dlg->cmdOK->click();

    // OK closes the dialog and marks that a restart is needed.
    EXPECT_TRUE(dlg->mbRestart);
    EXPECT_FALSE(dlg->isVisible());
    // All 22 keys are written in this order; preset 3 gives Enabled=1, Transfer=2,
    // OnlyGameTimeTransfer=1, GameTimeInputType=1 and ActivateGameTimePerLeague=0, the same as the
    // last row of PresetsSetTheGameTimeOptions.
    const QStringList expected = {
        "System/ClubCode=20",
        "System/VellacorDomain=" + Vellacor_lib::DefaultVellacorDomain,
        "System/VellacorHome=" + Vellacor_lib::DefaultVellacorHome,
        "System/DownloadAll=0",
        "System/OmitVersionCheck=0",
        "System/OfflineModus=0",
        "System/PlayerSelection=2",
        "System/RefereeLinkName=Schiri",
        "System/RefereeLinkAddress=https://ref.example/signals",
        "System/OwnLinkName=Regeln",
        "System/OwnLinkAddress=https://rules.example/book.pdf",
        "GameTime/Enabled=1",
        "GameTime/Transfer=2",
        "GameTime/AutoTransferFormat=XML",
        "GameTime/AutoTransferUrl=" + kGameTimeUrl,
        "GameTime/AutoTransferLogging=0",
        "GameTime/OnlyGameTimeTransfer=1",
        "GameTime/GameTimeInputType=1",
        "GameTime/AutoTransferTimeout=10",
        "GameTime/AutoTransferInterval=5",
        "GameTime/SliderInterval=100",
        "GameTime/ActivateGameTimePerLeague=0",
    };
    EXPECT_EQ(iniEntries(), expected);
    EXPECT_EQ(Vellacor_lib::ClubCode, 20);
    EXPECT_EQ(Vellacor_lib::GetGameTimeUsage(), 3);

    // What was written reads back as the same settings.
    Vellacor_lib::ResetOptions();
    Vellacor_lib::ReadIniOptions();
    EXPECT_EQ(Vellacor_lib::GetGameTimeUsage(), 3);
    EXPECT_EQ(Vellacor_lib::PlayerSelection, 2);
    EXPECT_EQ(Vellacor_lib::OwnLinkName, QStringLiteral("Regeln"));
}

TEST_F(ConfigDialogTest, ExistingKeysAreUpdatedInPlace) {
    // A comment line before any section, and a key the dialog has no field for.
    writeIni(
        "; settings\r\n[System]\r\nClubCode=10\r\nPenaltyScorerLigen=27,30\r\n[GameTime]\r\nEnabled=0\r\n");
    auto dlg = openDialog();
    EXPECT_EQ(dlg->cboClub->currentText(), QStringLiteral("Zug Eagles"));
    dlg->cmdOK->click();
    const QStringList entries = iniEntries();
    ASSERT_GE(entries.size(), 4);
    EXPECT_EQ(entries[0], QStringLiteral("/; settings"));
    // The keys stay where they were: the comment first, ClubCode still in its place.
    EXPECT_EQ(entries[1], QStringLiteral("System/ClubCode=10"));
    EXPECT_EQ(entries[2], QStringLiteral("System/PenaltyScorerLigen=27,30")) << "a key without a field stays";
    // Enabled is updated where it stands and not added a second time.
    EXPECT_EQ(entries.filter(QStringLiteral("GameTime/Enabled=")), QStringList{"GameTime/Enabled=0"});
    // 24 lines: the 22 keys the dialog writes, plus the comment and PenaltyScorerLigen.
    EXPECT_EQ(entries.size(), 24);
}

TEST_F(ConfigDialogTest, NumberFieldsAreWrittenAsWholeNumbers) {
    // Administrator mode unlocks the number fields.
    Vellacor_lib::AdminMode = true;
    const struct {
        const char* typed;
        const char* timeout; // 32-bit
        const char* slider;  // 16-bit
    } cases[] = {
        {"abc", "0", "0"},
        {"", "0", "0"},
        {"12.5", "12", "12"},
        {"13.5", "14", "14"},
        {"40000", "40000", "32767"},
        {"-40000", "-40000", "-32768"},
        {"99999999999", "2147483647", "32767"},
    };
    // Text that is not a number becomes 0; halves round to the even neighbour (12.5 to 12, 13.5 to
    // 14); values past the range are held at its end, so 40000 stays for the 32-bit timeout but
    // becomes 32767 for the 16-bit slider interval.
    for (const auto& c : cases) {
        auto dlg = openDialog();
        dlg->txtMaxTimeout->setText(QString::fromLatin1(c.typed));
        dlg->txtSliderInterval->setText(QString::fromLatin1(c.typed));
        // cmdOK_Click is called directly, without a button click, and still sets mbRestart.
        dlg->cmdOK_Click();
        EXPECT_EQ(iniValue("GameTime/AutoTransferTimeout"), QLatin1String(c.timeout)) << c.typed;
        EXPECT_EQ(iniValue("GameTime/SliderInterval"), QLatin1String(c.slider)) << c.typed;
        EXPECT_TRUE(dlg->mbRestart) << c.typed;
    }
}

TEST_F(ConfigDialogTest, PresetsSetTheGameTimeOptions) {
    // Administrator mode unlocks the game-time options, so a preset's effect on their state can be
    // seen.
    Vellacor_lib::AdminMode = true;
    // Game times with manual transfer and incidents: a combination of no preset.
    const QByteArray ini =
        "[GameTime]\r\nEnabled=1\r\nTransfer=1\r\nOnlyGameTimeTransfer=0\r\nGameTimeInputType=2\r\n";
    const struct {
        int preset;
        int withGameTime; // 0 Ja, 1 Nein
        bool only;
        int input; // 0 Start/Stopp, 1 Ereignis
        int transfer;
        const char* written; // Enabled, Transfer, OnlyGameTimeTransfer, GameTimeInputType,
                             // ActivateGameTimePerLeague
    } cases[] = {
        {0, 1, false, 1, 0, "0,0,0,0,1"},
        {1, 0, false, 1, 2, "1,2,0,2,1"},
        {2, 0, false, 1, 2, "1,2,0,2,0"},
        {3, 0, true, 0, 2, "1,2,1,1,0"},
    };
    // Each preset starts from the same settings: transfer option 1 and no preset chosen.
    for (const auto& c : cases) {
        writeIni(ini);
        auto dlg = openDialog();
        ASSERT_EQ(chosen(dlg->optUsage), -1);
        ASSERT_EQ(chosen(dlg->optGameTimeTransferType), 1);
        dlg->tbsConfig->setCurrentIndex(1);
        // Clicking a preset sets the four game-time options from its row; preset 0 turns game
        // times off.
        dlg->optUsage[c.preset]->click();
        EXPECT_EQ(chosen(dlg->optWithGameTime), c.withGameTime) << c.preset;
        EXPECT_EQ(dlg->chkOnlyGameTimeTransfer->isChecked(), c.only) << c.preset;
        EXPECT_EQ(chosen(dlg->optGameTimeInput), c.input) << c.preset;
        EXPECT_EQ(chosen(dlg->optGameTimeTransferType), c.transfer) << c.preset;
        // The input options and the league switch are locked without game times.
        EXPECT_EQ(enabled(dlg->optGameTimeInput[0]), c.preset != 0) << c.preset;
        EXPECT_EQ(enabled(dlg->chkShowIncidentInputByLeague), c.preset != 0) << c.preset;
        // The address of the automatic transfer is usable only with transfer option 2.
        EXPECT_EQ(enabled(dlg->txtAutoGameTimeTransferUrl), c.transfer == 2) << c.preset;
        dlg->cmdOK->click();
        const QStringList written = {iniValue("GameTime/Enabled"), iniValue("GameTime/Transfer"),
                                     iniValue("GameTime/OnlyGameTimeTransfer"),
                                     iniValue("GameTime/GameTimeInputType"),
                                     iniValue("GameTime/ActivateGameTimePerLeague")};
        // Preset 1, for example, writes "1,2,0,2,1": game times on, transfer 2, input type 2 and
        // the league switch on.
        EXPECT_EQ(written.join(','), QLatin1String(c.written)) << c.preset;
    }
}

TEST_F(ConfigDialogTest, FillingChoosesThePresetOfTheSettings) {
    const struct {
        const char* gameTime;
        int preset;
    } cases[] = {
        {"Enabled=0\r\n", 0},
        {"Enabled=1\r\nTransfer=2\r\nOnlyGameTimeTransfer=0\r\nGameTimeInputType=2\r\n"
         "ActivateGameTimePerLeague=1\r\n",
         1},
        {"Enabled=1\r\nTransfer=2\r\nOnlyGameTimeTransfer=0\r\nGameTimeInputType=2\r\n"
         "ActivateGameTimePerLeague=0\r\n",
         2},
        {"Enabled=1\r\nTransfer=2\r\nOnlyGameTimeTransfer=1\r\n", 3},
        {"Enabled=1\r\nTransfer=1\r\nOnlyGameTimeTransfer=0\r\nGameTimeInputType=2\r\n", -1},
    };
    // The last case, manual transfer with incidents, matches no preset, so none is chosen and -1
    // comes back after OK.
    for (const auto& c : cases) {
        writeIni(QByteArray("[GameTime]\r\n") + c.gameTime);
        auto dlg = openDialog();
        EXPECT_EQ(chosen(dlg->optUsage), c.preset) << c.gameTime;
        // OK without changes keeps the usage.
        dlg->cmdOK->click();
        Vellacor_lib::ReadIniOptions();
        EXPECT_EQ(Vellacor_lib::GetGameTimeUsage(), c.preset) << c.gameTime;
    }
}

TEST_F(ConfigDialogTest, StateRulesInAdministratorMode) {
    Vellacor_lib::AdminMode = true;
    // The stored settings check the only-game-times and logging boxes, and administrator mode
    // unlocks the server and game-time fields.
    writeIni("[GameTime]\r\nEnabled=1\r\nTransfer=2\r\nOnlyGameTimeTransfer=1\r\nAutoTransferLogging=1\r\n");
    auto dlg = openDialog();
    dlg->tbsConfig->setCurrentIndex(2);
    EXPECT_TRUE(dlg->chkOnlyGameTimeTransfer->isChecked());
    EXPECT_TRUE(dlg->chkAutoGameTimeLogging->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{
             dlg->txtVellacorDomain, dlg->optGameTimeTransferType[0], dlg->chkOnlyGameTimeTransfer,
             dlg->txtAutoTransferInterval, dlg->cboFormat, dlg->txtSliderInterval})
        EXPECT_TRUE(enabled(w)) << w->objectName().toStdString();

    // Manual transfer locks the fields of the automatic one.
    dlg->optGameTimeTransferType[1]->click();
    // Interval and logging belong to the automatic transfer; the only-game-times box stays usable.
    EXPECT_FALSE(enabled(dlg->txtAutoTransferInterval));
    EXPECT_FALSE(enabled(dlg->chkAutoGameTimeLogging));
    EXPECT_TRUE(enabled(dlg->chkOnlyGameTimeTransfer));

    // Offline: no transfer, and the transfer options are locked.
    dlg->tbsConfig->setCurrentIndex(0);
    // Turning offline mode on forces transfer option 0, clears the only-game-times box and locks
    // every transfer option.
    dlg->chkOfflineModus->click();
    EXPECT_TRUE(dlg->optGameTimeTransferType[0]->isChecked());
    EXPECT_FALSE(dlg->chkOnlyGameTimeTransfer->isChecked());
    for (QRadioButton* o : dlg->optGameTimeTransferType)
        EXPECT_FALSE(enabled(o));
    // Turning it off again unlocks them.
    dlg->chkOfflineModus->click();
    EXPECT_TRUE(enabled(dlg->optGameTimeTransferType[2]));

    // "Nein" with a transfer chosen: no transfer, and no input type.
    dlg->tbsConfig->setCurrentIndex(2);
    // Transfer 2 is chosen first, so that switching game times off has a transfer to clear.
    dlg->optGameTimeTransferType[2]->click();
    dlg->optWithGameTime[1]->click();
    EXPECT_TRUE(dlg->optGameTimeTransferType[0]->isChecked());
    EXPECT_FALSE(enabled(dlg->optGameTimeInput[0]));
    EXPECT_FALSE(enabled(dlg->optGameTimeInput[1]));
    // Offline mode was turned on and off, so 0 is written for it; input type and transfer are 0
    // from the switch to "Nein".
    dlg->cmdOK->click();
    EXPECT_EQ(iniValue("GameTime/GameTimeInputType"), QStringLiteral("0"));
    EXPECT_EQ(iniValue("GameTime/Transfer"), QStringLiteral("0"));
    EXPECT_EQ(iniValue("System/OfflineModus"), QStringLiteral("0"));
}

TEST_F(ConfigDialogTest, InputOptionsAndTheOnlyGameTimesSwitch) {
    Vellacor_lib::AdminMode = true;
    // Incidents with manual transfer (no preset) and the league switch off.
    writeIni("[GameTime]\r\nEnabled=1\r\nTransfer=1\r\nOnlyGameTimeTransfer=0\r\nGameTimeInputType=2\r\n"
             "ActivateGameTimePerLeague=0\r\n");
    auto dlg = openDialog();
    dlg->tbsConfig->setCurrentIndex(2);
    EXPECT_TRUE(dlg->optGameTimeInput[1]->isChecked());
    EXPECT_TRUE(dlg->chkShowIncidentInputByLeague->isChecked()) << "from the input rule, not the setting";

    // Only game times forces Start/Stopp input and clears the league box.
    dlg->chkOnlyGameTimeTransfer->click();
    EXPECT_TRUE(dlg->optGameTimeInput[0]->isChecked());
    EXPECT_FALSE(dlg->chkShowIncidentInputByLeague->isChecked());

    // Choosing incident input clears only game times again and checks the league box; the two
    // rules undo each other.
    dlg->optGameTimeInput[1]->click();
    EXPECT_FALSE(dlg->chkOnlyGameTimeTransfer->isChecked());
    EXPECT_TRUE(dlg->chkShowIncidentInputByLeague->isChecked());
}

TEST_F(ConfigDialogTest, TestSystemSwitchSetsTheServerAddresses) {
    using namespace Vellacor_lib;
    AdminMode = true;
    // Filling the switch from the settings leaves the addresses as they are.
    writeIni(
        ("[System]\r\nVellacorDomain=" + TestVellacorDomain + "\r\nVellacorHome=https://home.example/\r\n")
            .toUtf8());
    auto dlg = openDialog();
    // The stored test domain checks the switch, and the home address is taken as stored, not
    // replaced.
    EXPECT_TRUE(dlg->chkTest->isChecked());
    EXPECT_EQ(dlg->txtVellacorHome->text(), QStringLiteral("https://home.example/"));

    // Switching off sets the default domain, home and data host address.
    dlg->chkTest->click();
    EXPECT_EQ(dlg->txtVellacorDomain->text(), DefaultVellacorDomain);
    EXPECT_EQ(dlg->txtVellacorHome->text(), DefaultVellacorHome);
    EXPECT_EQ(dlg->txtAutoGameTimeTransferUrl->text(), DataHostBase + GameTimeServicePath);
    // Switching on sets the test domain for both domain and home, and the staging data host.
    dlg->chkTest->click();
    EXPECT_EQ(dlg->txtVellacorDomain->text(), TestVellacorDomain);
    EXPECT_EQ(dlg->txtVellacorHome->text(), TestVellacorDomain);
    EXPECT_EQ(dlg->txtAutoGameTimeTransferUrl->text(), StagingDataHostBase + GameTimeServicePath);
    // After OK the written domain makes the options read as the test system.
    dlg->cmdOK->click();
    ReadIniOptions();
    EXPECT_TRUE(IsTestSystem);
}

TEST_F(ConfigDialogTest, CancelEscapeAndCloseBoxWriteNothing) {
    writeIni("[System]\r\nClubCode=10\r\n");
    const QByteArray before = iniBytes();
    // The three ways out that must not save: Cancel, Escape and the window's close.
    const std::function<void(frmConfig*)> leave[] = {
        [](frmConfig* d) { d->cmdCancel->click(); },
        [](frmConfig* d) { QTest::keyClick(d, Qt::Key_Escape); },
        [](frmConfig* d) { d->close(); },
    };
    for (const auto& how : leave) {
        auto dlg = openDialog();
        // Each way out follows a change to the club and the preset, so any write would show in the
        // INI bytes.
        dlg->cboClub->setCurrentIndex(dlg->cboClub->findText(QStringLiteral("Aarau Bears")));
        dlg->tbsConfig->setCurrentIndex(1);
        dlg->optUsage[3]->click();
        ASSERT_TRUE(dlg->optUsage[3]->isChecked());
        how(dlg.get());
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_FALSE(dlg->mbRestart);
        EXPECT_EQ(iniBytes(), before);
    }
    // Enter in a field does not press OK.
    auto dlg = openDialog();
    dlg->txtOwnLinkName->setFocus();
    // Return in a text field must not act as a default OK button.
    QTest::keyClick(dlg->txtOwnLinkName, Qt::Key_Return);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(iniBytes(), before);
}

TEST_F(ConfigDialogTest, FillsOnceSoThatARepaintKeepsEdits) {
    writeIni("[System]\r\nOwnLinkName=Saved\r\n");
    auto dlg = openDialog();
    EXPECT_EQ(dlg->txtOwnLinkName->text(), QStringLiteral("Saved"));
    dlg->txtOwnLinkName->setText(QStringLiteral("Edited"));
    dlg->tbsConfig->setCurrentIndex(1);
    dlg->optUsage[3]->click();
    // Repaint, hide and show must not fill the dialog again from the INI file.
    dlg->repaint();
    dlg->hide();
    dlg->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg->txtOwnLinkName->text(), QStringLiteral("Edited"));
    EXPECT_TRUE(dlg->optUsage[3]->isChecked());
    // The INI file was read only once, when the dialog was opened.
    EXPECT_EQ(log().count(QStringLiteral("Reading Ini-File")), 1);
}

TEST_F(ConfigDialogTest, InstallButtonsFollowTheServersVersions) {
    const QString running = Vellacor_lib::GetAppVersion();
    // The version the test server offers in the UpdateOffered scenario.
    const QString newer = VersionCheckConfig::forScenario(VersionScenario::UpdateOffered).availableVersion;
    const struct {
        std::optional<VersionScenario> scenario; // none: the server does not run
        bool enabled;
        QString shown;
    } cases[] = {
        {VersionScenario::UpToDate, false, running},
        {VersionScenario::UpdateOffered, true, newer},
        {VersionScenario::CheckFailed, false, "-"},
        {VersionScenario::Empty, true, "-"},
        {std::nullopt, false, "-"},
    };
    // Only the test server changes: UpToDate locks the button and shows the running version,
    // UpdateOffered unlocks it with the newer one, a failed check shows "-" locked, an empty reply
    // shows "-" but unlocked, and a stopped server counts as a failed check.
    for (const auto& c : cases) {
        const std::string name =
            c.scenario ? fedserver::versionScenarioName(*c.scenario).toStdString() : "down";
        if (c.scenario) {
            // The server is started again if a stopped case came before, and its new port is given
            // to the dialog.
            ASSERT_TRUE(test.isRunning() || test.start(0));
            frmConfig::TestServerBase = test.baseUrl();
            useScenario(test, *c.scenario);
        } else {
            test.stop();
        }
        // Form_Load alone asks the servers and labels the buttons; the dialog is not shown.
        frmConfig dlg;
        dlg.Form_Load();
        EXPECT_FALSE(enabled(dlg.cmdInstallLive)) << "the live server is up to date";
        // The button text is the install string with the server's name for {0}, followed by the
        // version in brackets.
        EXPECT_EQ(dlg.cmdInstallLive->text(),
                  LoadResString(10705).replace("{0}", "LIVE") + " (" + running + ")");
        EXPECT_EQ(enabled(dlg.cmdInstallTest), c.enabled) << name;
        EXPECT_EQ(dlg.cmdInstallTest->text(),
                  LoadResString(10705).replace("{0}", "TEST") + " (" + c.shown + ")")
            << name;
        EXPECT_EQ(dlg.lblCurrentVersion->text(), LoadResString(10706) + ": " + running);
    }
}

TEST_F(ConfigDialogTest, UnreadableReplyStopsTheLoading) {
    // A reply that cannot be read makes Form_Load throw a VbError instead of loading.
    useScenario(test, VersionScenario::Nonsense);
    frmConfig dlg;
    EXPECT_THROW(dlg.Form_Load(), VbError);

    // The main window logs it and shows nothing.
    MainForm = new frmMain;
    // The guard rejects the dialog should it appear, and records that it did.
    ConfigDialogGuard guard;
    MainForm->ShowConfig();
    EXPECT_FALSE(guard.shown);
    // ShowConfig catches the error, logs it under its name and leaves the program running.
    EXPECT_TRUE(log().contains(QStringLiteral("frmMain: ShowConfig"))) << log().toStdString();
    EXPECT_EQ(processEnds, 0);
}

TEST_F(ConfigDialogTest, InstallingATestVersionSavesAndAsksForTheRestart) {
    // 5000 bytes that the test server serves from its root folder as the new program file.
    writeBytes("served/Vellacor-new", QByteArray(5000, 'T'));
    useScenario(test, VersionScenario::UpdateOffered);
    FedServerConfig c = test.config();
    c.root = path("served");
    c.updateFile = QStringLiteral("Vellacor-new");
    test.setConfig(c);
    const QString newer = c.versionCheck.availableVersion;

    auto dlg = openDialog();
    ASSERT_TRUE(enabled(dlg->cmdInstallTest));
    dlg->tbsConfig->setCurrentIndex(1);
    // No: nothing happens.
    MsgBoxService::queueAnswer(vbNo);
    dlg->cmdInstallTest->click();
    // The question names the running version, TEST and the offered version, and carries the
    // button's text as its title.
    ASSERT_EQ(MsgBoxService::shown().size(), 1);
    const auto& question = MsgBoxService::shown().first();
    EXPECT_EQ(question.prompt, LoadResString(10707)
                                   .replace("{0}", Vellacor_lib::GetAppVersion())
                                   .replace("{1}", "TEST")
                                   .replace("{2}", newer));
    EXPECT_EQ(question.title, dlg->cmdInstallTest->text());
    // With No nothing was downloaded and no INI file was written.
    EXPECT_TRUE(test.requestsTo(QStringLiteral("platform/apps/vellacor/update/Vellacor")).empty());
    EXPECT_TRUE(iniBytes().isEmpty());

    MsgBoxService::queueAnswer(vbYes);
    dlg->cmdInstallTest->click();
    // With Yes the file is stored as ~vellacor.tmp byte for byte, fetched in one request, and one
    // program is started.
    EXPECT_EQ(readBytes("~vellacor.tmp"), QByteArray(5000, 'T'));
    EXPECT_EQ(test.requestsTo(QStringLiteral("platform/apps/vellacor/update/Vellacor")).size(), 1u);
    EXPECT_EQ(DesktopService::startedPrograms().size(), 1);
    EXPECT_TRUE(MsgBoxService::shownPrompts().last().contains(newer));
    // The settings are saved with all 22 keys and the restart is asked for; the progress bar is
    // hidden again.
    EXPECT_TRUE(dlg->mbRestart);
    EXPECT_EQ(iniEntries().size(), 22);
    EXPECT_TRUE(dlg->testBar->isHidden());
}

TEST_F(ConfigDialogTest, FailedDownloadKeepsTheDialogOpenAndWritesNothing) {
    useScenario(live, VersionScenario::UpdateOffered); // the server has no program file to serve
    auto dlg = openDialog();
    ASSERT_TRUE(enabled(dlg->cmdInstallLive));
    dlg->tbsConfig->setCurrentIndex(1);
    MsgBoxService::queueAnswer(vbYes);
    dlg->cmdInstallLive->click();
    // The download fails with a message; the dialog stays open, nothing is saved and no temp file
    // remains.
    EXPECT_EQ(MsgBoxService::shownPrompts().last(), LoadResString(5101));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->mbRestart);
    EXPECT_TRUE(iniBytes().isEmpty());
    EXPECT_FALSE(QFile::exists(path("~vellacor.tmp")));
}

TEST_F(ConfigDialogTest, OkRenamesTheMainWindowAndEndsTheProgram) {
    MainForm = new frmMain;
    MainForm->show();
    // Registered before ShowConfig, because ShowConfig blocks in the dialog's modal loop, in which
    // this callback then runs.
    whenConfigShown([](frmConfig* d) {
        d->cboClub->setCurrentIndex(d->cboClub->findText(QStringLiteral("Aarau Bears")));
        EXPECT_TRUE(d->isModal());
        d->cmdOK->click();
        // After OK the main window's caption already holds the newly chosen club's name.
        EXPECT_TRUE(MainForm->windowTitle().contains(QStringLiteral("  -  Aarau Bears  -  ")))
            << MainForm->windowTitle().toStdString();
    });
    MainForm->ShowConfig();
    // The restart: the notice, then the end without the question "Programm beenden?".
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{LoadResString(5103)});
    // The notice carries the information icon; the process end is counted once and the main window
    // is gone.
    EXPECT_EQ(MsgBoxService::shown().first().buttons & vbInformation, vbInformation);
    EXPECT_EQ(processEnds, 1);
    EXPECT_EQ(MainForm, nullptr);
    EXPECT_EQ(iniValue("System/ClubCode"), QStringLiteral("20"));
}

TEST_F(ConfigDialogTest, CancelFromTheMenuKeepsTheProgramRunning) {
    MainForm = new frmMain;
    MainForm->show();
    // Cancel after a change to the presets, reached through the menu's action instead of
    // ShowConfig.
    whenConfigShown([](frmConfig* d) {
        d->optUsage[2]->click();
        d->cmdCancel->click();
    });
    MainForm->mnuConfiguration->trigger();
    EXPECT_NE(MainForm, nullptr);
    EXPECT_FALSE(MainForm->mbRestartPending);
    EXPECT_EQ(processEnds, 0);
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
    // No INI file was there at the start, and Cancel does not create one.
    EXPECT_FALSE(QFile::exists(path("Vellacor.INI")));
}

// Every text of every page fits its control, in each language of the string table. With
// VELLACOR_SCREENSHOTS set to a folder, each page is also saved there as a picture.
TEST_F(ConfigDialogTest, TextsFitOnEveryPage) {
    const QString shots = qEnvironmentVariable("VELLACOR_SCREENSHOTS");
    const struct {
        const char* lang;
        int languageCode; // resource 1
    } languages[] = {{"de_CH.UTF-8", 'D'}, {"fr_CH.UTF-8", 'F'}, {"it_CH.UTF-8", 'I'}};
    for (const auto& l : languages) {
        LocaleEnv env(l.lang);
        // Resource 1 holds the language letter, which shows that the locale took effect before the
        // dialog is opened.
        ASSERT_EQ(LoadResString(1), QString(QChar(l.languageCode)));
        Vellacor_lib::AdminMode = true;
        auto dlg = openDialog();
        for (int page = 0; page < dlg->picOptions.size(); ++page) {
            dlg->tbsConfig->setCurrentIndex(page);
            // Pending events are handled, so the newly current page's layout, visibility and
            // widths are up to date before they are read.
            QCoreApplication::processEvents();
            EXPECT_FALSE(dlg->tbsConfig->tabText(page).contains(QRegularExpression("^[0-9]+$")));
            const auto controls = dlg->picOptions[page]->findChildren<QWidget*>();
            for (QWidget* w : controls) {
                const std::string where = std::string(l.lang) + " " + w->objectName().toStdString();
                QString text;
                // Only buttons, labels and group boxes carry texts to check; other controls are
                // skipped.
                if (auto* b = qobject_cast<QAbstractButton*>(w))
                    text = b->text();
                else if (auto* lbl = qobject_cast<QLabel*>(w))
                    text = lbl->text();
                else if (auto* g = qobject_cast<QGroupBox*>(w))
                    text = g->title();
                else
                    continue;
                EXPECT_FALSE(text.isEmpty()) << where;
                // A text of digits only is reported as not localised, and a {0} left in a text as
                // an unfilled placeholder.
                EXPECT_FALSE(QRegularExpression("^[0-9]+$").match(text).hasMatch())
                    << where << " not localised";
                EXPECT_FALSE(text.contains(QStringLiteral("{0}"))) << where;
                // Only visible controls are measured: a control narrower than its size hint cuts
                // its text.
                if (w->isVisible())
                    EXPECT_GE(w->width(), w->sizeHint().width()) << where << " cut off";
            }
            // Pictures are named by language and page, for example config-de-0.png.
            if (!shots.isEmpty()) {
                QDir().mkpath(shots);
                dlg->grab().save(QStringLiteral("%1/config-%2-%3.png")
                                     .arg(shots, QString::fromLatin1(l.lang).left(2))
                                     .arg(page));
            }
        }
    }
}
