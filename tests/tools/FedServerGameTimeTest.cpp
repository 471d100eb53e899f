// The stand-in server's live game-time service: both exact forms of the body, malformed bodies, scripted
// answers, the state per UniqueID, and a restart on the same port.
#include "fedserver/FedEndpoints.h"
#include "fedserver/FedServer.h"

#include <QDateTime>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

using namespace fedserver;

namespace {

// The one UniqueID every body in this file carries, so history() and latest() gather all accepted
// posts under this single key.
const QByteArray kId = "00000000-0000-4000-8000-000000000001";
// Both XML bodies begin with exactly these bytes: the malformed list shows that the CRLF after the
// declaration and the namespace are compared as they stand, and that a bare LF or another
// namespace is refused.
const QByteArray kXmlHead = "<?xml version=\"1.0\" encoding=\"iso-8859-1\" standalone=\"yes\"?>\r\n<GameTime "
                            "xmlns=\"http://data.example.org/GameTime.xsd\">";

// Fields come in the fixed order GameID, TimeType, Time, Period, Realtime, Status, ActionType,
// UniqueID, Deleted. The parsed list therefore has nine pairs, with Time at index 2 and UniqueID
// at index 7. time and deleted are pasted in unchecked, so tests can put malformed values into an
// otherwise exact body.
QByteArray xmlBody(const QByteArray& time = "1234", const QByteArray& deleted = "False") {
    return kXmlHead + "<GameID>202441234</GameID><TimeType>1</TimeType><Time>" + time +
           "</Time><Period>1</Period><Realtime>2024-10-05T18:12:40</Realtime><Status>1</Status>"
           "<ActionType>1</ActionType><UniqueID>" +
           kId + "</UniqueID><Deleted>" + deleted + "</Deleted></GameTime>";
}

// The JSON form is a bare "GameTime": member with no braces around it; wrapped in braces it is
// refused. Numbers stay unquoted and Deleted is the quoted text False, in the same field order as
// the XML, since reordering is refused too.
QByteArray jsonBody(const QByteArray& time = "1234") {
    return "\"GameTime\":{\"GameID\":\"202441234\",\"TimeType\":1,\"Time\":" + time +
           ",\"Period\":1,\"Realtime\":\"2024-10-05T18:12:40\",\"Status\":1,\"ActionType\":1,\"UniqueID\":"
           "\"" +
           kId + "\",\"Deleted\":\"False\"}";
}

// Each test gets a freshly started server and its own client manager; SetUp stops the test if
// start() fails.
class FedServerGameTimeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }

    // status is 0 when no HTTP answer came, whether the post timed out (failed set) or the
    // connection was refused (failed clear).
    struct Answer {
        int status = 0;
        QByteArray body;
        bool failed = false;
    };
    // Posts to the game-time path with the Content-Type text/xml for both forms, then spins a
    // local loop until the reply finishes or timeoutMs passes. The single-shot timer is tied to
    // the loop, so it cannot fire after the function returns.
    Answer post(const QByteArray& body, int timeoutMs = 10000) {
        QNetworkRequest request{QUrl(server.baseUrl() + kGameTimePath)};
        request.setRawHeader("Content-Type", "text/xml");
        std::unique_ptr<QNetworkReply> reply(manager.post(request, body));
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        // A reply that already finished, for example on an immediate refusal, must not enter exec,
        // which would then wait for the full timeout.
        if (!reply->isFinished())
            loop.exec();
        Answer a;
        // An unfinished reply is aborted before status and body are read, so a timed-out post
        // reports failed with whatever had arrived.
        a.failed = !reply->isFinished();
        if (a.failed)
            reply->abort();
        a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        a.body = reply->readAll();
        return a;
    }

    FedServer server;
    QNetworkAccessManager manager;
};

