// The stand-in federation server, started in-process on 127.0.0.1 and asked over real HTTP.
#include "fedserver/FedServer.h"
#include "core/Seams.h"
#include "fedserver/FedEndpoints.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace fedserver;

namespace {

// What one request produced: transport error, HTTP status (0 if none), content type and body,
// which stays empty after a timeout.
struct HttpResult {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    bool timedOut = false;
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

// One request, waited for in a local event loop; aborted after timeoutMs.
HttpResult sendRequest(QNetworkAccessManager& manager, const QByteArray& method, const QString& url,
                       const QByteArray& body = QByteArray(),
                       const QList<QPair<QByteArray, QByteArray>>& headers = {}, int timeoutMs = 10000) {
    // sendCustomRequest lets one helper send GET, POST or any other verb, with an optional body.
    QNetworkRequest request{QUrl(url)};
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    std::unique_ptr<QNetworkReply> reply(manager.sendCustomRequest(request, method, body));
    QEventLoop loop;
    // A QTimer owned here, instead of a single-shot call, is destroyed on return, so it cannot
    // fire into a later loop.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    // A reply that finished at once, such as a refused connection, must not enter exec, which
    // would wait out the timer.
    if (!reply->isFinished())
        loop.exec();
    HttpResult result;
    if (!reply->isFinished()) {
        result.timedOut = true;
        reply->abort();
    }
    result.error = reply->error();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    // The body of an aborted reply is not read.
    if (!result.timedOut)
        result.body = reply->readAll();
    return result;
}

// The dialog that the program's start-up check shows for an answer (0: none; 1 required, 2 offered, 4
// failed), following its rules: an error or an answer it cannot read fails the check.
int dialogFor(const HttpResult& answer, const QString& running) {
    // An HTTP error status such as 500 also sets the reply's error in Qt, so it fails here before
    // the body is read.
    if (answer.error != QNetworkReply::NoError)
        return 4;
    // The answer is minimum;available;link with an optional fourth field holding the definitive
    // date; fewer than three fields fail.
    const QStringList fields = QString::fromUtf8(answer.body).split(QLatin1Char(';'));
    if (fields.size() < 3)
        return 4;
    bool readable = true;
    // Returns 1 when a is older than b, -1 when newer, and 0 when equal or unreadable. Only the
    // first three dot-separated parts count. Example: 3.2.7 against 3.2.8 matches on 3 and 2, then
    // stops at 7 < 8 and returns 1.
    const auto compare = [&readable](const QString& a, const QString& b) { // 1: a older than b
        const QStringList pa = a.split(QLatin1Char('.')), pb = b.split(QLatin1Char('.'));
        if (pa.size() < 3 || pb.size() < 3) {
            readable = false;
            return 0;
        }
        for (int i = 0; i < 3; ++i) {
            bool okA = false, okB = false;
            // toShort fails on text or on values above 32767, which clears readable. The flag is
            // updated before the early return, so a bad part found where the versions already
            // differ still counts.
            const int x = pa[i].toShort(&okA), y = pb[i].toShort(&okB);
            readable = readable && okA && okB;
            if (x != y)
                return x < y ? 1 : -1;
        }
        return 0;
    };
    // Without a fourth field there is no deadline, just a date today never reaches. A fourth field
    // that does not parse as dd.MM.yyyy, including an empty one, makes the date invalid and fails
    // the check.
    const QDate definitive =
        fields.size() > 3 ? QDate::fromString(fields[3], QStringLiteral("dd.MM.yyyy")) : QDate(9999, 12, 31);
    // All three comparisons run before readable is checked, so a bad version in any of them fails
    // the whole answer.
    const int minimumNewerThanAvailable = compare(fields[1], fields[0]);
    const int belowMinimum = compare(running, fields[0]);
    const int belowAvailable = compare(running, fields[1]);
    if (!readable || !definitive.isValid())
        return 4;
    // An available version older than the minimum leads to no dialog at all.
    if (minimumNewerThanAvailable == 1)
        return 0;
    if (belowMinimum == 1)
        return 1;
    // Below the available version only: offered until the definitive date, required from that day
    // on.
    if (belowAvailable == 1)
        return Now().date() >= definitive ? 1 : 2;
    return 0;
}

// Random content means a served file matches only if passed on byte for byte; Qt::Uninitialized
// skips the zero fill because every byte is overwritten.
QByteArray randomBytes(int size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // An ASSERT in a void helper only returns from the helper; the calling test goes on with the
    // file missing or short.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Each test gets a server on a port the system picks (start(0)), a fresh client manager and a
// temporary directory for files.
class FedServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // The error text is printed when the start fails.
        ASSERT_TRUE(server.start(0)) << server.lastError().toStdString();
        // Traffic stays on 127.0.0.1 whatever proxy the environment names.
        manager = std::make_unique<QNetworkAccessManager>();
        manager->setProxy(QNetworkProxy::NoProxy);
    }
    void TearDown() override {
        manager.reset(); // closes the connections before the server stops
        server.stop();
    }

