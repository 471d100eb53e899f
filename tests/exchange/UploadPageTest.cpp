// The report upload page: the page template filled with game 77 of the demo, written as "index.htm" and
// opened through the browser seam.
#include "clock/GameTimeSender.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/VbHelpers.h"
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"
#include "events/cGoals.h"
#include "exchange/Transfer_lib.h"
#include "exchange/UploadRowsFixture.h"
#include "exchange/Vellacor_lib_games.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cStates.h"
#include "rules/Reglement_lib.h"

#include <QRegularExpression>

using namespace Transfer_lib;

// Fixture for the page tests. On top of the loaded demo game it reads the options and answers and
// marks eligibility data as reliable. It also points the server domain at a local address, so the
// form action of each page is known in advance.
class UploadPageTest : public UploadRowsFixture {
protected:
    void SetUp() override {
        UploadRowsFixture::SetUp();
        Vellacor_lib::GetOptions();
        Vellacor_lib::InitAnswers();
        // Eligibility data counts as reliable unless a test says otherwise;
        // RuleViolationsSentOrWithheld switches it off for one case and back on afterwards.
        Vellacor_lib::PlayerPermissionsReliable = true;
        Vellacor_lib::VellacorDomain = QStringLiteral("http://127.0.0.1:9/");
        // The page sends the log's tail; the program's log exists from its start.
        LogWrite(QStringLiteral("UploadPageTest"));
    }
    // Puts back the admin mode, the game-time switches, the domain and the stored answers that
    // tests change, so a failed expectation leaves none of them set for the next test. ClubCode,
    // TemplateRepairs and the current sender are restored inside the tests that change them.
    void TearDown() override {
        Vellacor_lib::PlayerPermissionsReliable = true;
        Vellacor_lib::AdminMode = false;
        Vellacor_lib::GameTimeEnabled = false;
        Vellacor_lib::OnlyGameTimeTransfer = false;
        Vellacor_lib::GameTimeTransfer = 0;
        Vellacor_lib::VellacorDomain.clear();
        Vellacor_lib::InitAnswers();
        UploadRowsFixture::TearDown();
    }
    // Re-reads the written page on each call, so a test always sees the result of its latest send.
    QString page() const { return Vb::DecodeAnsi(readBytes(QStringLiteral("transfer/index.htm"))); }
    QString field(const QString& name) const { return valueOf(page(), name); }
    // The game under the eligibility rules, of the given season, started at the given moment.
    void ruleGame(int season, const QDateTime& start, quint8 status) {
        // The type change has to go into the database before load(), because load() resets the
        // globals and reloads game 77 from the stored rows.
        demo->exec(QStringLiteral("UPDATE tbSpiel SET Typ = 1 WHERE Nr = 77"));
        load();
        // Season, start and status are set only on the loaded match, not in the database, so a
        // later load() would drop them again.
        CurrentMatch().setSaison(qint16(season));
        CurrentMatch().setAnfang(start);
        CurrentMatch().setStatus(status);
        // Guards the setup: if neither side were rule-checked, the rule tests below would pass
        // without touching the rules.
        ASSERT_TRUE(Vellacor_lib::IsRuleCheckTeam(true) || Vellacor_lib::IsRuleCheckTeam(false));
    }
    QList<QString> prompts() const { return MsgBoxService::shownPrompts(); }
};

