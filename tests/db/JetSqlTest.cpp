// The Jet-to-SQLite translator: a table of statements and their SQLite text, and the translated statements
// run on a real database through the database object.
#include "db/JetSql.h"
#include "core/VbError.h"
#include "db/DbTestHome.h"
#include "db/Schema.h"
#include "db/Vellacor_lib_sql.h"

#include <gtest/gtest.h>

namespace {

// One row of the translation tables: a Jet statement and the exact text JetSql::ToSqlite must
// return, including blanks, semicolons and the letter case of untouched words.
struct Translation {
    // Stored as UTF-8 and decoded with QString::fromUtf8, so names such as Größe and literals such
    // as 'MÜLLER, HANS' reach the translator as their characters.
    const char* jet;
    // Derived values in these rows each follow one rule. Right(Name, n) starts at LENGTH(Name) - n
    // + 1, kept at 1 or more by MAX, so n = 2 on a six-letter name starts at 5. Jet's * and ? in
    // Like become % and _. A literal % or _ in the pattern is escaped with a backslash, and an
    // ESCAPE '\' clause is added only to patterns that needed one. [*] and [?] stand for the plain
    // characters.
    const char* sqlite;
};

// clang-format off
const Translation translations[] = {
    // Date literals as sDateSQL writes them, and the other forms Jet reads.
    {"SELECT Nr FROM tbSpiel WHERE Anfang >= #3/7/2024 9:5# AND Anfang < #3/8/2024 0:0#",
     "SELECT Nr FROM tbSpiel WHERE Anfang >= '2024-03-07 09:05:00' AND Anfang < '2024-03-08 00:00:00'"},
    {"UPDATE tbSpielZeit SET RealZeitUTC = #12/31/2023 23:59:58# WHERE UniqueID = 'x'",
     "UPDATE tbSpielZeit SET RealZeitUTC = '2023-12-31 23:59:58' WHERE UniqueID = 'x'"},
    {"SELECT #1/2/2025#, #9:05:03#, #2024-03-07 19:30#, #1/2/99 1:05 PM#",
     "SELECT '2025-01-02 00:00:00', '1899-12-30 09:05:03', '2024-03-07 19:30:00', '1999-01-02 13:05:00'"},
    // Nothing inside quoted literals changes, whatever it looks like.
    {"SELECT * FROM tbBemerkung WHERE Bemerkung = 'it''s #1/2/2024# & True, Index DELETE * TOP 1 \"x\"'",
     "SELECT * FROM tbBemerkung WHERE Bemerkung = 'it''s #1/2/2024# & True, Index DELETE * TOP 1 \"x\"'"},
    {"SELECT * FROM tbAdresse WHERE Name = \"O'Neill\" OR Name = \"say \"\"hi\"\"\"",
     "SELECT * FROM tbAdresse WHERE Name = 'O''Neill' OR Name = 'say \"hi\"'"},
    {"SELECT [Name], [True], [Index] FROM tbAdresse", "SELECT [Name], [True], [Index] FROM tbAdresse"},
    // Concatenation: Null operands read as empty text, the chain grouped as Jet groups it.
    {"UPDATE tbSpiel SET Bemerkungen = 'a' & chr(124) & 'b' WHERE Nr  = 5;",
     "UPDATE tbSpiel SET Bemerkungen = ('a' || IFNULL(CHAR(124), '') || 'b') WHERE Nr  = 5;"},
    {"SELECT * FROM tbAdresse WHERE UCASE(Name) & ', ' & UCASE(Vorname) ='MÜLLER, HANS';",
     "SELECT * FROM tbAdresse WHERE (IFNULL(UPPER(Name), '') || ', ' || IFNULL(UPPER(Vorname), '')) ='MÜLLER, HANS';"},
    {"SELECT Nr + 1 & 'x' AS a, (Name & Vorname) FROM tbAdresse",
     "SELECT (IFNULL(Nr + 1, '') || 'x') AS a, ((IFNULL(Name, '') || IFNULL(Vorname, ''))) FROM tbAdresse"},
    // TOP n, also in a sub-query; TOP n PERCENT is left for SQLite to refuse.
    {"SELECT TOP 1 * FROM tbSpiel", "SELECT * FROM tbSpiel LIMIT 1"},
    {"SELECT DISTINCT TOP 5 Nr FROM tbSpiel ORDER BY Nr DESC;", "SELECT DISTINCT Nr FROM tbSpiel ORDER BY Nr DESC LIMIT 5;"},
    {"SELECT * FROM tbSpiel WHERE Nr IN (SELECT TOP 2 Nr FROM tbSpiel ORDER BY Nr)",
     "SELECT * FROM tbSpiel WHERE Nr IN (SELECT Nr FROM tbSpiel ORDER BY Nr LIMIT 2)"},
    {"SELECT TOP 10 PERCENT Nr FROM tbSpiel", "SELECT TOP 10 PERCENT Nr FROM tbSpiel"},
    // True and False as Jet stores them.
    {"SELECT * FROM tbSpiel_Spieler_Absenz INNER JOIN tbSpielerMerkmal ON tbSpielerMerkmal.Nr = "
     "tbSpiel_Spieler_Absenz.Merkmal WHERE TeamNr = 3 AND tbSpielerMerkmal.SpieltNicht = True",
     "SELECT * FROM tbSpiel_Spieler_Absenz INNER JOIN tbSpielerMerkmal ON tbSpielerMerkmal.Nr = "
     "tbSpiel_Spieler_Absenz.Merkmal WHERE TeamNr = 3 AND tbSpielerMerkmal.SpieltNicht = -1"},
    {"INSERT INTO tbAdresse( Nr, Name, Vorname, Schiedsrichter, Punktrichter, Zeitnehmer ) VALUES ( 3,'A','B',True,False,TRUE);",
     "INSERT INTO tbAdresse( Nr, Name, Vorname, Schiedsrichter, Punktrichter, Zeitnehmer ) VALUES ( 3,'A','B',-1,0,-1);"},
    // The functions.
    {"SELECT Nz(Land, 0) AS L, Nz(Name) AS N FROM tbSpieler",
     "SELECT IFNULL(Land, 0) AS L, IFNULL(Name, '') AS N FROM tbSpieler"},
    {"SELECT Nr, NameF, IIF(ISNULL(tbLand.Olympia), '-', tbLand.Olympia) AS Olympia FROM tbLand ORDER BY Nr",
     "SELECT Nr, NameF, (CASE WHEN (tbLand.Olympia IS NULL) THEN '-' ELSE tbLand.Olympia END) AS Olympia FROM tbLand ORDER BY Nr"},
    {"SELECT * FROM tbTeam WHERE IIF(ISNULL(tbTeam.Del),0,tbTeam.Del) = 0 AND IsNull(Region + 1)",
     "SELECT * FROM tbTeam WHERE (CASE WHEN (tbTeam.Del IS NULL) THEN 0 ELSE tbTeam.Del END) = 0 AND ((Region + 1) IS NULL)"},
    // Null of an outer-joined column read as 0, with the blank that the card loader writes.
    {"SELECT IIF(ISNULL( tbClubVerbindung.ClubNr1),0,tbClubVerbindung.ClubNr1) As ClubNr1 FROM tbSpielerkarte LEFT JOIN tbClubVerbindung ON tbSpielerkarte.ClubNr = tbClubVerbindung.ClubNr1",
     "SELECT (CASE WHEN (tbClubVerbindung.ClubNr1 IS NULL) THEN 0 ELSE tbClubVerbindung.ClubNr1 END) As ClubNr1 FROM tbSpielerkarte LEFT JOIN tbClubVerbindung ON tbSpielerkarte.ClubNr = tbClubVerbindung.ClubNr1"},
    {"SELECT * FROM tbAdresse ORDER BY IIF(LEN(LTRIM(Name))=0,'B','A'),Name, Vorname",
     "SELECT * FROM tbAdresse ORDER BY (CASE WHEN LENGTH(LTRIM(Name))=0 THEN 'B' ELSE 'A' END),Name, Vorname"},
    {"SELECT LCase(Name), Mid(Name, 2), Mid$(Name, 2, 3), Left(Name, 1), Right(Name, 2), Right(Name, Nr + 1) FROM tbAdresse",
     "SELECT LOWER(Name), SUBSTR(Name, 2), SUBSTR(Name, 2, 3), SUBSTR(Name, 1, 1), SUBSTR(Name, MAX(LENGTH(Name) - 2 + 1, 1)), "
     "SUBSTR(Name, MAX(LENGTH(Name) - (Nr + 1) + 1, 1)) FROM tbAdresse"},
    {"SELECT (YEAR(Anfang)*10000 + MONTH(Anfang)*100 + DAY(Anfang)) AS GameDate, Typ FROM tbSpiel "
     "GROUP BY (YEAR(Anfang)*10000 + MONTH(Anfang)*100 + DAY(Anfang)), Typ ORDER BY Typ",
     "SELECT (CAST(STRFTIME('%Y', Anfang) AS INTEGER)*10000 + CAST(STRFTIME('%m', Anfang) AS INTEGER)*100 + "
     "CAST(STRFTIME('%d', Anfang) AS INTEGER)) AS GameDate, Typ FROM tbSpiel GROUP BY (CAST(STRFTIME('%Y', Anfang) AS INTEGER)*10000 + "
     "CAST(STRFTIME('%m', Anfang) AS INTEGER)*100 + CAST(STRFTIME('%d', Anfang) AS INTEGER)), Typ ORDER BY Typ"},
    {"SELECT * FROM tbFoul WHERE Nr < 100 ORDER BY Val(Kurzzeichen)",
     "SELECT * FROM tbFoul WHERE Nr < 100 ORDER BY CAST(Kurzzeichen AS REAL)"},
    {"SELECT Count(*) AS Nof FROM tbFoul WHERE Nr >= 100", "SELECT Count(*) AS Nof FROM tbFoul WHERE Nr >= 100"},
    // Like with Jet's wildcards; SQLite's own wildcards and the escape character stand for themselves.
    {"SELECT Nr FROM tbClub WHERE Name Like 'EHC*' AND Kuerzel NOT LIKE 'a?c'",
     "SELECT Nr FROM tbClub WHERE Name Like 'EHC%' AND Kuerzel NOT LIKE 'a_c'"},
    {"SELECT Nr FROM tbClub WHERE Name Like '*100%*' AND Nr > 0",
     "SELECT Nr FROM tbClub WHERE Name Like '%100\\%%' ESCAPE '\\' AND Nr > 0"},
    {"SELECT Nr FROM tbClub WHERE Name Like '[*]x[?]_' OR Name LIKE '*' & Kuerzel & '*'",
     "SELECT Nr FROM tbClub WHERE Name Like '*x?\\_' ESCAPE '\\' OR Name LIKE ('%' || IFNULL(Kuerzel, '') || '%')"},
    // DELETE *, DISTINCTROW, and the column named Index.
    {"DELETE * FROM tbTor WHERE Spiel=812 AND Team<>0", "DELETE FROM tbTor WHERE Spiel=812 AND Team<>0"},
    {"SELECT DISTINCTROW tbSpiel_Spieler.* FROM tbSpiel_Spieler WHERE tbSpiel_Spieler.Spiel = 4 AND tbSpiel_Spieler.Team  <> 0",
     "SELECT tbSpiel_Spieler.* FROM tbSpiel_Spieler WHERE tbSpiel_Spieler.Spiel = 4 AND tbSpiel_Spieler.Team  <> 0"},
    {"SELECT * FROM tbStrafe WHERE Spiel=5 AND Team<>0 ORDER BY Spiel, Team, Index;",
     "SELECT * FROM tbStrafe WHERE Spiel=5 AND Team<>0 ORDER BY Spiel, Team, \"Index\";"},
    {"INSERT INTO tbGoalie ( Spiel, Index, Zeit, Spieler, Team) VALUES (812,1,0,377,-1);",
     "INSERT INTO tbGoalie ( Spiel, \"Index\", Zeit, Spieler, Team) VALUES (812,1,0,377,-1);"},
    {"DELETE * FROM tbGoalie WHERE Spiel=812 AND Team=-1 AND tbGoalie.Index=2;",
     "DELETE FROM tbGoalie WHERE Spiel=812 AND Team=-1 AND tbGoalie.\"Index\"=2;"},
    {"CREATE UNIQUE INDEX ix ON tbStrafe (Spiel, Index)", "CREATE UNIQUE INDEX ix ON tbStrafe (Spiel, \"Index\")"},
    // The first part of a union names its qualified columns, by which the union is ordered.
    {"SELECT tbTeam.Nr,tbTeam.Name,[tbLiga].[Name] ,tbLiga.NameF AS LigaName, Nr + 1 FROM tbTeam UNION SELECT tbTeam.Nr,tbTeam.Name FROM tbTeam ORDER BY Name",
     "SELECT tbTeam.Nr AS Nr,tbTeam.Name AS Name,[tbLiga].[Name] AS [Name] ,tbLiga.NameF AS LigaName, Nr + 1 FROM tbTeam UNION SELECT tbTeam.Nr,tbTeam.Name FROM tbTeam ORDER BY Name"},
    // Parenthesised and right joins stay as they are.
    {"SELECT tbCoach.Nr FROM tbCoach LEFT JOIN (tbLiga RIGHT JOIN tbTeam ON tbLiga.Nr = tbTeam.Liga) ON tbCoach.Nr = tbTeam.Coach",
     "SELECT tbCoach.Nr FROM tbCoach LEFT JOIN (tbLiga RIGHT JOIN tbTeam ON tbLiga.Nr = tbTeam.Liga) ON tbCoach.Nr = tbTeam.Coach"},
};
// clang-format on

} // namespace

