// The demo-season generator: the same seed gives the same databases, the data holds together the way the
// program's readers and rules expect, and the schema variants and the command-line program work.
#include "demogen/DemoGen.h"
#include "core/VbError.h"
#include "support/DemoDb.h"
#include "support/TestHome.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

// Default "now" for generation. By the season rule in kChecks (start year plus one when the month
// is after May), a season built around 20 Nov 2024 is season 2025, which SmallSeasonHoldsTogether
// expects.
const QDateTime kMidSeason(QDate(2024, 11, 20), QTime(14, 30));

// Packs the generator inputs so that each test states only the size and seed. The clock defaults
// to kMidSeason and the schema to FullSchema(), so two calls with equal arguments describe the
// same run regardless of the real time.
DemoGen::Options OptionsFor(DemoGen::Size size, quint64 seed, const QDateTime& now = kMidSeason,
                            SchemaVariant variant = FullSchema()) {
    DemoGen::Options o;
    o.size = size;
    o.seed = seed;
    o.now = now;
    o.variant = variant;
    return o;
}

// Statements that count rows breaking one rule of the data; every count must be 0. Run against Vellacor.db
// with Spieler.db attached as "spieler".
struct Check {
    // Label streamed into the failure message, so a nonzero count names the rule it broke.
    const char* what;
    // One statement that returns a single integer, the number of offending rows; it may sum
    // several subcounts.
    const char* sql;
};

