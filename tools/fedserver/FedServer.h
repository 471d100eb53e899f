#pragma once
// The stand-in federation server: plain HTTP on 127.0.0.1, answering the federation's endpoints from a
// configuration and recording every request it receives, for the tests and the demo. Not part of the program.
#include "fedserver/FedServerConfig.h"
#include "fedserver/GameTimeService.h"
#include "fedserver/UploadForm.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace fedserver {

// One received request, as recorded.
struct FedRequest {
    QString method;                       // "GET", "POST", …
    QString path;                         // percent-decoded, beginning with "/"
    QByteArray target;                    // path and query as sent
    QList<QPair<QString, QString>> query; // decoded keys and values, in the order sent
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The first value of a query key or header; keys and header names are compared without case.
    QString queryValue(const QString& key) const;
    bool hasQueryKey(const QString& key) const;
    QByteArray header(const QByteArray& name) const;
};

// What a handler answers.
struct FedReply {
    int status = 200;
    QByteArray contentType = "text/plain";
    QByteArray body;
    int delayMs = 0;  // waits this long before answering; cut short when the server stops
    ReplyFault fault; // a generated, chunked or stalling body

    // The bytes of the body as answered: the generated size, else the body's.
    qint64 bodySize() const;

    static FedReply text(const QByteArray& body, int status = 200);
    static FedReply notFound();
};

class FedServer {
public:
    using Handler = std::function<FedReply(const FedRequest&)>;
    using Observer = std::function<void(const FedRequest&, const FedReply&)>;

    // Registers the standard endpoints (FedEndpoints.h); nothing listens before start().
    explicit FedServer(FedServerConfig config = FedServerConfig());
    ~FedServer();
    FedServer(const FedServer&) = delete;
    FedServer& operator=(const FedServer&) = delete;

    // Listens on 127.0.0.1 at the port (0: a free one) in a background thread. False with lastError() when
    // the port cannot be bound or the server runs already.
    bool start(quint16 port = 0);
    // Stops listening, cuts pending delays short and waits for the server's threads. Safe to call twice.
    void stop();
    bool isRunning() const;
    quint16 port() const;    // 0 when not running
    QString baseUrl() const; // "http://127.0.0.1:<port>/", the server base as the program's INI holds it
    QString lastError() const;

    FedServerConfig config() const;
    // Also sets the game-time service's answers from the configuration.
    void setConfig(const FedServerConfig& config);

    // The live game-time service; it keeps what it received through a stop and a start.
    GameTimeService& gameTimes();
    // The report upload: every post with its decoded fields and findings.
    ReportUploads& reportUploads();
    // The most requests that were being answered at the same time since the start or the last reset.
    int maxConcurrentRequests() const;
    void resetConcurrency();

    // Answers requests with this method ("GET", "POST" …; HEAD is answered by GET) and path (with or without
    // the leading "/", compared without case as the federation's server does). Replaces an earlier handler of
    // the same method and path; may be called while the server runs. Handlers run on the server's threads.
    void addHandler(const QByteArray& method, const QString& path, Handler handler);

    // Called on the server's threads after each answer (the demo program logs with it).
    void setObserver(Observer observer);

    // Every request received, in order of arrival (also those answered 404).
    std::vector<FedRequest> requests() const;
    std::vector<FedRequest> requestsTo(const QString& path) const;
    void clearRequests();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace fedserver
