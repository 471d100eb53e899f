// The live transfer of the game-time log against the stand-in server in-process on a free port: the exact
// message, the reply rule, the switch, the runs one POST at a time, failures and outages, and a record
// changed or deleted while it is under way. The log lives in a real tbSpielZeit.
#include "clock/GameTimeSenderFixture.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "events/GameTimeDb.h"
#include "fedserver/FedEndpoints.h"
#include "fedserver/FedServer.h"
#include "support/GameTimeService.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <limits>

using namespace Vellacor_lib;
using fedserver::FedServer;
using fedserver::GameTimeAnswer;
using fedserver::GameTimePost;

namespace {

// Fixture for live transfers: each test starts with the fixture's server running on a free port, a
// transfer URL that carries a username query, and a fresh sender.
class GameTimeTransferTest : public GameTimeSenderFixture {
protected:
    void SetUp() override {
        GameTimeSenderFixture::SetUp();
        // The base SetUp may skip the test, and then nothing may be started.
        if (IsSkipped())
            return;
        // A server that cannot start ends SetUp here, and its last error is printed with the
        // failure.
        ASSERT_TRUE(server.start()) << server.lastError().toStdString();
        SendGameTimesTo(server);
        // The query goes onto the URL that SendGameTimesTo set, so it has to come after that call.
        AutoTransferUrl += QStringLiteral("?username=scorer");
        // The sender is created last, after the URL and the other settings are final.
        newSender(false);
    }

    // Adds a record n (its real time n minutes after 20:00 on 5 October 2024) and saves the log, as the
    // clock does.
    cGameTimes::Ptr write(int n, quint8 typ = GameTimeStart, qint16 zeit = 100) {
        Entry e;
        e.typ = typ;
        e.zeit = zeit;
        // Incidents carry the highlight action, and every other type carries start/stop.
        e.action = typ == GameTimeIncident ? GameActionHighlight : GameActionStartStopp;
        // For example, n = 3 gives 20:03 local time, so a record's real time, and with it the
        // order of a run, follows n and not the order of the write calls.
        e.real = local(2024, 10, 5, 20, 0).addSecs(60 * n);
        // Each id comes from n, so tests can find a record again by guid(n).
        e.id = guid(n);
        const auto gt = add(*log, e);
        // Saving at once puts the row in tbSpielZeit, where storedStamp and a sender built from
        // the table can see it.
        log->Save(kMatch);
        return gt;
    }

