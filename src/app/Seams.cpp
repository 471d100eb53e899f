/*
 * Routes message boxes, input boxes, file dialogs, URL and program launches and the current time
 * through process-wide state, so tests can answer them without a window. Each service keeps its
 * state in a function-local static reached through an accessor. In test mode, MsgBox and InputBox
 * take queued answers in order; when a queue is empty, they fall back to the default button or the
 * default text. Every box is recorded in shown until clear runs. Now reads the test clock from the
 * first TestClock::set or advance until reset.
 */
#include "app/Seams.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QQueue>
#include <QUrl>

namespace {
// State shared by MsgBox and InputBox; shown keeps growing across calls until clear, so a check
// that nothing was shown must clear first.
struct MsgBoxState {
    bool testMode = false;
    QQueue<int> answers;
    QQueue<QString> inputs;
    QList<MsgBoxService::Shown> shown;
};
// Created on first use, so a box shown while another file's statics are being initialised still
// finds its state.
MsgBoxState& msgState() {
    static MsgBoxState s;
    return s;
}

// fileAnswers is one queue for both open and save dialogs; urls and programs record launches in
// either mode.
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

// Only set decides whether now replaces the system clock; now alone is not checked.
struct ClockState {
    bool set = false;
    QDateTime now;
};
ClockState& clockState() {
    static ClockState s;
    return s;
}

// The title used when a box is given none.
QString defaultTitle() {
    return QCoreApplication::applicationName().isEmpty() ? QStringLiteral("Vellacor")
                                                         : QCoreApplication::applicationName();
}

int showRealMsgBox(const QString& prompt, int buttons, const QString& title) {
    QMessageBox box;
    box.setText(prompt);
    box.setWindowTitle(title.isEmpty() ? defaultTitle() : title);
    // Bits 0x70 choose the icon and bits 0x7 the button set, so the two switches read separate
    // parts of the same flags; an unlisted icon value leaves the box without one.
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
    // Pairs each Qt button with the value MsgBox returns for it.
    struct B {
        QMessageBox::StandardButton button;
        int answer;
    };
    QList<B> list;
    switch (buttons & 0x7) {
    case vbOKCancel:
        list = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbAbortRetryIgnore:
        list = {
            {QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
        break;
    case vbYesNoCancel:
        list = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbYesNo:
        list = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
        break;
    case vbRetryCancel:
        list = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
        break;
    default:
        list = {{QMessageBox::Ok, vbOK}};
        break;
    }
    QMessageBox::StandardButtons std;
    for (const auto& b : list)
        std |= b.button;
    box.setStandardButtons(std);
    // vbDefaultButton3 wins over vbDefaultButton2; for example, vbYesNo | vbDefaultButton3 gives
    // index 2, which a list of two lacks, so no default button is set.
    int defIndex = (buttons & vbDefaultButton3) ? 2 : (buttons & vbDefaultButton2) ? 1 : 0;
    if (defIndex < list.size())
        box.setDefaultButton(list[defIndex].button);
    // exec returns the clicked standard button, which is matched against the list.
    const int result = box.exec();
    for (const auto& b : list)
        if (b.button == result)
            return b.answer;
    // Closed with Escape or the window's close button.
    for (const auto& b : list)
        if (b.answer == vbCancel || b.answer == vbNo)
            return b.answer;
    // A box with neither Cancel nor No, such as OK only or Abort/Retry/Ignore, answers with its
    // first button when it is closed without a click.
    return list.first().answer;
}
} // namespace

// Uses the same button table as the real box, so an unqueued answer is the button that box would
// preselect; an index past the set, such as button 3 of Yes/No, falls back to the first answer.
int MsgBoxService::defaultAnswer(int buttons) {
    QList<int> answers;
    switch (buttons & 0x7) {
    case vbOKCancel:
        answers = {vbOK, vbCancel};
        break;
    case vbAbortRetryIgnore:
        answers = {vbAbort, vbRetry, vbIgnore};
        break;
    case vbYesNoCancel:
        answers = {vbYes, vbNo, vbCancel};
        break;
    case vbYesNo:
        answers = {vbYes, vbNo};
        break;
    case vbRetryCancel:
        answers = {vbRetry, vbCancel};
        break;
    default:
        answers = {vbOK};
        break;
    }
    int idx = (buttons & vbDefaultButton3) ? 2 : (buttons & vbDefaultButton2) ? 1 : 0;
    return answers.value(idx, answers.first());
}

int MsgBox(const QString& prompt, int buttons, const QString& title) {
    auto& s = msgState();
    int answer;
    // Without a QApplication no widget can be shown, so boxes answer from the queue even when test
    // mode is off.
    if (s.testMode || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        answer = s.answers.isEmpty() ? MsgBoxService::defaultAnswer(buttons) : s.answers.dequeue();
    else
        answer = showRealMsgBox(prompt, buttons, title);
    // Every box is recorded with the answer it gave, whether queued or clicked.
    s.shown.append({prompt, buttons, title, answer});
    return answer;
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    auto& s = msgState();
    QString text;
    if (s.testMode || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        text = s.inputs.isEmpty() ? defaultText : s.inputs.dequeue();
    } else {
        bool ok = false;
        text = QInputDialog::getText(nullptr, title.isEmpty() ? defaultTitle() : title, prompt,
                                     QLineEdit::Normal, defaultText, &ok);
        // A cancelled dialog yields an empty string, not the default text.
        if (!ok)
            text.clear();
    }
    // Input boxes are recorded with buttons -1 and answer 0, which tells them apart from message
    // boxes in shown.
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
// Drops queued answers as well as the record; the test mode flag is left as it was.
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

// In test mode each call takes the next queued path; an empty queue answers like a cancelled
// dialog, with an empty string.
QString DesktopService::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                        const QString& filter) {
    auto& s = desktopState();
    if (s.testMode)
        return s.fileAnswers.isEmpty() ? QString() : s.fileAnswers.dequeue();
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString DesktopService::getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                        const QString& filter) {
    auto& s = desktopState();
    if (s.testMode)
        return s.fileAnswers.isEmpty() ? QString() : s.fileAnswers.dequeue();
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

// The URL is recorded before the mode check, so openedUrls lists real launches too; in test mode
// nothing opens and success is reported.
bool DesktopService::openUrl(const QString& url) {
    auto& s = desktopState();
    s.urls.append(url);
    if (s.testMode)
        return true;
    return QDesktopServices::openUrl(QUrl::fromUserInput(url));
}

bool DesktopService::startDetached(const QString& program, const QStringList& arguments,
                                   const QString& workingDirectory) {
    auto& s = desktopState();
    // Stored as one list with the program first and its arguments after.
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

QDateTime Now() {
    const auto& c = clockState();
    return c.set ? c.now : QDateTime::currentDateTime();
}

QDateTime NowUtc() {
    return Now().toUTC();
}

namespace TestClock {
void set(const QDateTime& localTime) {
    clockState().set = true;
    // Stored in local time, so Now returns the same kind of value as currentDateTime whatever time
    // spec was passed.
    clockState().now = localTime.toLocalTime();
}
void advance(qint64 seconds) {
    auto& c = clockState();
    // Advancing an unset clock first freezes it at the present; from then on it moves only through
    // these calls.
    if (!c.set) {
        c.now = QDateTime::currentDateTime();
        c.set = true;
    }
    c.now = c.now.addSecs(seconds);
}
void reset() {
    clockState().set = false;
    clockState().now = QDateTime();
}
bool isSet() {
    return clockState().set;
}
} // namespace TestClock

// VELLACOR_HOME wins, made absolute against the current directory when relative; next comes the
// executable's folder, and without an application object the current directory.
QString AppPath() {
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

// Joins parts with exactly one slash between them: backslashes become slashes and empty parts are
// skipped. For example, {"C:\\app\\", "/penalties/images"} gives "C:/app/penalties/images".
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
        // A first part made only of slashes keeps one of them, so {"/", "x"} gives "/x" rather
        // than losing the root.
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
