// Team names of 76 and 80 and a stadium of 84 characters, with & < > " and emoji, on the team sheet, the
// media sheet and the abandonment form, in German, French and Italian: each name printed whole in its box
// (smaller or on a second line where it must), the fixture with its game number, and no text cut or on
// another.
#include "reports/rptMedienblatt.h"
#include "reports/rptSpielabbruch.h"
#include "reports/rptSpielerliste.h"
#include "reports/sheets/PrintFitsFixture.h"

using PrintFitsSheetNamesTest = PrintFitsTest;

TEST_F(PrintFitsSheetNamesTest, LongNamesPrintWholeOnEverySheet) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.tag);
        LocaleEnv env(language.locale);
        LanguageSuffix = QLatin1String(language.suffix);
        resetLists();
        cMatch& m = loadLongGame();
        const QString fixture = homeName() + QStringLiteral(" - ") + guestName() + QStringLiteral(" (") +
                                m.Leitzahl() + QLatin1Char(')');
        const QString tag = QLatin1String(language.tag);

        auto abandonment = NewReport<rptSpielabbruch>();
        writeAndRender(*abandonment, QStringLiteral("fits-abandonment-") + tag);
        ASSERT_EQ(abandonment->Pages().Count(), 1);
        expectFits(*abandonment, QStringLiteral("abandonment ") + tag);
        const struct {
            const char* control;
            QString text;
        } abandonmentNames[] = {{"txtHomeTeam", homeName()},
                                {"txtAwayTeam", guestName()},
                                {"lblSignatureHome", homeName()},
                                {"lblSignatureAway", guestName()},
                                {"txtStadium", stadium()}};
        for (const auto& n : abandonmentNames)
            EXPECT_EQ(PrintFitsTest::item(*abandonment, QLatin1String(n.control)).text, n.text) << n.control;

        auto media = NewReport<rptMedienblatt>();
        writeAndRender(*media, QStringLiteral("fits-media-names-") + tag);
        expectFits(*media, QStringLiteral("media ") + tag);
        EXPECT_EQ(PrintFitsTest::item(*media, QStringLiteral("lblFixture")).text, fixture);
        EXPECT_EQ(PrintFitsTest::item(*media, QStringLiteral("lblStadion")).text, stadium());
        EXPECT_EQ(texts(*media, QStringLiteral("lblClubname")), QStringList({guestName(), homeName()}));

        for (const bool home : {true, false}) {
            const auto sheet = MergeTeamSheet(home, false);
            ASSERT_GE(sheet->Pages().Count(), 1);
            const QString name =
                QStringLiteral("fits-team-sheet-%1-%2").arg(QLatin1String(home ? "home" : "guest"), tag);
            writeAndRender(*sheet, name);
            expectFits(*sheet, name);
            EXPECT_EQ(PrintFitsTest::item(*sheet, QStringLiteral("lblClubname")).text,
                      home ? homeName() : guestName());
            EXPECT_EQ(PrintFitsTest::item(*sheet, QStringLiteral("lblFixture")).text, fixture);
            EXPECT_EQ(PrintFitsTest::item(*sheet, QStringLiteral("lblStadion")).text, stadium());
        }
        LanguageSuffix.clear();
    }
}