    // The UniqueID of each POST the server holds, in the order it holds them, with repeats kept.
    QStringList postedIds() {
        QStringList ids;
        for (const GameTimePost& p : server.gameTimes().posts())
            ids << p.value(QStringLiteral("UniqueID"));
        return ids;
    }
    // The stored LastUpdate of a record.
    static QString storedStamp(const QString& id) {
        // Each row comes back as one string of the three columns joined by '|', as the expected
        // values such as stamp + "|1|0" show.
        const QStringList r =
            query(QStringLiteral(
                      "SELECT LastUpdate, Transfered, LastTransfered FROM tbSpielZeit WHERE UniqueID = '%1'")
                      .arg(id));
        // A missing record yields "(no row)" rather than an empty string, so a deleted row cannot
        // be mistaken for an empty stamp.
        return r.isEmpty() ? QStringLiteral("(no row)") : r.first();
    }
};

TEST_F(GameTimeTransferTest, ExactBodiesInSummerAndWinterTime) {
    // The expected UTC values are two hours back in October (20:12:40 gives 18:12:40) and one hour
    // back in December (09:05 gives 08:05), so both summer and winter offsets are checked.
    const struct {
        QDateTime local;
        const char* utc;
    } times[] = {{local(2024, 10, 5, 20, 12, 40), "2024-10-05T18:12:40"},
                 {local(2024, 12, 1, 9, 5, 0), "2024-12-01T08:05:00"}};
    int n = 0;
    for (const auto& t : times) {
        Entry e;
        e.typ = GameTimeStart;
        e.zeit = 1234;
        e.real = t.local;
        e.action = GameActionStartStopp;
        // The ids are guid(1) and guid(2), the same ones built into the expected UniqueID field.
        e.id = guid(++n);
        const auto gt = add(*log, e);
        const GameTimeMessage m = GameTimeSender::BuildMessage(*gt, CurrentMatch());
        // The fields come in a fixed order. In JSON, GameID, Realtime, UniqueID and Deleted are
        // quoted strings and the other fields are bare numbers. The JSON body is the "GameTime"
        // key with its object, and no outer braces.
        const QByteArray fields =
            QByteArray("<GameID>202441234</GameID><TimeType>1</TimeType><Time>1234</Time>"
                       "<Period>1</Period><Realtime>") +
            t.utc + "</Realtime><Status>1</Status><ActionType>1</ActionType><UniqueID>" + guid(n).toLatin1() +
            "</UniqueID><Deleted>False</Deleted>";
        // The XML body is the ISO-8859-1 declaration, then CRLF, then one GameTime element in the
        // namespace, with no whitespace between the fields.
        EXPECT_EQ(GameTimeSender::BuildXmlBody(m),
                  "<?xml version=\"1.0\" encoding=\"iso-8859-1\" standalone=\"yes\"?>\r\n<GameTime xmlns=\"" +
                      GameTimeXmlNamespace.toLatin1() + "\">" + fields + "</GameTime>");
        EXPECT_EQ(
            GameTimeSender::BuildJsonBody(m),
            QByteArray("\"GameTime\":{\"GameID\":\"202441234\",\"TimeType\":1,\"Time\":1234,\"Period\":1,"
                       "\"Realtime\":\"") +
                t.utc + "\",\"Status\":1,\"ActionType\":1,\"UniqueID\":\"" + guid(n).toLatin1() +
                "\",\"Deleted\":\"False\"}");
    }
    // The namespace is checked only by its scheme prefix and its file suffix.
    EXPECT_TRUE(GameTimeXmlNamespace.startsWith(QLatin1String("http://")));
    EXPECT_TRUE(GameTimeXmlNamespace.endsWith(QLatin1String("/GameTime.xsd")));

    // A heartbeat without game time, and a record to be deleted (change state 4 alone is enough).
    Entry beat;
    beat.typ = GameTimeHeartbeat;
    beat.action = GameActionHeartbeat;
    beat.real = local(2024, 10, 5, 19, 42);
    beat.id = guid(9);
    const auto hb = add(*log, beat);
    // Only the change flag csDelete is set, without setIsDeleted, and that alone makes Deleted
    // True.
    hb->SetChangedFlag(csDelete);
    const GameTimeMessage m = GameTimeSender::BuildMessage(*hb, CurrentMatch());
    // Index 2 is Time and index 8 is Deleted, following the field order GameID, TimeType, Time,
    // Period, Realtime, Status, ActionType, UniqueID, Deleted.
    EXPECT_EQ(m.at(2).value, QStringLiteral("-1"));
    EXPECT_EQ(m.at(8).value, QStringLiteral("True"));
    EXPECT_TRUE(GameTimeSender::BuildJsonBody(m).contains("\"Time\":-1,"));
    EXPECT_TRUE(GameTimeSender::BuildXmlBody(m).contains("<Time>-1</Time>"));
}

// Format names are case-sensitive: "json" and "Xml" still produce a POST, but with an empty body
// and no Content-Type, which the server flags as malformed and the record does not count as
// transferred.
TEST_F(GameTimeTransferTest, BodyHeadersAndFormatsOnTheWire) {
    const struct {
        const char* format;
        const char* contentType;
        bool accepted;
    } formats[] = {{"XML", "text/xml", true},
                   {"JSON", "application/json", true},
                   {"json", "", false},
                   {"Xml", "", false}};
    int n = 0;
    for (const auto& f : formats) {
        AutoTransferFormat = QLatin1String(f.format);
        const auto gt = write(++n);
        QByteArray type;
        // The body is built separately from the same message, so it can be compared byte for byte
        // with what arrived; the content type it writes is not used here.
        const QByteArray body = GameTimeSender::BodyFor(
            AutoTransferFormat, GameTimeSender::BuildMessage(*gt, CurrentMatch()), type);
        ASSERT_TRUE(run()) << f.format;
        ASSERT_FALSE(server.gameTimes().posts().empty()) << f.format;
        const GameTimePost post = server.gameTimes().posts().back();
        EXPECT_EQ(post.body, body) << f.format;
        EXPECT_EQ(post.header("Content-Type"), QByteArray(f.contentType)) << f.format;
        // Content-Length matches the body size, which is 0 for the refused formats.
        EXPECT_EQ(post.header("Content-Length"), QByteArray::number(body.size())) << f.format;
        // Connection is compared in lower case, so any capitalisation of keep-alive passes.
        EXPECT_EQ(post.header("Connection").toLower(), QByteArray("keep-alive")) << f.format;
        EXPECT_EQ(post.header("Cache-Control"), QByteArray("no-cache")) << f.format;
        EXPECT_EQ(post.malformed(), !f.accepted) << f.format;
        EXPECT_EQ(gt->IsTransfered(), f.accepted) << f.format;
        if (!f.accepted) {
            EXPECT_TRUE(body.isEmpty());
            // A record refused this way keeps an error stamp in place of a service time.
            EXPECT_TRUE(gt->LastUpdate().startsWith(QLatin1String("*** Error (")))
                << gt->LastUpdate().toStdString();
        }
    }
}

TEST_F(GameTimeTransferTest, ReplyRuleAndStamp) {
    const struct {
        int status;
        const char* reply;
        bool accepted;
        const char* stamp;
    } cases[] = {
        {200, "OK LastUpdate=2024-10-05T18:12:41", true, "2024-10-05 18:12:41"},
        {201, "OK; LastUpdate:2024-10-05T18:12:41 more", true, "2024-10-05 18:12:41"},
        {200, "ok LastUpdate=2024-10-05T18:12:41", false, ""},
        {200, "OK", true, ""},
        {500, "OK LastUpdate=2024-10-05T18:12:41", false, ""},
        {302, "OK LastUpdate=2024-10-05T18:12:41", false, ""},
        {200, "ERROR", false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameTimeSender::IsAccepted(c.status, QLatin1String(c.reply)), c.accepted) << c.reply;
        if (c.accepted)
            EXPECT_EQ(GameTimeSender::StampOfReply(QLatin1String(c.reply)), QLatin1String(c.stamp))
                << c.reply;
    }

    // Through the service: its stamp is stored; "ok" fails; "OK" alone leaves the record to send again.
    const auto a = write(1);
    // run() returns false when there is nothing to send, as the last check shows.
    ASSERT_TRUE(run());
    EXPECT_TRUE(a->IsTransfered());
    EXPECT_EQ(a->Transfered(), 1);
    const QString stamp = a->LastUpdate();
    EXPECT_TRUE(QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid())
        << stamp.toStdString();
    // The stored row holds the service's stamp, Transfered 1 and LastTransfered 0.
    EXPECT_EQ(storedStamp(guid(1)), stamp + QStringLiteral("|1|0"));

    // The answer is status, body and delay in ms. The lower-case reply is a refusal, so the stamp
    // becomes "*** Error (" plus the reply plus ")".
    server.gameTimes().setAnswer({200, QByteArray("ok LastUpdate=2024-10-05T18:12:41"), 0});
    const auto b = write(2);
    ASSERT_TRUE(run());
    EXPECT_FALSE(b->IsTransfered());
    EXPECT_EQ(b->LastUpdate(), QStringLiteral("*** Error (ok LastUpdate=2024-10-05T18:12:41)"));
    EXPECT_EQ(storedStamp(guid(2)), b->LastUpdate() + QStringLiteral("|0|0"));
    // A refused record is tried again after its wait.
    TestClock::advance(1);

    // A bare "OK" passes IsAccepted but gives no stamp, so the record stays unsent and is posted
    // once more.
    server.gameTimes().setAnswer({200, QByteArray("OK"), 0});
    ASSERT_TRUE(run());
    EXPECT_FALSE(b->IsTransfered());
    // An empty answer restores the server's default reply.
    server.gameTimes().setAnswer({});
    ASSERT_TRUE(run());
    EXPECT_TRUE(b->IsTransfered());
    // guid(2) went three times: refused, bare OK, and accepted.
    EXPECT_EQ(postedIds(), (QStringList{guid(1), guid(2), guid(2), guid(2)}));
    EXPECT_FALSE(run()) << "nothing left to send";
}

TEST_F(GameTimeTransferTest, SwitchDecidesAndPiledUpRecordsGoOldestFirstOneAtATime) {
    const struct {
        qint32 transfer;
        qint32 enabled;
        int expected;
    } cases[] = {{0, 0, 2}, {1, 1, 2}, {2, 0, 1}, {2, 1, 1}, {2, 2, 2}};
    for (const auto& c : cases) {
        GameTimeTransfer = c.transfer;
        sender->mTransferEnabled = c.enabled;
        EXPECT_EQ(sender->GetCurrentAutoTransfer(), c.expected) << c.transfer << " " << c.enabled;
    }
    GameTimeTransfer = GameTimeTransferAutomatic;
    sender->mTransferEnabled = 0;
    EXPECT_TRUE(sender->ChkTransferOnOffCanBeEnabled());
    OpenGame.TimeMode = 2;
    EXPECT_FALSE(sender->ChkTransferOnOffCanBeEnabled()) << "the clock off: only in administrator mode";
    sender->chkTransferOnOff_Click(0);
    EXPECT_EQ(sender->mTransferEnabled, 0) << "a click with the clock off leaves the run's setting";
    OpenGame.TimeMode = 0;

    // With TimeMode back at 0 the click takes effect: the flag becomes 2 and both caption and
    // tooltip end in " OFF".
    sender->chkTransferOnOff_Click(0);
    EXPECT_EQ(sender->mTransferEnabled, 2);
    EXPECT_EQ(clock.presenter().view().transferCaption, LoadResString(1105) + QStringLiteral(" OFF"));
    EXPECT_EQ(clock.presenter().view().transferToolTip, LoadResString(10708) + QStringLiteral(" OFF"));
    // Written out of time order: the run goes by time, not by writing.
    write(3);
    write(1);
    write(2);
    // With the transfer off, a tick starts no run and nothing is posted.
    sender->TransferTime_Timer();
    EXPECT_FALSE(sender->IsRunning());
    EXPECT_TRUE(server.gameTimes().posts().empty());

    sender->chkTransferOnOff_Click(1);
    EXPECT_EQ(clock.presenter().view().transferCaption, LoadResString(1105) + QStringLiteral(" ON"));
    // The counter is reset so that the maximum covers only the run below.
    server.resetConcurrency();
    QSignalSpy done(sender.get(), &GameTimeSender::runFinished);
    sender->TransferTime_Timer();
    ASSERT_TRUE(sender->IsRunning());
    // A second tick while the run is under way starts nothing, which is why exactly one
    // runFinished follows.
    sender->TransferTime_Timer(); // a tick during the run passes
    ASSERT_TRUE(done.wait(20000));
    EXPECT_EQ(done.count(), 1);
    // The records were written as 3, 1, 2 and are posted as 1, 2, 3, by real time.
    EXPECT_EQ(postedIds(), (QStringList{guid(1), guid(2), guid(3)}));
    // One concurrent request at most: each POST waits for the previous answer.
    EXPECT_EQ(server.maxConcurrentRequests(), 1);
    EXPECT_TRUE(log->GetUntransfered().isEmpty());
    // The closing line.
    EXPECT_EQ(clock.presenter().view().transferText,
              LoadResString(2839)
                      .replace(QStringLiteral("{1}"), QStringLiteral("3"))
                      .replace(QStringLiteral("{0}"), QStringLiteral("3")) +
                  QStringLiteral(" - ") + LoadResString(2842) + QLatin1Char('!'));
    EXPECT_EQ(clock.presenter().view().transferProgress, 100);
}

TEST_F(GameTimeTransferTest, RefusalIsMarkedAndGoesOnOutagesEndTheRunUnmarked) {
    // The time-out case delays its reply 4000 ms, longer than this setting, so the client gives
    // up.
    AutoTransferTimeout = 2;
    const struct {
        const char* what;
        GameTimeAnswer answer;
        // Only a refusal stamps the record; an outage leaves the zero date.
        bool runGoesOn; // a refusal: the record is marked and the run goes on; an outage ends it unmarked
        const char* stampStart;
    } cases[] = {
        {"status 500", {500, QByteArray("Server Error"), 0}, false, "*** Error (Server Error)"},
        {"ERROR", {200, QByteArray("ERROR"), 0}, true, "*** Error (ERROR)"},
        {"time-out", {200, std::nullopt, 4000}, false, "*** Error ("},
    };
    int n = 0;
    for (const auto& c : cases) {
        server.gameTimes().clear();
        MsgBoxService::clear();
        const auto first = write(++n);
        const auto second = write(++n);
        // Only the first POST gets the case's answer, and the second record then meets the default
        // reply if the run goes on.
        server.gameTimes().refuseNext(1, c.answer);
        ASSERT_TRUE(run()) << c.what;
        // Queued events are handled before the stamps and the box are checked.
        QCoreApplication::processEvents();
        EXPECT_FALSE(first->IsTransfered()) << c.what;
        if (c.runGoesOn)
            EXPECT_TRUE(first->LastUpdate().startsWith(QLatin1String(c.stampStart)))
                << first->LastUpdate().toStdString();
        else
            EXPECT_EQ(first->LastUpdate(), cGameTime::ZeroDateText())
                << c.what << ": an outage stamps nothing";
        EXPECT_EQ(storedStamp(first->UniqueID()), first->LastUpdate() + QStringLiteral("|0|0")) << c.what;
        EXPECT_EQ(second->IsTransfered(), c.runGoesOn) << c.what;
        // An outage ends the run after one POST; after a refusal both records were posted.
        EXPECT_EQ(server.gameTimes().posts().size(), c.runGoesOn ? 2u : 1u) << c.what;
        // Each case shows exactly one box, whether it is a refusal or an outage.
        EXPECT_EQ(MsgBoxService::shown().size(), 1) << c.what;
        if (!MsgBoxService::shown().isEmpty()) {
            const auto& box = MsgBoxService::shown().first();
            EXPECT_EQ(box.title, LoadResString(2836));
            // The prompt starts with the title, a colon, a blank line, the record's Nr, a dash and
            // the stamp as far as the case fixes it.
            EXPECT_TRUE(box.prompt.startsWith(LoadResString(2836) + QStringLiteral(":\r\n\r\n") +
                                              QString::number(first->Nr()) + QStringLiteral(" - ") +
                                              QLatin1String(c.stampStart)))
                << box.prompt.toStdString();
            EXPECT_EQ(box.buttons, vbOKOnly | vbExclamation);
        }
        EXPECT_TRUE(clock.presenter().view().transferText.endsWith(QLatin1String(" - Error!")));
        // After the wait, the next run sends what is left, oldest first, and succeeds.
        TestClock::advance(60);
        server.gameTimes().clear();
        ASSERT_TRUE(run()) << c.what;
        EXPECT_TRUE(first->IsTransfered()) << c.what;
        EXPECT_TRUE(second->IsTransfered()) << c.what;
        // The failed first record goes ahead of the second in the next run.
        EXPECT_EQ(postedIds().first(), first->UniqueID()) << c.what;
    }
}

TEST_F(GameTimeTransferTest, StatusLinesOfARunWhoseSecondRecordFails) {
    write(1);
    // The service refuses the second record: its UniqueID is not of its form.
    Entry e;
    e.typ = GameTimeStart;
    e.zeit = 100;
    e.action = GameActionStartStopp;
    e.real = local(2024, 10, 5, 20, 2);
    // An id not in GUID form, which the server refuses with an ERROR reply.
    e.id = QStringLiteral("not-a-guid");
    add(*log, e);
    write(3);
    QStringList lines;
    // Consecutive repeats of the status line are dropped, so each change is recorded once.
    QObject::connect(&clock.presenter(), &ClockPresenter::changed, [&]() {
        const QString line = clock.presenter().view().transferStatusLine;
        if (lines.isEmpty() || lines.last() != line)
            lines << line;
    });
    ASSERT_TRUE(run());
    // {1} is the total of 3; S(i) fills {0} with the count so far.
    const QString s = LoadResString(2839).replace(QStringLiteral("{1}"), QStringLiteral("3"));
    const auto S = [&s](int i) { return QString(s).replace(QStringLiteral("{0}"), QString::number(i)); };
    const QString done = QStringLiteral(" - ") + LoadResString(2842) + QLatin1Char('!');
    const QString error = QStringLiteral(" - Error!");
    // Each record shows "(Nr. i) ..." while it is under way, then its outcome. After the refusal
    // of Nr. 2, every later line ends in " - Error!", including Nr. 3's, although Nr. 3 was
    // transferred.
    EXPECT_EQ(lines,
              (QStringList{S(0), S(1) + QStringLiteral(" (Nr. 1) ..."),
                           S(1) + QStringLiteral(" (Nr. 1, LastUpdate=") + log->Find(guid(1))->LastUpdate() +
                               QLatin1Char(')') + done,
                           S(2) + QStringLiteral(" (Nr. 2) ..."), S(2) + QStringLiteral(" (Nr. 2)") + error,
                           S(3) + QStringLiteral(" (Nr. 3) ..."), S(3) + QStringLiteral(" (Nr. 3)") + error,
                           S(3) + error}));
    EXPECT_TRUE(log->Find(guid(3))->IsTransfered()) << "the refusal lets the run go on";
    EXPECT_TRUE(
        log->Find(QStringLiteral("not-a-guid"))->LastUpdate().startsWith(QLatin1String("*** Error (ERROR")));
}

TEST_F(GameTimeTransferTest, BoxShownOncePerOutage) {
    const auto a = write(1);
    // A stopped server makes every run below an outage.
    server.stop();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(run());
        TestClock::advance(60);
    }
    QCoreApplication::processEvents();
    // Three failed runs of the same outage show only one box.
    EXPECT_EQ(MsgBoxService::shown().size(), 1);
    EXPECT_EQ(a->LastUpdate(), cGameTime::ZeroDateText()) << "an outage stamps nothing";
    // Port 0 picks any free port, so the URL is rebuilt from the server's new address.
    ASSERT_TRUE(server.start(0));
    AutoTransferUrl = server.baseUrl() + fedserver::kGameTimePath;
    ASSERT_TRUE(run());
    EXPECT_TRUE(a->IsTransfered());
    // A new outage shows the box again.
    write(2);
    server.stop();
    ASSERT_TRUE(run());
    QCoreApplication::processEvents();
    EXPECT_EQ(MsgBoxService::shown().size(), 2);
}

