/*
 * Tests the reference lists read from the database: officials, coaches, addresses, statuses,
 * categories, classes and leagues. Each test inserts rows through sql, then builds a list directly
 * or through a shared accessor such as OfficialList, CoachList, CategoryList or ClassList, and
 * checks the list's order, its look-ups and any log lines or message boxes. A list reads its rows
 * only when it is built, so the rows go in first, and LanguageSuffix or the test clock must be set
 * before the list is built or the call is made that depends on them.
 */
#include "model/ModelDb.h"
#include "model/cAdress.h"
#include "model/cAdresses.h"
#include "model/cLigues.h"
#include "model/cStates.h"

#include <QVariantList>

namespace {

class ListsTest : public ModelDbTest {};

// Turns the variant lists returned by GetCategoriesForYear and GetForCategegories into ints so
// they compare with QList<int>; a variant that is not a number becomes 0.
QList<int> Numbers(const QVariantList& a) {
    QList<int> out;
    for (const QVariant& v : a)
        out << v.toInt();
    return out;
}

} // namespace

// ---- officials ----

TEST_F(ListsTest, OfficialsComeWithBlankSurnamesLastAndNullNamesAsEmptyTexts) {
    // The Schiedsrichter flag differs between rows, yet all eight rows are expected, so this list
    // takes every address. The text is surname, a space, then first name, which is why a Null
    // first name leaves a trailing space. Blank surnames sort last.
    sql->exec("INSERT INTO tbAdresse (Nr, Name, Vorname, Schiedsrichter) VALUES "
              "(1, '', 'Anna', 0), (2, 'Berger', 'Carl', -1), (3, ' ', 'Bea', 0), (4, 'Amsler', 'Urs', 0), "
              "(5, 'Berger', 'Adam', 0), (6, 'Zaugg', NULL, 0), (7, 'Wyss', 'Lea', 0), (8, NULL, 'Nina', 0)");
    cSRs list;
    QStringList texts;
    for (const auto& sr : list.NewEnum())
        texts << QStringLiteral("%1:%2").arg(sr->Nr).arg(sr->Bezeichnung());
    // An address without a surname or first name no longer ends the list. A Null surname sorts first.
    EXPECT_EQ(texts, QStringList({"8: Nina", "4:Amsler Urs", "5:Berger Adam", "2:Berger Carl", "7:Wyss Lea",
                                  "6:Zaugg ", "1: Anna", "3:  Bea"}));
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(ListsTest, OfficialLookUps) {
    sql->exec(
        "INSERT INTO tbAdresse (Nr, Name, Vorname) VALUES (10, 'Berger', 'Carl'), (11, 'Bernasconi', 'Ugo'),"
        " (12, 'Meier', '')");
    // The shared list is built on its first call, after the insert above, so it holds these three
    // rows.
    cSRs& list = OfficialList();
    struct Case {
        QString text;
        qint32 nr;
    };
    // GetNr compares the text, ignoring letter case, with the start of each entry's text. When
    // several entries match, as 10 and 11 do for "ber", the first in list order wins. Empty text
    // answers 0 and no match answers -1. Address 12 has an empty first name, so its text is "Meier
    // " and a second trailing space no longer matches.
    const Case cases[] = {
        {"ber", 10},    {"BERN", 11},    {"Berger Carl", 10},  {"", 0}, {"xyz", -1}, {"Berger Carlo", -1},
        {"Meier ", 12}, {"meier  ", -1}, {"Bernasconi U", 11},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.GetNr(c.text), c.nr) << c.text.toStdString();
    // GetIndex answers the 1-based position of a number, or -1 when the number is absent.
    EXPECT_EQ(list.GetIndex(11), 2);
    EXPECT_EQ(list.GetIndex(99), -1);
    EXPECT_EQ(list.GetDescription(12), QStringLiteral("Meier "));
    EXPECT_EQ(list.GetDescription(10), QStringLiteral("Berger Carl"));
    // Number 0 and unknown numbers both give an empty text.
    EXPECT_EQ(list.GetDescription(0), QString());
    EXPECT_EQ(list.GetDescription(99), QString());
}

TEST_F(ListsTest, OfficialListIsCreatedOnFirstUseAndReadAgainAfterReset) {
    // This call creates the shared list from the still-empty table; the insert that follows does
    // not reach it until ResetOfficialList drops it.
    EXPECT_EQ(OfficialList().Count(), 0);
    sql->exec("INSERT INTO tbAdresse (Nr, Name, Vorname) VALUES (1, 'Berger', 'Carl')");
    EXPECT_EQ(OfficialList().Count(), 0);
    ResetOfficialList();
    EXPECT_EQ(OfficialList().Count(), 1);
}

// ---- coaches ----

TEST_F(ListsTest, CoachesCarryTheirTeamsAndNullTeamsReadAsEmpty) {
    sql->exec(
        "INSERT INTO tbLiga (Nr, Name, NameF, NameI, KlasseNr) VALUES (1, 'Elite', 'Élite', 'Élite', 10),"
        " (2, 'Regio', 'Régio', 'Regio', 20)");
    sql->exec("INSERT INTO tbCoach (Nr, Name, Vorname) VALUES (1, 'Muster', 'Hans'), (2, 'Keller', 'Otto'),"
              " (3, 'Aebi', 'Eva'), (4, 'Zbinden', 'Max')");
    // Muster coaches two teams; Keller none; Aebi a team without a league.
    sql->exec("INSERT INTO tbTeam (Nr, Name, Club, Liga, Coach) VALUES (10, 'Bären', 1, 2, 1), (11, 'Adler', "
              "1, 1, 1),"
              " (12, 'Falken', 2, 9, 3), (13, 'Luchse', 3, 1, 4)");
    cCoaches list;
    QStringList texts;
    for (const auto& c : list.NewEnum())
        texts << QStringLiteral("%1:%2").arg(c->Nr).arg(c->Bezeichnung);
    // Entries are sorted by their text, so the two entries of coach 1 sit at positions 3 and 4,
    // Adler before Bären.
    EXPECT_EQ(texts, QStringList({"3:Aebi Eva (Falken-)", "2:Keller Otto (-)", "1:Muster Hans (Adler-Elite)",
                                  "1:Muster Hans (Bären-Regio)", "4:Zbinden Max (Luchse-Elite)"}));
    EXPECT_TRUE(logLines().isEmpty());
    // Item(3) is the first entry of coach 1; its name fields come from the coach row, not from the
    // text.
    const auto first = list.Item(3);
    EXPECT_EQ(first->Vorname, QStringLiteral("Hans"));
    EXPECT_EQ(first->Nachname, QStringLiteral("Muster"));
    // The first entry of a coach with two teams is the one found.
    EXPECT_EQ(list.GetIndex(1), 3);
    EXPECT_EQ(list.GetIndex(7), -1);
    // The prefix takes in the start of the team part, yet a match in the second entry still
    // answers the coach number.
    EXPECT_EQ(list.GetNr(QStringLiteral("muster hans (b")), 1);
    EXPECT_EQ(list.GetNr(QStringLiteral("Kel")), 2);
    // An empty text answers 0 and an unknown one -1, as with the officials.
    EXPECT_EQ(list.GetNr(QString()), 0);
    EXPECT_EQ(list.GetNr(QStringLiteral("Nobody")), -1);

    // The league names come in the user's language, fixed when the list is built.
    LanguageSuffix = QStringLiteral("F");
    // The suffix selects the NameF column when the list is built; the list built earlier keeps its
    // German league name.
    cCoaches french;
    EXPECT_EQ(french.Item(3)->Bezeichnung, QStringLiteral("Muster Hans (Adler-Élite)"));
    EXPECT_EQ(list.Item(3)->Bezeichnung, QStringLiteral("Muster Hans (Adler-Elite)"));
}

TEST_F(ListsTest, CoachTextReplacesThePlaceholdersInOrder) {
    cCoaches& list = CoachList();
    // The arguments are first name, surname, team and league; the text puts the surname first and
    // shows team and league in brackets, joined by a dash.
    EXPECT_EQ(list.GetBez("Hans", "Muster", "Adler", "Elite"), QStringLiteral("Muster Hans (Adler-Elite)"));
    // "{Name}" is replaced after "{Vorname}", so a first name holding it gets the surname too.
    EXPECT_EQ(list.GetBez("Jo{Name}", "Muster", "A", "B"), QStringLiteral("Muster JoMuster (A-B)"));
    // Placeholders compare with letter case.
    EXPECT_EQ(list.GetBez("{name}", "X", "", ""), QStringLiteral("X {name} (-)"));
    // With every part empty, only the spaces, brackets and dash of the text remain.
    EXPECT_EQ(list.GetBez("", "", "", ""), QStringLiteral("  (-)"));
}

// ---- addresses ----

TEST_F(ListsTest, AddressUpdateWritesNewAddressesOnly) {
    cAdresses list;
    // The first address of an empty table gets number 1.
    auto fresh = list.Add(0, QStringLiteral("Zoë"), QStringLiteral("D'Amico"), false, false, false);
    ASSERT_NE(fresh, nullptr);
    fresh->Update(2);
    EXPECT_EQ(fresh->Nr, 1);
    EXPECT_EQ(sql->rows("SELECT Nr, Name, Vorname, Schiedsrichter, Punktrichter, Zeitnehmer FROM tbAdresse"),
              QStringList{"1|D'Amico|Zoë|0|-1|0"});
    // Writing a new address shows no message box.
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());

    // Found by its name (letter case ignored): takes the row's number and writes nothing.
    auto same = list.Add(0, QStringLiteral("ZOË"), QStringLiteral("d'amico"), true, false, false);
    // Update finds the existing row by name, so the entry takes number 1 and the table still holds
    // a single row.
    same->Update(3);
    EXPECT_EQ(same->Nr, 1);
    EXPECT_TRUE(same->Zeitnehmer);
    EXPECT_EQ(sql->count("SELECT COUNT(*) FROM tbAdresse"), 1);

    // A number already set: nothing is written; a type above 3 changes nothing at all.
    auto known = list.Add(7, QStringLiteral("Urs"), QStringLiteral("Amsler"), false, false, false);
    // Update with type 1 sets Schiedsrichter in memory only, because number 7 is already set.
    known->Update(1);
    EXPECT_TRUE(known->Schiedsrichter);
    known->Update(4);
    EXPECT_FALSE(known->Punktrichter);
    EXPECT_EQ(sql->count("SELECT COUNT(*) FROM tbAdresse"), 1);

    // Another new address gets the next number, with the role of its type.
    auto next = list.Add(0, QStringLiteral("Urs"), QStringLiteral("Amsler"), false, false, false);
    next->Update(1);
    EXPECT_EQ(next->Nr, 2);
    EXPECT_EQ(sql->rows("SELECT Nr, Name, Schiedsrichter FROM tbAdresse WHERE Nr = 2"),
              QStringList{"2|Amsler|-1"});
    // Every Add enters the list, including the entry that matched an existing row, so the count is
    // 4.
    EXPECT_EQ(list.Count(), 4);
}