// Date literals read month first, so #3/7/2024 9:5# becomes '2024-03-07 09:05:00'. A time alone
// takes the date 1899-12-30, year 99 becomes 1999 and 1 PM becomes 13. In an & chain, every
// operand other than a quoted literal is wrapped in IFNULL(x, '') and the whole chain is
// parenthesised once, so 'a' & chr(124) & 'b' turns into ('a' || IFNULL(CHAR(124), '') || 'b').
TEST(JetSqlTest, StatementsBecomeTheirSqliteText) {
    for (const Translation& t : translations)
        EXPECT_EQ(JetSql::ToSqlite(QString::fromUtf8(t.jet)).toStdString(), t.sqlite) << "Jet: " << t.jet;
}

// Statements with little or nothing to translate, as the saves write them by the hundred: only what Jet spells
// differently changes, everything else stays as written, to the blank.
TEST(JetSqlTest, StatementsWithLittleToTranslateKeepTheRest) {
    // clang-format off
    const Translation cases[] = {
        {"SELECT Nr, Name FROM tbSpieler WHERE Nr IN (1,2, 3)  ORDER BY Name", "SELECT Nr, Name FROM tbSpieler WHERE Nr IN (1,2, 3)  ORDER BY Name"},
        {"INSERT INTO tbTor( Spiel, Index, Zeit ) VALUES (812,1,-1);", "INSERT INTO tbTor( Spiel, \"Index\", Zeit ) VALUES (812,1,-1);"},
        {"UPDATE t SET a = 'x;y', b = \"q\" WHERE c = False;", "UPDATE t SET a = 'x;y', b = 'q' WHERE c = 0;"},
        {"SELECT 2True, t.True, t . False, True.x, (True), [True], `True` FROM t",
         "SELECT 2-1, t.True, t . False, -1.x, (-1), [True], `True` FROM t"},
        {"SELECT Größe, TRUE, tRuE FROM t", "SELECT Größe, -1, -1 FROM t"},
        {"CREATE INDEX ix ON t (Index)", "CREATE INDEX ix ON t (\"Index\")"},
        {"DROP INDEX ix", "DROP INDEX ix"},
        {"DELETE  *  FROM t WHERE t.Index = True", "DELETE  FROM t WHERE t.\"Index\" = -1"},
        {"DELETE *FROM t", "DELETE FROM t"},
        {"DELETE FROM t WHERE a * 2 = 4", "DELETE FROM t WHERE a * 2 = 4"},
        {"SELECT a FROM t WHERE b = #3/7/2024# AND c = # 1 # AND d = #bad#",
         "SELECT a FROM t WHERE b = '2024-03-07 00:00:00' AND c = # 1 # AND d = #bad#"},
        {"SELECT Left, Right, Day, Val FROM t WHERE Mid = 1", "SELECT Left, Right, Day, Val FROM t WHERE Mid = 1"},
        {"SELECT x FROM t LEFT JOIN u ON t.a = u.a RIGHT JOIN (v) ON 1", "SELECT x FROM t LEFT JOIN u ON t.a = u.a RIGHT JOIN (v) ON 1"},
        {"SELECT Len (Name), COUNT(*) FROM t", "SELECT LENGTH(Name), COUNT(*) FROM t"},
        {"SELECT 'abc", "SELECT 'abc"},
        {"SELECT [abc", "SELECT [abc"},
        {"SELECT \"abc", "SELECT \"abc"},
        {"SELECT 1.5e3, .5, 0x1F, x1 FROM t;\t", "SELECT 1.5e3, .5, 0x1F, x1 FROM t;\t"},
        {"", ""},
    };
    // clang-format on
    for (const Translation& t : cases)
        EXPECT_EQ(JetSql::ToSqlite(QString::fromUtf8(t.jet)).toStdString(), t.sqlite) << "Jet: " << t.jet;
}

