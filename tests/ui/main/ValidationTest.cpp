// The validation's gate and order, its message form, the error line and display time, the general-data and
// line-up checks, the rule alert, and the main window's members that run them.
#include "core/ProgramState.h"
#include "events/cNotes.h"
#include "ui/main/ValidationFixture.h"
#include "ui/main/frmMain.h"

#include <QTabBar>
#include <memory>

using Validation::Message;

// Tests the data validation that runs before a game is saved or closed: the gate that decides
// whether the checks run, the fixed order in which the first failing check ends a run, the exact
// wording of error and warning boxes, the formatting of player error lines and display times, the
// general-data and line-up checks, the rule alert, and the main window's wrappers around them.
// Each test arranges the fixture game through M(), the switches in sw and answers queued on
// MsgBoxService. It then compares the boxes MsgBoxService recorded, and the tab indices passed to
// the callback, with the expected ones. Table-driven tests call Reload between cases so that each
// case starts from the same fixture game.
TEST_F(ValidationTest, TheFixtureGamePassesEveryCheck) {
    // All three switches are on so that the checks tied to transfer and to plus-minus and shots on
    // goal also run. The statuses cover values below, at and above 11, because the closing flag
    // passed below is status > 11.
    sw.verifyData = sw.transfer = sw.withPlusMinusAndSog = true;
    for (const quint8 status : {quint8(0), quint8(5), quint8(12)}) {
        SCOPED_TRACE(status);
        M().setStatus(status);
        // End times are refreshed after every status change, before the checks read them.
        RefreshEnds();
        EXPECT_TRUE(Validation::CheckDatas(status > 11, M(), sw, nullptr));
        // A passing run must show no box at all, neither an error nor the verify question.
        EXPECT_TRUE(MsgBoxService::shown().isEmpty());
    }
}

TEST_F(ValidationTest, GateDecidesWhetherTheChecksRun) {
    // Each case fixes the status, the closing flag, the verify switch, virtual mode and any queued
    // answers, then expects the return value and the text ids of the boxes in the order shown.
    struct GateCase {
        const char* name;
        quint8 status;
        bool closing;
        bool verify;
        bool virtualMode;
        QList<int> answers;
        bool result;
        QList<int> boxes; // text ids shown, in order
    };
    // The game fails the first check (no official scorer), so a run of the checks shows 10588.
    const QList<GateCase> cases = {
        {"status 13 passes unchecked", 13, true, true, false, {}, true, {}},
        {"status 18 passes unchecked", 18, false, true, false, {}, true, {}},
        {"status 12 is validated", 12, true, true, false, {}, false, {10588}},
        {"virtual mode, closing", 12, true, true, true, {}, true, {}},
        {"virtual mode, saving", 3, false, true, true, {}, true, {}},
        {"closing, verify off, No", 12, true, false, false, {vbNo}, true, {10593}},
        {"closing, verify off, Yes", 12, true, false, false, {vbYes}, false, {10593, 10588}},
        {"saving, verify off", 5, false, false, false, {}, true, {}},
        {"saving, verify on", 5, false, true, false, {}, false, {10588}},
    };
    // Box 10593 is the question asked when closing with verify off; its prompt, buttons and title
    // are compared exactly, and every other box must be the general-data error.
    const QString question = QStringLiteral("Daten jetzt überprüfen?");
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reload first, so that no status, name or switch from the previous case carries over.
        Reload();
        M().setStatus(c.status);
        // A blank scorer makes the first check fail, so any run that reaches the checks returns
        // false and shows 10588. A true result with no boxes therefore means the gate skipped the
        // checks.
        M().setPunktrichterName(QString());
        VirtualMode = c.virtualMode;
        sw.verifyData = c.verify;
        // Answers are queued before the call because the gate asks its question synchronously
        // through MsgBoxService.
        for (int a : c.answers)
            MsgBoxService::queueAnswer(a);
        QList<int> tabs;
        // The callback records each tab index a failing check asks to show.
        EXPECT_EQ(Validation::CheckDatas(c.closing, M(), sw, [&tabs](int t) { tabs << t; }), c.result);
        const auto& shown = MsgBoxService::shown();
        // The count must match before indexing; a box shown in the wrong case would otherwise
        // index past c.boxes.
        ASSERT_EQ(shown.size(), c.boxes.size());
        for (qsizetype i = 0; i < shown.size(); ++i) {
            // With status 12 and closing, answering No to the question returns true with only the
            // question shown. Answering Yes runs the checks and fails with 10593 followed by
            // 10588.
            if (c.boxes[i] == 10593) {
                EXPECT_EQ(shown[i].prompt, question);
                EXPECT_EQ(shown[i].buttons, vbYesNo | vbQuestion);
                EXPECT_EQ(shown[i].title, QStringLiteral("Datenüberprüfung"));
            } else {
                EXPECT_TRUE(shown[i].prompt.startsWith(QStringLiteral("Bei 'Allgemeines'")));
                // Each general-data error must have sent the callback to tab 1, and only once.
                EXPECT_EQ(tabs, QList<int>{1});
            }
        }
    }
}