// Unqualified table names reach both files because the fixture attaches Spieler.db to the main
// connection. Several conventions recur across these checks. Leagues 70 to 79 are the ones without
// a class and are exempt from the same-league pairing rule. In line-up, goal and penalty rows the
// home side is the nonzero Team value (-1) and the away side is 0. Flags hold -1 or 0, never 1. A
// local licence for club 12, number 5 is 999012005, and 999012005 / 1000 = 999012 = 999000 + 12.
// Goal positions per game and side, valid and revoked together, must run 1..n: indices 1, 2, 4
// give a count of 3 against a maximum of 4 and fail.
const Check kChecks[] = {
    // Games, teams, leagues.
    {"game teams exist",
     "SELECT COUNT(*) FROM tbSpiel WHERE Heim NOT IN (SELECT Nr FROM tbTeam) OR Gast NOT IN "
     "(SELECT Nr FROM tbTeam) OR Heim = Gast"},
    {"league games between teams of the league",
     "SELECT COUNT(*) FROM tbSpiel s JOIN tbTeam h ON h.Nr = s.Heim JOIN tbTeam g ON g.Nr = s.Gast "
     "WHERE s.Liga NOT BETWEEN 70 AND 79 AND (h.Liga <> s.Liga OR g.Liga <> s.Liga)"},
    {"game codes unique", "SELECT COUNT(*) - COUNT(DISTINCT Leitzahl) FROM tbSpiel"},
    {"game numbers 1..n", "SELECT COUNT(*) FROM tbSpiel WHERE Nr < 1 OR Nr > (SELECT COUNT(*) FROM tbSpiel)"},
    {"game classification in the code tables",
     "SELECT COUNT(*) FROM tbSpiel WHERE Liga NOT IN (SELECT Nr FROM tbLiga) OR Typ NOT IN (SELECT Nr FROM "
     "tbSpieltyp) OR Wertung NOT IN (SELECT Nr FROM tbSpielwertung) OR Status NOT IN (SELECT Nr FROM "
     "tbStatus)"},
    {"dates in full form",
     "SELECT COUNT(*) FROM tbSpiel WHERE Anfang NOT GLOB '[12][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9] "
     "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]' OR Ende NOT GLOB '[12][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9] "
     "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]' OR Ende <= Anfang"},
    {"season of the start date",
     "SELECT COUNT(*) FROM tbSpiel WHERE Saison <> CAST(substr(Anfang,1,4) AS INTEGER) + "
     "(CAST(substr(Anfang,6,2) AS INTEGER) > 5)"},
    {"played games have officials",
     "SELECT COUNT(*) FROM tbSpiel WHERE Status = 12 AND (Schiedsrichter NOT IN "
     "(SELECT Nr FROM tbAdresse) OR SchiedsrichterName = '')"},
    {"officials exist",
     "SELECT COUNT(*) FROM tbSpiel WHERE (Schiedsrichter2 <> 0 AND Schiedsrichter2 NOT IN (SELECT "
     "Nr FROM tbAdresse)) OR (Linienrichter1 <> 0 AND Linienrichter1 NOT IN (SELECT Nr FROM "
     "tbAdresse)) OR (Zeitnehmer <> 0 AND Zeitnehmer NOT IN (SELECT Nr FROM tbAdresse))"},
    {"coaches of the teams",
     "SELECT COUNT(*) FROM tbSpiel s JOIN tbTeam h ON h.Nr = s.Heim JOIN tbTeam g ON g.Nr = "
     "s.Gast WHERE s.HeimCoach <> h.Coach OR s.GastCoach <> g.Coach"},
    {"a tie stands only where draws are allowed",
     "SELECT COUNT(*) FROM tbSpiel WHERE Status = 12 AND ToreHeim = ToreGast AND MitUnentschieden = 0"},
    {"decided after regulation by one goal", "SELECT COUNT(*) FROM tbSpiel WHERE Abschluss IN (2, 4) AND "
                                             "(ABS(ToreHeim - ToreGast) <> 1 OR Overtimes <> 1)"},
    {"team references",
     "SELECT COUNT(*) FROM tbTeam WHERE Club NOT IN (SELECT Nr FROM tbClub) OR Coach NOT IN "
     "(SELECT Nr FROM tbCoach) OR Liga NOT IN (SELECT Nr FROM tbLiga) OR Name IS NULL"},
    {"every coach has a team", "SELECT COUNT(*) FROM tbCoach WHERE Nr NOT IN (SELECT Coach FROM tbTeam)"},
    {"leagues: virtual ones without class, the others with one",
     "SELECT COUNT(*) FROM tbLiga WHERE (Nr BETWEEN 70 AND 79) <> (KlasseNr IS NULL) OR (KlasseNr IS NOT "
     "NULL AND "
     "KlasseNr NOT IN (SELECT Nr FROM tbKlasse))"},
    {"classes in categories",
     "SELECT COUNT(*) FROM tbKlasse WHERE KategorieNr NOT IN (SELECT Nr FROM tbKategorie)"},
    {"every category has its birth years",
     "SELECT COUNT(*) FROM tbKategorie WHERE Nr NOT IN (SELECT KategorieNr FROM "
     "tbNachwuchsConfig)"},
    {"birth-year bounds in order",
     "SELECT COUNT(*) FROM tbNachwuchsConfig WHERE MaxJahrgang > MinJahrgang AND "
     "MaxJahrgang <> 0"},
    {"reference keys unique", "SELECT (SELECT COUNT(*) - COUNT(DISTINCT Nr) FROM tbClub) + (SELECT COUNT(*) "
                              "- COUNT(DISTINCT Nr) FROM tbTeam) "
                              "+ (SELECT COUNT(*) - COUNT(DISTINCT Nr) FROM tbLiga) + (SELECT COUNT(*) - "
                              "COUNT(DISTINCT Nr) FROM tbKlasse) + "
                              "(SELECT COUNT(*) - COUNT(DISTINCT Nr) FROM tbFoul) + (SELECT COUNT(*) - "
                              "COUNT(DISTINCT Nr) FROM tbCoach)"},
    // Players, rosters, licences.
    {"player key is the licence number", "SELECT COUNT(*) FROM tbSpieler WHERE Nr <> LizenzNr"},
    {"locally created players", "SELECT COUNT(*) FROM tbSpieler WHERE (LizenzNr >= 999000000) <> (Neu <> 0)"},
    {"local licence is 999 + club + number",
     "SELECT COUNT(*) FROM tbSpieler p WHERE p.LizenzNr >= 999000000 AND NOT EXISTS (SELECT 1 FROM "
     "tbTeam_Spieler r "
     "JOIN tbTeam t ON t.Nr = r.Team WHERE r.Spieler = p.Nr AND p.LizenzNr / 1000 = 999000 + t.Club)"},
    {"roster players exist",
     "SELECT COUNT(*) FROM tbTeam_Spieler WHERE Spieler NOT IN (SELECT Nr FROM tbSpieler) OR "
     "Team NOT IN (SELECT Nr FROM tbTeam)"},
    {"one roster entry per team and player",
     "SELECT COUNT(*) FROM (SELECT Team, Spieler FROM tbTeam_Spieler GROUP BY "
     "Team, Spieler HAVING COUNT(*) > 1)"},
    {"jersey numbers unique on a roster",
     "SELECT COUNT(*) FROM (SELECT Team, SpielerNr FROM tbTeam_Spieler GROUP BY "
     "Team, SpielerNr HAVING COUNT(*) > 1)"},
    {"jersey numbers 1 to 99", "SELECT COUNT(*) FROM tbTeam_Spieler WHERE SpielerNr NOT BETWEEN 1 AND 99"},
    {"roster card belongs to the player",
     "SELECT COUNT(*) FROM tbTeam_Spieler r WHERE r.SkNr <> 0 AND NOT EXISTS "
     "(SELECT 1 FROM tbSpielerkarte c WHERE c.Nr = r.SkNr AND c.Spieler = r.Spieler)"},
    {"card valid for the team: its club or a partner club",
     "SELECT COUNT(*) FROM tbTeam_Spieler r JOIN tbTeam t ON t.Nr = r.Team JOIN tbSpielerkarte c ON c.Nr = "
     "r.SkNr "
     "WHERE t.Nr < 800000 AND c.ClubNr <> t.Club AND NOT EXISTS (SELECT 1 FROM tbClubVerbindung v WHERE "
     "v.Typ = 1 "
     "AND ((v.ClubNr1 = c.ClubNr AND v.ClubNr2 = t.Club) OR (v.ClubNr2 = c.ClubNr AND v.ClubNr1 = t.Club)))"},
    {"partner players play for a partner club", "SELECT COUNT(*) FROM tbTeam_Spieler r JOIN tbTeam t ON t.Nr "
                                                "= r.Team JOIN tbSpielerkarte c ON c.Nr = r.SkNr "
                                                "WHERE r.Partner <> 0 AND c.ClubNr = t.Club"},
    {"cards of known players and clubs",
     "SELECT COUNT(*) FROM tbSpielerkarte WHERE Spieler NOT IN (SELECT Nr FROM "
     "tbSpieler) OR ClubNr NOT IN (SELECT Nr FROM tbClub) OR Typ NOT IN (0, 1, 2)"},
    {"missing dates are Null, not empty text",
     "SELECT (SELECT COUNT(*) FROM tbSpielerkarte WHERE Registrierung = '') + (SELECT COUNT(*) FROM tbSperre "
     "WHERE "
     "Ende = '') + (SELECT COUNT(*) FROM tbLand WHERE Olympia = '')"},
    {"temporary cards of local players",
     "SELECT COUNT(*) FROM tbSpielerkarte WHERE (Typ = 2) <> (Spieler >= "
     "999000000) OR (Typ = 2 AND (Nr <> Spieler OR Registrierung IS NOT NULL))"},
    {"at most one A card a season",
     "SELECT COUNT(*) FROM (SELECT Spieler, Saison FROM tbSpielerkarte WHERE Typ = 0 "
     "GROUP BY Spieler, Saison HAVING COUNT(*) > 1)"},
    {"card entries",
     "SELECT COUNT(*) FROM tbSKEintrag WHERE SKNr NOT IN (SELECT Nr FROM tbSpielerkarte) OR KlasseNr "
     "NOT IN (SELECT Nr FROM tbKlasse) OR Team NOT IN (SELECT Nr FROM tbTeam) OR Anzahl < 1"},
    {"card entries count at least the stored line-ups",
     "SELECT COUNT(*) FROM tbSKEintrag e WHERE e.Anzahl < (SELECT COUNT(*) FROM tbSpiel_Spieler l WHERE "
     "l.SkRef = "
     "e.SKNr AND l.TeamNr = e.Team)"},
    {"rule entries are card entries", "SELECT COUNT(*) FROM (SELECT SKNr, KlasseNr, Team FROM "
                                      "tbSKEintragRule6006 UNION ALL SELECT SKNr, KlasseNr, "
                                      "Team FROM tbSKEintragRule6007 UNION ALL SELECT SKNr, KlasseNr, Team "
                                      "FROM tbSKEintragRule6011) x WHERE NOT "
                                      "EXISTS (SELECT 1 FROM tbSKEintrag e WHERE e.SKNr = x.SKNr AND "
                                      "e.KlasseNr = x.KlasseNr AND e.Team = x.Team)"},
    {"juniors born in their category's years",
     "SELECT COUNT(*) FROM tbTeam_Spieler r JOIN tbSpieler p ON p.Nr = r.Spieler JOIN tbTeam t ON t.Nr = "
     "r.Team "
     "JOIN tbLiga l ON l.Nr = t.Liga JOIN tbKlasse k ON k.Nr = l.KlasseNr JOIN tbNachwuchsConfig n ON "
     "n.KategorieNr = k.KategorieNr JOIN tbSpielerkarte c ON c.Nr = r.SkNr WHERE k.KategorieNr >= 300 AND "
     "c.ClubNr = t.Club AND (p.Jahrgang < n.MaxJahrgang OR p.Jahrgang > n.MinJahrgang)"},
    {"women in the women's league",
     "SELECT COUNT(*) FROM tbTeam_Spieler r JOIN tbSpieler p ON p.Nr = r.Spieler JOIN "
     "tbTeam t ON t.Nr = r.Team JOIN tbLiga l ON l.Nr = t.Liga WHERE (l.KlasseNr = 200) "
     "<> (p.Geschlecht <> 0)"},
    {"foreigners: status, country and type agree",
     "SELECT COUNT(*) FROM tbSpieler WHERE (Ausland <> 0) <> (Land <> 43) OR Land NOT IN (SELECT Nr FROM "
     "tbLand) OR "
     "AuslandTyp NOT IN (SELECT Nr FROM tbAuslandTyp) OR Ausland NOT IN (0, 1)"},
    {"positions",
     "SELECT COUNT(*) FROM tbSpieler WHERE Position NOT IN (SELECT Nr FROM tbPosition) OR (Position = 1) "
     "<> (PositionLinie = 0) OR (PositionLinie <> 0 AND PositionLinie NOT IN (SELECT Nr FROM "
     "tbPositionLinie))"},
    {"birth dates in the birth year",
     "SELECT COUNT(*) FROM tbSpieler WHERE CAST(substr(Geburtsdatum, 1, 4) AS "
     "INTEGER) <> Jahrgang"},
    {"suspensions",
     "SELECT COUNT(*) FROM tbSperre WHERE SpielerNr NOT IN (SELECT Nr FROM tbSpieler) OR KlasseNr NOT "
     "IN (SELECT Nr FROM tbKlasse) OR (Typ = 1 AND (Ende IS NOT NULL OR Anzahl < AnzahlAktuell)) OR "
     "(Typ = 2 AND (Anzahl IS NOT NULL OR Ende < Beginn)) OR Typ NOT IN (1, 2) OR Grund = ''"},
    {"training contracts",
     "SELECT COUNT(*) FROM tbAusbildungsvertrag WHERE Spieler NOT IN (SELECT Nr FROM tbSpieler) "
     "OR Club NOT IN (SELECT Nr FROM tbClub)"},
    {"notes of known players",
     "SELECT COUNT(*) FROM qu_SpielerNotiz WHERE Spieler NOT IN (SELECT Nr FROM tbSpieler) "
     "OR Ende < Beginn OR NotizName = ''"},
    {"club links between different known clubs", "SELECT COUNT(*) FROM tbClubVerbindung WHERE ClubNr1 = "
                                                 "ClubNr2 OR ClubNr1 NOT IN (SELECT Nr FROM tbClub) OR "
                                                 "ClubNr2 NOT IN (SELECT Nr FROM tbClub)"},
    // Line-ups and events.
    {"line-up players on the side's roster",
     "SELECT COUNT(*) FROM tbSpiel_Spieler l JOIN tbSpiel s ON s.Nr = l.Spiel WHERE l.TeamNr <> CASE WHEN "
     "l.Team "
     "<> 0 THEN s.Heim ELSE s.Gast END OR NOT EXISTS (SELECT 1 FROM tbTeam_Spieler r WHERE r.Team = l.TeamNr "
     "AND "
     "r.Spieler = l.Spieler AND r.SpielerNr = l.SpielerNr AND r.Partner = l.Partner)"},
    {"line-up players exist with their master data",
     "SELECT COUNT(*) FROM tbSpiel_Spieler l LEFT JOIN tbSpieler p ON p.Nr = l.Spieler WHERE p.Nr IS NULL OR "
     "p.Position <> l.Position OR p.Ausland <> l.Ausland OR p.Land <> l.Land"},
    {"one line-up row per game and player",
     "SELECT COUNT(*) FROM (SELECT Spiel, Spieler FROM tbSpiel_Spieler GROUP "
     "BY Spiel, Spieler HAVING COUNT(*) > 1)"},
    {"line-ups only of played games",
     "SELECT COUNT(*) FROM tbSpiel_Spieler l JOIN tbSpiel s ON s.Nr = l.Spiel WHERE "
     "s.Status <> 12"},
    {"two goalies at most a side",
     "SELECT COUNT(*) FROM (SELECT Spiel, Team FROM tbSpiel_Spieler WHERE Position = 1 "
     "GROUP BY Spiel, Team HAVING COUNT(*) > 2)"},
    {"eligibility row for every line-up row",
     "SELECT (SELECT COUNT(*) FROM tbSpiel_Spieler l WHERE NOT EXISTS (SELECT 1 FROM "
     "tbSpiel_Spieler_Berechtigung b "
     "WHERE b.Spiel = l.Spiel AND b.Spieler = l.Spieler AND b.TeamNr = l.TeamNr AND b.SKRef = l.SkRef)) + "
     "(SELECT "
     "COUNT(*) FROM tbSpiel_Spieler_Berechtigung) - (SELECT COUNT(*) FROM tbSpiel_Spieler)"},
    {"absent players: a mark that keeps them out, not in the line-up",
     "SELECT COUNT(*) FROM tbSpiel_Spieler_Absenz a WHERE a.Merkmal NOT IN (SELECT Nr FROM tbSpielerMerkmal "
     "WHERE "
     "SpieltNicht <> 0) OR EXISTS (SELECT 1 FROM tbSpiel_Spieler l WHERE l.Spiel = a.Spiel AND l.Spieler = "
     "a.Spieler)"},
    {"captains, assistants and key players are dressed players of their side",
     "SELECT COUNT(*) FROM (SELECT Nr, -1 AS side, HeimCaptain AS p FROM tbSpiel UNION ALL SELECT Nr, -1, "
     "HeimAssistent1 FROM tbSpiel UNION ALL SELECT Nr, -1, HeimAssistent2 FROM tbSpiel UNION ALL SELECT Nr, "
     "-1, "
     "HeimKeyplayer FROM tbSpiel UNION ALL SELECT Nr, 0, GastCaptain FROM tbSpiel UNION ALL SELECT Nr, 0, "
     "GastAssistent1 FROM tbSpiel UNION ALL SELECT Nr, 0, GastAssistent2 FROM tbSpiel UNION ALL SELECT Nr, "
     "0, "
     "GastKeyplayer FROM tbSpiel) r WHERE r.p <> 0 AND NOT EXISTS (SELECT 1 FROM tbSpiel_Spieler l WHERE "
     "l.Spiel = "
     "r.Nr AND l.Team = r.side AND l.Spieler = r.p AND l.Position <> 1)"},
    {"goals of dressed players",
     "SELECT COUNT(*) FROM tbTor t WHERE NOT EXISTS (SELECT 1 FROM tbSpiel_Spieler l "
     "WHERE l.Spiel = t.Spiel AND l.Team = t.Team AND l.Spieler = t.Spieler) OR (t.Assist1 "
     "<> 0 AND NOT EXISTS (SELECT 1 FROM tbSpiel_Spieler l WHERE l.Spiel = t.Spiel AND "
     "l.Team = t.Team AND l.Spieler = t.Assist1)) OR (t.Assist2 <> 0 AND t.Assist1 = 0) OR "
     "(t.Assist2 <> 0 AND t.Assist2 = t.Assist1) OR t.Spieler IN (t.Assist1, t.Assist2)"},
    {"goals add up to the score",
     "SELECT COUNT(*) FROM tbSpiel s WHERE EXISTS (SELECT 1 FROM tbSpiel_Spieler l WHERE "
     "l.Spiel = s.Nr) AND (s.ToreHeim <> (SELECT COUNT(*) FROM tbTor t WHERE t.Spiel = "
     "s.Nr AND t.Team <> 0) OR s.ToreGast <> (SELECT COUNT(*) FROM tbTor t WHERE t.Spiel "
     "= s.Nr AND t.Team = 0))"},
    {"goal positions numbered over valid and revoked goals",
     "SELECT COUNT(*) FROM (SELECT Spiel, Team, \"Index\" FROM tbTor UNION ALL SELECT Spiel, Team, \"Index\" "
     "FROM "
     "tbTorAberkannt) x GROUP BY Spiel, Team HAVING COUNT(*) <> MAX(\"Index\") OR COUNT(DISTINCT \"Index\") "
     "<> "
     "COUNT(*)"},
    {"goal times within the game",
     "SELECT COUNT(*) FROM tbTor t JOIN tbSpiel s ON s.Nr = t.Spiel WHERE t.Zeit < 0 OR "
     "t.Zeit % 100 > 59 OR (t.Zeit > 3 * s.DauerDrittel AND s.Abschluss = 0) OR t.Zeit > "
     "3 * s.DauerDrittel + s.DauerOvertime"},
    {"goalies: the starter in the net from 00:00",
     "SELECT COUNT(*) FROM tbGoalie g WHERE (g.\"Index\" = 1 AND g.Zeit "
     "<> 0) OR NOT EXISTS (SELECT 1 FROM tbSpiel_Spieler l WHERE l.Spiel "
     "= g.Spiel AND l.Team = g.Team AND l.Spieler = g.Spieler AND "
     "l.Position = 1)"},
    {"penalties: catalogue in force, its minutes",
     "SELECT COUNT(*) FROM tbStrafe p JOIN tbSpiel s ON s.Nr = p.Spiel LEFT JOIN tbFoul f ON f.Nr = p.Foul "
     "WHERE "
     "f.Nr IS NULL OR p.Minuten <> f.Minuten OR p.Minuten NOT IN (0, 2, 5, 10, 20, 25) OR (p.Foul <> 25 AND "
     "(s.Anfang >= '2022-09-01 00:00:00') <> (p.Foul >= 100))"},
    {"penalty times",
     "SELECT COUNT(*) FROM tbStrafe WHERE Anfang <> Zeit OR Ende < Anfang OR (Foul = 25 AND Ende <> "
     "Anfang) OR Zeit % 100 > 59 OR Ende % 100 > 59"},
    {"penalised players dressed",
     "SELECT COUNT(*) FROM tbStrafe p WHERE p.Spieler <> 0 AND NOT EXISTS (SELECT 1 FROM "
     "tbSpiel_Spieler l WHERE l.Spiel = p.Spiel AND l.Team = p.Team AND l.Spieler = "
     "p.Spieler)"},
    {"shots on goal add up", "SELECT COUNT(*) FROM tbSoG WHERE Total <> D1 + D2 + D3 + D4 + D5"},
    {"shoot-out only after a shoot-out decision",
     "SELECT COUNT(*) FROM tbPenalty p JOIN tbSpiel s ON s.Nr = p.Spiel WHERE s.Abschluss <> 4"},
    {"flags -1 or 0", "SELECT (SELECT COUNT(*) FROM tbSpiel WHERE MitRealzeitErfassung NOT IN (-1, 0) OR "
                      "MitUnentschieden NOT IN (-1, "
                      "0)) + (SELECT COUNT(*) FROM tbSpielerMerkmal WHERE SpieltNicht NOT IN (-1, 0)) + "
                      "(SELECT COUNT(*) FROM tbKlasse "
                      "WHERE SkRelevant NOT IN (-1, 0)) + (SELECT COUNT(*) FROM tbAdresse WHERE "
                      "Schiedsrichter NOT IN (-1, 0)) + "
                      "(SELECT COUNT(*) FROM tbSpieler WHERE Lateborn NOT IN (-1, 0)) + (SELECT COUNT(*) "
                      "FROM tbPenalty WHERE Tor NOT "
                      "IN (-1, 0)) + (SELECT COUNT(*) FROM tbTor WHERE Team NOT IN (-1, 0))"},
    {"game-time log", "SELECT COUNT(*) FROM tbSpielZeit WHERE Spiel NOT IN (SELECT Nr FROM tbSpiel) OR "
                      "length(UniqueID) <> 36 OR AktionsTyp NOT IN (SELECT Nr FROM tbAktionsTyp)"},
    // Code tables in three languages.
    {"names in three languages",
     "SELECT COUNT(*) FROM (SELECT Name, NameF, NameI FROM tbStatus UNION ALL SELECT Name, NameF, NameI FROM "
     "tbLiga "
     "UNION ALL SELECT Name, NameF, NameI FROM tbKlasse UNION ALL SELECT Name, NameF, NameI FROM tbPosition "
     "UNION ALL "
     "SELECT Name, NameF, NameI FROM tbFoul UNION ALL SELECT Name, NameF, NameI FROM tbSpieltyp UNION ALL "
     "SELECT Name, "
     "NameF, NameI FROM tbSpielerMerkmal UNION ALL SELECT Name, NameF, NameI FROM tbAuslandStatus) WHERE "
     "Name = '' OR "
     "NameF = '' OR NameI = '' OR Name IS NULL OR NameF IS NULL OR NameI IS NULL"},
};

