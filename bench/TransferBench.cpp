// The live transfer under load, against the stand-in server on 127.0.0.1. Goals (medians, Release): 1000
// queued records sent, each answer's state written to the database, under 5 s in all, with a 1000 ms tick
// (the clock's GameTime timer) never more than 250 ms late meanwhile (counter maxTickLateMs); a backlog of
// 1000 records that piled up during an outage (the service answered 503) sent once the outage ends, from the
// first try after it to the last record stored, under 4 s; a run with nothing to send, under 1 ms.
#include "BenchDb.h"
#include "clock/GameTimeSender.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "db/cDB.h"
#include "events/cGameTimes.h"
#include "fedserver/FedEndpoints.h"
#include "fedserver/FedServer.h"
#include "model/cMatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr qint32 kMatch = 1;

fedserver::FedServer* server = nullptr;

// A log of n records in the table; sent ones carry a stamp.
std::shared_ptr<cGameTimes> makeLog(int n, bool sent) {
    DB().ExeSQL(QStringLiteral("DELETE * FROM tbSpielZeit"));
    auto log = std::make_shared<cGameTimes>();
    const QDateTime start(QDate(2027, 3, 10), QTime(20, 0));
    for (int i = 0; i < n; ++i)
        log->Add(qint16(i + 1), GameTimeStart, qint16(i % 2000), 1, start.addSecs(i), 1, sent ? 1 : 0,
                 sent ? QStringLiteral("2027-03-10 19:00:00") : cGameTime::ZeroDateText(), false,
                 GameActionStartStopp, 0,
                 QStringLiteral("00000000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0')));
    log->Save(kMatch);
    // Saving marks the records for sending; the sent ones are sent again afterwards.
    if (sent)
        for (const auto& gt : log->NewEnum())
            gt->SetIsTransfered();
    CurrentMatch().setSpielzeiten(log);
    return log;
}

// A fresh log of 1000 records to send, made with the timing paused (it stays paused).
void FreshLog(benchmark::State& state, GameClock& clock) {
    state.PauseTiming();
    clock.moGameTimes = makeLog(1000, false);
}

// With the timing paused: every record of the clock's log went out.
void CheckAllSent(benchmark::State& state, const GameClock& clock) {
    if (!clock.moGameTimes->GetUntransfered().isEmpty())
        state.SkipWithError("records left unsent");
}

// One run to its end; false when none started.
bool RunToTheEnd(GameTimeSender& sender) {
    QEventLoop loop;
    QObject::connect(&sender, &GameTimeSender::runFinished, &loop, &QEventLoop::quit);
    if (!sender.TransferAllUntransfered())
        return false;
    loop.exec();
    return true;
}

void SendThousandQueued(benchmark::State& state) {
    GameClock clock;
    GameTimeSender sender(clock);
    double maxLate = 0;
    for (auto _ : state) {
        FreshLog(state, clock);
        state.ResumeTiming();
        QElapsedTimer since;
        since.start();
        qint64 due = 1000;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, [&]() {
            maxLate = std::max(maxLate, double(since.elapsed() - due));
            due += 1000;
        });
        tick.start(1000);
        RunToTheEnd(sender);
        state.PauseTiming();
        CheckAllSent(state, clock);
        state.ResumeTiming();
    }
    state.counters["maxTickLateMs"] = maxLate;
}

void BacklogAfterAnOutage(benchmark::State& state) {
    GameClock clock;
    GameTimeSender sender(clock);
    qint64 posts = 0;
    for (auto _ : state) {
        FreshLog(state, clock);
        server->gameTimes().clear();
        server->gameTimes().setAnswer({503, QByteArray("Service Unavailable"), 0});
        // The outage: one try, nothing stamped; then the service is back and the wait is over.
        TestClock::set(QDateTime(QDate(2027, 3, 10), QTime(20, 30)));
        if (!RunToTheEnd(sender) || sender.Outages() != 1)
            state.SkipWithError("the outage was not seen");
        server->gameTimes().setAnswer({});
        TestClock::advance(60);
        state.ResumeTiming();
        RunToTheEnd(sender);
        state.PauseTiming();
        CheckAllSent(state, clock);
        posts = qint64(server->gameTimes().posts().size());
        TestClock::reset();
        state.ResumeTiming();
    }
    // 1001: the one try during the outage and each record once after it.
    state.counters["posts"] = double(posts);
}

void RunWithNothingToSend(benchmark::State& state) {
    GameClock clock;
    GameTimeSender sender(clock);
    clock.moGameTimes = makeLog(int(state.range(0)), true);
    for (auto _ : state)
        if (sender.TransferAllUntransfered())
            state.SkipWithError("a run started");
}

// One long iteration, in milliseconds, three times.
void OnceThreeTimes(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
}

BENCHMARK(SendThousandQueued)->Apply(OnceThreeTimes);
BENCHMARK(BacklogAfterAnOutage)->Apply(OnceThreeTimes);
BENCHMARK(RunWithNothingToSend)
    ->Arg(300)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // TMPDIR chooses the database's disk (each answer's write is synced to it).
    QTemporaryDir home;
    if (!OpenBenchDb(home.path()))
        return 1;
    fedserver::FedServer stand;
    if (!stand.start())
        return 1;
    server = &stand;
    using namespace Vellacor_lib;
    GameTimeEnabled = true;
    GameTimeTransfer = GameTimeTransferAutomatic;
    GameTimeInputType = GameTimeInputStartStop;
    AutoTransferFormat = QStringLiteral("XML");
    AutoTransferTimeout = 10;
    AutoTransferInterval = 5;
    AutoTransferUrl = stand.baseUrl() + fedserver::kGameTimePath;
    OpenGame.AppState = 5;
    CurrentMatch().setNr(kMatch);
    CurrentMatch().setSaison(2027);
    CurrentMatch().setLeitzahl(QStringLiteral("10001"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