// The checks run in a fixed order, and the first one that fails decides the single box and tab of
// the whole run.
TEST_F(ValidationTest, TheFirstFailingCheckEndsTheRun) {
    // Check 1 (no official scorer) and check 3 (a guest goalie change at the same time) both fail.
    M().setPunktrichterName(QStringLiteral("  "));
    // Two guest goalie entries at time 1000 for the same goalie make the goalie-change check fail.
    SetGoalies(false, {{0, 2001}, {1000, 2001}, {1000, 2001}});
    sw.verifyData = true;
    QList<int> tabs;
    EXPECT_FALSE(Validation::CheckDatas(false, M(), sw, [&tabs](int t) { tabs << t; }));
    // Only the scorer error is shown, although the goalie data would also fail.
    ASSERT_EQ(MsgBoxService::shown().size(), 1);
    EXPECT_EQ(MsgBoxService::shown()[0].title, QStringLiteral("Fehler bei 'Allgemeines'"));
    EXPECT_EQ(tabs, QList<int>{1});

    // With the scorer filled, the goalie check is the one that stops the run; the checks after it do not run
    // (the penalty shot attempts that follow would fail check 7).
    MsgBoxService::clear();
    tabs.clear();
    M().setPunktrichterName(QStringLiteral("Punkt Paul"));
    // These penalty shot entries would fail their own check if it were reached. A single box on
    // tab 4 proves the run stopped at the goalie check.
    SetShots({{true, 1003, true}, {true, 1002, true}});
    EXPECT_FALSE(Validation::CheckDatas(false, M(), sw, [&tabs](int t) { tabs << t; }));
    ASSERT_EQ(MsgBoxService::shown().size(), 1);
    EXPECT_EQ(MsgBoxService::shown()[0].title, QStringLiteral("Fehler bei 'Torhüter-Wechsel'"));
    EXPECT_EQ(tabs, QList<int>{4});
}

// Each case gives the side (-1 home, 0 guest in this table), the licence text, a raw time, whether
// the other team may be searched, an appendix, and the expected line.
TEST_F(ValidationTest, PlayerErrorLine) {
    struct EntryCase {
        const char* name;
        qint32 team;
        QString licence;
        QString time;
        bool other;
        QString appendix;
        QString line;
    };
    const QList<EntryCase> cases = {
        {"home player", -1, "1002", "", false, "", Line(Home, Meier)},
        {"guest player", 0, "2003", "", false, "", Line(Guest, Bauer)},
        {"mmss time", -1, "1002", "1234", false, "", Line(Home + " (12:34)", Meier)},
        {"time with colon and period kept", 0, "2001", "05:07 - P2", false, "",
         Line(Guest + " (05:07 - P2)", Weber)},
        {"player of the other team", -1, "2001", "512", true, "Goalie",
         Line(Home + " (05:12)", Weber + " (" + Guest + ") (Goalie)")},
        {"guest side naming a home player", 0, "1001", "", true, "", Line(Guest, Keller + " (" + Home + ")")},
        {"roster when the side lacks him", -1, "1004", "", false, "", Line(Home, Frei)},
        {"unknown player", -1, "4711", "", false, "", Line(Home)},
        {"unknown player with appendix: two blanks", -1, "4711", "", false, "Captain",
         QStringLiteral("- EHC Heimstadt:  (Captain)\r\n")},
        {"licence not a number counts as 0", 0, "20x1", "", false, "", Line(Guest)},
        {"own side only", -1, "2001", "", false, "", Line(Home)},
    };
    // The cases show these rules. A four-digit time gains a colon, while a time that already has a
    // colon keeps its period suffix. A player found only in the other team gets that team's name
    // in parentheses. An unknown or non-numeric licence leaves only the team part. An appendix
    // with no player leaves two blanks after the colon.
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Validation::GetPlayerErrorMsgEntry(M(), c.team, c.licence, c.time, c.other, c.appendix),
                  c.line);
    }
}