TEST_F(ListsTest, AddressFoundWithoutNumberIsRenumbered) {
    sql->exec("INSERT INTO tbAdresse (Nr, Name, Vorname) VALUES (0, 'Kunz', 'Rita'), (5, 'Roth', 'Ida')");
    cAdress a;
    a.Name = QStringLiteral("Kunz");
    a.Vorname = QStringLiteral("Rita");
    // The stored row matching this name has number 0. Update gives it the highest number plus one,
    // 5 + 1 = 6, and no row keeps number 0 afterwards.
    a.Update(1);
    EXPECT_EQ(a.Nr, 6);
    EXPECT_EQ(sql->rows("SELECT Nr, Name, Schiedsrichter FROM tbAdresse ORDER BY Nr"),
              QStringList({"5|Roth|0", "6|Kunz|-1"}));
}

TEST_F(ListsTest, AddressKeysAreUnique) {
    cAdresses list;
    EXPECT_NE(list.Add(1, "A", "B", false, false, false, QStringLiteral("k")), nullptr);
    // Keys compare without letter case, so "K" clashes with "k". The second Add returns nullptr,
    // writes one log line and leaves the first entry under the key.
    EXPECT_EQ(list.Add(2, "C", "D", false, false, false, QStringLiteral("K")), nullptr);
    EXPECT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines().value(0).startsWith(QStringLiteral("cAdresses: Add")));
    EXPECT_EQ(list.Item(QStringLiteral("k"))->Nr, 1);
}

