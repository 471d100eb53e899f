#include "reports/GameReportListsFixture.h"

#include "reports/rptSpielbericht0607Spieler.h"
#include "reports/rptSpielberichtSpieler.h"
#include "reports/rptSpielberichtSpielerQuenz.h"

namespace {

const QStringList kBaseFields = {"txtNo",      "txtV",  "txtName",    "txtJahrgang",
                                 "txtPartner", "txtCA", "txtPosition"};
const QStringList kPagedFields = {"txtNo",        "txtV",  "txtName",    "txtJahrgang",
                                  "txtTopscorer", "txtCA", "txtPosition"};

class ReportListsPlayersTest : public GameReportListsFixture {
protected:
    void SetUp() override {
        GameReportListsFixture::SetUp();
        ClearSides();
    }
    // Each list's page for the side, by designer name.
    QList<QPair<QString, ReportPage>> AllLists(bool home = true, qint16 page = 1) {
        return {{"rptSpielberichtSpieler", RunList<rptSpielberichtSpieler>(home, page)},
                {"rptSpielbericht0607Spieler", RunList<rptSpielbericht0607Spieler>(home, page)},
                {"rptSpielberichtSpielerQuenz", RunList<rptSpielberichtSpielerQuenz>(home, page)}};
    }
};

} // namespace

// 15 players (13 skaters, 2 goalies in line 1): before the end of the game the rows without a player are
// empty, after it they are dash rows with the layouts' dash counts; every list has 22 rows in the condensed
// font at 8.5 pt.
TEST_F(ReportListsPlayersTest, FifteenPlayersEmptyRowsThenDashRows) {
    FillSide(true, 13, 2);
    for (int status : {5, 9}) {
        SCOPED_TRACE(status);
        match().setStatus(quint8(status));
        const bool ended = status > 8;
        for (const auto& [designer, page] : AllLists()) {
            SCOPED_TRACE(designer.toStdString());
            const QStringList names = Column(page, "txtName");
            ASSERT_EQ(names.size(), 22);
            for (const PagePrimitive* cell : Cells(page, "txtName")) {
                EXPECT_EQ(cell->font.family(), QStringLiteral("Abadi MT Condensed Light"));
                EXPECT_DOUBLE_EQ(cell->font.pointSizeF(), 8.5);
            }
            const bool base = designer == "rptSpielberichtSpieler";
            const QStringList fields = base ? kBaseFields : kPagedFields;
            const QString skaterDashes = QString(base ? 59 : designer.endsWith("Quenz") ? 71 : 64, '-');
            // Base: all 15 in number order (skaters 2 to 14, goalies 30, 31), then 7 rows without a player.
            // Paged: 13 skaters, 7 rows without a skater, the two goalies in rows 21 and 22.
            const int filled = base ? 15 : 13;
            for (int row = 0; row < filled; ++row)
                EXPECT_EQ(Column(page, "txtNo").at(row), QString::number(row < 13 ? row + 2 : 30 + row - 13));
            const QString empty = QStringList(fields.size(), QString()).join('|');
            const QString dashRow = "-|-|" + skaterDashes + "|--|-|-|---";
            for (int row = filled; row < (base ? 22 : 20); ++row)
                EXPECT_EQ(Row(page, fields, row), ended ? dashRow : empty) << row;
            if (!base) {
                EXPECT_EQ(Column(page, "txtName").at(20), "Goalie1, Ueli");
                EXPECT_EQ(Column(page, "txtName").at(21), "Goalie2, Ueli");
            }
        }
    }
}

