#pragma once
// Headless Chromium driven through its chromedriver over plain WebDriver HTTP and JSON: tests open written
// pages in a real browser, take screenshots and ask the page about its layout.
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QSize>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// A WebDriver session of Chromium through its own chromedriver process on a free port of 127.0.0.1.
class ChromiumDriver {
public:
    ~ChromiumDriver() { stop(); }

    // Starts chromedriver and a headless session with a temporary profile and a window of that size in CSS
    // pixels; the error text on failure.
    QString start(const QString& driver, const QString& browser, const QSize& window = QSize(1000, 800)) {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return QStringLiteral("no free port");
        const quint16 port = probe.serverPort();
        probe.close();
        m_base = QStringLiteral("http://127.0.0.1:%1/").arg(port);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        // The browser runs on the machine's own clock: under the shuffled run's faked clock (libfaketime) it
        // takes a minute for what it does in seconds, and its date is not what the tests look at.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& name : env.keys())
            if (name == QLatin1String("LD_PRELOAD") || name.startsWith(QLatin1String("FAKETIME")))
                env.remove(name);
        m_process.setProcessEnvironment(env);
        m_process.start(driver, {QStringLiteral("--port=%1").arg(port)});
        if (!m_process.waitForStarted(30000))
            return QStringLiteral("chromedriver did not start: ") + m_process.errorString();
        // Ready when its status says so.
        const QDeadlineTimer ready(60000);
        while (!call("GET", QStringLiteral("status"))
                    .value(QStringLiteral("value"))
                    .toObject()
                    .value(QStringLiteral("ready"))
                    .toBool()) {
            if (m_process.state() != QProcess::Running || ready.hasExpired())
                return QStringLiteral("chromedriver not ready: ") +
                       QString::fromLocal8Bit(m_process.readAll());
            QTest::qWait(100);
        }
        const QJsonObject options{
            {QStringLiteral("binary"), browser},
            {QStringLiteral("args"),
             QJsonArray{QStringLiteral("--headless=new"), QStringLiteral("--no-sandbox"),
                        QStringLiteral("--disable-dev-shm-usage"),
                        QStringLiteral("--window-size=%1,%2").arg(window.width()).arg(window.height()),
                        QStringLiteral("--user-data-dir=") + m_profile.path()}}};
        const QJsonObject session =
            call("POST", QStringLiteral("session"),
                 QJsonObject{{QStringLiteral("capabilities"),
                              QJsonObject{{QStringLiteral("alwaysMatch"),
                                           QJsonObject{{QStringLiteral("goog:chromeOptions"), options}}}}}});
        m_session =
            session.value(QStringLiteral("value")).toObject().value(QStringLiteral("sessionId")).toString();
        if (m_session.isEmpty())
            return QStringLiteral("no session: ") + QString::fromUtf8(QJsonDocument(session).toJson());
        return QString();
    }

    // One command of the session; the answer's "value".
    QJsonValue command(const char* method, const QString& path, const QJsonObject& body = QJsonObject()) {
        return call(method,
                    QStringLiteral("session/") + m_session + (path.isEmpty() ? QString() : "/" + path), body)
            .value(QStringLiteral("value"));
    }

    // Ends the session (its browser with it) and chromedriver's own process.
    void stop() {
        if (!m_session.isEmpty())
            command("DELETE", QString());
        m_session.clear();
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

private:
    QJsonObject call(const char* method, const QString& path, const QJsonObject& body = QJsonObject()) {
        QNetworkRequest request(QUrl(m_base + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json; charset=utf-8");
        request.setTransferTimeout(60000);
        const QByteArray verb(method);
        QNetworkReply* reply = m_nam.sendCustomRequest(
            request, verb,
            verb == "POST" ? QJsonDocument(body).toJson(QJsonDocument::Compact) : QByteArray());
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        delete reply;
        return answer;
    }

    QNetworkAccessManager m_nam;
    QProcess m_process;
    QTemporaryDir m_profile;
    QString m_base;
    QString m_session;
};
