// The start-up with a database that cannot be used: each bad file is named once with its reason and what to
// do, the program goes on without a database, loading a game says so once, and nothing is written.
#include "app/Shutdown.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/avbINIacc.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_db.h"
#include "db/cDB.h"
#include "events/cPlayerMarks.h"
#include "fedserver/FedServer.h"
#include "model/CodeTables.h"
#include "model/cMatch.h"
#include "support/DemoDb.h"
#include "support/DownloadDialogCloser.h"
#include "ui/main/frmMain.h"

#include <QCoreApplication>
#include <QDir>
#include <functional>
#include <map>
#include <memory>

using namespace Vellacor_lib;

namespace {

constexpr int kPageSize = 4096;

// Ways to spoil a database file of the demo.
void overwrite(const QString& file, qint64 offset, const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(offset));
    f.write(bytes);
}
// Pages of the file: those in the middle hold the schema of the demo, and the last one rows that only a
// check of every page reads.
void damagePages(const QString& file, bool atTheEnd) {
    const qint64 size = QFileInfo(file).size();
    const qint64 start = atTheEnd ? size - kPageSize : size / 2 / kPageSize * kPageSize;
    overwrite(file, start, QByteArray(int(std::min<qint64>(8 * kPageSize, size - start)), '\x55'));
}
// The header after its first 16 bytes ("SQLite format 3"), so the file still looks like a database.
void damageHeader(const QString& file) {
    overwrite(file, 16, QByteArray(84, '\xff'));
}
void truncateToHalf(const QString& file) {
    QFile f(file);
    f.resize(f.size() / 2);
}
void replaceBy(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
// A database that another program has made, without any table of this one.
void replaceByForeignDatabase(const QString& file) {
    QFile::remove(file);
    ScopedDb db(file);
    db.exec(QStringLiteral("CREATE TABLE Kunden (Nr INTEGER, Name TEXT)"));
}

// Every file of the folder with its content; the log and the folder's lock file are the program's own.
std::map<QString, QByteArray> folderContent(const QString& folder) {
    std::map<QString, QByteArray> files;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (info.fileName() == QLatin1String("vellacor.log") ||
            info.fileName() == QLatin1String("Vellacor.lock"))
            continue;
        QFile f(info.filePath());
        files[info.fileName()] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    return files;
}

} // namespace

class BadDatabaseTest : public TestHome {
public:
    // Another program holds the file with an exclusive lock until the case ends.
    void lock(const QString& file) {
        locker = std::make_unique<ScopedDb>(file);
        locker->exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }

protected:
    void SetUp() override {
        TestHome::SetUp();
        ASSERT_TRUE(server.start(0));
        EndProcessHook = [this]() { ++processEnds; };
        prepare();
        {
            ScopedDb db(path(QStringLiteral("Vellacor.db")));
            game = db.value(QStringLiteral("SELECT MIN(Nr) FROM tbSpiel")).toInt();
            club = db.value(QStringLiteral("SELECT MIN(Nr) FROM tbClub")).toInt();
        }
        ASSERT_GT(game, 0);
        // With a club the main window's caption reads its name from the database.
        writeBytes("Vellacor.INI",
                   QStringLiteral("[System]\r\nVellacorDomain=%1\r\nClubCode=%2\r\n[GameTime]\r\n")
                       .arg(server.baseUrl())
                       .arg(club)
                       .toUtf8());
        ResetIniFile();
    }
    void TearDown() override {
        finish();
        server.stop();
        EndProcessHook = []() { QCoreApplication::exit(0); };
        LogFile().Name.clear();
        TestHome::TearDown();
    }

    // Good demo files, a fresh log and database object, nothing shown yet.
    void prepare() {
        DemoGen::Options options;
        options.seed = 4711;
        BuildDemo(home(), options);
        QFile::remove(path(QStringLiteral("vellacor.log")));
        ReleaseDB();
        // Another program's lock is given up after this long.
        DB().BusyTimeoutMs = 100;
        MsgBoxService::clear();
        processEnds = 0;
    }
    void finish() {
        EndProgram(false);
        locker.reset();
        ReleaseDB();
        ResetCurrentMatch();
        ResetPlayerMarkList();
        ResetOptions();
        ResetIniFile();
    }