// Mode 1 shows the raw time as elapsed mm:ss. The mode 2 cases fit a countdown within 20-minute
// periods: 1234 gives 20:00 − 12:34 = 07:26, and 2512 gives 40:00 − 25:12 = 14:48.
TEST_F(ValidationTest, DisplayTimeFollowsTheTimeEntryMode) {
    struct TimeCase {
        QString time;
        qint32 mode;
        bool zeroAtEnd;
        QString shown;
    };
    // On an exact boundary, 2000 shows 00:00 when zeroAtEnd is set and 20:00 otherwise, as if it
    // were the start of the next period; 0 likewise shows 20:00.
    const QList<TimeCase> cases = {
        {"1234", 1, false, "12:34"}, {"12:34", 1, false, "12:34"}, {"1234", 2, false, "07:26"},
        {"2512", 2, false, "14:48"}, {"2000", 2, true, "00:00"},   {"2000", 2, false, "20:00"},
        {"0", 2, false, "20:00"},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.time.toStdString() + " mode " + std::to_string(c.mode));
        EXPECT_EQ(Validation::GetDisplayTime(c.time, c.mode, c.zeroAtEnd), c.shown);
    }
}

// The expected general-data text starts with the section header, and the lines follow in a fixed
// order: end missing, referee, scorer, second goal judge, as the last case shows with all four.
TEST_F(ValidationTest, GeneralDataErrors) {
    const QString body = QStringLiteral("Allgemeines:\r\n");
    const QString endMissing = Line("Schlusszeit fehlt");
    const QString referee = Line("Head Schiedsrichter (Ungültiger Eintrag)");
    const QString scorer = Line("Punktrichter (Eintrag fehlt)");
    const QString judge = Line("Tel. Punktrichter (Eintrag fehlt)");
    // The start is taken once so that each case can place the end relative to the fixture's start.
    const QDateTime start = M().Anfang();
    RunCases(
        &Validation::CheckGeneralData,
        {
            {"status 0 without official scorer; the referee is not checked",
             [] {
                 // At status 0 a missing scorer is still reported, but a referee of 0 is not.
                 M().setStatus(0);
                 M().setSchiedsrichter(0);
                 M().setPunktrichterName(QString());
             },
             body + scorer},
            {"blank second goal judge", [] { M().setTorrichter2Name(QStringLiteral("   ")); }, body + judge},
            {"status 9, end equal to start",
             [&] {
                 // At status 9 the end time is checked, and an end equal to the start counts as
                 // missing.
                 M().setStatus(9);
                 M().setEnde(start);
             },
             body + endMissing},
            {"status 9, end 50 s later within the same minute",
             [&] {
                 M().setStatus(9);
                 // Fifty seconds later, still within the same minute, the end still counts as
                 // missing, so the comparison goes by whole minutes.
                 M().setEnde(start.addSecs(50));
             },
             body + endMissing},
            {"status 8, the end is not checked",
             [&] {
                 // At status 8 the same end passes, so the end is only checked from status 9.
                 M().setStatus(8);
                 M().setEnde(start);
             },
             ""},
            {"end 15 s later across a minute boundary counts as one minute",
             [&] {
                 M().setStatus(9);
                 M().setAnfang(start.addSecs(50));
                 // Only 15 s apart, but start 00:50 and end 01:05 fall in different minutes, so
                 // the end passes.
                 M().setEnde(start.addSecs(65));
             },
             ""},
            {"error and no attendance: only the error",
             [&] {
                 M().setStatus(9);
                 M().setEnde(start);
                 // Zero attendance alone is a warning, and it is dropped when an error exists.
                 M().setZuschauer(0);
             },
             body + endMissing},
            {"referee 0", [] { M().setSchiedsrichter(0); }, body + referee},
            {"referee not in the officials list", [] { M().setSchiedsrichter(999); }, body + referee},
            {"without referee check, name typed",
             [this] {
                 // With withoutSrCheck, a referee id of 0 passes as long as a name is typed; a
                 // blank name still fails.
                 sw.withoutSrCheck = true;
                 M().setSchiedsrichter(0);
             },
             ""},
            {"without referee check, no name",
             [this] {
                 sw.withoutSrCheck = true;
                 M().setSchiedsrichter(0);
                 M().setSchiedsrichterName(QStringLiteral(" "));
             },
             body + referee},
            {"all in order",
             [&] {
                 // All four errors together, in their fixed order.
                 M().setStatus(9);
                 M().setSchiedsrichter(0);
                 M().setEnde(start);
                 M().setPunktrichterName(QString());
                 M().setTorrichter2Name(QString());
             },
             body + endMissing + referee + scorer + judge},
        });
}