TEST_F(GameTimeTransferTest, NothingIsLostThroughAnOutageAndARestart) {
    // The port is kept so the server can come back where the unchanged URL points.
    const quint16 port = server.port();
    // guid(0) is sent before the outage and is left out of the order checked at the end.
    write(0);
    ASSERT_TRUE(run());
    server.stop();
    // The clock's transfer timer, with a short interval; a minute passes with each tick, so that each tick
    // finds the wait after the last outage over.
    QTimer transferTime;
    transferTime.setInterval(20);
    // Each 20 ms tick moves the test clock a minute, past any retry wait, so each tick can start a
    // run.
    QObject::connect(&transferTime, &QTimer::timeout, [] { TestClock::advance(60); });
    transferTime.start();
    int runs = 0;
    int next = 1;
    // Each finished run writes one more record, so the backlog grows during the outage. runs and
    // next are captured by reference and shared by both senders.
    const auto connectSender = [&](GameTimeSender& s) {
        s.AttachTimer(&transferTime);
        QObject::connect(&s, &GameTimeSender::runFinished, &s, [&](bool) {
            ++runs;
            write(next++);
        });
    };
    connectSender(*sender);
    write(next++);
    QElapsedTimer waited;
    waited.start();
    while (runs < 10 && waited.elapsed() < 30000)
        QTest::qWait(10);
    // The program restarts in the middle of the outage: a new log from the table and a new sender.
    newSender(true);
    connectSender(*sender);
    while (runs < 20 && waited.elapsed() < 60000)
        QTest::qWait(10);
    ASSERT_GE(runs, 20);
    transferTime.stop();
    ASSERT_TRUE(server.start(port)) << server.lastError().toStdString();
    // Any run still under way finishes before the last one is started.
    while (sender->IsRunning())
        QTest::qWait(10);
    // Disconnecting keeps the final run from writing another record.
    QObject::disconnect(sender.get(), &GameTimeSender::runFinished, sender.get(), nullptr);
    TestClock::advance(60);
    ASSERT_TRUE(run());

    EXPECT_TRUE(log->GetUntransfered().isEmpty());
    QStringList expected;
    for (int i = 1; i < next; ++i)
        expected << guid(i);
    // Every record written during the outage was accepted once, in order of writing, which is also
    // their time order.
    QStringList order = server.gameTimes().acceptedOrder();
    order.removeAll(guid(0));
    EXPECT_EQ(order, expected);
    const auto latest = server.gameTimes().latest();
    // The server's latest values of each record equal a message built now from the log, and each
    // stored row matches the record in memory.
    EXPECT_EQ(latest.size(), log->Count());
    for (const auto& gt : log->NewEnum()) {
        const auto sent = latest.value(gt->UniqueID());
        QList<QPair<QString, QString>> mine;
        for (const GameTimeField& f : GameTimeSender::BuildMessage(*gt, CurrentMatch()))
            mine.append({f.key, f.value});
        EXPECT_EQ(sent, mine) << gt->UniqueID().toStdString();
        EXPECT_EQ(storedStamp(gt->UniqueID()),
                  gt->LastUpdate() +
                      QStringLiteral("|%1|%2").arg(gt->Transfered()).arg(gt->LastTransfered()));
        EXPECT_TRUE(gt->IsTransfered());
    }
}

