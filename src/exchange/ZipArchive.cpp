/*
 * Unpacks zip archives through libzip, holding the archive and entry handles in unique_ptr owners
 * whose deleters discard the archive and close the entry. UnpackSingleEntry checks the entry
 * count, the entry's name and its declared size before it writes anything. It then streams the
 * entry in 64 KiB pieces into the target file, counting the bytes as it goes. Every refusal goes
 * through Refused, or through a local helper that also deletes the partly written file, so a
 * failed call returns ok false and an empty filePath.
 */
#include "exchange/ZipArchive.h"

#include "core/Seams.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <zip.h>

namespace ZipArchive {

namespace {

struct ArchiveCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct EntryCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// Turns a libzip error code, such as the one zip_open reports, into its text. The init/fini pair
// brackets the temporary zip_error_t.
QString ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

UnpackResult Refused(const QString& entry, const QString& problem) {
    UnpackResult r;
    r.entryName = entry;
    r.problem = problem;
    return r;
}

} // namespace

bool IsPlainFileName(const QString& name) {
    // Any ".." inside a name is refused as well, for example "a..b". Names that start with a drive
    // letter, such as "C:x", and names that hold a NUL character are also refused.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != QStringLiteral(".") &&
           name != QStringLiteral("..") && !name.contains(QStringLiteral("..")) &&
           !drive.match(name).hasMatch() && !name.contains(QChar(0));
}

qint64 EntryCount(const QString& zipPath) {
    int code = 0;
    std::unique_ptr<zip_t, ArchiveCloser> archive(
        zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &code));
    // The archive is opened here without the ZIP_CHECKCONS flag that UnpackSingleEntry uses, so a
    // count can come from an archive that the stricter open refuses.
    return archive ? qint64(zip_get_num_entries(archive.get(), 0)) : -1;
}

UnpackResult UnpackSingleEntry(const QString& zipPath, const QString& folder, qint64 maxBytes) {
    int code = 0;
    std::unique_ptr<zip_t, ArchiveCloser> archive(
        zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive)
        return Refused(QString(), QStringLiteral("archive cannot be read: ") + ZipErrorText(code));
    const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
    if (entries != 1)
        return Refused(QString(), QStringLiteral("archive holds %1 entries instead of one").arg(entries));
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), 0, ZIP_FL_ENC_GUESS, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
        return Refused(QString(), QStringLiteral("entry cannot be read: ") +
                                      QString::fromUtf8(zip_strerror(archive.get())));
    const QString name = QString::fromUtf8(stat.name);
    if (!IsPlainFileName(name))
        return Refused(name, QStringLiteral("entry '%1' has no plain file name").arg(name));
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > zip_uint64_t(maxBytes))
        return Refused(name, QStringLiteral("entry '%1' is larger than %2 bytes").arg(name).arg(maxBytes));

    // The entry is declared after the archive, so it is destroyed first and is closed before the
    // archive it reads from is discarded.
    std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive.get(), 0, 0));
    if (!entry)
        return Refused(name, QStringLiteral("entry '%1' cannot be opened: %2")
                                 .arg(name, QString::fromUtf8(zip_strerror(archive.get()))));
    const QString target = PathJoin({folder, name});
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Refused(name, QStringLiteral("entry '%1' cannot be written: %2").arg(name, out.errorString()));
    // Closes and deletes the partly written target, so a refusal after the file was opened leaves
    // nothing in the folder.
    const auto fail = [&](const QString& problem) {
        out.close();
        out.remove();
        return Refused(name, problem);
    };
    // Writing stops a little past the size the directory declares: an entry that understates its size is
    // refused before it fills the disk up to the general limit.
    qint64 limit = maxBytes;
    // Example: a declared size of 100000 bytes gives a limit of 100000 + 65536 = 165536 bytes,
    // unless maxBytes is smaller. Without a declared size, only maxBytes applies.
    if (stat.valid & ZIP_STAT_SIZE)
        limit = std::min(limit, qint64(stat.size) + DeclaredSizeMargin);
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    qint64 written = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(entry.get(), buffer.data(), zip_uint64_t(buffer.size()));
        if (n < 0)
            return fail(QStringLiteral("entry '%1' is damaged: %2")
                            .arg(name, QString::fromUtf8(zip_file_strerror(entry.get()))));
        if (n == 0)
            break;
        written += n;
        // The running count is checked before the piece is written, so no more than the limit ever
        // reaches the disk.
        if (written > limit)
            return fail(QStringLiteral("entry '%1' unpacks to more than %2 bytes").arg(name).arg(limit));
        if (out.write(buffer.constData(), n) != n)
            return fail(QStringLiteral("entry '%1' cannot be written: %2").arg(name, out.errorString()));
    }
    // The directory's size must be the size the data gave: a directory that understates it is refused.
    if ((stat.valid & ZIP_STAT_SIZE) && zip_uint64_t(written) != stat.size)
        return fail(QStringLiteral("entry '%1' unpacks to %2 bytes, its directory says %3")
                        .arg(name)
                        .arg(written)
                        .arg(qulonglong(stat.size)));
    if (!out.flush())
        return fail(QStringLiteral("entry '%1' cannot be written: %2").arg(name, out.errorString()));
    out.close();
    UnpackResult r;
    r.ok = true;
    r.entryName = name;
    r.filePath = target;
    return r;
}

} // namespace ZipArchive