TEST_F(FedServerGameTimeTest, BothFormsAreReadAndMalformedBodiesRefused) {
    QString format, error;
    // -1 and 0 as Time show that a minus sign and a lone zero are accepted, while a leading zero
    // such as 01 is refused below.
    for (const QByteArray& body : {xmlBody(), jsonBody(), xmlBody("-1"), jsonBody("0")}) {
        const auto fields = parseGameTimeBody(body, &format, &error);
        ASSERT_TRUE(fields) << body.toStdString() << " " << error.toStdString();
        ASSERT_EQ(fields->size(), 9);
        EXPECT_EQ(fields->at(0), qMakePair(QStringLiteral("GameID"), QStringLiteral("202441234")));
        EXPECT_EQ(fields->at(7).second, QString::fromLatin1(kId));
        // The parser names the form from the body itself, here matching whether the first byte is
        // '<'.
        EXPECT_EQ(format, body.startsWith('<') ? QStringLiteral("XML") : QStringLiteral("JSON"));
    }
    const QByteArray malformed[] = {
        QByteArray(),
        xmlBody() + "\r\n",                                                     // something after the end
        QByteArray(xmlBody()).replace("\r\n", "\n"),                            // LF only
        QByteArray(xmlBody()).replace("GameTime.xsd", "Other.xsd"),             // another namespace
        QByteArray(xmlBody()).replace("<Period>1</Period>", ""),                // a field missing
        xmlBody("01"),                                                          // leading zero
        xmlBody("12a"),                                                         // not a number
        xmlBody("1234", "false"),                                               // Deleted in lower case
        "{" + jsonBody() + "}",                                                 // a JSON document
        QByteArray(jsonBody()).replace("\"TimeType\":1", "\"TimeType\":\"1\""), // a number quoted
        QByteArray(jsonBody()).replace("\"Deleted\":\"False\"", "\"Deleted\":false"),
        QByteArray(jsonBody()).replace("2024-10-05T18:12:40", "2024-10-05 18:12:40"),
        QByteArray(jsonBody()).replace("\"Status\":1,\"ActionType\":1", "\"ActionType\":1,\"Status\":1"),
    };
    // Every refusal must clear format and fill error, so neither value may be left over from the
    // last accepted body.
    for (const QByteArray& body : malformed) {
        EXPECT_FALSE(parseGameTimeBody(body, &format, &error)) << body.toStdString();
        EXPECT_TRUE(format.isEmpty());
        EXPECT_FALSE(error.isEmpty()) << body.toStdString();
    }

    // Over HTTP: accepted with the stamp, malformed refused with 400 and recorded as such.
    const Answer ok = post(xmlBody());
    EXPECT_EQ(ok.status, 200);
    // Static so the pattern is compiled once; it checks only the shape of the stamp, because the
    // value comes from the server's clock.
    static const QRegularExpression stamp(
        QStringLiteral("^OK LastUpdate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"));
    EXPECT_TRUE(stamp.match(QString::fromLatin1(ok.body)).hasMatch()) << ok.body.toStdString();
    const Answer bad = post(malformed[1]);
    EXPECT_EQ(bad.status, 400);
    EXPECT_TRUE(bad.body.startsWith("ERROR"));
    // Both posts are recorded, the malformed one flagged, but only the accepted one reaches
    // latest(), hence one entry.
    const auto posts = server.gameTimes().posts();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_FALSE(posts[0].malformed());
    EXPECT_EQ(posts[0].header("Content-Type"), QByteArray("text/xml"));
    EXPECT_EQ(posts[0].body, xmlBody());
    EXPECT_TRUE(posts[1].malformed());
    EXPECT_EQ(server.gameTimes().latest().size(), 1);
}