    QString url(const QString& path) const { return server.baseUrl() + path; }
    HttpResult get(const QString& path, int timeoutMs = 10000) {
        return sendRequest(*manager, "GET", url(path), QByteArray(), {}, timeoutMs);
    }
    HttpResult versionCheck() { return get(kVersionCheckPath); }
    // Copies the whole current configuration so only the version-check part changes; the next
    // request sees it.
    void setVersionCheck(const VersionCheckConfig& versionCheck) {
        FedServerConfig config = server.config();
        config.versionCheck = versionCheck;
        server.setConfig(config);
    }
    QString dirPath() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    FedServer server;
    std::unique_ptr<QNetworkAccessManager> manager;

private:
    // Removed with its contents when the fixture ends.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(FedServerTest, DefaultAnswerIsUpToDateForTheProgramsVersion) {
    // The default answer uses the program's own version: for 3.2.7 it reads 3.0.0;3.2.7; followed
    // by the server's update link, which gives dialog 0.
    const QString version = QStringLiteral(VELLACOR_VERSION_TEXT);
    EXPECT_EQ(programVersion(), version);
    const HttpResult answer = versionCheck();
    ASSERT_EQ(answer.error, QNetworkReply::NoError);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(QString::fromUtf8(answer.body), version.section(QLatin1Char('.'), 0, 0) +
                                                  QStringLiteral(".0.0;") + version + QLatin1Char(';') +
                                                  server.baseUrl() + kUpdateFilePath);
    EXPECT_EQ(dialogFor(answer, version), 0);
    // The request has no query and no body, as the program sends it.
    ASSERT_EQ(server.requestsTo(kVersionCheckPath).size(), 1u);
    EXPECT_EQ(server.requestsTo(kVersionCheckPath).front().method, QStringLiteral("GET"));
}

// Each row checks the name both ways, the HTTP status, and the dialog that dialogFor derives from
// the answer.
TEST_F(FedServerTest, ScenariosLeadTheProgramToTheirDialogs) {
    const QString version = QStringLiteral(VELLACOR_VERSION_TEXT);
    const struct {
        VersionScenario scenario;
        const char* name;
        int status;
        int dialog;
    } cases[] = {
        {VersionScenario::UpToDate, "upToDate", 200, 0},
        {VersionScenario::UpdateOffered, "updateOffered", 200, 2},
        {VersionScenario::UpdateDue, "updateDue", 200, 1},
        {VersionScenario::UpdateRequired, "updateRequired", 200, 1},
        {VersionScenario::CheckFailed, "checkFailed", 500, 4},
        {VersionScenario::Nonsense, "nonsense", 200, 4},
        {VersionScenario::Empty, "empty", 200, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(versionScenarioName(c.scenario), QLatin1String(c.name));
        EXPECT_EQ(versionScenarioFromName(QLatin1String(c.name)), c.scenario);
        setVersionCheck(VersionCheckConfig::forScenario(c.scenario));
        const HttpResult answer = versionCheck();
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(dialogFor(answer, version), c.dialog) << answer.body.toStdString();
    }
    // Names are compared with case: UpToDate is not upToDate.
    EXPECT_FALSE(versionScenarioFromName(QStringLiteral("UpToDate")).has_value());
}

TEST_F(FedServerTest, PresetsFollowTheGivenVersion) {
    const struct {
        VersionScenario scenario;
        const char* body;
    } cases[] = {
        {VersionScenario::UpToDate, "3.0.0;3.2.7;"},
        {VersionScenario::UpdateOffered, "3.0.0;3.2.8;"},
        {VersionScenario::UpdateRequired, "3.2.8;3.2.8;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // Presets follow the version given: offered raises the available patch by one (3.2.8), and
        // required raises the minimum as well.
        setVersionCheck(VersionCheckConfig::forScenario(c.scenario, QStringLiteral("3.2.7")));
        EXPECT_EQ(versionCheck().body,
                  QByteArray(c.body) + server.baseUrl().toUtf8() + kUpdateFilePath.toUtf8());
    }
    setVersionCheck(VersionCheckConfig::forScenario(VersionScenario::UpdateDue, QStringLiteral("3.2.7")));
    // Dialog 1 for the given version but 0 when running 3.2.8, so the preset's available version
    // is no newer than 3.2.8.
    EXPECT_EQ(dialogFor(versionCheck(), QStringLiteral("3.2.7")), 1);
    EXPECT_EQ(dialogFor(versionCheck(), QStringLiteral("3.2.8")), 0);
}

TEST_F(FedServerTest, ExplicitFieldsStatusDelayAndBody) {
    VersionCheckConfig config;
    config.minimumVersion = QStringLiteral("3.0.0");
    config.availableVersion = QStringLiteral("3.2.7");
    config.downloadLink = QStringLiteral("https://example.invalid/Vellacor");
    config.definitiveDate = QStringLiteral("31.12.2030");
    setVersionCheck(config);
    // With no scenario, the four fields are joined with ';' as set.
    EXPECT_EQ(versionCheck().body, QByteArray("3.0.0;3.2.7;https://example.invalid/Vellacor;31.12.2030"));

    // An empty fourth field is answered as it stands.
    config.definitiveDate = QString();
    setVersionCheck(config);
    EXPECT_EQ(versionCheck().body, QByteArray("3.0.0;3.2.7;https://example.invalid/Vellacor;"));

    // A date relative to today wins over the fixed text.
    config.definitiveDaysFromToday = 2;
    // The expected text uses ISODate, which prints yyyy-MM-dd, so dateFormat shapes the date; it
    // lies two days after today by the server's clock.
    config.dateFormat = QStringLiteral("yyyy-MM-dd");
    setVersionCheck(config);
    EXPECT_EQ(versionCheck().body, QByteArray("3.0.0;3.2.7;https://example.invalid/Vellacor;") +
                                       Now().date().addDays(2).toString(Qt::ISODate).toUtf8());

    // A set body replaces the built text whatever the fields say. Qt reports a 503 as
    // ServiceUnavailableError but still hands over the body.
    config.status = 503;
    config.body = QByteArrayLiteral("3.0.0;3.2.7;x");
    setVersionCheck(config);
    HttpResult answer = versionCheck();
    EXPECT_EQ(answer.status, 503);
    EXPECT_EQ(answer.error, QNetworkReply::ServiceUnavailableError);
    EXPECT_EQ(answer.body, QByteArray("3.0.0;3.2.7;x"));

    config.status = 200;
    config.delayMs = 300;
    setVersionCheck(config);
    QElapsedTimer elapsed;
    elapsed.start();
    answer = versionCheck();
    // The answer takes at least delayMs, and the body is unchanged by the delay.
    EXPECT_GE(elapsed.elapsed(), 300);
    EXPECT_EQ(answer.error, QNetworkReply::NoError);
    EXPECT_EQ(answer.body, QByteArray("3.0.0;3.2.7;x"));
}

TEST_F(FedServerTest, ServesTheUpdateFileFromTheConfiguredPath) {
    const QByteArray program = randomBytes(5000);
    writeFile(filePath(QStringLiteral("Vellacor-new")), program);
    FedServerConfig config = server.config();
    // updateFile is resolved against root, here the temporary directory.
    config.root = dirPath();
    config.updateFile = QStringLiteral("Vellacor-new");
    server.setConfig(config);

    // The version check's link leads to the file.
    const QString link = QString::fromUtf8(versionCheck().body).section(QLatin1Char(';'), 2, 2);
    ASSERT_TRUE(link.startsWith(server.baseUrl()));
    HttpResult download = get(link.mid(server.baseUrl().size()));
    EXPECT_EQ(download.status, 200);
    EXPECT_EQ(download.contentType, QByteArray("application/octet-stream"));
    EXPECT_EQ(download.body, program);

    // Read at each request: a replaced file is served as it is now.
    writeFile(filePath(QStringLiteral("Vellacor-new")), QByteArray(1001, 'x'));
    EXPECT_EQ(get(kUpdateFilePath).body, QByteArray(1001, 'x'));

    // A missing file and an empty updateFile name both give 404, which Qt reports as
    // ContentNotFoundError.
    for (const QString& missing : {QStringLiteral("no-such-file"), QString()}) {
        config.updateFile = missing;
        server.setConfig(config);
        download = get(kUpdateFilePath);
        EXPECT_EQ(download.status, 404);
        EXPECT_EQ(download.error, QNetworkReply::ContentNotFoundError);
    }
}

TEST_F(FedServerTest, RecordsEveryRequest) {
    // The query has an empty value (rocallev=), and both %20 and + decode to a space, with %C3%A4
    // decoding to ä, as the eighth pair shows.
    const QString query =
        QStringLiteral("?Start=1&StartSpieler=0&rocallev=&FROM=01.09.2024&TO=31.05.2025&version=") +
        QStringLiteral(VELLACOR_VERSION_TEXT) + QStringLiteral("&year=2024&Klasse=A%20b+c%C3%A4");
    HttpResult answer =
        sendRequest(*manager, "GET", url(kDatabaseDownloadPath + query), QByteArray(), {{"X-Test", "eins"}});
    EXPECT_EQ(answer.status, 200);
    const QByteArray xml = "<?xml version=\"1.0\"?><GameTime><TimeType>1</TimeType></GameTime>";
    // XML that is not the exact game-time form is refused with 400, yet still recorded.
    answer = sendRequest(*manager, "POST", url(kGameTimePath + QStringLiteral("?username=scorer")), xml,
                         {{"Content-Type", "text/xml"}});
    // Not the game-time service's form: refused, and recorded all the same.
    EXPECT_EQ(answer.status, 400);
    const QByteArray json = R"({"TimeType":2})";
    sendRequest(*manager, "POST", url(kGameTimePath + QStringLiteral("?username=scorer")), json,
                {{"Content-Type", "application/json"}});
    sendRequest(*manager, "POST", url(kReportUploadPath), "Spiel=4711&Tore=3",
                {{"Content-Type", "application/x-www-form-urlencoded"}});
    sendRequest(*manager, "GET", url(kPlayerCardPath + QStringLiteral("?reiter=2&nr=815")));
    // An unknown path gives 404 and is recorded as well, which makes six requests in all.
    answer = get(QStringLiteral("platform/unknown.asp?a=1"));
    EXPECT_EQ(answer.status, 404);

    const std::vector<FedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 6u);
    const FedRequest& download = requests[0];
    EXPECT_EQ(download.method, QStringLiteral("GET"));
    // path carries a leading slash that the endpoint constants lack, while target keeps the raw,
    // still-encoded target with its query.
    EXPECT_EQ(download.path, QLatin1Char('/') + kDatabaseDownloadPath);
    EXPECT_EQ(download.target, (QLatin1Char('/') + kDatabaseDownloadPath + query).toUtf8());
    ASSERT_EQ(download.query.size(), 8);
    EXPECT_EQ(download.query[0], qMakePair(QStringLiteral("Start"), QStringLiteral("1")));
    EXPECT_EQ(download.query[7], qMakePair(QStringLiteral("Klasse"), QStringLiteral("A b cä")));
    // queryValue matches keys without case, so from finds FROM; header lookups likewise ignore
    // case.
    EXPECT_EQ(download.queryValue(QStringLiteral("from")), QStringLiteral("01.09.2024"));
    // hasQueryKey tells a key present with an empty value from a key that is absent.
    EXPECT_TRUE(download.hasQueryKey(QStringLiteral("rocallev")));
    EXPECT_TRUE(download.queryValue(QStringLiteral("rocallev")).isEmpty());
    EXPECT_FALSE(download.hasQueryKey(QStringLiteral("nr")));
    EXPECT_EQ(download.header("x-test"), QByteArray("eins"));
    EXPECT_EQ(download.header("Host"), QStringLiteral("127.0.0.1:%1").arg(server.port()).toUtf8());
    EXPECT_TRUE(download.body.isEmpty());

    EXPECT_EQ(requests[1].method, QStringLiteral("POST"));
    EXPECT_EQ(requests[1].queryValue(QStringLiteral("username")), QStringLiteral("scorer"));
    EXPECT_EQ(requests[1].header("Content-Type"), QByteArray("text/xml"));
    EXPECT_EQ(requests[1].body, xml);
    EXPECT_EQ(requests[2].header("content-type"), QByteArray("application/json"));
    EXPECT_EQ(requests[2].body, json);
    EXPECT_EQ(requests[3].body, QByteArray("Spiel=4711&Tore=3"));
    EXPECT_EQ(requests[4].queryValue(QStringLiteral("nr")), QStringLiteral("815"));
    EXPECT_EQ(requests[5].path, QStringLiteral("/platform/unknown.asp"));

    // requestsTo matches with or without the leading slash.
    EXPECT_EQ(server.requestsTo(kGameTimePath).size(), 2u);
    EXPECT_EQ(server.requestsTo(QLatin1Char('/') + kPlayerCardPath).size(), 1u);
    // clearRequests empties the recording.
    server.clearRequests();
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(FedServerTest, RecordsParallelRequests) {
    VersionCheckConfig config = VersionCheckConfig::forScenario(VersionScenario::UpToDate);
    config.delayMs = 50; // keeps several server threads busy at once
    setVersionCheck(config);
    constexpr int count = 16;
    std::vector<std::unique_ptr<QNetworkReply>> replies;
    // All sixteen requests go out before the loop runs; Qt queues some behind its per-host
    // connection limit, and the delay keeps the active ones overlapping.
    for (int i = 0; i < count; ++i) {
        QNetworkRequest request{QUrl(url(kVersionCheckPath + QStringLiteral("?n=%1").arg(i)))};
        replies.emplace_back(manager->get(request));
    }
    QEventLoop loop;
    // A 20 s guard so a lost request ends the loop instead of hanging the test.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    int finished = 0;
    for (const auto& reply : replies) {
        // The loop ends only when the last of the count replies has finished.
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, [&] {
            if (++finished == count)
                loop.quit();
        });
    }
    loop.exec();
    ASSERT_EQ(finished, count);
    for (const auto& reply : replies)
        EXPECT_EQ(reply->error(), QNetworkReply::NoError);
    const std::vector<FedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), static_cast<size_t>(count));
    QSet<QString> numbers;
    // Sixteen distinct n values show that no request was lost, merged or recorded twice under
    // concurrency.
    for (const FedRequest& request : requests)
        numbers.insert(request.queryValue(QStringLiteral("n")));
    EXPECT_EQ(numbers.size(), count);
}

