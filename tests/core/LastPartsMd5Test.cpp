// The MD5 digest of a text: the test vectors of RFC 1321, and a character outside ASCII taken as its one
// ANSI byte.
#include "core/md5.h"

#include <gtest/gtest.h>

TEST(LastPartsMd5Test, DigestOfTheTextsAnsiBytes) {
    const struct {
        QString text;
        const char* digest;
    } cases[] = {
        {QString(), "d41d8cd98f00b204e9800998ecf8427e"},
        {QStringLiteral("a"), "0cc175b9c0f1b6a831c399e269772661"},
        {QStringLiteral("abc"), "900150983cd24fb0d6963f7d28e17f72"},
        {QStringLiteral("message digest"), "f96b697d7cb7938d525a2f31aaf161d0"},
        {QStringLiteral("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
         "57edf4a22be3c955ac49da2e2107b67a"},
        // "ä" is the single byte E4, not its two UTF-8 bytes.
        {QString(QChar(0xE4)), "c15bcc5577f9fade4b4a3256190a59b0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(md5::md5(c.text), QLatin1String(c.digest));
    }
}
