// The three main layouts of the game report: what each page shows, the winner, the goalie marks, the remarks
// and absent players, the officials, the protests and the header band.
#include "core/ProgramState.h"
#include "reports/GameReportFixture.h"

#include "events/cPlayerMark.h"
#include "model/cStates.h"

// Adds helpers that set the players' marks on the loaded match, so each test controls which absent
// players the report prints.
class GameReportLayoutTest : public GameReportFixture {
protected:
    // No player of either side carries a mark.
    static void clearMarks() {
        for (bool home : {true, false})
            for (const auto& p : players(home).NewEnum()) {
                // Each player gets an empty mark that does not keep him from playing, so no
                // absence comes from the demo data.
                auto none = std::make_shared<cPlayerMark>();
                none->setSpieltNicht(false);
                p->setMerkmal(none);
            }
    }
    // The side's first player gets jersey number `number` and mark 3 of the catalogue, which keeps him
    // from playing.
    static void markAbsent(bool home, qint16 number) {
        // Lists are indexed from 1, so Item(1) is the side's first player.
        const auto player = players(home).Item(1);
        player->setSpielerNr(number);
        auto mark = std::make_shared<cPlayerMark>();
        mark->setNr(3);
        // The abbreviation is read from the catalogue, so the expected report text matches
        // whatever the database holds.
        mark->setKuerzel(markAbbreviation(3));
        mark->setSpieltNicht(true);
        player->setMerkmal(mark);
    }
    static QString markAbbreviation(int nr) {
        ScopedRecordset rs(QStringLiteral("SELECT Kuerzel FROM tbSpielerMerkmal WHERE Nr=%1").arg(nr));
        // Returns an empty string when the catalogue has no row with that number.
        return rs.Eof() ? QString() : rs.GetField(QStringLiteral("Kuerzel")).toString();
    }
};

namespace {

// Surname and first name of the first official or coach of a list.
template <typename List> QString firstName(List& list) {
    // Surname first, then the first name, the order in which the report prints officials and
    // coaches.
    return list.Item(1)->Nachname + QLatin1Char(' ') + list.Item(1)->Vorname;
}

} // namespace

