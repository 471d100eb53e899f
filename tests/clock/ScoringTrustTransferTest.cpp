// The live transfer rides out outages and delivers each record once: an outage of any form (5xx, 408, 429, no
// answer, a time-out) re-posts nothing and stamps nothing until it ends, the tries wait longer each time, a
// refusal stays that record's and waits too, and a sender killed between the service's acceptance and its
// state write leaves each record stored once on the stand-in server. The log lives in a real tbSpielZeit.
#include "clock/GameTimeSenderFixture.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "events/GameTimeDb.h"
#include "fedserver/FedEndpoints.h"
#include "fedserver/FedServer.h"
#include "support/GameTimeService.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <atomic>

using namespace Vellacor_lib;
using fedserver::FedReply;
using fedserver::FedRequest;
using fedserver::FedServer;
using fedserver::GameTimeAnswer;
using fedserver::GameTimePost;

namespace {

constexpr qint32 kInterval = 5;
// The environment of a sender process started by a test: its database folder and the service's address.
constexpr const char* kSenderDbEnv = "VELLACOR_TEST_SENDER_DB";
constexpr const char* kSenderUrlEnv = "VELLACOR_TEST_SENDER_URL";

class ScoringTrustTransferTest : public GameTimeSenderFixture {
protected:
    void SetUp() override {
        GameTimeSenderFixture::SetUp();
        if (IsSkipped())
            return;
        AutoTransferInterval = kInterval;
        const QByteArray childDb = qgetenv(kSenderDbEnv);
        if (!childDb.isEmpty()) {
            // A sender process: the parent test's database and service.
            ReleaseDB();
            DB().sPathToDB = QString::fromLocal8Bit(childDb);
            DB().sDBName = QStringLiteral("Vellacor.db");
            ASSERT_EQ(DB().Connect(), 0);
        } else {
            ASSERT_TRUE(server.start()) << server.lastError().toStdString();
        }
        SendGameTimesTo(server);
        if (!childDb.isEmpty())
            AutoTransferUrl = QString::fromLocal8Bit(qgetenv(kSenderUrlEnv));
        newSender(true);
        TestClock::set(local(2024, 10, 5, 20, 0));
    }

