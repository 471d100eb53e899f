// The validation run of the save chain (CheckDatas) over a full game of the season-size demo database, closed
// after a shoot-out: two rosters of 25, 60 events (9 goals, 4 goalie changes, 37 penalties, 10 penalty-shot
// attempts), a shots-on-goal row for every skater, plus/minus players on every goal, countdown time entry.
// Every check passes, so every check runs; a box would be answered by the seam. Goal: under 20 ms (median).
#include "core/Seams.h"
#include "db/Vellacor_lib_db.h"
#include "db/cDB.h"
#include "demogen/DemoGen.h"
#include "events/cFouls.h"
#include "events/cGoalies.h"
#include "events/cGoals.h"
#include "events/cPenaltyShots.h"
#include "events/cPenaltys.h"
#include "events/cSoGX.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/cMatch.h"
#include "model/cPlayers.h"
#include "model/cSRs.h"
#include "model/cStates.h"
#include "model/cTeam.h"
#include "ui/main/Validation.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int RosterSize = 25;
constexpr int Penalties = 37;

// The demo season with its database open while the benchmark runs; the database open before is opened
// again afterwards.
class ValidationHome {
public:
    ValidationHome() : mPrevious(qgetenv("VELLACOR_HOME")) {
        static QTemporaryDir dir;
        static const bool generated = (DemoGen::Generate(dir.path(), DemoGen::Size::Season, 35), true);
        (void)generated;
        Open(dir.path().toLocal8Bit());
    }
    ~ValidationHome() {
        if (!mPrevious.isEmpty())
            Open(mPrevious);
    }
    ValidationHome(const ValidationHome&) = delete;
    ValidationHome& operator=(const ValidationHome&) = delete;

private:
    static void Open(const QByteArray& home) {
        qputenv("VELLACOR_HOME", home);
        ResetCurrentMatch();
        ResetTeams();
        ResetOfficialList();
        ReleaseDB();
        Vellacor_lib::OpenDB();
    }
    QByteArray mPrevious;
};

// The first game whose line-ups hold at least 18 players and whose rosters at least 25 on each side.
qint32 GameWithFullLineUps() {
    const QString side =
        QStringLiteral("(SELECT COUNT(*) FROM tbSpiel_Spieler WHERE Spiel = s.Nr AND Team %1) >= 18 "
                       "AND (SELECT COUNT(*) FROM tbTeam_Spieler WHERE Team = s.%2) >= %3");
    qint32 game = 0;
    qint16 h = DB().NewRecordset(QStringLiteral("SELECT s.Nr FROM tbSpiel s WHERE ") +
                                 side.arg(QStringLiteral("<> 0"), QStringLiteral("Heim")).arg(RosterSize) +
                                 QStringLiteral(" AND ") +
                                 side.arg(QStringLiteral("= 0"), QStringLiteral("Gast")).arg(RosterSize) +
                                 QStringLiteral(" ORDER BY s.Nr"));
    if (h >= 0 && !DB().Eof(h))
        game = DB().GetField(h, QStringLiteral("Nr")).toInt();
    DB().DelRecordset(h);
    return game;
}

struct Side {
    QList<qint32> goalies;
    QList<qint32> skaters;
};

// Makes the side's line-up complete (jersey number and position of every playing player, all of them
// playing in the roster too), cuts the roster to 25 keeping the line-up, and gives its two goalies and its
// skaters.
Side PrepareSide(cPlayers& side, cPlayers& roster) {
    Side s;
    qint16 jersey = 0;
    for (const auto& p : side.NewEnum()) {
        if (!p->Spielt())
            continue;
        ++jersey;
        if (p->SpielerNr() == 0)
            p->setSpielerNr(jersey);
        if (s.goalies.size() < 2 && (p->Position() == 1 || jersey > 16))
            p->setPosition(1);
        else if (p->Position() == 0 || p->Position() == 1)
            p->setPosition(3);
        (p->Position() == 1 ? s.goalies : s.skaters).append(p->LizenzNr());
        const qint16 i = roster.GetIndex(p->LizenzNr());
        if (i > 0)
            roster.Item(i)->setSpielt(true);
    }
    for (qint32 i = roster.Count(); i >= 1 && roster.Count() > RosterSize; --i)
        if (!roster.Item(i)->Spielt())
            roster.Remove(i);
    return s;
}

