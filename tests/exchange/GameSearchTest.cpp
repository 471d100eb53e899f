/*
 * Tests the statement builders of GameSearch against the demo season and the fixture's own games.
 * Each SearchSql result is checked twice: word for word against the expected text, and by running
 * it through ScopedRecordset and comparing the codes it finds with an independent SQLite query.
 * Codes runs a statement and collects one field in row order. TeamListSql and LeagueListSql are
 * checked for their text and for the rows they return. DayOfText needs no database and runs
 * without the fixture.
 */
#include "exchange/GameSearch.h"
#include "exchange/GameSearchDb.h"

#include "core/VbError.h"
#include "db/cDB.h"

using GameSearchTest = GameSearchDbTest;

namespace {

// The fixed head of every search statement: games joined to their home team, their guest team
// under the alias tbTeam_1, and their league. Every expected statement starts with it, and the
// test then adds the WHERE clauses and the ORDER BY.
const QString kBase = QStringLiteral(
    "SELECT tbSpiel.*, tbTeam_1.Name as GastTeam, tbTeam.Name as HeimTeam, tbLiga.Nr AS LigaNr FROM ((tbTeam "
    "INNER JOIN tbSpiel ON tbTeam.Nr = tbSpiel.Heim) INNER JOIN tbTeam AS tbTeam_1 ON tbSpiel.Gast = "
    "tbTeam_1.Nr) "
    "INNER JOIN tbLiga ON tbSpiel.Liga = tbLiga.Nr ");

// The codes a statement finds, in its order.
QStringList Codes(const QString& statement, const QString& field) {
    QStringList codes;
    ScopedRecordset rs(statement);
    // This is an EXPECT, not an ASSERT, so the caller's comparison still runs and shows what came
    // back; the failing statement is attached to the message.
    EXPECT_GE(rs.h, 0) << statement.toStdString();
    while (!rs.Eof()) {
        codes << rs.GetField(field).toString();
        rs.MoveNext();
    }
    return codes;
}

} // namespace