TEST_F(ValidationTest, GeneralDataWarningIsAskedOnlyWithoutErrors) {
    M().setStatus(9);
    // An end 60 s after the start passes, so zero attendance is the only finding and becomes a
    // Yes/No warning with text id 10657 instead of an error.
    M().setEnde(M().Anfang().addSecs(60));
    M().setZuschauer(0);
    const Message msg = Validation::CheckGeneralData(M(), sw);
    EXPECT_EQ(msg.textId, 10657);
    EXPECT_EQ(msg.text,
              QStringLiteral("Bitte überprüfen Sie folgende Einträge bei 'Allgemeines':\r\n\r\n"
                             "Allgemeines:\r\n- Zuschauerzahl fehlt\r\n\r\nEinträge sind korrekt?\r\n"));
    EXPECT_EQ(msg.title, QStringLiteral("Überprüfung bei 'Allgemeines'"));
    EXPECT_EQ(msg.buttons, vbYesNo | vbQuestion);
    EXPECT_EQ(msg.tab, 1);

    // Through the run: No stops it before the line-up check (which would fail); Yes goes on to it.
    sw.verifyData = true;
    // A captain who does not play makes the line-up check, which comes next in the run, fail.
    M().setHeimCaptain(1004);
    for (const int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer);
        MsgBoxService::clear();
        MsgBoxService::queueAnswer(answer);
        QList<int> tabs;
        EXPECT_FALSE(Validation::CheckDatas(false, M(), sw, [&tabs](int t) { tabs << t; }));
        // No ends the run after the warning, with one box and tab 1. Yes goes on to the line-up
        // error, with two boxes, both sending tab 1.
        EXPECT_EQ(MsgBoxService::shown().size(), answer == vbNo ? 1 : 2);
        EXPECT_EQ(tabs, answer == vbNo ? QList<int>{1} : QList<int>({1, 1}));
    }
}

