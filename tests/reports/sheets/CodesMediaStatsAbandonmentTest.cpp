// The postponement and abandonment form: captions from the labels' Tags, the body texts of the user's
// language, the game's values with their fixed date and time patterns, the referees and the team names under
// the signature lines.
#include "core/LocaleEnv.h"
#include "reports/rptSpielabbruch.h"
#include "reports/sheets/SheetFixture.h"

#include <QRegularExpression>

namespace {
// The text with every run of white space made one blank (pdftotext breaks and pads lines).
QString simplified(const QString& text) {
    // QString::simplified trims both ends and turns each inner run of white space into one blank,
    // so a caption that pdftotext split or padded across lines still matches its one-line form in
    // contains().
    return QString(text).simplified();
}
} // namespace

using CodesMediaStatsAbandonmentTest = SheetTest;

// With no game loaded, the form shows only its German captions and bodies, the date stamp from the
// test clock, and empty value fields.
TEST_F(CodesMediaStatsAbandonmentTest, WithoutGameTheFormShowsItsCaptionsAndTheGermanBody) {
    LocaleEnv env("de_CH.UTF-8");
    // The clock is fixed so the printed stamp can be checked exactly: 4 March 2026 at 07:05 must
    // appear as "04.03.2026 07:05" in the list below.
    TestClock::set(QDateTime(QDate(2026, 3, 4), QTime(7, 5)));
    auto report = NewReport<rptSpielabbruch>();
    // Every expected caption is searched in the simplified page text, so a line break inside a
    // caption does not fail the check.
    const QString text = simplified(pageText(*report, QStringLiteral("abandonment-empty-de")));
    for (const char* expected :
         {"Bestätigung Spiel-Verschiebung/-Abbruch", "Spielnummer", "Stadion", "Datum", "Zeit",
          "Begründung (bitte umschreibe die genauen Umstände)", "Unterschriften", "Head Schiedsrichter 1",
          "Head Schiedsrichter 2", "Vor dem Spiel", "Während dem Spiel",
          "Spielverspätung:", "Mannschaften einverstanden mit dem Entscheid?",
          "Definitiver Entscheid obliegt der Ligaleitung.)", "TARVENNA FEDERATION", "04.03.2026 07:05"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // Without a game, the labels under the signature lines keep their captions; the test below
    // shows the team names replacing them once a game is loaded.
    EXPECT_EQ(PlainText(item(*report, QStringLiteral("lblSignatureHome"))), QStringLiteral("Heimteam"));
    EXPECT_EQ(PlainText(item(*report, QStringLiteral("lblSignatureAway"))), QStringLiteral("Gastteam"));
    EXPECT_EQ(PlainText(item(*report, QStringLiteral("lblHomeTeam"))), QStringLiteral("Heimteam"));
    // Each value field that a game would fill must be empty, which separates the field from the
    // caption printed next to it.
    for (const char* empty : {"txtGameID", "txtStadium", "txtDate", "txtZeit", "txtHomeTeam", "txtAwayTeam"})
        EXPECT_TRUE(PlainText(item(*report, QLatin1String(empty))).isEmpty()) << empty;
    // One pair of body texts, portrait A4, one page.
    EXPECT_TRUE(printed(*report, QStringLiteral("rtfBeforeGameDe")));
    EXPECT_TRUE(printed(*report, QStringLiteral("rtfDuringGameDe")));
    // Under de_CH only the German pair is printed; the French and Italian bodies exist on the form
    // but stay hidden.
    for (const char* hidden : {"rtfBeforeGameFr", "rtfDuringGameFr", "rtfBeforeGameIt", "rtfDuringGameIt"})
        EXPECT_FALSE(printed(*report, QLatin1String(hidden))) << hidden;
    EXPECT_EQ(report->Pages().Count(), 1);
    EXPECT_EQ(report->Pages().Item(0).orientation, 1);
    // Bold headings, the note at 7 points, the options with their box letter.
    const QString html = rptSpielabbruch::DuringGameHtml(0);
    // The body HTML is checked as a string, not as rendered text, so the markup itself is visible:
    // bold headings, the 7-point note and the spacing inside the option cells.
    EXPECT_TRUE(html.contains(QStringLiteral("<b>Während dem Spiel</b>")));
    EXPECT_TRUE(html.contains(QStringLiteral("font-size:7pt;\">(Dies ist lediglich")));
    EXPECT_TRUE(html.contains(QStringLiteral(">o     </td>")));
    EXPECT_TRUE(html.contains(QStringLiteral(">Verletzte/r Spieler/in</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("\u2022 Heimmannschaft</td>")));
    // The yes/no options must keep their exact run of blanks between the box letter and the word,
    // because the HTML is compared character for character.
    EXPECT_TRUE(html.contains(QStringLiteral("o     JA               o     NEIN")));
}

// With a game loaded, the form prints its values with fixed day.month.year and hours:minutes
// patterns, whatever the user's locale.
TEST_F(CodesMediaStatsAbandonmentTest, TheGameFillsTheValuesWithFixedPatterns) {
    // A user format other than day.month.year: the form keeps its own patterns.
    LocaleEnv env("en_US.UTF-8", {}, "en_US.UTF-8");
    // Fixed clock for the stamp: 9 November 2026 at 22:41 must print as "09.11.2026 22:41", not in
    // the en_US order.
    TestClock::set(QDateTime(QDate(2026, 11, 9), QTime(22, 41)));
    cMatch& m = loadGame(lineupGameNr());
    // The start date gives txtDate "08.11.2026"; its 19:30 is not what txtZeit shows, since that
    // field follows the end time set in the loop.
    m.setAnfang(QDateTime(QDate(2026, 11, 8), QTime(19, 30)));
    m.setSchiedsrichter(officialNr(1));
    m.setSchiedsrichter2(officialNr(2));
    // Two end times on the game's day: 21:47 is printed as "21:47", while midnight (00:00) prints
    // nothing, as if no end time were set.
    const struct {
        QTime end;
        QString shown;
    } ends[] = {{QTime(21, 47), QStringLiteral("21:47")}, {QTime(0, 0), QString()}};
    // A new report is built for each end time, so each run reads the game as changed by setEnde
    // just before it.
    for (const auto& e : ends) {
        m.setEnde(QDateTime(QDate(2026, 11, 8), e.end));
        auto report = NewReport<rptSpielabbruch>();
        report->Run();
        // The expected text is streamed with a failure so the failing case can be told apart; for
        // the midnight case it is empty.
        EXPECT_EQ(PlainText(item(*report, QStringLiteral("txtZeit"))), e.shown) << e.shown.toStdString();
        EXPECT_EQ(PlainText(item(*report, QStringLiteral("txtDate"))), QStringLiteral("08.11.2026"));
        EXPECT_EQ(PlainText(item(*report, QStringLiteral("lblDatetime"))),
                  QStringLiteral("09.11.2026 22:41"));
        // The number, stadium and team names are compared with the game's own getters, so the test
        // does not depend on the fixture's exact data.
        EXPECT_EQ(PlainText(item(*report, QStringLiteral("txtGameID"))), m.Leitzahl());
        EXPECT_EQ(PlainText(item(*report, QStringLiteral("txtStadium"))), m.Stadion());
        EXPECT_EQ(PlainText(item(*report, QStringLiteral("txtHomeTeam"))), m.HeimName());
        EXPECT_EQ(PlainText(item(*report, QStringLiteral("txtAwayTeam"))), m.GastName());
        // The team names replace the captions under the signature lines, the referees' names theirs.
        EXPECT_EQ(PlainText(item(*report, QStringLiteral("lblSignatureHome"))), m.HeimName());
        EXPECT_EQ(PlainText(item(*report, QStringLiteral("lblSignatureAway"))), m.GastName());
        // The referee captions show the names of officials 1 and 2 from the official list, the
        // same numbers set on the game above.
        EXPECT_EQ(PlainText(item(*report, QStringLiteral("lblReferee1"))),
                  OfficialList().Item(1)->Bezeichnung());
        EXPECT_EQ(PlainText(item(*report, QStringLiteral("lblReferee2"))),
                  OfficialList().Item(2)->Bezeichnung());
    }
    // A referee missing from the list, and none, neither typed in: the line under the signature stays empty.
    m.setSchiedsrichter(987654);
    // Number 987654 is not in the official list and 0 means no referee; both typed names are
    // cleared, so neither line has a name to fall back on.
    m.setSchiedsrichter2(0);
    m.setSchiedsrichterName(QString());
    m.setSchiedsrichter2Name(QString());
    auto report = NewReport<rptSpielabbruch>();
    const QString text = pageText(*report, QStringLiteral("abandonment-game"));
    EXPECT_TRUE(PlainText(item(*report, QStringLiteral("lblReferee1"))).isEmpty());
    EXPECT_TRUE(PlainText(item(*report, QStringLiteral("lblReferee2"))).isEmpty());
    // The "Head Schiedsrichter" captions do not come back when the names are empty, so with a game
    // loaded they are gone from the whole page.
    EXPECT_FALSE(text.contains(QStringLiteral("Head Schiedsrichter")));
    // The game number still being printed shows that the page was laid out with the game and that
    // only the referee lines are empty.
    EXPECT_TRUE(text.contains(m.Leitzahl()));
}

// The French and Italian forms print their own captions and bodies; any other language suffix
// prints no body at all.
TEST_F(CodesMediaStatsAbandonmentTest, FrenchAndItalianCaptionsAndBodies) {
    // suffix is what LanguageSuffix is set to ("F" or "I"); shown is the ending of the body
    // controls' names ("Fr", "It") and, in lower case, of the page's output name.
    const struct {
        const char* locale;
        const char* suffix;
        const char* title;
        const char* referee;
        const char* first;
        const char* duringFirst;
        const char* last;
        const char* shown;
    } languages[] = {
        {"fr_CH.UTF-8", "F", "Confirmation de renvoi/d'interruption du match", "Arbitre principal 1",
         "Avant le match", "Pendant le match", "La décision définitive incombe à la direction de la ligue).",
         "Fr"},
        {"it_CH.UTF-8", "I", "Conferma di rinvio/interruzione della partita", "Arbitro principale 2",
         "Prima della partita", "Durante la partita",
         "La decisione definitiva spetta al responsabile della lega.)", "It"},
    };
    for (const auto& l : languages) {
        // SCOPED_TRACE adds the locale to every failure inside the loop, so a failing check names
        // its language.
        SCOPED_TRACE(l.locale);
        LocaleEnv env(l.locale);
        // LanguageSuffix is set alongside the locale, because the shown body pair follows it; the
        // last part of the test changes only the suffix.
        LanguageSuffix = QLatin1String(l.suffix);
        auto report = NewReport<rptSpielabbruch>();
        const QString text = simplified(
            pageText(*report, QStringLiteral("abandonment-empty-") + QString::fromLatin1(l.shown).toLower()));
        for (const char* expected : {l.title, l.referee, l.first, l.duringFirst, l.last})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
        // The German body text must be gone from the page, not only from the printed controls
        // checked below.
        EXPECT_FALSE(text.contains(QStringLiteral("Vor dem Spiel")));
        EXPECT_TRUE(printed(*report, QStringLiteral("rtfBeforeGame") + QLatin1String(l.shown)));
        EXPECT_TRUE(printed(*report, QStringLiteral("rtfDuringGame") + QLatin1String(l.shown)));
        EXPECT_FALSE(printed(*report, QStringLiteral("rtfBeforeGameDe")));
    }
    // Another suffix shows no body at all.
    LanguageSuffix = QStringLiteral("X");
    // With suffix "X" none of the checked German, French or Italian bodies is printed.
    auto report = NewReport<rptSpielabbruch>();
    report->Run();
    for (const char* body : {"rtfBeforeGameDe", "rtfBeforeGameFr", "rtfBeforeGameIt", "rtfDuringGameDe"})
        EXPECT_FALSE(printed(*report, QLatin1String(body))) << body;
}
