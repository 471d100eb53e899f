// The check of a player as a whole: the mode of the game, the rule order, suspensions and notes, the stored
// result row, the reason text, and how the check ends on bad data.
#include "core/LocaleEnv.h"
#include "rules/EligibilityFixture.h"

namespace {

class EligibilityCheckTest : public EligibilityFixture {
protected:
    // A game suspension in force of the class.
    static SuspensionRow suspendedIn(int klasse, int nr = 0, QDate beginn = QDate(2024, 9, 1)) {
        // The counts are the same in every suspension, so cases differ only by class, number and
        // start date; the start date orders two suspensions of one player.
        return {.nr = nr, .klasse = klasse, .beginn = beginn, .anzahl = 3, .anzahlAktuell = 1};
    }
    // A card of another club: not valid for the team (6019).
    static QList<CardSpec> foreignCard() { return {{.club = kOtherClub}}; }
};

} // namespace

// Mode 1 for a type 1 game of one league, 2 for type 11 whatever the leagues, 3 for type 1 when
// the leagues differ, and 0 for type 2 or a game outside the current season.
TEST_F(EligibilityCheckTest, ModeOfTheGame) {
    const struct {
        const char* label;
        GameSpec game;
        int mode;
    } cases[] = {
        {"type 1, one league", {.typ = 1}, 1},
        {"type 11", {.typ = 11}, 2},
        {"type 11, the leagues differ", {.typ = 11, .leaguesDiffer = true}, 2},
        {"type 1, the guest team in another league", {.typ = 1, .leaguesDiffer = true}, 3},
        {"type 2", {.typ = 2}, 0},
        {"type 1 of the season before", {.typ = 1, .saison = kSeason - 1}, 0},
        {"type 11 of the next season", {.typ = 11, .saison = kSeason + 1}, 0},
    };
    for (const auto& c : cases) {
        openGame(c.game);
        EXPECT_EQ(Reglement_lib::GetRuleCheckMode(), c.mode) << c.label;
    }
    // Any of the three leagues that differs from another one.
    const struct {
        int match, heim, gast, mode;
    } leagues[] = {{30, 30, 30, 1}, {30, 30, 31, 3}, {30, 31, 30, 3}, {31, 30, 30, 3}, {31, 30, 31, 3}};
    for (const auto& l : leagues) {
        // Each row opens a fresh game and then sets the three leagues, so only the leagues differ
        // between rows: all equal gives mode 1, any one different gives 3.
        openGame({});
        CurrentMatch().setLiga(qint16(l.match));
        HeimTeam().setLiga(qint16(l.heim));
        GastTeam().setLiga(qint16(l.gast));
        EXPECT_EQ(Reglement_lib::GetRuleCheckMode(), l.mode) << l.match << "/" << l.heim << "/" << l.gast;
    }
}

