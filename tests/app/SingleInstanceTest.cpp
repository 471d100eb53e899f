// One running program per program folder: a second start on the same folder is refused with a message that
// names the running program, before it writes the log or opens the database; the lock of a program that no
// longer runs is gone with it.
#include "app/SingleInstance.h"
#include "app/Shutdown.h"
#include "core/LocaleEnv.h"
#include "core/Localisation.h"
#include "db/cDB.h"
#include "support/TestHome.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

class SingleInstanceTest : public TestHome {
protected:
    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
        ReleaseProgramFolderLock();
        TestHome::TearDown();
    }
    // The real program on this folder; it holds the lock while it waits in its version check (nothing
    // answers it).
    void startProgram() {
        writeBytes("Vellacor.INI", "[System]\r\nVellacorDomain=http://127.0.0.1:9\r\n");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELLACOR_HOME"), home());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(VELLACOR_BINARY_DIR "/Vellacor"), {});
        ASSERT_TRUE(program.waitForStarted());
        QDeadlineTimer deadline(60000);
        while (!QFile::exists(ProgramFolderLockPath()) && !deadline.hasExpired())
            QThread::msleep(50);
        ASSERT_TRUE(QFile::exists(ProgramFolderLockPath()));
        ASSERT_EQ(program.state(), QProcess::Running);
    }
    QProcess program;
};

TEST_F(SingleInstanceTest, SecondStartOnTheSameFolderIsRefused) {
    startProgram();
    const auto starts = [this]() { return readBytes("vellacor.log").count("Start on Linux"); };
    QDeadlineTimer deadline(60000);
    while (starts() == 0 && !deadline.hasExpired())
        QThread::msleep(50);
    ASSERT_EQ(starts(), 1) << "the first program has begun its log";
    EXPECT_FALSE(Main({}));
    // The message names the folder and the running program's process id.
    const QString expected = LoadResString(20400)
                                 .replace(QStringLiteral("{0}"), home())
                                 .replace(QStringLiteral("{1}"), QString::number(program.processId()))
                                 .replace(QStringLiteral("{vbCrLf}"), QStringLiteral("\r\n"));
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{expected});
    EXPECT_EQ(starts(), 1) << "the second start leaves the log alone";
    EXPECT_TRUE(DB().sDBName.isEmpty()) << "no database is opened";
    EXPECT_EQ(program.state(), QProcess::Running) << "the first program goes on";
}

TEST_F(SingleInstanceTest, LockOfAProgramThatNoLongerRunsIsTakenOver) {
    startProgram();
    EXPECT_FALSE(TakeProgramFolderLock());
    program.kill();
    program.waitForFinished();
    ASSERT_TRUE(QFile::exists(ProgramFolderLockPath())) << "a killed program leaves its lock file behind";
    EXPECT_TRUE(TakeProgramFolderLock());
    EXPECT_TRUE(TakeProgramFolderLock()) << "taking it again in the same program succeeds";
    ReleaseProgramFolderLock();
    // The file stays, empty: the lock is the system's, and goes with the process that holds it.
    EXPECT_TRUE(readBytes(QStringLiteral("Vellacor.lock")).isEmpty());
}

TEST_F(SingleInstanceTest, StringTableHasTheRefusalInEveryLanguage) {
    QStringList texts;
    for (const char* locale : {"de_CH.UTF-8", "fr_CH.UTF-8", "it_CH.UTF-8"}) {
        LocaleEnv env(locale);
        texts << LoadResString(19001);
        EXPECT_TRUE(texts.last().contains(QStringLiteral("{0}"))) << locale;
    }
    texts.removeDuplicates();
    EXPECT_EQ(texts.size(), 3);
}
