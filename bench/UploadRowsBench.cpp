// The twelve row builders of the upload page for the benchmarks' game of the season-size demo (two rosters
// of 25, 60 events) with 200 game-time rows added, the shipped templates in the transfer folder. Goal
// (median): under 25 ms for all twelve together. And the whole upload page (SendMatchData) for the same
// game, its game-time rows sent by hand, the page written and the browser start recorded by the seam: under
// 50 ms (median).
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_db.h"
#include "db/cDB.h"
#include "demogen/BenchGame.h"
#include "demogen/DemoGen.h"
#include "exchange/Transfer_lib.h"
#include "exchange/Transfer_lib_rows.h"
#include "exchange/Transfer_lib_templates.h"
#include "exchange/Vellacor_lib_games.h"
#include "model/cMatch.h"
#include "model/cTeam.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class UploadBenchDb {
public:
    UploadBenchDb() {
        DemoGen::Generate(m_dir.path(), DemoGen::Size::Season, 1);
        m_game = DemoGen::PrepareBenchGame(m_dir.path()).nr;
        ResetCurrentMatch();
        ResetTeams();
        ReleaseDB();
        qputenv("VELLACOR_HOME", m_dir.path().toLocal8Bit());
        QDir::setCurrent(m_dir.path());
        Vellacor_lib::OpenDB();
        for (int i = 0; i < 200; ++i)
            DB().ExeSQL(
                QStringLiteral("INSERT INTO tbSpielZeit (Spiel, ZeitTyp, Zeit, Periode, RealZeitUTC, Status, "
                               "AktionsTyp, UniqueID) VALUES (%1, %2, %3, 1, '2027-03-10 19:%4:%5', 1, 1, "
                               "'00000000-0000-4000-8000-%6')")
                    .arg(m_game)
                    .arg(1 + i % 4)
                    .arg(i * 10)
                    .arg(i / 60, 2, 10, QLatin1Char('0'))
                    .arg(i % 60, 2, 10, QLatin1Char('0'))
                    .arg(i, 12, 10, QLatin1Char('0')));
        Transfer_lib::InstallTemplates();
        CurrentMatch().Init(m_game);
        HeimTeam().InitTeamPlayers(CurrentMatch());
        GastTeam().InitTeamPlayers(CurrentMatch());
    }

private:
    QTemporaryDir m_dir;
    int m_game = 0;
};

void AllTwelveRowBuilders(benchmark::State& state) {
    static UploadBenchDb db;
    qint64 bytes = 0;
    for (auto _ : state) {
        using namespace Transfer_lib;
        QString scoreLine;
        QString page = GetMatchText() + GetGoalText(false, &scoreLine) + GetGoalText(true) +
                       GetPenaltyText() + GetGoalieText() + GetGameTimeText() + GetPlayerText(true) +
                       GetPlayerText(false) + GetPlayerMarkText(true) + GetPlayerMarkText(false) +
                       GetNewPlayer() + GetEligibilityText();
        for (bool home : {true, false})
            page += GetSoGText(home) + GetPenaltyShotText(home) + GetProtestText(home);
        bytes = page.size();
        benchmark::DoNotOptimize(page);
    }
    state.counters["pageChars"] = double(bytes);
}
BENCHMARK(AllTwelveRowBuilders)->Unit(benchmark::kMillisecond);

void SendMatchDataPage(benchmark::State& state) {
    static UploadBenchDb db;
    Vellacor_lib::GetOptions();
    Vellacor_lib::VellacorDomain = QStringLiteral("http://127.0.0.1:9/");
    Vellacor_lib::GameTimeEnabled = true;
    Vellacor_lib::GameTimeTransfer = Vellacor_lib::GameTimeTransferManual;
    Vellacor_lib::PlayerPermissionsReliable = true;
    MsgBoxService::setTestMode(true);
    DesktopService::setTestMode(true);
    LogFile().Name = QStringLiteral("vellacor.log");
    // The page sends the log's tail; the program's log exists from its start.
    LogWrite(QStringLiteral("UploadRowsBench"));
    for (auto _ : state)
        if (!Transfer_lib::SendMatchData())
            state.SkipWithError("the page was not written");
    state.counters["browserStarts"] = double(DesktopService::openedUrls().size());
    state.counters["prompts"] = double(MsgBoxService::shownPrompts().size());
    Vellacor_lib::GameTimeEnabled = false;
    Vellacor_lib::GameTimeTransfer = 0;
    Vellacor_lib::VellacorDomain.clear();
}
BENCHMARK(SendMatchDataPage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
