/*
 * Checks how ReadIniOptions fills the global option variables from Vellacor.INI in the test home,
 * and the rules tied to them. These are defaults for missing or bad keys, the game-time
 * dependencies and usage, the server domain with its write-back, and the derived addresses. The
 * options are globals shared by every test, so the fixture calls ResetOptions both before and
 * after each one. useIni puts a fixture file in place and returns its bytes, which several cases
 * compare with the file after reading. Bad values go to the log, and no message box is shown.
 */
#include "core/Settings.h"

#include "core/IniTestSupport.h"
#include "core/Localisation.h"

using namespace Vellacor_lib;

class SettingsTest : public IniHome {
protected:
    void SetUp() override {
        IniHome::SetUp();
        ResetOptions();
    }
    void TearDown() override {
        ResetOptions();
        IniHome::TearDown();
    }
    // Plain concatenation, so the relative part must begin with a slash for the URL to come out
    // right.
    QString fileUrl(const QString& relative) const { return QStringLiteral("file://") + home() + relative; }
};

TEST_F(SettingsTest, AFileWithoutKeysAndAMissingFileGiveTheDefaults) {
    for (const bool withFile : {true, false}) {
        SCOPED_TRACE(withFile ? "file without keys" : "no file");
        if (withFile)
            useIni(QStringLiteral("settings-empty.INI"));
        else
            QFile::remove(path(QStringLiteral("Vellacor.INI")));
        // ClubCode is set beforehand because a missing key keeps the variable's current value
        // rather than a fixed default.
        ClubCode = 77;
        ReadIniOptions();
        EXPECT_EQ(ClubCode, 77);
        EXPECT_EQ(VellacorHome, DefaultVellacorHome);
        EXPECT_EQ(VellacorDomain, DefaultVellacorDomain);
        EXPECT_FALSE(IsTestSystem);
        EXPECT_FALSE(DownloadAll || OmitVersionCheck || OfflineModus || GameTimeEnabled ||
                     OnlyGameTimeTransfer || ActivateGameTimePerLeague || AutoTransferLogging);
        EXPECT_EQ(PlayerSelection, 1);
        EXPECT_EQ(GameTimeTransfer, 0);
        EXPECT_EQ(GameTimeInputType, 0);
        EXPECT_EQ(AutoTransferTimeout, 10);
        EXPECT_EQ(AutoTransferInterval, 5);
        EXPECT_EQ(AutoTransferFormat, QStringLiteral("XML"));
        EXPECT_EQ(AutoTransferUrl, DataHostBase + GameTimeServicePath);
        EXPECT_EQ(SliderInterval, 100);
        EXPECT_EQ(PenaltyScorerLigen, QStringLiteral("27,106,107,30,31,32,21,22"));
        EXPECT_EQ(RefereeLinkName, LoadResString(1103));
        EXPECT_EQ(RefereeLinkAddress, fileUrl(QStringLiteral("/penalties/penalties.HTM")));
        EXPECT_EQ(OwnLinkName, LoadResString(1109));
        EXPECT_EQ(OwnLinkAddress, DefaultOwnLinkAddress);
        EXPECT_EQ(GetGameTimeUsage(), 0);
        EXPECT_EQ(QFile::exists(path(QStringLiteral("Vellacor.INI"))), withFile); // reading writes nothing
    }
}

