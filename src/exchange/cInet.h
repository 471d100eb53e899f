#pragma once
// The HTTP transfer object: synchronous requests that wait in a local event loop with a time-out, and an
// asynchronous request whose progress and end arrive as state changes. State codes: 7 receiving, 11 error,
// 12 complete.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

class cInet : public QObject {
    Q_OBJECT
public:
    static constexpr int icReceivingResponse = 7;
    static constexpr int icError = 11;
    static constexpr int icResponseCompleted = 12;

    explicit cInet(QObject* parent = nullptr);
    ~cInet() override;

    // Seconds a request may take before it is cancelled as failed.
    int RequestTimeout = 30;

    // GET; the reply body as text (UTF-8, else windows-1252). Empty on failure; see ResponseCode.
    QString OpenURL(const QString& url);
    // GET; the reply body as bytes.
    QByteArray OpenURLBytes(const QString& url);
    // Starts a request without waiting; StateChanged reports its progress and end.
    void Execute(const QString& url, const QByteArray& method, const QByteArray& body = QByteArray(),
                 const QList<QPair<QByteArray, QByteArray>>& headers = {});
    // The body of the last finished asynchronous request.
    QByteArray GetChunk() const { return m_lastBody; }

    // 0 after success; otherwise the HTTP status (>= 400) or the network error code of the last request.
    int ResponseCode() const { return m_responseCode; }
    QString ResponseInfo() const { return m_responseInfo; }
    int HttpStatus() const { return m_httpStatus; }
    bool StillExecuting() const { return !m_reply.isNull(); }
    void Cancel();

signals:
    void StateChanged(int state);

private:
    QByteArray syncRequest(const QString& url);
    void begin(QNetworkReply* reply);
    void finish(QNetworkReply* reply);

    QNetworkAccessManager* m_nam;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_lastBody;
    int m_responseCode = 0;
    int m_httpStatus = 0;
    QString m_responseInfo;
};