// The normal send leaves no $$Name$$ token on the page and passes the server contract. It opens
// the transfer page address exactly once and shows no prompt.
TEST_F(UploadPageTest, EveryTokenFilledAndTheBrowserStarted) {
    ASSERT_TRUE(SendMatchData());
    EXPECT_EQ(DesktopService::openedUrls(), QStringList{Vellacor_lib::TransferPageUrl});
    const QString html = page();
    // Matches any leftover token such as $$Tore$$: two dollars, a letter, word characters, then
    // two dollars.
    EXPECT_FALSE(html.contains(QRegularExpression(QStringLiteral("\\$\\$[A-Za-z]\\w*\\$\\$"))));
    // hiddenFieldsOfPage turns the page's inputs into name/value pairs; the contract check must
    // report no finding for them.
    EXPECT_EQ(fedserver::checkUploadFields(fedserver::hiddenFieldsOfPage(html)), QStringList());
    EXPECT_TRUE(html.contains(
        QStringLiteral("action=\"http://127.0.0.1:9/platform/apps/vellacor/update/updatematch.asp\"")));
    // The goal-count line and its twin for the revoked goals.
    EXPECT_TRUE(html.contains(
        QStringLiteral("name=\"txtAnzTore\" value=\"%1\">\r\n<input type=\"hidden\" "
                       "name=\"txtAnzToreAberkannt\" value=\"")
            .arg(CurrentMatch().HeimTore()->Count(false) + CurrentMatch().GastTore()->Count(false))));
    EXPECT_EQ(field("Heimteam"), CurrentMatch().HeimName());
    EXPECT_NE(field("txtTor1"), QStringLiteral("<none>"));
    EXPECT_NE(field("txtSpiel"), QStringLiteral("<none>"));
    // Under the fixture's settings the page carries no game-time field.
    EXPECT_EQ(field("txtSpielZeit"), QStringLiteral("<none>"));
    // The update address goes into the page only.
    EXPECT_TRUE(readBytes("transfer/transfer.rtt").contains("[--UPDATE_URL--]"));
    EXPECT_TRUE(prompts().isEmpty());
}

// A template without the $$Strafen$$ token still gets written to index.htm. The send returns
// false, the user sees prompt 5011 naming the page, and no browser opens.
TEST_F(UploadPageTest, AMissingTokenStillWritesThePageButOpensNothing) {
    QByteArray t = ShippedTemplate(QStringLiteral("transfer.rtt"));
    t.replace("$$Strafen$$", "");
    writeBytes(QStringLiteral("transfer/transfer.rtt"), t);
    EXPECT_FALSE(SendMatchData());
    EXPECT_TRUE(QFileInfo::exists(path("transfer/index.htm")));
    // The text of resource 5011 holds a {0} placeholder, which the prompt fills with the page's
    // file name.
    EXPECT_EQ(prompts(), QStringList{LoadResString(5011).replace("{0}", "index.htm")});
    EXPECT_TRUE(DesktopService::openedUrls().isEmpty());
    // "TORE" in other case is filled like "Tore".
    t = ShippedTemplate(QStringLiteral("transfer.rtt"));
    t.replace("$$Tore$$", "$$TORE$$");
    writeBytes(QStringLiteral("transfer/transfer.rtt"), t);
    // Clears the prompt of the first half, so the second send starts with none recorded.
    MsgBoxService::clear();
    EXPECT_TRUE(SendMatchData());
    // A present txtTor1 shows that the upper-case token was filled with the goal rows.
    EXPECT_NE(field("txtTor1"), QStringLiteral("<none>"));
}

// The first send rewrites transfer.rtt with the repairs applied. The second send finds nothing
// left to repair and leaves the file with the same bytes and the same modification time.
TEST_F(UploadPageTest, RepairsAreWrittenBackOnce) {
    // TemplateRepairs() is a shared list, so it is saved here and restored at the end of the test.
    const QList<TemplateRepair> saved = TemplateRepairs();
    TemplateRepairs() = {
        {true, QStringLiteral("http://alt.example.org/updatematch.asp"), QStringLiteral("{URL}")},
        {false, QStringLiteral("Alte Firma"), QStringLiteral("Verband")}};
    QByteArray t = ShippedTemplate(QStringLiteral("transfer.rtt"));
    // The heading and the extra paragraph give two occurrences of the old name, which is why
    // "Verband" is counted twice after the repair.
    t.replace("<h1>Vellacor</h1>", "<h1>Alte Firma</h1>\r\n<p>Alte Firma</p>");
    writeBytes(QStringLiteral("transfer/transfer.rtt"), t);
    EXPECT_TRUE(SendMatchData());
    const QByteArray repaired = readBytes(QStringLiteral("transfer/transfer.rtt"));
    EXPECT_FALSE(repaired.contains("Alte Firma"));
    EXPECT_EQ(repaired.count("Verband"), 2);
    EXPECT_TRUE(repaired.contains("[--UPDATE_URL--]"));
    const QDateTime written = QFileInfo(path("transfer/transfer.rtt")).lastModified();
    writeBytes(QStringLiteral("transfer/marker"), "x");
    EXPECT_TRUE(SendMatchData());
    EXPECT_EQ(readBytes(QStringLiteral("transfer/transfer.rtt")), repaired);
    // An unchanged modification time shows that the second send did not write the template again.
    EXPECT_EQ(QFileInfo(path("transfer/transfer.rtt")).lastModified(), written);
    TemplateRepairs() = saved;
}

