// Converting the server's databases: the Access reader against mdbtools' own command-line tools, the stored
// date values, the formats refused, and SQLite sources with extra, missing and older-season pieces.
#include "db/DbTestHome.h"
#include "db/Schema.h"
#include "db/Vellacor_lib_db.h"
#include "exchange/AccessReader.h"
#include "exchange/DatabaseImport.h"

#include <QProcess>
#include <cmath>

using namespace DatabaseImport;

namespace {

// The fixture is read twice, once by cAccessFile and once by the mdbtools command-line tools, so
// the reader is checked against an independent reading of the same file; VELLACOR_FIXTURES is a
// string-literal macro pasted in front of the relative path.
const QString AccessFixture = QStringLiteral(VELLACOR_FIXTURES "/mdb/DateTestDatabase.mdb");

// Returns the program's standard output and drops its standard error; an empty array covers a
// program that cannot start and one that runs past 30 s, and callers read empty as "tool missing".
QByteArray RunTool(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    // A program that fails to start makes waitForFinished return false at once, so it reaches this
    // empty return without waiting the full 30 s.
    if (!p.waitForFinished(30000))
        return QByteArray();
    return p.readAllStandardOutput();
}

} // namespace

class DownloadImportTest : public DbTestHome {
protected:
    QStringList log() const { return logLines(); }
};

// The reader's format name, table list, column order, row count, ids and texts must match
// mdbtools. The dates must match the values stored in the file, not the tool's printed text.
TEST_F(DownloadImportTest, AccessFixtureReadsAsMdbToolsReadIt) {
    cAccessFile file;
    QString problem;
    // Open fills problem with its reason on failure; streaming it into the assertion shows that
    // reason in the test output.
    ASSERT_TRUE(file.Open(AccessFixture, &problem)) << problem.toStdString();
    EXPECT_EQ(file.FormatName(), QStringLiteral("Jet 4"));
    EXPECT_EQ(file.Tables(), QStringList{QStringLiteral("DateTest")});
    const QList<cAccessFile::Column> columns = file.Columns(QStringLiteral("DateTest"));
    QStringList names;
    for (const auto& c : columns)
        names << c.name;
    EXPECT_EQ(names,
              QStringList({"IDCol", "DateTimeCol", "DateCol", "TimeCol", "LongTextCol", "ShortTextCol"}));

    QList<QVariantList> rows;
    // ReadRows hands each row to the callback in reading order and returns how many it delivered;
    // the fixture holds 6.
    EXPECT_EQ(file.ReadRows(QStringLiteral("DateTest"), [&](const QVariantList& r) { rows << r; }), 6);

    // The second reading: the row count and the ids and texts of mdbtools' tools.
    const QByteArray count =
        RunTool(QStringLiteral("mdb-count"), {AccessFixture, QStringLiteral("DateTest")});
    // Empty output means mdb-count did not run, so the test stops here rather than comparing
    // against a count of zero.
    ASSERT_FALSE(count.isEmpty()) << "mdb-count (Debian package mdbtools) is needed";
    // Both counts are checked against the tool: RowCount here, and the number of rows that
    // ReadRows actually delivered on the next line.
    EXPECT_EQ(file.RowCount(QStringLiteral("DateTest")), count.trimmed().toLongLong());
    EXPECT_EQ(rows.size(), count.trimmed().toLongLong());
    // -Q turns off quoting and -H drops the header line; -d and -R replace the column and row
    // separators with "<C>" and "<R>", so the CR LF inside a memo cannot be taken for a row break.
    const QString exported = QString::fromUtf8(
        RunTool(QStringLiteral("mdb-export"),
                {QStringLiteral("-Q"), QStringLiteral("-H"), QStringLiteral("-d"), QStringLiteral("<C>"),
                 QStringLiteral("-R"), QStringLiteral("<R>"), AccessFixture, QStringLiteral("DateTest")}));
    // SkipEmptyParts drops the empty piece after the last "<R>", which leaves one entry per row.
    const QStringList exportedRows = exported.split(QStringLiteral("<R>"), Qt::SkipEmptyParts);
    ASSERT_EQ(exportedRows.size(), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Each exported row must split into exactly the six columns listed above.
        const QStringList fields = exportedRows[i].split(QStringLiteral("<C>"));
        ASSERT_EQ(fields.size(), 6);
        // The id column arrives as a 64-bit integer, not as text, even though it is compared as
        // text on the next line.
        EXPECT_EQ(rows[i][0].typeId(), QMetaType::LongLong);
        // Only the id and the two text columns (indexes 0, 4 and 5) are compared with mdb-export;
        // the three date columns are checked against the table below.
        EXPECT_EQ(rows[i][0].toString(), fields[0]) << i;
        EXPECT_EQ(rows[i][4].toString(), fields[4]) << i;
        EXPECT_EQ(rows[i][5].toString(), fields[5]) << i;
    }
    // A line break inside a memo stays CR LF; the literal characters "\r\n" stay characters.
    EXPECT_EQ(rows[5][4].toString(), QStringLiteral("New line\r\nin field"));
    // The backslashes are C++ escapes, so the field holds the four characters backslash, r,
    // backslash, n, not a line break.
    EXPECT_EQ(rows[4][4].toString(), QStringLiteral("Escaped new line \\r\\n in field"));

    // Every date as stored, never libmdb's text.
    const char* const dates[][3] = {
        {"2021-12-02 00:00:00", "2021-12-02 00:00:00", "2021-12-02 00:00:00"},
        {"9999-01-01 00:00:00", "9999-01-01 00:00:00", "9999-01-01 00:00:00"},
        {"1898-01-01 00:00:00", "1899-01-01 00:00:00", "1900-01-01 00:00:00"},
        {"0632-01-01 00:00:00", "0633-01-01 00:00:00", "0634-01-01 00:00:00"},
        {"2021-12-02 00:00:00", "2021-12-02 00:00:00", "2021-12-02 00:00:00"},
        {"2021-12-02 00:00:00", "2021-12-02 00:00:00", "2021-12-02 00:00:00"},
    };
    // Columns 1 to 3 are DateTimeCol, DateCol and TimeCol, and the table is indexed by row, so the
    // order in which ReadRows delivers the rows is part of the check.
    for (qsizetype i = 0; i < rows.size(); ++i)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(rows[i][1 + c].toString(), QString::fromLatin1(dates[i][c]))
                << "row " << i << " col " << c;
}

