// The program started on bad files: a lock file left behind or spoilt, databases that cannot be used or
// lack some of the program's tables and columns, a huge settings file, and hostile texts typed into the
// header's boxes. Each gives one clear message or none, and nothing typed is stored half.
#include "app/SingleInstance.h"
#include "core/Localisation.h"
#include "core/Settings.h"
#include "core/avbINIacc.h"
#include "db/Schema.h"
#include "db/Vellacor_lib_db.h"
#include "ui/main/MainWindowFixture.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <functional>

using namespace Vellacor_lib;

namespace {

class NewcomerRoadBadFilesTest : public MainWindowTest {
public:
    // For the cases' spoilers.
    using MainWindowTest::writeBytes;
    // Runs SQL statements on the demo files ("; " between two).
    void exec(const char* statements) const {
        auto db = openDemo();
        for (const QString& statement : QString::fromLatin1(statements).split(QStringLiteral("; ")))
            db->exec(statement);
    }

protected:
    void TearDown() override {
        if (holder.state() != QProcess::NotRunning) {
            holder.kill();
            holder.waitForFinished();
        }
        ReleaseProgramFolderLock();
        MainWindowTest::TearDown();
    }
    // Closes the database, lays out fresh demo files of the schema variant, spoils them and opens them again
    // as the start does; the start's messages.
    QStringList reopen(const std::function<void(NewcomerRoadBadFilesTest*)>& spoil,
                       SchemaVariant variant = FullSchema()) {
        closeWindow();
        ReleaseDB();
        DemoGen::Options options;
        options.seed = kDemoSeed;
        options.variant = variant;
        BuildDemo(home(), options);
        spoil(this);
        MsgBoxService::clear();
        OpenDB();
        return MsgBoxService::shownPrompts();
    }
    QString gameCode() {
        return openDemo()
            ->value(QStringLiteral("SELECT Leitzahl FROM tbSpiel WHERE Nr = %1").arg(openGameNr()))
            .toString();
    }

    QProcess holder;
};

} // namespace

// A lock file that no running program holds never blocks a start, whatever it holds; a program that holds
// it is named with its process id and the folder.
TEST_F(NewcomerRoadBadFilesTest, OnlyARunningProgramHoldsTheFolderLock) {
    for (const QByteArray& left : {QByteArray(), QByteArray("\0\xff\x13garbage", 10), QByteArray("999999\n"),
                                   QByteArray::number(QCoreApplication::applicationPid() + 1)}) {
        SCOPED_TRACE(left.toHex().toStdString());
        writeBytes(QStringLiteral("Vellacor.lock"), left);
        ProgramFolderLockRefusal refusal;
        EXPECT_TRUE(TakeProgramFolderLock(&refusal));
        EXPECT_EQ(readBytes(QStringLiteral("Vellacor.lock")).trimmed(),
                  QByteArray::number(QCoreApplication::applicationPid()));
        ReleaseProgramFolderLock();
    }

    // Another program takes the lock on the file and then writes its process id into it, as ours does
    // (flock holds it; the shell it starts writes flock's id).
    holder.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exec flock -o '%1' sh -c 'echo "
                                                                             "$PPID > \"%1\"; exec sleep 30'")
                                                                  .arg(ProgramFolderLockPath())});
    ASSERT_TRUE(holder.waitForStarted());
    ProgramFolderLockRefusal refusal;
    const QDeadlineTimer deadline(20000);
    bool taken = true;
    while (!deadline.hasExpired()) {
        taken = TakeProgramFolderLock(&refusal);
        if (!taken && refusal.holderPid != 0)
            break;
        if (taken)
            ReleaseProgramFolderLock();
        QThread::msleep(20);
    }
    ASSERT_FALSE(taken) << "the other program took the lock";
    EXPECT_EQ(refusal.holderPid, holder.processId());
    EXPECT_TRUE(refusal.error.isEmpty());
    const QString message = ProgramFolderLockMessage(refusal);
    EXPECT_TRUE(message.contains(home())) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::number(holder.processId()))) << message.toStdString();

    // Once it has ended, however it ended, the next start takes the lock.
    holder.kill();
    holder.waitForFinished();
    EXPECT_TRUE(TakeProgramFolderLock(&refusal));
}