// Fixture for generator runs. Each run writes a Vellacor.db and a Spieler.db into one folder, and
// these helpers open that pair as one connection.
class DemoGenTest : public TestHome {
protected:
    // Opens Vellacor.db as the main schema and attaches Spieler.db as "spieler", the layout every
    // query in kChecks assumes. The connection closes when the returned pointer is dropped.
    std::unique_ptr<ScopedDb> open(const QString& folder) const {
        return std::make_unique<ScopedDb>(
            QDir(folder).filePath("Vellacor.db"),
            QList<QPair<QString, QString>>{{"spieler", QDir(folder).filePath("Spieler.db")}});
    }
    // Hashes both schemas, "main" and "spieler", so a difference confined to the player file still
    // changes the digest.
    QByteArray digest(const QString& folder) const {
        auto db = open(folder);
        return DatabaseDigest(*db, {QStringLiteral("main"), QStringLiteral("spieler")});
    }
    // Uses EXPECT rather than ASSERT, so every broken rule is reported in one run instead of
    // stopping at the first.
    void expectConsistent(const QString& folder) const {
        auto db = open(folder);
        for (const Check& c : kChecks)
            EXPECT_EQ(db->count(QString::fromUtf8(c.sql)), 0) << c.what;
    }
};

// Both runs share a seed, size and the fixed kMidSeason clock, so any digest difference could only
// come from nondeterminism inside the generator.
TEST_F(DemoGenTest, SameSeedGivesTheSameDatabases) {
    const auto options = OptionsFor(DemoGen::Size::Small, 17);
    DemoGen::Generate(path("a"), options);
    DemoGen::Generate(path("b"), options);
    EXPECT_EQ(digest(path("a")), digest(path("b")));
    // Another seed gives another season.
    DemoGen::Generate(path("c"), OptionsFor(DemoGen::Size::Small, 18));
    // Seed 18 must give a different digest; this catches a generator that ignores its seed.
    EXPECT_NE(digest(path("a")), digest(path("c")));
}