TEST_F(FedServerTest, HandlersCanBeAddedAndReplaced) {
    // A handler maps a recorded request to a reply; contentType may be changed after
    // FedReply::text has set the body and status.
    server.addHandler("POST", QStringLiteral("/custom/echo"), [](const FedRequest& request) {
        FedReply reply = FedReply::text(request.body.toUpper(), 201);
        reply.contentType = "text/xml";
        return reply;
    });
    // The URL has no leading slash while the handler was registered with one: paths are matched
    // after the server normalises them.
    HttpResult answer = sendRequest(*manager, "POST", url(QStringLiteral("custom/echo")), "<abc/>");
    EXPECT_EQ(answer.status, 201);
    EXPECT_EQ(answer.contentType, QByteArray("text/xml"));
    EXPECT_EQ(answer.body, QByteArray("<ABC/>"));
    // Paths are compared without case; the method must match.
    EXPECT_EQ(sendRequest(*manager, "POST", url(QStringLiteral("Custom/ECHO")), "x").status, 201);
    // A GET to a POST-only path is not routed to that handler and gets 404.
    EXPECT_EQ(get(QStringLiteral("custom/echo")).status, 404);

    // A stub replaced by a later endpoint.
    server.addHandler("GET", kPlayerCardPath, [](const FedRequest&) { return FedReply::text("Karte"); });
    EXPECT_EQ(get(kPlayerCardPath).body, QByteArray("Karte"));

    // A failing handler answers 500 and the server goes on.
    server.addHandler("GET", QStringLiteral("broken"),
                      [](const FedRequest&) -> FedReply { throw std::runtime_error("kaputt"); });
    answer = get(QStringLiteral("broken"));
    EXPECT_EQ(answer.status, 500);
    // The exception's message ends up in the 500 body.
    EXPECT_TRUE(answer.body.contains("kaputt"));
    EXPECT_EQ(versionCheck().status, 200);
}

