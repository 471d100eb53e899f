/*
 * Puts message boxes, input boxes, file dialogs, URL and program launching, and the clock behind
 * functions that tests can steer. Each service keeps its state in a function-local static: queued
 * answers, consumed in order, and records of every box shown and every URL or program launched,
 * which tests read back and clear. Message boxes turn the vb button and icon flags into a
 * QMessageBox and map the pressed button back to a vb answer. The clock follows the boot-time
 * clock unless a test has set it, and one mutex guards all clock state.
 */
#include "core/Seams.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QMutex>
#include <QProcess>
#include <QQueue>
#include <QUrl>
#include <time.h>

namespace {
// Queued answers and inputs are used first in, first out; shown records every box, whether real or
// answered from the queue.
struct MsgBoxState {
    bool testMode = false;
    QQueue<int> answers;
    QQueue<QString> inputs;
    QList<MsgBoxService::Shown> shown;
};
MsgBoxState& msgState() {
    static MsgBoxState s;
    return s;
}

struct DesktopState {
    bool testMode = false;
    QQueue<QString> fileAnswers;
    QStringList urls;
    QList<QStringList> programs;
};
DesktopState& desktopState() {
    static DesktopState s;
    return s;
}

// While set is true, Now returns now and MonotonicMs returns monotonicMs, and neither moves on its
// own.
struct ClockState {
    bool set = false;
    QDateTime now;
    // The running-time reading while the test clock is set.
    qint64 monotonicMs = 0;
};

// The moment the clock runs from while it is not set (TestClock::runFrom), with the running time it was given
// at; an invalid moment is the machine's clock.
struct ClockStart {
    QDateTime from;
    qint64 atMs = 0;
};
ClockStart& clockStart() {
    static ClockStart s;
    return s;
}

// Milliseconds since the computer started, suspends included; a change of the system time never moves it.
qint64 BootClockMs() {
    // CLOCK_BOOTTIME can fail where the system lacks it; the fallback CLOCK_MONOTONIC is used
    // then.
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0)
        clock_gettime(CLOCK_MONOTONIC, &ts);
    // For example, tv_sec 12 and tv_nsec 345678901 give 12345 ms.
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}
ClockState& clockState() {
    static ClockState s;
    return s;
}

// Boxes answer from the queue in test mode and where no real box can show (no widget application).
bool answersQueued() {
    // qobject_cast gives null for a plain QCoreApplication or for no application at all, and no
    // widget can be shown then.
    return msgState().testMode || !qobject_cast<QApplication*>(QCoreApplication::instance());
}

// The next queued file-dialog answer; "" (Cancel) when none is queued.
QString nextFileAnswer() {
    auto& answers = desktopState().fileAnswers;
    return answers.isEmpty() ? QString() : answers.dequeue();
}

QString defaultTitle() {
    return QCoreApplication::applicationName().isEmpty() ? QStringLiteral("Vellacor")
                                                         : QCoreApplication::applicationName();
}

// The answers of a box's buttons, in the order in which the buttons stand.
QList<int> buttonAnswers(int buttons) {
    // The low three bits pick the button set; any value that is none of these listed sets gives an
    // OK button alone.
    switch (buttons & 0x7) {
    case vbOKCancel:
        return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
        return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
        return {vbYes, vbNo, vbCancel};
    case vbYesNo:
        return {vbYes, vbNo};
    case vbRetryCancel:
        return {vbRetry, vbCancel};
    default:
        return {vbOK};
    }
}

// The position of the default button (0 to 2).
int defaultButtonIndex(int buttons) {
    // The third-button flag is tested first, so it wins when both flags are present.
    return (buttons & vbDefaultButton3) ? 2 : (buttons & vbDefaultButton2) ? 1 : 0;
}

