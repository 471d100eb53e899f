/*
 * Runs a command under /bin/sh so that the shell's end carries the command's exit code, with
 * standard input and output discarded and error output written to a temporary file that the object
 * owns. Start launches it. Callers then either wait briefly with WaitForEnd or hand the object
 * over with WatchOn, after which it deletes itself once the shell finishes. Failure joins the exit
 * status with Complaint, which scans the tail of the captured error output for the last line that
 * reads as an error.
 */
#include "core/BrowserWatch.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTimer>

namespace {

// How much of the end of the error output is read for the complaint.
constexpr qint64 ErrorTail = 64 * 1024;
// A complaint line is cut to this many characters, so one very long line cannot flood a message.
constexpr int ComplaintLength = 300;

} // namespace

// The process and the temporary file are children of this object, so both are destroyed with it.
BrowserWatch::BrowserWatch(const QStringList& command, QObject* parent)
    : QObject(parent), m_command(command), m_shell(new QProcess(this)), m_errors(new QTemporaryFile(this)) {}

BrowserWatch::~BrowserWatch() {
    // Dropping the connections whose receiver is this object first keeps WatchOn's finished
    // handler from running on an object being destroyed when kill makes the shell end.
    m_shell->disconnect(this);
    if (m_shell->state() != QProcess::NotRunning) {
        m_shell->kill();
        m_shell->waitForFinished(2000);
    }
}

QString BrowserWatch::Start() {
    // A QTemporaryFile gets its name on disk only when opened; without it there would be no file
    // to send the shell's error output to.
    if (!m_errors->open())
        return QStringLiteral("no temporary file for its error output");
    // The shell waits for the command and ends with its exit code; ending the shell leaves the command
    // running.
    m_shell->setStandardInputFile(QProcess::nullDevice());
    m_shell->setStandardOutputFile(QProcess::nullDevice());
    m_shell->setStandardErrorFile(m_errors->fileName());
    // Runs sh -c '"$@"; exit $?' sh followed by the command; "sh" fills $0, so the command and its
    // arguments become "$@" and run without being split again. For example {"browser",
    // "page.html"} runs browser with the single argument page.html.
    m_shell->start(
        QStringLiteral("/bin/sh"),
        QStringList{QStringLiteral("-c"), QStringLiteral("\"$@\"; exit $?"), QStringLiteral("sh")} +
            m_command);
    // An empty result from here on means the shell started, not that the command succeeded.
    if (!m_shell->waitForStarted(2000))
        return QStringLiteral("could not be started: ") + m_shell->errorString();
    return QString();
}

bool BrowserWatch::Running() const {
    return m_shell->state() != QProcess::NotRunning;
}

void BrowserWatch::WaitForEnd(int ms) {
    if (!Running())
        return;
    // A local loop that ends at whichever comes first, the timeout or the shell's end; both hooks
    // are tied to the loop and go away with it.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    connect(m_shell, &QProcess::finished, &loop, &QEventLoop::quit);
    // Excluding user input keeps clicks and keys from reaching the windows during the wait, while
    // timers and painting go on.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

QString BrowserWatch::Failure() const {
    // A crash of the shell counts as a failure even when its exit code reads 0.
    if (Running() || (m_shell->exitStatus() == QProcess::NormalExit && m_shell->exitCode() == 0))
        return QString();
    // Through "exit $?" the shell's exit code is the command's, so a command exiting with 1 gives
    // "ended with exit code 1".
    QString reason = m_shell->exitStatus() == QProcess::NormalExit
                         ? QStringLiteral("ended with exit code %1").arg(m_shell->exitCode())
                         : QStringLiteral("ended abnormally");
    const QString complaint = Complaint();
    if (!complaint.isEmpty())
        reason += QStringLiteral(": ") + complaint;
    return reason;
}

void BrowserWatch::WatchOn(std::function<void(const QString& failure)> whenFailed) {
    // An already ended command gets no handler: the object only schedules its own deletion, and
    // whenFailed is not called.
    if (!Running()) {
        deleteLater();
        return;
    }
    connect(m_shell, &QProcess::finished, this, [this, whenFailed = std::move(whenFailed)] {
        // The watch goes when the event loop that saw the end runs on, not inside a message box shown here.
        deleteLater();
        // Failure can still read the shell and the file here, because deleteLater takes effect
        // only after this handler returns.
        const QString failure = Failure();
        if (!failure.isEmpty() && whenFailed)
            whenFailed(failure);
    });
}

QString BrowserWatch::Complaint() const {
    // A separate handle on the file, opened by name, reads what the shell wrote without touching
    // m_errors' own position.
    QFile errors(m_errors->fileName());
    if (!errors.open(QIODevice::ReadOnly))
        return QString();
    // Only the last 64 KiB are read: a 100 KiB file is read from 36 KiB on, a smaller one from its
    // start; the first line read may be cut.
    errors.seek(qMax<qint64>(0, errors.size() - ErrorTail));
    QStringList lines;
    for (const QByteArray& line : errors.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            lines << QString::fromLocal8Bit(line.trimmed());
    if (lines.isEmpty())
        return QString();
    static const QRegularExpression complaint(
        QStringLiteral("error|fail|fatal|not supported|cannot|can't|could not|couldn't|unable|denied|refus|"
                       "not allowed|not permitted|no such|not found|invalid"),
        QRegularExpression::CaseInsensitiveOption);
    // Searching from the last line back makes the latest matching line win: of "note: profile
    // loaded" and "Error: cannot open display" the second is returned.
    for (auto line = lines.crbegin(); line != lines.crend(); ++line)
        if (line->contains(complaint))
            return line->left(ComplaintLength);
    // No line matches a complaint word, so the last non-blank line is taken as it is.
    return lines.last().left(ComplaintLength);
}