// With OnlyGameTimeTransfer on, the report part is switched off in both transfer modes 1 and 2.
// Counts and side texts become "-", the score fields are empty and the event rows are absent. The
// teams stay, and the contract check still accepts the page.
TEST_F(UploadPageTest, TheReportSwitchOff) {
    Vellacor_lib::GameTimeEnabled = true;
    Vellacor_lib::OnlyGameTimeTransfer = true;
    for (int transfer : {1, 2}) {
        Vellacor_lib::GameTimeTransfer = transfer;
        ASSERT_TRUE(SendMatchData());
        for (const char* name :
             {"txtAnzTore", "txtAnzToreAberkannt", "txtSOGHeim", "txtSOGGast", "txtPenShotHeim",
              "txtPenShotGast", "txtProtestHeim", "txtProtestGast", "txtAnzStrafen"})
            EXPECT_EQ(field(name), QStringLiteral("-")) << name;
        for (const char* name : {"Heimtore", "Gasttore"})
            EXPECT_EQ(field(name), QString()) << name;
        for (const char* name : {"txtTor1", "txtStrafe1", "txtGoalie", "txtSpieler1", "txtSpiel"})
            EXPECT_EQ(field(name), QStringLiteral("<none>")) << name;
        // The game-time field is sent in mode 1 and left out in mode 2.
        EXPECT_EQ(field("txtSpielZeit") == QStringLiteral("<none>"), transfer == 2);
        EXPECT_EQ(field("Heimteam"), CurrentMatch().HeimName());
        EXPECT_EQ(fedserver::checkUploadFields(fedserver::hiddenFieldsOfPage(page())), QStringList());
    }
}

// txtVersion holds eight $-separated parts. Part 0 is the application version. Part 1 is 32
// lower-case hex digits in admin mode and empty otherwise. Part 2 is the OS, part 4 the club code
// and part 5 the game-time settings. Part 6 holds no double quote.
TEST_F(UploadPageTest, TheVersionField) {
    Vellacor_lib::ClubCode = 101;
    for (bool admin : {false, true}) {
        Vellacor_lib::AdminMode = admin;
        ASSERT_TRUE(SendMatchData());
        const QStringList v = field("txtVersion").split('$');
        ASSERT_EQ(v.size(), 8);
        EXPECT_EQ(v[0], Vellacor_lib::GetAppVersion());
        if (admin)
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(v[1]).hasMatch())
                << v[1].toStdString();
        else
            EXPECT_EQ(v[1], QString());
        EXPECT_EQ(v[2], QStringLiteral("Linux ") + OSVersion);
        EXPECT_EQ(v[4], QStringLiteral("101"));
        EXPECT_EQ(v[5],
                  QStringLiteral("GT=0,GT_REC=%1,GT_MODE=%2,GT_TRANSFER=0,GT_AUTOTRANSFER=2,GT_PERLEAGUE=%3")
                      .arg(Vellacor_lib::GameTimeInputType)
                      .arg(OpenGame.TimeMode)
                      .arg(Vellacor_lib::ActivateGameTimePerLeague ? 1 : 0));
        EXPECT_FALSE(v[6].contains('"'));
    }
    // ClubCode is reset here rather than in TearDown.
    Vellacor_lib::ClubCode = 0;

    // The game-time part names the clock's transfer switch: on, or switched off.
    GameClock clock;
    GameTimeSender sender(clock);
    // The version field reads the registered sender. It is unregistered at the end, so no pointer
    // to this local sender outlives the test.
    SetCurrentSender(&sender);
    Vellacor_lib::GameTimeTransfer = Vellacor_lib::GameTimeTransferAutomatic;
    // Each pair is the sender's switch and the expected GT_AUTOTRANSFER: switches 0 and 1 both
    // show 1, and 2 shows 2.
    for (const auto& [enabled, shown] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{2, 2}}) {
        sender.mTransferEnabled = enabled;
        ASSERT_TRUE(SendMatchData());
        EXPECT_TRUE(field("txtVersion")
                        .section('$', 5, 5)
                        .contains(QStringLiteral(",GT_TRANSFER=%1,GT_AUTOTRANSFER=%2,")
                                      .arg(Vellacor_lib::GameTimeTransferAutomatic)
                                      .arg(shown)))
            << enabled;
    }
    SetCurrentSender(nullptr);
}