// A side without playing players: 22 rows without players; after the game the paged lists end with two
// goalie dash rows of their own length.
TEST_F(ReportListsPlayersTest, SideWithoutPlayersGoalieDashRows) {
    match().setStatus(9);
    const struct {
        QString designer;
        int skater, goalie;
    } dashes[] = {{"rptSpielberichtSpieler", 59, 59},
                  {"rptSpielbericht0607Spieler", 64, 46},
                  {"rptSpielberichtSpielerQuenz", 71, 59}};
    const auto lists = AllLists(false);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(dashes[i].designer.toStdString());
        const QStringList names = Column(lists.at(i).second, "txtName");
        ASSERT_EQ(names.size(), 22);
        for (int row = 0; row < 22; ++row)
            EXPECT_EQ(names.at(row), QString(row < 20 ? dashes[i].skater : dashes[i].goalie, '-')) << row;
        if (i == 2)
            EXPECT_EQ(Column(lists.at(i).second, "txtSoG"), QStringList(22, QString()));
    }
}

// Base list: the backup goalie (line 2) wearing 1 is held back for row 22; the starting goalie (line 1)
// wearing 30 keeps his number order, his position in italics; only line 1 prints in italics.
TEST_F(ReportListsPlayersTest, BaseListHoldsBackupGoalieForLastRow) {
    AddPlayer(true, 1, 1, "Backup", "Beat", 1, 2);
    AddPlayer(true, 30, 30, "Starter", "Sepp", 1, 1);
    AddPlayer(true, 5, 5, "Forward", "Fritz", 3, 1);
    AddPlayer(true, 7, 7, "Defender", "Dani", 2, 3);
    match().setStatus(5);
    const ReportPage page = RunList<rptSpielberichtSpieler>();
    const QStringList numbers = Column(page, "txtNo");
    EXPECT_EQ(numbers.mid(0, 4), (QStringList{"5", "7", "30", ""}));
    EXPECT_EQ(numbers.at(21), "1");
    EXPECT_EQ(Column(page, "txtName").at(21), "Backup, Beat");
    const auto positions = Cells(page, "txtPosition");
    EXPECT_EQ(positions.at(2)->text, "T/B");
    EXPECT_TRUE(positions.at(0)->font.italic());
    EXPECT_FALSE(positions.at(1)->font.italic());
    EXPECT_TRUE(positions.at(2)->font.italic());
    EXPECT_FALSE(positions.at(21)->font.italic());
}

// Base list with more than 22 players: each page its own 22 in number order, the first goalie outside line 1
// of a page's players in its last row; the third goalie goes on to page 2 with the players beyond page 1.
TEST_F(ReportListsPlayersTest, BaseListGoesOnOnTheNextPage) {
    FillSide(true, 25);
    AddPlayer(true, 1, 1, "Backup", "Beat", 1, 2);
    AddPlayer(true, 99, 99, "Third", "Toni", 1, 3);
    match().setStatus(9);
    const QStringList first = Column(RunList<rptSpielberichtSpieler>(true, 1, 2), "txtNo");
    const QStringList second = Column(RunList<rptSpielberichtSpieler>(true, 2, 2), "txtNo");
    QStringList expected;
    for (int n = 2; n <= 22; ++n)
        expected << QString::number(n);
    EXPECT_EQ(first, expected + QStringList{"1"});
    EXPECT_EQ(second, QStringList({"23", "24", "25", "26"}) + QStringList(17, "-") + QStringList{"99"});
    // Page 3 of a report that needs it for other lists: dash rows only.
    EXPECT_EQ(Column(RunList<rptSpielberichtSpieler>(true, 3, 3), "txtNo"), QStringList(22, "-"));
}

// Layout from 2007, page 2 of a side with 25 skaters and 3 goalies: skaters 21 to 25, then rows without a
// skater, goalie 3 in row 21 and row 22 without a goalie (a goalie dash row after the game).
TEST_F(ReportListsPlayersTest, PagedListSecondPage) {
    FillSide(true, 25, 3);
    for (int status : {5, 9}) {
        SCOPED_TRACE(status);
        match().setStatus(quint8(status));
        const ReportPage page = RunList<rptSpielbericht0607Spieler>(true, 2, 2);
        const QStringList names = Column(page, "txtName");
        ASSERT_EQ(names.size(), 22);
        EXPECT_EQ(names.mid(0, 5), (QStringList{"Skater21, Hans", "Skater22, Hans", "Skater23, Hans",
                                                "Skater24, Hans", "Skater25, Hans"}));
        for (int row = 5; row < 20; ++row)
            EXPECT_EQ(names.at(row), status > 8 ? QString(64, '-') : QString()) << row;
        EXPECT_EQ(names.at(20), "Goalie3, Ueli");
        EXPECT_EQ(names.at(21), status > 8 ? QString(46, '-') : QString());
        // The page's first skater on page 1 is skater 1.
        EXPECT_EQ(Column(RunList<rptSpielbericht0607Spieler>(true, 1, 2), "txtName").first(),
                  "Skater01, Hans");
    }
}

