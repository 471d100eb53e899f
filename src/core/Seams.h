#pragma once
// The replaceable points through which everything that waits for a person, the clock or the desktop goes.
// Tests switch them into test mode: nothing then opens a window or waits, answers come from queues, and what
// was shown or opened is recorded.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// Message-box buttons and answers, with the classic values that stored answers and callers compare against.
constexpr int vbOKOnly = 0;
constexpr int vbOKCancel = 1;
constexpr int vbAbortRetryIgnore = 2;
constexpr int vbYesNoCancel = 3;
constexpr int vbYesNo = 4;
constexpr int vbRetryCancel = 5;
constexpr int vbCritical = 16;
constexpr int vbQuestion = 32;
constexpr int vbExclamation = 48;
constexpr int vbInformation = 64;
constexpr int vbDefaultButton2 = 256;
constexpr int vbDefaultButton3 = 512;

constexpr int vbOK = 1;
constexpr int vbCancel = 2;
constexpr int vbAbort = 3;
constexpr int vbRetry = 4;
constexpr int vbIgnore = 5;
constexpr int vbYes = 6;
constexpr int vbNo = 7;

// Shows a message box and returns the answer (vbOK, vbYes …).
int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = QString());
// Shows an input box; the empty text when the user cancels.
QString InputBox(const QString& prompt, const QString& title = QString(),
                 const QString& defaultText = QString());

class MsgBoxService {
public:
    struct Shown {
        QString prompt;
        int buttons = 0;
        QString title;
        int answer = 0;
    };
    // In test mode no box is shown: the next queued answer is returned, or the default button's answer.
    static void setTestMode(bool on);
    static bool testMode();
    static void queueAnswer(int answer);
    static void queueInput(const QString& text);
    static const QList<Shown>& shown();
    static QStringList shownPrompts();
    static void clear();
    // The answer that pressing Enter gives for these buttons.
    static int defaultAnswer(int buttons);
};

// File dialogs, the browser and started programs.
class DesktopService {
public:
    static void setTestMode(bool on);
    static bool testMode();
    // Test answers for the next file dialogs; an empty path stands for Cancel.
    static void queueFileAnswer(const QString& path);
    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter);
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter);
    // Opens a URL or local file in the user's browser; recorded in test mode.
    static bool openUrl(const QString& url);
    // Starts a program detached from this process; recorded in test mode.
    static bool startDetached(const QString& program, const QStringList& arguments,
                              const QString& workingDirectory = QString());
    static const QStringList& openedUrls();
    static const QList<QStringList>& startedPrograms();
    static void clear();
};

// The program's clock. Tests set it; it then stands still until set or advanced again.
QDateTime Now();
QDateTime NowUtc();
// Running time in milliseconds from an arbitrary origin: a change of the system time never moves it, and a
// suspend of the computer counts as time that passed. What measures elapsed time uses this, not Now().
qint64 MonotonicMs();
namespace TestClock {
// Time passes to this moment (the running time moves on with it; a moment before the present only turns the
// system time back).
void set(const QDateTime& localTime);
void advance(qint64 seconds);
// Advances by milliseconds, so that tests can reproduce late and missed timer ticks.
void advanceMs(qint64 milliseconds);
// A change of the system time: Now() moves, the running time does not.
void stepWall(qint64 seconds);
// Back to the running clock: the machine's, or the one runFrom started.
void reset();
// The clock runs with the machine's from this moment on (an invalid moment: the machine's clock itself); a
// set clock is reset. The test program starts every test at a fixed moment this way.
void runFrom(const QDateTime& localTime);
bool isSet();
} // namespace TestClock

// The program folder: the folder named by VELLACOR_HOME, else the executable's folder. It is also the working
// folder (the program changes to it at start).
QString AppPath();
// The program file's name without folder ("Vellacor").
QString AppExeName();
// Joins path pieces with one "/"; a piece may carry "\" separators, which are turned into "/".
QString PathJoin(std::initializer_list<QString> parts);
// A folder path or a server address with one "/" at its end (added when missing).
QString WithSlash(const QString& path);
