#include "exchange/cInet.h"

#include "core/VbHelpers.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace {
// What the network layer may hold for a reply before it waits for us to read: received bytes go on at once,
// to the caller's buffer or file, so this bounds memory whatever the reply's size.
constexpr qint64 kReadBufferSize = qint64(1) << 20;

// The body's length as the reply announced it, when the received bytes must match it: -1 for a reply without
// one, a compressed one (the announced length is the compressed size) and a reply that has no body.
qint64 announcedBodyLength(const QNetworkReply* reply, int httpStatus) {
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    const bool head =
        reply->operation() == QNetworkAccessManager::HeadOperation ||
        reply->request().attribute(QNetworkRequest::CustomVerbAttribute).toByteArray() == "HEAD";
    if (!length.isValid() || !(encoding.isEmpty() || encoding == "identity") || head ||
        (httpStatus >= 100 && httpStatus < 200) || httpStatus == 204 || httpStatus == 304)
        return -1;
    return length.toLongLong();
}

QString writeFailure(const QFile& file) {
    return QStringLiteral("Writing %1 failed: %2").arg(file.fileName(), file.errorString());
}
} // namespace

cInet::cInet(QObject* parent) : QObject(parent), m_nam(new QNetworkAccessManager(this)) {}

cInet::~cInet() {
    Cancel();
}

void cInet::Cancel() {
    if (m_reply) {
        QNetworkReply* r = m_reply;
        m_reply = nullptr;
        r->disconnect(this);
        r->abort();
        r->deleteLater();
        // A request ended before its reply is not a success.
        m_responseCode = QNetworkReply::OperationCanceledError;
        m_responseInfo = QStringLiteral("Cancelled");
    }
}

void cInet::begin(QNetworkReply* reply) {
    Cancel();
    m_responseCode = 0;
    m_httpStatus = 0;
    m_responseInfo.clear();
    m_lastBody.clear();
    m_received = 0;
    m_abortCode = 0;
    m_sink = nullptr;
    m_reply = reply;
    reply->setReadBufferSize(kReadBufferSize);

    // The stall watch: restarted by every sign of life from the server.
    auto* stall = new QTimer(reply);
    stall->setSingleShot(true);
    stall->setInterval(StallTimeout * 1000);
    if (StallTimeout > 0)
        stall->start();
    const auto alive = [stall]() {
        if (stall->interval() > 0)
            stall->start();
    };
    connect(stall, &QTimer::timeout, this, [this, reply]() {
        if (m_reply == reply)
            abortWith(reply, QNetworkReply::TimeoutError,
                      QStringLiteral("No data for %1 s").arg(StallTimeout));
    });
    connect(reply, &QNetworkReply::uploadProgress, stall, alive);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply, alive]() {
        alive();
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid() && announced.toLongLong() > MaxReplySize)
            abortWith(reply, QNetworkReply::UnknownContentError,
                      QStringLiteral("Reply of %1 bytes is larger than %2 bytes")
                          .arg(announced.toLongLong())
                          .arg(MaxReplySize));
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, alive]() {
        alive();
        receive(reply);
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64, qint64) {
        if (m_reply == reply)
            emit StateChanged(icReceivingResponse);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply]() { finish(reply); });
    QTimer::singleShot(RequestTimeout * 1000, reply, [this, reply]() {
        if (m_reply == reply)
            abortWith(reply, QNetworkReply::TimeoutError,
                      QStringLiteral("Time-out after %1 s").arg(RequestTimeout));
    });
}

void cInet::receive(QNetworkReply* reply) {
    while (m_abortCode == 0 && reply->bytesAvailable() > 0) {
        const QByteArray chunk = reply->read(reply->bytesAvailable());
        if (chunk.isEmpty())
            return;
        // Checked before the bytes are kept: no more than the limit is ever held or written.
        if (m_received + chunk.size() > MaxReplySize)
            return abortWith(reply, QNetworkReply::UnknownContentError,
                             QStringLiteral("Reply larger than %1 bytes").arg(MaxReplySize));
        m_received += chunk.size();
        if (!m_sink)
            m_lastBody += chunk;
        else if (m_sink->write(chunk) != chunk.size())
            return abortWith(reply, QNetworkReply::UnknownContentError, writeFailure(*m_sink));
    }
}

// Ends the request as failed for this reason; the first reason stands. The reply's end (at once, or already
// past) reports the error.
void cInet::abortWith(QNetworkReply* reply, int code, const QString& info) {
    if (m_abortCode != 0)
        return;
    m_abortCode = code;
    m_responseInfo = info;
    reply->abort();
}

void cInet::finish(QNetworkReply* reply) {
    if (m_reply != reply)
        return;
    m_reply = nullptr;
    m_httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    receive(reply);
    // Qt now and then reports a body that the server cut off as complete: the announced length tells.
    const qint64 announced = announcedBodyLength(reply, m_httpStatus);
    if (m_abortCode == 0 && reply->error() == QNetworkReply::NoError && announced >= 0 &&
        m_received != announced) {
        m_abortCode = QNetworkReply::RemoteHostClosedError;
        m_responseInfo = QStringLiteral("Reply ended after %1 of %2 bytes").arg(m_received).arg(announced);
    }
    if (m_sink && m_abortCode == 0 && !m_sink->flush()) {
        m_abortCode = QNetworkReply::UnknownContentError;
        m_responseInfo = writeFailure(*m_sink);
    }
    reply->deleteLater();
    if (m_abortCode != 0 || reply->error() != QNetworkReply::NoError || m_httpStatus >= 400) {
        m_responseCode = m_httpStatus >= 400 ? m_httpStatus
                         : m_abortCode != 0  ? m_abortCode
                                             : static_cast<int>(reply->error());
        if (m_responseInfo.isEmpty())
            m_responseInfo = reply->errorString();
        emit StateChanged(icError);
        return;
    }
    emit StateChanged(icResponseCompleted);
}

bool cInet::syncRequest(const QString& url, QFile* sink) {
    QNetworkRequest req{QUrl(url)};
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QEventLoop loop;
    QNetworkReply* reply = m_nam->get(req);
    begin(reply);
    m_sink = sink;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Unbuffered: each piece reaches the file as it comes, and a write error shows at once.
    if (sink && !sink->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) &&
        m_reply == reply)
        abortWith(reply, QNetworkReply::UnknownContentError, writeFailure(*sink));
    if (m_reply == reply)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    m_sink = nullptr;
    return m_responseCode == 0;
}

QString cInet::OpenURL(const QString& url) {
    return Vb::DecodeText(OpenURLBytes(url));
}

QByteArray cInet::OpenURLBytes(const QString& url) {
    return syncRequest(url, nullptr) ? m_lastBody : QByteArray();
}

bool cInet::OpenURLToFile(const QString& url, const QString& fileName) {
    QFile file(fileName);
    const bool ok = syncRequest(url, &file);
    if (!ok)
        file.remove();
    return ok;
}

void cInet::Execute(const QString& url, const QByteArray& method, const QByteArray& body,
                    const QList<QPair<QByteArray, QByteArray>>& headers) {
    QNetworkRequest req{QUrl(url)};
    for (const auto& h : headers)
        req.setRawHeader(h.first, h.second);
    begin(m_nam->sendCustomRequest(req, method, body));
}