// Birth years, the key player who is captain, assistants and the partner mark, list by list.
TEST_F(ReportListsPlayersTest, YearsRolesAndMarks) {
    auto key = AddPlayer(true, 40, 12, "Key", "Karl", 3, 2, 2000);
    AddPlayer(true, 41, 14, "Old", "Otto", 2, 2, 1985);
    auto partner = AddPlayer(true, 42, 16, "Partner", "Peter", 3, 2, 2005);
    partner->setPartner(true);
    AddPlayer(true, 43, 18, "Assistant", "Adi", 3, 2, 900);
    match().setHeimKeyplayer(40);
    match().setHeimCaptain(40);
    match().setHeimAssistent1(43);
    match().setHeimAssistent2(41);
    Q_UNUSED(key);
    const struct {
        QString designer;
        QStringList rows;
    } cases[] = {
        {"rptSpielberichtSpieler",
         {"12 (TS)||Key, Karl|||C|S/A", "14||Old, Otto|85||A|V/D", "16||Partner, Peter|5|P||S/A",
          "18||Assistant, Adi|900||A|S/A"}},
        {"rptSpielbericht0607Spieler",
         {"12||Key, Karl|00|TS|C|S/A", "14||Old, Otto|85||A|V/D", "16||Partner, Peter|05|||S/A",
          "18||Assistant, Adi|900||A|S/A"}},
        {"rptSpielberichtSpielerQuenz",
         {"12||Key, Karl|00|TS|C|S/A", "14||Old, Otto|85||A|V/D", "16||Partner, Peter|05|||S/A",
          "18||Assistant, Adi|900||A|S/A"}},
    };
    const auto lists = AllLists();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].designer.toStdString());
        const QStringList fields = i == 0 ? kBaseFields : kPagedFields;
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(Row(lists.at(i).second, fields, row), cases[i].rows.at(row)) << row;
    }
}

// Sponsor list: a goalie's name text of exactly 14 characters prints whole, one of 15 is cut to 14 and "..";
// a skater's text is cut only above 20 characters.
TEST_F(ReportListsPlayersTest, SponsorListCutsLongNames) {
    AddPlayer(true, 50, 30, "Abcdefghij", "Kl", 1, 1);       // "Abcdefghij, Kl": 14
    AddPlayer(true, 51, 31, "Abcdefghij", "Klm", 1, 1);      // 15
    AddPlayer(true, 52, 2, "Abcdefghijklmno", "Pqr", 3, 1);  // 20
    AddPlayer(true, 53, 3, "Abcdefghijklmno", "Pqrs", 3, 1); // 21
    const QStringList names = Column(RunList<rptSpielberichtSpielerQuenz>(), "txtName");
    EXPECT_EQ(names.at(0), "Abcdefghijklmno, Pqr");
    EXPECT_EQ(names.at(1), QStringLiteral("Abcdefghijklmno, Pqrs").left(20) + "..");
    EXPECT_EQ(names.at(20), "Abcdefghij, Kl");
    EXPECT_EQ(names.at(21), "Abcdefghij, Kl..");
    // The layout from 2007 prints them whole.
    EXPECT_EQ(Column(RunList<rptSpielbericht0607Spieler>(), "txtName").at(21), "Abcdefghij, Klm");
}