// Every combination of league, team and day in both modes: the statement as it must read, and the games it
// finds against what a plain SQLite query over the same conditions finds (the day by its calendar date).
TEST_F(GameSearchTest, SearchStatementsAndTheirGames) {
    // Each league code paired with the fragment SearchSql must append and the oracle's equivalent
    // condition. Codes 600 to 900 select game types instead of league numbers, and 950 or no
    // league add nothing. For example, 900 becomes Typ IN(9,2,4), which finds T-07 (type 9) and
    // T-08 (type 4) outside virtual mode, and T-09 (type 2, league 75) only inside it.
    const struct {
        const char* league;
        const char* sqlPiece;
        const char* oracle;
    } leagues[] = {
        {nullptr, "", ""},
        {"12", " AND tbLiga.Nr = 12", " AND s.Liga = 12"},
        {"500", " AND tbLiga.Nr = 500", " AND s.Liga = 500"},
        {"600", " AND tbSpiel.Typ IN(11)", " AND s.Typ = 11"},
        {"750", " AND tbSpiel.Typ IN(10)", " AND s.Typ = 10"},
        {"800", " AND tbSpiel.Typ IN(8)", " AND s.Typ = 8"},
        {"900", " AND tbSpiel.Typ IN(9,2,4)", " AND s.Typ IN (9, 2, 4)"},
        {"950", "", ""},
    };
    // Sums the oracle's rows over all 2 × 8 × 2 × 2 = 64 combinations, so the check below shows
    // the comparisons were not made on empty results.
    int found = 0;
    for (bool virtualMode : {false, true}) {
        for (const auto& league : leagues) {
            for (bool team : {false, true}) {
                for (bool day : {false, true}) {
                    GameSearch::Criteria criteria;
                    criteria.virtualMode = virtualMode;
                    if (league.league)
                        criteria.league = QString::fromLatin1(league.league);
                    if (team)
                        criteria.team = QString::number(kAlpha);
                    if (day)
                        criteria.day = kDay;
                    QString expected = kBase;
                    // Virtual mode keeps only leagues 70 to 79 and the normal mode excludes them.
                    // This is why T-09 (league 75) and T-10 (league 70) appear only when
                    // virtualMode is true.
                    expected += virtualMode ? " WHERE (tbLiga.Nr BETWEEN 70 AND 79)"
                                            : " WHERE (tbLiga.Nr NOT BETWEEN 70 AND 79)";
                    expected += QLatin1String(league.sqlPiece);
                    if (team)
                        expected += " AND (tbTeam.Nr = 2001 OR tbTeam_1.Nr = 2001)";
                    if (day)
                        expected +=
                            " AND tbSpiel.Anfang >= #3/3/2027 0:0# AND tbSpiel.Anfang < #3/4/2027 0:0#";
                    expected += " ORDER BY tbSpiel.Leitzahl;";
                    const QString statement = GameSearch::SearchSql(criteria);
                    SCOPED_TRACE(statement.toStdString());
                    EXPECT_EQ(statement, expected);

                    // The oracle is written independently of SearchSql: it tests the virtual range
                    // on s.Liga and the day with date(), but keeps the same inner joins to both
                    // teams and the league, so both sides consider the same set of games.
                    QString oracle =
                        QStringLiteral("SELECT s.Leitzahl FROM tbSpiel s JOIN tbTeam h ON h.Nr = s.Heim JOIN "
                                       "tbTeam g ON g.Nr = "
                                       "s.Gast JOIN tbLiga l ON l.Nr = s.Liga WHERE s.Liga %1 70 AND 79")
                            .arg(virtualMode ? "BETWEEN" : "NOT BETWEEN");
                    oracle += QLatin1String(league.oracle);
                    if (team)
                        oracle += " AND (s.Heim = 2001 OR s.Gast = 2001)";
                    if (day)
                        oracle += " AND date(s.Anfang) = '2027-03-03'";
                    oracle += " ORDER BY s.Leitzahl";
                    // Both sides sort by Leitzahl. The two T-DUP rows carry the same code, so the
                    // order between them cannot make the lists differ.
                    const QStringList want = sql->rows(oracle);
                    EXPECT_EQ(Codes(statement, QStringLiteral("Leitzahl")), want);
                    found += int(want.size());
                }
            }
        }
    }
    EXPECT_GT(found, 100); // the table finds games, not only empty lists
    // None of the 64 searches may show a message box.
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

TEST_F(GameSearchTest, DayIsFoundFromMidnightToMidnight) {
    GameSearch::Criteria criteria;
    criteria.league = QStringLiteral("12");
    criteria.day = kDay;
    EXPECT_EQ(Codes(GameSearch::SearchSql(criteria), QStringLiteral("Leitzahl")),
              (QStringList{QStringLiteral("T-01"), QStringLiteral("T-02")}));
    // The next day's search finds only T-03, which starts exactly at midnight; the 23:59 game T-02
    // belongs to the day before.
    criteria.day = kDay.addDays(1);
    EXPECT_EQ(Codes(GameSearch::SearchSql(criteria), QStringLiteral("Leitzahl")),
              QStringList{QStringLiteral("T-03")});
}

TEST_F(GameSearchTest, CodesThatAreNoNumbersAreRefused) {
    // Each pair has one field that is not a plain number: letters, an empty league, a number
    // followed by more SQL, or an empty team. SearchSql must throw VbError for each of them
    // instead of returning a statement.
    for (const auto& [league, team] :
         {std::pair{"abc", "2001"}, {"", "2001"}, {"12", "2001 OR 1=1"}, {"12", ""}}) {
        GameSearch::Criteria criteria;
        criteria.league = QString::fromLatin1(league);
        criteria.team = QString::fromLatin1(team);
        EXPECT_THROW(GameSearch::SearchSql(criteria), VbError) << league << " / " << team;
    }
}

// TeamListSql limits the list to one league only outside virtual mode and only for the codes 12
// and 499 among the cases below. The codes 500, 900, 0 and the empty code, and every code in
// virtual mode, give the unlimited statement.
TEST_F(GameSearchTest, TeamListLimitedOnlyToLeaguesBelow500OutsideTheVirtualMode) {
    // Lists teams as home and as guest per league. UNION drops identical rows, so each team
    // appears once for each league it plays in, sorted by name and then by league SortOrder.
    const QString all = "SELECT tbTeam.Nr,tbTeam.Name,tbLiga.Nr AS LigaNr,tbLiga.Name AS "
                        "LigaName,tbLiga.SortOrder FROM tbLiga "
                        "INNER JOIN (tbTeam INNER JOIN tbSpiel ON tbTeam.Nr = tbSpiel.Heim) ON tbLiga.Nr = "
                        "tbSpiel.Liga UNION "
                        "SELECT tbTeam.Nr,tbTeam.Name,tbLiga.Nr AS LigaNr,tbLiga.Name AS "
                        "LigaName,tbLiga.SortOrder FROM tbLiga "
                        "INNER JOIN (tbTeam INNER JOIN tbSpiel ON tbTeam.Nr = tbSpiel.Gast) ON tbLiga.Nr = "
                        "tbSpiel.Liga ORDER BY "
                        "Name,SortOrder";
    const QString league12 =
        "SELECT tbTeam.Nr,tbTeam.Name,tbLiga.Nr AS LigaNr,tbLiga.Name AS LigaName,tbLiga.SortOrder FROM "
        "tbLiga "
        "INNER JOIN (tbTeam INNER JOIN tbSpiel ON tbTeam.Nr = tbSpiel.Heim) ON tbLiga.Nr = tbSpiel.Liga "
        "WHERE "
        "tbSpiel.Liga = 12 UNION SELECT tbTeam.Nr,tbTeam.Name,tbLiga.Nr AS LigaNr,tbLiga.Name AS "
        "LigaName,tbLiga.SortOrder FROM tbLiga INNER JOIN (tbTeam INNER JOIN tbSpiel ON tbTeam.Nr = "
        "tbSpiel.Gast) "
        "ON tbLiga.Nr = tbSpiel.Liga WHERE tbSpiel.Liga = 12 ORDER BY Name,SortOrder";
    const struct {
        const char* league;
        bool virtualMode;
        bool limited;
    } cases[] = {{"", false, false},    {"12", false, true}, {"499", false, true}, {"500", false, false},
                 {"900", false, false}, {"0", false, false}, {"12", true, false},  {"", true, false}};
    for (const auto& c : cases) {
        const QString statement = GameSearch::TeamListSql(QString::fromLatin1(c.league), c.virtualMode);
        // QString::replace changes both "= 12" in the two halves of the UNION; for example, 499
        // yields "tbSpiel.Liga = 499" twice.
        if (c.limited)
            EXPECT_EQ(statement, QString(league12).replace(QStringLiteral("= 12"),
                                                           QStringLiteral("= ") + QLatin1String(c.league)))
                << c.league;
        else
            EXPECT_EQ(statement, all) << c.league;
    }
    // Every team once per league it plays in, by name and league order.
    const QStringList limited =
        Codes(GameSearch::TeamListSql(QStringLiteral("12"), false), QStringLiteral("Name"));
    // League 12 holds several games per team, yet each of the three teams is listed once because
    // UNION drops the repeats.
    EXPECT_EQ(limited, (QStringList{"Alpha", "Beta", "Gamma"}));
    QStringList alphaLeagues;
    {
        ScopedRecordset rs(all);
        while (!rs.Eof()) {
            if (rs.GetField(QStringLiteral("Name")).toString() == QLatin1String("Alpha"))
                alphaLeagues << rs.GetField(QStringLiteral("LigaName")).toString();
            rs.MoveNext();
        }
    }
    // Alpha's games T-01 to T-09 touch leagues 12, 500, 11, 31 and 75, so it appears five times,
    // in SortOrder.
    EXPECT_EQ(alphaLeagues, (QStringList{"Elite-Liga", "Testliga", "1. Division West", "Cup", "Virtuell"}));
    const QStringList teams = Codes(all, QStringLiteral("Name"));
    // The total row count must equal the number of distinct team and league pairs, whether the
    // team plays at home or as guest.
    EXPECT_EQ(teams.size(),
              sql->count("SELECT count(*) FROM (SELECT DISTINCT t.Nr, s.Liga FROM tbTeam t JOIN "
                         "tbSpiel s ON t.Nr = s.Heim OR t.Nr = s.Gast)"));
}

TEST_F(GameSearchTest, LeagueListInSortOrder) {
    // The inner join with tbSpiel keeps only leagues that have games, and DISTINCT reduces them to
    // one row each.
    EXPECT_EQ(GameSearch::LeagueListSql(),
              QStringLiteral("SELECT DISTINCT tbLiga.Nr,tbLiga.Name,tbLiga.SortOrder FROM "
                             "tbLiga INNER JOIN tbSpiel ON tbLiga.Nr = tbSpiel.Liga ORDER "
                             "BY tbLiga.SortOrder;"));
    // The expected text is checked before the suffix is set. Under suffix F, the same statement is
    // read through the NameF field, with the test's leagues Ligue test (15), Coupe (50) and
    // Virtuel (60) in their SortOrder.
    LanguageSuffix = QStringLiteral("F");
    EXPECT_EQ(Codes(GameSearch::LeagueListSql(), QStringLiteral("NameF")),
              (QStringList{"Ligue Élite", "Ligue test", "1re division Ouest", "U20 Élite",
                           "Ligue d'entraînement", "Coupe", "Virtuel"}));
}

TEST(GameSearchDayTest, DayOfTheDateBoxText) {
    EXPECT_EQ(GameSearch::DayOfText(QStringLiteral("03.03.2027")), QDate(2027, 3, 3));
    // An empty mask, empty text, an impossible 31 February, a partly typed day and a two-digit
    // year all give no date.
    for (const char* text : {"__.__.____", "", "31.02.2027", "3_.03.2027", "03.03.27__"})
        EXPECT_FALSE(GameSearch::DayOfText(QString::fromLatin1(text)).has_value()) << text;
}