// A game of two pages (three home goalies): page 1 has the header, the club names and the first two goalies;
// page 2 the goalie table from the third goalie and the last page's officials, result, remarks and totals.
TEST_F(GameReportLayoutTest, PageOneAndPageTwoOfTwo) {
    m().setStatus(9);
    m().setStadion(QStringLiteral("Eishalle Nord"));
    // An attendance of 0 prints as "-" on both pages.
    m().setZuschauer(0);
    m().setPunktrichterName(QStringLiteral("Muster Hans"));
    m().setSchiedsrichter(OfficialList().Item(1)->Nr);
    m().setHeimCoach(CoachList().Item(1)->Nr);
    // A negative coach or referee number with an empty name prints as "-" on the last page.
    m().setGastCoach(-5);
    m().setSchiedsrichter2(-5);
    m().setSchiedsrichter2Name(QString());
    setPenalties(true, 0);
    setPenalties(false, 0);
    // Three home goalies and two guest goalies. Only the home side gets goalie changes below.
    setPlaying(true, 15, 3);
    setPlaying(false, 15, 2);
    const QList<qint32> home = goalieLicences(true);
    ASSERT_EQ(home.size(), 3);
    // The starter plays from 00:00 and the third goalie from 30:00; the second goalie never plays,
    // so his line stays empty.
    setGoalieChanges(true, {{0, home.at(0)}, {3000, home.at(2)}});
    setGoals(true, 4);
    setGoals(false, 2);
    print(GameReportLayout::From2007);
    keep(QStringLiteral("game-report-2007.pdf"));
    ASSERT_EQ(pageCount(), 2);

    for (int p : {1, 2}) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(text(p, "txtOrtDatum").startsWith(QStringLiteral("Eishalle Nord, ")));
        EXPECT_EQ(text(p, "txtZuschauer"), QStringLiteral("-"));
        EXPECT_EQ(text(p, "txtSpielleitzahl"), game.leitzahl);
        EXPECT_EQ(text(p, "txtSeite"), QStringLiteral("Seite %1/2").arg(p));
        // Each club-part field prints twice per page, home first and then guest, which is why
        // texts returns two entries.
        EXPECT_EQ(texts(p, "txtClub"), QStringList({m().HeimName(), m().GastName()}));
        EXPECT_EQ(texts(p, "lblClub"), QStringList({"Club 1", "Club 2"}));
        EXPECT_TRUE(pdfText(p).contains(QStringLiteral("Seite %1/2").arg(p)));
    }
    // Page 1: the first two goalies; nothing of the last page.
    EXPECT_EQ(texts(1, "txtGoalie1Zeit1"), QStringList({"00:00", ""}));
    EXPECT_EQ(texts(1, "txtGoalie1Drittel1"), QStringList({"X", ""}));
    EXPECT_EQ(texts(1, "txtGoalie1Drittel2"), QStringList({"X", ""}));
    EXPECT_EQ(texts(1, "txtGoalie1Drittel3"), QStringList({"", ""}));
    EXPECT_EQ(texts(1, "txtGoalie2Zeit1"), QStringList({"", ""}));
    // The last page's fields print empty on page 1.
    for (const char* empty : {"txtPunktrichter", "txtSchiedsrichter1", "txtClub1", "txtTore1", "txtTore2",
                              "txtGewinner", "txtBemerkung"})
        EXPECT_EQ(text(1, empty), QString()) << empty;
    EXPECT_EQ(texts(1, "txtCoach"), QStringList({"", ""}));
    EXPECT_EQ(texts(1, "txtStrafenTotal"), QStringList({"", ""}));
    EXPECT_FALSE(pdfText(1).contains(QStringLiteral("Muster Hans")));

    // Page 2: the third home goalie in line 1, the guest's table empty; the last page's block filled.
    EXPECT_EQ(texts(2, "txtGoalie1Zeit1"), QStringList({"30:00", ""}));
    EXPECT_EQ(texts(2, "txtGoalie1Drittel1"), QStringList({"", ""}));
    EXPECT_EQ(texts(2, "txtGoalie1Drittel2"), QStringList({"X", ""}));
    EXPECT_EQ(texts(2, "txtGoalie1Drittel3"), QStringList({"X", ""}));
    EXPECT_EQ(texts(2, "txtGoalie2Zeit1"), QStringList({"", ""}));
    EXPECT_EQ(text(2, "txtPunktrichter"), QStringLiteral("Muster Hans"));
    EXPECT_EQ(text(2, "txtSchiedsrichter1"), firstName(OfficialList()));
    EXPECT_EQ(text(2, "txtSchiedsrichter2"), QStringLiteral("-"));
    EXPECT_EQ(text(2, "txtTore1"), QStringLiteral("4"));
    EXPECT_EQ(text(2, "txtTore2"), QStringLiteral("2"));
    // With a 4:2 score the home club is named as the winner.
    EXPECT_EQ(text(2, "txtGewinner"), m().HeimName());
    EXPECT_EQ(texts(2, "txtCoach"), QStringList({firstName(CoachList()), "-"}));
    EXPECT_EQ(texts(2, "txtStrafenTotal"), QStringList({"0", "0"}));
    const QString last = pdfText(2);
    EXPECT_TRUE(last.contains(QStringLiteral("Muster Hans")));
    EXPECT_TRUE(last.contains(m().HeimName()));
}

TEST_F(GameReportLayoutTest, WinnerAndScoreRules) {
    // The status name is appended to the winner in parentheses for status 16, so it must exist in
    // the catalogue.
    const QString status16 = cStates().GetName(16);
    ASSERT_FALSE(status16.isEmpty());
    const struct {
        int home;
        int guest;
        quint8 status;
        QString tore1;
        QString tore2;
        QString winner;
        QString penalties;
    } cases[] = {
        {3, 3, 9, "3", "3", "-", "4"},
        {4, 2, 9, "4", "2", "HOME", "4"},
        {4, 2, 16, "4", "2", "HOME (" + status16 + ")", "4"},
        {2, 5, 10, "2", "5", "GUEST", "4"},
        {0, 0, 0, "-", "-", "-", "-"},
    };
    for (const GameReportLayout layout : {GameReportLayout::From2007, GameReportLayout::Sponsor}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(
                QStringLiteral("%1:%2 status %3").arg(c.home).arg(c.guest).arg(c.status).toStdString());
            // Reloading resets the match to the stored game, so no case sees the previous case's
            // edits.
            load();
            m().setStatus(c.status);
            setGoals(true, c.home + 1, 1); // one revoked goal more, never counted
            setGoals(false, c.guest);
            setPenalties(true, 2);
            setPenalties(false, 2);
            print(layout);
            EXPECT_EQ(text(1, "txtTore1"), c.tore1);
            EXPECT_EQ(text(1, "txtTore2"), c.tore2);
            QString winner = c.winner;
            winner.replace(QStringLiteral("HOME"), m().HeimName())
                .replace(QStringLiteral("GUEST"), m().GastName());
            EXPECT_EQ(text(1, "txtGewinner"), winner);
            EXPECT_EQ(texts(1, "txtStrafenTotal"), QStringList({c.penalties, c.penalties}));
            // A one-page report prints no page number.
            EXPECT_EQ(text(1, "txtSeite"), QString());
        }
    }
}