// A local player whose key equals another player's licence number: the roles go by the key, the shots on
// goal by the licence number.
TEST_F(ReportListsPlayersTest, RolesByKeyShotsByLicence) {
    // The licensed player wears 7 and has licence 5000; the local player wears 8 and has the key 5000.
    AddPlayer(true, 4711, 7, "Licensed", "Lars", 3, 2, 1990, 5000);
    AddPlayer(true, 5000, 8, "Local", "Leo", 3, 2, 1990, 777777);
    match().setHeimCaptain(5000);
    match().setHeimKeyplayer(5000);
    match().HeimSoG()->Add(match().Nr(), true, 5000, 2, 1, 0, 0, 0, 3, 0);
    match().HeimSoG()->Add(match().Nr(), true, 5000, 1, 0, 0, 0, 0, 1, 0);
    match().HeimSoG()->Add(match().Nr(), true, 777777, 0, 0, 1, 0, 0, 1, 0);
    const ReportPage page = RunList<rptSpielberichtSpielerQuenz>();
    EXPECT_EQ(Row(page, {"txtNo", "txtName", "txtCA", "txtTopscorer", "txtSoG"}, 0), "7|Licensed, Lars|||4");
    EXPECT_EQ(Row(page, {"txtNo", "txtName", "txtCA", "txtTopscorer", "txtSoG"}, 1), "8|Local, Leo|C|TS|1");
    EXPECT_EQ(Row(RunList<rptSpielberichtSpieler>(), {"txtNo", "txtCA"}, 1), "8 (TS)|C");
}

// The guest side is printed when the list is told so.
TEST_F(ReportListsPlayersTest, GuestSideWhenTold) {
    AddPlayer(true, 60, 10, "Home", "Hugo");
    AddPlayer(false, 61, 11, "Guest", "Gian");
    EXPECT_EQ(Column(RunList<rptSpielbericht0607Spieler>(false), "txtName").first(), "Guest, Gian");
    EXPECT_EQ(Column(RunList<rptSpielbericht0607Spieler>(true), "txtName").first(), "Home, Hugo");
}

// Real names and the dash rows of the layouts before 2007 and from 2007 fit their cells.
TEST_F(ReportListsPlayersTest, TextsFitTheirCells) {
    FillSide(true, 18, 2);
    AddPlayer(true, 70, 99, "Zimmermann-Oberholzer", "Jean-Christophe", 1, 2);
    match().setStatus(9);
    ExpectTextsFit(RunList<rptSpielberichtSpieler>());
    ExpectTextsFit(RunList<rptSpielbericht0607Spieler>());
}

// A registered goalie playing as a skater (marked so in the team's roster) gets " (T/B)" in the lists from
// 2007 and sponsor; a player missing from the roster gets no mark; the base list has no such mark.
TEST_F(ReportListsPlayersTest, GoalieAsSkaterMark) {
    AddPlayer(true, 80, 8, "Keeper", "Kurt", 3, 2);
    AddPlayer(true, 81, 9, "Nomark", "Nico", 3, 2);
    HeimTeam().Spieler()->Add(80, "Keeper", "Kurt", QString(), 8, 500080, 0, 0, 0, match().Heim(), 3, 1, 0,
                              true, 2, 1990, QDateTime(), false, false, 0, 0, 0, QDateTime(), 0, true, 0);
    EXPECT_EQ(Column(RunList<rptSpielberichtSpieler>(), "txtName").mid(0, 2),
              (QStringList{"Keeper, Kurt", "Nomark, Nico"}));
    EXPECT_EQ(Column(RunList<rptSpielbericht0607Spieler>(), "txtName").mid(0, 2),
              (QStringList{"Keeper, Kurt (T/B)", "Nomark, Nico"}));
    EXPECT_EQ(Column(RunList<rptSpielberichtSpielerQuenz>(), "txtName").mid(0, 2),
              (QStringList{"Keeper, Kurt (T/B)", "Nomark, Nico"}));
}