    // The texts of the log lines, without version, user and time.
    QStringList logTexts() const {
        QStringList out;
        for (const QString& l :
             QString::fromUtf8(readBytes("vellacor.log")).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            out << l.section(QStringLiteral(", "), 3);
        return out;
    }

    fedserver::FedServer server;
    std::unique_ptr<ScopedDb> locker;
    int processEnds = 0;
    int game = 0;
    int club = 0;
};

TEST_F(BadDatabaseTest, EachBadFileIsNamedOnceAndTheProgramGoesOnWithoutADatabase) {
    const struct {
        const char* name;
        const char* file;
        std::function<void(BadDatabaseTest*, const QString&)> spoil;
        DatabaseFault fault;
        const char* reason; // how the log names it
        int reasonText;
    } cases[] = {
        {"not a database", "Vellacor.db",
         [](auto*, const QString& f) {
             replaceBy(f, QByteArray("\0\1\0\0Standard Jet DB\0", 20).repeated(400));
         },
         DatabaseFault::NotADatabase, "not a database", 19011},
        {"damaged schema", "Vellacor.db", [](auto*, const QString& f) { damagePages(f, false); },
         DatabaseFault::Damaged, "damaged", 19012},
        {"damaged rows", "Vellacor.db", [](auto*, const QString& f) { damagePages(f, true); },
         DatabaseFault::Damaged, "damaged", 19012},
        {"damaged header", "Vellacor.db", [](auto*, const QString& f) { damageHeader(f); },
         DatabaseFault::Damaged, "damaged", 19012},
        {"cut short", "Vellacor.db", [](auto*, const QString& f) { truncateToHalf(f); },
         DatabaseFault::Damaged, "damaged", 19012},
        {"empty", "Vellacor.db", [](auto*, const QString& f) { replaceBy(f, QByteArray()); },
         DatabaseFault::EmptyOrOld, "empty or old", 19013},
        {"old", "Vellacor.db", [](auto*, const QString& f) { replaceByForeignDatabase(f); },
         DatabaseFault::EmptyOrOld, "empty or old", 19013},
        {"missing", "Vellacor.db", [](auto*, const QString& f) { QFile::remove(f); }, DatabaseFault::Missing,
         "missing", 19010},
        {"locked", "Vellacor.db", [](BadDatabaseTest* t, const QString& f) { t->lock(f); },
         DatabaseFault::Locked, "locked by another program", 19014},
        {"players missing", "Spieler.db", [](auto*, const QString& f) { QFile::remove(f); },
         DatabaseFault::Missing, "missing", 19010},
        {"players not a database", "Spieler.db",
         [](auto*, const QString& f) { replaceBy(f, QByteArray("Nr;Name\r\n7;Meier\r\n").repeated(100)); },
         DatabaseFault::NotADatabase, "not a database", 19011},
        {"players damaged", "Spieler.db", [](auto*, const QString& f) { damagePages(f, true); },
         DatabaseFault::Damaged, "damaged", 19012},
        {"players empty", "Spieler.db", [](auto*, const QString& f) { replaceBy(f, QByteArray()); },
         DatabaseFault::EmptyOrOld, "empty or old", 19013},
        {"players locked", "Spieler.db", [](BadDatabaseTest* t, const QString& f) { t->lock(f); },
         DatabaseFault::Locked, "locked by another program", 19014},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        const QString file = path(QString::fromLatin1(c.file));
        c.spoil(this, file);
        const auto before = folderContent(home());

        DownloadDialogCloser dialogs;
        ASSERT_TRUE(Main({}));
        ASSERT_NE(MainForm, nullptr);
        EXPECT_TRUE(MainForm->isVisible());
        EXPECT_EQ(processEnds, 0);
        EXPECT_FALSE(DatabaseUsable());
        EXPECT_EQ(LastDatabaseProblem().fault, c.fault);
        EXPECT_EQ(LastDatabaseProblem().file, file);

        // One message: the file and why, that the program goes on without it, and what to do.
        const bool locked = c.fault == DatabaseFault::Locked;
        const QString reason = LoadResString(c.reasonText).replace(QStringLiteral("{0}"), file);
        const QString remedy = LoadResString(locked ? 19016 : 19015);
        ASSERT_EQ(MsgBoxService::shown().size(), 1) << MsgBoxService::shownPrompts().join("|").toStdString();
        const auto& shown = MsgBoxService::shown().first();
        EXPECT_EQ(shown.prompt,
                  reason + QStringLiteral("\n\n") + LoadResString(19017) + QStringLiteral("\n\n") + remedy);
        EXPECT_EQ(shown.buttons, vbExclamation | vbOKOnly);
        EXPECT_EQ(shown.title, LoadResString(19019));

        // The log: the start, the INI file and the one line of the database; the download is offered unless
        // another program holds the file.
        QStringList log = logTexts();
        ASSERT_GE(log.size(), 3);
        EXPECT_TRUE(log.takeFirst().startsWith(QStringLiteral("Start on Linux ")));
        EXPECT_TRUE(log.takeFirst().startsWith(QStringLiteral("Vellacor_Lib: Reading Ini-File")));
        const QString openLine = log.takeFirst();

        EXPECT_TRUE(
            openLine.startsWith(QStringLiteral("Vellacor_lib: OpenDB: Cannot open database '%1': %2 - ")
                                    .arg(file, QLatin1String(c.reason))))
            << openLine.toStdString();
        EXPECT_EQ(dialogs.closed, locked ? 0 : 1);
        EXPECT_EQ(log.size(), 0) << log.join('\n').toStdString();

        // The code tables are as for a database without any of their tables.
        EXPECT_EQ(PositionList.Count(), 0);
        EXPECT_EQ(LinePositionList.Count(), 0);
        EXPECT_EQ(RevokeList.Item(0), QStringLiteral("-"));
        EXPECT_EQ(ActionTypeList.Item(0), QStringLiteral("-"));
        EXPECT_EQ(ForeignerTypes, QStringList{"-"});
        EXPECT_EQ(Countries, QStringList{"-"});
        EXPECT_EQ(PenaltyMinuteList.Count(), 6);

        // Loading a game says so once, and loads nothing that a save could write back.
        MsgBoxService::clear();
        CurrentMatch().Init(game);
        EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{LoadResString(19018) + QStringLiteral("\n\n") +
                                                             reason + QStringLiteral("\n\n") + remedy});
        EXPECT_EQ(CurrentMatch().Nr(), 0);
        EXPECT_TRUE(CurrentMatch().LoadFailed());
        EXPECT_EQ(logTexts().last(), QStringLiteral("cMatch: Init: No usable database is open: ") +
                                         openLine.section(QStringLiteral("OpenDB: "), 1));

        // The exit asks nothing more and ends cleanly.
        MsgBoxService::clear();
        EXPECT_TRUE(EndProgram(false));
        EXPECT_EQ(processEnds, 1);
        EXPECT_TRUE(MsgBoxService::shown().isEmpty());
        EXPECT_EQ(logTexts().last(), QStringLiteral("...Ende"));
        if (locker)
            locker->exec(QStringLiteral("ROLLBACK"));
        EXPECT_TRUE(folderContent(home()) == before) << "nothing is written to the files";
        finish();
    }
}

// Once a download has put good files in place, opening them again clears the fault and games load.
TEST_F(BadDatabaseTest, GoodFilesOpenedLaterAreUsedAgain) {
    QFile::remove(path(QStringLiteral("Spieler.db")));
    DownloadDialogCloser dialogs;
    ASSERT_TRUE(Main({}));
    EXPECT_EQ(dialogs.closed, 1);
    ASSERT_FALSE(DatabaseUsable());
    ASSERT_EQ(LastDatabaseProblem().fault, DatabaseFault::Missing);

    Vellacor_lib::CloseDatabase();
    DemoGen::Options options;
    options.seed = 4711;
    BuildDemo(home(), options);
    MsgBoxService::clear();
    OpenDB();
    EXPECT_TRUE(DatabaseUsable());
    EXPECT_EQ(LastDatabaseProblem().fault, DatabaseFault::None);
    LoadFunctions();
    EXPECT_GT(PositionList.Count(), 0);
    CurrentMatch().Init(game);
    EXPECT_EQ(CurrentMatch().Nr(), game);
    EXPECT_FALSE(CurrentMatch().LoadFailed());
    EXPECT_TRUE(MsgBoxService::shown().isEmpty()) << MsgBoxService::shownPrompts().join("|").toStdString();
}