// Line-up findings are grouped by category; each group starts with the section prefix and its
// heading, and groups are separated by a blank line.
TEST_F(ValidationTest, LineUpChecks) {
    const QString h = QStringLiteral("Teamaufstellungen: ");
    RunCases(&Validation::CheckPlayers,
             {
                 {"captain and assistant 1 the same player, not playing",
                  [] {
                      // Captain and assistant 1 name the same non-playing player, yet the expected
                      // text lists him once, as captain.
                      M().setHeimCaptain(1004);
                      M().setHeimAssistent1(1004);
                  },
                  h + "Spieler fehlt in Aufstellung:\r\n" + Line(Home, Frei + " (Captain)")},
                 {"no captain at status 0",
                  [] {
                      M().setStatus(0);
                      // At status 0 a missing captain is not reported; from status 1 it is, with
                      // no player in the line.
                      M().setHeimCaptain(0);
                  },
                  ""},
                 {"no captain at status 1",
                  [] {
                      M().setStatus(1);
                      M().setHeimCaptain(0);
                  },
                  h + "Eintrag fehlt:\r\n- EHC Heimstadt:  (Captain)\r\n"},
                 {"no assistant 2 without its check",
                  [this] {
                      // withoutAssists2Check silences the missing assistant 2; without it, the
                      // entry is reported.
                      sw.withoutAssists2Check = true;
                      M().setGastAssistent2(-1);
                  },
                  ""},
                 {"no assistant 2", [] { M().setGastAssistent2(-1); },
                  h + "Eintrag fehlt:\r\n- SC Gastdorf:  (Assistent 2)\r\n"},
                 {"no key player before status 12",
                  [] {
                      M().setStatus(11);
                      // The key player is required only from status 12. Class 10 labels him
                      // HV-Topscorer, class 20 Topscorer, and class 30 has no such rule.
                      M().setHeimKeyplayer(0);
                  },
                  ""},
                 {"no key player at status 12, class 10",
                  [] {
                      M().setStatus(12);
                      M().setHeimKeyplayer(0);
                  },
                  h + "Eintrag fehlt:\r\n- EHC Heimstadt:  (HV-Topscorer)\r\n"},
                 {"key player not playing, class 20",
                  [] {
                      M().setKlasse(20);
                      M().setGastKeyplayer(2004);
                  },
                  h + "Spieler fehlt in Aufstellung:\r\n" + Line(Guest, "27 - Moser Elia (Topscorer)")},
                 {"no key player rule in class 30",
                  [] {
                      M().setKlasse(30);
                      M().setStatus(12);
                      M().setGastKeyplayer(0);
                  },
                  ""},
                 {"game type 12: roles unchecked, jersey numbers checked",
                  [] {
                      // Game type 12 skips the role checks (captain, assistant) but still reports
                      // a missing jersey number.
                      M().setTypNr(12);
                      M().setHeimCaptain(0);
                      M().setGastAssistent1(2004);
                      SidePlayer(true, 1002)->setSpielerNr(0);
                  },
                  h + "Nummer fehlt:\r\n" + Line(Home, Meier)},
                 {"position missing", [] { SidePlayer(false, 2003)->setPosition(0); },
                  h + "Funktion fehlt:\r\n" + Line(Guest, Bauer)},
                 {"goalie with a line position, line check on",
                  [this] {
                      sw.withLinePositionCheck = true;
                      for (const auto& side : {M().HeimSpieler(), M().GastSpieler()})
                          for (const auto& p : side->NewEnum())
                              p->setLinie(1);
                      SidePlayer(true, 1001)->setPositionLinie(1);
                  },
                  h + "LP ungültig:\r\n" + Line(Home, Keller + " (Torhüter: Links)")},
                 {"goalie with a line position, line check off",
                  [] { SidePlayer(true, 1001)->setPositionLinie(1); }, ""},
                 {"lines of both teams share one category, home first",
                  [this] { sw.withLinePositionCheck = true; },
                  h + "Linie fehlt:\r\n" + Line(Home, Keller) + Line(Guest, Weber)},
                 {"categories in their order",
                  [this] {
                      // One finding per category, to pin their order: number, line, function, line
                      // position, player missing from line-up, entry missing. The goalies' missing
                      // lines appear because the line check is on.
                      sw.withLinePositionCheck = true;
                      M().setGastCaptain(0);
                      M().setHeimAssistent1(1006);
                      SidePlayer(false, 2002)->setPositionLinie(0);
                      SidePlayer(false, 2002)->setSpielerNr(0);
                      SidePlayer(true, 1003)->setPosition(0);
                  },
                  h + "Nummer fehlt:\r\n" + Line(Guest, Suter) + "\r\n" + h + "Linie fehlt:\r\n" +
                      Line(Home, Keller) + Line(Guest, Weber) + "\r\n" + h + "Funktion fehlt:\r\n" +
                      Line(Home, Huber) + "\r\n" + h + "LP ungültig:\r\n" +
                      Line(Guest, Suter + " (Verteidiger: )") + "\r\n" + h +
                      "Spieler fehlt in Aufstellung:\r\n" + Line(Home, "91 - Graf Leo (Assistent 1)") +
                      "\r\n" + h + "Eintrag fehlt:\r\n" + Line(Guest, " (Captain)")},
             });
}

