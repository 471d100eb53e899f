#pragma once
// The line-up dialogs over the rule tests' licence data: a roster of the home side built player by player
// (jersey number, who he is, his cards), a catalogue of absence marks, and the dialog opened as the main
// window opens it, shown and painted.
#include "core/ProgramState.h"
#include "events/cGoalies.h"
#include "events/cPlayerMarks.h"
#include "model/cMatch.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "rules/EligibilityFixture.h"

#include <QApplication>
#include <QTest>

// Types a text, one key at a time, into whatever has the focus when the key comes.
inline void typeText(const QString& text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
}

class LineupFixture : public EligibilityFixture {
protected:
    struct Member {
        int jersey;
        PlayerSpec player = {};
        QList<CardSpec> cards = {CardSpec()};
    };
    // The marks: 1 "V - Verletzt" (does not play), 2 "K - Krank" (does not play), 3 "B - Bank" (plays).
    static constexpr int kInjured = 1;
    static constexpr int kBench = 3;

    void SetUp() override {
        EligibilityFixture::SetUp();
        for (const auto& [nr, name, abbreviation, notPlaying] :
             {std::tuple{1, "Verletzt", "V", -1}, std::tuple{2, "Krank", "K", -1},
              std::tuple{3, "Bank", "B", 0}})
            exec(QStringLiteral("INSERT INTO tbSpielerMerkmal (Nr, Name, Kuerzel, SpieltNicht) VALUES "
                                "(%1, '%2', '%3', %4)")
                     .arg(nr)
                     .arg(QLatin1String(name), QLatin1String(abbreviation))
                     .arg(notPlaying));
        ResetPlayerMarkList();
        OpenGame.AbsenceMode = 0;
    }
    void TearDown() override {
        ResetPlayerMarkList();
        EligibilityFixture::TearDown();
    }

    // The home side's roster, in the order given; the game is opened first.
    std::shared_ptr<cPlayers> roster(const QList<Member>& members, const GameSpec& g = GameSpec()) {
        openGame(g);
        CurrentMatch().setHeimName(QStringLiteral("Adler"));
        CurrentMatch().setGastName(QStringLiteral("Falken"));
        std::shared_ptr<cPlayers> list = std::make_shared<cPlayers>(false);
        for (const Member& m : members) {
            PlayerSpec p = m.player;
            p.key = keyBase + m.jersey;
            addPlayer(p, m.cards, {}, list, m.jersey);
        }
        HeimTeam().setSpieler(list);
        return list;
    }
    // A suspension in force in the game's class (class 30).
    static SuspensionRow suspended() {
        return {.klasse = 30, .beginn = QDate(2024, 9, 1), .anzahl = 3, .anzahlAktuell = 1};
    }
    static PlayerSpec bench() { return {.spielt = false}; }
    static PlayerSpec foreigner(bool plays = true) {
        return {.jahrgang = 1995, .spielt = plays, .ausland = 1};
    }
    // The home club's own foreigner quota in the class.
    void foreignerQuota(int klasse, int quota) {
        quotaException(klasse, klasse, kHomeClub, quota);
        ResetForeignerContingents();
    }

    // Shows a dialog and runs its first paint.
    template <typename Dialog> void show(Dialog* dialog) {
        dialog->mfTeam = true;
        dialog->Form_Load();
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        dialog->Form_Paint();
        QApplication::processEvents();
    }
    // Player keys are keyBase + jersey number; a table of cases moves it on for each case.
    int keyBase = 7000;

    static void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }

    // The prompts of the message boxes shown so far, and the number of boxes of a text.
    static QStringList prompts() { return MsgBoxService::shownPrompts(); }
    static int shownCount(int id) {
        int n = 0;
        for (const QString& p : prompts())
            n += p.startsWith(LoadResString(id));
        return n;
    }
};