TEST_F(FedServerTest, StartsAndStopsCleanly) {
    const quint16 port = server.port();
    EXPECT_NE(port, 0);
    EXPECT_TRUE(server.isRunning());
    EXPECT_EQ(server.baseUrl(), QStringLiteral("http://127.0.0.1:%1/").arg(port));

    // Neither a second start nor a second server on the same port.
    EXPECT_FALSE(server.start(0));
    FedServer other;
    // A second server cannot bind a taken port, gives a reason, and stays stopped with port 0.
    EXPECT_FALSE(other.start(port));
    EXPECT_FALSE(other.lastError().isEmpty());
    EXPECT_FALSE(other.isRunning());
    EXPECT_EQ(other.port(), 0);

    const QString address = url(kVersionCheckPath);
    // The manager goes first so its kept-alive connections are closed before the server stops.
    manager.reset();
    server.stop();
    // A second stop is harmless and leaves the same state.
    server.stop();
    EXPECT_FALSE(server.isRunning());
    EXPECT_EQ(server.port(), 0);
    QNetworkAccessManager refused;
    refused.setProxy(QNetworkProxy::NoProxy);
    // Nobody listens, so the request fails at once with ConnectionRefusedError instead of timing
    // out.
    EXPECT_EQ(sendRequest(refused, "GET", address).error, QNetworkReply::ConnectionRefusedError);

    // Started again on the same port, with its recordings kept.
    ASSERT_TRUE(server.start(port)) << server.lastError().toStdString();
    manager = std::make_unique<QNetworkAccessManager>();
    manager->setProxy(QNetworkProxy::NoProxy);
    EXPECT_EQ(versionCheck().status, 200);
    // Only the request after the restart is recorded; the refused one never arrived.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(FedServerTest, StopCutsAPendingDelayShort) {
    VersionCheckConfig config = VersionCheckConfig::forScenario(VersionScenario::UpToDate);
    config.delayMs = 60000;
    setVersionCheck(config);
    // The client gives up after 300 ms against a 60 s delay; the request is still recorded, so
    // recording happens on arrival, before the delay.
    const HttpResult answer = get(kVersionCheckPath, 300);
    EXPECT_TRUE(answer.timedOut);
    EXPECT_EQ(answer.error, QNetworkReply::OperationCanceledError);
    EXPECT_EQ(server.requestsTo(kVersionCheckPath).size(), 1u);
    manager.reset();
    QElapsedTimer elapsed;
    elapsed.start();
    server.stop();
    EXPECT_LT(elapsed.elapsed(), config.delayMs); // the server did not sit out the delay
}

