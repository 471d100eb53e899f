// The transfer object's bounds on a reply (size, stall, total time) against the stand-in server on 127.0.0.1.
#include "exchange/cInet.h"
#include "fedserver/FedEndpoints.h"
#include "fedserver/FedServer.h"
#include "support/TestHome.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QNetworkReply>
#include <QTimer>
#include <algorithm>

using namespace fedserver;

namespace {

// A body of this size, generated, with its length or in chunks.
ReplyFault generated(qint64 bytes, bool chunked = false) {
    ReplyFault fault;
    fault.generatedBytes = bytes;
    fault.chunked = chunked;
    return fault;
}

} // namespace

class ReplyLimitInetTest : public TestHome {
protected:
    void SetUp() override {
        TestHome::SetUp();
        ASSERT_TRUE(server.start(0)) << server.lastError().toStdString();
    }
    void TearDown() override {
        server.stop();
        TestHome::TearDown();
    }
    void serve(const ReplyFault& fault) {
        FedServerConfig config = server.config();
        config.updateFault = fault;
        server.setConfig(config);
    }
    QString link() const { return server.baseUrl() + kUpdateFilePath; }
    qint64 fileSize(const QString& name) const { return QFileInfo(path(name)).size(); }

    FedServer server;
};

TEST_F(ReplyLimitInetTest, ABodyUpToTheLimitIsTakenOneByteMoreIsRefused) {
    const qint64 limit = 100000;
    for (const bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "chunked" : "with length");
        for (const qint64 size : {limit - 1, limit, limit + 1}) {
            SCOPED_TRACE(size);
            serve(generated(size, chunked));
            cInet inet;
            inet.MaxReplySize = limit;
            QList<int> states;
            QObject::connect(&inet, &cInet::StateChanged, [&states](int s) { states << s; });
            const QByteArray body = inet.OpenURLBytes(link());
            if (size <= limit) {
                EXPECT_EQ(body, QByteArray(size, 'x'));
                EXPECT_EQ(inet.ResponseCode(), 0);
                EXPECT_EQ(states.value(states.size() - 1), cInet::icResponseCompleted);
                writeBytes("old", "kept?");
                EXPECT_TRUE(inet.OpenURLToFile(link(), path("old")));
                EXPECT_EQ(fileSize("old"), size);
            } else {
                EXPECT_TRUE(body.isEmpty());
                EXPECT_EQ(inet.ResponseCode(), QNetworkReply::UnknownContentError);
                EXPECT_TRUE(inet.ResponseInfo().contains(QStringLiteral("larger than 100000 bytes")))
                    << inet.ResponseInfo().toStdString();
                EXPECT_EQ(states.count(cInet::icError), 1);
                EXPECT_FALSE(states.contains(cInet::icResponseCompleted));
                // A file request over the limit leaves no file, not even the one it replaced.
                writeBytes("old", "replaced");
                EXPECT_FALSE(inet.OpenURLToFile(link(), path("old")));
                EXPECT_FALSE(QFile::exists(path("old")));
            }
        }
    }
}

TEST_F(ReplyLimitInetTest, AFileIsWrittenAsItArrives) {
    // 64 KiB come, then nothing: while the transfer waits, they are in the file already.
    serve(updateFaultForScenario(UpdateScenario::Stall));
    cInet inet;
    inet.StallTimeout = 2;
    // The file's largest size seen while the transfer still runs, looked at until it ends.
    qint64 seenWhileWaiting = -1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &inet, [&]() {
        if (inet.StillExecuting())
            seenWhileWaiting = std::max(seenWhileWaiting, fileSize("download"));
    });
    watch.start(20);
    EXPECT_FALSE(inet.OpenURLToFile(link(), path("download")));
    EXPECT_EQ(seenWhileWaiting, qint64(64) << 10);
    EXPECT_TRUE(inet.GetChunk().isEmpty()) << "nothing of a file request is kept in memory";
    EXPECT_FALSE(QFile::exists(path("download")));
}

