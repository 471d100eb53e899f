/*
 * Checks the updater shell script from UpdaterScriptText and the way ExeceuteUpdateBatch writes
 * and launches it. The script takes the downloaded file, the program's name and the process id of
 * the running program. It waits for that process to end, moves the old program to Archiv, puts the
 * new file in its place and starts it. runScript writes the text to updater.sh in the program
 * folder, runs it with /bin/sh there and returns its trimmed standard output.
 */
#include "app/Updater.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

class UpdaterTest : public TestHome {
protected:
    // Runs the script in the program folder and returns its output; waits for it to end.
    QString runScript(const QStringList& args, int* exitCode = nullptr) {
        QFile f(path("updater.sh"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(UpdaterScriptText().toUtf8());
        f.close();
        QProcess p;
        p.setWorkingDirectory(home());
        p.start(QStringLiteral("/bin/sh"), QStringList{path("updater.sh")} + args);
        // A hung script fails the test after 30 s; the exit code is passed back only when asked
        // for.
        EXPECT_TRUE(p.waitForFinished(30000));
        if (exitCode)
            *exitCode = p.exitCode();
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    void writeProgram(const QString& name, const QByteArray& marker) {
        // When run, the program writes "started" into the file named marker, which tells which of
        // the two files was started.
        writeBytes(name, "#!/bin/sh\necho started > " + marker + "\n");
    }
};

TEST_F(UpdaterTest, MissingArgumentsOrFilesDoNothing) {
    int rc = 0;
    EXPECT_EQ(runScript({}, &rc), QStringLiteral("parameter missing!"));
    EXPECT_NE(rc, 0);
    // Three arguments but no ~vellacor.tmp: the script stops before it moves anything.
    EXPECT_EQ(runScript({"~vellacor.tmp", "Vellacor", "1"}, &rc), QStringLiteral("file not found!"));
    EXPECT_FALSE(QDir(path("Archiv")).exists());
}

TEST_F(UpdaterTest, WaitsForTheProgramThenSwapsFilesAndStartsTheNewOne) {
    writeProgram("Vellacor", "old.txt");
    writeProgram("~vellacor.tmp", "new.txt");
    // Stands for the program that is still ending (detached, so that it is reaped when it ends).
    qint64 pid = 0;
    // sleep 2 provides a process id that lives about 2 s; elapsed time of at least 1.5 s shows
    // that the script waited for it.
    ASSERT_TRUE(QProcess::startDetached(QStringLiteral("sleep"), {QStringLiteral("2")}, QString(), &pid));
    QElapsedTimer t;
    t.start();
    int rc = -1;
    runScript({"~vellacor.tmp", "Vellacor", QString::number(pid)}, &rc);
    EXPECT_EQ(rc, 0);
    EXPECT_GE(t.elapsed(), 1500) << "the script must wait while the program runs";
    EXPECT_TRUE(readBytes("Archiv/Vellacor").contains("old.txt"));
    EXPECT_TRUE(readBytes("Vellacor").contains("new.txt"));
    EXPECT_FALSE(QFile::exists(path("~vellacor.tmp")));
    EXPECT_TRUE(QFileInfo(path("Vellacor")).isExecutable());
    // The new program is started without waiting for it; up to 50 × 100 ms = 5 s are allowed for
    // its marker.
    for (int i = 0; i < 50 && !QFile::exists(path("new.txt")); ++i)
        QThread::msleep(100);
    EXPECT_TRUE(QFile::exists(path("new.txt"))) << "the new program is started";
}

TEST_F(UpdaterTest, ExecuteWritesTheScriptAndStartsItWithThisProcess) {
    EXPECT_TRUE(ExeceuteUpdateBatch());
    EXPECT_TRUE(QFileInfo(path("updater.sh")).isExecutable());
    ASSERT_EQ(DesktopService::startedPrograms().size(), 1);
    const QStringList cmd = DesktopService::startedPrograms().first();
    EXPECT_EQ(cmd.value(2), QStringLiteral("~vellacor.tmp"));
    // Items 2 and 4 of the started command are the downloaded file and this process's id, the
    // process the script waits for.
    EXPECT_EQ(cmd.value(4), QString::number(QCoreApplication::applicationPid()));
}