// Some statements make ToSqlite throw a VbError carrying a Jet error number instead of returning
// text: two statements joined by a semicolon, and Like patterns that use the '#' wildcard or a
// bracketed character range.
TEST(JetSqlTest, RefusesWhatItCannotTranslateFaithfully) {
    const struct {
        const char* jet;
        // The number the thrown VbError must carry.
        int number;
    } cases[] = {
        {"DELETE FROM tbTor WHERE Spiel = 1; DELETE FROM tbSpiel", 3142},
        {"SELECT Nr FROM tbClub WHERE Name Like 'EHC ##'", 3075},
        {"SELECT Nr FROM tbClub WHERE Name Like '[a-c]*'", 3075},
    };
    for (const auto& c : cases) {
        // Only VbError is caught, so any other exception fails the whole test rather than one row.
        try {
            // The returned text is discarded; only whether a throw happens is checked.
            JetSql::ToSqlite(QString::fromUtf8(c.jet));
            // Reached only when no exception was thrown, which counts as a failure for this row.
            ADD_FAILURE() << "no error for " << c.jet;
        } catch (const VbError& e) {
            // The message names the statement, since all three rows share this check.
            EXPECT_EQ(e.number(), c.number) << c.jet;
        }
    }
    // A semicolon followed only by blanks and CRLF ends the one statement instead of starting a
    // second, so the text comes back unchanged, trailing whitespace included.
    EXPECT_EQ(JetSql::ToSqlite(QStringLiteral("SELECT 1;  \r\n")), QStringLiteral("SELECT 1;  \r\n"));
}

