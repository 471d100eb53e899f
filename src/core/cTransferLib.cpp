/*
 * Keeps the transfer folder's path and a table of open files keyed by small numbers. FileOpen
 * hands out these numbers and FileClose releases them. ReadFile opens through the table, decodes
 * the bytes into delimited items and closes the file again. WriteFile bypasses the table and
 * writes straight to the path. Relative names are resolved against AppPath()/transfer/.
 */
#include "core/cTransferLib.h"

#include "core/Seams.h"
#include "core/VbHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// The base always ends with '/', so ResolvePath can simply append a relative name.
cTransferLib::cTransferLib() : m_base(PathJoin({AppPath(), QStringLiteral("transfer")}) + QLatin1Char('/')) {}

cTransferLib::~cTransferLib() = default;

QString cTransferLib::ResolvePath(const QString& fileName) const {
    QString name = fileName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Example: "tpl\head.txt" becomes the base plus "tpl/head.txt", while "/tmp/x" stays as it is;
    // a drive-letter path such as "C:\x" counts as relative.
    if (name.startsWith(QLatin1Char('/')))
        return name;
    return m_base + name;
}

qint16 cTransferLib::FileOpen(const QString& fileName) {
    auto f = std::make_shared<QFile>(ResolvePath(fileName));
    if (!f->open(QIODevice::ReadOnly))
        return -1;
    // The counter only increases and skips numbers still in the table, so a closed file's number
    // is not handed out again by it.
    while (m_files.contains(m_nextNumber))
        ++m_nextNumber;
    const qint16 n = m_nextNumber++;
    m_files.insert(n, f);
    return n;
}

bool cTransferLib::FileClose(qint16 fileNumber) {
    auto it = m_files.find(fileNumber);
    if (it == m_files.end())
        return false;
    it.value()->close();
    m_files.erase(it);
    return true;
}

QString cTransferLib::ReadFile(const QString& fileName) {
    const qint16 n = FileOpen(fileName);
    if (n < 0)
        return QString();
    QString result;
    const QByteArray bytes = m_files.value(n)->readAll();
    // A read error gives "" rather than partial items; the file is closed either way.
    if (m_files.value(n)->error() == QFileDevice::NoError) {
        for (const QString& item : Vb::ReadDelimitedItems(Vb::DecodeText(bytes)))
            result += item + QStringLiteral("\r\n");
    }
    FileClose(n);
    return result;
}

bool cTransferLib::WriteFile(const QString& fileName, const QString& content) {
    const QString path = ResolvePath(fileName);
    for (int attempt = 0; attempt < 2; ++attempt) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            const bool ok = f.write(Vb::EncodeAnsi(content + QStringLiteral("\r\n"))) >= 0;
            f.close();
            return ok;
        }
        // A missing transfer folder is created once; any other failure is final.
        if (attempt > 0 || QFileInfo(path).absoluteDir().exists())
            return false;
        // mkpath creates the whole folder chain, and the loop then tries the open one more time.
        if (!QDir().mkpath(m_base))
            return false;
    }
    return false;
}

QString cTransferLib::InsertString(const QString& source, const QString& insert, qint32 position,
                                   qint32 length) {
    if (position <= 0)
        return source;
    // Positions are 32-bit: a placeholder far into a long page is replaced like any other.
    if (length < 0)
        return source;
    // Example: "abcdef", "XY", position 3, length 2 gives "ab" + "XY" + "ef" = "abXYef". A length
    // of 0 inserts without removing anything, and a position past the end appends.
    return source.left(position - 1) + insert + source.mid(position - 1 + length);
}