// Period marks and entry times of the goalie table (periods of 20 minutes).
TEST_F(GameReportLayoutTest, GoalieMarksFollowTheStints) {
    const struct {
        const char* what;
        int change;
        int overtimes;
        QStringList marksA;
        QStringList marksB;
        QString timeB;
    } cases[] = {
        {"change at 27:12", 2712, 0, {"X", "X", ""}, {"", "X", "X"}, "27:12"},
        {"change at 40:00", 4000, 0, {"X", "X", ""}, {"", "", "X"}, "40:00"},
        {"entry at 60:00 with overtime", 6000, 1, {"X", "X", "X"}, {"", "", "X"}, "60:00"},
        {"entry in the overtime", 6200, 1, {"X", "X", "X"}, {"", "", ""}, "62:00"},
    };
    // In the sponsor layout line 2 and the fourth time are labels, filled through their captions.
    const QList<GameReportLayout> layouts = {GameReportLayout::From2007, GameReportLayout::Sponsor};
    // Each case runs in both layouts: run / 4 picks the layout and run % 4 the case, so runs 0 to
    // 3 use From2007 and runs 4 to 7 use Sponsor.
    for (int run = 0; run < 2 * int(std::size(cases)); ++run) {
        const GameReportLayout layout = layouts.at(run / int(std::size(cases)));
        const auto& c = cases[run % std::size(cases)];
        SCOPED_TRACE(c.what);
        load();
        // 2000 in mmss is 20:00 per period, and the overtime is 5:00. So a change at 27:12 splits
        // period 2 between both goalies, and one at 40:00 gives the second goalie period 3 only.
        m().setDauerDrittel(2000);
        m().setDauerOvertime(500);
        m().setOvertimes(qint16(c.overtimes));
        setPlaying(true, 18, 2);
        const QList<qint32> g = goalieLicences(true);
        ASSERT_EQ(g.size(), 2);
        // Stored out of time order: the marks follow the times, the entry times the stored order.
        setGoalieChanges(true, {{c.change, g.at(1)}, {0, g.at(0)}});
        print(layout);
        const QStringList marksA = {text(1, "txtGoalie1Drittel1"), text(1, "txtGoalie1Drittel2"),
                                    text(1, "txtGoalie1Drittel3")};
        const QStringList marksB = {text(1, "txtGoalie2Drittel1"), text(1, "txtGoalie2Drittel2"),
                                    text(1, "txtGoalie2Drittel3")};
        EXPECT_EQ(marksA, c.marksA);
        EXPECT_EQ(marksB, c.marksB);
        EXPECT_EQ(text(1, "txtGoalie1Zeit1"), QStringLiteral("00:00"));
        EXPECT_EQ(text(1, "txtGoalie2Zeit1"), c.timeB);
        // The second goalie has one stint, so his second time stays empty.
        EXPECT_EQ(text(1, "txtGoalie2Zeit2"), QString());
    }
}

