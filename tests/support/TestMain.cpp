// The tests' entry point: one QApplication (offscreen), seams in test mode, and a private program folder.
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/cRegistry.h"
#include "events/cPlayerMarks.h"
#include "model/cCategories.h"
#include "model/cClasses.h"
#include "model/cCoaches.h"
#include "model/cSRs.h"
#include "rules/cForeignerContingents.h"
#include "ui/LoadResStrings.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Every test starts at one fixed moment on the program's clock, whatever the machine's date and hour:
// VELLACOR_TEST_NOW ("2027-03-10T09:00:00", local time) when given, so that a run can be repeated at any
// moment, else a weekday afternoon of the season. A test whose subject is a day or an hour sets its own
// moments.
QDateTime TestMoment() {
    static const QDateTime moment = [] {
        const QString given = qEnvironmentVariable("VELLACOR_TEST_NOW");
        const QDateTime read = QDateTime::fromString(given, Qt::ISODate);
        if (!given.isEmpty() && !read.isValid())
            qFatal("VELLACOR_TEST_NOW is not a date and time (yyyy-MM-ddTHH:mm:ss): %s", qPrintable(given));
        return read.isValid() ? read : QDateTime(QDate(2026, 11, 18), QTime(14, 0));
    }();
    return moment;
}

// The code lists are read once per process from whichever database is open at the time; every test has its
// own program folder and database, so no test may find the lists of the one before it. A wait cursor left by
// a test goes too, and so do the translations of Qt's own texts that a test of the start installed.
class ResetSharedState : public ::testing::EmptyTestEventListener {
    // gtest has chosen this process's shard of the tests (the shuffled run's processes): a test program that
    // a test starts as a child runs the tests it names, whatever shard this one runs.
    void OnTestProgramStart(const ::testing::UnitTest&) override {
        qunsetenv("GTEST_TOTAL_SHARDS");
        qunsetenv("GTEST_SHARD_INDEX");
    }
    // Before a suite's shared set-up and before every test.
    void OnTestSuiteStart(const ::testing::TestSuite&) override { TestClock::runFrom(TestMoment()); }
    void OnTestStart(const ::testing::TestInfo&) override { TestClock::runFrom(TestMoment()); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        RemoveQtTranslations();
        // The language of the database's texts (column suffix "F", "I"): back to the start's German.
        LanguageSuffix.clear();
        // A test that ended the program through its default hook called QCoreApplication::exit() outside the
        // application's loop; Qt then ends every later local event loop (a modal dialog, a network wait) at
        // once. A short run of the application's own loop clears that.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        ResetPlayerMarkList();
        ResetOfficialList();
        ResetCoachList();
        ResetClassList();
        ResetCategoryList();
        ResetForeignerContingents();
        // The open game's state, and the INI file's game-time options after an override of the open game.
        OpenGame.Reset();
        // What a test wrote through the registry class.
        QFile::remove(cRegistry::StoreFileName());
        // The OS version that start-up reads (a test of the log sets its own); empty reads the system's
        // again.
        OSVersion.clear();
        // A clock a test set.
        TestClock::reset();
    }
};
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // The user's configuration folder is one of the test program's own, so that no test writes into the
    // real user's files (the registry class keeps what is written there).
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetSharedState);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellacor"));
    // The windows' faces as the program has them, before any font is resolved.
    Vellacor_lib::InstallFontStandIns();
    MsgBoxService::setTestMode(true);
    DesktopService::setTestMode(true);
    TestClock::runFrom(TestMoment());
    return RUN_ALL_TESTS();
}
