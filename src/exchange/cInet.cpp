#include "exchange/cInet.h"

#include "core/VbHelpers.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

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
    }
}

void cInet::begin(QNetworkReply* reply) {
    Cancel();
    m_responseCode = 0;
    m_httpStatus = 0;
    m_responseInfo.clear();
    m_lastBody.clear();
    m_reply = reply;
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this](qint64, qint64) { emit StateChanged(icReceivingResponse); });
    connect(reply, &QNetworkReply::finished, this, [this, reply]() { finish(reply); });
    QTimer::singleShot(RequestTimeout * 1000, reply, [this, reply]() {
        if (m_reply == reply && reply->isRunning()) {
            m_responseInfo = QStringLiteral("Time-out after %1 s").arg(RequestTimeout);
            reply->abort();
        }
    });
}

void cInet::finish(QNetworkReply* reply) {
    if (m_reply != reply)
        return;
    m_reply = nullptr;
    m_httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_lastBody = reply->readAll();
    if (reply->error() != QNetworkReply::NoError || m_httpStatus >= 400) {
        m_responseCode = m_httpStatus >= 400 ? m_httpStatus : static_cast<int>(reply->error());
        if (m_responseInfo.isEmpty())
            m_responseInfo = reply->errorString();
        reply->deleteLater();
        emit StateChanged(icError);
        return;
    }
    reply->deleteLater();
    emit StateChanged(icResponseCompleted);
}

QByteArray cInet::syncRequest(const QString& url) {
    QNetworkRequest req{QUrl(url)};
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QEventLoop loop;
    QNetworkReply* reply = m_nam->get(req);
    begin(reply);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (reply->isRunning())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return m_responseCode == 0 ? m_lastBody : QByteArray();
}

QString cInet::OpenURL(const QString& url) {
    return Vb::DecodeText(syncRequest(url));
}

QByteArray cInet::OpenURLBytes(const QString& url) {
    return syncRequest(url);
}

void cInet::Execute(const QString& url, const QByteArray& method, const QByteArray& body,
                    const QList<QPair<QByteArray, QByteArray>>& headers) {
    QNetworkRequest req{QUrl(url)};
    for (const auto& h : headers)
        req.setRawHeader(h.first, h.second);
    begin(m_nam->sendCustomRequest(req, method, body));
}