// JetDateText reads a stored value as days from 1899-12-30 (0.0), with the fraction as part of a
// day: 44532.75 is 2021-12-02 18:00. For a negative value the fraction still counts forward within
// the day, so -363.25 is day -363 (1899-01-01) plus 06:00. Times round to the nearest second, NaN
// gives empty text, and so does 1e9, which lies far beyond the 9999-01-01 of 2958101.
TEST_F(DownloadImportTest, StoredDateValuesDecodeToText) {
    const struct {
        double stored;
        const char* text;
    } cases[] = {
        {0.0, "1899-12-30 00:00:00"},
        {0.5, "1899-12-30 12:00:00"},
        {0.25, "1899-12-30 06:00:00"},
        {44532.0, "2021-12-02 00:00:00"},
        {44532.75, "2021-12-02 18:00:00"},
        {-363.25, "1899-01-01 06:00:00"},
        {-728.0, "1898-01-01 00:00:00"},
        {2.0, "1900-01-01 00:00:00"},
        {2958101.0, "9999-01-01 00:00:00"},
        {-463126.0, "0632-01-01 00:00:00"},
        // 0.4 s before midnight rounds into the next day, on either side of the base day.
        {44532.0 + (86400.0 - 0.4) / 86400.0, "2021-12-03 00:00:00"},
        {-1.0 - (86400.0 - 0.4) / 86400.0, "1899-12-30 00:00:00"},
        {44532.0 + 0.4 / 86400.0, "2021-12-02 00:00:00"},
        {44532.0 + 0.6 / 86400.0, "2021-12-02 00:00:01"},
        {std::nan(""), ""},
        {1.0e9, ""},
    };
    // Each failure prints the stored number, which tells the cases apart.
    for (const auto& c : cases)
        EXPECT_EQ(AccessReader::JetDateText(c.stored), QString::fromLatin1(c.text)) << c.stored;
}

// DetectFormat decides from the bytes alone. For each refused format, ImportDatabase returns not
// ok with the reason in report.problem, leaves no output file, and writes a log line that names
// both the reason and the file.
TEST_F(DownloadImportTest, FormatsOtherThanJetAndSqliteAreRefusedWithTheirLogLine) {
    const struct {
        const char* name;
        QByteArray bytes;
        SourceFormat format;
        const char* logged;
    } cases[] = {
        {"ace.accdb", QByteArray("\0\1\0\0Standard ACE DB\0", 20) + QByteArray(4000, '\0'), SourceFormat::Ace,
         "is an Access 2007 file (ACE), which cannot be read"},
        {"garbage.mdb", QByteArray("<html>no database</html>").repeated(100), SourceFormat::Unknown,
         "is neither an Access nor an SQLite database"},
        {"empty.db", QByteArray(), SourceFormat::Unknown, "is neither an Access nor an SQLite database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The extensions do not match the content: garbage.mdb holds HTML and empty.db holds
        // nothing, so an empty file must also come out as Unknown.
        writeBytes(QString::fromLatin1(c.name), c.bytes);
        EXPECT_EQ(DetectFormat(path(QString::fromLatin1(c.name))), c.format);
        const ImportReport report = ImportDatabase(path(QString::fromLatin1(c.name)),
                                                   path(QStringLiteral("out.db")), DatabaseKind::Games);
        EXPECT_FALSE(report.ok);
        EXPECT_TRUE(report.problem.contains(QLatin1String(c.logged))) << report.problem.toStdString();
        // All cases share the name out.db, so a file left behind by an earlier case would also
        // fail this check.
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("out.db"))));
        // Chaining the two filters requires a single log line that holds both the reason and the
        // file name.
        EXPECT_FALSE(log().filter(QLatin1String(c.logged)).filter(QLatin1String(c.name)).isEmpty());
    }
    // The name never decides: an SQLite file named ".mdb" is read as SQLite.
    CreateSpielerDb(path(QStringLiteral("players.mdb")));
    // CreateSpielerDb writes an SQLite database, so the .mdb extension has to lose to the content.
    EXPECT_EQ(DetectFormat(path(QStringLiteral("players.mdb"))), SourceFormat::SQLite);
    EXPECT_EQ(DetectFormat(AccessFixture), SourceFormat::Access);
}