TEST(FedServerConfigTest, ReadsTheJsonFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("fedserver.json"));
    writeFile(fileName, R"({
        "root": "files",
        "updateFile": "Vellacor-next",
        "versionCheck": {
            "scenario": "updateOffered",
            "availableVersion": "99.1.2",
            "definitiveDaysFromToday": -3,
            "dateFormat": "d.M.yyyy",
            "delayMs": 20
        }
    })");
    QString error;
    const auto config = FedServerConfig::fromFile(fileName, &error);
    ASSERT_TRUE(config.has_value()) << error.toStdString();
    // A relative root is taken from the directory that holds the configuration file.
    EXPECT_EQ(config->root, dir.filePath(QStringLiteral("files")));
    // resolve puts relative names under root and leaves absolute paths unchanged.
    EXPECT_EQ(config->resolve(config->updateFile), dir.filePath(QStringLiteral("files/Vellacor-next")));
    EXPECT_EQ(config->resolve(QStringLiteral("/abs/file")), QStringLiteral("/abs/file"));
    // The scenario sets the base values, and explicit keys override only their own fields.
    const VersionCheckConfig expectedBase = VersionCheckConfig::forScenario(VersionScenario::UpdateOffered);
    EXPECT_EQ(config->versionCheck.minimumVersion, expectedBase.minimumVersion);
    EXPECT_EQ(config->versionCheck.downloadLink, expectedBase.downloadLink);
    EXPECT_EQ(config->versionCheck.availableVersion, QStringLiteral("99.1.2"));
    EXPECT_EQ(config->versionCheck.definitiveDaysFromToday, -3);
    EXPECT_EQ(config->versionCheck.dateFormat, QStringLiteral("d.M.yyyy"));
    EXPECT_EQ(config->versionCheck.delayMs, 20);
    EXPECT_EQ(config->versionCheck.status, 200);
    // No body means the answer is built from the fields.
    EXPECT_FALSE(config->versionCheck.body.has_value());

    // An empty object: up to date, files beside the configuration.
    const auto defaults = FedServerConfig::fromJson("{}", dir.path(), &error);
    ASSERT_TRUE(defaults.has_value()) << error.toStdString();
    // fromJson's second argument is the base directory that root defaults to.
    EXPECT_EQ(defaults->root, dir.path());
    EXPECT_TRUE(defaults->updateFile.isEmpty());
    EXPECT_EQ(defaults->versionCheck.availableVersion, programVersion());

    const auto nonsense =
        FedServerConfig::fromJson(R"({"versionCheck": {"scenario": "nonsense"}})", dir.path(), &error);
    ASSERT_TRUE(nonsense.has_value());
    // The nonsense scenario answers with a fixed body instead of the fields.
    EXPECT_TRUE(nonsense->versionCheck.body.has_value());

    // A missing file fails, and the error names it.
    EXPECT_FALSE(FedServerConfig::fromFile(dir.filePath(QStringLiteral("missing.json")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing.json"))) << error.toStdString();
}

TEST(FedServerConfigTest, RefusesBadConfigurations) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {"not json", "not valid JSON"},
        {"[1, 2]", "must be a JSON object"},
        {R"({"port": 8080})", "unknown key \"port\""},
        {R"({"versionCheck": "upToDate"})", "\"versionCheck\" must be an object"},
        {R"({"versionCheck": {"minVersion": "1.0.0"}})", "unknown key \"minVersion\""},
        {R"({"versionCheck": {"scenario": "later"}})", "unknown scenario \"later\""},
        {R"({"versionCheck": {"status": "500"}})", "\"status\" must be a whole number"},
        {R"({"versionCheck": {"status": 42}})", "HTTP status"},
        {R"({"versionCheck": {"delayMs": -1}})", "must not be negative"},
        {R"({"versionCheck": {"delayMs": 1.5}})", "\"delayMs\" must be a whole number"},
        {R"({"versionCheck": {"body": 7}})", "\"body\" must be a text"},
        {R"({"updateFile": false})", "\"updateFile\" must be a text"},
    };
    // Each row gives a fragment of the expected message; contains keeps the check to the part that
    // matters.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        QString error;
        EXPECT_FALSE(FedServerConfig::fromJson(c.json, QStringLiteral("/tmp"), &error).has_value());
        EXPECT_TRUE(error.contains(QLatin1String(c.error))) << error.toStdString();
    }
}