// Remarks over 150 characters print in 7 pt; the absent players of AbsenceMode 0 come from the two parts.
TEST_F(GameReportLayoutTest, RemarksAndAbsentPlayers) {
    const QString h = m().HeimName();
    const QString g = m().GastName();
    const struct {
        int mode;
        QString remarks;
        QString further;
        QString txtBemerkung;
        QString txtBemerkung2;
        qreal size;
    } cases[] = {
        {0, QString(150, 'r'), "12, 15|7", QString(150, 'r'), h + ": 12, 15; " + g + ": 7", 8},
        {0, QString(151, 'r'), "|7", QString(151, 'r'), g + ": 7", 7},
        {0, "kurz", "3, 4", "kurz", h + ": 3, 4", 8},
        {1, "Licht", "", "Licht", "", 8},
        {1, "Licht", "Eis nass", "Licht; Eis nass", "", 8},
        {1, "", "Eis nass", "Eis nass", "", 8},
        {1, "", "", "", g + ": " + markAbbreviation(3) + ": 7\r\n", 8},
    };
    for (const GameReportLayout layout :
         {GameReportLayout::From2007, GameReportLayout::Sponsor, GameReportLayout::Before2007}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.remarks.left(20).toStdString() + " | " + c.further.toStdString());
            load();
            // Marks are cleared first, so only the mark set by markAbsent can print.
            clearMarks();
            OpenGame.AbsenceMode = c.mode;
            m().setBemerkungen(c.remarks);
            m().setBemerkungen2(c.further);
            // Only the last case marks the guest's first player, with jersey number 7, as absent.
            if (c.txtBemerkung2.endsWith(QStringLiteral(": 7\r\n")))
                markAbsent(false, 7);
            print(layout);
            EXPECT_EQ(text(1, "txtBemerkung"), c.txtBemerkung);
            EXPECT_EQ(text(1, "txtBemerkung2"), c.txtBemerkung2);
            // 150 characters print in 8 pt and 151 in 7 pt.
            EXPECT_EQ(primitive(1, "txtBemerkung")->font.pointSizeF(), c.size);
            EXPECT_EQ(primitive(1, "txtBemerkung")->font.family(),
                      QStringLiteral("Abadi MT Condensed Light"));
        }
    }
}

// Referees by the name rule, the linesmen joined by ", " and a line break.
TEST_F(GameReportLayoutTest, OfficialsAndLinesmen) {
    cSRs& list = OfficialList();
    ASSERT_GE(list.Count(), 2);
    const QString first = firstName(list);
    const QString second = list.Item(2)->Nachname + QLatin1Char(' ') + list.Item(2)->Vorname;
    const struct {
        qint32 referee2;
        QString referee2Name;
        qint32 linesman1;
        QString linesman1Name;
        qint32 linesman2;
        QString linesman2Name;
        QString txtSchiedsrichter2;
        QString txtLM1;
    } cases[] = {
        {-7, "", 0, "", list.Item(2)->Nr, "", "-", second},
        {-7, "Frei Text", list.Item(1)->Nr, "", list.Item(2)->Nr, "", "Frei Text", first + ", \r\n" + second},
        {list.Item(2)->Nr, "egal", -3, "Linie Eins", 0, "", second, "Linie Eins"},
        {0, "", 0, "", 0, "", "-", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.txtLM1.toStdString());
        load();
        m().setSchiedsrichter2(c.referee2);
        m().setSchiedsrichter2Name(c.referee2Name);
        m().setLinienrichter1(c.linesman1);
        m().setLinienrichter1Name(c.linesman1Name);
        m().setLinienrichter2(c.linesman2);
        m().setLinienrichter2Name(c.linesman2Name);
        print(GameReportLayout::From2007);
        EXPECT_EQ(text(1, "txtSchiedsrichter2"), c.txtSchiedsrichter2);
        EXPECT_EQ(text(1, "txtLM1"), c.txtLM1);
    }
}

// A confirmed home protest and an unconfirmed guest protest whose reason has line breaks.
TEST_F(GameReportLayoutTest, ProtestLines) {
    for (const GameReportLayout layout : {GameReportLayout::From2007, GameReportLayout::Sponsor}) {
        load();
        cProtest& home = *m().HeimProtest();
        home.setNr(1);
        home.setZeit(1234);
        home.setGrund(QStringLiteral("Uhr"));
        home.setBestaetigt(true);
        cProtest& guest = *m().GastProtest();
        guest.setNr(2);
        guest.setZeit(505);
        guest.setGrund(QStringLiteral("Tor\r\nnicht\ngegeben\rdort"));
        guest.setBestaetigt(false);
        print(layout);
        // The protest time is mmss: 1234 prints as (12:34) and 505 as (05:05).
        EXPECT_EQ(texts(1, "lblSpielProtest"),
                  QStringList({QStringLiteral("Spielfeldprotest hinterlegt / Protêt déposé (12:34)"),
                               QStringLiteral("Spielfeldprotest hinterlegt / Protêt déposé (05:05)")}));
        EXPECT_EQ(texts(1, "txtSpielprotestBestaetigt"),
                  QStringList({QStringLiteral("Spielfeldprotest bestätigt / Protêt confirmé"),
                               QStringLiteral("Spielfeldprotest NICHT bestätigt / Protêt PAS confirmé")}));
        // CR LF, LF and CR each become one space.
        EXPECT_EQ(texts(1, "txtSpielProtest"), QStringList({"Uhr", "Tor nicht gegeben dort"}));

        // Without a stored protest the hidden lines stay hidden.
        load();
        // Protest number 0 means no stored protest.
        m().HeimProtest()->setNr(0);
        m().GastProtest()->setNr(0);
        print(layout);
        EXPECT_TRUE(texts(1, "lblSpielProtest").isEmpty());
        EXPECT_TRUE(texts(1, "txtSpielprotestBestaetigt").isEmpty());
    }
}

