/*
 * Writes the self-update shell script into the program folder and starts it detached, handing it
 * the downloaded file, the program file's name and this process's id. The script then waits for
 * this process to end before it swaps the files. A failure to write or to start the script is
 * logged and returned as false.
 */
#include "app/Updater.h"

#include "core/Seams.h"
#include "core/cLogFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

// The script waits at most 120 one-second checks for the process. kill -0 only tests whether the
// process exists. If the new file cannot be moved into place, the archived program file is moved
// back.
QString UpdaterScriptText() {
    static const char* const script = R"SH(#!/bin/sh
# Replaces the program file by the downloaded one once the running program has ended.
# Arguments: the downloaded file, the program file, the process id of the running program.
if [ -z "$1" ] || [ -z "$2" ] || [ -z "$3" ]; then
    echo "parameter missing!"
    exit 1
fi
cd "$(dirname "$0")" || exit 1
if [ ! -f "$1" ] || [ ! -f "$2" ]; then
    echo "file not found!"
    exit 1
fi
mkdir -p Archiv || exit 1

# Wait for the program to end; never touch another process.
tries=0
while kill -0 "$3" 2>/dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -gt 120 ]; then
        echo "program still running!"
        exit 1
    fi
    sleep 1
done

mv -f "$2" "Archiv/$2" || exit 1
if ! mv -f "$1" "$2"; then
    mv -f "Archiv/$2" "$2"
    exit 1
fi
chmod +x "$2"
"./$2" >/dev/null 2>&1 &
exit 0
)SH";
    return QString::fromUtf8(script);
}

bool ExeceuteUpdateBatch() {
    LogWrite(QStringLiteral("ExeceuteUpdateBatch: Writing updater batch..."));
    const QString script = PathJoin({AppPath(), QStringLiteral("updater.sh")});
    QFile f(script);
    bool ok =
        f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(UpdaterScriptText().toUtf8()) >= 0;
    // The file is closed before the start, so the whole text is on disk when the shell reads it.
    f.close();
    if (ok)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    if (ok) {
        LogWrite(QStringLiteral("ExeceuteUpdateBatch: Executing updater batch..."));
        // Only the program's file name is passed, because the script changes into its own folder
        // first.
        ok = DesktopService::startDetached(QStringLiteral("/bin/sh"),
                                           {script, QStringLiteral("~vellacor.tmp"),
                                            QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
                                            QString::number(QCoreApplication::applicationPid())},
                                           AppPath());
    }
    if (!ok)
        LogWrite(QStringLiteral("ExeceuteUpdateBatch: Writing and executing updater batch failed!"));
    return ok;
}
