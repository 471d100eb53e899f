#include "app/SingleInstance.h"

#include "core/Localisation.h"
#include "core/Seams.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

struct HeldLock {
    int fd = -1;
    QString path;
};

HeldLock& heldLock() {
    static HeldLock lock;
    return lock;
}

QString SystemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

int OpenLockFile(const QByteArray& path) {
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EACCES) {
        // A file this user may not open (left with other rights): a new one takes its place. Nobody can
        // hold a lock on it that matters, since no program of ours could open it either.
        if (::unlink(path.constData()) == 0)
            fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    }
    return fd;
}

// The process id that the holder wrote into the file; 0 when there is none (empty, garbage).
qint64 HolderPid(int fd) {
    char buffer[32] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    if (n <= 0)
        return 0;
    bool ok = false;
    const qint64 pid = QByteArray(buffer, int(n)).trimmed().toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

} // namespace

QString ProgramFolderLockPath() {
    return PathJoin({AppPath(), QStringLiteral("Vellacor.lock")});
}

bool TakeProgramFolderLock(ProgramFolderLockRefusal* refusal) {
    const QString path = ProgramFolderLockPath();
    HeldLock& lock = heldLock();
    if (lock.fd >= 0 && lock.path == path)
        return true;
    ReleaseProgramFolderLock();
    ProgramFolderLockRefusal why;
    const QByteArray native = QFile::encodeName(path);
    const int fd = OpenLockFile(native);
    if (fd < 0) {
        why.error = SystemError(errno);
    } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK)
            why.holderPid = HolderPid(fd);
        else
            why.error = SystemError(error);
        ::close(fd);
    } else {
        // Ours now: whatever an earlier program left in the file gives way to this process's id.
        const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
        if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.constData(), size_t(pid.size()), 0) != pid.size()) {
            // The lock holds even when the id cannot be written; a second start then names no id.
        }
        lock.fd = fd;
        lock.path = path;
        return true;
    }
    if (refusal)
        *refusal = why;
    return false;
}

void ReleaseProgramFolderLock() {
    HeldLock& lock = heldLock();
    if (lock.fd < 0)
        return;
    // The file stays: removing it could let a program that opened it just now lock a file no longer in
    // the folder while a third one creates a new one.
    if (::ftruncate(lock.fd, 0) != 0) {
        // An id left in the file names a process that no longer holds the lock; nothing relies on it.
    }
    ::close(lock.fd);
    lock = HeldLock();
}

QString ProgramFolderLockMessage(const ProgramFolderLockRefusal& refusal) {
    QString text;
    if (!refusal.error.isEmpty())
        text = LoadResString(20401)
                   .replace(QStringLiteral("{0}"), ProgramFolderLockPath())
                   .replace(QStringLiteral("{1}"), refusal.error);
    else if (refusal.holderPid > 0)
        text = LoadResString(20400)
                   .replace(QStringLiteral("{0}"), AppPath())
                   .replace(QStringLiteral("{1}"), QString::number(refusal.holderPid));
    else
        text = LoadResString(19001).replace(QStringLiteral("{0}"), AppPath());
    return text.replace(QStringLiteral("{vbCrLf}"), QStringLiteral("\r\n"));
}