// A database that cannot be used: the start names it once, and typing a game's code says once more that no
// game can be loaded, with the same reason, and nothing else.
TEST_F(NewcomerRoadBadFilesTest, TheLoadPathOfABadDatabaseGivesOneClearMessage) {
    const QString code = gameCode();
    ASSERT_FALSE(code.isEmpty());
    const struct {
        const char* name;
        const char* file;
        std::function<void(NewcomerRoadBadFilesTest*)> spoil;
    } cases[] = {
        {"empty games database", "Vellacor.db",
         [](auto* t) { t->writeBytes(QStringLiteral("Vellacor.db"), QByteArray()); }},
        {"player database not SQLite", "Spieler.db",
         [](auto* t) {
             t->writeBytes(QStringLiteral("Spieler.db"), QByteArray("Nr;Name\r\n").repeated(50));
         }},
        {"no tbSpiel", "Vellacor.db", [](auto* t) { t->exec("DROP TABLE tbSpiel"); }},
        {"no tbSpieler", "Spieler.db", [](auto* t) { t->exec("DROP TABLE spieler.tbSpieler"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reopen(c.spoil);
        ASSERT_FALSE(DatabaseUsable());
        const DatabaseProblem problem = LastDatabaseProblem();
        EXPECT_EQ(problem.file, path(QString::fromLatin1(c.file)));
        ASSERT_EQ(MsgBoxService::shown().size(), 1);

        openWindow();
        MsgBoxService::clear();
        form->mskSpielnummer->setFocus();
        form->mskSpielnummer->setText(code);
        QTest::keyClick(form->mskSpielnummer, Qt::Key_Return);
        form->cmdSuchen->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(MsgBoxService::shownPrompts(),
                  QStringList{LoadResString(19018) + QStringLiteral("\n\n") + problem.ReasonText() +
                              QStringLiteral("\n\n") + problem.RemedyText()});
        EXPECT_TRUE(CurrentMatch().Leitzahl().isEmpty());
    }
}

// The start's check asks for every table and column of the schema that every season has, and names the file
// and what it lacks; the optional pieces of older seasons may be missing.
TEST_F(NewcomerRoadBadFilesTest, TheStartCheckNamesEveryMissingTableAndColumn) {
    const struct {
        const char* name;
        const char* spoil;
        const char* file;
        QStringList missing; // "table X" / "column X.Y"
    } cases[] = {
        {"no tbTor", "DROP TABLE tbTor", "Vellacor.db", {"table tbTor"}},
        {"no tbStrafe", "DROP TABLE tbStrafe", "Vellacor.db", {"table tbStrafe"}},
        {"no tbTor.Zeit",
         "ALTER TABLE tbTor RENAME COLUMN Zeit TO Zeit2",
         "Vellacor.db",
         {"column tbTor.Zeit"}},
        {"no tbSpieler.Name",
         "ALTER TABLE spieler.tbSpieler RENAME COLUMN Name TO Name2",
         "Spieler.db",
         {"column tbSpieler.Name"}},
        {"two at once",
         "DROP TABLE tbStrafe; ALTER TABLE tbTor RENAME COLUMN Zeit TO Zeit2",
         "Vellacor.db",
         {"table tbStrafe", "column tbTor.Zeit"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList shown = reopen([&c](auto* t) { t->exec(c.spoil); });
        EXPECT_FALSE(DatabaseUsable());
        const DatabaseProblem& problem = LastDatabaseProblem();
        EXPECT_EQ(problem.fault, DatabaseFault::EmptyOrOld);
        EXPECT_EQ(problem.file, path(QString::fromLatin1(c.file)));
        QStringList named;
        for (const QString& m : c.missing)
            named << LoadResString(m.startsWith(QLatin1String("table")) ? 20403 : 20404) + QLatin1Char(' ') +
                         m.section(QLatin1Char(' '), 1);
        const QString reason = LoadResString(20402)
                                   .replace(QStringLiteral("{0}"), path(QString::fromLatin1(c.file)))
                                   .replace(QStringLiteral("{1}"), named.join(QStringLiteral(", ")));
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().startsWith(reason)) << shown.first().toStdString();
        EXPECT_TRUE(readBytes(QStringLiteral("vellacor.log")).contains("no " + c.missing.first().toUtf8()));
    }

    // A database of an older season, without the optional pieces, passes.
    EXPECT_TRUE(reopen([](auto*) {}, OldSeasonSchema()).isEmpty());
    EXPECT_TRUE(DatabaseUsable());
}

// The settings file is read once however often a start asks it, also with a line of 20 MB in it.
TEST_F(NewcomerRoadBadFilesTest, TheSettingsFileIsReadOncePerStart) {
    writeBytes(QStringLiteral("Vellacor.INI"),
               "[System]\r\nVellacorDomain=http://127.0.0.1:9/\r\nJunk=" + QByteArray(20 * 1024 * 1024, 'x') +
                   "\r\nClubCode=12\r\n[GameTime]\r\nAutoTransferInterval=7\r\n");
    ResetIniFile();
    const qint64 before = avbINIacc::FileReads();
    ReadIniOptions();
    openWindow();
    EXPECT_EQ(IniFile().ReadString(QStringLiteral("System"), QStringLiteral("ClubCode"), QString()),
              QStringLiteral("12"));
    EXPECT_EQ(avbINIacc::FileReads() - before, 1);
    // A write keeps what is kept up to date, and a change by someone else is read again.
    IniFile().WriteString(QStringLiteral("System"), QStringLiteral("ClubCode"), QStringLiteral("13"));
    EXPECT_EQ(IniFile().ReadString(QStringLiteral("System"), QStringLiteral("ClubCode"), QString()),
              QStringLiteral("13"));
    writeBytes(QStringLiteral("Vellacor.INI"), "[System]\r\nClubCode=14\r\n");
    EXPECT_EQ(IniFile().ReadString(QStringLiteral("System"), QStringLiteral("ClubCode"), QString()),
              QStringLiteral("14"));
}

// Texts at a box's limit keep whole characters, and a text that begins with U+FEFF is stored as typed.
TEST_F(NewcomerRoadBadFilesTest, HostileTextsAreStoredWhole) {
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    openWindow();
    MsgBoxService::clear();
    form->mskSpielnummer->setText(gameCode());
    form->LoadGame(true);
    ASSERT_FALSE(CurrentMatch().Leitzahl().isEmpty());
    const struct {
        const char* name;
        QString before;
        QString typed;
        QString kept;
    } cases[] = {
        {"an emoji past the limit goes whole", QString(49, 'a'), emoji, QString(49, 'a')},
        {"an emoji just within the limit stays", QString(48, 'a'), emoji, QString(48, 'a') + emoji},
        {"a text pasted past the limit is cut before an emoji", QString(40, 'a'),
         QStringLiteral("bbbbbbbbb") + emoji + QStringLiteral("cc"),
         QString(40, 'a') + QStringLiteral("bbbbbbbbb")},
        {"a leading byte-order mark", QString(), QChar(0xFEFF) + QStringLiteral("Meier"),
         QChar(0xFEFF) + QStringLiteral("Meier")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit* box = form->txtPunktrichter;
        box->setFocus();
        box->setText(c.before);
        box->end(false);
        QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, c.typed, Qt::NoModifier);
        EXPECT_EQ(box->text(), c.kept);
        EXPECT_EQ(CurrentMatch().PunktrichterName(), c.kept);
        CurrentMatch().Update();
        form->LoadGame(true);
        EXPECT_EQ(form->txtPunktrichter->text(), c.kept) << "stored and loaded again";
    }
}