TEST_F(DemoGenTest, SmallSeasonHoldsTogether) {
    // Seed 3 with the default mid-November clock.
    const DemoGen::Summary s = DemoGen::Generate(path("small"), OptionsFor(DemoGen::Size::Small, 3));
    expectConsistent(path("small"));
    // November 2024 is after May, so 2024 + 1 = 2025.
    EXPECT_EQ(s.season, 2025);
    // Played games and line-ups must exist, or most of the consistency checks would pass over
    // empty tables.
    EXPECT_GT(s.lineups, 0);
    EXPECT_GT(s.playedGames, 0);
    // Upper bounds that keep the Small size small; they are not exact counts.
    EXPECT_LT(s.players, 400);
    EXPECT_LT(s.games, 100);
}

TEST_F(DemoGenTest, SeasonSizeHoldsTogether) {
    // The Season size has fixed shape counts, checked both in the file and in the returned
    // summary.
    const DemoGen::Summary s = DemoGen::Generate(path("season"), OptionsFor(DemoGen::Size::Season, 5));
    expectConsistent(path("season"));
    auto db = open(path("season"));
    // Twelve leagues with a class, plus at least one virtual league in 70 to 79.
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM tbLiga WHERE Nr NOT BETWEEN 70 AND 79"), 12);
    EXPECT_GE(db->count("SELECT COUNT(*) FROM tbLiga WHERE Nr BETWEEN 70 AND 79"), 1);
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM tbTeam"), 150);
    EXPECT_EQ(s.teams, 150);
    // The player count is only approximate (4000 ± 250); the seed decides the exact number.
    EXPECT_NEAR(double(db->count("SELECT COUNT(*) FROM tbSpieler")), 4000.0, 250.0);
    // 2000 games in total. The 1584 league games counted below leave 416 for the virtual leagues.
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM tbSpiel"), 2000);
    EXPECT_EQ(s.games, 2000);
    // Every league plays a double round: each pairing once at home and once away.
    EXPECT_EQ(
        db->count("SELECT COUNT(*) FROM (SELECT Heim, Gast FROM tbSpiel WHERE Liga NOT BETWEEN 70 AND 79 "
                  "GROUP BY Heim, Gast HAVING COUNT(*) <> 1)"),
        0);
    // Each ordered pairing appears exactly once, and the total is 12 leagues × 12 teams × 11
    // opponents = 1584. Together these force a full double round with 12 teams in every league.
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM tbSpiel WHERE Liga NOT BETWEEN 70 AND 79"), 12 * 12 * 11);
    // Some of everything the rules look at.
    for (const char* sql :
         {"SELECT COUNT(*) FROM tbSpielerkarte WHERE Typ = 1",
          "SELECT COUNT(*) FROM tbTeam_Spieler WHERE Partner <> 0",
          "SELECT COUNT(*) FROM tbClubVerbindung WHERE Typ = 1",
          "SELECT COUNT(*) FROM tbSperre WHERE Typ = 1", "SELECT COUNT(*) FROM tbSperre WHERE Typ = 2",
          "SELECT COUNT(*) FROM tbAusbildungsvertrag", "SELECT COUNT(*) FROM tbSKEintragRule6047",
          "SELECT COUNT(*) FROM tbSpieler WHERE Ausland <> 0",
          "SELECT COUNT(*) FROM tbSpielerkarte WHERE Registrierung IS NULL AND Typ < 2",
          "SELECT COUNT(*) FROM tbSpiel WHERE Status IN (13, 15, 16)",
          "SELECT COUNT(*) FROM tbSpiel WHERE Abschluss = 4", "SELECT COUNT(*) FROM tbTorAberkannt",
          "SELECT COUNT(*) FROM tbSpielZeit"})
        EXPECT_GT(db->count(sql), 0) << sql;
}

