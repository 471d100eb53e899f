#pragma once
// A browser command started under a shell that waits for it, watched until it ends. A launcher such as
// xdg-open hands the page to a browser and ends with the browser's verdict, which may come seconds after the
// start (a browser that refuses to run as root); a browser started directly runs on. Its error output goes to
// a temporary file, so that the reason of a failure can be told.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QProcess;
class QTemporaryFile;

class BrowserWatch : public QObject {
public:
    // The program with its arguments; nothing is started yet.
    explicit BrowserWatch(const QStringList& command, QObject* parent = nullptr);
    // A command still running is left to run on: only its shell is ended, quietly.
    ~BrowserWatch() override;

    // Starts the command; "" when it runs, else why it could not be started.
    QString Start();
    bool Running() const;
    // Waits up to ms for the command to end; the event loop runs meanwhile for everything but user input.
    void WaitForEnd(int ms);
    // Why the ended command failed: its exit code and its complaint (the last line of its error output that
    // reads as one, else its last line: a wrapper's harmless notes come first, the failing program's words
    // last). "" when it ended without error.
    QString Failure() const;
    // Watches the running command on without waiting for it: when it ends with an error, whenFailed gets
    // Failure(). The watch deletes itself when the command has ended.
    void WatchOn(std::function<void(const QString& failure)> whenFailed);

private:
    QString Complaint() const;

    QStringList m_command;
    QProcess* m_shell;
    QTemporaryFile* m_errors;
};