// With status 0, the home score shows "-" and the guest score shows "- (name of status 0)", and
// the page holds text 5012.
TEST_F(UploadPageTest, ScoresWithTheStatusText) {
    CurrentMatch().setStatus(0);
    ASSERT_TRUE(SendMatchData());
    EXPECT_EQ(field("Heimtore"), QStringLiteral("-"));
    EXPECT_EQ(field("Gasttore"), QStringLiteral("- (%1)").arg(cStates().GetName(0)));
    EXPECT_TRUE(page().contains(LoadResString(5012)));

    // Status 10 after one overtime with an extra last one: 1:0, 1:2, 0:0 and 0:1 in the overtime.
    clearEvents();
    // Periods last 2000 and the overtime 500, and Team -1 is home. Goal 500 falls in period 1 for
    // home (1:0). Goals 2100 guest, 2200 home and 2300 guest fall in period 2 (1:2). Period 3 has
    // none (0:0). Goal 6200 lies past 6000, in the overtime, for the guest (0:1).
    demo->exec(
        QStringLiteral("INSERT INTO tbTor (Spiel, Zeit, Team) VALUES (77, 500, -1), (77, 2100, 0), (77, "
                       "2200, -1), (77, 2300, 0), (77, 6200, 0)"));
    load();
    cMatch& m = CurrentMatch();
    m.setRegulaerePerioden(3);
    m.setDauerDrittel(2000);
    m.setDauerOvertime(500);
    m.setDauerOvertime2(500);
    m.setOvertimes(1);
    m.setStatus(10);
    // The guest total of 3 matches the three guest goals at 2100, 2300 and 6200.
    m.setMatchGastTore(3);
    ASSERT_TRUE(SendMatchData());
    EXPECT_EQ(field("Gasttore"),
              QStringLiteral("3 (1:0,1:2,0:0,0:1[+1])  (%1 - 1)").arg(cStates().GetName(10)));
    // With a played status the page holds text 5013 instead of 5012.
    EXPECT_TRUE(page().contains(LoadResString(5013)));
}

// Names with quotes, angle brackets, an ampersand or a $$Goalie$$ token come back from the decoded
// page exactly as set. The token inside the guest name does not stop txtGoalie itself from being
// filled.
TEST_F(UploadPageTest, ValuesThatLookLikeTokensArriveAsTheyAre) {
    CurrentMatch().setHeimName(QStringLiteral("A \"B\" <C> & D"));
    CurrentMatch().setGastName(QStringLiteral("$$Goalie$$ Club"));
    ASSERT_TRUE(SendMatchData());
    EXPECT_EQ(field("Heimteam"), QStringLiteral("A \"B\" <C> & D"));
    EXPECT_EQ(field("Gastteam"), QStringLiteral("$$Goalie$$ Club"));
    EXPECT_NE(field("txtGoalie"), QStringLiteral("<none>"));
}