TEST_F(SettingsTest, GameTimeOptionMatrix) {
    struct Case {
        const char* fixture;
        bool enabled;
        qint32 transfer;
        bool onlyTimes;
        qint32 inputType;
        bool perLeague;
        bool logging;
        qint16 usage;
    };
    // The usage is 0 whenever game times are off and -1 in each enabled row whose transfer is not
    // 2; with transfer 2 it is 1 per league, 2 for all leagues and 3 for only game times.
    const Case cases[] = {
        // Game times with automatic transfer, not only times: input by incidents, switched on per league.
        {"gametime-per-league.INI", true, 2, false, 2, true, false, 1},
        {"gametime-all-leagues.INI", true, 2, false, 2, false, true, 2},
        // Only game times forces the start/stop clock, which switches the per-league entry off.
        {"gametime-only-times.INI", true, 2, true, 1, false, false, 3},
        // Without the key, OnlyGameTimeTransfer defaults to 1 as soon as there is a transfer.
        {"gametime-transfer-only-keys.INI", true, 2, true, 1, false, false, 3},
        {"gametime-manual.INI", true, 1, true, 1, false, false, -1},
        // Offline switches the transfer off and with it the logging.
        {"gametime-offline.INI", true, 0, false, 2, true, false, -1},
        // "Enabled" must equal 1; the other keys keep their values, but logging needs the game times.
        {"gametime-disabled.INI", false, 2, true, 1, false, false, 0},
        {"gametime-enabled-decimal.INI", true, 0, false, 2, true, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        // Resetting before each row keeps one fixture's options from carrying into the next, since
        // missing keys keep whatever value is already there.
        ResetOptions();
        useIni(QString::fromUtf8(c.fixture));
        ReadIniOptions();
        EXPECT_EQ(GameTimeEnabled, c.enabled);
        EXPECT_EQ(GameTimeTransfer, c.transfer);
        EXPECT_EQ(OnlyGameTimeTransfer, c.onlyTimes);
        EXPECT_EQ(GameTimeInputType, c.inputType);
        EXPECT_EQ(ActivateGameTimePerLeague, c.perLeague);
        EXPECT_EQ(AutoTransferLogging, c.logging);
        EXPECT_EQ(GetGameTimeUsage(), c.usage);
    }
}

TEST_F(SettingsTest, TransferOutsideZeroToTwoKeepsThePreviousValue) {
    useIni(QStringLiteral("gametime-per-league.INI"));
    ReadIniOptions();
    // A transfer of 3 is rejected, the 2 from the first read stays, and since that kept value is a
    // transfer, the missing only-times key defaults to true.
    ASSERT_EQ(GameTimeTransfer, 2);
    useIni(QStringLiteral("gametime-transfer-3.INI"));
    ReadIniOptions();
    EXPECT_EQ(GameTimeTransfer, 2);
    EXPECT_TRUE(OnlyGameTimeTransfer); // its default follows the kept value
}

TEST_F(SettingsTest, NormalizeGameTimeOptionsAppliesTheDependencies) {
    OfflineModus = true;
    GameTimeEnabled = true;
    GameTimeTransfer = 2;
    AutoTransferLogging = true;
    GameTimeInputType = 1;
    ActivateGameTimePerLeague = true;
    // NormalizeGameTimeOptions works without a file: offline forces the transfer to 0, which
    // clears logging, and input type 1 clears the per-league switch.
    NormalizeGameTimeOptions();
    EXPECT_EQ(GameTimeTransfer, 0);
    EXPECT_FALSE(AutoTransferLogging);
    EXPECT_FALSE(ActivateGameTimePerLeague);
}

TEST_F(SettingsTest, ValuesThatCannotBeConvertedTakeTheDefaultAndAreLogged) {
    useIni(QStringLiteral("settings-bad-values.INI"));
    ClubCode = 9;
    ReadIniOptions();
    EXPECT_EQ(ClubCode, 9);             // "abc": the default is the value it had
    EXPECT_EQ(PlayerSelection, 1);      // 40000 does not fit
    EXPECT_FALSE(DownloadAll);          // empty
    EXPECT_FALSE(GameTimeEnabled);      // "yes"
    EXPECT_EQ(SliderInterval, 100);     // -70000 does not fit
    EXPECT_EQ(AutoTransferInterval, 0); // a number key turns any text into 0
    EXPECT_EQ(AutoTransferTimeout, 10); // the comment is cut
    const QString log = logText();
    for (const char* entry :
         {"[System] ClubCode='abc'", "[System] PlayerSelection='40000'", "[System] DownloadAll=''",
          "[GameTime] Enabled='yes'", "[GameTime] SliderInterval='-70000'"})
        EXPECT_TRUE(log.contains(QString::fromUtf8(entry))) << entry;
    // The interval's silent conversion to 0 does not count as a failure, so nothing about it is
    // logged.
    EXPECT_FALSE(log.contains(QStringLiteral("AutoTransferInterval")));
    // Bad values reach the log only; no box is shown to the user.
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

TEST_F(SettingsTest, OmitVersionCheckNeedsTheAdministratorSwitch) {
    // The key alone is ignored; the second read takes it only because AdminMode is now set.
    writeBytes(QStringLiteral("Vellacor.INI"), "[System]\nOmitVersionCheck=1\n");
    ReadIniOptions();
    EXPECT_FALSE(OmitVersionCheck);
    AdminMode = true;
    ReadIniOptions();
    EXPECT_TRUE(OmitVersionCheck);
}

TEST_F(SettingsTest, ServerBaseRulesAndTheirWriteBack) {
    struct Case {
        const char* fixture;
        QString domain;
        bool isTest;
        QByteArray fileAfter; // empty: the file stays as it was
    };
    const Case cases[] = {
        {"domain-website.INI", DefaultVellacorDomain, false,
         "; written by hand\n[System]\nClubCode=5\nVellacorDomain=https://server.vellacor.example.org/\n"
         "VellacorHome=https://www.vellacor.example.org\n"},
        {"domain-http.INI", QStringLiteral("https://server.vellacor.example.org/"), false,
         "[System]\r\nVellacorDomain=https://server.vellacor.example.org\r\nClubCode=5\r\n"},
        {"domain-other-host.INI", QStringLiteral("http://127.0.0.1:8080/"), false, {}},
        {"domain-empty.INI", QStringLiteral("/"), true, {}},
        {"domain-test.INI", QStringLiteral("test.vellacor.example.org/"), true, {}},
        {"settings-empty.INI", DefaultVellacorDomain, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        // useIni returns the fixture's bytes, so that rows without an expected file can check that
        // reading left it unchanged byte for byte; the CRLF row keeps its line endings when it is
        // rewritten.
        const QByteArray before = useIni(QString::fromUtf8(c.fixture));
        ReadIniOptions();
        EXPECT_EQ(VellacorDomain, c.domain);
        EXPECT_EQ(IsTestSystem, c.isTest);
        EXPECT_EQ(IsTestServer(), c.isTest);
        EXPECT_EQ(iniBytes(), c.fileAfter.isEmpty() ? before : c.fileAfter);
    }
}

TEST_F(SettingsTest, AHomeAddressWithoutSlashGetsOneInMemoryOnly) {
    const QByteArray before = useIni(QStringLiteral("domain-website.INI"));
    ReadIniOptions();
    EXPECT_EQ(VellacorHome, QStringLiteral("https://www.vellacor.example.org/"));
    // The slash is added to the variable only; the file still holds the line without it.
    EXPECT_TRUE(iniBytes().contains("VellacorHome=https://www.vellacor.example.org\n"));
}

TEST_F(SettingsTest, ReadingLogsTheFilesPathAndRestoresValuesChangedInMemory) {
    useIni(QStringLiteral("gametime-per-league.INI"));
    ReadIniOptions();
    GameTimeEnabled = false;
    GameTimeTransfer = 0;
    // A second read puts back values changed in memory since the first read, and each read logs
    // the file's full path.
    ReadIniOptions();
    EXPECT_TRUE(GameTimeEnabled);
    EXPECT_EQ(GameTimeTransfer, 2);
    EXPECT_TRUE(logText().contains(QStringLiteral("Vellacor_Lib: Reading Ini-File '") + home() +
                                   QStringLiteral("/Vellacor.INI'...")));
}

TEST_F(SettingsTest, TheTransferPageAddress) {
    EXPECT_TRUE(GetOptions());
    EXPECT_EQ(TransferPageUrl, fileUrl(QStringLiteral("/transfer/index.htm")));
    EXPECT_EQ(GetAppPathWithSlash(), home() + QLatin1Char('/'));
    // VELLACOR_HOME moves the program folder: set to the root, both the transfer page and the
    // program path with slash start at a single slash.
    qputenv("VELLACOR_HOME", "/");
    GetOptions();
    EXPECT_EQ(TransferPageUrl, QStringLiteral("file:///transfer/index.htm"));
    EXPECT_EQ(GetAppPathWithSlash(), QStringLiteral("/"));
}

TEST_F(SettingsTest, GetServerUrlGivesTheUrlUnchanged) {
    // Every kind and every test flag, including none, leave the address exactly as given.
    for (qint32 kind : {0, 1, 2})
        for (const std::optional<bool> test :
             {std::optional<bool>(), std::optional<bool>(true), std::optional<bool>(false)})
            EXPECT_EQ(GetServerUrl(QStringLiteral("https://x.example.org/a"), kind, test),
                      QStringLiteral("https://x.example.org/a"));
}