// The header band: times as HH:mm, championship "X" or "-" with the type, attendance.
TEST_F(GameReportLayoutTest, HeaderBand) {
    m().setAnfang(QDateTime(QDate(2026, 1, 10), QTime(9, 5)));
    m().setEnde(QDateTime(QDate(2026, 1, 10), QTime(11, 40)));
    m().setZuschauer(1234);
    // Type 1 prints "X" under championship and leaves the type text empty; type 3 below prints "-"
    // and the type's name.
    m().setTypNr(1);
    m().setTyp(QStringLiteral("Meisterschaft"));
    m().setWertung(QStringLiteral("Normal"));
    print(GameReportLayout::From2007);
    EXPECT_EQ(text(1, "txtBeginn"), QStringLiteral("09:05"));
    EXPECT_EQ(text(1, "txtEnde"), QStringLiteral("11:40"));
    EXPECT_EQ(text(1, "txtMeisterschaft"), QStringLiteral("X"));
    EXPECT_EQ(text(1, "txtTyp"), QString());
    EXPECT_EQ(text(1, "txtWertung"), QStringLiteral("Normal"));
    EXPECT_EQ(text(1, "txtZuschauer"), QStringLiteral("1234"));
    EXPECT_EQ(primitive(1, "txtBeginn")->font.pointSizeF(), 12);
    EXPECT_TRUE(pdfText(1).contains(QStringLiteral("09:05")));

    m().setTypNr(3);
    m().setTyp(QStringLiteral("Freundschaft"));
    print(GameReportLayout::From2007);
    EXPECT_EQ(text(1, "txtMeisterschaft"), QStringLiteral("-"));
    EXPECT_EQ(text(1, "txtTyp"), QStringLiteral("Freundschaft"));
}

// No game loaded: every field empty, no sample text printed.
TEST_F(GameReportLayoutTest, NoGameLoadedPrintsAnEmptyForm) {
    // With no match loaded, each layout prints a one-page form.
    ResetCurrentMatch();
    for (const GameReportLayout layout :
         {GameReportLayout::From2007, GameReportLayout::Sponsor, GameReportLayout::Before2007}) {
        print(layout);
        ASSERT_EQ(pageCount(), 1);
        for (const char* name : {"txtOrtDatum", "txtBeginn", "txtZuschauer", "txtSpielleitzahl", "txtTyp",
                                 "txtWertung", "txtSeite", "txtGewinner"})
            EXPECT_EQ(text(1, name), QString()) << name;
        EXPECT_EQ(texts(1, "txtClub"), QStringList({"", ""}));
        const QString pdfPage = pdfText(1);
        // These are design-time sample texts, which must be cleared from the form.
        for (const char* sample : {"Ort, 01.01.01", "00:00", "Freundschaft / Amical", "Meisterschaft /"})
            EXPECT_FALSE(pdfPage.contains(QString::fromUtf8(sample))) << sample;
        // The static labels still print.
        EXPECT_TRUE(pdfPage.contains(QStringLiteral("RESULTAT")));
    }
}