// In mode 0 CheckPlayer clears the player's lock, code, suspension number and text and counts
// nobody, but it leaves the stored row as it was.
TEST_F(EligibilityCheckTest, ModeZeroChecksNothingAndLeavesTheRowAlone) {
    const GameSpec games[] = {{.saison = kSeason - 1}, {.typ = 2}};
    int key = 7050;
    for (const GameSpec& g : games) {
        // A stored row of the player from an earlier check stays as it is.
        ++key;
        // The columns in order are game, player, season, team, card, code and suspension number;
        // the expected row further down lists the same seven values joined by "|".
        exec(
            QStringLiteral("INSERT INTO tbSpiel_Spieler_Berechtigung (Spiel, Spieler, Saison, TeamNr, SKRef, "
                           "Berechtigung, SperreNr) VALUES (%1, %2, 2025, 1030, 1, 6019, 0)")
                .arg(kGame)
                .arg(key));
        openGame(g);
        std::shared_ptr<cPlayers> list;
        // Suspended and without a valid card: nothing of it counts.
        const auto player =
            addPlayer({.key = key, .suspensions = {suspendedIn(30)}}, foreignCard(), {}, list);
        // These are set beforehand so the test sees mode 0 clear them rather than merely leave
        // them unset.
        player->setIsLocked(true);
        player->setSkStatus(6000);
        player->setSperreNr(3);
        player->setSkDesc(QStringLiteral("gesperrt"));
        Transfer_lib::SetPlayers(list);
        const auto counter = std::make_shared<cPlayerCounter>();
        // A fresh counter, so a count of 0 afterwards means this check counted nobody.
        Reglement_lib::ResetPlayerCounter(counter);
        Reglement_lib::CheckPlayer(*player);
        const Outcome got = outcome(*player);
        EXPECT_FALSE(got.locked) << key;
        EXPECT_EQ(got.status, 0) << key;
        EXPECT_EQ(got.sperreNr, 0) << key;
        EXPECT_EQ(got.desc, QString()) << key;
        // Still the row inserted above, card 1 and code 6019 included; the game is 900 throughout.
        EXPECT_EQ(got.row, QStringLiteral("900|%1|2025|1030|1|6019|0").arg(key)) << key;
        EXPECT_EQ(counter->NofPlayers(), 0) << key;
    }
}

// In type 11 the card and age rules do not run, so only a suspension (6000) or notes (6038) give a
// code. A suspension counts in the game's class and in the class of the player's own side: 40 for
// the home side, 50 for the guest side.
TEST_F(EligibilityCheckTest, TypeElevenKnowsOnlySuspensionsAndNotes) {
    // The home team plays in class 40, the guest team in class 50, the game is of class 30.
    const GameSpec g{.klasse = 30, .typ = 11, .heimKlasse = 40, .gastKlasse = 50};
    expectCases({
        {"no card and too old: no rule runs", {.card = 0}, {}, {}, g, {.code = 0}},
        {"suspended in the class of his team",
         {.suspensions = {suspendedIn(40, 61)}},
         {{}},
         {},
         g,
         {.code = 6000, .sperreNr = 61}},
        {"suspended in the game's class", {.suspensions = {suspendedIn(30)}}, {{}}, {}, g, {.code = 6000}},
        {"a guest suspended in the class of his team",
         {.home = false, .suspensions = {suspendedIn(50, 62)}},
         {{}},
         {},
         g,
         {.code = 6000, .sperreNr = 62}},
        {"notes", {.notes = 1}, foreignCard(), {}, g, {.code = 6038}},
    });
}

TEST_F(EligibilityCheckTest, SuspensionsAndNotesInModeOne) {
    // A suspension wins over notes and over a rule's code, and notes win over a rule's code: a
    // foreign card plus notes gives 6038, not 6019. With two suspensions the number kept is that
    // of the later one, listed last, and only when it is of the game's class: 72 is lost because
    // 73 of class 40 follows.
    expectCases({
        {"suspended in the game's class",
         {.suspensions = {suspendedIn(30, 71)}},
         {{}},
         {},
         {},
         {.code = 6000, .sperreNr = 71}},
        // Any suspension in force locks; its number is kept only when it applies to the game.
        {"suspended in another class", {.suspensions = {suspendedIn(40)}}, {{}}, {}, {}, {.code = 6000}},
        {"two suspensions, the first applies",
         {.suspensions = {suspendedIn(30, 72, QDate(2024, 9, 1)), suspendedIn(40, 73, QDate(2024, 9, 2))}},
         {{}},
         {},
         {},
         {.code = 6000}},
        {"two suspensions, the last applies",
         {.suspensions = {suspendedIn(40, 74, QDate(2024, 9, 1)), suspendedIn(30, 75, QDate(2024, 9, 2))}},
         {{}},
         {},
         {},
         {.code = 6000, .sperreNr = 75}},
        {"a rule's code and notes", {.notes = 2}, foreignCard(), {}, {}, {.code = 6038}},
        {"a rule's code and a suspension",
         {.suspensions = {suspendedIn(30, 76)}},
         foreignCard(),
         {},
         {},
         {.code = 6000, .sperreNr = 76}},
        {"a suspension and notes",
         {.suspensions = {suspendedIn(40)}, .notes = 1},
         {{}},
         {},
         {},
         {.code = 6000}},
        {"notes only", {.notes = 1}, {{}}, {}, {}, {.code = 6038}},
    });
}

