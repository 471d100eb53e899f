#pragma once
// Unpacking the server's zip archives: an archive holds exactly one database file under a plain file name.
#include <QString>

namespace ZipArchive {

// The largest unpacked entry accepted by default (1 GiB).
inline constexpr qint64 MaxEntryBytes = qint64(1) << 30;

// How far past the size its directory declares an entry is written before it is refused.
inline constexpr qint64 DeclaredSizeMargin = qint64(64) << 10;

struct UnpackResult {
    bool ok = false;
    QString entryName; // the entry's name as the archive gives it (also when refused)
    QString filePath;  // where the entry was written (ok only)
    QString problem;   // why the archive was refused, for the log
};

// True for a name that is a plain file name: not empty, no "/" or "\", not "." or "..", no drive letter.
bool IsPlainFileName(const QString& name);

// The number of entries of the archive; -1 when it cannot be read.
qint64 EntryCount(const QString& zipPath);

// Writes the archive's one entry into the folder under its name. Refused (nothing left in the folder): an
// archive that cannot be read, does not hold exactly one entry, names it other than plainly, unpacks to more
// than maxBytes or than its directory's size and a small margin (counted while writing), or to another size
// than its directory gives, or whose data is damaged.
UnpackResult UnpackSingleEntry(const QString& zipPath, const QString& folder,
                               qint64 maxBytes = MaxEntryBytes);

} // namespace ZipArchive
