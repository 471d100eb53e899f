#pragma once
// The MD5 digest of a text (RFC 1321), as the upload page's administrator stamp needs it.
#include <QString>

namespace md5 {

// 32 lower-case hexadecimal digits of the MD5 digest of the text's single-byte (ANSI) characters.
QString md5(const QString& sText);

} // namespace md5
