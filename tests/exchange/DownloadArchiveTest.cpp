// The server's zip archives: only one entry with a plain file name is unpacked, counted while it is written;
// and the archive of earlier databases keeps its newest generations.
#include "exchange/DatabaseDownload.h"
#include "exchange/ZipArchive.h"
#include "fedserver/DatabaseDownloadService.h"
#include "support/TestHome.h"

#include <QDir>

using fedserver::makeZip;

// allFiles lists the files below the program folder, recursively, relative to it and sorted.
// Comparing the list before and after an unpack shows whether anything at all was written.
class DownloadArchiveTest : public TestHome {
protected:
    // Every file below the program folder, as relative paths.
    QStringList allFiles() const {
        QStringList out;
        QDir dir(home());
        // Hidden entries are included, so a dot file left by an unpack would also show up.
        for (const QFileInfo& info :
             dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
            out << listed(info, dir);
        out.sort();
        return out;
    }

private:
    // A folder adds only its contents, never itself, so an empty staging folder leaves no trace in
    // the list.
    static QStringList listed(const QFileInfo& info, const QDir& root) {
        if (!info.isDir())
            return {root.relativeFilePath(info.filePath())};
        QStringList out;
        for (const QFileInfo& child :
             QDir(info.filePath())
                 .entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
            out << listed(child, root);
        return out;
    }
};

TEST_F(DownloadArchiveTest, PlainFileNames) {
    const struct {
        const char* name;
        bool plain;
    } cases[] = {{"Vellacor.mdb", true}, {"spieler.db", true}, {"a b.db", true},  {"", false},
                 {"../x.db", false},     {"..", false},        {".", false},      {"x/..", false},
                 {"dir/x.db", false},    {"/tmp/x.db", false}, {"\\x.db", false}, {"C:x.db", false},
                 {"c:\\x.db", false},    {"x..db", false}};
    for (const auto& c : cases)
        EXPECT_EQ(ZipArchive::IsPlainFileName(QString::fromLatin1(c.name)), c.plain) << c.name;
}

TEST_F(DownloadArchiveTest, OneEntryWithAPlainNameIsUnpacked) {
    // The length constructor keeps the NUL, so the data holds the 16-byte header plus 5000 bytes,
    // 5016 in all.
    const QByteArray data = QByteArray("SQLite format 3\0", 16) + QByteArray(5000, 'd');
    writeBytes(QStringLiteral("good.zip"), makeZip({{QStringLiteral("Vellacor.mdb"), data}}));
    QDir().mkpath(path(QStringLiteral("staging")));
    const ZipArchive::UnpackResult r =
        ZipArchive::UnpackSingleEntry(path(QStringLiteral("good.zip")), path(QStringLiteral("staging")));
    ASSERT_TRUE(r.ok) << r.problem.toStdString();
    EXPECT_EQ(r.entryName, QStringLiteral("Vellacor.mdb"));
    EXPECT_EQ(r.filePath, path(QStringLiteral("staging/Vellacor.mdb")));
    EXPECT_EQ(readBytes(QStringLiteral("staging/Vellacor.mdb")), data);
}

TEST_F(DownloadArchiveTest, BadArchivesAreRefusedAndNothingIsWrittenOutside) {
    // 20016 bytes: under the default maximum, but over the 10000 limit of the "too large" case.
    const QByteArray data = QByteArray("SQLite format 3\0", 16) + QByteArray(20000, 'd');
    const QByteArray good = makeZip({{QStringLiteral("Vellacor.db"), data}});
    const QString outside = path(QStringLiteral("outside.db"));
    const struct {
        const char* name;
        QByteArray zip;
        qint64 maxBytes;
        const char* problem;
    } cases[] = {
        {"two entries", makeZip({{QStringLiteral("a.db"), data}, {QStringLiteral("b.db"), data}}),
         ZipArchive::MaxEntryBytes, "archive holds 2 entries instead of one"},
        {"no entry", makeZip({}), ZipArchive::MaxEntryBytes, "archive"},
        {"parent folder", makeZip({{QStringLiteral("../outside.db"), data}}), ZipArchive::MaxEntryBytes,
         "entry '../outside.db' has no plain file name"},
        {"absolute path", makeZip({{outside, data}}), ZipArchive::MaxEntryBytes, "has no plain file name"},
        {"understated size", fedserver::understateZipSize(good, 1000), ZipArchive::MaxEntryBytes,
         "entry 'Vellacor.db'"},
        {"truncated", good.left(good.size() / 2), ZipArchive::MaxEntryBytes, "archive cannot be read"},
        {"no zip", QByteArray("PK\x03\x04", 4) + QByteArray(998, 'x'), ZipArchive::MaxEntryBytes,
         "archive cannot be read"},
        {"too large", good, 10000, "entry 'Vellacor.db' is larger than 10000 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Staging is emptied and recreated for each case, and the "before" list is taken after
        // writing the archive, so any difference comes from the unpack alone.
        QDir(path(QStringLiteral("staging"))).removeRecursively();
        QDir().mkpath(path(QStringLiteral("staging")));
        writeBytes(QStringLiteral("in/archive.zip"), c.zip);
        const QStringList before = allFiles();
        const ZipArchive::UnpackResult r = ZipArchive::UnpackSingleEntry(
            path(QStringLiteral("in/archive.zip")), path(QStringLiteral("staging")), c.maxBytes);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.problem.contains(QLatin1String(c.problem))) << r.problem.toStdString();
        // An unchanged list also means no partly written entry was left in staging.
        EXPECT_EQ(allFiles(), before);
        EXPECT_FALSE(QFile::exists(outside));
    }
}

TEST_F(DownloadArchiveTest, AnEntryLargerThanTheLimitIsCutOffWhileWritten) {
    // The directory says 1000 bytes fewer than the data hold: the count while writing decides.
    const QByteArray data(30000, 'z');
    // The data hold 30000 bytes but the directory claims 29000, under the 29500 limit. Only the
    // bytes counted while writing go over it.
    writeBytes(QStringLiteral("a.zip"),
               fedserver::understateZipSize(makeZip({{QStringLiteral("x.db"), data}}), 1000));
    QDir().mkpath(path(QStringLiteral("staging")));
    const ZipArchive::UnpackResult r =
        ZipArchive::UnpackSingleEntry(path(QStringLiteral("a.zip")), path(QStringLiteral("staging")), 29500);
    EXPECT_FALSE(r.ok);
    // The cut-off entry's partial file is removed, leaving staging empty.
    EXPECT_TRUE(QDir(path(QStringLiteral("staging"))).isEmpty());
}

TEST_F(DownloadArchiveTest, PruningKeepsTheNewestGenerationsOfEachNameAndNothingElse) {
    QDir().mkpath(path(QStringLiteral("Archiv")));
    QStringList stamps;
    // Stamps one hour apart from one start, so index i also orders by age, and stamps[0] is the
    // oldest.
    for (int i = 0; i < 23; ++i)
        stamps << QDateTime(QDate(2024, 9, 1), QTime(10, 0))
                      .addSecs(qint64(i) * 3600)
                      .toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (const QString& s : stamps) {
        writeBytes(QStringLiteral("Archiv/Vellacor-%1.db").arg(s), "v");
        if (s != stamps[1])
            writeBytes(QStringLiteral("Archiv/Spieler-%1.db").arg(s), "s");
    }
    const QStringList others{QStringLiteral("Vellacor"), QStringLiteral("Vellacor-old.db"),
                             QStringLiteral("Spieler-20000101-000000.db.bak"), QStringLiteral("notes.txt")};
    for (const QString& o : others)
        writeBytes(QStringLiteral("Archiv/") + o, "x");

    // At 20 kept per name, the 23 Vellacor files lose their oldest 3, indices 0 to 2.
    DatabaseDownload::PruneArchive(path(QStringLiteral("Archiv")), 20);
    const QDir archive(path(QStringLiteral("Archiv")));
    for (int i = 0; i < stamps.size(); ++i) {
        EXPECT_EQ(archive.exists(QStringLiteral("Vellacor-%1.db").arg(stamps[i])), i >= 3) << i;
        // 22 Spieler files (one generation lacks it): the oldest two go.
        EXPECT_EQ(archive.exists(QStringLiteral("Spieler-%1.db").arg(stamps[i])), i >= 3) << i;
    }
    // Names that are not a name, a dash, a stamp and ".db" are untouched: no stamp, a bad stamp,
    // an extra suffix, another extension.
    for (const QString& o : others)
        EXPECT_TRUE(archive.exists(o)) << o.toStdString();
}
