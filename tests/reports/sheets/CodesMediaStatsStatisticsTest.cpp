// The statistics form: its title and heads with and without a game, the opposing goalies' heads, the 22
// player rows (skaters, then goalies) with the goalie-as-skater mark, and the French heads.
#include "core/LocaleEnv.h"
#include "reports/rptSpielstatistik.h"
#include "reports/sheets/SheetFixture.h"

using CodesMediaStatsStatisticsTest = SheetTest;

namespace {
// Period heads of the first goalie column, three thirds and overtime. Each test expects one
// caption in all four, so changing the form's heads means changing both lists.
const QStringList goalie1Heads = {"lblThird1Goalie1", "lblThird2Goalie1", "lblThird3Goalie1",
                                  "lblOvertimeGoalie1"};
const QStringList goalie2Heads = {"lblThird1Goalie2", "lblThird2Goalie2", "lblThird3Goalie2",
                                  "lblOvertimeGoalie2"};
} // namespace

TEST_F(CodesMediaStatsStatisticsTest, WithoutGameTheHomeFormShowsItsCaptionsAndTwentyTwoEmptyRows) {
    LocaleEnv env("de_CH.UTF-8");
    auto report = NewReport<rptSpielstatistik>();
    const QString text = pageText(*report, QStringLiteral("statistics-empty-de"));
    // No game is loaded, so the title and the goal heads use the generic team captions. Without
    // mbHomeTeam being set, the form is the home team's.
    EXPECT_EQ(PlainText(item(*report, QStringLiteral("lblTitle"))),
              QStringLiteral("Spielstatistik für 'Heimteam'"));
    EXPECT_EQ(PlainText(item(*report, QStringLiteral("lblGoalCurrentTeam"))), QStringLiteral("Heimteam"));
    EXPECT_EQ(PlainText(item(*report, QStringLiteral("lblGoalOtherTeam"))), QStringLiteral("Gastteam"));
    for (const QString& head : goalie1Heads)
        EXPECT_EQ(PlainText(item(*report, head)), QStringLiteral("TH1")) << head.toStdString();
    for (const QString& head : goalie2Heads)
        EXPECT_EQ(PlainText(item(*report, head)), QStringLiteral("TH2")) << head.toStdString();
    // With no game these official fields are empty. With a game, a missing official prints "-", as
    // the second test checks.
    for (const char* official : {"txtSR1", "txtSR2", "txtLM1", "txtLM2"})
        EXPECT_TRUE(PlainText(item(*report, QLatin1String(official))).isEmpty()) << official;
    const QStringList names = texts(*report, QStringLiteral("txtName"));
    EXPECT_EQ(names.size(), rptSpielstatistik::kRows);
    // The pattern "." matches any name of at least one character, so a filtered count of zero
    // means every one of the kRows rows is blank.
    EXPECT_EQ(names.filter(QRegularExpression(QStringLiteral("."))).size(), 0);
    for (const char* expected : {"1. Periode", "2. Periode", "3. Periode", "Verlängerung", "+/- Statistik",
                                 "Shots on Goal", "Total Shots Torhüter/Periode", "Total Shots Team/Spiel",
                                 "Verantwortlicher Statistik", "Begegnung:", "Saison:", "Liga:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(report->Pages().Count(), 1);
    // The orientation is read back from the PDF as well: 842 by 595 points is A4 with the width
    // larger than the height.
    EXPECT_EQ(report->Pages().Item(0).orientation, 2);
    EXPECT_TRUE(PdfInfo(writePdf(*report, QStringLiteral("statistics-empty-de")))
                    .contains(QStringLiteral("842 x 595 pts (A4)")));

    auto guest = NewReport<rptSpielstatistik>();
    // mbHomeTeam is a string, and "False" turns the form to the guest team. The title and the
    // current-team goal head then name the guest, while the goalie heads are not checked here.
    guest->mbHomeTeam = QStringLiteral("False");
    guest->Run();
    EXPECT_EQ(PlainText(item(*guest, QStringLiteral("lblTitle"))),
              QStringLiteral("Spielstatistik für 'Gastteam'"));
    EXPECT_EQ(PlainText(item(*guest, QStringLiteral("lblGoalCurrentTeam"))), QStringLiteral("Gastteam"));
}

TEST_F(CodesMediaStatsStatisticsTest, TheOpposingGoaliesNameTheirHeads) {
    LocaleEnv env("de_CH.UTF-8");
    cMatch& m = loadGame(lineupGameNr());
    cPlayers& guests = *m.GastSpieler();
    // The guests' goalies are replaced by the ones of each case.
    const struct {
        // Jerseys of the goalies added for a case, in adding order. The expected heads show that a
        // goalie with jersey 0 takes a slot but prints "- -", and that with three goalies only the
        // first two are named.
        QList<qint16> goalies;
        QString first;
        QString second;
    } cases[] = {
        {{30}, QStringLiteral("Nr 30"), QStringLiteral("- -")},
        {{}, QStringLiteral("- -"), QStringLiteral("- -")},
        {{0, 35}, QStringLiteral("- -"), QStringLiteral("Nr 35")},
        {{1, 35, 40}, QStringLiteral("Nr 1"), QStringLiteral("Nr 35")},
    };
    for (const auto& c : cases) {
        // Every guest at position 1 is moved to position 3 before each case, so the case's own
        // players are the only ones at position 1.
        for (const auto& p : guests.NewEnum())
            if (p->Position() == 1)
                p->setPosition(3);
        // Added keys start above 950000, so the loop after the checks can remove exactly these
        // players again. With no goalies, key stays 950000 and nothing is removed.
        qint32 key = 950000;
        for (qint16 jersey : c.goalies)
            addPlayer(guests, ++key, QStringLiteral("Torhüter"), jersey, 1);
        auto report = NewReport<rptSpielstatistik>();
        report->Run();
        for (const QString& head : goalie1Heads)
            EXPECT_EQ(PlainText(item(*report, head)), c.first) << head.toStdString();
        for (const QString& head : goalie2Heads)
            EXPECT_EQ(PlainText(item(*report, head)), c.second) << head.toStdString();
        for (qint32 k = 950001; k <= key; ++k)
            guests.Remove(guests.GetIndex(k));
    }
    // The header with the game.
    m.setSchiedsrichter(officialNr(1));
    // The second referee gets a number but an empty name, and the first linesman number 0 and an
    // empty name. Both fields print "-", while the first referee prints its entry from the
    // official list.
    m.setSchiedsrichter2(987654);
    m.setLinienrichter1(0);
    m.setSchiedsrichter2Name(QString());
    m.setLinienrichter1Name(QString());
    auto report = NewReport<rptSpielstatistik>();
    report->mbHomeTeam = QStringLiteral("False");
    pageText(*report, QStringLiteral("statistics-guest-de"));
    EXPECT_EQ(PlainText(item(*report, QStringLiteral("lblTitle"))),
              QStringLiteral("Spielstatistik für '%1'").arg(m.GastName()));
    EXPECT_EQ(PlainText(item(*report, QStringLiteral("lblGoalCurrentTeam"))),
              QStringLiteral("Tore '%1'").arg(m.GastName()));
    EXPECT_EQ(PlainText(item(*report, QStringLiteral("lblGoalOtherTeam"))),
              QStringLiteral("Tore '%1'").arg(m.HeimName()));
    EXPECT_EQ(PlainText(item(*report, QStringLiteral("lblFixture"))),
              m.HeimName() + QStringLiteral(" - ") + m.GastName() + QStringLiteral(" (") + m.Leitzahl() +
                  ')');
    // The season shows the year before and the season's own, so Saison 25 gives "24/25".
    EXPECT_EQ(PlainText(item(*report, QStringLiteral("lblSeason"))),
              QStringLiteral("%1/%2").arg(m.Saison() - 1).arg(m.Saison()));
    EXPECT_EQ(PlainText(item(*report, QStringLiteral("txtSR1"))), OfficialList().Item(1)->Bezeichnung());
    EXPECT_EQ(PlainText(item(*report, QStringLiteral("txtSR2"))), QStringLiteral("-"));
    EXPECT_EQ(PlainText(item(*report, QStringLiteral("txtLM1"))), QStringLiteral("-"));
}

TEST_F(CodesMediaStatsStatisticsTest, SkatersThenGoaliesInTwentyTwoRowsOrMore) {
    LocaleEnv env("de_CH.UTF-8");
    cMatch& m = loadGame(lineupGameNr());
    cPlayers& home = *m.HeimSpieler();
    cPlayers& roster = *HeimTeam().Spieler();
    // Rebuilds the home lineup and the team roster from scratch. Odd skaters get position 2 and
    // even ones position 3, and two position-1 goalies are added last, after every skater.
    const auto lineUp = [&](int skaters) {
        home.RemoveAll();
        roster.RemoveAll();
        for (int i = 1; i <= skaters; ++i) {
            addPlayer(home, 960000 + i, QStringLiteral("Spieler%1").arg(i), qint16(i), i % 2 ? 2 : 3);
            // The last skater is missing from the roster; the fifth is a goalie playing in the field.
            if (i < skaters)
                addPlayer(roster, 960000 + i, QStringLiteral("Spieler%1").arg(i), qint16(i), 3)
                    ->setIsThSpieler(i == 5);
        }
        addPlayer(home, 960101, QStringLiteral("Goalie"), 30, 1);
        addPlayer(home, 960102, QStringLiteral("Ersatz"), 31, 1);
    };

    lineUp(20);
    auto report = NewReport<rptSpielstatistik>();
    pageText(*report, QStringLiteral("statistics-home-de"));
    QStringList names = texts(*report, QStringLiteral("txtName"));
    ASSERT_EQ(names.size(), rptSpielstatistik::kRows);
    EXPECT_EQ(names.at(0), QStringLiteral("Spieler1 Vorname"));
    // The roster flag adds "(T/B)" to the name. The lineup position alone does not, since skater 5
    // has position 2 in the lineup.
    EXPECT_EQ(names.at(4), QStringLiteral("Spieler5 Vorname (T/B)"));
    EXPECT_EQ(names.at(19), QStringLiteral("Spieler20 Vorname"))
        << "missing from the roster: no mark, the list goes on";
    // The goalies follow the last skater directly. With 20 skaters they fill rows 20 and 21, the
    // last two of the 22.
    EXPECT_EQ(names.at(20), QStringLiteral("Goalie Vorname"));
    EXPECT_EQ(names.at(21), QStringLiteral("Ersatz Vorname"));
    const QStringList numbers = texts(*report, QStringLiteral("txtNo"));
    EXPECT_EQ(numbers.at(20), QStringLiteral("30"));
    const QStringList positions = texts(*report, QStringLiteral("txtPosition"));
    // Skater 1 has position 2 and prints "V/D", skater 2 has position 3 and prints "S/A", and the
    // goalies at position 1 print "T/B".
    EXPECT_EQ(positions.at(0), QStringLiteral("V/D"));
    EXPECT_EQ(positions.at(1), QStringLiteral("S/A"));
    EXPECT_EQ(positions.at(21), QStringLiteral("T/B"));

    // More players than 22: a row for each, the goalies after the skaters.
    lineUp(23);
    report = NewReport<rptSpielstatistik>();
    report->Run();
    names = texts(*report, QStringLiteral("txtName"));
    ASSERT_EQ(names.size(), 25);
    EXPECT_EQ(names.at(22), QStringLiteral("Spieler23 Vorname"));
    EXPECT_EQ(names.at(23), QStringLiteral("Goalie Vorname"));
    EXPECT_EQ(names.at(24), QStringLiteral("Ersatz Vorname"));
}

TEST_F(CodesMediaStatsStatisticsTest, FrenchHeads) {
    LocaleEnv env("fr_CH.UTF-8");
    // Both the locale and LanguageSuffix are set to French. The goalie heads then read GA1 and GA2
    // in place of TH1 and TH2.
    LanguageSuffix = QStringLiteral("F");
    auto report = NewReport<rptSpielstatistik>();
    const QString text = pageText(*report, QStringLiteral("statistics-empty-fr"));
    EXPECT_EQ(PlainText(item(*report, QStringLiteral("lblThird1Goalie1"))), QStringLiteral("GA1"));
    EXPECT_EQ(PlainText(item(*report, QStringLiteral("lblOvertimeGoalie2"))), QStringLiteral("GA2"));
    EXPECT_EQ(PlainText(item(*report, QStringLiteral("lblThird1"))), QStringLiteral("Début 1. période"));
    EXPECT_EQ(PlainText(item(*report, QStringLiteral("lblTitle"))),
              QStringLiteral("Statistique du match pour 'Équipe recevante'"));
    EXPECT_TRUE(text.contains(QStringLiteral("Responsable statistique")));
}
