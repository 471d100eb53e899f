/*
 * Hashes the text's single-byte ANSI encoding with Qt's MD5 and returns lower-case hexadecimal.
 */
#include "core/md5.h"

#include "core/VbHelpers.h"

#include <QCryptographicHash>

namespace md5 {

QString md5(const QString& sText) {
    return QString::fromLatin1(
        QCryptographicHash::hash(Vb::EncodeAnsi(sText), QCryptographicHash::Md5).toHex());
}

} // namespace md5