// Calls each check directly, without the gate, and checks the message it returns: text id 10588,
// the title built from the tab name, OK with critical icon, and the tab to show.
TEST_F(ValidationTest, OneFailingCaseOfEachCheckInGerman) {
    struct Full {
        const char* name;
        Validation::Message (*check)(cMatch&, const Validation::Switches&);
        std::function<void()> arrange;
        QString tabName;
        QString body;
        int tab;
    };
    const QList<Full> cases = {
        {"general data", &Validation::CheckGeneralData, [] { M().setPunktrichterName(QString()); },
         "Allgemeines", "Allgemeines:\r\n- Punktrichter (Eintrag fehlt)\r\n", 1},
        {"line-ups", &Validation::CheckPlayers, [] { M().setHeimCaptain(1004); }, "Teamaufstellungen",
         "Teamaufstellungen: Spieler fehlt in Aufstellung:\r\n- EHC Heimstadt: 22 - Frei Max (Captain)\r\n",
         1},
        {"goalie changes", &Validation::CheckGoalieSwitchs,
         [] {
             // A home goalie whose first entry starts at time 1 instead of 0 has an invalid start
             // time.
             SetGoalies(true, {{1, 1001}});
         },
         "Torhüter-Wechsel",
         "Startzeit des Torhüters ungültig:\r\n- EHC Heimstadt (00:01 - P1): 30 - Keller Tom\r\n", 4},
        {"penalties", &Validation::CheckPenalties, [] { AddPenalty(false, 2002, 0, 1000, 1000, 1200); },
         "Strafen", "Strafen: Ungültige Strafe:\r\n- SC Gastdorf (10:00 - P1): 5 - Suter Nino\r\n", 3},
        {"scorers", &Validation::CheckScorerAssistsAndPlusMinus,
         [] { M().HeimTore()->Item(1)->setAssist1(1002); }, "Tore' und '+/- Statistik",
         "Tore: Spieler mehrfach:\r\n- EHC Heimstadt (05:12): 4 - Meier Urs (Torschütze)\r\n", 2},
        {"shots on goal", &Validation::CheckSog,
         [this] {
             sw.withPlusMinusAndSog = true;
             // A total of 10 that differs from the sum of the periods is reported for that player.
             M().HeimSoG()->Item(1)->setTotal(10);
         },
         "Shots on Goal",
         "Shots on Goal: Total aller Perioden stimmt nicht mit der Total-Spalte überein:\r\n"
         "- EHC Heimstadt: 4 - Meier Urs\r\n",
         6},
        {"penalty shots", &Validation::CheckPenaltyShots,
         [] {
             // Two consecutive guest shots break the alternating order, and entries 1 and 2 are
             // named.
             SetShots({{false, 2002, false}, {false, 2003, true}});
         },
         "Penalty-Schiessen",
         "Penalty-Schiessen:\r\n- Ungültige Spieler-Reihenfolge bei 'Rf'-Eintrag Nr. 1, 2 (gleiches "
         "Team)\r\n",
         7},
        {"status", &Validation::CheckStatus,
         [this] {
             sw.transfer = true;
             M().setStatus(9);
             M().setOvertimes(1);
             RefreshEnds();
             // A goal at 6230 lies in overtime, which contradicts status 9.
             AddGoal(true, 6230, 1002);
         },
         "Allgemeines",
         "Status 'Spielende':\r\n- Spielstatus ist nicht korrekt gesetzt! (Tor in Verlängerung "
         "vorhanden!)\r\n",
         1},
        {"overtimes", &Validation::CheckOvertimes,
         [this] {
             sw.transfer = true;
             M().setOvertimes(1);
             RefreshEnds();
         },
         "Allgemeines",
         "Overtimes:\r\n- Die Anzahl gespielter Overtimes (1) mit max. Endzeit '65:00' stimmt nicht! Das "
         "letzte "
         "Tor ist mit der Zeit '17:33' eingetragen!\r\n",
         1},
    };
    for (const Full& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the fixture game before its own arrangement.
        Reload();
        c.arrange();
        // Tied games pass the overtime check whatever was played; one more home goal unties this one.
        if (c.check == &Validation::CheckOvertimes)
            AddGoal(true, 1000, 1003);
        // A direct call shows no box; the whole result comes back in the Message.
        const Message msg = c.check(M(), sw);
        EXPECT_FALSE(msg.passed);
        EXPECT_EQ(msg.textId, 10588);
        EXPECT_EQ(msg.text, ErrorText(c.tabName, c.body));
        EXPECT_EQ(msg.title, "Fehler bei '" + c.tabName + "'");
        EXPECT_EQ(msg.buttons, vbOKOnly | vbCritical);
        EXPECT_EQ(msg.tab, c.tab);
    }
}