// The fixture's only table, DateTest, is unknown to the games schema. It is listed as a source
// table, skipped with one log line, and left out of the row counts, and the output still receives
// the local schema's tables.
TEST_F(DownloadImportTest, AccessFileConvertsTheTablesTheSchemaKnows) {
    const ImportReport report =
        ImportDatabase(AccessFixture, path(QStringLiteral("Vellacor.db")), DatabaseKind::Games);
    ASSERT_TRUE(report.ok) << report.problem.toStdString();
    EXPECT_EQ(report.sourceTables, QStringList{QStringLiteral("DateTest")});
    EXPECT_EQ(report.logLines,
              QStringList{QStringLiteral("table DateTest skipped: not in the local schema")});
    // sourceRows stays empty because a skipped table is not counted.
    EXPECT_TRUE(report.sourceRows.isEmpty());
    // A source without the optional pieces gives a database without them.
    EXPECT_EQ(report.variant & FullSchema(), SchemaVariant());
    ScopedDb db(path(QStringLiteral("Vellacor.db")));
    // tbTorAberkannt is one of the optional tables and is absent; tbSpiel belongs to the base
    // schema and is created although the source had no such table.
    EXPECT_FALSE(db.tables().contains(QStringLiteral("tbTorAberkannt")));
    EXPECT_TRUE(db.tables().contains(QStringLiteral("tbSpiel")));
}

TEST_F(DownloadImportTest, SqliteSourceCopiesByNameSkipsExtrasAndDefaultsWhatIsMissing) {
    const QString source = path(QStringLiteral("source.db"));
    CreateVellacorDb(source);
    {
        ScopedDb db(source);
        // A table the local schema does not know must be skipped whole, with its own log line.
        db.exec(QStringLiteral("CREATE TABLE tbExtra (Nr INTEGER)"));
        db.exec(QStringLiteral("INSERT INTO tbExtra VALUES (1)"));
        // An extra column is skipped by name while the rest of the row is copied: Nr and Name
        // arrive, Sponsor does not.
        db.exec(QStringLiteral("ALTER TABLE tbTeam ADD COLUMN Sponsor TEXT"));
        db.exec(QStringLiteral("INSERT INTO tbTeam (Nr, Name, Sponsor) VALUES (7, 'Eisbären', 'Bank')"));
        // A column missing from the source is filled from the local schema's default, which the
        // check further down expects to be 2000.
        db.exec(QStringLiteral("ALTER TABLE tbSpiel DROP COLUMN DauerDrittel"));
        // char(13, 10) puts a real CR LF into the text, so the copy can be checked to keep both
        // characters.
        db.exec(
            QStringLiteral("INSERT INTO tbSpiel (Nr, Leitzahl, Anfang, Bemerkungen) VALUES "
                           "(3, '12345', '2024-09-01 19:45:00', 'Zeile 1' || char(13, 10) || 'Zeile 2')"));
        // Letter case of a table name does not matter.
        db.exec(QStringLiteral("ALTER TABLE tbStatus RENAME TO TBSTATUS_X"));
        // After these two renames the table is stored as TBSTATUS, and the import must still match
        // it to the local tbStatus.
        db.exec(QStringLiteral("ALTER TABLE TBSTATUS_X RENAME TO TBSTATUS"));
        db.exec(QStringLiteral("INSERT INTO TBSTATUS (Nr, Name) VALUES (1, 'läuft')"));
    }
    const ImportReport report =
        ImportDatabase(source, path(QStringLiteral("Vellacor.db")), DatabaseKind::Games);
    ASSERT_TRUE(report.ok) << report.problem.toStdString();
    // Dropping DauerDrittel from tbSpiel does not lower the variant: the source still has every
    // optional piece.
    EXPECT_EQ(report.variant, FullSchema());
    EXPECT_TRUE(report.logLines.contains(QStringLiteral("table tbExtra skipped: not in the local schema")));
    EXPECT_TRUE(report.logLines.contains(
        QStringLiteral("table tbTeam: columns skipped, not in the local schema: Sponsor")));
    // Exactly two log lines: neither the missing DauerDrittel column nor the upper-case table name
    // produces one.
    EXPECT_EQ(report.logLines.size(), 2) << report.logLines.join('\n').toStdString();
    EXPECT_EQ(report.sourceRows.value(QStringLiteral("tbTeam")), 1);
    EXPECT_EQ(report.copiedRows.value(QStringLiteral("tbTeam")), 1);
    EXPECT_EQ(report.copiedRows.value(QStringLiteral("tbStatus")), 1);

    ScopedDb db(path(QStringLiteral("Vellacor.db")));
    // DauerDrittel reads 2000 although the source row had no such column, which is the default
    // filled on copy.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT Nr, Leitzahl, Anfang, DauerDrittel FROM tbSpiel")),
              QStringList{QStringLiteral("3|12345|2024-09-01 19:45:00|2000")});
    EXPECT_EQ(db.value(QStringLiteral("SELECT Bemerkungen FROM tbSpiel")).toString(),
              QStringLiteral("Zeile 1\r\nZeile 2"));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT Nr, Name FROM tbTeam")),
              QStringList{QStringLiteral("7|Eisbären")});
    EXPECT_EQ(db.rows(QStringLiteral("SELECT Nr, Name FROM tbStatus")),
              QStringList{QStringLiteral("1|läuft")});
    EXPECT_FALSE(db.tables().contains(QStringLiteral("tbExtra")));
    // The source is only read.
    ScopedDb src(source);
    // tbExtra and its row are still in the source after the import, so the import did not rewrite
    // it.
    EXPECT_EQ(src.count(QStringLiteral("SELECT COUNT(*) FROM tbExtra")), 1);
}