TEST_F(EligibilityCheckTest, TheFirstCodeEndsTheOrder) {
    // A team without club and class lets a player without card reach rule 4.
    team(HomeTeam(0), 0, 0);
    // The card check (6019, or 6021 when the team has no class) comes before the age rule, and the
    // age rule 6004 before the top-league rule 6013; only a player born 2009 reaches 6013.
    expectCases({
        // Too old for U17 and with games in the top league as well: the card decides first.
        {"card of another club",
         {.jahrgang = 2000},
         foreignCard(),
         {{.klasse = 10, .anzahl = 1}},
         {.klasse = 325},
         {.code = 6019}},
        {"no card", {.jahrgang = 2000, .card = 0}, {}, {}, {.klasse = 325}, {.code = 6019}},
        {"no card in a team without class",
         {.jahrgang = 2000, .card = 0},
         {},
         {},
         {.klasse = 325, .heimKlasse = 0},
         {.code = 6021}},
        {"too old, with top-league games",
         {.jahrgang = 2000},
         {{}},
         {{.klasse = 10, .anzahl = 1}},
         {.klasse = 325},
         {.code = 6004}},
        {"U17 with top-league games",
         {.jahrgang = 2009},
         {{}},
         {{.klasse = 10, .anzahl = 1}},
         {.klasse = 325},
         {.code = 6013}},
        {"temporary card, too old", {.jahrgang = 2000}, {{.typ = 2}}, {}, {.klasse = 325}, {.code = 6020}},
    });
}

// A player is temporary by card type 2 or by a key starting with 888 or 999; 8001234 shows that a
// single leading 8 is not enough. When the teams are of different leagues a temporary player
// passes with 0.
TEST_F(EligibilityCheckTest, TemporaryPlayers) {
    const struct {
        const char* label;
        int key;
        int typ;
        bool leaguesDiffer;
        int code;
    } cases[] = {
        {"temporary card", 0, 2, false, 6020},
        {"key 888…", 8881234, 0, false, 6020},
        {"key 999…", 9990001, 1, false, 6020},
        {"temporary card, teams of different leagues", 0, 2, true, 0},
        {"key 888…, teams of different leagues", 8881235, 0, true, 0},
        {"key 8 (not 888)", 8001234, 0, false, 0},
    };
    for (const auto& c : cases) {
        // Over-age and late-born by his birth year, which a temporary player's check never looks at.
        const Outcome got = check({.jahrgang = 2007, .lateborn = true, .key = c.key}, {{.typ = c.typ}}, {},
                                  {.klasse = 325, .leaguesDiffer = c.leaguesDiffer});
        expectOutcome(c.label, got, {.code = c.code});
        const auto player = Reglement_lib::State().Player;
        ASSERT_TRUE(player) << c.label;
        // The 8001234 case runs the normal check and is left out here; in the others the age and
        // card steps were skipped, so Lateborn stays as set, Overage stays false and the chosen
        // card number is 0.
        if (c.code == 6020 || c.leaguesDiffer) {
            // The age flags are neither computed nor written, and no card is chosen.
            EXPECT_TRUE(player->Lateborn()) << c.label;
            EXPECT_FALSE(player->Overage()) << c.label;
            EXPECT_EQ(Reglement_lib::ActualCard().Nr(), 0) << c.label;
        }
    }
}