TEST_F(GameTimeTransferTest, ChangedAndDeletedRecordsWhileUnderWay) {
    // Edited while its POST waits for the answer: sent again with the new values.
    const auto a = write(1);
    // The 600 ms delay holds the answer back while the record is edited.
    server.gameTimes().setAnswer({200, std::nullopt, 600});
    QSignalSpy done(sender.get(), &GameTimeSender::runFinished);
    const size_t postsBefore = server.gameTimes().posts().size();
    ASSERT_TRUE(sender->TransferAllUntransfered());
    // The server has the POST and holds its answer back.
    ASSERT_TRUE(QTest::qWaitFor([&]() { return server.gameTimes().posts().size() > postsBefore; }, 20000));
    ASSERT_TRUE(sender->IsRunning());
    a->setZeit(222);
    log->Save(kMatch);
    ASSERT_TRUE(done.wait(20000));
    // Although the answer was accepted, the edit keeps the record unsent, so the new values go out
    // in the next run.
    EXPECT_FALSE(a->IsTransfered());
    server.gameTimes().setAnswer({});
    ASSERT_TRUE(run());
    EXPECT_TRUE(a->IsTransfered());
    const auto history = server.gameTimes().history(a->UniqueID());
    ASSERT_EQ(history.size(), 2);
    // Index 2 of each posted version is Time: 100 first, then 222.
    EXPECT_EQ(history.at(0).at(2).second, QStringLiteral("100"));
    EXPECT_EQ(history.at(1).at(2).second, QStringLiteral("222"));

    // A sent record deleted: posted once with Deleted True, then gone from the log and the table.
    a->setIsDeleted(true);
    log->Save(kMatch);
    server.gameTimes().clear();
    ASSERT_TRUE(run());
    ASSERT_EQ(server.gameTimes().posts().size(), 1u);
    EXPECT_EQ(server.gameTimes().posts().front().value(QStringLiteral("Deleted")), QStringLiteral("True"));
    // Once its deleting POST is accepted, the record is gone from the log and from the table.
    EXPECT_EQ(log->Find(guid(1)), nullptr);
    EXPECT_EQ(storedStamp(guid(1)), QStringLiteral("(no row)"));
    // Nothing is left to send afterwards.
    EXPECT_FALSE(run());

    // A deleted record never sent is never posted; it leaves the log.
    sender->chkTransferOnOff_Click(0);
    const auto b = write(2);
    b->setIsDeleted(true);
    log->Save(kMatch);
    sender->chkTransferOnOff_Click(1);
    // A record deleted before it was ever sent produces no POST and leaves the log and the table,
    // so the count stays at the one from the earlier clear.
    EXPECT_FALSE(run());
    EXPECT_EQ(server.gameTimes().posts().size(), 1u);
    EXPECT_EQ(log->Find(guid(2)), nullptr);
    EXPECT_EQ(storedStamp(guid(2)), QStringLiteral("(no row)"));
}

