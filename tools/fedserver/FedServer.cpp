#include "fedserver/FedServer.h"

#include "fedserver/FedEndpoints.h"

#include <httplib.h>

#include <QHash>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <sys/socket.h>
#include <thread>

namespace fedserver {

namespace {

// Loopback only: both the listen address and baseUrl() use it.
const char* const kHost = "127.0.0.1";
// The demo runs for hours with the game clock's heartbeats: keep the newest requests only.
constexpr std::size_t kMaxRecordedRequests = 100000;

// The key shared by addHandler, handle and requestsTo: method upper-cased with HEAD folded into
// GET, path given a leading "/" and lower-cased. For example ("head", "Platform/X.asp") gives "GET
// /platform/x.asp", the same key as ("GET", "/platform/x.asp").
QString routeKey(const QByteArray& method, const QString& path) {
    QString normalized = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
    const QByteArray upper = method.toUpper();
    return QString::fromLatin1(upper == "HEAD" ? QByteArray("GET") : upper) + QLatin1Char(' ') +
           normalized.toLower();
}

// Form-style decoding of a query part: "+" is a blank, then percent escapes; the text is UTF-8.
QString decodeQueryPart(QByteArray part) {
    // Replaced before percent decoding, so an escaped "%2B" survives as a literal "+".
    part.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
}

FedRequest toFedRequest(const httplib::Request& req) {
    FedRequest request;
    request.method = QString::fromStdString(req.method);
    request.path = QString::fromStdString(req.path);
    request.target = QByteArray::fromStdString(req.target);
    // The query is parsed here from the raw target, which keeps the order sent and repeated keys.
    const qsizetype question = request.target.indexOf('?');
    if (question >= 0) {
        for (const QByteArray& item : request.target.mid(question + 1).split('&')) {
            // Empty items from "&&" or a trailing "&" are skipped; a key without "=" gets an empty
            // value, so "a&b=1" gives ("a", "") and ("b", "1").
            if (item.isEmpty())
                continue;
            const qsizetype equals = item.indexOf('=');
            request.query.append({decodeQueryPart(equals < 0 ? item : item.left(equals)),
                                  equals < 0 ? QString() : decodeQueryPart(item.mid(equals + 1))});
        }
    }
    for (const auto& [name, value] : req.headers)
        request.headers.append({QByteArray::fromStdString(name), QByteArray::fromStdString(value)});
    request.body = QByteArray::fromStdString(req.body);
    return request;
}

// The bytes of a misbehaving body, produced while it is sent.
struct FaultyBody {
    QByteArray body;
    ReplyFault fault;
    qint64 size = 0;