// Age is the season's year minus the birth year: born 1996 is 29 in 2025 and still needs a valid
// card (6019), born 1995 is 30 and does not. Partner goalies and partner women pass with a foreign
// card, yet a suspension still gives 6000 with its number.
TEST_F(EligibilityCheckTest, ExemptPartnerPlayersKeepOnlyTheLateSteps) {
    expectCases({
        {"partner goalie with a card of another club",
         {.position = 1, .partner = true},
         foreignCard(),
         {},
         {},
         {.code = 0}},
        {"partner goalie, suspended",
         {.position = 1, .partner = true, .suspensions = {suspendedIn(30, 81)}},
         foreignCard(),
         {},
         {},
         {.code = 6000, .sperreNr = 81}},
        {"partner woman",
         {.jahrgang = 2000, .female = true, .partner = true},
         foreignCard(),
         {},
         {},
         {.code = 0}},
        {"partner defender aged 29",
         {.jahrgang = 1996, .position = 2, .partner = true},
         foreignCard(),
         {},
         {},
         {.code = 6019}},
        {"partner defender aged 30",
         {.jahrgang = 1995, .position = 2, .partner = true},
         foreignCard(),
         {},
         {},
         {.code = 0}},
        {"goalie of the club, not a partner", {.position = 1}, foreignCard(), {}, {}, {.code = 6019}},
    });
}

TEST_F(EligibilityCheckTest, TeamsOfDifferentLeaguesRunOnlyTheLateRules) {
    // With teams of different leagues the card and U17 rules give nothing; among the rules that
    // still run, an over-age goalie in class 325 gets 6004 and a type 1 card with 5 games in class
    // 312 at wertung 7 gets 6041. A suspension still locks with 6000, but its number is dropped
    // although suspension 91 is of the game's class 30.
    expectCases({
        {"card of another club", {}, foreignCard(), {}, {.klasse = 30, .leaguesDiffer = true}, {.code = 0}},
        {"U17 with top-league games",
         {.jahrgang = 2009},
         {{}},
         {{.klasse = 10, .anzahl = 1}},
         {.klasse = 325, .leaguesDiffer = true},
         {.code = 0}},
        {"over-age goalie in U17-Elit (rule 28)",
         {.jahrgang = 2007, .position = 1},
         {{}},
         {},
         {.klasse = 325, .leaguesDiffer = true},
         {.code = 6004}},
        {"over-age goalie in U17-Elit, one league: rule 28 is a late rule",
         {.jahrgang = 2007, .position = 1},
         {{}},
         {},
         {.klasse = 325},
         {.code = 0}},
        {"U17-Elit play-off without enough games (rule 29 needs the individual rules)",
         {.jahrgang = 2007},
         {{}},
         {{.klasse = 325, .anzahl = 9, .table = Entries::Rule6047}},
         {.klasse = 325, .wertung = 3, .leaguesDiffer = true},
         {.code = 0}},
        {"league qualification on a B card with 5 games (rule 30)",
         {.jahrgang = 2006},
         {{.typ = 1}},
         {{.klasse = 312, .anzahl = 5}},
         {.klasse = 312, .wertung = 7, .leaguesDiffer = true},
         {.code = 6041}},
        {"female goalie without a valid card: rule 27 has nothing to clear",
         {.female = true, .position = 1},
         foreignCard(),
         {},
         {.klasse = 300, .leaguesDiffer = true},
         {.code = 0}},
        {"suspended",
         {.suspensions = {suspendedIn(30, 91)}},
         foreignCard(),
         {},
         {.klasse = 30, .leaguesDiffer = true},
         {.code = 6000, .sperreNr = 0}},
    });
}