// The translated statements on a database: the results Jet would give.
class JetSqlOnDatabase : public DbTestHome {
protected:
    // Builds a small Vellacor.db holding just the tables the tests below touch, then connects the
    // database object to it, so every later statement goes through the translator before SQLite
    // sees it.
    void SetUp() override {
        // Resets the database object and the log name, and clears the language suffix, before the
        // file is built.
        DbTestHome::SetUp();
        // These statements run on a connection of makeDb's own and are plain SQLite, which is why
        // the Index column is quoted here. Row 2 has a Null Vorname, row 3 a name of blanks only,
        // and rows 4 and 5 differ by a literal '%'; the Like and ordering cases rely on these
        // rows.
        makeDb(
            QStringLiteral("Vellacor.db"),
            {QStringLiteral(
                 "CREATE TABLE tbAdresse (Nr INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE, Vorname TEXT "
                 "COLLATE NOCASE, Schiedsrichter INTEGER DEFAULT 0, Punktrichter INTEGER DEFAULT 0, "
                 "Zeitnehmer INTEGER DEFAULT 0)"),
             QStringLiteral(
                 "INSERT INTO tbAdresse (Nr, Name, Vorname) VALUES (1, 'Müller', 'Hans'), (2, 'Muster', "
                 "NULL), (3, '  ', 'Leer'), (4, 'Rate 100%', 'X'), (5, 'Rate 1000', 'Y')"),
             QStringLiteral(
                 "CREATE TABLE tbSpiel (Nr INTEGER PRIMARY KEY, Anfang TEXT, Typ INTEGER, Bemerkungen "
                 "TEXT COLLATE NOCASE)"),
             QStringLiteral("INSERT INTO tbSpiel (Nr, Anfang, Typ) VALUES (1, '2024-03-07 09:00:00', 1), (2, "
                            "'2024-03-07 19:30:00', 1), (3, '2024-03-08 00:00:00', 2)"),
             QStringLiteral(
                 "CREATE TABLE tbLand (Nr INTEGER NOT NULL, NameF TEXT COLLATE NOCASE, Olympia TEXT "
                 "COLLATE NOCASE)"),
             QStringLiteral("INSERT INTO tbLand VALUES (1, 'Suisse', 'SUI'), (2, 'Nulle', NULL)"),
             QStringLiteral("CREATE TABLE tbFoul (Nr INTEGER NOT NULL, Kurzzeichen TEXT COLLATE NOCASE)"),
             QStringLiteral("INSERT INTO tbFoul VALUES (1, '10'), (2, '2'), (3, '9a')"),
             QStringLiteral(
                 "CREATE TABLE tbStrafe (Spiel INTEGER NOT NULL, \"Index\" INTEGER DEFAULT 0, Zeit "
                 "INTEGER DEFAULT 0, Team INTEGER DEFAULT 0)")});
        // Opens the finished file as the default database of the database object; Connect must
        // return 0 or the test stops here.
        connectDb();
    }
};

