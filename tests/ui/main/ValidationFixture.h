#pragma once
// The fixture game of the match tests (900, EHC Heimstadt against SC Gastdorf) loaded from a real database,
// with the officials, status names and fouls that the validation reads, and brought into a state that passes
// every check: status 5, a line-up whose designated players all play, one valid goal per side with its plus
// and minus players, a starting goalie per side, shots on goal for both scorers, no penalties and no penalty
// shots. Each case changes the loaded match in memory.
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "events/cGoalies.h"
#include "events/cGoals.h"
#include "events/cPenaltyShots.h"
#include "events/cPenaltys.h"
#include "events/cSoGX.h"
#include "model/CodeTables.h"
#include "model/MatchLoadFixture.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/cSRs.h"
#include "ui/main/Validation.h"

#include <QGuiApplication>
#include <array>
#include <functional>
#include <initializer_list>
#include <tuple>

class ValidationTest : public MatchDbTest {
protected:
    // Texts of the fixture's teams and players as the messages show them.
    inline static const QString Home = QStringLiteral("EHC Heimstadt");
    inline static const QString Guest = QStringLiteral("SC Gastdorf");
    inline static const QString Keller = QStringLiteral("30 - Keller Tom"); // 1001, home goalie
    inline static const QString Meier = QStringLiteral("4 - Meier Urs");    // 1002, home captain
    inline static const QString Huber = QStringLiteral("17 - Huber Jan");   // 1003, home assistant 1
    inline static const QString Frei = QStringLiteral("22 - Frei Max");     // 1004, home roster only
    inline static const QString Roth = QStringLiteral("8 - Roth Ivo");      // 1005, home key player
    inline static const QString Weber = QStringLiteral("1 - Weber Kai");    // 2001, guest goalie
    inline static const QString Suter = QStringLiteral("5 - Suter Nino");   // 2002, guest captain
    inline static const QString Bauer = QStringLiteral("19 - Bauer Luca");  // 2003, guest assistant 1

    void SetUp() override {
        MatchDbTest::SetUp();
        exec({
            "INSERT INTO tbAdresse (Nr, Name, Vorname, Schiedsrichter) VALUES (301, 'Rot', 'Rita', -1)",
            "INSERT INTO tbStatus (Nr, Name) VALUES (0, 'Nicht begonnen'), (5, '3. Drittel'), "
            "(7, 'Overtime'), (8, 'Penaltyschiessen'), (9, 'Spielende'), (10, 'Ende nach Overtime'), "
            "(11, 'Ende nach Penaltyschiessen'), (12, 'Abgeschlossen')",
            // Both catalogues: a plain foul and a team penalty.
            "INSERT INTO tbFoul (Nr, Name, Kurzzeichen, Minuten, TeamPenalty) VALUES (1, 'Haken', '1', 2, "
            "0), "
            "(9, 'Zu viele Spieler', '9', 2, 1), (101, 'Haken', '101', 2, 0), "
            "(109, 'Zu viele Spieler', '109', 2, 1)",
        });
        ResetOfficialList();
        mSavedPositions = Vellacor_lib::PositionList;
        mSavedLinePositions = Vellacor_lib::LinePositionList;
        Vellacor_lib::PositionList = Vellacor_lib::CodeDictionary();
        Vellacor_lib::PositionList.Add(1, QStringLiteral("Torhüter"));
        Vellacor_lib::PositionList.Add(2, QStringLiteral("Verteidiger"));
        Vellacor_lib::PositionList.Add(3, QStringLiteral("Stürmer"));
        Vellacor_lib::LinePositionList = Vellacor_lib::CodeDictionary();
        Vellacor_lib::LinePositionList.Add(1, QStringLiteral("Links"));
        Vellacor_lib::LinePositionList.Add(2, QStringLiteral("Rechts"));
        mSavedLeagues = Vellacor_lib::PenaltyScorerLigen;
        Reload();
    }
    void TearDown() override {
        VirtualMode = false;
        Vellacor_lib::CountConfiguredOvertimes = false;
        Vellacor_lib::PositionList = mSavedPositions;
        Vellacor_lib::LinePositionList = mSavedLinePositions;
        Vellacor_lib::PenaltyScorerLigen = mSavedLeagues;
        ResetOfficialList();
        MatchDbTest::TearDown();
    }

    // Loads the game anew and makes it pass every check.
    void Reload() {
        ResetGlobals();
        loadGame();
        cMatch& m = CurrentMatch();
        m.setStatus(5);
        m.setHeimAssistent2(1005);
        m.setGastAssistent2(2001);
        m.HeimStrafen()->RemoveAll();
        m.GastStrafen()->RemoveAll();
        m.HeimPenaltyShots()->RemoveAll();
        m.GastPenaltyShots()->RemoveAll();
        setPlusMinus(*m.HeimTore()->Item(1), {1002, 1003, 1001}, {2001});
        setPlusMinus(*m.GastTore()->Item(1), {2003, 2002, 2001}, {1001});
        sw = Validation::Switches();
        sw.timeEntryMode = 1;
        RefreshEnds();
        MsgBoxService::clear();
    }
    // The end times as the main window sets them after a change of the status or the overtimes.
    void RefreshEnds() { Vellacor_lib::SetGameEndTimes(sw.regularEnd, sw.overtimeEnd, sw.gameEnd); }
    // Period settings: overtimes allowed, their length, overtimes played.
    static void SetOvertimes(qint16 allowed, qint16 length, qint16 played) {
        CurrentMatch().setAnzahlOvertimes(allowed);
        CurrentMatch().setDauerOvertime(length);
        CurrentMatch().setOvertimes(played);
    }