// Demo databases of the current and of an old season go through ImportDatabase, for games and for
// players, and are then opened by the program. The old season's optional pieces must be absent
// from the result and the current season's present.
TEST_F(DownloadImportTest, OldSeasonSourceGivesADatabaseWithoutTheOldSeasonsPieces) {
    const struct {
        const char* name;
        SchemaVariant variant;
        bool pieces;
    } cases[] = {{"current season", FullSchema(), true}, {"old season", OldSeasonSchema(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round first releases the database of the previous round, and only then are the
        // source files rebuilt.
        ReleaseDB();
        const QString games = path(QStringLiteral("src-Vellacor.db"));
        const QString players = path(QStringLiteral("src-Spieler.db"));
        QFile::remove(games);
        QFile::remove(players);
        // The demo is written under src with seed 3 and no fixed moment, in the schema variant of
        // the case.
        BuildDemo(home() + QStringLiteral("/src"), DemoGen::Options{DemoGen::Size::Small, 3, {}, c.variant});
        const ImportReport g = ImportDatabase(path(QStringLiteral("src/Vellacor.db")),
                                              path(QStringLiteral("Vellacor.db")), DatabaseKind::Games);
        const ImportReport p = ImportDatabase(path(QStringLiteral("src/Spieler.db")),
                                              path(QStringLiteral("Spieler.db")), DatabaseKind::Players);
        ASSERT_TRUE(g.ok && p.ok) << g.problem.toStdString() << p.problem.toStdString();
        EXPECT_EQ(g.variant, c.variant);
        // Every source table that was counted must be copied in full: copied rows equal source
        // rows, table by table.
        for (auto it = g.sourceRows.cbegin(); it != g.sourceRows.cend(); ++it)
            EXPECT_EQ(g.copiedRows.value(it.key()), it.value()) << it.key().toStdString();
        EXPECT_GT(p.copiedRows.value(QStringLiteral("tbSpieler")), 0);
        Vellacor_lib::OpenDB();
        // On failure, the prompts the program showed while opening become the assertion's message.
        ASSERT_TRUE(Vellacor_lib::DatabaseUsable()) << MsgBoxService::shownPrompts().join("|").toStdString();
        // The four checks follow the one flag of the case: an old-season source gives a database
        // without any of the four pieces.
        EXPECT_EQ(Vellacor_lib::HasRevokedGoalTable(), c.pieces);
        EXPECT_EQ(Vellacor_lib::HasRealTimeColumn(), c.pieces);
        EXPECT_EQ(Vellacor_lib::HasForeignerTypeTable(), c.pieces);
        EXPECT_EQ(Vellacor_lib::HasActionTypeTable(), c.pieces);
        Vellacor_lib::CloseDatabase();
    }
}