TEST_F(GameTimeTransferTest, AGameLoadedDuringARunGetsNoneOfItsAnswers) {
    const auto a = write(1);
    // The run's label for AppState 2 is a game being loaded; no tick starts a run then.
    OpenGame.AppState = 2;
    sender->TransferTime_Timer();
    EXPECT_FALSE(sender->IsRunning()) << "no run while a game is being loaded";
    OpenGame.AppState = 5;
    server.gameTimes().setAnswer({200, std::nullopt, 500});
    QSignalSpy done(sender.get(), &GameTimeSender::runFinished);
    ASSERT_TRUE(sender->TransferAllUntransfered());
    // Another game comes in while the POST waits.
    auto other = std::make_shared<cGameTimes>();
    CurrentMatch().setNr(kMatch + 1);
    CurrentMatch().setSpielzeiten(other);
    clock.moGameTimes = other;
    ASSERT_TRUE(done.wait(20000));
    EXPECT_EQ(server.gameTimes().posts().size(), 1u);
    // The answer to the old game's POST is dropped: the record stays unsent and unstamped, and the
    // new game's log and rows stay empty.
    EXPECT_FALSE(a->IsTransfered());
    EXPECT_EQ(a->LastUpdate(), cGameTime::ZeroDateText());
    EXPECT_EQ(storedStamp(guid(1)), cGameTime::ZeroDateText() + QStringLiteral("|0|0"));
    EXPECT_EQ(other->Count(), 0);
    EXPECT_TRUE(rows(kMatch + 1).isEmpty());
}

