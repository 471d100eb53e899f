#pragma once
// One running program per program folder: an advisory lock (flock) on a file in the folder, so that two
// copies never overwrite each other's saves. The system lets the lock go when its process ends, however it
// ends, so a file left behind never blocks a start.
#include <QString>

// Why the lock was not taken.
struct ProgramFolderLockRefusal {
    // The process id of the program that holds the lock; 0 when it is not known.
    qint64 holderPid = 0;
    // Set when the lock file cannot be opened or locked at all: the system's reason.
    QString error;
};

// Takes the program folder's lock ("Vellacor.lock") and writes this process's id into the file. False when
// another running program holds it or the file cannot be used; `refusal` then says why. Taking it again in
// the same process succeeds.
bool TakeProgramFolderLock(ProgramFolderLockRefusal* refusal = nullptr);
// Lets the lock go (at the end of the program); the file stays, empty.
void ReleaseProgramFolderLock();
// The path of the lock file in the program folder.
QString ProgramFolderLockPath();
// The message of a refused start, in the user's language: the folder and the other program's process id,
// or the lock file and the reason it cannot be used.
QString ProgramFolderLockMessage(const ProgramFolderLockRefusal& refusal);
