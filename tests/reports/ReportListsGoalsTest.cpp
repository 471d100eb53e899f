#include "reports/GameReportListsFixture.h"

#include "reports/GameReportGoalList.h"
#include "reports/rptSpielbericht0607Tore.h"
#include "reports/rptSpielberichtTore.h"
#include "reports/rptSpielberichtToreQuenz.h"

namespace {

const QStringList kCommon = {"txtZeit", "txtSpieler1", "txtSpieler2", "txtSpieler3"};
const QStringList kPeriods = {"txtDrittel1", "txtDrittel2", "txtDrittel3", "txtVerl"};

class ReportListsGoalsTest : public GameReportListsFixture {
protected:
    void SetUp() override {
        GameReportListsFixture::SetUp();
        ClearSides();
        // Home players wear 2 to 19 (licences 501000 to 501017), guest players 2 to 19 (licences 502000…).
        for (int i = 0; i < 18; ++i) {
            AddPlayer(true, 1000 + i, qint16(2 + i), QStringLiteral("Home%1").arg(i), "H", 3, 2, 1990,
                      501000 + i);
            AddPlayer(false, 3000 + i, qint16(2 + i), QStringLiteral("Guest%1").arg(i), "G", 3, 2, 1990,
                      502000 + i);
        }
        match().setDauerDrittel(2000);
        match().setStatus(5);
    }
    // A home goal at the mmss time by the home players wearing the numbers (0: none), revoked by the code.
    void AddGoal(qint32 time, int scorer, int assist1 = 0, int assist2 = 0, int revoked = 0) {
        const auto licence = [](int number) { return number > 0 ? 501000 + number - 2 : 0; };
        match().HeimTore()->Add(match().Nr(), qint16(time), licence(scorer), licence(assist1),
                                licence(assist2), true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, revoked);
    }
};

} // namespace

// The "00 : 00" form of mmss times.
TEST_F(ReportListsGoalsTest, TimeText) {
    const struct {
        qint32 time;
        const char* text;
    } cases[] = {{0, "00 : 00"}, {7, "00 : 07"}, {905, "09 : 05"}, {1234, "12 : 34"}, {10512, "105 : 12"}};
    for (const auto& c : cases)
        EXPECT_EQ(GameReportList::TimeText(c.time), QLatin1String(c.text)) << c.time;
    EXPECT_EQ(GameReportList::TimeText(QStringLiteral("905")), "09 : 05");
    EXPECT_EQ(GameReportList::TimeText(QString()), "");
}

// Base list with 20-minute periods: goals at 05:10, 20:00 and 61:30 go into period 1, period 2 and
// overtime; a goal at 0 prints 00 : 00; rows after the last goal are empty, then dash rows after the game.
TEST_F(ReportListsGoalsTest, BaseListPeriodColumns) {
    AddGoal(510, 5, 6, 7);
    AddGoal(2000, 8);
    AddGoal(6130, 9, 10);
    AddGoal(0, 11);
    AddGoal(5959, 12);
    for (int status : {5, 9}) {
        SCOPED_TRACE(status);
        match().setStatus(quint8(status));
        const ReportPage page = RunList<rptSpielberichtTore>();
        ASSERT_EQ(Column(page, "txtZeit").size(), 21);
        const QStringList fields = kCommon + kPeriods;
        // The list keeps the order of the side's goal list.
        EXPECT_EQ(Row(page, fields, 0), "05 : 10|5|6|7|1|||");
        EXPECT_EQ(Row(page, fields, 1), "20 : 00|8||||2||");
        EXPECT_EQ(Row(page, fields, 2), "61 : 30|9|10|||||3");
        EXPECT_EQ(Row(page, fields, 3), "00 : 00|11|||4|||");
        EXPECT_EQ(Row(page, fields, 4), "59 : 59|12|||||5|");
        for (int row = 5; row < 21; ++row)
            EXPECT_EQ(Row(page, fields, row), status > 8 ? "-------|--|--|--|-|-|-|-" : "|||||||") << row;
        for (const PagePrimitive* cell : Cells(page, "txtZeit")) {
            EXPECT_EQ(cell->font.family(), QStringLiteral("Abadi MT Condensed Light"));
            EXPECT_DOUBLE_EQ(cell->font.pointSizeF(), 8.5);
        }
    }
}