QMessageBox::StandardButton standardButton(int answer) {
    switch (answer) {
    case vbCancel:
        return QMessageBox::Cancel;
    case vbAbort:
        return QMessageBox::Abort;
    case vbRetry:
        return QMessageBox::Retry;
    case vbIgnore:
        return QMessageBox::Ignore;
    case vbYes:
        return QMessageBox::Yes;
    case vbNo:
        return QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

int showRealMsgBox(const QString& prompt, int buttons, const QString& title) {
    QMessageBox box;
    box.setText(prompt);
    box.setWindowTitle(title.isEmpty() ? defaultTitle() : title);
    // The 0x70 bits pick the icon; any other value leaves the box without one.
    switch (buttons & 0x70) {
    case vbCritical:
        box.setIcon(QMessageBox::Critical);
        break;
    case vbQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case vbExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case vbInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    const QList<int> answers = buttonAnswers(buttons);
    QMessageBox::StandardButtons std;
    for (int answer : answers)
        std |= standardButton(answer);
    box.setStandardButtons(std);
    const int defIndex = defaultButtonIndex(buttons);
    // A default position beyond the buttons, such as the third on an OK/Cancel box, leaves Qt's
    // own default.
    if (defIndex < answers.size())
        box.setDefaultButton(standardButton(answers[defIndex]));
    const int result = box.exec();
    for (int answer : answers)
        if (standardButton(answer) == result)
            return answer;
    // Closed with Escape or the window's close button.
    for (int answer : answers)
        if (answer == vbCancel || answer == vbNo)
            return answer;
    // A box with neither Cancel nor No answers its first button, so an OK box that is closed
    // returns vbOK.
    return answers.first();
}
} // namespace

int MsgBoxService::defaultAnswer(int buttons) {
    const QList<int> answers = buttonAnswers(buttons);
    // A default position beyond the list falls back to the first answer: vbYesNo asking for the
    // third button gives vbYes.
    return answers.value(defaultButtonIndex(buttons), answers.first());
}

int MsgBox(const QString& prompt, int buttons, const QString& title) {
    auto& s = msgState();
    int answer;
    if (answersQueued())
        answer = s.answers.isEmpty() ? MsgBoxService::defaultAnswer(buttons) : s.answers.dequeue();
    else
        answer = showRealMsgBox(prompt, buttons, title);
    s.shown.append({prompt, buttons, title, answer});
    return answer;
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    auto& s = msgState();
    QString text;
    if (answersQueued()) {
        // A real dialog left with Cancel yields "".
        text = s.inputs.isEmpty() ? defaultText : s.inputs.dequeue();
    } else {
        bool ok = false;
        text = QInputDialog::getText(nullptr, title.isEmpty() ? defaultTitle() : title, prompt,
                                     QLineEdit::Normal, defaultText, &ok);
        if (!ok)
            text.clear();
    }
    // Buttons -1 marks an input box in the record, with answer 0.
    s.shown.append({prompt, -1, title, 0});
    return text;
}

void MsgBoxService::setTestMode(bool on) {
    msgState().testMode = on;
}
bool MsgBoxService::testMode() {
    return msgState().testMode;
}
void MsgBoxService::queueAnswer(int answer) {
    msgState().answers.enqueue(answer);
}
void MsgBoxService::queueInput(const QString& text) {
    msgState().inputs.enqueue(text);
}
const QList<MsgBoxService::Shown>& MsgBoxService::shown() {
    return msgState().shown;
}
QStringList MsgBoxService::shownPrompts() {
    QStringList out;
    for (const auto& s : msgState().shown)
        out << s.prompt;
    return out;
}
// Leaves test mode as it is.
void MsgBoxService::clear() {
    auto& s = msgState();
    s.answers.clear();
    s.inputs.clear();
    s.shown.clear();
}

void DesktopService::setTestMode(bool on) {
    desktopState().testMode = on;
}
bool DesktopService::testMode() {
    return desktopState().testMode;
}
void DesktopService::queueFileAnswer(const QString& path) {
    desktopState().fileAnswers.enqueue(path);
}

QString DesktopService::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                        const QString& filter) {
    // Unlike the boxes, file dialogs answer from the queue only in test mode, not when there is no
    // widget application.
    if (desktopState().testMode)
        return nextFileAnswer();
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString DesktopService::getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                        const QString& filter) {
    if (desktopState().testMode)
        return nextFileAnswer();
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

bool DesktopService::openUrl(const QString& url) {
    auto& s = desktopState();
    // Each URL is recorded before the test-mode check, so the list grows outside tests as well.
    s.urls.append(url);
    if (s.testMode)
        return true;
    // fromUserInput turns "example.org" into an http URL and an absolute local path into a file
    // URL.
    return QDesktopServices::openUrl(QUrl::fromUserInput(url));
}

bool DesktopService::startDetached(const QString& program, const QStringList& arguments,
                                   const QString& workingDirectory) {
    auto& s = desktopState();
    s.programs.append(QStringList{program} + arguments);
    if (s.testMode)
        return true;
    return QProcess::startDetached(program, arguments, workingDirectory);
}

const QStringList& DesktopService::openedUrls() {
    return desktopState().urls;
}
const QList<QStringList>& DesktopService::startedPrograms() {
    return desktopState().programs;
}
void DesktopService::clear() {
    auto& s = desktopState();
    s.fileAnswers.clear();
    s.urls.clear();
    s.programs.clear();
}

namespace {
// The stand-in server's threads read the clock while a test sets it.
QMutex& clockMutex() {
    static QMutex m;
    return m;
}
// The clock as it runs when no test has set it.
QDateTime RunningNow() {
    const ClockStart& start = clockStart();
    // A start of 10:00 given at boot time 5000 ms reads 10:01 once the boot clock reaches 65000
    // ms.
    return start.from.isValid() ? start.from.addMSecs(BootClockMs() - start.atMs)
                                : QDateTime::currentDateTime();
}
} // namespace

QDateTime Now() {
    const QMutexLocker lock(&clockMutex());
    const auto& c = clockState();
    return c.set ? c.now : RunningNow();
}

QDateTime NowUtc() {
    return Now().toUTC();
}

qint64 MonotonicMs() {
    const QMutexLocker lock(&clockMutex());
    const auto& c = clockState();
    return c.set ? c.monotonicMs : BootClockMs();
}

namespace TestClock {
namespace {
// The caller must already hold clockMutex; QMutex is not recursive, so this helper does not lock.
// The first change freezes the clock at the current running time, and later changes count from
// there.
ClockState& started() {
    auto& c = clockState();
    if (!c.set) {
        c.now = RunningNow();
        c.monotonicMs = BootClockMs();
        c.set = true;
    }
    return c;
}
} // namespace

void set(const QDateTime& localTime) {
    const QMutexLocker lock(&clockMutex());
    auto& c = started();
    // Converting to local time keeps a UTC argument comparable with now.
    const QDateTime to = localTime.toLocalTime();
    // Time that passes moves the running time with it; a step back is a change of the system time only.
    c.monotonicMs += qMax<qint64>(0, c.now.msecsTo(to));
    c.now = to;
}
void advanceMs(qint64 milliseconds) {
    const QMutexLocker lock(&clockMutex());
    auto& c = started();
    c.now = c.now.addMSecs(milliseconds);
    // A negative step moves the wall clock back but leaves the running time unchanged.
    c.monotonicMs += qMax<qint64>(0, milliseconds);
}
void advance(qint64 seconds) {
    advanceMs(seconds * 1000);
}
void stepWall(qint64 seconds) {
    const QMutexLocker lock(&clockMutex());
    auto& c = started();
    // Only the wall clock moves, as when the system time is changed.
    c.now = c.now.addSecs(seconds);
}
void reset() {
    const QMutexLocker lock(&clockMutex());
    // Unfreezes the clock but keeps any runFrom start, because clockStart is not touched.
    clockState() = ClockState();
}
void runFrom(const QDateTime& localTime) {
    const QMutexLocker lock(&clockMutex());
    clockState() = ClockState();
    // An invalid time hands the clock back to the machine's.
    clockStart() = ClockStart{localTime.isValid() ? localTime.toLocalTime() : QDateTime(), BootClockMs()};
}
bool isSet() {
    const QMutexLocker lock(&clockMutex());
    return clockState().set;
}
} // namespace TestClock

QString AppPath() {
    // A non-empty VELLACOR_HOME overrides the program's folder.
    const QByteArray home = qgetenv("VELLACOR_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QDir(QString::fromLocal8Bit(home)).absolutePath());
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString AppExeName() {
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QStringLiteral("Vellacor");
}

// Backslashes become slashes, empty parts are skipped and each join gets exactly one slash:
// {"C:\\data\\", "/sub/", "file.txt"} gives "C:/data/sub/file.txt". A leading "/" alone is kept,
// so {"/", "x"} gives "/x".
QString PathJoin(std::initializer_list<QString> parts) {
    QString out;
    for (QString p : parts) {
        p.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (p.isEmpty())
            continue;
        if (out.isEmpty()) {
            out = p;
            continue;
        }
        while (out.endsWith(QLatin1Char('/')) && out.size() > 1)
            out.chop(1);
        while (p.startsWith(QLatin1Char('/')))
            p.remove(0, 1);
        if (!out.endsWith(QLatin1Char('/')))
            out += QLatin1Char('/');
        out += p;
    }
    return out;
}

QString WithSlash(const QString& path) {
    // An empty path becomes "/".
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}