// Seed 1, Small size: the code tables are checked by content rather than by consistency.
TEST_F(DemoGenTest, CodeTablesAndBothFoulCatalogues) {
    DemoGen::Generate(path("d"), OptionsFor(DemoGen::Size::Small, 1));
    auto db = open(path("d"));
    // Exactly 19 status rows, and all 19 fall in 0..18, so the set is precisely 0 to 18 with no
    // gaps.
    EXPECT_EQ(db->rows("SELECT Nr FROM tbStatus ORDER BY Nr").size(), 19);
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM tbStatus WHERE Nr BETWEEN 0 AND 18"), 19);
    EXPECT_EQ(db->rows("SELECT Nr FROM tbPosition ORDER BY Nr"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(db->rows("SELECT Nr FROM tbAktionsTyp ORDER BY Nr"),
              QStringList({"0", "1", "2", "3", "4", "5", "6", "7"}));
    // Only the first two foreign-status codes are fixed; any further ones are free.
    EXPECT_EQ(db->rows("SELECT Nr FROM tbAuslandStatus ORDER BY Nr").mid(0, 2), QStringList({"0", "1"}));
    // Country 43 is the home country; the foreigners check in kChecks treats Land <> 43 as
    // foreign.
    EXPECT_EQ(db->value("SELECT Name FROM tbLand WHERE Nr = 43").toString(), QStringLiteral("Vellanien"));
    // Exactly one country has no Olympia value, and it is stored as Null; the empty-text check
    // would reject ''.
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM tbLand WHERE Olympia IS NULL"), 1);
    // Row 0 must come back as one row whose NameF reads as empty.
    EXPECT_EQ(db->rows("SELECT NameF FROM tbAberkanntTyp WHERE Nr = 0"), QStringList{""});
    // At least one player mark must let the player still play (SpieltNicht = 0).
    EXPECT_GT(db->count("SELECT COUNT(*) FROM tbSpielerMerkmal WHERE SpieltNicht = 0"), 0);
    EXPECT_GT(db->count("SELECT COUNT(*) FROM tbBemerkung"), 0);
    // Both catalogues; the penalty-shot award is code 25; the earlier catalogue has no rules.
    EXPECT_GT(db->count("SELECT COUNT(*) FROM tbFoul WHERE Nr < 100"), 20);
    EXPECT_GT(db->count("SELECT COUNT(*) FROM tbFoul WHERE Nr >= 100"), 20);
    // The largest code must fit in a byte (255 at most), since penalties store it in one.
    EXPECT_LE(db->count("SELECT MAX(Nr) FROM tbFoul"), 255) << "penalties store the code in one byte";
    // Code 25 carries 0 minutes; the penalty-times check also requires its Ende to equal Anfang.
    EXPECT_EQ(db->value("SELECT Minuten FROM tbFoul WHERE Nr = 25").toInt(), 0);
    // The earlier catalogue has no rule text at all, so the rule parsing below only looks at codes
    // of 100 and above.
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM tbFoul WHERE Nr < 100 AND GueltigeMinuten <> ''"), 0);
    // Exactly four fouls are team penalties.
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM tbFoul WHERE TeamPenalty = 1"), 4);
    // Numeric abbreviations order each catalogue; "1" comes before "10".
    EXPECT_EQ(db->rows("SELECT Kurzzeichen FROM tbFoul WHERE Nr >= 100 ORDER BY CAST(Kurzzeichen AS INTEGER)")
                  .mid(0, 2),
              QStringList({"1", "2"}));
    // Every rule is made of items "minutes[leagues](X:numbers)" that the rule language reads; an item with a
    // condition has a league list, and every rule allows the foul's standard minutes somewhere.
    static const QRegularExpression item(
        QStringLiteral("^([0-9]+)(\\[\\^?[0-9,]+\\])?(\\([TQRG]:[0-9,]+\\))?$"));
    // Rows come back with fields joined by '|': f[0] is Nr, f[1] the standard minutes, f[2] the
    // rule text. The rule text is split on ';' into items.
    for (const QString& row : db->rows("SELECT Nr, Minuten, GueltigeMinuten FROM tbFoul WHERE Nr >= 100")) {
        // Example rule "2;5[101,102](T:3)": the first item matches only group 1 ("2"). The second
        // matches minutes "5", league list "[101,102]" and condition "(T:3)".
        const QStringList f = row.split('|');
        bool standard = false;
        // An empty rule text splits into a single "" item, which fails the pattern. So every
        // later-catalogue foul must carry a rule.
        for (const QString& part : f[2].split(';')) {
            const auto m = item.match(part);
            // ASSERT ends the test here, because the captured groups of a non-matching item would
            // be meaningless for the next two checks.
            ASSERT_TRUE(m.hasMatch()) << row.toStdString();
            // A condition group without a league group is rejected; a league list alone is
            // allowed.
            EXPECT_TRUE(m.captured(3).isEmpty() || !m.captured(2).isEmpty()) << row.toStdString();
            // The comparison is on text, so "02" would not count as the standard "2". In the
            // example above, item "2" sets standard when Minuten is 2.
            standard = standard || m.captured(1) == f[1];
        }
        EXPECT_TRUE(standard) << row.toStdString();
    }
}

// The clock sits on an evening game day in mid-season, at 18:10:37, so some of today's games have
// started and others have not.
TEST_F(DemoGenTest, SomeGamesStartTodayAroundTheCurrentTime) {
    const QDateTime now(QDate(2025, 1, 15), QTime(18, 10, 37));
    const DemoGen::Summary s = DemoGen::Generate(path("t"), OptionsFor(DemoGen::Size::Small, 9, now));
    auto db = open(path("t"));
    // At least three games today, and the summary's count must match the rows dated today.
    EXPECT_GE(s.gamesToday, 3);
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM tbSpiel WHERE Anfang LIKE '2025-01-15 %'"), s.gamesToday);
    // Games dated today are all still at status 0, whether or not their start time has passed.
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM tbSpiel WHERE Anfang LIKE '2025-01-15 %' AND Status <> 0"), 0);
    // One has started a few minutes ago and others start within the next hours: the live clock applies.
    EXPECT_GE(db->count("SELECT COUNT(*) FROM tbSpiel WHERE Anfang BETWEEN '2025-01-15 17:30:00' AND "
                        "'2025-01-15 18:10:00'"),
              1);
    // At least two games start later today, after the clock time.
    EXPECT_GE(db->count("SELECT COUNT(*) FROM tbSpiel WHERE Anfang BETWEEN '2025-01-15 18:10:00' AND "
                        "'2025-01-15 23:59:00'"),
              2);
    // A team plays once a day; before today every game is decided, after today none.
    EXPECT_EQ(
        db->count("SELECT COUNT(*) FROM (SELECT t, d FROM (SELECT Heim AS t, substr(Anfang,1,10) AS d FROM "
                  "tbSpiel UNION ALL SELECT Gast, substr(Anfang,1,10) FROM tbSpiel) WHERE d = '2025-01-15' "
                  "GROUP BY t, d HAVING COUNT(*) > 1)"),
        0);
    // '2025-01-15' sorts before any '2025-01-15 hh:mm:ss', so this selects only earlier days; none
    // of those may still be at status 0.
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM tbSpiel WHERE Anfang < '2025-01-15' AND Status = 0"), 0);
    // Any game from the next day on must still be undecided.
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM tbSpiel WHERE Anfang >= '2025-01-16' AND Status <> 0"), 0);
    // A suspension in force and a note valid today for players of today's teams.
    EXPECT_GE(
        db->count("SELECT COUNT(*) FROM tbSperre p JOIN tbTeam_Spieler r ON r.Spieler = p.SpielerNr JOIN "
                  "tbSpiel s ON (s.Heim = r.Team OR s.Gast = r.Team) WHERE s.Anfang LIKE '2025-01-15 %' AND "
                  "p.Typ = 1 AND p.Beginn <= '2025-01-15 23:59:00' AND p.Anzahl > p.AnzahlAktuell"),
        1);
    // A note whose Beginn..Ende span covers today, for a player of a team playing today.
    EXPECT_GE(
        db->count(
            "SELECT COUNT(*) FROM qu_SpielerNotiz n JOIN tbTeam_Spieler r ON r.Spieler = n.Spieler JOIN "
            "tbSpiel s ON (s.Heim = r.Team OR s.Gast = r.Team) WHERE s.Anfang LIKE '2025-01-15 %' AND "
            "n.Beginn <= '2025-01-15 23:59:00' AND n.Ende >= '2025-01-15 00:00:00'"),
        1);
}

// Small size, seed 2, and four clocks at 09:00: before the season (June), at its start
// (September), near its end (March) and after it (late May).
TEST_F(DemoGenTest, SeasonAroundAnyDayOfTheYear) {
    // Before, in and after the regular season: there are always played games with line-ups and games to come.
    for (const QDate& day : {QDate(2024, 6, 3), QDate(2024, 9, 14), QDate(2025, 3, 31), QDate(2025, 5, 31)}) {
        // Tags each failure with its day, since one loop runs all four.
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        // Each day writes to its own folder, so the runs cannot overwrite each other.
        const QString folder = path(day.toString(Qt::ISODate));
        const DemoGen::Summary s =
            DemoGen::Generate(folder, OptionsFor(DemoGen::Size::Small, 2, QDateTime(day, QTime(9, 0))));
        // Even before the regular season some games are played with line-ups.
        EXPECT_GT(s.lineups, 0);
        // Games left after removing played and today's ones must be positive, so some games lie
        // ahead.
        EXPECT_GT(s.games - s.playedGames - s.gamesToday, 0);
        // At least one game falls on the clock's day.
        EXPECT_GE(s.gamesToday, 1);
        // The full rule set must hold for every clock position.
        expectConsistent(folder);
    }
}

// Same seed and clock, two schemas. The old one must drop what it cannot store and keep everything
// else identical.
TEST_F(DemoGenTest, OlderSchemaVariantsGetTheDataTheyCanHold) {
    DemoGen::Generate(path("old"), OptionsFor(DemoGen::Size::Small, 4, kMidSeason, OldSeasonSchema()));
    DemoGen::Generate(path("full"), OptionsFor(DemoGen::Size::Small, 4));
    auto old = open(path("old"));
    auto full = open(path("full"));
    // The old schema lacks the foreign-type table and the player's Land column; the column lookup
    // targets the attached "spieler" file.
    EXPECT_FALSE(old->tables().contains("tbAuslandTyp"));
    EXPECT_FALSE(old->columns("tbSpieler", "spieler").contains("Land"));
    // The same season apart from what the file cannot hold.
    for (const char* sql : {"SELECT COUNT(*) FROM tbSpiel_Spieler", "SELECT COUNT(*) FROM tbSpieler",
                            "SELECT SUM(ToreHeim * 100 + ToreGast) FROM tbSpiel",
                            "SELECT COUNT(*) FROM tbTor", "SELECT COUNT(*) FROM tbStrafe"})
        EXPECT_EQ(old->count(sql), full->count(sql)) << sql;
    // Guards against both files being empty, which would make the equalities above trivially true.
    EXPECT_GT(old->count("SELECT COUNT(*) FROM tbSpiel_Spieler"), 0);
}

// Existing non-database files in the target folder must be replaced, not opened or rejected.
TEST_F(DemoGenTest, ReplacesExistingFilesAndRefusesAFileAsFolder) {
    writeBytes("x/Vellacor.db", "garbage");
    writeBytes("x/Spieler.db", "garbage");
    // The garbage files are overwritten in place; afterwards the folder holds readable databases
    // with games.
    DemoGen::Generate(path("x"), OptionsFor(DemoGen::Size::Small, 1));
    auto db = open(path("x"));
    EXPECT_GT(db->count("SELECT COUNT(*) FROM tbSpiel"), 0);
    writeBytes("afile", "x");
    // The path "afile/sub" goes through a regular file, so the folder cannot be created and
    // Generate must throw VbError.
    EXPECT_THROW(DemoGen::Generate(path("afile/sub"), OptionsFor(DemoGen::Size::Small, 1)), VbError);
}

// Runs the built command-line program as a separate process; its path comes from the build
// directory macro.
TEST_F(DemoGenTest, ProgramWritesTheDatabases) {
    const QString program = QStringLiteral(VELLACOR_BINARY_DIR "/tools/demogen/vellacor-demogen");
    // Without the binary every case below would fail on start, so the test stops here instead.
    ASSERT_TRUE(QFile::exists(program));
    // Program arguments and the exit code they must produce: 0 on success, 2 on bad usage.
    struct Case {
        QStringList args;
        int exitCode;
    };
    // Case "q" gives only the folder, so size and seed fall back to the program's defaults and
    // must still succeed.
    const Case cases[] = {
        {{"--out", path("p"), "--size", "small", "--seed", "12"}, 0},
        {{"--out", path("q")}, 0},
        {{"--size", "small"}, 2},                    // no folder
        {{"--out", path("r"), "--size", "huge"}, 2}, // unknown size
        {{"--out", path("s"), "--seed", "abc"}, 2},  // seed not a number
    };
    for (const Case& c : cases) {
        QProcess p;
        p.start(program, c.args);
        // Allows each run up to 120000 ms (two minutes); a timeout aborts the test instead of
        // hanging.
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), c.exitCode) << c.args.join(' ').toStdString();
    }
    // The successful runs leave both files, and "q" at least the main one.
    EXPECT_TRUE(QFile::exists(path("p/Vellacor.db")));
    EXPECT_TRUE(QFile::exists(path("p/Spieler.db")));
    EXPECT_TRUE(QFile::exists(path("q/Vellacor.db")));
    // A rejected size writes nothing into its folder.
    EXPECT_FALSE(QFile::exists(path("r/Vellacor.db")));
    // The command-line output must meet the same rules as a direct Generate call.
    expectConsistent(path("p"));
}