// ---- status ----

TEST_F(ListsTest, StatusNamesAndDescriptions) {
    sql->exec(
        "INSERT INTO tbStatus (Nr, Name, NameF, NameI) VALUES (0, 'vor Spielbeginn', 'avant le match', 'x'),"
        " (1, '1. Periode   ', '1re période', 'x'), (12, 'Spiel abgeschlossen', 'terminé', 'x')");
    cStates list;
    ASSERT_EQ(list.Count(), 3);
    // Stored names lose their trailing spaces.
    EXPECT_EQ(list.Item(2)->Name, QStringLiteral("1. Periode"));
    // A description is the trimmed name followed by two spaces; GetName and GetDescription both
    // look up by status number, and unknown numbers give empty texts.
    EXPECT_EQ(list.GetDescription(1), QStringLiteral("1. Periode  "));
    EXPECT_EQ(list.GetName(12), QStringLiteral("Spiel abgeschlossen"));
    EXPECT_EQ(list.GetName(5), QString());
    EXPECT_EQ(list.GetDescription(5), QString());
    struct Case {
        QString text;
        qint32 nr;
    };
    // GetNrByDescription needs the whole description, two trailing spaces included, and ignores
    // letter case. Empty text answers 0, and anything else without a match answers -1, even the
    // bare name.
    const Case cases[] = {
        {"", 0},
        {"-----", -1},
        {"1. Periode  ", 1},
        {"1. PERIODE  ", 1},
        {"spiel abgeschlossen  ", 12},
        {"1. Periode", -1},
        {"1. Periode ", -1},
        {"1. Periode   ", -1},
        {"vor Spielbeginn  ", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.GetNrByDescription(c.text), c.nr) << c.text.toStdString();

    // With suffix F the list built afterwards reads its names from NameF.
    LanguageSuffix = QStringLiteral("F");
    cStates french;
    EXPECT_EQ(french.GetName(1), QStringLiteral("1re période"));
}

TEST_F(ListsTest, StatusWithoutNameEndsTheList) {
    // Reading stops at the row whose name is Null. Status 2 is never loaded even though its name
    // is set, and the stop writes one log line.
    sql->exec("INSERT INTO tbStatus (Nr, Name) VALUES (0, 'vor Spielbeginn'), (1, NULL), (2, 'Pause')");
    cStates list;
    EXPECT_EQ(list.Count(), 1);
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines().first().startsWith(QStringLiteral("cStates: Class_Initialize")));
}