TEST_F(UploadPageTest, AFailureWhileBuildingKeepsTheOldPage) {
    writeBytes(QStringLiteral("transfer/index.htm"), "old page");
    // A penalty-shot row whose Tor is not a number makes building the page fail.
    demo->exec(QStringLiteral("INSERT INTO tbPenalty (Spiel, Team, Tor) VALUES (77, -1, 'x')"));
    EXPECT_FALSE(SendMatchData());
    // The earlier index.htm stays untouched, so the failure never leaves a half-built page behind.
    EXPECT_EQ(readBytes(QStringLiteral("transfer/index.htm")), QByteArray("old page"));
    EXPECT_EQ(prompts(), QStringList{LoadResString(20500)});
    EXPECT_TRUE(log().contains(QStringLiteral("Transfer_lib: SendMatchData")));
    EXPECT_TRUE(DesktopService::openedUrls().isEmpty());
}

// Covers which eligibility cases show notice 10583, which add the bold note to the page and which
// send the txtSpielerberechtigung field.
TEST_F(UploadPageTest, RuleViolationsSentOrWithheld) {
    const int season = Reglement_lib::GetCurrentSeason();
    const QString note =
        QStringLiteral("<br><br><strong>") + LoadResString(10583) + QStringLiteral("</strong>");
    // True when the page sends the eligibility field.
    const auto eligibility = [&] { return field("txtSpielerberechtigung") != QStringLiteral("<none>"); };

    // A past season: the notice once per loaded game, the note every time.
    ruleGame(season - 1, Now().addDays(-1), 9);
    ASSERT_TRUE(SendMatchData());
    ASSERT_TRUE(SendMatchData());
    // Two sends give only one prompt, because the notice is shown once per loaded game.
    EXPECT_EQ(prompts(), QStringList{LoadResString(10583)});
    EXPECT_TRUE(page().contains(note));
    EXPECT_FALSE(eligibility());

    // Tomorrow: the note only.
    Vellacor_lib::InitAnswers();
    MsgBoxService::clear();
    ruleGame(season, Now().addDays(1), 9);
    ASSERT_TRUE(SendMatchData());
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_TRUE(page().contains(note));

    // Unreliable eligibility data: the note and the notice.
    Vellacor_lib::InitAnswers();
    Vellacor_lib::PlayerPermissionsReliable = false;
    // Ruled as yesterday's game of the current season, with the eligibility data marked
    // unreliable.
    ruleGame(season, Now().addDays(-1), 9);
    ASSERT_TRUE(SendMatchData());
    EXPECT_EQ(prompts(), QStringList{LoadResString(10583)});
    Vellacor_lib::PlayerPermissionsReliable = true;

    // Without administrator mode the violations go without a question.
    Vellacor_lib::InitAnswers();
    MsgBoxService::clear();
    // This is still yesterday's game, now with reliable data. The violations go into the
    // eligibility field and no note is added.
    ASSERT_TRUE(SendMatchData());
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_TRUE(eligibility());
    EXPECT_FALSE(page().contains(note));

    // The administrator, a day later: Cancel ends the send with nothing written or stored.
    Vellacor_lib::AdminMode = true;
    QFile::remove(path("transfer/index.htm"));
    // The queued Cancel answers the single question that the send asks.
    MsgBoxService::queueAnswer(vbCancel);
    EXPECT_FALSE(SendMatchData());
    EXPECT_FALSE(QFileInfo::exists(path("transfer/index.htm")));
    // After Cancel, answer 0 is still unset, so the next send asks again.
    EXPECT_TRUE(Vellacor_lib::IsAnswerMissing(0));
    ASSERT_EQ(MsgBoxService::shown().size(), 1);
    // The question offers Yes, No and Cancel, with No, the second button, as the default.
    EXPECT_EQ(MsgBoxService::shown()[0].buttons, vbYesNoCancel | vbExclamation | vbDefaultButton2);
    EXPECT_EQ(MsgBoxService::shown()[0].title, LoadResString(10582));
    // No: stored, the note; a second send asks nothing.
    MsgBoxService::clear();
    MsgBoxService::queueAnswer(vbNo);
    ASSERT_TRUE(SendMatchData());
    // The second send uses the stored No and does not ask again.
    ASSERT_TRUE(SendMatchData());
    EXPECT_EQ(MsgBoxService::shown().size(), 1);
    EXPECT_EQ(Vellacor_lib::GetAnswer(0), vbNo);
    EXPECT_TRUE(page().contains(note));
    EXPECT_FALSE(eligibility());
}