TEST_F(EligibilityCheckTest, SeasonGatesOfTheLateRules) {
    // Rules 28 and 29 from season 2023 on, rule 30 in every season but 2022.
    const struct {
        int season;
        int overageGoalie, playoffGames, leagueQualification;
    } seasons[] = {{2021, 0, 0, 6041}, {2022, 0, 0, 0}, {2023, 6004, 6047, 6041}, {2025, 6004, 6047, 6041}};
    // Each game starts on 5 October of the year before its season, which falls in that season,
    // with the clock set to the same afternoon. Only the goalie check has differing leagues, so
    // the play-off and qualification rules are seen to run in a game of one league too.
    for (const auto& s : seasons) {
        TestClock::set(QDateTime(QDate(s.season - 1, 10, 5), QTime(14, 30)));
        const QDateTime anfang(QDate(s.season - 1, 10, 5), QTime(19, 45));
        const std::string label = std::to_string(s.season);
        EXPECT_EQ(check({.jahrgang = 2007, .position = 1}, {{}}, {},
                        {.klasse = 325, .anfang = anfang, .saison = s.season, .leaguesDiffer = true})
                      .status,
                  s.overageGoalie)
            << label;
        EXPECT_EQ(check({.jahrgang = 2007}, {{}}, {{.klasse = 325, .anzahl = 9, .table = Entries::Rule6047}},
                        {.klasse = 325, .anfang = anfang, .wertung = 3, .saison = s.season})
                      .status,
                  s.playoffGames)
            << label;
        EXPECT_EQ(check({.jahrgang = 2006}, {{.typ = 1}}, {{.klasse = 312, .anzahl = 5}},
                        {.klasse = 312, .anfang = anfang, .wertung = 7, .saison = s.season})
                      .status,
                  s.leagueQualification)
            << label;
    }
}

// The season turns on 1 June: a start on 31 May 2025 is season 2025, one on 1 June 2025 is 2026,
// and 1 June 2024 is 2025.
TEST_F(EligibilityCheckTest, TheResultRowReadsBack) {
    // The season of the row is that of the game's start; the team is the side's.
    const struct {
        const char* label;
        QDateTime anfang;
        bool home;
        int saison;
    } cases[] = {
        {"home side", QDateTime(QDate(2024, 10, 5), QTime(19, 45)), true, 2025},
        {"guest side", QDateTime(QDate(2024, 10, 5), QTime(19, 45)), false, 2025},
        {"a game on 31 May", QDateTime(QDate(2025, 5, 31), QTime(20, 0)), true, 2025},
        {"a game on 1 June", QDateTime(QDate(2025, 6, 1), QTime(20, 0)), true, 2026},
        {"a game on 1 June of the year before", QDateTime(QDate(2024, 6, 1), QTime(0, 0)), false, 2025},
    };
    // Each case gets its own suspension number from 951 on, begun 1 May 2024 before every start,
    // so the row's last field tells the cases apart.
    int sperreNr = 950;
    for (const auto& c : cases) {
        const Outcome got =
            check({.home = c.home, .suspensions = {suspendedIn(30, ++sperreNr, QDate(2024, 5, 1))}},
                  {{}, {.typ = 1}}, {}, {.klasse = 30, .anfang = c.anfang});
        EXPECT_EQ(got.row, QStringLiteral("900|%1|%2|%3|%4|6000|%5")
                               .arg(got.key)
                               .arg(c.saison)
                               .arg(c.home ? HomeTeam(30) : GuestTeam(30))
                               .arg(cardNr(got.key, 1))
                               .arg(sperreNr))
            << c.label;
    }
    // A second check replaces the row.
    openGame({.klasse = 30});
    std::shared_ptr<cPlayers> list;
    const auto player = addPlayer({.key = 7060}, {{}}, {}, list);
    Transfer_lib::SetPlayers(list);
    Reglement_lib::ResetPlayerCounter(std::make_shared<cPlayerCounter>());
    Reglement_lib::CheckPlayer(*player);
    player->Notes()->Add(QStringLiteral("0"), QStringLiteral("7060"), QString(), QString(), QString(),
                         QStringLiteral("Notiz"), QString());
    Reglement_lib::CheckPlayer(*player);
    EXPECT_EQ(outcome(*player).row, QStringLiteral("900|7060|2025|1030|70601|6038|0"));
}

