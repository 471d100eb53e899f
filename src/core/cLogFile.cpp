/*
 * Keeps the program's plain-text log. LogBegin sets the file name, version text and user once, and
 * each later write builds a line "V<version>, <user>, <date time>, <text>" and appends it by
 * opening and closing the file on its own. LogRead returns the end of the file, LogShrink cuts the
 * file down to its last characters, and LogDelete removes it after the user agrees. A failure to
 * open or write shows a message box with the error number and text instead of throwing. Writes
 * before LogBegin find Name empty, so they only show the error.
 */
#include "core/cLogFile.h"

#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/VbError.h"
#include "core/VbHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <pwd.h>
#include <unistd.h>

cLogFile& LogFile() {
    // A function-local static, so the one log is built on its first use and shared by every caller
    // and by the free LogWrite shorthands.
    static cLogFile log;
    return log;
}

void LogWrite(const QString& text) {
    LogFile().LogWrite(text);
}
void LogWrite(const QString& text, const std::exception& pending) {
    LogFile().LogWrite(text, pending);
}

QString cLogFile::VersionText(int major, int minor, int revision) {
    return QStringLiteral("%1.%2%3").arg(major).arg(minor).arg(revision);
}

QString cLogFile::FilePath() const {
    return QDir::current().filePath(Name);
}

void cLogFile::showError(int number) {
    MsgBox(QStringLiteral("Error %1: %2").arg(number).arg(VbErrorText(number)), vbOKOnly);
}

void cLogFile::LogBegin(const QString& fileName) {
    Name = fileName;
    AppVersion = VersionText(VELLACOR_VERSION_MAJOR, VELLACOR_VERSION_MINOR, VELLACOR_VERSION_PATCH);
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("LOGNAME");
    if (user.isEmpty()) {
        // Started without a login environment (a service, a scheduler): the account of the process.
        if (const passwd* account = getpwuid(geteuid()))
            user = QString::fromLocal8Bit(account->pw_name);
    }
    User = user;
    LogWrite(QStringLiteral("Start on Linux ") + OSVersion);
}

void cLogFile::LogOpen() {
    // Each write opens the file itself; this only checks that it can be opened for appending.
    QFile f(FilePath());
    if (!f.open(QIODevice::Append)) {
        showError(VbErr::PathFileAccess);
        return;
    }
    // handle is 1 only while the file is open, and it is back to 0 before each return that follows
    // an open.
    handle = 1;
    f.close();
    handle = 0;
}

void cLogFile::writeLine(const QString& text) {
    // One form of date and time whatever the user's language, so that logs of any language read alike.
    const QString line = QStringLiteral("V") + AppVersion + QStringLiteral(", ") + User +
                         QStringLiteral(", ") + Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                         QStringLiteral(", ") + text + QStringLiteral("\r\n");
    QFile f(FilePath());
    if (Name.isEmpty() || !f.open(QIODevice::Append)) {
        // Once for the opening and once for the write, as the line is lost.
        showError(VbErr::PathFileAccess);
        showError(VbErr::PathFileAccess);
        return;
    }
    handle = 1;
    if (f.write(line.toUtf8()) < 0)
        showError(VbErr::PathFileAccess);
    f.close();
    handle = 0;
}

void cLogFile::LogWrite(const QString& text) {
    writeLine(text);
}

void cLogFile::LogWrite(const QString& text, const std::exception& pending) {
    // A VbError numbered 0 or below logs only the text. Any other exception logs its what() with
    // an empty "()" source, so its line has the same shape as a VbError's.
    if (const auto* e = dynamic_cast<const VbError*>(&pending)) {
        if (e->number() > 0) {
            writeLine(text + QStringLiteral(": ") + e->description() + QStringLiteral(" (") + e->source() +
                      QStringLiteral(")"));
            return;
        }
        writeLine(text);
        return;
    }
    writeLine(text + QStringLiteral(": ") + QString::fromLocal8Bit(pending.what()) + QStringLiteral(" ()"));
}

void cLogFile::LogEnd() {
    LogWrite(QStringLiteral("...Ende"));
}

QVariant cLogFile::LogRead(qint16 characters) {
    QFile f(FilePath());
    if (!f.open(QIODevice::ReadOnly)) {
        showError(f.exists() ? VbErr::PathFileAccess : VbErr::FileNotFound);
        return QString();
    }
    const QString text = Vb::DecodeText(f.readAll());
    f.close();
    QString joined = Vb::ReadDelimitedItems(text).join(QString());
    // A negative count becomes 0, and right(0) gives "". A count beyond the length keeps the whole
    // text.
    if (characters < 0)
        characters = 0;
    joined = joined.right(characters);
    // The quotes and "$" are removed after the cut, so the result can be shorter than asked: 5 on
    // `ab"cdef` keeps `cdef`.
    joined.remove(QLatin1Char('"'));
    joined.remove(QLatin1Char('$'));
    return joined;
}

void cLogFile::LogShrink(qint16 characters) {
    QFile f(FilePath());
    if (!f.exists())
        return;
    if (!f.open(QIODevice::ReadOnly)) {
        showError(VbErr::PathFileAccess);
        return;
    }
    const QString text = Vb::DecodeText(f.readAll());
    f.close();
    // Lines end at CR or CR LF; they are joined with CR LF and no line end after the last one.
    QStringList lines;
    QString cur;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r')) {
            lines << cur;
            cur.clear();
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            lines << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // A last piece without a line end is kept, but an empty one is dropped, so a file ending in CR
    // LF gives no empty last line.
    if (!cur.isEmpty())
        lines << cur;
    const QString joined = lines.join(QStringLiteral("\r\n"));
    // The cut counts characters, so it can start mid-line: 10 keeps the last 10 characters plus CR
    // LF, and 0 or below leaves only CR LF. The file is written back as UTF-8.
    const QString kept = joined.right(qMax<qint16>(characters, 0)) + QStringLiteral("\r\n");
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        showError(VbErr::PathFileAccess);
        return;
    }
    if (f.write(kept.toUtf8()) < 0)
        showError(VbErr::PathFileAccess);
    f.close();
}

void cLogFile::LogDelete() {
    QFileInfo fi(FilePath());
    if (!fi.exists())
        return;
    if (MsgBox(QStringLiteral("Log-Datei löschen?"), vbYesNo) == vbYes) {
        // Any failed removal is reported as PermissionDenied, whatever its cause.
        if (!QFile::remove(fi.absoluteFilePath()))
            showError(VbErr::PermissionDenied);
    }
}