    static cMatch& M() { return CurrentMatch(); }
    // The player with that key in the home or guest side of the match.
    static cPlayers::PlayerPtr SidePlayer(bool home, qint32 nr) {
        return byKey(*(home ? M().HeimSpieler() : M().GastSpieler()), nr);
    }
    static void setPlusMinus(cGoal& g, const QList<qint32>& plus, const QList<qint32>& minus) {
        const std::array<void (cGoal::*)(qint32), 6> p{&cGoal::setP1, &cGoal::setP2, &cGoal::setP3,
                                                       &cGoal::setP4, &cGoal::setP5, &cGoal::setP6};
        const std::array<void (cGoal::*)(qint32), 6> n{&cGoal::setM1, &cGoal::setM2, &cGoal::setM3,
                                                       &cGoal::setM4, &cGoal::setM5, &cGoal::setM6};
        for (size_t i = 0; i < 6; ++i) {
            (g.*p[i])(qsizetype(i) < plus.size() ? plus[qsizetype(i)] : 0);
            (g.*n[i])(qsizetype(i) < minus.size() ? minus[qsizetype(i)] : 0);
        }
    }
    static std::shared_ptr<cGoal> AddGoal(bool home, qint16 time, qint32 scorer, qint32 a1 = 0, qint32 a2 = 0,
                                          const QList<qint32>& plus = {}, const QList<qint32>& minus = {},
                                          qint32 revoked = 0) {
        auto g = (home ? M().HeimTore() : M().GastTore())
                     ->Add(kGame, time, scorer, a1, a2, home, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, revoked);
        setPlusMinus(*g, plus, minus);
        return g;
    }
    static void SetGoalies(bool home, std::initializer_list<std::pair<qint16, qint32>> entries) {
        const auto list = home ? M().HeimTorhueter() : M().GastTorhueter();
        list->RemoveAll();
        for (const auto& [time, player] : entries)
            list->Add(kGame, time, player, home);
    }
    static void AddPenalty(bool home, qint32 player, quint8 foul, qint16 time, qint16 start, qint16 end,
                           quint8 minutes = 2) {
        (home ? M().HeimStrafen() : M().GastStrafen())
            ->Add(kGame, player, foul, minutes, time, start, end, home ? -1 : 0);
    }
    static void AddSog(bool home, qint32 player, std::array<qint16, 5> d, qint16 total, qint32 goalie) {
        (home ? M().HeimSoG() : M().GastSoG())
            ->Add(kGame, home, player, d[0], d[1], d[2], d[3], d[4], total, goalie);
    }
    // Shoot-out attempts in their order: home or guest, shooter, scored.
    static void SetShots(const QList<std::tuple<bool, qint32, bool>>& shots) {
        M().HeimPenaltyShots()->RemoveAll();
        M().GastPenaltyShots()->RemoveAll();
        qint32 order = 0;
        for (const auto& [home, player, scored] : shots)
            (home ? M().HeimPenaltyShots() : M().GastPenaltyShots())
                ->Add(kGame, home, player, 0, scored, ++order);
    }

    // "- " and the name part, ": " and the player part when there is one, CR LF.
    static QString Line(const QString& namePart, const QString& playerPart = QString()) {
        return QStringLiteral("- ") + namePart + (playerPart.isEmpty() ? QString() : QStringLiteral(": ")) +
               playerPart + QStringLiteral("\r\n");
    }
    // The German error message around a body.
    static QString ErrorText(const QString& tabName, const QString& body) {
        return QStringLiteral("Bei '") + tabName +
               QStringLiteral("' wurden folgende fehlerhafte Einträge gefunden:\r\n\r\n") + body +
               QStringLiteral("\r\nBitte korrigieren Sie die Einträge!");
    }
    // The body of a message of form 10588 or 10619 ("" when the text has another form).
    static QString BodyOf(const Validation::Message& msg) {
        const QString& t = msg.text;
        const qsizetype start = t.indexOf(QStringLiteral(":\r\n\r\n"));
        if (start < 0)
            return QString();
        const qsizetype end =
            msg.textId == 10588 ? t.lastIndexOf(QStringLiteral("\r\nBitte korrigieren")) : t.size() - 2;
        return t.mid(start + 5, end - start - 5);
    }

    // Runs the check on each case, the game reloaded before each: the body of the message it shows ("" when
    // none) and its result.
    using Check = Validation::Message (*)(cMatch&, const Validation::Switches&);
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString body;
    };
    void RunCases(Check check, const QList<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Reload();
            c.arrange();
            const Validation::Message msg = check(M(), sw);
            EXPECT_EQ(BodyOf(msg), c.body);
            EXPECT_EQ(msg.passed, c.body.isEmpty());
            EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        }
    }

    Validation::Switches sw;

private:
    Vellacor_lib::CodeDictionary mSavedPositions;
    Vellacor_lib::CodeDictionary mSavedLinePositions;
    QString mSavedLeagues;
};