TEST_F(ReplyLimitInetTest, StallAndTotalTimeOutEndTheRequest) {
    serve(updateFaultForScenario(UpdateScenario::Stall));
    const struct {
        int stall;
        int total;
        const char* info;
    } cases[] = {{1, 300, "No data for 1 s"}, {300, 2, "Time-out after 2 s"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info);
        cInet inet;
        inet.StallTimeout = c.stall;
        inet.RequestTimeout = c.total;
        QElapsedTimer elapsed;
        elapsed.start();
        EXPECT_FALSE(inet.OpenURLToFile(link(), path("download")));
        EXPECT_LT(elapsed.elapsed(), 10000);
        EXPECT_EQ(inet.ResponseCode(), QNetworkReply::TimeoutError);
        EXPECT_EQ(inet.ResponseInfo(), QLatin1String(c.info));
        EXPECT_FALSE(QFile::exists(path("download"))) << "the 64 KiB that came are removed";
    }

    // The wait for the first answer counts as a stall too.
    FedServerConfig config = server.config();
    config.versionCheck.delayMs = 3000;
    server.setConfig(config);
    cInet waiting;
    waiting.StallTimeout = 1;
    EXPECT_TRUE(waiting.OpenURL(server.baseUrl() + kVersionCheckPath).isEmpty());
    EXPECT_EQ(waiting.ResponseInfo(), QStringLiteral("No data for 1 s"));

    // Bytes that keep coming, however slowly, are no stall: five pieces 0.4 s apart.
    ReplyFault slow = generated(qint64(5) << 16);
    slow.pieceDelayMs = 400;
    serve(slow);
    cInet inet;
    inet.StallTimeout = 1;
    EXPECT_TRUE(inet.OpenURLToFile(link(), path("download"))) << inet.ResponseInfo().toStdString();
    EXPECT_EQ(fileSize("download"), slow.generatedBytes);
}

TEST_F(ReplyLimitInetTest, FailuresLeaveNoFile) {
    cInet inet;
    // Not found: the error page is not the file.
    EXPECT_FALSE(inet.OpenURLToFile(server.baseUrl() + QStringLiteral("no/such/file"), path("download")));
    EXPECT_EQ(inet.ResponseCode(), 404);
    EXPECT_FALSE(QFile::exists(path("download")));

    // A file that cannot be written fails the request.
    serve(generated(5000));
    EXPECT_FALSE(inet.OpenURLToFile(link(), path("missing-folder/download")));
    EXPECT_EQ(inet.ResponseCode(), QNetworkReply::UnknownContentError);
    EXPECT_TRUE(inet.ResponseInfo().startsWith(QStringLiteral("Writing ")))
        << inet.ResponseInfo().toStdString();

    // Cancelled while it runs: a failure, not a success with half a file.
    // Cancelled once the first 64 KiB are in the file; only the cancel ends the wait for the rest.
    serve(updateFaultForScenario(UpdateScenario::Stall));
    inet.StallTimeout = 60;
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, &inet, [&]() {
        if (inet.StillExecuting() && fileSize("download") == (qint64(64) << 10)) {
            cancel.stop();
            inet.Cancel();
        }
    });
    cancel.start(20);
    EXPECT_FALSE(inet.OpenURLToFile(link(), path("download")));
    EXPECT_EQ(inet.ResponseCode(), QNetworkReply::OperationCanceledError);
    EXPECT_FALSE(QFile::exists(path("download")));
}

TEST_F(ReplyLimitInetTest, ABodyCutOffByTheServerIsAFailure) {
    // 64 KiB of the announced 1 MiB, then the server closes the connection. Qt now and then reports such a
    // reply as finished without an error; repeated, so that the announced length is seen to catch it.
    ReplyFault cut = updateFaultForScenario(UpdateScenario::Stall);
    cut.stallMs = 50;
    serve(cut);
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        cInet inet;
        EXPECT_FALSE(inet.OpenURLToFile(link(), path("download")));
        EXPECT_NE(inet.ResponseCode(), 0);
        EXPECT_FALSE(QFile::exists(path("download")));
    }
}
