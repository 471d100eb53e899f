// The schema of Vellacor.db and Spieler.db: the SQL files run in the sqlite3 shell and through the program's
// functions, hold every table and column that the readers and writers name, and leave out exactly the
// optional pieces that a variant lacks.
#include "db/Schema.h"
#include "core/VbError.h"
#include "support/DemoDb.h"
#include "support/TestHome.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QStandardPaths>

namespace {

// The tables that the program reads and writes, with their columns. A table or column that only some
// databases have names its piece.
struct ExpectedTable {
    const char* name;
    const char* columns;
    // True for tables in Spieler.db, which are read under the schema name spieler; false for the
    // main schema of Vellacor.db.
    bool spielerDb = false;
    // SchemaPiece(0) marks a table that every variant has. Any other value names the piece without
    // which the table must be absent (see Has).
    SchemaPiece piece = SchemaPiece(0);
};

// Each columns string is split on single spaces in expectVariant, so names are separated by
// exactly one space and must match in letter case. The adjacent literals of tbSpiel join with
// their trailing spaces. The qu_ entry is skipped by the type and case tests.
const ExpectedTable kTables[] = {
    {"tbAberkanntTyp", "Nr Kuerzel KuerzelF KuerzelI Name NameF NameI", false, SchemaPiece::RevokedGoals},
    {"tbAdresse", "Nr Name Vorname Schiedsrichter Punktrichter Zeitnehmer"},
    {"tbAktionsTyp", "Nr Kuerzel", false, SchemaPiece::ActionTypes},
    {"tbAusbildungsvertrag", "Nr Spieler Club VertragsEnde VertragsTyp"},
    {"tbAuslandKontingentAusnahme", "Nr KlasseNr ClubNr Kontingent", false, SchemaPiece::QuotaExceptions},
    {"tbAuslandStatus", "Nr Name NameF NameI"},
    {"tbAuslandTyp", "Nr Name NameF NameI", false, SchemaPiece::ForeignerTypes},
    {"tbBemerkung", "Bemerkung BemerkungF BemerkungI"},
    {"tbClub", "Nr Name Del Land"},
    {"tbClubVerbindung", "ClubNr1 ClubNr2 Typ"},
    {"tbCoach", "Nr Name Vorname"},
    {"tbFoul",
     "Nr Name NameF NameI Kurzzeichen Kurzzeichen_Old Minuten TeamPenalty Regel RegelF RegelI Bemerkung "
     "BemerkungF BemerkungI GueltigeMinuten"},
    {"tbGoalie", "Spiel Index Zeit Spieler Team"},
    {"tbKategorie", "Nr Kuerzel KuerzelF KuerzelI"},
    {"tbKlasse", "Nr KategorieNr Name NameF NameI AuslandKontingent Kuerzel SkRelevant"},
    {"tbLand", "Nr Name NameF NameI Olympia"},
    {"tbLiga", "Nr Name NameF NameI KlasseNr SortOrder"},
    {"tbNachwuchsConfig", "KategorieNr MinJahrgang MaxJahrgang Modus"},
    {"tbPenalty", "Spiel Reihenfolge Spieler Team Goalie Tor"},
    {"tbPosition", "Nr Name NameF NameI"},
    {"tbPositionLinie", "Nr Name NameF NameI"},
    {"tbSKEintrag", "SKNr KlasseNr Anzahl Team"},
    {"tbSKEintragRule6006", "SKNr KlasseNr Anzahl Team"},
    {"tbSKEintragRule6007", "SKNr KlasseNr Anzahl Team"},
    {"tbSKEintragRule6011", "SKNr KlasseNr Anzahl Team"},
    {"tbSKEintragRule6047", "SKNr KlasseNr Anzahl Team", false, SchemaPiece::Rule6047Entries},
    {"tbSoG", "Spiel Team Index Spieler D1 D2 D3 D4 D5 Total Goalie"},
    {"tbSperre", "Nr SpielerNr Typ Grund KlasseNr Beginn Ende Anzahl AnzahlAktuell"},
    {"tbSpiel",
     "Nr Leitzahl Region Zuschauer Anfang Ende Stadion Schiedsrichter Schiedsrichter2 Zeitnehmer "
     "Punktrichter "
     "Linienrichter1 Linienrichter2 SchiedsrichterName Schiedsrichter2Name ZeitnehmerName PunktrichterName "
     "Linienrichter1Name Linienrichter2Name Torrichter1Name Torrichter2Name Heim Gast HeimCaptain "
     "HeimAssistent1 "
     "HeimAssistent2 HeimKeyplayer GastCaptain GastAssistent1 GastAssistent2 GastKeyplayer HeimCoach "
     "GastCoach "
     "Runde Status Typ Wertung Saison ToreHeim ToreGast DauerDrittel DauerOvertime DauerOvertime2 Gruppe "
     "Liga "
     "Bemerkungen Bemerkungen2 VellacorVersion MitRealzeitErfassung Abschluss Overtimes AnzahlOvertimes "
     "RegulaerePerioden MitUnentschieden"},
    {"tbSpiel_Spieler", "Spiel Spieler Team TeamNr Linie SpielerNr Partner Ausland Land AuslandTyp Position "
                        "PositionLinie SkStatus SkData SkRef"},
    {"tbSpiel_Spieler_Absenz", "Spiel Spieler Team TeamNr SpielerNr Partner Ausland Land AuslandTyp Merkmal"},
    {"tbSpiel_Spieler_Berechtigung", "Spiel Spieler Saison TeamNr SKRef Berechtigung SperreNr"},
    {"tbSpieler",
     "Nr LizenzNr Name Vorname Geschlecht Jahrgang Geburtsdatum Lateborn Ausland Land AuslandTyp Position "
     "PositionLinie Neu Del",
     true},
    {"tbSpielerkarte", "Nr Spieler Saison Typ Registrierung ClubNr RQ_KlasseNr RQ_NW_KlasseNr"},
    {"tbSpielerMerkmal", "Nr Name NameF NameI Kuerzel KuerzelF KuerzelI SpieltNicht", false,
     SchemaPiece::PlayerMarks},
    {"tbSpielProtest", "Nr Spiel TeamNr Zeit Grund Bestaetigt"},
    {"tbSpieltyp", "Nr Name NameF NameI"},
    {"tbSpielwertung", "Nr Name NameF NameI"},
    {"tbSpielZeit",
     "Spiel ZeitTyp Zeit Periode RealZeitUTC Status AktionsTyp UniqueID LastUpdate IsDeleted "
     "Transfered LastTransfered",
     false, SchemaPiece::GameTimes},
    {"tbStatus", "Nr Name NameF NameI"},
    {"tbStrafe", "Spiel Index Spieler Foul Minuten Zeit Anfang Ende Team"},
    {"tbTeam", "Nr Name Club Liga Coach Del Region"},
    {"tbTeam_Spieler", "Team Spieler SpielerNr Partner SkNr"},
    {"tbTor", "Spiel Index Zeit Spieler Assist1 Assist2 Team P1 P2 P3 P4 P5 P6 M1 M2 M3 M4 M5 M6"},
    {"tbTorAberkannt", "Spiel Index Zeit Spieler Assist1 Assist2 Team Aberkannt", false,
     SchemaPiece::RevokedGoals},
    {"qu_SpielerNotiz",
     "Spieler Spiel Beginn Ende Bemerkung Notiz NotizF NotizI NotizName NotizNameF NotizNameI"},
};

// A column that exists only when its piece is in the variant, inside a table that may be present
// anyway.
struct OptionalColumn {
    const char* table;
    const char* column;
    SchemaPiece piece;
};

// ColumnPiece searches this list from the top, so only the first entry for a table and column pair
// counts. Land and AuslandTyp follow ForeignerTypes in all three player tables.
const OptionalColumn kOptionalColumns[] = {
    {"tbSpiel", "MitRealzeitErfassung", SchemaPiece::RealTimeColumn},
    {"tbSpiel", "VellacorVersion", SchemaPiece::VersionColumn},
    {"tbSpiel", "AnzahlOvertimes", SchemaPiece::PeriodColumns},
    {"tbSpiel", "RegulaerePerioden", SchemaPiece::PeriodColumns},
    {"tbSpiel", "MitUnentschieden", SchemaPiece::PeriodColumns},
    {"tbSpiel_Spieler", "Land", SchemaPiece::ForeignerTypes},
    {"tbSpiel_Spieler", "AuslandTyp", SchemaPiece::ForeignerTypes},
    {"tbSpiel_Spieler_Absenz", "Land", SchemaPiece::ForeignerTypes},
    {"tbSpiel_Spieler_Absenz", "AuslandTyp", SchemaPiece::ForeignerTypes},
    {"tbSpieler", "Land", SchemaPiece::ForeignerTypes},
    {"tbSpieler", "AuslandTyp", SchemaPiece::ForeignerTypes},
};

// The pieces that are removed one at a time by the per-piece test and checked for a name by the
// marker test.
const SchemaPiece kAllPieces[] = {
    SchemaPiece::RealTimeColumn,  SchemaPiece::ForeignerTypes,  SchemaPiece::RevokedGoals,
    SchemaPiece::ActionTypes,     SchemaPiece::PlayerMarks,     SchemaPiece::GameTimes,
    SchemaPiece::QuotaExceptions, SchemaPiece::Rule6047Entries, SchemaPiece::VersionColumn,
    SchemaPiece::PeriodColumns,
};

// Builds the path from the VELLACOR_SOURCE_DIR macro at compile time, so the test reads the schema
// files as they stand in the source tree.
QString SourceFile(const QString& name) {
    return QStringLiteral(VELLACOR_SOURCE_DIR "/src/db/schema/") + name;
}

// Gives the piece a column depends on, or SchemaPiece(0) when the pair is not listed, which Has
// treats as always present. Example: (tbSpiel, AnzahlOvertimes) gives PeriodColumns, while
// (tbSpiel, Nr) gives 0.
SchemaPiece ColumnPiece(const QString& table, const QString& column) {
    for (const auto& c : kOptionalColumns) {
        if (table == QLatin1String(c.table) && column == QLatin1String(c.column))
            return c.piece;
    }
    return SchemaPiece(0);
}

// True when the piece is SchemaPiece(0) or its flag is set. With the empty variant, only unmarked
// tables and columns count as present.
bool Has(SchemaVariant variant, SchemaPiece piece) {
    return piece == SchemaPiece(0) || variant.testFlag(piece);
}

// Test fixture whose helpers build database pairs of a chosen variant and check them against
// kTables and kOptionalColumns.
class SchemaTest : public TestHome {
protected:
    // Builds both files of a variant in the test's folder; the connection has Spieler.db attached.
    std::unique_ptr<ScopedDb> build(SchemaVariant variant, const QString& tag = QStringLiteral("v")) {
        // The tag prefixes both file names, so several variants built in one test never share
        // files.
        const QString vellacor = path(tag + QStringLiteral("-Vellacor.db"));
        const QString spieler = path(tag + QStringLiteral("-Spieler.db"));
        CreateVellacorDb(vellacor, variant);
        CreateSpielerDb(spieler, variant);
        auto db = std::make_unique<ScopedDb>(vellacor, QList<QPair<QString, QString>>{{"spieler", spieler}});
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT cannot return from a function
        // that returns a value. A failed open still hands back the object, and the later checks
        // fail.
        EXPECT_TRUE(db->isOpen());
        return db;
    }