// ---- categories ----

TEST_F(ListsTest, CategoriesJoinTheirYouthConfiguration) {
    sql->exec(
        "INSERT INTO tbKategorie (Nr, Kuerzel) VALUES (10, 'A'), (300, 'U20'), (320, 'U17'), (330, 'U15'),"
        " (400, 'X')");
    // 330 has two configuration rows, 400 none.
    sql->exec("INSERT INTO tbNachwuchsConfig (Nr, KategorieNr, MinJahrgang, MaxJahrgang, Modus) VALUES "
              "(1, 10, 0, 0, 0), (2, 300, 2007, 2005, 1), (3, 320, 2009, 2008, 2), (4, 330, 2011, 2010, 1),"
              " (5, 330, 2012, 2012, 3)");
    cCategories list;
    QStringList rows;
    for (const auto& c : list.NewEnum())
        rows
            << QStringLiteral("%1:%2-%3:%4").arg(c->Nr).arg(c->MaxJahrgang).arg(c->MinJahrgang).arg(c->Modus);
    // Each row shows number, the later birth year, the earlier birth year and mode, so 300 reads
    // 2005-2007.
    EXPECT_EQ(rows, QStringList({"10:0-0:0", "300:2005-2007:1", "320:2008-2009:2", "330:2010-2011:1",
                                 "330:2012-2012:3"}));
    EXPECT_EQ(list.GetMinJahrgang(300), 2007);
    EXPECT_EQ(list.GetMaxJahrgang(300), 2005);
    EXPECT_EQ(list.GetMaxJahrgang(330), 2010);
    // A category that is missing from the list answers 0 for both bounds.
    EXPECT_EQ(list.GetMinJahrgang(400), 0);
    EXPECT_EQ(list.GetMaxJahrgang(999), 0);
    // Position 3 counts entries, not categories.
    EXPECT_EQ(list.GetIndex(320), 3);
    EXPECT_EQ(list.GetIndex(400), -1);
}