// A penalty time that cannot be read makes the check fail with text id 20010. The failure is
// logged under the check's name, and afterwards the library's overtime-count flag is false and no
// override cursor is left set.
TEST_F(ValidationTest, ErrorInsideACheckIsLoggedAndFailsIt) {
    AddPenalty(true, 1002, 1, 1000, 1000, 1200);
    M().HeimStrafen()->Item(1)->setZeit(QStringLiteral("1x"));
    const Message msg = Validation::CheckPenalties(M(), sw);
    EXPECT_FALSE(msg.passed);
    EXPECT_EQ(msg.textId, 20010);
    EXPECT_TRUE(msg.text.startsWith(QStringLiteral("Konnte nicht geprüft werden: Strafen\r\n\r\n")))
        << msg.text.toStdString();
    EXPECT_EQ(msg.title, QStringLiteral("Fehler bei 'Strafen'"));
    EXPECT_EQ(msg.tab, Validation::TabPenalties);
    EXPECT_TRUE(log().contains(QStringLiteral("frmMain: CheckPenalties")));
    EXPECT_FALSE(Vellacor_lib::CountConfiguredOvertimes);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ValidationTest, BadInputNeverThrows) {
    // Empty lists everywhere, players missing from the rosters, a status outside 0 to 18.
    sw.verifyData = sw.transfer = sw.withPlusMinusAndSog = sw.withLinePositionCheck = true;
    // Reset empties the game lists, and the rosters are emptied as well, so every lookup by
    // licence finds nothing.
    M().Reset();
    HeimTeam().Spieler()->RemoveAll();
    GastTeam().Spieler()->RemoveAll();
    // A home goal whose players 555 and 556 exist in no roster.
    AddGoal(true, 700, 555, 556, 0, {555, 556}, {});
    // Status 40 lies outside 0 to 18; every check must cope with it without throwing.
    for (const quint8 status : {quint8(0), quint8(7), quint8(12), quint8(40)}) {
        SCOPED_TRACE(status);
        MsgBoxService::clear();
        M().setStatus(status);
        RefreshEnds();
        // First through the gate with closing set, then every check directly, each with no
        // exception.
        EXPECT_NO_THROW(Validation::CheckDatas(true, M(), sw, nullptr));
        for (auto check :
             {&Validation::CheckGeneralData, &Validation::CheckPlayers, &Validation::CheckGoalieSwitchs,
              &Validation::CheckPenalties, &Validation::CheckScorerAssistsAndPlusMinus, &Validation::CheckSog,
              &Validation::CheckPenaltyShots, &Validation::CheckStatus, &Validation::CheckOvertimes})
            EXPECT_NO_THROW(check(M(), sw));
    }
}

