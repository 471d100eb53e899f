/*
 * Builds and starts the command line that opens an address in the browser. GetBrowserCommand reads
 * the current user's http ProgId from the registry (falling back to ".htm") and puts the URL into
 * that handler's open command. StartCommandLine splits a command line and sends a bare address, or
 * an xdg-open call with one argument, to DesktopService::openUrl; any other program goes to
 * startDetached. StartBrowserChecked starts the command through a BrowserWatch and decides from
 * its state after BrowserCheckMs.
 */
#include "core/BrowserCommand.h"

#include "core/BrowserWatch.h"
#include "core/Seams.h"
#include "core/cRegistry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace Vellacor_lib {

namespace {

QString quotedWhenBlank(const QString& url) {
    return url.contains(QLatin1Char(' ')) ? QLatin1Char('"') + url + QLatin1Char('"') : url;
}

bool isAddress(const QString& text) {
    return text.contains(QLatin1String("://"));
}

} // namespace

QString GetBrowserCommand(QString& sUrl) {
    const QString userChoice = QStringLiteral(
        "Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\http\\UserChoice");
    const QString progId = cRegistry::ReadText(HKEY_CURRENT_USER, userChoice, QStringLiteral("ProgId"));
    // An empty ProgId means no user choice was read, so the open command of the ".htm" class is
    // used.
    const QString handler = progId.isEmpty() ? QStringLiteral(".htm") : progId;
    const QString command =
        cRegistry::ReadText(HKEY_CLASSES_ROOT, handler + QStringLiteral("\\shell\\open\\command"), QString());

    // The slashes are turned before any return, so the caller's URL is changed even when no
    // command is found.
    sUrl.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (command.contains(QLatin1String("%1"))) {
        // When the template already quotes "%1", the URL goes in raw. For example, `b.exe "%1"`
        // with "a b" gives `b.exe "a b"`.
        const bool quoted = command.contains(QLatin1String("\"%1\""));
        QString result = command;
        return result.replace(QLatin1String("%1"), quoted ? sUrl : quotedWhenBlank(sUrl));
    }
    if (command.isEmpty())
        return quotedWhenBlank(sUrl);
    return command + QLatin1Char(' ') + quotedWhenBlank(sUrl);
}

bool StartCommandLine(const QString& commandLine) {
    const QStringList parts = QProcess::splitCommand(commandLine);
    if (parts.isEmpty())
        return false;
    const QString program = QFileInfo(parts.front()).fileName();
    if (parts.size() == 1 && isAddress(parts.front()))
        return DesktopService::openUrl(parts.front());
    if (program == QLatin1String("xdg-open") && parts.size() == 2)
        return DesktopService::openUrl(parts.at(1));
    return DesktopService::startDetached(parts.front(), parts.mid(1));
}

QString StartBrowserChecked(const QString& commandLine,
                            std::function<void(const QString& failure)> whenFailedLater) {
    const QStringList parts = QProcess::splitCommand(commandLine);
    if (parts.isEmpty())
        return QStringLiteral("no command");
    // In test mode, or for a bare address, the call is handed on directly and no watch is made.
    if (DesktopService::testMode() || (parts.size() == 1 && isAddress(parts.front())))
        return StartCommandLine(commandLine) ? QString() : QStringLiteral("could not be started");
    // The watch lives with the program: a command still running after the check is watched on, and one
    // still running when the program ends is left to run.
    auto* watch = new BrowserWatch(parts, QCoreApplication::instance());
    const QString notStarted = watch->Start();
    if (!notStarted.isEmpty()) {
        // A watch that could not start is not kept; its failure text is returned.
        delete watch;
        return notStarted;
    }
    watch->WaitForEnd(BrowserCheckMs);
    if (watch->Running()) {
        // A command still running keeps its watch, which is owned by the application object, and
        // gets the callback for a later failure.
        watch->WatchOn(std::move(whenFailedLater));
        return QString();
    }
    // The command ended within the check, so its failure (empty when it ended without error) is
    // the result.
    const QString failure = watch->Failure();
    delete watch;
    return failure;
}

} // namespace Vellacor_lib
