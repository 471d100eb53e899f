#include "core/BrowserCommand.h"

#include "core/Seams.h"
#include "core/cRegistry.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <QTimer>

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
    const QString handler = progId.isEmpty() ? QStringLiteral(".htm") : progId;
    const QString command =
        cRegistry::ReadText(HKEY_CLASSES_ROOT, handler + QStringLiteral("\\shell\\open\\command"), QString());

    sUrl.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (command.contains(QLatin1String("%1"))) {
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

QString StartBrowserChecked(const QString& commandLine) {
    const QStringList parts = QProcess::splitCommand(commandLine);
    if (parts.isEmpty())
        return QStringLiteral("no command");
    if (DesktopService::testMode() || (parts.size() == 1 && isAddress(parts.front())))
        return StartCommandLine(commandLine) ? QString() : QStringLiteral("could not be started");
    // The command runs under a shell that waits for it: its end and exit code are seen while it is watched,
    // and ending the shell after the check leaves the browser running. Its error output goes to a temporary
    // file, read when it failed.
    QTemporaryFile errors;
    if (!errors.open())
        return QStringLiteral("no temporary file for its error output");
    QProcess shell;
    shell.setStandardInputFile(QProcess::nullDevice());
    shell.setStandardOutputFile(QProcess::nullDevice());
    shell.setStandardErrorFile(errors.fileName());
    shell.start(QStringLiteral("/bin/sh"),
                QStringList{QStringLiteral("-c"), QStringLiteral("\"$@\"; exit $?"), QStringLiteral("sh")} +
                    parts);
    if (!shell.waitForStarted(BrowserCheckMs))
        return QStringLiteral("could not be started: ") + shell.errorString();
    QEventLoop loop;
    QTimer::singleShot(BrowserCheckMs, &loop, &QEventLoop::quit);
    QObject::connect(&shell, &QProcess::finished, &loop, &QEventLoop::quit);
    if (shell.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (shell.state() != QProcess::NotRunning) {
        shell.kill();
        shell.waitForFinished(BrowserCheckMs);
        return QString();
    }
    if (shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0)
        return QString();
    QString reason = shell.exitStatus() == QProcess::NormalExit
                         ? QStringLiteral("ended with exit code %1").arg(shell.exitCode())
                         : QStringLiteral("ended abnormally");
    errors.seek(0);
    for (const QByteArray& line : errors.read(4096).split('\n'))
        if (!line.trimmed().isEmpty()) {
            reason += QStringLiteral(": ") + QString::fromLocal8Bit(line.trimmed()).left(300);
            break;
        }
    return reason;
}

} // namespace Vellacor_lib