TEST(FedServerProgramTest, RunsUntilTerminated) {
    // The program's path is fixed from the build directory at compile time.
    const QString program = QStringLiteral(VELLACOR_BINARY_DIR "/tools/fedserver/vellacor-fedserver");
    ASSERT_TRUE(QFile::exists(program)) << program.toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath(QStringLiteral("files"));
    const QByteArray update = randomBytes(2048);
    writeFile(dir.filePath(QStringLiteral("files/next")), update);
    writeFile(dir.filePath(QStringLiteral("config.json")),
              R"({"updateFile": "next", "versionCheck": {"scenario": "updateOffered"}})");

    QProcess server;
    // --port 0 lets the program pick a free port, and --root overrides the files directory, so
    // updateFile next is found under files.
    server.start(program, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--config"),
                           dir.filePath(QStringLiteral("config.json")), QStringLiteral("--root"),
                           dir.filePath(QStringLiteral("files"))});
    ASSERT_TRUE(server.waitForStarted(10000));
    QElapsedTimer waited;
    waited.start();
    // The program prints its port as the first line on stdout; the test polls for up to 10 s.
    while (!server.canReadLine() && waited.elapsed() < 10000)
        server.waitForReadyRead(200);
    const QByteArray firstLine = server.readLine().trimmed();
    bool numeric = false;
    const int port = firstLine.toInt(&numeric);
    // On failure the stderr output is printed too, to show why no port came.
    ASSERT_TRUE(numeric && port > 0) << firstLine.toStdString()
                                     << server.readAllStandardError().toStdString();

    {
        // An inner scope, so the manager and its connections are gone before the program is
        // terminated.
        QNetworkAccessManager manager;
        manager.setProxy(QNetworkProxy::NoProxy);
        const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(port);
        const HttpResult answer = sendRequest(manager, "GET", base + kVersionCheckPath);
        // updateOffered from the file gives dialog 2 for the program's own version.
        EXPECT_EQ(dialogFor(answer, programVersion()), 2);
        EXPECT_EQ(sendRequest(manager, "GET", base + kUpdateFilePath).body, update);
    }

    server.terminate(); // SIGTERM
    ASSERT_TRUE(server.waitForFinished(10000));
    // A normal exit with code 0 shows the program handles SIGTERM instead of being killed by it.
    EXPECT_EQ(server.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(server.exitCode(), 0);
    const QByteArray log = server.readAllStandardError();
    // stderr logs each request as method, path, an arrow and the status.
    EXPECT_TRUE(log.contains("GET /" + kVersionCheckPath.toUtf8() + " -> 200")) << log.toStdString();

    // A configuration it cannot read: a message and a failed exit, nothing listens.
    QProcess refused;
    // Only a missing --config: the program must exit on its own, without --port.
    refused.start(program, {QStringLiteral("--config"), dir.filePath(QStringLiteral("missing.json"))});
    ASSERT_TRUE(refused.waitForFinished(10000));
    EXPECT_NE(refused.exitCode(), 0);
    EXPECT_TRUE(refused.readAllStandardError().contains("missing.json"));
}

