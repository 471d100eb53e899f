#pragma once
// The program's one plain-text log, "vellacor.log" in the current (program) folder. Every line is opened,
// appended and closed on its own, so nothing is lost when the program ends abruptly.
#include <QString>
#include <QVariant>
#include <exception>

class cLogFile {
public:
    qint16 handle = 0;
    QString User;
    QString AppVersion;
    QString Name;

    void LogBegin(const QString& fileName);
    void LogOpen();
    QVariant LogRead(qint16 characters);
    void LogShrink(qint16 characters);
    // Writes one line; with a pending error the text gets ": description (source)" appended.
    void LogWrite(const QString& text);
    void LogWrite(const QString& text, const std::exception& pending);
    void LogEnd();
    void LogDelete();

    // The log file's path (the current folder and Name).
    QString FilePath() const;
    // The version as the log writes it: 3.2.15 gives "3.215".
    static QString VersionText(int major, int minor, int revision);

private:
    void writeLine(const QString& text);
    void showError(int number);
};

// The global log, created on first use.
cLogFile& LogFile();
// Shorthands for LogFile().LogWrite(…).
void LogWrite(const QString& text);
void LogWrite(const QString& text, const std::exception& pending);
