#include "app/SingleInstance.h"

#include "core/Seams.h"

#include <QLockFile>
#include <memory>

namespace {
std::unique_ptr<QLockFile>& heldLock() {
    static std::unique_ptr<QLockFile> lock;
    return lock;
}
} // namespace

QString ProgramFolderLockPath() {
    return PathJoin({AppPath(), QStringLiteral("Vellacor.lock")});
}

bool TakeProgramFolderLock() {
    const QString path = ProgramFolderLockPath();
    auto& lock = heldLock();
    if (lock && lock->isLocked() && lock->fileName() == path)
        return true;
    ReleaseProgramFolderLock();
    auto candidate = std::make_unique<QLockFile>(path);
    // A program runs for hours: the lock never goes stale by its age, only when its process is gone.
    candidate->setStaleLockTime(0);
    if (!candidate->tryLock(0))
        return false;
    lock = std::move(candidate);
    return true;
}

void ReleaseProgramFolderLock() {
    auto& lock = heldLock();
    if (lock)
        lock->unlock();
    lock.reset();
}