// Before 2007: the goalie boxes in whole minutes, "-" for an official without a name, the totals on the last
// page.
TEST_F(GameReportLayoutTest, LayoutBefore2007) {
    const struct {
        const char* what;
        QList<QPair<int, int>> changes; // time, goalie (0 starter, 1 backup)
        QStringList boxes;
        QStringList times;
    } cases[] = {
        {"B at 12:30, back at 35:10, B at 50:00",
         {{0, 0}, {1230, 1}, {3510, 0}, {5000, 1}},
         {"X", "X", "X"},
         {"12:30", "35:10", "50:00"}},
        {"B at 20:00, back at 40:00", {{0, 0}, {2000, 1}, {4000, 0}}, {"", "X", ""}, {"20:00", "40:00", ""}},
        {"only the starter", {{0, 0}}, {"", "", ""}, {"", "", ""}},
    };
    // In these cases a period box is marked whenever the backup stands in goal during that period,
    // and the times list each change after the start.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        load();
        m().setSaison(2005);
        m().setDauerDrittel(2000);
        setPlaying(true, 18, 2);
        const QList<qint32> g = goalieLicences(true);
        QList<QPair<int, qint32>> changes;
        // Maps 0 and 1 to the licences of the starter and the backup.
        for (const auto& [time, who] : c.changes)
            changes.append({time, g.at(who)});
        setGoalieChanges(true, changes);
        print(GameReportLayout::Before2007);
        EXPECT_EQ(QStringList({text(1, "txtGoalieDrittel1"), text(1, "txtGoalieDrittel2"),
                               text(1, "txtGoalieDrittel3")}),
                  c.boxes);
        EXPECT_EQ(
            QStringList({text(1, "txtGoalieZeit1"), text(1, "txtGoalieZeit2"), text(1, "txtGoalieZeit3")}),
            c.times);
    }

    // Two pages (22 home goals): "Total Club 1" and the totals on the last page only.
    load();
    m().setStatus(9);
    m().setLinienrichter1(OfficialList().Item(2)->Nr);
    m().setZeitnehmerName(QStringLiteral("Zeit Nehmer"));
    // 22 home goals need a second page.
    setGoals(true, 22);
    setGoals(false, 1);
    setPenalties(true, 3);
    setPenalties(false, 0);
    m().setLinienrichter2(0);
    m().setLinienrichter2Name(QString());
    print(GameReportLayout::Before2007);
    keep(QStringLiteral("game-report-before-2007.pdf"));
    ASSERT_EQ(pageCount(), 2);
    EXPECT_EQ(texts(1, "lblTorTotalClub"), QStringList({"Total Club", "Total Club"}));
    EXPECT_EQ(texts(2, "lblTorTotalClub"), QStringList({"Total Club 1", "Total Club 2"}));
    EXPECT_EQ(texts(1, "txtTorTotal"), QStringList({"", ""}));
    EXPECT_EQ(texts(2, "txtTorTotal"), QStringList({"22", "1"}));
    // Three penalties of 2 minutes give 6.
    EXPECT_EQ(texts(2, "txtStrafenTotal"), QStringList({"6", "0"}));
    for (int p : {1, 2}) {
        EXPECT_EQ(text(p, "txtZeitnehmer"), QStringLiteral("Zeit Nehmer"));
        // In this layout linesman 1 prints in the txtSchiedsrichter2 field, and linesman 2, set to
        // 0 with no name, prints as "-" in txtSchiedsrichter3.
        EXPECT_EQ(text(p, "txtSchiedsrichter2"),
                  OfficialList().Item(2)->Nachname + QLatin1Char(' ') + OfficialList().Item(2)->Vorname);
        EXPECT_EQ(text(p, "txtSchiedsrichter3"), QStringLiteral("-"));
    }
    // The winner prints on the last page only.
    EXPECT_EQ(text(1, "txtGewinner"), QString());
    EXPECT_EQ(text(2, "txtGewinner"), m().HeimName());
    EXPECT_TRUE(pdfText(2).contains(QStringLiteral("Total Club 1")));
    EXPECT_FALSE(pdfText(1).contains(QStringLiteral("Total Club 1")));
}

// The sponsor layout prints a game of a season before 2007 with the rules of the layout from 2007.
TEST_F(GameReportLayoutTest, SponsorLayoutForAnOldSeason) {
    m().setSaison(2004);
    m().setStatus(9);
    setGoals(true, 1);
    setGoals(false, 3);
    print(GameReportLayout::Sponsor);
    keep(QStringLiteral("game-report-sponsor.pdf"));
    // The sponsor layout keeps its own designer even for a season before 2007.
    EXPECT_EQ(report->DesignerName(), QStringLiteral("rptSpielberichtQuenz"));
    // With a 1:3 score the guest club wins.
    EXPECT_EQ(text(1, "txtGewinner"), m().GastName());
    EXPECT_EQ(text(1, "lblZuschauer"), QStringLiteral("Zuschauer/Spectateurs"));
    EXPECT_NE(primitive(1, "Shape2"), nullptr);
    // The 2007 goalie table prints, with one entry per club part.
    EXPECT_EQ(texts(1, "txtGoalie1Zeit1").size(), 2);
}