    // Writes records first..last (real time n minutes after 20:00) and saves the log.
    void write(int first, int last) {
        for (int n = first; n <= last; ++n) {
            Entry e;
            e.typ = GameTimeStart;
            e.zeit = qint16(100 + n);
            e.action = GameActionStartStopp;
            e.real = local(2024, 10, 5, 20, 0).addSecs(60 * n);
            e.id = guid(n);
            add(*log, e);
        }
        log->Save(kMatch);
    }
    qsizetype posts() { return qsizetype(server.gameTimes().posts().size()); }
    // LastUpdate|Transfered of every stored record, oldest first.
    static QStringList storedStates() {
        return query(
            QStringLiteral("SELECT LastUpdate, Transfered FROM tbSpielZeit WHERE Spiel = %1 ORDER BY "
                           "RealZeitUTC")
                .arg(kMatch));
    }
    // Every record stored on the service exactly once, with the stamp that the client stored.
    void expectEachStoredOnce(int first, int last) {
        for (int n = first; n <= last; ++n) {
            EXPECT_EQ(server.gameTimes().history(guid(n)).size(), 1) << n;
            const auto gt = log->Find(guid(n));
            ASSERT_TRUE(gt) << n;
            EXPECT_TRUE(gt->IsTransfered()) << n;
        }
    }
};

TEST_F(ScoringTrustTransferTest, OutageRulesAndTheGrowingWait) {
    const struct {
        int status;
        bool outage;
    } statuses[] = {{500, true}, {502, true},  {503, true},  {504, true},  {599, true}, {408, true},
                    {429, true}, {400, false}, {404, false}, {409, false}, {200, false}};
    for (const auto& s : statuses)
        EXPECT_EQ(GameTimeSender::IsOutageStatus(s.status), s.outage) << s.status;
    const struct {
        int failures;
        qint32 interval;
        qint64 waitMs;
    } waits[] = {{1, 5, 5000},   {2, 5, 10000},  {3, 5, 20000},  {4, 5, 40000}, {5, 5, 60000},
                 {40, 5, 60000}, {1, 90, 90000}, {3, 90, 90000}, {1, 0, 1000},  {2, 25, 50000}};
    for (const auto& w : waits)
        EXPECT_EQ(GameTimeSender::RetryWaitMs(w.failures, w.interval), w.waitMs)
            << w.failures << " " << w.interval;
}

TEST_F(ScoringTrustTransferTest, AnOutageOfAnyFormRePostsNothingUntilItEndsAndLosesNothing) {
    const struct {
        const char* what;
        GameTimeAnswer answer; // status 0: the server is down
        bool handledAnyway;    // the service stores the message although the client gave up on it
    } outages[] = {
        {"503", {503, QByteArray("Service Unavailable"), 0}, false},
        {"502", {502, QByteArray("<html>Bad Gateway</html>"), 0}, false},
        {"504", {504, QByteArray(), 0}, false},
        {"500", {500, QByteArray("Server Error"), 0}, false},
        {"408", {408, QByteArray("Request Timeout"), 0}, false},
        {"429", {429, QByteArray("Too Many Requests"), 0}, false},
        {"no answer", {0, std::nullopt, 0}, false},
        {"time-out", {200, std::nullopt, 2500}, true},
    };
    const quint16 port = server.port();
    int next = 1;
    for (const auto& o : outages) {
        server.gameTimes().clear();
        MsgBoxService::clear();
        const int first = next;
        next += 20;
        write(first, next - 1);
        const QStringList before = storedStates();
        if (o.answer.status == 0)
            server.stop();
        else
            server.gameTimes().setAnswer(o.answer);
        if (o.handledAnyway)
            AutoTransferTimeout = 1;

        // Each try posts one record, stamps none, and the next waits twice as long, up to a minute.
        const qint64 waits[] = {5, 10, 20, 40, 60, 60};
        qsizetype expectedPosts = 0;
        for (qint64 wait : waits) {
            ASSERT_TRUE(run()) << o.what;
            if (o.answer.status != 0)
                EXPECT_EQ(posts(), ++expectedPosts) << o.what << ": one POST per try";
            EXPECT_EQ(storedStates(), before) << o.what << ": nothing stamped";
            EXPECT_TRUE(clock.presenter().view().transferText.endsWith(QLatin1String(" - Error!"))) << o.what;
            TestClock::advance(wait - 1);
            sender->TransferTime_Timer();
            EXPECT_FALSE(sender->IsRunning()) << o.what << ": a tick before the wait of " << wait << " s";
            EXPECT_FALSE(run()) << o.what << ": a try before the wait of " << wait << " s is over";
            TestClock::advance(1);
        }
        ASSERT_EQ(MsgBoxService::shown().size(), 1) << o.what << ": one box for the whole outage";
        EXPECT_EQ(MsgBoxService::shown().first().title, LoadResString(2836));
        EXPECT_TRUE(MsgBoxService::shown().first().prompt.contains(QLatin1String("*** Error ("))) << o.what;

        // The outage ends: the backlog goes once, oldest first, and the wait is the interval again.
        if (o.answer.status == 0) {
            ASSERT_TRUE(server.start(port)) << server.lastError().toStdString();
        }
        server.gameTimes().setAnswer({});
        AutoTransferTimeout = 5;
        ASSERT_TRUE(run()) << o.what;
        EXPECT_TRUE(log->GetUntransfered().isEmpty()) << o.what;
        EXPECT_EQ(sender->Outages(), 0) << o.what;
        expectEachStoredOnce(first, next - 1);
        QStringList order = server.gameTimes().acceptedOrder();
        QStringList expected;
        for (int n = first; n < next; ++n)
            expected << guid(n);
        EXPECT_EQ(order, expected) << o.what;
        if (o.handledAnyway) {
            const auto all = server.gameTimes().posts();
            EXPECT_TRUE(std::any_of(all.cbegin(), all.cend(), [](const GameTimePost& p) { return p.repeat; }))
                << "the record handled after its time-out came again and was taken as the same";
        }
        EXPECT_EQ(MsgBoxService::shown().size(), 1) << o.what;
    }

    // A later outage shows its box again, and its first wait is the interval.
    write(next, next);
    server.gameTimes().setAnswer({503, QByteArray("down"), 0});
    ASSERT_TRUE(run());
    EXPECT_EQ(MsgBoxService::shown().size(), 2);
    TestClock::advance(kInterval);
    EXPECT_TRUE(run());
}

TEST_F(ScoringTrustTransferTest, ARefusalIsThatRecordsAndIsRetriedWithTheGrowingWait) {
    write(1, 3);
    server.gameTimes().refuseNext(1, {400, QByteArray("ERROR bad record"), 0});
    ASSERT_TRUE(run());
    const auto refused = log->Find(guid(1));
    EXPECT_EQ(refused->LastUpdate(), QStringLiteral("*** Error (ERROR bad record)"));
    EXPECT_TRUE(log->Find(guid(2))->IsTransfered()) << "the run goes on after a refusal";
    EXPECT_TRUE(log->Find(guid(3))->IsTransfered());
    ASSERT_EQ(MsgBoxService::shown().size(), 1);
    EXPECT_EQ(posts(), 3);

    // Not on every run: after 5 s, then 10 s.
    EXPECT_FALSE(run()) << "the refused record waits";
    TestClock::advance(kInterval);
    server.gameTimes().refuseNext(1, {400, QByteArray("ERROR bad record"), 0});
    ASSERT_TRUE(run());
    EXPECT_EQ(posts(), 4);
    EXPECT_EQ(MsgBoxService::shown().size(), 1) << "the same refusal shows no second box";
    TestClock::advance(2 * kInterval - 1);
    EXPECT_FALSE(run()) << "the second wait is twice the first";

    // An edit of the refused record sends it at once, without waiting for its retry.
    refused->setZeit(999);
    log->Save(kMatch);
    ASSERT_TRUE(run());
    EXPECT_TRUE(refused->IsTransfered());
    EXPECT_EQ(server.gameTimes().history(guid(1)).size(), 1);
    EXPECT_EQ(MsgBoxService::shown().size(), 1);

    // A real outage later still shows its box, and stamps nothing.
    write(4, 4);
    server.gameTimes().setAnswer({503, QByteArray("down"), 0});
    ASSERT_TRUE(run());
    EXPECT_EQ(MsgBoxService::shown().size(), 2);
    EXPECT_EQ(log->Find(guid(4))->LastUpdate(), cGameTime::ZeroDateText());
}

// Runs in a process of its own, started by the test below: sends the log of the parent's database until
// nothing is left, unless the parent kills it first.
TEST_F(ScoringTrustTransferTest, DISABLED_SenderProcess) {
    if (qEnvironmentVariableIsEmpty(kSenderDbEnv))
        GTEST_SKIP() << "started by AKillBetweenAcceptanceAndStateWriteStoresEachRecordOnce";
    TestClock::reset();
    while (run())
        ;
    EXPECT_TRUE(log->GetUntransfered().isEmpty());
}

TEST_F(ScoringTrustTransferTest, AKillBetweenAcceptanceAndStateWriteStoresEachRecordOnce) {
    constexpr int kRecords = 12;
    write(1, kRecords);
    // The service holds back its answer to these posts (counted from 1): the sender is killed while it waits,
    // after the service has taken the record and before the sender has stored that it did. The repeats are
    // held again (posts 3 and 4), so that a repeat's answer is lost too.
    const QSet<int> held{2, 3, 4, 7, 11, 12};
    std::atomic<int> count{0};
    std::atomic<int> heldCount{0};
    server.addHandler("POST", fedserver::kGameTimePath, [&](const FedRequest& request) {
        FedReply reply = server.gameTimes().handle(request);
        if (held.contains(++count)) {
            reply.delayMs = 120000;
            ++heldCount;
        }
        return reply;
    });
    // The parent's log is not used meanwhile: it is read again from the table at the end.
    sender.reset();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kSenderDbEnv), home());
    env.insert(QString::fromLatin1(kSenderUrlEnv), AutoTransferUrl);
    // The child keeps the run's sanitizer options (under the shuffled run's faked clock, the preloaded clock
    // library comes first) and reports no leaks.
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("detect_leaks=0"));
    int kills = 0;
    bool finished = false;
    for (int start = 0; start < 20 && !finished; ++start) {
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=ScoringTrustTransferTest.DISABLED_SenderProcess"),
                     QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(child.waitForStarted(20000));
        const int heldBefore = heldCount;
        ASSERT_TRUE(QTest::qWaitFor(
            [&]() { return heldCount > heldBefore || child.state() == QProcess::NotRunning; }, 120000))
            << "the sender neither ended nor was held";
        if (heldCount > heldBefore) {
            child.kill();
            ASSERT_TRUE(child.waitForFinished(20000));
            ++kills;
        } else {
            ASSERT_EQ(child.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
            finished = true;
        }
    }
    ASSERT_TRUE(finished);
    EXPECT_EQ(kills, held.size());

    log = std::make_shared<cGameTimes>();
    log->Load(kMatch);
    expectEachStoredOnce(1, kRecords);
    const auto all = server.gameTimes().posts();
    const auto repeats =
        std::count_if(all.cbegin(), all.cend(), [](const GameTimePost& p) { return p.repeat; });
    EXPECT_EQ(repeats, held.size()) << "each killed sender's record came again";
    // A repeat is answered as the first: the stamp the client stored is the one of the stored version.
    for (const GameTimePost& p : all) {
        if (!p.repeat)
            continue;
        const auto gt = log->Find(p.value(QStringLiteral("UniqueID")));
        ASSERT_TRUE(gt);
        EXPECT_EQ(GameTimeSender::StampOfReply(QString::fromLatin1(p.answerBody)), gt->LastUpdate());
    }
}

} // namespace