TEST_F(FedServerGameTimeTest, ScriptedAnswersStateAndHistory) {
    // The next two posts are answered 500 with the plain body ERROR and their content is not
    // taken; the third is handled normally.
    server.gameTimes().refuseNext(2);
    EXPECT_EQ(post(xmlBody("1")).status, 500);
    const Answer refused = post(jsonBody("2"));
    EXPECT_EQ(refused.status, 500);
    EXPECT_EQ(refused.body, QByteArray("ERROR"));
    EXPECT_TRUE(server.gameTimes().latest().isEmpty()) << "a refused message is not taken";
    EXPECT_EQ(post(jsonBody("3")).status, 200);
    EXPECT_EQ(post(xmlBody("4")).status, 200);
    // history() keeps each accepted version per UniqueID in arrival order: Time 3 from JSON, then
    // Time 4 from XML, counted alike.
    const auto history = server.gameTimes().history(QString::fromLatin1(kId));
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history[0].at(2).second, QStringLiteral("3"));
    EXPECT_EQ(server.gameTimes().latest().value(QString::fromLatin1(kId)).at(2).second, QStringLiteral("4"));

    // The answer is {status, optional body, delay in ms}; this one sends 503 with its own body.
    server.gameTimes().setAnswer({503, QByteArray("busy"), 0});
    const Answer busy = post(xmlBody());
    EXPECT_EQ(busy.status, 503);
    EXPECT_EQ(busy.body, QByteArray("busy"));
    // nullopt keeps the usual stamp as body; the 1500 ms delay outlasts the 300 ms given to post,
    // so the client gives up first.
    server.gameTimes().setAnswer({200, std::nullopt, 1500});
    EXPECT_TRUE(post(xmlBody(), 300).failed) << "an answer delayed beyond the client's patience";

    // The same from the JSON configuration.
    QString error;
    // refuseNext 1 with refuseStatus and refuseBody makes the first post 404; after it, status and
    // body apply.
    const auto config = FedServerConfig::fromJson(
        R"({"gameTime": {"status": 202, "body": "OK LastUpdate=2030-01-02T03:04:05", "refuseNext": 1,
            "refuseStatus": 404, "refuseBody": "nope"}})",
        QString(), &error);
    ASSERT_TRUE(config) << error.toStdString();
    server.setConfig(*config);
    EXPECT_EQ(post(xmlBody("5")).status, 404);
    const Answer scripted = post(xmlBody("5"));
    EXPECT_EQ(scripted.status, 202);
    EXPECT_EQ(scripted.body, QByteArray("OK LastUpdate=2030-01-02T03:04:05"));
    // An unknown key and a status below the HTTP range are both refused.
    EXPECT_FALSE(FedServerConfig::fromJson(R"({"gameTime": {"refuse": 1}})", QString(), &error));
    EXPECT_FALSE(FedServerConfig::fromJson(R"({"gameTime": {"status": 99}})", QString(), &error));
}

TEST_F(FedServerGameTimeTest, RestartOnTheSamePortKeepsTheState) {
    const quint16 port = server.port();
    EXPECT_EQ(post(xmlBody("1")).status, 200);
    server.stop();
    // While stopped, the connection is refused and no HTTP status arrives, giving 0.
    EXPECT_EQ(post(xmlBody("2")).status, 0) << "nobody listens during the outage";
    // start(port) binds the port used before, and the game-time state survives the stop.
    ASSERT_TRUE(server.start(port)) << server.lastError().toStdString();
    EXPECT_EQ(server.port(), port);
    EXPECT_EQ(post(xmlBody("3")).status, 200);
    const auto history = server.gameTimes().history(QString::fromLatin1(kId));
    // Only versions 1 and 3: the post during the outage never reached the server.
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history[1].at(2).second, QStringLiteral("3"));
}

TEST_F(FedServerGameTimeTest, ARepeatOfTheLatestVersionIsTakenAsThatVersion) {
    const Answer first = post(xmlBody("1"));
    ASSERT_EQ(first.status, 200);
    // Answers from now on carry another stamp: a repeat gets the first one's.
    server.gameTimes().setAnswer({200, QByteArray("OK LastUpdate=2030-01-01T00:00:00"), 0});
    // A repeat is judged on content, not form: the JSON body with the same values counts as the
    // same version as the XML one, and is answered with the first stamp.
    for (const QByteArray& body : {xmlBody("1"), jsonBody("1")}) {
        const Answer again = post(body);
        EXPECT_EQ(again.status, 200) << body.toStdString();
        EXPECT_EQ(again.body, first.body) << body.toStdString();
    }
    // The repeats are recorded as posts but add no version.
    EXPECT_EQ(server.gameTimes().history(QString::fromLatin1(kId)).size(), 1);
    auto posts = server.gameTimes().posts();
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_FALSE(posts[0].repeat);
    EXPECT_TRUE(posts[1].repeat);
    EXPECT_TRUE(posts[2].repeat);

    // The next version is stored, and so is a return to the earlier values after it.
    EXPECT_EQ(post(xmlBody("2")).body, QByteArray("OK LastUpdate=2030-01-01T00:00:00"));
    // A repeat is compared only with the latest version, so Time 1 after Time 2 is stored again as
    // a third version.
    EXPECT_EQ(post(xmlBody("1")).status, 200);
    const auto history = server.gameTimes().history(QString::fromLatin1(kId));
    ASSERT_EQ(history.size(), 3);
    EXPECT_EQ(history[2].at(2).second, QStringLiteral("1"));

    // What stands in front of the service answers as it does, repeat or not.
    server.gameTimes().setAnswer({503, QByteArray("busy"), 0});
    // A scripted 503 answers before the repeat check, and the history stays at three.
    EXPECT_EQ(post(xmlBody("1")).status, 503);
    EXPECT_EQ(server.gameTimes().history(QString::fromLatin1(kId)).size(), 3);
}

} // namespace