// One goal: scorer and assists from the skaters at k, the plus players with the own goalie, the minus
// players with the other goalie.
void AddGoal(cGoals& goals, bool home, qint16 time, const Side& own, const Side& other, int k) {
    const auto sk = [](const Side& s, int i) { return s.skaters[i % s.skaters.size()]; };
    const qint32 ownGoalie = own.goalies[time < 3000 ? 0 : 1];
    const qint32 otherGoalie = other.goalies[time < 3000 ? 0 : 1];
    goals.Add(900, time, sk(own, k), sk(own, k + 1), sk(own, k + 2), home, sk(own, k), sk(own, k + 1),
              sk(own, k + 2), sk(own, k + 3), ownGoalie, 0, otherGoalie, sk(other, k), sk(other, k + 1),
              sk(other, k + 2), sk(other, k + 3), 0, 0);
}

// The open match as a valid game closed after a shoot-out that home won.
void PrepareGame(cMatch& m, Validation::Switches& sw) {
    m.setStatus(12);
    m.setRegulaerePerioden(3);
    m.setDauerDrittel(2000);
    m.setAnzahlOvertimes(1);
    m.setDauerOvertime(500);
    m.setDauerOvertime2(0);
    m.setOvertimes(1);
    m.setEnde(m.Anfang().addSecs(9000));
    m.setZuschauer(2500);
    m.setSchiedsrichter(OfficialList().Item(1)->Nr);
    m.setPunktrichterName(QStringLiteral("Punktrichter"));
    m.setTorrichter2Name(QStringLiteral("Tel. Punktrichter"));
    const Side home = PrepareSide(*m.HeimSpieler(), *HeimTeam().Spieler());
    const Side guest = PrepareSide(*m.GastSpieler(), *GastTeam().Spieler());
    m.setHeimCaptain(home.skaters[0]);
    m.setHeimAssistent1(home.skaters[1]);
    m.setHeimAssistent2(home.skaters[2]);
    m.setHeimKeyplayer(home.skaters[3]);
    m.setGastCaptain(guest.skaters[0]);
    m.setGastAssistent1(guest.skaters[1]);
    m.setGastAssistent2(guest.skaters[2]);
    m.setGastKeyplayer(guest.skaters[3]);

    for (const bool isHome : {true, false}) {
        const Side& own = isHome ? home : guest;
        const Side& other = isHome ? guest : home;
        const auto goalies = isHome ? m.HeimTorhueter() : m.GastTorhueter();
        goalies->RemoveAll();
        goalies->Add(900, 0, own.goalies[0], isHome);
        goalies->Add(900, 3000, own.goalies[1], isHome);
        const auto goals = isHome ? m.HeimTore() : m.GastTore();
        goals->RemoveAll();
        const QList<qint16> times =
            isHome ? QList<qint16>{300, 1500, 2700, 4800} : QList<qint16>{900, 2200, 3600, 5500};
        for (int i = 0; i < times.size(); ++i)
            AddGoal(*goals, isHome, times[i], own, other, 3 * i);
        const auto sog = isHome ? m.HeimSoG() : m.GastSoG();
        sog->RemoveAll();
        for (int k = 0; k < own.skaters.size(); ++k)
            sog->Add(900, isHome, own.skaters[k], qint16(k % 3), 1, qint16(k % 2), 0, 0,
                     qint16(k % 3 + 1 + k % 2), other.goalies[0]);
    }
    // The deciding shoot-out goal at the game's end names nobody.
    m.HeimTore()->Add(900, 6500, 0, 0, 0, true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

    cFouls fouls;
    quint8 foul = 0;
    for (const auto& f : fouls.NewEnum())
        if (!fouls.IsTeamPenalty(quint8(f->Nr())) && f->Nr() > 0 && f->Nr() < 256 && foul == 0)
            foul = quint8(f->Nr());
    m.HeimStrafen()->RemoveAll();
    m.GastStrafen()->RemoveAll();
    for (int i = 0; i < Penalties; ++i) {
        const bool isHome = i % 2 == 0;
        const Side& s = isHome ? home : guest;
        const qint16 time = qint16(100 + 150 * i);
        (isHome ? m.HeimStrafen() : m.GastStrafen())
            ->Add(900, s.skaters[i % s.skaters.size()], foul, 2, time, time, qint16(time + 200),
                  isHome ? -1 : 0);
    }

    // Home scores four of five, the guest three: decided by the tenth attempt.
    m.HeimPenaltyShots()->RemoveAll();
    m.GastPenaltyShots()->RemoveAll();
    const bool scored[10] = {true, true, true, true, true, true, true, false, false, false};
    for (int i = 0; i < 10; ++i) {
        const bool isHome = i % 2 == 0;
        const Side& s = isHome ? home : guest;
        (isHome ? m.HeimPenaltyShots() : m.GastPenaltyShots())
            ->Add(900, isHome, s.skaters[i / 2], 0, scored[i], i + 1);
    }

    sw.verifyData = true;
    sw.transfer = true;
    sw.withPlusMinusAndSog = true;
    sw.timeEntryMode = 2;
    Vellacor_lib::SetGameEndTimes(sw.regularEnd, sw.overtimeEnd, sw.gameEnd);
}

void CheckDatasFullGame(benchmark::State& state) {
    const ValidationHome home;
    const qint32 game = GameWithFullLineUps();
    // Loaded as a game still open, so that the rosters come with the line-ups; closed in memory afterwards.
    DB().ExeSQL(QStringLiteral("UPDATE tbSpiel SET Status = 5 WHERE Nr = %1").arg(game));
    CurrentMatch().Init(game);
    HeimTeam().InitTeamPlayers(CurrentMatch());
    GastTeam().InitTeamPlayers(CurrentMatch());
    cMatch& m = CurrentMatch();
    Validation::Switches sw;
    PrepareGame(m, sw);
    // With argument 1 the window keeps its own foul catalogue and status list; with 0 the checks read them.
    const cFouls fouls;
    const cStates states;
    if (state.range(0) == 1) {
        sw.fouls = &fouls;
        sw.states = &states;
    }
    int tabsSelected = 0;
    const Validation::SelectTab selectTab = [&tabsSelected](int) { ++tabsSelected; };

    MsgBoxService::clear();
    if (!Validation::CheckDatas(true, m, sw, selectTab) || !MsgBoxService::shown().isEmpty()) {
        const QString shown = MsgBoxService::shown().isEmpty() ? QString() : MsgBoxService::shown()[0].prompt;
        state.SkipWithError(("the game does not pass: " + shown).toStdString().c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Validation::CheckDatas(true, m, sw, selectTab));
    state.counters["rosters"] = HeimTeam().Spieler()->Count() + GastTeam().Spieler()->Count();
    state.counters["events"] = m.HeimTore()->Count(true) + m.GastTore()->Count(true) +
                               m.HeimTorhueter()->Count() + m.GastTorhueter()->Count() +
                               m.HeimStrafen()->Count() + m.GastStrafen()->Count() +
                               m.HeimPenaltyShots()->Count() + m.GastPenaltyShots()->Count();
    state.counters["sog_rows"] = m.HeimSoG()->Count() + m.GastSoG()->Count();
    state.counters["boxes"] = MsgBoxService::shown().size() + tabsSelected;
}

BENCHMARK(CheckDatasFullGame)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