    // Hands the next piece from offset to the sink; false ends the answer without the rest (the client has
    // gone, or the stall is over).
    bool send(std::size_t offset, httplib::DataSink& sink, const std::function<void(int)>& wait) {
        // At most 64 KiB per call, so delays and stalls apply piece by piece.
        constexpr qint64 kPiece = 64 * 1024;
        const qint64 from = static_cast<qint64>(offset);
        // Once the offset reaches the stall point the answer waits stallMs (cut short by stop())
        // and ends unfinished; stallAfterBytes 0 stalls before the first byte.
        if (fault.stallAfterBytes >= 0 && from >= fault.stallAfterBytes) {
            wait(fault.stallMs);
            return false;
        }
        if (fault.pieceDelayMs > 0)
            wait(fault.pieceDelayMs);
        // Example: size 100000 with stallAfterBytes 70000 sends 65536 bytes from offset 0, then
        // min(34464, 70000 - 65536) = 4464, then stalls at offset 70000.
        qint64 length = std::min(kPiece, size - from);
        if (fault.stallAfterBytes >= 0)
            length = std::min(length, fault.stallAfterBytes - from);
        // A generated body is filler 'x' bytes made piece by piece, so a huge generatedBytes never
        // sits in memory at once.
        const QByteArray piece = fault.generatedBytes >= 0 ? QByteArray(length, 'x') : body.mid(from, length);
        return sink.write(piece.constData(), static_cast<std::size_t>(piece.size()));
    }
};

} // namespace

// Linear scan: the first pair wins when a key repeats; a missing key and a key without a value
// both give an empty string, which hasQueryKey tells apart.
QString FedRequest::queryValue(const QString& key) const {
    for (const auto& [name, value] : query) {
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return value;
    }
    return QString();
}

bool FedRequest::hasQueryKey(const QString& key) const {
    for (const auto& item : query) {
        if (item.first.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QByteArray FedRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return QByteArray();
}

FedReply FedReply::text(const QByteArray& body, int status) {
    FedReply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

qint64 FedReply::bodySize() const {
    // A negative generatedBytes means no generated body, so the stored body's size counts.
    return fault.generatedBytes >= 0 ? fault.generatedBytes : body.size();
}

FedReply FedReply::notFound() {
    return text(QByteArrayLiteral("Not Found"), 404);
}

struct FedServer::Impl {
    // Guards everything below up to the stop flag; handlers run on the server's threads.
    mutable std::mutex mutex;
    FedServerConfig config;
    QHash<QString, Handler> routes;
    std::deque<FedRequest> requests;
    Observer observer;
    QString lastError;
    // active counts handlers in progress; maxActive is its peak, which resetConcurrency lowers to
    // the current count.
    int active = 0;
    int maxActive = 0;
    // These keep their state through stop() and start(), which only replace http, thread and port.
    GameTimeService gameTimes;
    ReportUploads reportUploads;

    std::unique_ptr<httplib::Server> http;
    std::thread thread;
    quint16 port = 0;

    std::mutex stopMutex;
    std::condition_variable stopSignal;
    // Guarded by stopMutex rather than mutex, so a waiting handler never holds the lock that other
    // requests need.
    bool stopping = false;

    void handle(const httplib::Request& req, httplib::Response& res);
    void setBody(httplib::Response& res, const FedReply& reply);
    void waitUnlessStopping(int ms);
};

void FedServer::Impl::handle(const httplib::Request& req, httplib::Response& res) {
    // Converted before locking, so only recording, lookup and counting hold the mutex.
    const FedRequest request = toFedRequest(req);
    Handler handler;
    {
        std::lock_guard lock(mutex);
        requests.push_back(request);
        // The oldest record goes once the limit is passed, so requests() then starts with a later
        // request.
        if (requests.size() > kMaxRecordedRequests)
            requests.pop_front();
        // A missing route gives an empty Handler, answered 404 below but still recorded.
        handler = routes.value(routeKey(request.method.toLatin1(), request.path));
        maxActive = std::max(maxActive, ++active);
    }
    // Lowers active on every way out of handle, including an exception thrown by setBody or the
    // observer.
    struct Leave {
        Impl* impl;
        ~Leave() {
            std::lock_guard lock(impl->mutex);
            --impl->active;
        }
    } leave{this};
    FedReply reply;
    // The handler runs without the mutex, so it may call config(), addHandler() and the like; a
    // std::exception becomes a 500 whose body carries its message.
    try {
        reply = handler ? handler(request) : FedReply::notFound();
    } catch (const std::exception& e) {
        reply = FedReply::text(QByteArray("Handler failed: ") + e.what(), 500);
    }
    // The delay takes place on this server thread before status and body are set, and stop() ends
    // it early.
    if (reply.delayMs > 0)
        waitUnlessStopping(reply.delayMs);
    res.status = reply.status;
    setBody(res, reply);
    // Copied under the lock and called outside it, so setObserver can replace it meanwhile and the
    // observer may call back into the server.
    Observer notify;
    {
        std::lock_guard lock(mutex);
        notify = observer;
    }
    if (notify)
        notify(request, reply);
}

void FedServer::Impl::setBody(httplib::Response& res, const FedReply& reply) {
    const std::string contentType = reply.contentType.toStdString();
    if (reply.fault.isPlain()) {
        // A plain reply goes out in one piece with its length known.
        res.set_content(reply.body.toStdString(), contentType);
        return;
    }
    // Shared ownership keeps the bytes alive for the provider lambdas, which httplib calls after
    // setBody has returned.
    auto body = std::make_shared<FaultyBody>(FaultyBody{reply.body, reply.fault, reply.bodySize()});
    const std::function<void(int)> wait = [this](int ms) { waitUnlessStopping(ms); };
    // Chunked: no length is announced and sink.done() ends the body once the offset reaches size;
    // otherwise the announced length is size and a stall leaves the body short of it.
    if (reply.fault.chunked) {
        res.set_chunked_content_provider(contentType,
                                         [body, wait](std::size_t offset, httplib::DataSink& sink) {
                                             if (static_cast<qint64>(offset) >= body->size) {
                                                 sink.done();
                                                 return true;
                                             }
                                             return body->send(offset, sink, wait);
                                         });
    } else {
        res.set_content_provider(static_cast<std::size_t>(body->size), contentType,
                                 [body, wait](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     return body->send(offset, sink, wait);
                                 });
    }
}

void FedServer::Impl::waitUnlessStopping(int ms) {
    std::unique_lock lock(stopMutex);
    // Returns early when stopping is already set or becomes set during the wait; the predicate
    // also guards against spurious wakeups.
    stopSignal.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
}

FedServer::FedServer(FedServerConfig config) : d(std::make_unique<Impl>()) {
    // setConfig also sets the game-time service's answers; the routes are registered here, but
    // nothing listens before start().
    setConfig(config);
    registerStandardEndpoints(*this);
}

FedServer::~FedServer() {
    stop();
}

bool FedServer::start(quint16 port) {
    // d->http is set only by a successful start and cleared by stop(), so it marks the running
    // state.
    if (d->http) {
        std::lock_guard lock(d->mutex);
        d->lastError = QStringLiteral("the server runs already");
        return false;
    }
    auto http = std::make_unique<httplib::Server>();
    // Only SO_REUSEADDR: with the library's default SO_REUSEPORT a second server could share a busy port.
    http->set_socket_options([](socket_t sock) {
        int on = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    });
    // Headers and body go out in separate writes: without this each answer waits for the client's delayed
    // ACK.
    http->set_tcp_nodelay(true);
    // Idle keep-alive connections hold a server thread; a short timeout keeps stop() quick.
    http->set_keep_alive_timeout(1);
    const auto dispatch = [impl = d.get()](const httplib::Request& req, httplib::Response& res) {
        impl->handle(req, res);
    };
    http->Get(".*", dispatch);
    http->Post(".*", dispatch);
    http->Put(".*", dispatch);
    http->Patch(".*", dispatch);
    http->Delete(".*", dispatch);
    http->Options(".*", dispatch);

    // bind_to_any_port gives the chosen port or a negative value, and a fixed port maps to itself
    // or -1, so bound <= 0 covers both failures.
    const int bound =
        port == 0 ? http->bind_to_any_port(kHost) : (http->bind_to_port(kHost, port) ? port : -1);
    if (bound <= 0) {
        std::lock_guard lock(d->mutex);
        d->lastError = QStringLiteral("cannot listen on %1:%2").arg(QLatin1String(kHost)).arg(port);
        return false;
    }
    {
        // A previous stop() left stopping true; without clearing it every delay after a restart
        // would end at once.
        std::lock_guard lock(d->stopMutex);
        d->stopping = false;
    }
    d->port = static_cast<quint16>(bound);
    // Captures the raw pointer: the object moves into d->http below and stays alive until stop()
    // has joined this thread.
    d->thread = std::thread([server = http.get()] { server->listen_after_bind(); });
    // stop() only takes effect once the listening loop runs; wait for it (it starts at once).
    for (int i = 0; i < 5000 && !http->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    d->http = std::move(http);
    return true;
}

void FedServer::stop() {
    if (!d->http)
        return;
    {
        std::lock_guard lock(d->stopMutex);
        // Set before http->stop() so that handlers waiting in delays or stalls return and their
        // threads can finish.
        d->stopping = true;
    }
    d->stopSignal.notify_all();
    d->http->stop();
    // Joined before the server object is destroyed, because this thread runs its listening loop.
    if (d->thread.joinable())
        d->thread.join();
    d->http.reset();
    // port() then gives 0 and baseUrl() names port 0 until the next start.
    d->port = 0;
}

bool FedServer::isRunning() const {
    return d->http != nullptr;
}

quint16 FedServer::port() const {
    return d->port;
}

QString FedServer::baseUrl() const {
    return QStringLiteral("http://%1:%2/").arg(QLatin1String(kHost)).arg(d->port);
}

QString FedServer::lastError() const {
    std::lock_guard lock(d->mutex);
    return d->lastError;
}

FedServerConfig FedServer::config() const {
    std::lock_guard lock(d->mutex);
    return d->config;
}

void FedServer::setConfig(const FedServerConfig& config) {
    {
        std::lock_guard lock(d->mutex);
        d->config = config;
    }
    // The game-time service keeps its own copy, so changes to gameTime take effect only through
    // setConfig, not through config() alone.
    d->gameTimes.setAnswer(config.gameTime.answer);
    d->gameTimes.refuseNext(config.gameTime.refuseNext, config.gameTime.refusal);
}

ReportUploads& FedServer::reportUploads() {
    return d->reportUploads;
}

GameTimeService& FedServer::gameTimes() {
    return d->gameTimes;
}

int FedServer::maxConcurrentRequests() const {
    std::lock_guard lock(d->mutex);
    return d->maxActive;
}

void FedServer::resetConcurrency() {
    std::lock_guard lock(d->mutex);
    // The new peak starts from the requests still in progress, not from zero.
    d->maxActive = d->active;
}

void FedServer::addHandler(const QByteArray& method, const QString& path, Handler handler) {
    std::lock_guard lock(d->mutex);
    // insert replaces an earlier handler with the same key, so HEAD and GET on "x" and "/X" all
    // share one entry.
    d->routes.insert(routeKey(method, path), std::move(handler));
}

void FedServer::setObserver(Observer observer) {
    std::lock_guard lock(d->mutex);
    d->observer = std::move(observer);
}

std::vector<FedRequest> FedServer::requests() const {
    std::lock_guard lock(d->mutex);
    return {d->requests.begin(), d->requests.end()};
}

std::vector<FedRequest> FedServer::requestsTo(const QString& path) const {
    // Paths are compared through routeKey with a fixed method, so requests of every method count,
    // and case and the leading "/" are ignored.
    const QString key = routeKey("GET", path);
    std::vector<FedRequest> found;
    std::lock_guard lock(d->mutex);
    for (const FedRequest& request : d->requests) {
        if (routeKey("GET", request.path) == key)
            found.push_back(request);
    }
    return found;
}

void FedServer::clearRequests() {
    std::lock_guard lock(d->mutex);
    d->requests.clear();
}

} // namespace fedserver