TEST_F(EligibilityCheckTest, ReasonTextInTheUsersLanguage) {
    const struct {
        QByteArray locale;
        QString suspended, invalidCard, notes;
    } languages[] = {
        {"de_CH.UTF-8", QStringLiteral("Der Spieler / die Spielerin ist gesperrt"),
         QStringLiteral("Spieler hat keine Lizenz für das Team oder eine inaktive Spielerkarte"),
         QStringLiteral("Der Spieler / die Spielerin ist MÖGLICHERWEISE gesperrt")},
        {"fr_CH.UTF-8", QStringLiteral("Le joueur / la joueuse est suspendu(e)"),
         QStringLiteral("Le joueur n'a pas de licence pour l'équipe ou une carte de joueur inactive"),
         QStringLiteral("Le joueur / la joueuse est PEUT-ÊTRE suspendu(e)")},
        {"it_CH.UTF-8", QStringLiteral("Il giocatore / la giocatrice è squalificato/a"),
         QStringLiteral("Il giocatore non ha una licenza per la squadra o ha una tessera giocatore inattiva"),
         QStringLiteral("Il giocatore / la giocatrice è FORSE squalificato/a")},
    };
    for (const auto& l : languages) {
        // Each language gives its own text for a suspension, a foreign card and notes, and a
        // passing player gets an empty text in all three.
        LocaleEnv env(l.locale);
        EXPECT_EQ(check({.suspensions = {suspendedIn(30)}}).desc, l.suspended) << l.locale.constData();
        EXPECT_EQ(check({}, foreignCard()).desc, l.invalidCard) << l.locale.constData();
        EXPECT_EQ(check({.notes = 1}).desc, l.notes) << l.locale.constData();
        EXPECT_EQ(check({}).desc, QString()) << l.locale.constData();
    }
}

TEST_F(EligibilityCheckTest, APlayerMissingFromTheListCouldNotBeChecked) {
    openGame({.klasse = 30});
    std::shared_ptr<cPlayers> list;
    const auto listed = addPlayer({}, {{}}, {}, list);
    std::shared_ptr<cPlayers> other;
    const auto missing = addPlayer({.suspensions = {suspendedIn(30)}}, foreignCard(), {}, other);
    Transfer_lib::SetPlayers(list);
    const auto counter = std::make_shared<cPlayerCounter>();
    Reglement_lib::ResetPlayerCounter(counter);
    // The player checked is in a list other than the one handed to Transfer_lib, so the check does
    // not find him. He gets UncheckedCode, written as 20000 in the row with card 0, no lock and no
    // count, though he is suspended and holds a foreign card; one log line names
    // CheckPlayerToPlay.
    Reglement_lib::CheckPlayer(*missing);
    const Outcome got = outcome(*missing);
    // Neither passed nor barred: his code says so, his row too (the list does not know his card).
    EXPECT_FALSE(got.locked);
    EXPECT_EQ(got.status, Reglement_lib::UncheckedCode);
    EXPECT_EQ(got.desc, QStringLiteral("Die Spielberechtigung konnte nicht geprüft werden"));
    EXPECT_EQ(got.row, QStringLiteral("900|%1|2025|%2|0|20000|0").arg(got.key).arg(got.team));
    EXPECT_EQ(counter->NofPlayers(), 0);
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines().first().startsWith(QStringLiteral("Reglement_Lib: CheckPlayerToPlay")))
        << logLines().first().toStdString();

    // Without any list the same.
    Transfer_lib::SetPlayers(nullptr);
    Reglement_lib::CheckPlayer(*listed);
    EXPECT_EQ(outcome(*listed).status, Reglement_lib::UncheckedCode);
    EXPECT_EQ(outcome(*listed).row,
              QStringLiteral("900|%1|2025|%2|0|20000|0").arg(listed->Nr()).arg(listed->Team()));
    EXPECT_EQ(logLines().size(), 2);

    // The next check that runs replaces the result.
    Transfer_lib::SetPlayers(list);
    // Once the list is handed back, the next check gives 0 and overwrites the 20000 row.
    Reglement_lib::CheckPlayer(*listed);
    EXPECT_EQ(outcome(*listed).status, 0);
    EXPECT_EQ(outcome(*listed).row, rowOf(outcome(*listed), 0, 0));
}