namespace {

// What a client saw of an answer read as it arrived, without keeping it.
struct Streamed {
    int status = 0;
    // An invalid QVariant when no Content-Length came, as with chunked answers.
    QVariant contentLength;
    qint64 bytes = 0;
    // Both flags fall back here: onlyX if a byte other than 'x' arrives, finished if the reply has
    // not ended when reading stops.
    bool onlyX = true;     // every byte was the generated 'x'
    bool finished = false; // the answer ended, whole or cut off by the server
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

// Reads the answer until it ends, until nothing came for quietMs, or until stopAfter bytes came (then
// aborts).
Streamed stream(QNetworkAccessManager& manager, const QString& url, int quietMs, qint64 stopAfter = -1) {
    // Pieces are read and dropped as they arrive, so a huge answer is counted without being kept
    // in memory.
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest{QUrl(url)}));
    Streamed seen;
    QEventLoop loop;
    QTimer quiet;
    quiet.setSingleShot(true);
    QObject::connect(&quiet, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        const QByteArray piece = reply->readAll();
        seen.bytes += piece.size();
        seen.onlyX = seen.onlyX && piece.count('x') == piece.size();
        // Each piece restarts the quiet timer with its last interval, quietMs, so only silence
        // ends the read.
        quiet.start();
        // A stopAfter of -1 never stops early.
        if (stopAfter >= 0 && seen.bytes >= stopAfter)
            loop.quit();
    });
    quiet.start(quietMs);
    loop.exec();
    seen.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    seen.contentLength = reply->header(QNetworkRequest::ContentLengthHeader);
    seen.error = reply->error();
    seen.finished = reply->isFinished();
    // An unfinished reply was stopped by the client, through silence or stopAfter, and is aborted
    // here.
    if (!seen.finished)
        reply->abort();
    return seen;
}

// Same fixture, plus helpers for the update download's fault settings and for streamed reads.
class ReplyLimitServerTest : public FedServerTest {
protected:
    // Replaces only updateFault in the current configuration.
    void setUpdateFault(const ReplyFault& fault) {
        FedServerConfig config = server.config();
        config.updateFault = fault;
        server.setConfig(config);
    }
    Streamed streamPath(const QString& path, int quietMs, qint64 stopAfter = -1) {
        return stream(*manager, url(path), quietMs, stopAfter);
    }
};

} // namespace

TEST_F(ReplyLimitServerTest, HugeBodyPresetsAnnounceTheirSizeAndSendItAsItIsMade) {
    setVersionCheck(VersionCheckConfig::forScenario(VersionScenario::HugeBody));
    setUpdateFault(updateFaultForScenario(UpdateScenario::HugeBody)); // needs no update file
    for (const QString& path : {kVersionCheckPath, kUpdateFilePath}) {
        SCOPED_TRACE(path.toStdString());
        // The wait for a quiet connection only ends a failing case: a busy machine may take its time.
        const Streamed seen = streamPath(path, 30000, qint64(1) << 20);
        EXPECT_EQ(seen.status, 200);
        // The full size is announced up front even though the body is generated on the fly.
        EXPECT_EQ(seen.contentLength.toLongLong(), kHugeBodyBytes);
        EXPECT_GE(seen.bytes, qint64(1) << 20);
        EXPECT_TRUE(seen.onlyX);
        // Still running after 1 MiB: the bytes came as they were made, not after the whole body.
        EXPECT_FALSE(seen.finished);
    }

    // Sent whole, with its length or in chunks without one.
    for (const bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "chunked" : "with length");
        ReplyFault fault;
        // 3 MiB plus 5 bytes, sent whole this time and read to the end.
        fault.generatedBytes = (qint64(3) << 20) + 5;
        fault.chunked = chunked;
        setUpdateFault(fault);
        const Streamed seen = streamPath(kUpdateFilePath, 30000);
        EXPECT_TRUE(seen.finished);
        EXPECT_EQ(seen.error, QNetworkReply::NoError);
        EXPECT_EQ(seen.bytes, fault.generatedBytes);
        EXPECT_TRUE(seen.onlyX);
        // A Content-Length is present exactly when the body is not chunked.
        EXPECT_EQ(seen.contentLength.isValid(), !chunked);
    }
}

