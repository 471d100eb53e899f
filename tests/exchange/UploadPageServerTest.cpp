// The stand-in server's report upload: posts decoded in windows-1252, checked against the field contract,
// kept with their findings and answered "received" or 400 with the findings.
#include "core/Settings.h"
#include "core/VbHelpers.h"
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"
#include "exchange/Transfer_lib.h"
#include "exchange/UploadRowsFixture.h"
#include "exchange/Vellacor_lib_games.h"
#include "fedserver/FedEndpoints.h"
#include "fedserver/FedServer.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringEncoder>
#include <QTimer>

using namespace Transfer_lib;

class UploadPageServerTest : public UploadRowsFixture {
protected:
    void SetUp() override {
        UploadRowsFixture::SetUp();
        ASSERT_TRUE(server.start(0));
        LogWrite(QStringLiteral("UploadPageServerTest"));
    }
    void TearDown() override {
        server.stop();
        Vellacor_lib::InitAnswers();
        UploadRowsFixture::TearDown();
    }
    // Posts the body as a browser posts the form; the answer's status and body.
    std::pair<int, QByteArray> post(const QByteArray& body) {
        // The manager, loop and reply live only for this one post; the reply is deleted here,
        // before the manager goes out of scope.
        QNetworkAccessManager nam;
        QNetworkRequest request(QUrl(server.baseUrl() + fedserver::kReportUploadPath));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        QNetworkReply* reply = nam.post(request, body);
        // The loop ends at the reply's finish or after 20 s, whichever comes first; after a
        // time-out the status attribute is invalid and toInt() gives 0, so the test fails on the
        // status rather than hanging.
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray answer = reply->readAll();
        delete reply;
        return {status, answer};
    }
    // The fields url-encoded in windows-1252, as the page's form sends them.
    static QByteArray encode(const fedserver::UploadFields& fields) {
        // Each name and value is encoded to windows-1252 bytes and then percent-encoded, so
        // "Zürich" becomes "Z%FCrich" and a space becomes "%20".
        QStringEncoder ansi("windows-1252");
        QByteArrayList parts;
        for (const auto& [n, v] : fields)
            parts << QByteArray(ansi.encode(n)).toPercentEncoding() + '=' +
                         QByteArray(ansi.encode(v)).toPercentEncoding();
        // The pairs are joined as "n1=v1&n2=v2", the shape of a form post.
        return parts.join('&');
    }
    fedserver::UploadFields pageFields() {
        Vellacor_lib::GetOptions();
        Vellacor_lib::PlayerPermissionsReliable = true;
        // The send writes transfer/index.htm, whose hidden fields are read back as the fields the
        // page would post. The flag is set to true again after the send, so it stays true whatever
        // the send did to it.
        const bool sent = SendMatchData();
        Vellacor_lib::PlayerPermissionsReliable = true;
        // EXPECT rather than ASSERT, since a fatal assertion cannot return a value from this
        // helper.
        EXPECT_TRUE(sent);
        return fedserver::hiddenFieldsOfPage(Vb::DecodeAnsi(readBytes(QStringLiteral("transfer/index.htm"))));
    }

    fedserver::FedServer server;
};

TEST_F(UploadPageServerTest, APageWrittenForAFullDemoGameIsReceived) {
    // The home name mixes characters that need HTML escaping with letters that exist in
    // windows-1252, so it must survive writing, encoding and decoding unchanged.
    CurrentMatch().setHeimName(QStringLiteral("Zürich–Genève \"A\" & <B>"));
    const fedserver::UploadFields fields = pageFields();
    const auto [status, body] = post(encode(fields));
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(body.contains("received"));
    const auto posts = server.reportUploads().posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].findings, QStringList());
    EXPECT_EQ(posts[0].fields, fields);
    EXPECT_EQ(posts[0].fields[2].second, QStringLiteral("Zürich–Genève \"A\" & <B>"));
}

TEST_F(UploadPageServerTest, CraftedPostsGetTheirFindings) {
    const fedserver::UploadFields good = pageFields();
    // Copies the good fields in their order, giving the named field the new value, or dropping it
    // when no value is given.
    const auto with = [&](const QString& name, const std::optional<QString>& value) {
        fedserver::UploadFields f;
        for (const auto& [n, v] : good)
            if (n != name)
                f.append({n, v});
            else if (value)
                f.append({n, *value});
        return f;
    };
    QString tor = QStringLiteral("<none>");
    for (const auto& [n, v] : good)
        if (n == QLatin1String("txtTor1"))
            tor = v;
    ASSERT_NE(tor, QStringLiteral("<none>"));
    const struct {
        const char* what;
        QByteArray body;
        QString finding;
    } cases[] = {
        {"a missing field", encode(with("txtVersion", std::nullopt)), "txtVersion: missing"},
        {"a token left", encode(with("Gasttore", QStringLiteral("$$Gasttore$$"))),
         "Gasttore: token $$Gasttore$$ left unfilled"},
        {"a value too many", encode(with("txtTor1", tor + "0$")), "txtTor1: 20 values, expected 19"},
    };
    for (const auto& c : cases) {
        // Cleared before each post, so posts()[0] is this case's post.
        server.reportUploads().clear();
        const auto [status, body] = post(c.body);
        EXPECT_EQ(status, 400) << c.what;
        // The answer carries the finding HTML-escaped, so it is compared in that form.
        EXPECT_TRUE(QString::fromUtf8(body).contains(c.finding.toHtmlEscaped())) << c.what;
        ASSERT_EQ(server.reportUploads().posts().size(), 1u) << c.what;
        EXPECT_EQ(server.reportUploads().posts()[0].findings, QStringList{c.finding}) << c.what;
    }
    // windows-1252 bytes are decoded as such.
    server.reportUploads().clear();
    // In windows-1252, %FC is "ü" and %80 is "€"; "+" stands for a space. With no txtVersion, the
    // post also gets that finding.
    post("Heimteam=Z%FCrich&Gastteam=%80+Club");
    const auto posts = server.reportUploads().posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].fields[0], std::make_pair(QStringLiteral("Heimteam"), QStringLiteral("Zürich")));
    EXPECT_EQ(posts[0].fields[1].second, QStringLiteral("€ Club"));
    EXPECT_TRUE(posts[0].findings.contains(QStringLiteral("txtVersion: missing")));
}