TEST_F(EligibilityCheckTest, BadDataLeavesThePlayerUncheckedAndUnlocked) {
    // A junior re-qualification class that the class list does not hold ends the check: logged, unlocked and
    // marked as not checked, although he is suspended; his row says so.
    const Outcome broken = check({.jahrgang = 2006, .suspensions = {suspendedIn(312, 41)}}, {{.rqNw = 999}},
                                 {}, {.klasse = 312});
    EXPECT_FALSE(broken.locked);
    EXPECT_EQ(broken.status, Reglement_lib::UncheckedCode);
    EXPECT_EQ(broken.sperreNr, 0);
    EXPECT_EQ(broken.row, rowOf(broken, Reglement_lib::UncheckedCode, 0));
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines().first().startsWith(QStringLiteral("Reglement_Lib: CheckPlayerToPlay")))
        << logLines().first().toStdString();

    // Without the result table the first statement fails with its message and the second is not tried; the
    // player still gets his code.
    dropTable(QStringLiteral("tbSpiel_Spieler_Berechtigung"));
    openGame({.klasse = 30});
    std::shared_ptr<cPlayers> list;
    const auto player = addPlayer({}, foreignCard(), {}, list);
    Transfer_lib::SetPlayers(list);
    Reglement_lib::ResetPlayerCounter(std::make_shared<cPlayerCounter>());
    Reglement_lib::CheckPlayer(*player);
    // The code and lock are set although the write fails, so the player keeps 6019 and his lock;
    // the failed write adds one message box and the second log line, the first being the broken
    // check's.
    EXPECT_EQ(player->SkStatus(), 6019);
    EXPECT_TRUE(player->IsLocked());
    EXPECT_EQ(MsgBoxService::shown().size(), 1);
    EXPECT_EQ(logLines().size(), 2);
}

TEST_F(EligibilityCheckTest, CheckTeamCountsThePlayingPlayersAndWritesEveryRow) {
    openGame({.klasse = 30});
    std::shared_ptr<cPlayers> list;
    // Jerseys 4, 9 and 17; the one not playing is still checked and gets a row, so three rows are
    // written for game 900 and the codes, in list order, are 0, 0 and 6019.
    addPlayer({}, {{}}, {}, list, 4);
    addPlayer({.spielt = false}, {{}}, {}, list, 9);
    addPlayer({}, foreignCard(), {}, list, 17);
    const auto counter = std::make_shared<cPlayerCounter>();
    counter->CountPlayer(cBasicPlayer(1, 1, QString(), QStringLiteral("001")));
    Reglement_lib::CheckTeam(list, counter);
    // CheckTeam makes the counter it is given the rules' counter, the same object.
    EXPECT_EQ(Reglement_lib::RulePlayerCounter().get(), counter.get());
    EXPECT_EQ(counter->NofPlayers(), 2);
    EXPECT_EQ(
        sql().count(QStringLiteral("SELECT COUNT(*) FROM tbSpiel_Spieler_Berechtigung WHERE Spiel = 900")),
        3);
    QList<int> codes;
    for (const auto& p : list->NewEnum())
        codes << p->SkStatus();
    EXPECT_EQ(codes, (QList<int>{0, 0, 6019}));

    // A counter handed over as it is keeps its count.
    Transfer_lib::SetPlayerCounter(counter);
    EXPECT_EQ(counter->NofPlayers(), 2);
    Reglement_lib::ResetPlayerCounter(counter);
    EXPECT_EQ(counter->NofPlayers(), 0);
}