TEST_F(ReplyLimitServerTest, StallPresetsSendTheirStartThenNothing) {
    // The length of the default body, measured before the stall preset is set; the version-check
    // stall announces this length.
    const qint64 fieldsLength = versionCheck().body.size();
    setVersionCheck(VersionCheckConfig::forScenario(VersionScenario::Stall));
    setUpdateFault(updateFaultForScenario(UpdateScenario::Stall));
    const struct {
        QString path;
        qint64 announced;
        qint64 sent;
    } cases[] = {
        // The version check's own fields are announced; none of them comes.
        {kVersionCheckPath, fieldsLength, 0},
        {kUpdateFilePath, qint64(1) << 20, qint64(64) << 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // 700 ms of silence ends each read; the stall lasts longer, so neither reply finishes.
        const Streamed seen = streamPath(c.path, 700);
        EXPECT_FALSE(seen.finished);
        EXPECT_EQ(seen.status, 200) << "the headers come at once";
        EXPECT_EQ(seen.contentLength.toLongLong(), c.announced);
        EXPECT_EQ(seen.bytes, c.sent);
    }

    // After a short stall the connection closes without the rest.
    ReplyFault fault = updateFaultForScenario(UpdateScenario::Stall);
    // With stallMs 200 the server waits 200 ms after the preset's stallAfterBytes, then closes.
    fault.stallMs = 200;
    for (const bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "chunked" : "with length");
        fault.chunked = chunked;
        setUpdateFault(fault);
        const Streamed cut = streamPath(kUpdateFilePath, 5000);
        EXPECT_TRUE(cut.finished);
        // Fewer bytes than announced (Qt does not always report the cut as an error, so it is not asked).
        EXPECT_EQ(cut.bytes, fault.stallAfterBytes);
        // -1 stands for no Content-Length. With a length, generatedBytes is announced, which is
        // more than was sent.
        EXPECT_EQ(cut.contentLength.isValid() ? cut.contentLength.toLongLong() : -1,
                  chunked ? -1 : fault.generatedBytes);
    }

    // Stopping the server cuts a pending stall short.
    setUpdateFault(updateFaultForScenario(UpdateScenario::Stall));
    EXPECT_FALSE(streamPath(kUpdateFilePath, 300).finished);
    manager.reset();
    QElapsedTimer elapsed;
    elapsed.start();
    server.stop();
    // stop returns well within 10 s instead of waiting out the stall.
    EXPECT_LT(elapsed.elapsed(), 10000);
}

TEST(ReplyLimitServerConfigTest, ReadsTheFaultKeysAndRefusesBadOnes) {
    // Every update and fault scenario name round-trips.
    for (const UpdateScenario scenario :
         {UpdateScenario::File, UpdateScenario::HugeBody, UpdateScenario::Stall})
        EXPECT_EQ(updateScenarioFromName(updateScenarioName(scenario)), scenario);
    for (const VersionScenario scenario : {VersionScenario::HugeBody, VersionScenario::Stall})
        EXPECT_EQ(versionScenarioFromName(versionScenarioName(scenario)), scenario);
    // The File scenario carries no fault.
    EXPECT_TRUE(updateFaultForScenario(UpdateScenario::File).isPlain());

    QString error;
    // generatedBytes 5000000000 lies beyond 32 bits and must come back whole.
    const auto config = FedServerConfig::fromJson(R"({
        "versionCheck": {"scenario": "stall", "stallMs": 100},
        "updateDownload": {"scenario": "hugeBody", "generatedBytes": 5000000000, "chunked": true,
                           "pieceDelayMs": 7}
    })",
                                                  QStringLiteral("/tmp"), &error);
    ASSERT_TRUE(config.has_value()) << error.toStdString();
    // The version-check stall preset stalls after 0 bytes, stallMs overrides only its own field,
    // and the versions stay at the program's.
    EXPECT_EQ(config->versionCheck.fault.stallAfterBytes, 0);
    EXPECT_EQ(config->versionCheck.fault.stallMs, 100);
    EXPECT_EQ(config->versionCheck.availableVersion, programVersion());
    EXPECT_EQ(config->updateFault.generatedBytes, 5000000000);
    EXPECT_TRUE(config->updateFault.chunked);
    EXPECT_EQ(config->updateFault.pieceDelayMs, 7);
    // -1 for stallAfterBytes means hugeBody does not stall.
    EXPECT_EQ(config->updateFault.stallAfterBytes, -1);
    const auto plain = FedServerConfig::fromJson("{}", QStringLiteral("/tmp"), &error);
    ASSERT_TRUE(plain.has_value());
    EXPECT_TRUE(plain->updateFault.isPlain());
    // With no keys, neither the update download nor the version check carries a fault.
    EXPECT_TRUE(plain->versionCheck.fault.isPlain());

    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"updateDownload": "stall"})", "\"updateDownload\" must be an object"},
        {R"({"updateDownload": {"scenario": "slow"}})", "unknown scenario \"slow\""},
        {R"({"updateDownload": {"size": 1}})", "unknown key \"size\""},
        {R"({"updateDownload": {"generatedBytes": -5}})", "\"generatedBytes\" must not be negative"},
        {R"({"updateDownload": {"chunked": 1}})", "\"chunked\" must be true or false"},
        {R"({"versionCheck": {"stallAfterBytes": 1.5}})", "\"stallAfterBytes\" must be a whole number"},
        {R"({"versionCheck": {"stallMs": -1}})", "\"stallMs\" must not be negative"},
        {R"({"updateDownload": {"pieceDelayMs": -2}})", "\"pieceDelayMs\" must not be negative"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_FALSE(FedServerConfig::fromJson(c.json, QStringLiteral("/tmp"), &error).has_value());
        EXPECT_TRUE(error.contains(QLatin1String(c.error))) << error.toStdString();
    }
}