    // Checks that every expected table and column exists exactly when the variant has its piece.
    void expectVariant(ScopedDb& db, SchemaVariant variant) {
        // Both table lists are read once per call; mainTables comes from the default schema.
        const QStringList mainTables = db.tables();
        const QStringList spielerTables = db.tables(QStringLiteral("spieler"));
        for (const auto& t : kTables) {
            const QString table = QLatin1String(t.name);
            const QStringList& present = t.spielerDb ? spielerTables : mainTables;
            SCOPED_TRACE(table.toStdString());
            // A table whose piece is missing must be absent, and its columns are not checked.
            if (!Has(variant, t.piece)) {
                EXPECT_FALSE(present.contains(table));
                continue;
            }
            // This ASSERT ends only the current expectVariant call, so a missing table does not
            // add a failure for each of its columns.
            ASSERT_TRUE(present.contains(table));
            const QStringList columns =
                db.columns(table, t.spielerDb ? QStringLiteral("spieler") : QStringLiteral("main"));
            for (const QString& column : QString::fromLatin1(t.columns).split(QLatin1Char(' '))) {
                // Names keep their letter case exactly.
                EXPECT_EQ(columns.contains(column), Has(variant, ColumnPiece(table, column)))
                    << column.toStdString();
            }
        }
        // In SQLite a table of the same name in the main schema would shadow the attached one for
        // unqualified names.
        EXPECT_FALSE(mainTables.contains(QStringLiteral("tbSpieler")))
            << "tbSpieler lives in Spieler.db only";
    }
};

TEST_F(SchemaTest, SqlFilesRunInTheSqliteShell) {
    // findExecutable searches PATH. An empty result means the shell is not there, and the test
    // fails rather than skips.
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    ASSERT_FALSE(shell.isEmpty()) << "the sqlite3 shell is needed";
    // The files as they stand, and the texts of the smaller variants.
    struct Case {
        QString name;
        QString sql;
    };
    QList<Case> cases;
    // The two source files are taken unfiltered; the smaller variants below come from the
    // program's own functions.
    for (const QString& file : {QStringLiteral("Vellacor.sql"), QStringLiteral("Spieler.sql")}) {
        QFile f(SourceFile(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        cases.append({file, QString::fromUtf8(f.readAll())});
    }
    cases.append({"Vellacor old season", VellacorSchemaSql(OldSeasonSchema())});
    // SchemaVariant() is the empty variant, with no optional piece at all.
    cases.append({"Vellacor minimal", VellacorSchemaSql(SchemaVariant())});
    cases.append({"Spieler old season", SpielerSchemaSql(OldSeasonSchema())});
    for (int i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name.toStdString());
        QProcess p;
        // Each case gets its own file, shell0.db, shell1.db and so on, by its index. With -bail
        // the shell stops at the first error and exits with a non-zero code.
        p.start(shell, {QStringLiteral("-bail"), path(QStringLiteral("shell%1.db").arg(i))});
        ASSERT_TRUE(p.waitForStarted());
        // Without waiting for the disk after each statement; the statements are the file's as they stand.
        p.write("PRAGMA synchronous = OFF;\n" + cases[i].sql.toUtf8());
        p.closeWriteChannel();
        // The argument is in milliseconds, so each run gets 30 seconds.
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0);
        // Any output on standard error fails the case, even with exit code 0.
        EXPECT_EQ(p.readAllStandardError(), QByteArray());
    }
    // The shell's database holds the same tables as the program's.
    ScopedDb shellDb(path(QStringLiteral("shell0.db")));
    auto programDb = build(FullSchema());
    // Only table names are compared, in the order tables() gives them.
    EXPECT_EQ(shellDb.tables(), programDb->tables());
}

TEST_F(SchemaTest, CompiledResourceMatchesTheSourceFiles) {
    // With FullSchema both functions must give back the source files' text unchanged, so the full
    // variant filters nothing out.
    for (const auto& [file, sql] :
         {std::pair{QStringLiteral("Vellacor.sql"), VellacorSchemaSql(FullSchema())},
          std::pair{QStringLiteral("Spieler.sql"), SpielerSchemaSql(FullSchema())}}) {
        QFile f(SourceFile(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(sql, QString::fromUtf8(f.readAll())) << file.toStdString();
    }
}

TEST_F(SchemaTest, FullSchemaHasEveryTableAndColumn) {
    auto db = build(FullSchema());
    expectVariant(*db, FullSchema());
    // The linked player table is reached without its schema name.
    EXPECT_EQ(db->count(QStringLiteral("SELECT COUNT(*) FROM tbSpieler")), 0);
}

TEST_F(SchemaTest, OldSeasonLacksTheProbedPieces) {
    auto db = build(OldSeasonSchema());
    expectVariant(*db, OldSeasonSchema());
    const QStringList tables = db->tables();
    // These are the tables of the pieces that HasForeignerTypeTable, HasRevokedGoalTable and
    // HasActionTypeTable look for.
    for (const char* missing : {"tbAuslandTyp", "tbTorAberkannt", "tbAktionsTyp"})
        EXPECT_FALSE(tables.contains(QLatin1String(missing))) << missing;
    EXPECT_FALSE(db->columns(QStringLiteral("tbSpiel")).contains(QStringLiteral("MitRealzeitErfassung")));
    // Land is a ForeignerTypes column, checked in the attached file where tbSpieler lives.
    EXPECT_FALSE(
        db->columns(QStringLiteral("tbSpieler"), QStringLiteral("spieler")).contains(QStringLiteral("Land")));
    // The pieces that the probes do not ask for stay.
    EXPECT_TRUE(tables.contains(QStringLiteral("tbSpielerMerkmal")));
    EXPECT_TRUE(tables.contains(QStringLiteral("tbSpielZeit")));
}

TEST_F(SchemaTest, EachPieceLeavesOutExactlyItsTablesAndColumns) {
    for (SchemaPiece piece : kAllPieces) {
        SCOPED_TRACE(SchemaPieceName(piece).toStdString());
        // The AND with the complement clears only this piece's flag and keeps every other one.
        const SchemaVariant variant = FullSchema() & ~SchemaVariant(piece);
        // The piece's name serves as the file tag, so every variant gets its own pair of files.
        auto db = build(variant, SchemaPieceName(piece));
        expectVariant(*db, variant);
    }
    // Last comes the empty variant, in which only tables and columns whose piece is SchemaPiece(0)
    // remain.
    auto none = build(SchemaVariant(), QStringLiteral("none"));
    expectVariant(*none, SchemaVariant());
}

TEST_F(SchemaTest, ColumnTypesFollowTheStorageConventions) {
    auto db = build(FullSchema());
    // Dates are text; everything else that is not text is a whole number (numbers and flags alike).
    const QSet<QString> dateColumns = {"tbSpiel.Anfang",
                                       "tbSpiel.Ende",
                                       "tbSpieler.Geburtsdatum",
                                       "tbSpielerkarte.Registrierung",
                                       "tbSperre.Beginn",
                                       "tbSperre.Ende",
                                       "tbAusbildungsvertrag.VertragsEnde",
                                       "tbSpielZeit.RealZeitUTC"};
    for (const auto& t : kTables) {
        const QString table = QLatin1String(t.name);
        // Names starting with qu_ are skipped here; qu_SpielerNotiz is only queried, in
        // NoteQueryJoinsTheNoteKinds.
        if (table.startsWith(QLatin1String("qu_")))
            continue;
        // Each row holds one column's fields joined by |: the name first, then the declared type.
        for (const QString& row : db->columnInfo(table, t.spielerDb ? "spieler" : "main")) {
            const QString column = row.section('|', 0, 0);
            const QString type = row.section('|', 1, 1);
            SCOPED_TRACE((table + "." + column).toStdString());
            // The declared types are compared as exact strings, so a column declared INT or
            // VARCHAR fails.
            EXPECT_TRUE(type == QLatin1String("INTEGER") || type == QLatin1String("TEXT"));
            if (dateColumns.contains(table + "." + column))
                EXPECT_EQ(type, QStringLiteral("TEXT"));
        }
    }
}

TEST_F(SchemaTest, TextColumnsCompareWithoutCase) {
    auto db = build(FullSchema());
    // All inserts run inside one transaction, and the rollback at the end discards them.
    db->db().transaction();
    // Each text column of each table: a row written in one letter case is found in another. Columns without a
    // default that may not be Null get a value of their type.
    for (const auto& t : kTables) {
        const QString table = QLatin1String(t.name);
        if (table.startsWith(QLatin1String("qu_")))
            continue;
        const QString schema = t.spielerDb ? QStringLiteral("spieler") : QStringLiteral("main");
        const QStringList info = db->columnInfo(table, schema);
        for (const QString& row : info) {
            if (row.section('|', 1, 1) != QLatin1String("TEXT"))
                continue;
            const QString column = row.section('|', 0, 0);
            // Date columns are skipped by name in every table. This covers Beginn, Ende, Anfang,
            // Geburtsdatum, Registrierung and VertragsEnde, and any name containing Zeit.
            if (column == QLatin1String("Beginn") || column == QLatin1String("Ende") ||
                column.contains(QLatin1String("Zeit")) || column == QLatin1String("Anfang") ||
                column == QLatin1String("Geburtsdatum") || column == QLatin1String("Registrierung") ||
                column == QLatin1String("VertragsEnde"))
                continue; // dates compare as stored
            SCOPED_TRACE((table + "." + column).toStdString());
            // The column under test gets 'MixedCase'. Every other column whose third field is 1
            // and whose default is <null>, and whose fifth field is not 1, gets 'x' if it is TEXT
            // and 1 otherwise, so the insert can succeed.
            QStringList names{QStringLiteral("\"%1\"").arg(column)};
            QStringList values{QStringLiteral("'MixedCase'")};
            for (const QString& other : info) {
                const QStringList f = other.split('|');
                if (f[0] != column && f[2] == QLatin1String("1") && f[3] == QLatin1String("<null>") &&
                    f[4] != QLatin1String("1")) {
                    names << QStringLiteral("\"%1\"").arg(f[0]);
                    values << (f[1] == QLatin1String("TEXT") ? QStringLiteral("'x'") : QStringLiteral("1"));
                }
            }
            db->exec(QStringLiteral("INSERT INTO %1.%2 (%3) VALUES (%4)")
                         .arg(schema, table, names.join(','), values.join(',')));
            // Exactly one row must match 'mIXEDcASE', in which every letter's case is flipped.
            // That holds only if the column compares without case.
            EXPECT_EQ(db->count(QStringLiteral("SELECT COUNT(*) FROM %1.%2 WHERE \"%3\" = 'mIXEDcASE'")
                                    .arg(schema, table, column)),
                      1);
            // The table is emptied after each column, so the next column's count sees only its own
            // row.
            db->exec(QStringLiteral("DELETE FROM %1.%2").arg(schema, table));
        }
    }
    db->db().rollback();
}

TEST_F(SchemaTest, LookUpsUseAnIndex) {
    auto db = build(FullSchema());
    // Statements as the readers write them (after translation) and the index each one must use.
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT Nr FROM tbSpiel WHERE Leitzahl = '110005'", "ix_tbSpiel_Leitzahl"},
        {"SELECT * FROM tbSpiel WHERE Anfang >= '2024-03-07 00:00:00' AND Anfang < '2024-03-07 23:59:00'",
         "ix_tbSpiel_Anfang"},
        {"SELECT * FROM tbSpiel WHERE Nr = 5", "PRIMARY KEY"},
        {"SELECT Spieler, SpielerNr FROM tbSpiel_Spieler WHERE TeamNr = 3 AND Spiel = 5",
         "ix_tbSpiel_Spieler_Spiel"},
        {"SELECT * FROM tbSpiel_Spieler_Absenz WHERE Spiel = 5 AND Team <> 0",
         "ix_tbSpiel_Spieler_Absenz_Spiel"},
        {"SELECT Spieler, SKRef FROM tbSpiel_Spieler_Berechtigung WHERE Spiel = 5 AND Spieler = 7",
         "ix_tbSpiel_Spieler_Berechtigung_Spiel"},
        {"SELECT Spieler, SpielerNr, Partner, SkNr FROM tbTeam_Spieler WHERE Team = 3",
         "ix_tbTeam_Spieler_Team"},
        {"DELETE FROM tbTeam_Spieler WHERE Spieler = 4 AND Team = 3", "ix_tbTeam_Spieler_Team"},
        {"SELECT * FROM tbTor WHERE Spiel = 5 AND Team <> 0", "ix_tbTor_Spiel"},
        {"SELECT * FROM tbStrafe WHERE Spiel = 5", "ix_tbStrafe_Spiel"},
        {"SELECT * FROM tbGoalie WHERE Spiel = 5", "ix_tbGoalie_Spiel"},
        {"SELECT * FROM tbSoG WHERE Spiel = 5", "ix_tbSoG_Spiel"},
        {"SELECT * FROM tbPenalty WHERE Spiel = 5", "ix_tbPenalty_Spiel"},
        {"SELECT * FROM tbTorAberkannt WHERE Spiel = 5", "ix_tbTorAberkannt_Spiel"},
        {"SELECT * FROM tbSpielZeit WHERE Spiel = 5", "ix_tbSpielZeit_Spiel"},
        {"DELETE FROM tbSpielZeit WHERE UniqueID = 'abc'", "ix_tbSpielZeit_UniqueID"},
        {"SELECT * FROM tbSpielProtest WHERE Spiel = 5 AND TeamNr = 3", "ix_tbSpielProtest_Spiel"},
        {"SELECT * FROM tbSpielerkarte WHERE Spieler = 7 AND Saison = 2025", "ix_tbSpielerkarte_Spieler"},
        {"SELECT Anzahl FROM tbSKEintrag WHERE SKNr = 9 AND KlasseNr = 10", "ix_tbSKEintrag_SKNr"},
        {"SELECT * FROM tbSKEintragRule6047 WHERE SKNr = 9", "ix_tbSKEintragRule6047_SKNr"},
        {"SELECT * FROM tbSperre WHERE SpielerNr = 7", "ix_tbSperre_SpielerNr"},
        {"SELECT * FROM tbAusbildungsvertrag WHERE Spieler = 7", "ix_tbAusbildungsvertrag_Spieler"},
        {"SELECT * FROM tbSpieler WHERE LizenzNr = 7", "ix_tbSpieler_LizenzNr"},
        {"SELECT * FROM tbSpieler WHERE Nr = 7", "PRIMARY KEY"},
        {"SELECT * FROM tbSpielerNotiz WHERE Spieler = 7 AND Beginn <= '2024-03-07 23:59:00'",
         "ix_tbSpielerNotiz_Spieler"},
        {"SELECT Name FROM tbClub WHERE Nr = 101", "ix_tbClub_Nr"},
        {"SELECT * FROM tbTeam WHERE Nr = 1001", "ix_tbTeam_Nr"},
    };
    // The expected index name must appear in the plan rows joined by spaces. PRIMARY KEY matches a
    // SQLite lookup by the integer key.
    for (const auto& [sql, index] : cases) {
        // EXPLAIN QUERY PLAN only describes a statement and never runs it, so the DELETE cases
        // change nothing.
        const QString plan = db->rows(QStringLiteral("EXPLAIN QUERY PLAN ") + sql).join(' ');
        EXPECT_TRUE(plan.contains(QLatin1String(index))) << sql << " -> " << plan.toStdString();
    }
}

TEST_F(SchemaTest, NoteQueryJoinsTheNoteKinds) {
    auto db = build(FullSchema());
    // Note kind 1 has names in three languages, and NotizNameI of the first note must come from
    // it.
    db->exec(
        "INSERT INTO tbNotizTyp (Nr, Name, NameF, NameI) VALUES (1, 'Auflage', 'Condition', 'Condizione')");
    db->exec(
        "INSERT INTO tbSpielerNotiz (Nr, Spieler, Spiel, NotizTyp, Beginn, Ende, Bemerkung, Notiz, NotizF, "
        "NotizI) VALUES (1, 4711, 0, 1, '2024-03-01 00:00:00', '2024-03-07 00:00:00', 'b', 'de', 'fr', "
        "'it')");
    // A note whose kind is missing still gives text (never Null), so the reader does not stop at it.
    db->exec("INSERT INTO tbSpielerNotiz (Nr, Spieler, NotizTyp, Beginn, Ende) VALUES (2, 4711, 9, "
             "'2024-02-01 00:00:00', '2024-04-01 00:00:00')");
    // Both notes cover the asked day. Beginn descending puts 2024-03-01 before 2024-02-01. The
    // second note's kind 9 has no row in tbNotizTyp, and its last three fields read as empty text.
    EXPECT_EQ(db->rows("SELECT qu_SpielerNotiz.Spieler, Spiel, Beginn, Ende, Bemerkung, NotizF, NotizNameI "
                       "FROM qu_SpielerNotiz WHERE qu_SpielerNotiz.Spieler = 4711 AND Beginn <= "
                       "'2024-03-07 23:59:00' AND Ende >= '2024-03-07 00:00:00' ORDER BY Beginn DESC"),
              QStringList({"4711|0|2024-03-01 00:00:00|2024-03-07 00:00:00|b|fr|Condizione",
                           "4711|0|2024-02-01 00:00:00|2024-04-01 00:00:00|||"}));
}

TEST_F(SchemaTest, DefaultsOfColumnsThatWritersLeaveOut) {
    auto db = build(FullSchema());
    // The roster inserts name only team, player and jersey number; card number and partner flag take
    // defaults.
    db->exec("INSERT INTO tbTeam_Spieler ( Team, Spieler, SpielerNr ) VALUES ( 3, 999101001, 17 )");
    // Both omitted columns default to 0.
    EXPECT_EQ(db->rows("SELECT Partner, SkNr FROM tbTeam_Spieler"), QStringList{"0|0"});
    // A temporary card has no registration date and no re-qualification classes: they read as Null.
    db->exec("INSERT INTO tbSpielerkarte (Nr,Spieler,Saison,Typ,ClubNr,RQ_KlasseNr) VALUES "
             "(999101001,999101001,2025,2,101,NULL)");
    // Registrierung and RQ_NW_KlasseNr are left out and RQ_KlasseNr is given as NULL. All three
    // read as <null>, so none of them has a default.
    EXPECT_EQ(db->rows("SELECT Registrierung, RQ_KlasseNr, RQ_NW_KlasseNr FROM tbSpielerkarte"),
              QStringList{"<null>|<null>|<null>"});
    // New rows get their numbers from MAX(Nr) + 1 and may be given any number.
    db->exec("INSERT INTO tbSpiel (Nr, Leitzahl) VALUES (7, '1')");
    // With the single row numbered 7, MAX(Nr)+1 gives 8.
    EXPECT_EQ(db->count("SELECT MAX(Nr)+1 AS NewNr FROM tbSpiel"), 8);
    // The omitted columns take their defaults: 3, 2000, 0, and an empty Bemerkungen that reads as
    // empty text rather than <null>.
    EXPECT_EQ(db->rows("SELECT RegulaerePerioden, DauerDrittel, Status, Bemerkungen FROM tbSpiel"),
              QStringList{"3|2000|0|"});
}

TEST_F(SchemaTest, CreatingReplacesAnExistingFile) {
    // The file exists but is not a database, and CreateVellacorDb must replace it rather than fail
    // on it.
    writeBytes(QStringLiteral("Vellacor.db"), QByteArray("not a database at all"));
    CreateVellacorDb(path(QStringLiteral("Vellacor.db")));
    ScopedDb db(path(QStringLiteral("Vellacor.db")));
    EXPECT_TRUE(db.tables().contains(QStringLiteral("tbSpiel")));
}

TEST_F(SchemaTest, CreatingInAMissingFolderThrows) {
    const QString target = path(QStringLiteral("no/such/folder/Vellacor.db"));
    // Missing folders are not created, and no file is left at the target.
    EXPECT_THROW(CreateVellacorDb(target), VbError);
    EXPECT_FALSE(QFile::exists(target));
}

TEST(SchemaSql, SplitsStatementsOutsideQuotesAndComments) {
    const std::pair<const char*, QStringList> cases[] = {
        {"CREATE TABLE a (x INTEGER); CREATE TABLE b (y TEXT);",
         {"CREATE TABLE a (x INTEGER)", "CREATE TABLE b (y TEXT)"}},
        {"INSERT INTO a VALUES ('x;y'); SELECT 1", {"INSERT INTO a VALUES ('x;y')", "SELECT 1"}},
        {"INSERT INTO a VALUES ('it''s; ok');", {"INSERT INTO a VALUES ('it''s; ok')"}},
        {"SELECT \"a;b\", [c;d] FROM t;", {"SELECT \"a;b\", [c;d] FROM t"}},
        {"-- a comment; with a semicolon\nSELECT 1; /* another; */ SELECT 2;", {"SELECT 1", "SELECT 2"}},
        {"SELECT 1 -- trailing; comment\n;", {"SELECT 1"}},
        {" ; ;\n", {}},
    };
    for (const auto& [sql, expected] : cases)
        EXPECT_EQ(SplitSqlStatements(QString::fromUtf8(sql)), expected) << sql;
}

TEST(SchemaSql, FilterDropsMarkedLinesAndBlocks) {
    // A line marked -- optional: is dropped on its own, and the comma of the line before it stays.
    // A begin and end optional pair drops every line between its markers, the markers included.
    const QString sql =
        "CREATE TABLE t (\n    a INTEGER,\n    b INTEGER, -- optional: RealTimeColumn\n    c TEXT\n);\n"
        "-- begin optional: ActionTypes\nCREATE TABLE u (x INTEGER);\n-- end optional: ActionTypes\n"
        "CREATE TABLE v (y INTEGER);";
    // The empty variant drops both marked pieces, which leaves t without b and no table u.
    const QString none = FilterSchemaSql(sql, SchemaVariant());
    EXPECT_EQ(SplitSqlStatements(none),
              QStringList({"CREATE TABLE t (\n    a INTEGER,\n    c TEXT\n)", "CREATE TABLE v (y INTEGER)"}));
    // With every piece set, the text comes back unchanged, markers and all.
    EXPECT_EQ(FilterSchemaSql(sql, FullSchema()), sql);
    // A marker naming an unknown piece throws VbError, even for the full variant.
    EXPECT_THROW(FilterSchemaSql("x INTEGER, -- optional: NoSuchPiece", FullSchema()), VbError);
}

TEST(SchemaSql, EveryMarkerNamesAKnownPiece) {
    // Filtering the shipped files with any variant must not meet an unknown piece name.
    for (SchemaPiece piece : kAllPieces) {
        // Each listed piece must have a name, since the markers in the files are matched against
        // these names.
        EXPECT_FALSE(SchemaPieceName(piece).isEmpty());
        EXPECT_NO_THROW(VellacorSchemaSql(SchemaVariant(piece)));
        EXPECT_NO_THROW(SpielerSchemaSql(SchemaVariant(piece)));
    }
}

} // namespace
