#include "reports/GameReportListsFixture.h"

#include "events/cFoul.h"
#include "events/cFouls.h"
#include "model/Vellacor_lib_rules.h"
#include "reports/rptSpielbericht0607Strafen.h"
#include "reports/rptSpielberichtStrafen.h"
#include "reports/rptSpielberichtStrafenQuenz.h"

namespace {

const QStringList kBaseFields = {"txtZeit", "txtSpieler", "txtEnde", "txtMin", "txtCode"};
const QStringList k2007Fields = {"txtZeit", "txtAnfang", "txtEnde", "txtSpieler", "txtMin", "txtCode"};

class ReportListsPenaltiesTest : public GameReportListsFixture {
protected:
    void SetUp() override {
        GameReportListsFixture::SetUp();
        ClearSides();
        // Home players wear 17 (licence 601017) and 18 (601018).
        AddPlayer(true, 17, 17, "Seventeen", "S", 3, 2, 1990, 601017);
        AddPlayer(true, 18, 18, "Eighteen", "E", 2, 2, 1990, 601018);
        match().setStatus(3);
    }
    // The catalogue of old (false) or new (true) codes in force for the match.
    void UseCodes(bool newCodes) {
        match().setAnfang(newCodes ? QDateTime(QDate(2023, 10, 1), QTime(20, 0))
                                   : QDateTime(QDate(2021, 10, 1), QTime(20, 0)));
        ASSERT_EQ(Vellacor_lib::UseNewFoulCodes(), newCodes);
    }
    // The first foul of the catalogue in force that is (or is not) a team penalty, other than the
    // penalty-shot code.
    static qint32 FoulCode(bool teamPenalty) {
        cFouls fouls;
        for (const auto& foul : fouls.NewEnum())
            if ((foul->TeamPenalty() != 0) == teamPenalty && foul->Nr() != cPenaltys::PenaltyShotFoulCode &&
                !foul->Short().isEmpty())
                return foul->Nr();
        ADD_FAILURE() << "no such foul in the demo catalogue";
        return 0;
    }
    void AddPenalty(qint32 licence, qint32 foul, int minutes, qint16 time = 1210, qint16 start = 1210,
                    qint16 end = 1410) {
        match().HeimStrafen()->Add(match().Nr(), licence, quint8(foul), quint8(minutes), time, start, end,
                                   -1);
    }
};

} // namespace