TEST_F(GameTimeTransferTest, CaptionAndLogLine) {
    const struct {
        const char* url;
        const char* shown;
    } urls[] = {
        {"https://data.vellacor.example.org/multiplier/api?username=x", "https://data.vellacor.example.org/"},
        {"http://127.0.0.1:8080/gametime", "http://127.0.0.1:8080/"},
        {"http://Host.Example.ORG", "http://Host.Example.ORG"},
        {"gametime", "gam"},
        {"", ""}};
    // As the cases show, the shown part is the scheme, host and port up to the slash that follows
    // the host; a URL without such a slash is kept whole, "gametime" yields "gam", and an empty
    // URL yields an empty string.
    for (const auto& u : urls)
        EXPECT_EQ(GameTimeSender::EndpointHost(QLatin1String(u.url)), QLatin1String(u.shown)) << u.url;
    // true gives TEST and false gives LIVE, each followed by the shown host.
    EXPECT_EQ(GameTimeSender::CaptionFor(QStringLiteral("12:34"), true, QStringLiteral("http://h.example/x")),
              LoadResString(2808) + QStringLiteral(" (12:34)  -  TEST (http://h.example/)"));
    EXPECT_EQ(GameTimeSender::CaptionFor(QStringLiteral("00:00"), false, QStringLiteral("x")),
              LoadResString(2808) + QStringLiteral(" (00:00)  -  LIVE (x)"));

    AutoTransferLogging = true;
    // The run still completes with this timeout setting.
    AutoTransferTimeout = std::numeric_limits<qint32>::max(); // a setting beyond any timer
    // A zeit of 1234 appears in the log as "12:34". The real time 20:01 local is logged as 18:01
    // UTC.
    write(1, GameTimeStart, 1234);
    ASSERT_TRUE(run());
    QFile file(path(QStringLiteral("vellacor.log")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        QString::fromUtf8(file.readAll())
            .contains(QStringLiteral("frmCounter: TransferGameTimes: 12:34 at 2024-10-05T18:01:00 for '") +
                      guid(1) + QStringLiteral("' transfered")));
}

} // namespace