// The second of three goals revoked: its row is struck through and keeps its number in the base list; the
// layout from 2007 numbers the valid goals 1, 2 and shows the revoke code between them, not struck.
TEST_F(ReportListsGoalsTest, RevokedGoalStruckThrough) {
    AddGoal(510, 5);
    AddGoal(1020, 6, 7, 0, 2);
    AddGoal(2530, 8);
    const ReportPage base = RunList<rptSpielberichtTore>();
    EXPECT_EQ(Column(base, "txtDrittel1").mid(0, 3), (QStringList{"1", "2", ""}));
    EXPECT_EQ(Column(base, "txtDrittel2").at(2), "3");
    for (const QString& name : kCommon + kPeriods) {
        const auto cells = Cells(base, name);
        EXPECT_FALSE(cells.at(0)->font.strikeOut()) << name.toStdString();
        EXPECT_TRUE(cells.at(1)->font.strikeOut()) << name.toStdString();
        EXPECT_FALSE(cells.at(2)->font.strikeOut()) << name.toStdString();
        EXPECT_FALSE(cells.at(3)->font.strikeOut()) << name.toStdString();
    }
    const ReportPage from2007 = RunList<rptSpielbericht0607Tore>();
    EXPECT_EQ(Column(from2007, "txtRhf").mid(0, 4), (QStringList{"1", "AB", "2", ""}));
    for (const QString& name : kCommon)
        EXPECT_TRUE(Cells(from2007, name).at(1)->font.strikeOut()) << name.toStdString();
    EXPECT_FALSE(Cells(from2007, "txtRhf").at(1)->font.strikeOut());
    EXPECT_EQ(Row(from2007, kCommon, 1), "10 : 20|6|7|");
}

// A revoke code holding "-" stays whole; a code without a reason row gives an empty cell.
TEST_F(ReportListsGoalsTest, RevokeCodeIsReadWhole) {
    DB().ExeSQL(
        QStringLiteral("INSERT INTO tbAberkanntTyp (Nr, Kuerzel, KuerzelF, KuerzelI, Name, NameF, NameI) "
                       "VALUES (9, 'V-B  ', 'V-B', 'V-B', 'Video - Beweis', 'Vidéo', 'Video')"));
    AddGoal(510, 5, 0, 0, 9);
    AddGoal(610, 5, 0, 0, 42);
    EXPECT_EQ(Column(RunList<rptSpielbericht0607Tore>(), "txtRhf").mid(0, 2), (QStringList{"V-B", ""}));
}

// Page 2 starts with goal 21 (the base list with goal 22); the number column counts from 20 on page 2 even
// when a goal of page 1 was revoked; goals beyond the page are not printed.
TEST_F(ReportListsGoalsTest, SecondPage) {
    for (int i = 0; i < 23; ++i)
        AddGoal(100 + i * 100, 2 + i % 18, 0, 0, i == 3 ? 1 : 0);
    const ReportPage base = RunList<rptSpielberichtTore>(true, 2, 2);
    EXPECT_EQ(Column(base, "txtZeit").mid(0, 3), (QStringList{"22 : 00", "23 : 00", ""}));
    const ReportPage from2007 = RunList<rptSpielbericht0607Tore>(true, 2, 2);
    EXPECT_EQ(Column(from2007, "txtZeit").size(), 20);
    EXPECT_EQ(Column(from2007, "txtZeit").mid(0, 4), (QStringList{"21 : 00", "22 : 00", "23 : 00", ""}));
    EXPECT_EQ(Column(from2007, "txtRhf").mid(0, 4), (QStringList{"21", "22", "23", ""}));
    const ReportPage first = RunList<rptSpielbericht0607Tore>(true, 1, 2);
    EXPECT_EQ(Column(first, "txtRhf").mid(2, 3), (QStringList{"3", "VB", "4"}));
    EXPECT_EQ(Column(first, "txtRhf").last(), "19");
    EXPECT_EQ(Column(RunList<rptSpielberichtToreQuenz>(true, 2, 2), "txtZeit").mid(0, 4),
              (QStringList{"21 : 00", "22 : 00", "23 : 00", ""}));
}

