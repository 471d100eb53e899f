/*
 * Carries out the header's replacement in a crash-safe order: it fsyncs the staged and archived
 * files, writes the marker under a temporary name and renames it in, renames each staged file over
 * its working file, fsyncs the folder, and then removes the marker. PutBack and FinishInterrupted
 * share the marker format, which is a direction line followed by one tab-separated
 * staged/working/archived line per move. This lets a run stopped at any step be completed later.
 * PairStamp and SetPairStamp read and write SQLite's user_version through the C API.
 */
#include "db/DatabaseSwap.h"

#include "core/Seams.h"
#include "core/Steps.h"
#include "core/cLogFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace DatabaseSwap {

namespace {

// FinishInterrupted compares the marker's first line with these exactly, so they must match what
// WriteMarker writes.
const QString Forward = QStringLiteral("forward");
const QString Back = QStringLiteral("back");

void Log(const QString& text) {
    LogWrite(QStringLiteral("DatabaseSwap: ") + text);
}

void Step(const QString& name) {
    qCDebug(lcSteps, "Swap %s", qPrintable(name));
}

// Writes the file's or folder's data to the disk, so that a rename after it never names a file whose data
// could still be lost.
void Sync(const QString& path, bool folder = false) {
    // A path that cannot be opened is silently not synced. For a folder, fsync with O_DIRECTORY
    // makes the renames and removals inside it durable.
    const int fd = ::open(QFile::encodeName(path).constData(), folder ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

void SyncFolderOf(const QString& path) {
    Sync(QFileInfo(path).absolutePath(), true);
}

// Replaces the file atomically (same file system).
bool RenameOver(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Copies the file to a temporary name beside the target and renames it into place.
bool CopyOver(const QString& from, const QString& to) {
    // The copy lies beside the target, so the final rename stays on one file system. A stale copy
    // is removed first because QFile::copy does not overwrite an existing file.
    const QString temp = to + QStringLiteral(".restore");
    QFile::remove(temp);
    if (!QFile::copy(from, temp))
        return false;
    Sync(temp);
    return RenameOver(temp, to);
}

// The marker, written under a temporary name and renamed: it is there whole or not at all.
bool WriteMarker(const QString& direction, const QList<Move>& moves) {
    const QString temp = MarkerPath() + QStringLiteral(".tmp");
    {
        QFile f(temp);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        // An empty archived field still splits into three fields, which FinishInterrupted
        // requires.
        QByteArray text = direction.toUtf8() + '\n';
        for (const Move& m : moves)
            text += QStringList{m.staged, m.working, m.archived}.join(QLatin1Char('\t')).toUtf8() + '\n';
        if (f.write(text) != text.size() || !f.flush())
            return false;
    }
    Sync(temp);
    if (!RenameOver(temp, MarkerPath()))
        return false;
    SyncFolderOf(MarkerPath());
    return true;
}

void RemoveMarker() {
    QFile::remove(MarkerPath());
    SyncFolderOf(MarkerPath());
}

// Puts the working files back from their archived copies; true when every one is back.
bool CopyBack(const QList<Move>& moves) {
    bool ok = true;
    // Keeps going after a failure so every file gets its attempt; a single failure makes the
    // result false, and that keeps the marker in place.
    for (const Move& m : moves) {
        // No archived copy means there was no working file before, so the file created by the
        // forward rename is removed.
        if (m.archived.isEmpty()) {
            if (QFileInfo::exists(m.working) && !QFile::remove(m.working)) {
                Log(QStringLiteral("%1 cannot be removed").arg(m.working));
                ok = false;
            }
        } else if (!CopyOver(m.archived, m.working)) {
            Log(QStringLiteral("%1 cannot be put back from %2").arg(m.working, m.archived));
            ok = false;
        }
    }
    SyncFolderOf(MarkerPath());
    return ok;
}

// Gives a file: URI with mode=ro or mode=rw, which SQLite honours because the callers pass
// SQLITE_OPEN_URI. Full encoding keeps spaces and '%' in the path intact.
QString UriOf(const QString& path, const char* mode) {
    QUrl url = QUrl::fromLocalFile(path);
    url.setQuery(QStringLiteral("mode=") + QLatin1String(mode));
    return url.toString(QUrl::FullyEncoded);
}

} // namespace

QString MarkerPath() {
    return PathJoin({AppPath(), QStringLiteral("Vellacor.swap")});
}

bool Replace(const QList<Move>& moves) {
    // The data reaches the disk before the marker names these files, so finishing after a crash
    // never renames or copies a half-written file.
    for (const Move& m : moves) {
        Sync(m.staged);
        if (!m.archived.isEmpty())
            Sync(m.archived);
    }
    Step(QStringLiteral("marker"));
    if (!WriteMarker(Forward, moves)) {
        Log(QStringLiteral("the marker %1 cannot be written").arg(MarkerPath()));
        // The half-written temporary marker is removed, so FinishInterrupted finds nothing to act
        // on.
        QFile::remove(MarkerPath() + QStringLiteral(".tmp"));
        return false;
    }
    for (qsizetype i = 0; i < moves.size(); ++i) {
        const Move& m = moves[i];
        Step(QStringLiteral("rename ") + QFileInfo(m.working).fileName());
        if (!RenameOver(m.staged, m.working)) {
            Log(QStringLiteral("%1 cannot be renamed to %2").arg(m.staged, m.working));
            // Only moves 0 to i-1 were renamed, and only those are put back. With none renamed,
            // the working files are untouched and just the marker goes.
            if (i > 0)
                PutBack(moves.mid(0, i));
            else
                RemoveMarker();
            return false;
        }
    }
    // The renames must be durable before the marker disappears, or a crash could leave old files
    // with no marker to finish them.
    SyncFolderOf(MarkerPath());
    Step(QStringLiteral("unmark"));
    RemoveMarker();
    Step(QStringLiteral("done"));
    return true;
}

void PutBack(const QList<Move>& moves) {
    Step(QStringLiteral("back"));
    if (!WriteMarker(Back, moves))
        Log(QStringLiteral("the marker %1 cannot be written").arg(MarkerPath()));
    // The marker is removed only when every file is back, so a partial failure stays recorded even
    // if the back marker could not be written.
    if (CopyBack(moves))
        RemoveMarker();
}

bool FinishInterrupted() {
    // A leftover .tmp file is a marker whose rename never happened, so no step had started under
    // it.
    QFile::remove(MarkerPath() + QStringLiteral(".tmp"));
    if (!QFileInfo::exists(MarkerPath()))
        return false;
    try {
        QFile f(MarkerPath());
        if (!f.open(QIODevice::ReadOnly)) {
            Log(QStringLiteral("the marker %1 cannot be read: %2").arg(MarkerPath(), f.errorString()));
            // An existing but unreadable marker still counts as found and stays in place.
            return true;
        }
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        f.close();
        QList<Move> moves;
        for (const QString& line : lines.mid(1)) {
            const QStringList parts = line.split(QLatin1Char('\t'));
            if (parts.size() == 3)
                moves.append({parts[0], parts[1], parts[2]});
        }
        const QString direction = lines.value(0);
        bool ok = true;
        if (direction == Forward) {
            for (const Move& m : std::as_const(moves)) {
                // A staged file that is already gone was renamed before the stop, so only the rest
                // are renamed.
                if (QFileInfo::exists(m.staged) && !RenameOver(m.staged, m.working)) {
                    Log(QStringLiteral("%1 cannot be renamed to %2").arg(m.staged, m.working));
                    ok = false;
                }
            }
            SyncFolderOf(MarkerPath());
        } else if (direction == Back) {
            // Copying back can be repeated, so every move is copied again however far the stop
            // got.
            ok = CopyBack(moves);
        } else {
            // ok stays true here, so the marker is removed after this log line.
            Log(QStringLiteral("the marker %1 names no direction").arg(MarkerPath()));
        }
        if (ok) {
            RemoveMarker();
            Log(QStringLiteral("the interrupted replacement of the databases was finished (%1)")
                    .arg(direction));
        }
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("DatabaseSwap: FinishInterrupted"), e);
    }
    // The result is true whenever a marker existed, even if finishing it failed or threw.
    return true;
}

qint32 PairStamp(const QString& path) {
    sqlite3* db = nullptr;
    qint32 stamp = 0;
    // Any failure to open or read leaves the stamp at 0, the same value SQLite reports when
    // user_version was never set.
    if (sqlite3_open_v2(UriOf(path, "ro").toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                        nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            stamp = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
    }
    // Called even after a failed open, since sqlite3_open_v2 can still return a handle; closing a
    // null handle does nothing.
    sqlite3_close_v2(db);
    return stamp;
}

bool SetPairStamp(const QString& path, qint32 stamp) {
    sqlite3* db = nullptr;
    bool ok = false;
    // Unlike rwc, mode=rw does not create a missing file, so a wrong path fails instead of
    // producing an empty database.
    if (sqlite3_open_v2(UriOf(path, "rw").toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI,
                        nullptr) == SQLITE_OK) {
        const QByteArray sql = "PRAGMA user_version = " + QByteArray::number(stamp);
        ok = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_close_v2(db);
    return ok;
}

} // namespace DatabaseSwap