// Each Jet query is translated and run through query(), which gives every row as its fields joined
// by "|" with Null as "<null>". The result must match the listed rows exactly and in order.
TEST_F(JetSqlOnDatabase, ReadsGiveJetResults) {
    const struct {
        const char* jet;
        // For row 2, Name & ', ' & Vorname gives "Muster, " because the Null Vorname reads as
        // empty, where SQLite's bare || would give Null. Nz(Olympia) with no default gives empty
        // text, hence "none|". Right(Name, 20) returns all of "Muster" since the start is held at
        // 1, and Right(Name, 0) gives empty text.
        QStringList rows;
    } cases[] = {
        {"SELECT Nr FROM tbSpiel WHERE Anfang >= #3/7/2024 9:5# AND Anfang < #3/8/2024 0:0# ORDER BY Nr",
         {"2"}},
        {"SELECT Nr FROM tbSpiel WHERE Anfang = #3/8/2024#", {"3"}},
        {"SELECT Name & ', ' & Vorname AS V FROM tbAdresse WHERE Nr <= 2 ORDER BY Nr",
         {"Müller, Hans", "Muster, "}},
        {"SELECT Nr FROM tbAdresse WHERE UCASE(Name) & ', ' & UCASE(Vorname) ='MÜLLER, HANS';", {"1"}},
        {"SELECT LCASE(Name) AS L FROM tbAdresse WHERE Nr = 1", {"müller"}},
        {"SELECT TOP 2 Nr FROM tbSpiel ORDER BY Nr DESC", {"3", "2"}},
        {"SELECT Nr, IIF(ISNULL(tbLand.Olympia), '-', tbLand.Olympia) AS Olympia FROM tbLand ORDER BY Nr",
         {"1|SUI", "2|-"}},
        {"SELECT Nz(Olympia, 'none') AS O, Nz(Olympia) AS P FROM tbLand WHERE Nr = 2", {"none|"}},
        {"SELECT Nr FROM tbAdresse WHERE Nr > 1 ORDER BY IIF(LEN(LTRIM(Name))=0,'B','A'),Name, Vorname",
         {"2", "4", "5", "3"}},
        {"SELECT Mid(Name, 2, 3) AS M, Left(Name, 2) AS L, Right(Name, 3) AS R, Right(Name, 20) AS W, "
         "Right(Name, 0) "
         "AS Z FROM tbAdresse WHERE Nr = 2",
         {"ust|Mu|ter|Muster|"}},
        {"SELECT (YEAR(Anfang)*10000 + MONTH(Anfang)*100 + DAY(Anfang)) AS GameDate, Typ FROM tbSpiel GROUP "
         "BY "
         "(YEAR(Anfang)*10000 + MONTH(Anfang)*100 + DAY(Anfang)), Typ ORDER BY Typ",
         {"20240307|1", "20240308|2"}},
        {"SELECT Kurzzeichen FROM tbFoul ORDER BY Val(Kurzzeichen)", {"2", "9a", "10"}},
        {"SELECT Nr FROM tbAdresse WHERE Name Like 'M*' ORDER BY Nr", {"1", "2"}},
        {"SELECT Nr FROM tbAdresse WHERE Name Like '?uster'", {"2"}},
        {"SELECT Nr FROM tbAdresse WHERE Name Like '*100%'", {"4"}},
        {"SELECT DISTINCTROW tbAdresse.Nr FROM tbAdresse WHERE Vorname Is Null", {"2"}},
    };
    // The blank-only name of row 3 makes IIF give 'B', so it sorts after rows 2, 4 and 5. Val
    // casts to REAL, so '9a' counts as 9 and the order is 2, 9a, 10 rather than text order.
    // '*100%' matches only row 4, because the '%' is escaped to a literal, which leaves 'Rate
    // 1000' out.
    for (const auto& c : cases)
        EXPECT_EQ(query(QString::fromUtf8(c.jet)), c.rows) << c.jet;
    // An empty list of shown message boxes means no query reported an error along the way.
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

// Writes go through DB().ExeSQL and so through the translator; the checks then read back, with
// translated queries, what SQLite stored.
TEST_F(JetSqlOnDatabase, WritesStoreWhatJetStores) {
    // A remark holding a pipe and single quotes; after SQLStr and SQLEscapePipe it is placed
    // between quotes in the UPDATE, and the readback below shows "a|b 'c'" stored exactly.
    QVariant remark = Vellacor_lib::SQLStr(QStringLiteral("a|b 'c'"));
    const QString escaped = Vellacor_lib::SQLEscapePipe(remark).toString();
    // With true, sDateSQL yields a literal that keeps the seconds; the readback gives '2024-03-07
    // 20:15:09'.
    ASSERT_TRUE(DB().ExeSQL(QStringLiteral("UPDATE tbSpiel SET Bemerkungen = '") + escaped +
                            QStringLiteral("', Anfang = ") +
                            Vellacor_lib::sDateSQL(QDateTime(QDate(2024, 3, 7), QTime(20, 15, 9)), true) +
                            QStringLiteral(" WHERE Nr  = 1;")));
    // Jet's True and False in VALUES are stored as -1 and 0.
    ASSERT_TRUE(
        DB().ExeSQL(QStringLiteral("INSERT INTO tbAdresse( Nr, Name, Vorname, Schiedsrichter, Punktrichter, "
                                   "Zeitnehmer ) VALUES ( 9,'Neu','Nina',True,False,True);")));
    // Three rows with Index 4 - i and Zeit i * 100: i = 1 gives Index 3 and Zeit 100, and i = 3
    // gives Index 1 and Zeit 300. Index stays unquoted, as a Jet statement writes it.
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(DB().ExeSQL(
            QStringLiteral("INSERT INTO tbStrafe( Spiel, Index, Zeit, Team ) VALUES (7,%1,%2,-1);")
                .arg(4 - i)
                .arg(i * 100)));
    // DELETE * and the bare Index both need translating. This removes only the row with Index 2
    // and Zeit 200, since Team -1 passes Team<>0.
    ASSERT_TRUE(DB().ExeSQL(QStringLiteral("DELETE * FROM tbStrafe WHERE Spiel=7 AND Team<>0 AND Index=2")));

    EXPECT_EQ(query(QStringLiteral("SELECT Bemerkungen, Anfang FROM tbSpiel WHERE Nr = 1")),
              QStringList{QStringLiteral("a|b 'c'|2024-03-07 20:15:09")});
    // True and False in WHERE become -1 and 0 as well, so only the new row 9 matches; the
    // fixture's rows keep the default 0 for Schiedsrichter.
    EXPECT_EQ(query(QStringLiteral("SELECT Schiedsrichter, Punktrichter, Zeitnehmer FROM tbAdresse WHERE "
                                   "Schiedsrichter = True AND Punktrichter = False")),
              QStringList{QStringLiteral("-1|0|-1")});
    // Ordered by Index, the two rows left after the delete come out as 1|300, then 3|100.
    EXPECT_EQ(
        query(QStringLiteral("SELECT Index, Zeit FROM tbStrafe WHERE Spiel=7 ORDER BY Spiel, Team, Index;")),
        (QStringList{QStringLiteral("1|300"), QStringLiteral("3|100")}));
    // Writes, too, must pass without any message box.
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

// Every form of statement that the program writes runs on the full schema: the joins of the match loader, the
// coach list and the game search, the goal union, the card and suspension loaders.
TEST_F(JetSqlOnDatabase, TheProgramsStatementsRunOnTheFullSchema) {
    // Drops the fixture's small database from the database object, then builds the full schemas of
    // Vellacor.db and Spieler.db and connects to the first.
    ReleaseDB();
    CreateVellacorDb(path(QStringLiteral("Vellacor.db")));
    CreateSpielerDb(path(QStringLiteral("Spieler.db")));
    connectDb();
    // Spieler.db is attached under the name "spieler", so its tables can be used in the same
    // statements as those of the default database.
    DB().AttachDatabase(path(QStringLiteral("Spieler.db")), QStringLiteral("spieler"));
    // A date literal made without the second argument, spliced into the game search and the
    // suspension statements.
    const QString d = Vellacor_lib::sDateSQL(QDateTime(QDate(2024, 3, 7), QTime(0, 0)));
    // Only whether each statement translates and runs counts here, not which rows it returns. The
    // statements keep the program's own spacing, Jet joins, IIF, unions and date literals.
    const QStringList statements = {
        QStringLiteral(
            "SELECT tbSpiel.*, tbSpielwertung.NameF AS WertungName, tbSpieltyp.Nr As SpieltypNr, "
            "tbSpieltyp.NameF AS TypName, IIF(ISNULL(tbLiga.KlasseNr),0,tbLiga.KlasseNr) AS KlasseNr, "
            "tbKlasse.KategorieNr FROM ((tbSpielwertung RIGHT JOIN (tbSpieltyp RIGHT JOIN tbSpiel ON "
            "tbSpieltyp.Nr = tbSpiel.Typ) ON tbSpielwertung.Nr = tbSpiel.Wertung) LEFT JOIN tbLiga ON "
            "tbSpiel.Liga = tbLiga.Nr) LEFT JOIN tbKlasse ON tbLiga.KlasseNr = tbKlasse.Nr WHERE "
            "tbSpiel.Nr = 1;"),
        QStringLiteral(
            "SELECT tbTeam.*, IIF(ISNULL(tbLiga.KlasseNr),0,tbLiga.KlasseNr) AS KlasseNr FROM tbTeam LEFT "
            "OUTER JOIN tbLiga ON tbTeam.Liga = tbLiga.Nr WHERE tbTeam.Nr = 1"),
        QStringLiteral(
            "SELECT tbCoach.Nr, tbCoach.Name, tbCoach.Vorname, tbTeam.Name AS TeamName, tbLiga.Name AS "
            "LigaName, tbLiga.NameF AS LigaNameF, tbLiga.NameI AS LigaNameI FROM tbCoach LEFT JOIN (tbLiga "
            "RIGHT JOIN tbTeam ON tbLiga.Nr = tbTeam.Liga) ON tbCoach.Nr = tbTeam.Coach ORDER BY "
            "tbCoach.Name, tbCoach.Vorname, tbTeam.Name, tbLiga.Name"),
        QStringLiteral(
            "SELECT tbSpiel.*, tbTeam_1.Name as GastTeam, tbTeam.Name as HeimTeam, tbLiga.Nr AS LigaNr FROM "
            "((tbTeam INNER JOIN tbSpiel ON tbTeam.Nr = tbSpiel.Heim) INNER JOIN tbTeam AS tbTeam_1 ON "
            "tbSpiel.Gast = tbTeam_1.Nr) INNER JOIN tbLiga ON tbSpiel.Liga = tbLiga.Nr  WHERE (tbLiga.Nr "
            "NOT BETWEEN 70 AND 79) AND tbSpiel.Typ IN(9,2,4) AND tbSpiel.Anfang >= ") +
            d + QStringLiteral(" ORDER BY tbSpiel.Leitzahl;"),
        QStringLiteral(
            "SELECT tbTeam.Nr,tbTeam.Name,tbLiga.Nr AS LigaNr,tbLiga.NameI AS LigaName,tbLiga.SortOrder "
            "FROM tbLiga INNER JOIN (tbTeam INNER JOIN tbSpiel ON tbTeam.Nr = tbSpiel.Heim) ON tbLiga.Nr = "
            "tbSpiel.Liga WHERE tbSpiel.Liga = 3 UNION SELECT tbTeam.Nr,tbTeam.Name,tbLiga.Nr AS "
            "LigaNr,tbLiga.NameI AS LigaName,tbLiga.SortOrder FROM tbLiga INNER JOIN (tbTeam INNER JOIN "
            "tbSpiel ON tbTeam.Nr = tbSpiel.Gast) ON tbLiga.Nr = tbSpiel.Liga WHERE tbSpiel.Liga = 3 ORDER "
            "BY Name,SortOrder"),
        QStringLiteral(
            "SELECT Zeit,Spieler,Assist1,Assist2,Team,P1,P2,P3,P4,P5,P6,M1,M2,M3,M4,M5,M6,0 AS Aberkannt "
            "FROM "
            "tbTor WHERE Spiel=1 AND Team<>0 UNION ALL SELECT Zeit,Spieler,Assist1,Assist2,Team,0 AS P1,0 "
            "AS P2,0 AS P3,0 AS P4,0 AS P5,0 AS P6,0 AS M1,0 AS M2,0 AS M3,0 AS M4,0 AS M5,0 AS M6,Aberkannt "
            "FROM tbTorAberkannt WHERE Spiel=1 AND Team<>0 ORDER BY Zeit;"),
        QStringLiteral(
            "SELECT tbSpielerkarte.Nr, IIF(ISNULL( tbSpielerkarte.RQ_KlasseNr),0,tbSpielerkarte.RQ_KlasseNr) "
            "As RQ_KlasseNr, IIF(ISNULL( tbClubVerbindung.ClubNr1),0,tbClubVerbindung.ClubNr1) As ClubNr1, "
            "tbClubVerbindung.Typ As Verbindungstyp FROM tbSpielerkarte LEFT JOIN tbClubVerbindung ON "
            "tbSpielerkarte.ClubNr = tbClubVerbindung.ClubNr1 OR tbSpielerkarte.ClubNr = "
            "tbClubVerbindung.ClubNr2 WHERE tbSpielerkarte.Spieler=5 AND tbSpielerkarte.Saison = 2024 ORDER "
            "BY tbSpielerkarte.Typ;"),
        QStringLiteral(
            "SELECT tbKlasse.NameF As KlasseName, tbSperre.Nr, IIF(ISNULL(tbSperre.Ende),0,tbSperre.Ende) As "
            "Ende FROM tbSperre INNER JOIN tbKlasse ON tbSperre.KlasseNr = tbKlasse.Nr WHERE "
            "(tbSperre.SpielerNr = 5) AND ((tbSperre.Typ = 1 AND tbSperre.Beginn <= ") +
            d +
            QStringLiteral(" AND tbSperre.Anzahl > tbSperre.AnzahlAktuell) OR (tbSperre.Typ = 2 AND "
                           "tbSperre.Beginn <= ") +
            d + QStringLiteral(" AND tbSperre.Ende >= ") + d +
            QStringLiteral(" )) ORDER BY tbSperre.Typ, tbSperre.Beginn"),
        QStringLiteral(
            "SELECT tbKategorie.Nr AS KategorieNr,tbKategorie.KuerzelF AS Kategorie, tbKlasse.Kuerzel AS "
            "Kuerzel FROM tbKategorie INNER JOIN tbKlasse ON tbKategorie.Nr = tbKlasse.KategorieNr WHERE "
            "SkRelevant ORDER BY tbKategorie.Nr, tbKlasse.Nr"),
        QStringLiteral(
            "SELECT qu_SpielerNotiz.Spieler As Spieler, qu_SpielerNotiz.NotizNameF As NotizName  FROM "
            "qu_SpielerNotiz WHERE qu_SpielerNotiz.Spieler = 5 AND qu_SpielerNotiz.Beginn <= #3/7/2024 "
            "23:59# AND qu_SpielerNotiz.Ende >= #3/7/2024 0:0# ORDER BY qu_SpielerNotiz.Beginn DESC"),
        QStringLiteral(
            "SELECT tbSpieler.*, tbSpielerkarte.ClubNr As ClubSK FROM tbSpieler INNER JOIN tbSpielerkarte ON "
            "tbSpielerkarte.Spieler = tbSpieler.Nr WHERE tbSpieler.Neu <> 0 AND tbSpieler.LizenzNr > "
            "999000000"),
        QStringLiteral(
            "SELECT Nr, [Name], Geschlecht, Vorname, LizenzNr, IIF(ISNULL(tbSpieler.Land),0,tbSpieler.Land) "
            "AS Land, PositionLinie FROM tbSpieler WHERE Nr = 5"),
        QStringLiteral("SELECT Nr FROM tbSpiel WHERE Leitzahl = 'X1' AND Liga NOT BETWEEN 70 AND 79"),
        QStringLiteral("SELECT * FROM tbClub WHERE IIF(ISNULL(Del),0,Del) = 0 ORDER BY Name"),
        QStringLiteral("SELECT * FROM tbAuslandStatus ORDER BY Nr ASC"),
    };
    for (const QString& sql : statements) {
        // A handle below 0 means the statement could not be opened.
        const qint16 h = DB().NewRecordset(sql);
        // On failure, the prompts of the message boxes shown so far are printed with the
        // statement, to show what went wrong.
        EXPECT_GE(h, 0) << sql.toStdString() << "\n"
                        << MsgBoxService::shownPrompts().join('\n').toStdString();
        // Each handle is given back before the next statement opens its own.
        DB().DelRecordset(h);
        // Clearing the shown prompts keeps a failure's output to the prompts of its own statement.
        MsgBoxService::clear();
    }
}
