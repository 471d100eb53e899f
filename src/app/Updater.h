#pragma once
// The self-update's last step: a POSIX shell script in the program folder that waits for the running program
// to end, keeps the old program file in "Archiv", puts the downloaded file in its place and starts it.
#include <QString>

// The script's text (lines end with LF).
QString UpdaterScriptText();
// Writes "updater.sh" into the program folder and starts it with the downloaded file "~vellacor.tmp", the
// program file's name and this process's id. False (and a log line) when writing or starting fails.
bool ExeceuteUpdateBatch();