// A scorer whose licence number no player of the side has leaves the cell empty; the row prints.
TEST_F(ReportListsGoalsTest, ScorerOutsideTheList) {
    match().HeimTore()->Add(match().Nr(), 1500, 999999, 501000, 0, true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                            0);
    EXPECT_EQ(Row(RunList<rptSpielbericht0607Tore>(), kCommon + QStringList{"txtRhf"}, 0), "15 : 00||2||1");
}

// Sponsor list: four plus players and five minus players, looked up on their sides; 7 pt; dash rows.
TEST_F(ReportListsGoalsTest, SponsorPlusAndMinus) {
    match().HeimTore()->Add(match().Nr(), 1234, 501003, 0, 0, true, 501003, 501004, 501005, 501006, 0, 0,
                            502000, 502001, 502002, 502003, 502004, 0, 0);
    match().setStatus(9);
    const ReportPage page = RunList<rptSpielberichtToreQuenz>();
    const QStringList plus = {"txtP1", "txtP2", "txtP3", "txtP4", "txtP5", "txtP6"};
    const QStringList minus = {"txtN1", "txtN2", "txtN3", "txtN4", "txtN5", "txtN6"};
    EXPECT_EQ(Row(page, kCommon + plus + minus, 0), "12 : 34|5|||5|6|7|8|||2|3|4|5|6|");
    EXPECT_EQ(Row(page, kCommon + plus + minus, 1), "-------" + QString("|--").repeated(15));
    EXPECT_EQ(Column(page, "txtZeit").size(), 20);
    EXPECT_DOUBLE_EQ(Cells(page, "txtP1").first()->font.pointSizeF(), 7);
    // The guest side's list looks its plus players up among the guests.
    match().GastTore()->Add(match().Nr(), 1300, 502005, 0, 0, false, 502005, 0, 0, 0, 0, 0, 501000, 0, 0, 0,
                            0, 0, 0);
    EXPECT_EQ(Row(RunList<rptSpielberichtToreQuenz>(false), {"txtSpieler1", "txtP1", "txtN1"}, 0), "7|7|2");
}

// The texts of the goal lists fit their cells, dash rows included.
TEST_F(ReportListsGoalsTest, TextsFitTheirCells) {
    AddGoal(10512, 19, 18, 17);
    match().setStatus(9);
    ExpectTextsFit(RunList<rptSpielberichtTore>());
    ExpectTextsFit(RunList<rptSpielbericht0607Tore>());
    ExpectTextsFit(RunList<rptSpielberichtToreQuenz>());
}

// The period length is the match's period duration in minutes rounded half to even; a length of 0 puts every
// goal into the overtime column.
TEST_F(ReportListsGoalsTest, PeriodLengthRounding) {
    const struct {
        qint16 duration;
        qint32 time;
        const char* column;
    } cases[] = {
        {2000, 1959, "txtDrittel1"}, {2000, 2000, "txtDrittel2"}, {2000, 5959, "txtDrittel3"},
        {2000, 6000, "txtVerl"},     {1250, 1210, "txtDrittel2"}, {1350, 1310, "txtDrittel1"},
        {1350, 4210, "txtVerl"},     {0, 10, "txtVerl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.duration) + " " + std::to_string(c.time));
        match().HeimTore()->RemoveAll();
        match().setDauerDrittel(c.duration);
        AddGoal(c.time, 5);
        const ReportPage page = RunList<rptSpielberichtTore>();
        for (const QString& name : kPeriods)
            EXPECT_EQ(Column(page, name).first(), name == QLatin1String(c.column) ? "1" : "")
                << name.toStdString();
    }
}

// An error while a row is filled (here: the revoke reasons cannot be read, the database being closed) writes
// the handler's log line; the row prints as far as it was filled and the list goes on with its rows.
TEST_F(ReportListsGoalsTest, ErrorInARowIsLoggedAndTheRowPrints) {
    AddGoal(510, 5, 6, 0, 2);
    AddGoal(1020, 7);
    ReleaseDB();
    const ReportPage page = RunList<rptSpielbericht0607Tore>();
    EXPECT_EQ(Column(page, "txtZeit").size(), 20);
    EXPECT_EQ(Row(page, kCommon + QStringList{"txtRhf"}, 0), "05 : 10|5|6||");
    EXPECT_EQ(Row(page, kCommon + QStringList{"txtRhf"}, 1), "10 : 20|7|||1");
    EXPECT_EQ(log().count("rptSpielbericht0607Tore: Detail_Format"), 1) << log().toStdString();
}
