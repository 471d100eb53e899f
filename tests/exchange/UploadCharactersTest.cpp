// What the upload page's post carries to the stand-in server. The page posts in windows-1252; the browser
// writes a character outside it as a numeric reference ("&#321;" for "Ł"), which the stand-in decodes, and a
// line break as CR LF, which the stand-in gives for LF and CR LF alike. A field it cannot decode is reported,
// and the upload is answered as rejected. The browser's own post of such names is in UploadPageBrowserTest.
#include "fedserver/FedServer.h"
#include "fedserver/UploadForm.h"

#include <gtest/gtest.h>

namespace {

TEST(NothingLostUploadCharactersTest, TheStandInDecodesWhatTheBrowserPosts) {
    const struct {
        const char* what;
        QByteArray posted; // the value as the browser sends it
        QString decoded;
    } cases[] = {
        {"windows-1252 letters", "Z%FCrich%96Gen%E8ve", QStringLiteral("Zürich–Genève")},
        {"letters outside windows-1252", "%26%23321%3B%F3d%26%23378%3B+Dvo%26%23345%3B%E1k",
         QStringLiteral("Łódź Dvořák")},
        {"an emoji", "Tor+%26%23127954%3B", QStringLiteral("Tor 🏒")},
        {"a reference in hexadecimal", "%26%23x141%3Bza", QStringLiteral("Łza")},
        {"CR LF", "a%0D%0Ab", QStringLiteral("a\r\nb")},
        {"LF alone", "a%0Ab", QStringLiteral("a\r\nb")},
        {"CR alone", "a%0Db", QStringLiteral("a\r\nb")},
        {"an ampersand that starts no reference", "A+%26+B%26%23", QStringLiteral("A & B&#")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList findings;
        const fedserver::UploadFields fields = fedserver::decodeUploadForm("Heimteam=" + c.posted, &findings);
        ASSERT_EQ(fields.size(), 1);
        EXPECT_EQ(fields[0].first, QStringLiteral("Heimteam"));
        EXPECT_EQ(fields[0].second, c.decoded);
        EXPECT_EQ(findings, QStringList());
    }
}

TEST(NothingLostUploadCharactersTest, AFieldThatCannotBeDecodedIsReported) {
    const struct {
        QByteArray posted;
        QString finding;
    } cases[] = {
        {"%81", QStringLiteral("Heimteam: cannot be decoded: byte 0x81 is no windows-1252 character")},
        {"A%26%230%3B", QStringLiteral("Heimteam: cannot be decoded: &#0; names no character")},
        {"%26%23xD800%3B", QStringLiteral("Heimteam: cannot be decoded: &#xD800; names no character")},
        {"%26%231114112%3B", QStringLiteral("Heimteam: cannot be decoded: &#1114112; names no character")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.posted.toStdString());
        QStringList findings;
        const fedserver::UploadFields fields =
            fedserver::decodeUploadForm("Heimteam=" + c.posted + "&Gastteam=B", &findings);
        EXPECT_EQ(findings, QStringList{c.finding});
        ASSERT_EQ(fields.size(), 2);
        EXPECT_EQ(fields[1].second, QStringLiteral("B"));

        // The upload is answered as rejected, with the finding.
        fedserver::ReportUploads uploads;
        fedserver::FedRequest request;
        request.method = QStringLiteral("POST");
        request.body = "Heimteam=" + c.posted;
        const fedserver::FedReply reply = uploads.handle(request);
        EXPECT_EQ(reply.status, 400);
        ASSERT_EQ(uploads.posts().size(), 1u);
        EXPECT_TRUE(uploads.posts()[0].findings.contains(c.finding));
    }
}

TEST(NothingLostUploadCharactersTest, ThePagesLineBreaksCompareAsTheBrowserPostsThem) {
    const fedserver::UploadFields fields = fedserver::hiddenFieldsOfPage(
        QStringLiteral("<input type=\"hidden\" name=\"txtSpiel\" value=\"a&#13;&#10;b&#10;c &#321;\">"));
    ASSERT_EQ(fields.size(), 1);
    EXPECT_EQ(fields[0].second, QStringLiteral("a\r\nb\r\nc Ł"));
}

} // namespace
