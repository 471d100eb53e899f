// What the scorer can trust of the validation: a check that ends in an error fails, its message names it, and
// a sheet that could not be checked is neither closed nor sent.
#include "core/LocaleEnv.h"
#include "core/ProgramState.h"
#include "model/cMatch.h"
#include "ui/main/ValidationFixture.h"

using Validation::Message;

namespace {

// Cases here share the match M(), the settings sw and the AddPenalty helper with the event-list
// tests. Each case breaks the penalty check the same way.
class ScoringTrustValidationTest : public ValidationTest {
protected:
    // A penalty whose time is not a game time breaks the penalty check.
    static void BreakPenaltyTime() {
        // A home penalty for player 1002 with foul code 1 at 10:00, running from 10:00 to 12:00.
        // The arguments are side, player, foul, time, start and end, and this penalty alone would
        // pass.
        AddPenalty(true, 1002, 1, 1000, 1000, 1200);
        // Text that is no game time puts the check into an error instead of a finding.
        M().HeimStrafen()->Item(1)->setZeit(QStringLiteral("1x"));
    }
};

TEST_F(ScoringTrustValidationTest, ACheckThatEndsInAnErrorFailsAndNamesItself) {
    BreakPenaltyTime();
    // The check returns its Message instead of showing it, so each part can be compared directly.
    const Message msg = Validation::CheckPenalties(M(), sw);
    EXPECT_FALSE(msg.passed);
    // The reason itself is not in the text; only the protocol gets it, as the last expectation
    // shows.
    EXPECT_EQ(msg.text, QStringLiteral("Konnte nicht geprüft werden: Strafen\r\n\r\nDer Grund steht im "
                                       "Protokoll. Das Spielblatt kann erst abgeschlossen und gesendet "
                                       "werden, wenn diese Prüfung gelingt."));
    EXPECT_EQ(msg.title, QStringLiteral("Fehler bei 'Strafen'"));
    // A critical box, unlike the information box of optional findings, which lets a run go on.
    EXPECT_EQ(msg.buttons, vbOKOnly | vbCritical);
    EXPECT_EQ(msg.tab, Validation::TabPenalties);
    EXPECT_TRUE(log().contains(QStringLiteral("frmMain: CheckPenalties")));
}

TEST_F(ScoringTrustValidationTest, TheRunStopsAtTheBrokenCheckWhenClosingOrSaving) {
    // Closing uses status 12 and saving uses status 5. Both must stop at the same broken check.
    for (const bool closing : {true, false}) {
        SCOPED_TRACE(closing);
        // Each round starts from a reloaded match and an empty box list, then breaks the penalty
        // anew.
        Reload();
        MsgBoxService::clear();
        M().setStatus(closing ? 12 : 5);
        RefreshEnds();
        sw.verifyData = sw.transfer = true;
        BreakPenaltyTime();
        QList<int> tabs;
        // Exactly one box and only the penalties tab mean that no later check ran after the error.
        EXPECT_FALSE(Validation::CheckDatas(closing, M(), sw, [&tabs](int t) { tabs << t; }));
        ASSERT_EQ(MsgBoxService::shown().size(), 1);
        EXPECT_TRUE(MsgBoxService::shown()[0].prompt.startsWith(QStringLiteral("Konnte nicht geprüft werden: "
                                                                               "Strafen")));
        EXPECT_EQ(tabs, QList<int>{Validation::TabPenalties});
    }
}

TEST_F(ScoringTrustValidationTest, InFrenchAndItalianTheMessageNamesTheCheckToo) {
    const struct {
        QByteArray locale;
        QString start, title;
    } languages[] = {
        {"fr_CH.UTF-8", QStringLiteral("N'a pas pu être vérifié : Pénalités\r\n\r\n"),
         QStringLiteral("Erreur dans 'Pénalités'")},
        {"it_CH.UTF-8", QStringLiteral("Non è stato possibile verificare: Penalità\r\n\r\n"),
         QStringLiteral("Errore in 'Penalità'")},
    };
    // The penalty is broken once, and every language checks the same match.
    BreakPenaltyTime();
    for (const auto& l : languages) {
        // The locale holds only for this round, so the message's language and the check's name
        // follow it.
        LocaleEnv env(l.locale);
        const Message msg = Validation::CheckPenalties(M(), sw);
        EXPECT_FALSE(msg.passed) << l.locale.constData();
        EXPECT_TRUE(msg.text.startsWith(l.start)) << msg.text.toStdString();
        EXPECT_EQ(msg.title, l.title);
    }
}

} // namespace