TEST_F(ListsTest, CategoryNumberIsReadWhenOnlyTheCategoryTableHasNr) {
    // The schema changes while the database object is closed (it keeps its view of the schema while open).
    ReleaseDB();
    sql->exec("ALTER TABLE tbNachwuchsConfig DROP COLUMN Nr");
    // The database is opened again after the change, so the list below sees the table without Nr.
    Vellacor_lib::OpenDB();
    sql->exec("INSERT INTO tbKategorie (Nr) VALUES (300)");
    sql->exec(
        "INSERT INTO tbNachwuchsConfig (KategorieNr, MinJahrgang, MaxJahrgang) VALUES (300, 2007, 2005)");
    cCategories list;
    ASSERT_EQ(list.Count(), 1);
    // The number comes from the category table even though the configuration table has no Nr
    // column.
    EXPECT_EQ(list.Item(1)->Nr, 300);
}

TEST_F(ListsTest, CategoriesForYear) {
    // Today is in the season 2025 (from June on the season is the next year).
    TestClock::set(QDateTime(QDate(2024, 6, 1), QTime(8, 0)));
    // The shared list is filled by Add with number, earlier bound, later bound and mode; no rows
    // are read here.
    CategoryList().Add(10, 0, 0, 0);
    CategoryList().Add(300, 2007, 2005, 0);
    CategoryList().Add(320, 2009, 2007, 0);
    CategoryList().Add(330, 2011, 2010, 0);
    struct Case {
        qint32 year;
        std::optional<qint16> season;
        QList<int> categories;
    };
    // Without a season the current one applies. For season 2026 the bounds shift by one year, so
    // 300 admits 2006 to 2008 and 320 admits 2008 to 2010, and 2008 gives both. A year that no
    // category admits gives a single 0. Year 0 finds category 10, whose bounds are both 0.
    const Case cases[] = {
        {2005, std::nullopt, {300}},
        {2006, std::nullopt, {300}},
        {2007, std::nullopt, {300, 320}},
        {2004, std::nullopt, {0}},
        {2010, std::nullopt, {330}},
        {2012, std::nullopt, {0}},
        {2005, qint16(2025), {300}},
        // One season later the birth years move one year later.
        {2005, qint16(2026), {0}},
        {2006, qint16(2026), {300}},
        {2008, qint16(2026), {300, 320}},
        {2012, qint16(2026), {330}},
        // One season earlier, one year earlier.
        {2004, qint16(2024), {300}},
        {0, std::nullopt, {10}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Numbers(CategoryList().GetCategoriesForYear(c.year, c.season)), c.categories)
            << c.year << " " << c.season.value_or(0);
    // The bounds belong to the current season: before June it is the calendar year, from June on the next.
    TestClock::set(QDateTime(QDate(2025, 5, 31), QTime(23, 59)));
    // At 31 May 2025 the current season is still 2025, so season 2026 shifts the bounds by one
    // year and 2005 falls out of category 300.
    EXPECT_EQ(Numbers(CategoryList().GetCategoriesForYear(2005, qint16(2026))), QList<int>{0});
    TestClock::set(QDateTime(QDate(2025, 6, 1), QTime(0, 0)));
    // From 1 June 2025 the current season is 2026, the shift is zero and 2005 is admitted again.
    EXPECT_EQ(Numbers(CategoryList().GetCategoriesForYear(2005, qint16(2026))), QList<int>{300});
}

// ---- classes ----

TEST_F(ListsTest, ClassNeighboursLinkAdjacentClassesOfOneCategory) {
    // The rows are inserted out of order; the list holds them ordered by number.
    sql->exec("INSERT INTO tbKlasse (Nr, KategorieNr, Name, NameF, NameI, AuslandKontingent) VALUES "
              "(30, 1, 'C', 'Cf', 'Ci', 0), (10, 1, 'A', 'Af', 'Ai', 4), (25, 2, 'B2', 'B2f', 'B2i', 2),"
              " (20, 1, 'B', 'Bf', 'Bi', 3)");
    cClasses list;
    QStringList rows;
    for (const auto& c : list.NewEnum())
        rows << QStringLiteral("%1:%2 down %3 up %4 q%5 %6")
                    .arg(c->Nr)
                    .arg(c->KategorieNr)
                    .arg(c->Down)
                    .arg(c->Up)
                    .arg(c->AuslandKontingent)
                    .arg(c->Name);
    // Up and Down link only neighbours in list order that share a category. Class 20's neighbour
    // 25 belongs to category 2, so 20 has no Up, and 30, whose neighbour is 25, has no Down.
    EXPECT_EQ(rows, QStringList({"10:1 down 0 up 20 q4 A", "20:1 down 10 up 0 q3 B", "25:2 down 0 up 0 q2 B2",
                                 "30:1 down 0 up 0 q0 C"}));
    // Positions step to the next class whatever its category.
    struct Case {
        qint16 position;
        qint32 up;
        qint32 down;
    };
    // UpNr(p) answers the number at position p + 1 and DownNr(p) the number at position p - 1,
    // with 0 past either end. For example, UpNr(2) is 25 at position 3 and DownNr(2) is 10 at
    // position 1. Positions 0 to 5 are valid for four entries.
    const Case cases[] = {{0, 10, 0}, {1, 20, 0}, {2, 25, 10}, {3, 30, 20}, {4, 0, 25}, {5, 0, 30}};
    for (const Case& c : cases) {
        EXPECT_EQ(list.UpNr(c.position), c.up) << c.position;
        EXPECT_EQ(list.DownNr(c.position), c.down) << c.position;
    }
    // Positions outside 0 to 5 throw VbError.
    EXPECT_THROW(list.UpNr(-1), VbError);
    EXPECT_THROW(list.DownNr(6), VbError);
    EXPECT_EQ(list.GetIndex(25), 3);
    EXPECT_EQ(list.GetIndex(26), -1);

    LanguageSuffix = QStringLiteral("I");
    EXPECT_EQ(cClasses().Item(3)->Name, QStringLiteral("B2i"));
}

TEST_F(ListsTest, ClassesOfCategories) {
    // The arguments are number, category and name; class 5 has category 0.
    ClassList().Add(5, 0, "Null", 0, 0, 0);
    ClassList().Add(10, 1, "A", 0, 0, 0);
    ClassList().Add(20, 1, "B", 0, 0, 0);
    ClassList().Add(25, 2, "B2", 0, 0, 0);
    struct Case {
        QVariantList categories;
        QList<int> classes;
    };
    // Classes are taken whose category appears in the list; a number given as text matches as
    // well. Categories without classes give a single 0.
    const Case cases[] = {
        {{1}, {10, 20}},
        {{2, 1}, {10, 20, 25}},
        {{QStringLiteral("2")}, {25}},
        {{99}, {0}},
        // What GetCategoriesForYear gives for a year that no category admits.
        {{0}, {5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Numbers(ClassList().GetForCategegories(c.categories)), c.classes);
}

TEST_F(ListsTest, ClassWithoutNameEndsTheList) {
    sql->exec("INSERT INTO tbKlasse (Nr, KategorieNr, Name) VALUES (10, 1, 'A'), (20, 1, 'B'), (30, 1, NULL),"
              " (40, 1, 'D')");
    cClasses list;
    // Loading stops at the Null name, so class 40 is never read and class 20 ends up last without
    // an Up link.
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Item(2)->Up, 0);
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines().first().startsWith(QStringLiteral("cClasses: Class_Initialize")));
}

// ---- leagues ----

TEST_F(ListsTest, LeaguesInTheirSortOrder) {
    sql->exec(
        "INSERT INTO tbLiga (Nr, Name, NameF, NameI, SortOrder) VALUES (1, 'Elite', 'Élite', 'Elite', 2),"
        " (2, 'Regio', 'Régio', 'Regio', 1)");
    cLigues list;
    ASSERT_EQ(list.Count(), 2);
    // Entries follow SortOrder, so league 2 comes first, while GetName looks up by league number
    // and answers empty for an unknown number.
    EXPECT_EQ(list.Item(1)->Nr, 2);
    EXPECT_EQ(list.GetName(1), QStringLiteral("Elite"));
    EXPECT_EQ(list.GetName(3), QString());
}
