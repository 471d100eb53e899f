#pragma once
// One running program per program folder: a lock file in the folder, so that two copies never overwrite each
// other's saves.
#include <QString>

// Takes the program folder's lock ("Vellacor.lock"). False when another running program holds it; a lock
// left by a program that no longer runs is taken over. Taking it again in the same process succeeds.
bool TakeProgramFolderLock();
// Lets the lock go (at the end of the program).
void ReleaseProgramFolderLock();
// The path of the lock file in the program folder.
QString ProgramFolderLockPath();
