#pragma once
// The HTTP transfer object: synchronous requests that wait in a local event loop with a time-out, and an
// asynchronous request whose progress and end arrive as state changes. State codes: 7 receiving, 11 error,
// 12 complete. Every reply is bounded: in size (announced or received), in total time, and by a stall (no
// byte from the server for a while).
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

class QFile;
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
    // Seconds without a byte from the server after which a request is cancelled as stalled (0: no watch).
    int StallTimeout = 30;
    // The largest reply body accepted, in bytes; a larger one (announced or received) fails the request
    // before more than this is held.
    qint64 MaxReplySize = qint64(16) << 20;

    // GET; the reply body as text (UTF-8, else windows-1252). Empty on failure; see ResponseCode.
    QString OpenURL(const QString& url);
    // GET; the reply body as bytes.
    QByteArray OpenURLBytes(const QString& url);
    // GET; writes the reply body into the file (created or replaced) as it arrives, so that only a small
    // buffer is held in memory. False on failure, and then the file is removed; see ResponseCode.
    bool OpenURLToFile(const QString& url, const QString& fileName);
    // Starts a request without waiting; StateChanged reports its progress and end.
    void Execute(const QString& url, const QByteArray& method, const QByteArray& body = QByteArray(),
                 const QList<QPair<QByteArray, QByteArray>>& headers = {});
    // The body of the last finished asynchronous request.
    QByteArray GetChunk() const { return m_lastBody; }

    // 0 after success; otherwise the HTTP status (>= 400) or the network error code of the last request:
    // TimeoutError after a time-out or a stall, UnknownContentError for a reply over MaxReplySize or a file
    // that cannot be written, RemoteHostClosedError for a body shorter than its announced length,
    // OperationCanceledError after Cancel. ResponseInfo says which.
    int ResponseCode() const { return m_responseCode; }
    QString ResponseInfo() const { return m_responseInfo; }
    int HttpStatus() const { return m_httpStatus; }
    bool StillExecuting() const { return !m_reply.isNull(); }
    // Ends a pending request; it counts as failed.
    void Cancel();

signals:
    void StateChanged(int state);

private:
    bool syncRequest(const QString& url, QFile* sink);
    void begin(QNetworkReply* reply);
    void receive(QNetworkReply* reply);
    void abortWith(QNetworkReply* reply, int code, const QString& info);
    void finish(QNetworkReply* reply);

    QNetworkAccessManager* m_nam;
    QPointer<QNetworkReply> m_reply;
    QFile* m_sink = nullptr; // where a file request's body goes instead of m_lastBody
    QByteArray m_lastBody;
    qint64 m_received = 0;
    int m_abortCode = 0; // why this object ended the request (0: it did not)
    int m_responseCode = 0;
    int m_httpStatus = 0;
    QString m_responseInfo;
};