// The "TP" and "PS" marks of the layouts from 2007 and sponsor under the old and the new codes; the base
// list prints the player and the minutes as they are.
TEST_F(ReportListsPenaltiesTest, TeamPenaltyAndPenaltyShotMatrix) {
    const struct {
        const char* name;
        bool newCodes;
        bool teamFoul; // the foul is a team penalty of the catalogue
        qint32 foul;   // -1: the team or other foul above
        qint32 licence;
        int minutes;
        const char* base;  // player|minutes in the base list
        const char* later; // player|minutes in the lists from 2007 and sponsor
    } cases[] = {
        {"old: bench minor recorded on 17", false, true, -1, 601017, 2, "17|2", "TP|2"},
        {"old: other foul on 17", false, false, -1, 601017, 2, "17|2", "17|2"},
        {"old: unknown licence", false, false, -1, 999, 2, "|2", "|2"},
        {"old: penalty shot, 0 minutes", false, false, 25, 601018, 0, "18|0", "18|PS"},
        {"old: penalty shot code, 2 minutes", false, false, 25, 601018, 2, "18|2", "18|PS"},
        {"old: 0 minutes of another foul", false, false, -1, 601018, 0, "18|0", "18|0"},
        {"new: unknown licence", true, false, -1, 999, 2, "|2", "TP|2"},
        {"new: team foul on 17", true, true, -1, 601017, 2, "17|2", "17|2"},
        {"new: 0 minutes of any foul", true, false, -1, 601018, 0, "18|0", "18|PS"},
        {"new: code 25 with 2 minutes", true, false, 25, 601018, 2, "18|2", "18|2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseCodes(c.newCodes);
        match().HeimStrafen()->RemoveAll();
        const qint32 foul = c.foul >= 0 ? c.foul : FoulCode(c.teamFoul);
        AddPenalty(c.licence, foul, c.minutes);
        const QString code = cFouls().GetShort(quint8(foul));
        EXPECT_EQ(Row(RunList<rptSpielberichtStrafen>(), {"txtSpieler", "txtMin", "txtCode"}, 0),
                  QLatin1String(c.base) + "|" + code);
        EXPECT_EQ(Row(RunList<rptSpielbericht0607Strafen>(), {"txtSpieler", "txtMin", "txtCode"}, 0),
                  QLatin1String(c.later) + "|" + code);
        EXPECT_EQ(Row(RunList<rptSpielberichtStrafenQuenz>(), {"txtSpieler", "txtMin", "txtCode"}, 0),
                  QLatin1String(c.later) + "|" + code);
    }
}

// A "TP" inferred from a licence number that no player of the side has writes one log line naming the
// penalty.
TEST_F(ReportListsPenaltiesTest, InferredTeamPenaltyIsLogged) {
    UseCodes(true);
    AddPenalty(424242, FoulCode(false), 2, 1533);
    RunList<rptSpielbericht0607Strafen>();
    const QString text = log();
    EXPECT_EQ(text.count("rptSpielbericht0607Strafen: team penalty inferred"), 1) << text.toStdString();
    EXPECT_TRUE(text.contains("424242")) << text.toStdString();
    EXPECT_TRUE(text.contains("15 : 33")) << text.toStdString();
}

// Times, the 2007 list's start column, a foul number missing from the catalogue, the rows without a
// penalty before and after the end of the game.
TEST_F(ReportListsPenaltiesTest, RowsAndDashRows) {
    UseCodes(false);
    AddPenalty(601017, FoulCode(false), 2, 1210, 1210, 1410);
    AddPenalty(601018, 99, 10, 905, 905, 1905);
    AddPenalty(601018, FoulCode(false), 2, 5959, 5959, 6000);
    for (int status : {3, 9}) {
        SCOPED_TRACE(status);
        match().setStatus(quint8(status));
        const QString code = cFouls().GetShort(quint8(FoulCode(false)));
        const ReportPage base = RunList<rptSpielberichtStrafen>();
        ASSERT_EQ(Column(base, "txtZeit").size(), 22);
        EXPECT_EQ(Row(base, kBaseFields, 0), "12 : 10|17|14 : 10|2|" + code);
        EXPECT_EQ(Row(base, kBaseFields, 1), "09 : 05|18|19 : 05|10|");
        EXPECT_EQ(Row(base, kBaseFields, 2), "59 : 59|18|60 : 00|2|" + code);
        const ReportPage from2007 = RunList<rptSpielbericht0607Strafen>();
        ASSERT_EQ(Column(from2007, "txtZeit").size(), 22);
        EXPECT_EQ(Row(from2007, k2007Fields, 0), "12 : 10|12 : 10|14 : 10|17|2|" + code);
        for (int row = 3; row < 22; ++row) {
            EXPECT_EQ(Row(base, kBaseFields, row), status > 8 ? "-------|--|-------|--|--" : "||||") << row;
            EXPECT_EQ(Row(from2007, k2007Fields, row),
                      status > 8 ? "-------|-------|-------|--|--|--" : "|||||")
                << row;
        }
        for (const PagePrimitive* cell : Cells(from2007, "txtCode")) {
            EXPECT_EQ(cell->font.family(), QStringLiteral("Abadi MT Condensed Light"));
            EXPECT_DOUBLE_EQ(cell->font.pointSizeF(), 8.5);
        }
        ExpectTextsFit(base);
        ExpectTextsFit(from2007);
        ExpectTextsFit(RunList<rptSpielberichtStrafenQuenz>());
    }
}

// 23 penalties over two pages: page 1 shows penalties 1 to 22, page 2 penalty 23 in row 1.
TEST_F(ReportListsPenaltiesTest, TwentyThreePenaltiesOverTwoPages) {
    UseCodes(false);
    for (int i = 0; i < 23; ++i)
        AddPenalty(601017, FoulCode(false), 2, qint16(100 + 100 * i), qint16(100 + 100 * i),
                   qint16(300 + 100 * i));
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        for (const ReportPage& list : {RunList<rptSpielberichtStrafen>(true, page, 2),
                                       RunList<rptSpielbericht0607Strafen>(true, page, 2),
                                       RunList<rptSpielberichtStrafenQuenz>(true, page, 2)}) {
            const QStringList times = Column(list, "txtZeit");
            ASSERT_EQ(times.size(), 22);
            EXPECT_EQ(times.first(), page == 1 ? "01 : 00" : "23 : 00");
            EXPECT_EQ(times.at(1), page == 1 ? "02 : 00" : "");
            EXPECT_EQ(times.last(), page == 1 ? "22 : 00" : "");
        }
    }
}

// The guest side's list shows the guests' penalties.
TEST_F(ReportListsPenaltiesTest, GuestSide) {
    UseCodes(false);
    AddPlayer(false, 77, 77, "Guest", "G", 3, 2, 1990, 777);
    match().GastStrafen()->Add(match().Nr(), 777, quint8(FoulCode(false)), 5, 3000, 3000, 3500, 0);
    EXPECT_EQ(Row(RunList<rptSpielberichtStrafen>(false), {"txtZeit", "txtSpieler", "txtMin"}, 0),
              "30 : 00|77|5");
    EXPECT_EQ(Column(RunList<rptSpielberichtStrafen>(true), "txtZeit").first(), "");
}