// The alert lists only playing players that carry a rule status or notes, in the roster's list
// order rather than the order they were flagged.
TEST_F(ValidationTest, RuleAlertListsFlaggedPlayingPlayersInListOrder) {
    // The roster in jersey order: 1002 (4), 1005 (8), 1003 (17), 1004 (22), 1001 (30), 1006 (91); 1004 and
    // 1006 do not play.
    const auto roster = HeimTeam().Spieler();
    const auto player = [&roster](qint32 nr) { return roster->Item(roster->GetIndex(nr)); };
    auto notes = std::make_shared<cNotes>();
    // The same notes object is shared by a playing player (1005) and a non-playing one (1006);
    // only the playing one must appear.
    notes->Add("900", "1005", "", "", "", "Notiz", "Nur mit Helmgitter");
    player(1005)->setNotes(notes);
    player(1003)->setSkStatus(6000);
    player(1002)->setSkStatus(6031);
    player(1004)->setSkStatus(6000);
    player(1006)->setNotes(notes);

    frmMain form;
    form.AlertRuleEntries(roster.get(), true);
    ASSERT_EQ(MsgBoxService::shown().size(), 1);
    const auto& box = MsgBoxService::shown()[0];
    EXPECT_EQ(box.prompt,
              QStringLiteral("Dieser Spieler / diese Spielerin ist gemäss Reglement möglicherweise nicht "
                             "spielberechtigt.\r\n\r\n") +
                  Line(Home, Meier) + Line(Home, Roth) + Line(Home, Huber));
    EXPECT_EQ(box.buttons, vbOKOnly | vbCritical);
    // The alert box has no title.
    EXPECT_TRUE(box.title.isEmpty());

    // Nothing flagged among the playing players: no box; no list: nothing at all.
    MsgBoxService::clear();
    for (const qint32 nr : {1002, 1003, 1005}) {
        // Clearing the playing players' flags leaves only non-players flagged, so no box is shown;
        // a null list shows nothing either.
        player(nr)->setSkStatus(0);
        player(nr)->setNotes(nullptr);
    }
    form.AlertRuleEntries(roster.get(), true);
    form.AlertRuleEntries(nullptr, false);
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

TEST_F(ValidationTest, MainWindowClosingWithoutOfficialScorer) {
    frmMain form;
    // The check shows the tab of the missing field: the general tab (index 0) from another one.
    const auto awayFromGeneralTab = [&form] { form.SelectTab(3); };
    form.mbTransfer = form.mbWithPlusMinusAndSog = true;
    M().setStatus(12);
    M().setPunktrichterName(QString());
    // The window reads the game's end times before the checks use them.
    form.GetGameEndTime();

    // Verify off: the question comes first; Yes validates.
    MsgBoxService::queueAnswer(vbYes);
    awayFromGeneralTab();
    // With verify off and closing, the question comes first, and Yes leads to the scorer error as
    // the second box.
    EXPECT_FALSE(form.CheckDatas(M().Status() > 11));
    ASSERT_EQ(MsgBoxService::shown().size(), 2);
    EXPECT_EQ(MsgBoxService::shown()[1].prompt,
              ErrorText("Allgemeines", "Allgemeines:\r\n- Punktrichter (Eintrag fehlt)\r\n"));
    EXPECT_EQ(MsgBoxService::shown()[1].buttons, vbOKOnly | vbCritical);
    EXPECT_EQ(form.tbsMatch->currentIndex(), 0);

    // Verify on: no question.
    MsgBoxService::clear();
    awayFromGeneralTab();
    // With verify on, the gate asks nothing, and the error is the only box.
    form.mbVerifyData = true;
    EXPECT_FALSE(form.CheckDatas(true));
    ASSERT_EQ(MsgBoxService::shown().size(), 1);
    EXPECT_EQ(form.tbsMatch->currentIndex(), 0);

    // Filled in, the game passes; the last goal time is the guest goal's (the later home goal is revoked).
    MsgBoxService::clear();
    M().setPunktrichterName(QStringLiteral("Punkt Paul"));
    EXPECT_TRUE(form.CheckDatas(true));
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
    // The last goal time is 1733, the guest goal, because the later home goal is revoked.
    EXPECT_EQ(form.GetLastGoalTime(), 1733);
}

TEST_F(ValidationTest, MainWindowReadsTheTimeEntryModeAndItsEndTimes) {
    frmMain form;
    form.mbVerifyData = true;
    form.GetGameEndTime();
    // A home goalie change at 1234 is reported, and its time is shown in the current entry mode.
    SetGoalies(true, {{0, 1001}, {1234, 1001}});
    for (const qint16 mode : {qint16(1), qint16(2)}) {
        SCOPED_TRACE(mode);
        MsgBoxService::clear();
        // Mode 1 shows 12:34; mode 2 shows 20:00 − 12:34 = 07:26, with period P1 in both.
        OpenGame.TimeEntryMode = mode;
        EXPECT_FALSE(form.CheckDatas(false));
        ASSERT_EQ(MsgBoxService::shown().size(), 1);
        EXPECT_TRUE(MsgBoxService::shown()[0].prompt.contains(
            Line(Home + (mode == 1 ? " (12:34 - P1)" : " (07:26 - P1)"), Keller)));
    }

    // The window's end times are those of no overtime; two overtimes are entered afterwards. The overtime
    // check's message takes the game's end anew.
    SetGoalies(true, {{0, 1001}});
    // An extra home goal unties the game, since a tied game passes the overtime check.
    AddGoal(true, 1000, 1003);
    form.mbTransfer = true;
    // Two overtimes are entered after GetGameEndTime read the end times. The message's 70:00,
    // against 65:00 for one overtime earlier, shows that the overtime check takes the game's end
    // anew.
    M().setOvertimes(2);
    MsgBoxService::clear();
    EXPECT_FALSE(form.CheckDatas(false));
    ASSERT_EQ(MsgBoxService::shown().size(), 1);
    EXPECT_TRUE(
        MsgBoxService::shown()[0].prompt.contains("mit max. Endzeit '70:00' stimmt nicht! Das letzte Tor "
                                                  "ist mit der Zeit '17:33' eingetragen!"));
}