// The fixture that later tests use: the small demo in the test's program folder, built around the clock.
class DemoHomeTest : public DemoHome {};

// DemoHome supplies the demo folder, openDemo, demo() and Now(). Here the files must exist and
// match the summary.
TEST_F(DemoHomeTest, PutsTheDemoIntoTheProgramFolder) {
    ASSERT_TRUE(QFile::exists(path("Vellacor.db")));
    ASSERT_TRUE(QFile::exists(path("Spieler.db")));
    auto db = openDemo();
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM tbSpiel"), demo().games);
    // Today's games are counted by the fixture clock's date rather than the real one.
    EXPECT_EQ(db->count(QStringLiteral("SELECT COUNT(*) FROM tbSpiel WHERE Anfang LIKE '%1 %'")
                            .arg(Now().date().toString(Qt::ISODate))),
              demo().gamesToday);
    // A test may change its copy; the next test starts from the demo as built.
    db->exec("DELETE FROM tbSpiel");
}

// In the default definition order this runs after the previous test deleted every game. A full
// count shows its copy was rebuilt rather than shared.
TEST_F(DemoHomeTest, EachTestGetsAFreshCopy) {
    auto db = openDemo();
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM tbSpiel"), demo().games);
}

// options.now is left unset. With the test clock set to 3 Feb 2025, today's games must land on
// that date.
TEST_F(DemoHomeTest, FollowsTheTestClock) {
    TestClock::set(QDateTime(QDate(2025, 2, 3), QTime(19, 0)));
    DemoGen::Options options;
    options.seed = kDemoSeed;
    const DemoGen::Summary s = BuildDemo(path("clock"), options);
    ScopedDb db(path("clock/Vellacor.db"));
    // February is not after May, so the season is the start year itself, 2025.
    EXPECT_EQ(s.season, 2025);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM tbSpiel WHERE Anfang LIKE '2025-02-03 %'"), s.gamesToday);
}

} // namespace
