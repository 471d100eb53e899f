// The statistics form with long and special data in German, French and Italian: the title and the fixture
// with its game number in their boxes, a row for every player (the goalies after 25 skaters, a list of 45
// going on to a second page under the repeated heads), and every text in its box.
#include "reports/rptSpielstatistik.h"
#include "reports/sheets/PrintFitsFixture.h"

using PrintFitsStatisticsTest = PrintFitsTest;

TEST_F(PrintFitsStatisticsTest, LongNamesAndLongListsFitInEveryLanguage) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.tag);
        LocaleEnv env(language.locale);
        LanguageSuffix = QLatin1String(language.suffix);
        resetLists();
        cMatch& m = loadLongGame();
        const struct {
            bool home;
            int pages;
        } forms[] = {{false, 1}, {true, 2}}; // 27 players; 53 with the absentees
        for (const auto& form : forms) {
            const QString where =
                QStringLiteral("statistics-%1-%2")
                    .arg(QLatin1String(form.home ? "home" : "guest"), QLatin1String(language.tag));
            SCOPED_TRACE(where.toStdString());
            auto report = NewReport<rptSpielstatistik>();
            report->mbHomeTeam = form.home ? QStringLiteral("True") : QStringLiteral("False");
            writeAndRender(*report, QStringLiteral("fits-") + where);
            ASSERT_EQ(report->Pages().Count(), form.pages);
            expectFits(*report, where);

            // The fixture keeps the game number; the title names the team.
            for (int page = 1; page <= form.pages; ++page) {
                EXPECT_TRUE(PrintFitsTest::item(*report, QStringLiteral("lblFixture"), page)
                                .text.endsWith(QStringLiteral(" (") + m.Leitzahl() + QLatin1Char(')')));
                EXPECT_TRUE(PrintFitsTest::item(*report, QStringLiteral("lblTitle"), page)
                                .text.contains(form.home ? homeName() : guestName()));
            }
            // Every player in a row of his own: the skaters in list order, then the goalies.
            QStringList expected;
            const cPlayers& list = form.home ? *m.HeimSpieler() : *m.GastSpieler();
            for (const bool goalies : {false, true})
                for (const auto& p : list.NewEnum())
                    if ((p->Position() == 1) == goalies)
                        expected << p->Name() + QLatin1Char(' ') + p->Vorname();
            QStringList names;
            for (int page = 1; page <= form.pages; ++page)
                names << texts(*report, QStringLiteral("txtName"), page);
            while (names.size() > expected.size() && names.last().isEmpty())
                names.removeLast();
            EXPECT_EQ(names, expected);
            // The totals follow the last row.
            EXPECT_TRUE(printed(*report, QStringLiteral("txtTotalShotsTeamGame"), form.pages));
        }
        LanguageSuffix.clear();
    }
}

TEST_F(PrintFitsStatisticsTest, TwentyTwoRowsAtLeastAndNarrowerRowsForLongerLists) {
    LocaleEnv env("de_CH.UTF-8");
    cMatch& m = loadGame(lineupGameNr());
    cPlayers& home = *m.HeimSpieler();
    const struct {
        int players;
        int rows;
        int pages;
    } cases[] = {{5, 22, 1}, {22, 22, 1}, {27, 27, 1}, {28, 28, 1}, {29, 29, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.players);
        home.RemoveAll();
        for (int i = 1; i <= c.players; ++i)
            addPlayer(home, 930000 + i, QStringLiteral("Spieler%1").arg(i), qint16(i),
                      i == c.players ? 1 : 3);
        auto report = NewReport<rptSpielstatistik>();
        report->Run();
        EXPECT_EQ(report->Pages().Count(), c.pages);
        int rows = 0;
        for (int page = 1; page <= c.pages; ++page)
            rows += int(texts(*report, QStringLiteral("txtName"), page).size());
        EXPECT_EQ(rows, c.rows);
        const qreal height = PrintFitsTest::item(*report, QStringLiteral("txtName")).rect.height();
        EXPECT_GE(height, rptSpielstatistik::kMinRowHeight);
        EXPECT_LE(height, rptSpielstatistik::kRowHeight);
        expectFits(*report, QStringLiteral("statistics %1 players").arg(c.players));
    }
}
