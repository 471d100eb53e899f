// The code tables read into memory: their contents, languages, the "-" entries of older databases, and their
// failures.
#include "model/CodeTables.h"
#include "core/VbError.h"
#include "db/DbTestHome.h"
#include "db/Schema.h"
#include "db/Vellacor_lib_db.h"

#include <gtest/gtest.h>

using namespace Vellacor_lib;

namespace {

// Each key is paired with the item at the same index, so the comparisons check the order of the
// entries as well as their contents.
QStringList entries(const CodeDictionary& d) {
    QStringList out;
    for (int i = 0; i < d.Count(); ++i)
        out << QStringLiteral("%1=%2").arg(d.Keys()[i]).arg(d.Items()[i]);
    return out;
}

// The code tables' rows of a current season's database.
const QStringList codeRows = {
    QStringLiteral(
        "INSERT INTO tbPosition VALUES (2, 'Verteidiger', 'Arrière', 'Difensore'), (1, 'Torhüter', "
        "'Gardien', 'Portiere'), (3, 'Stürmer', 'Attaquant', 'Attaccante')"),
    QStringLiteral(
        "INSERT INTO tbPositionLinie VALUES (3, 'Center', 'Centre', 'Centro'), (1, 'Links', 'Gauche', "
        "'Sinistra')"),
    QStringLiteral(
        "INSERT INTO tbAberkanntTyp VALUES (1, 'OS', 'HJ', 'FG', 'Offside', 'Hors-jeu', 'Fuorigioco'), "
        "(0, 'x', 'x', 'x', 'keiner', 'aucun', 'nessuno')"),
    QStringLiteral("INSERT INTO tbAktionsTyp VALUES (2, 'Tor'), (0, 'Keine')"),
    QStringLiteral(
        "INSERT INTO tbAuslandStatus VALUES (1, 'Ausländer', 'Étranger', 'Straniero'), (0, 'Schweizer', "
        "'Suisse', 'Svizzero')"),
    QStringLiteral(
        "INSERT INTO tbAuslandTyp VALUES (3, 'Lizenz', 'Licence', 'Licenza'), (1, 'EU', 'UE', 'UE')"),
    QStringLiteral(
        "INSERT INTO tbLand (Nr, Name, Olympia) VALUES (43, 'Schweiz', 'SUI'), (2, 'Nirgendwo', NULL)"),
};

} // namespace

// The code lists are globals that outlive a test, so each test begins and ends with them emptied;
// otherwise one test's loads would show up in the next test's checks.
class CodeTablesTest : public DbTestHome {
protected:
    void SetUp() override {
        DbTestHome::SetUp();
        reset();
    }
    void TearDown() override {
        reset();
        DbTestHome::TearDown();
    }
    // The five dictionaries are replaced by default-constructed ones and the three string lists
    // are cleared, including the fixed penalty minutes.
    static void reset() {
        for (CodeDictionary* d :
             {&PositionList, &LinePositionList, &PenaltyMinuteList, &RevokeList, &ActionTypeList})
            *d = CodeDictionary();
        ForeignerStates.clear();
        ForeignerTypes.clear();
        Countries.clear();
    }

    // The current database is released before its files are recreated, so OpenDB reads the new
    // files. The rows go into Vellacor.db only. The message-box record is cleared afterwards, so a
    // test sees only the messages of its own loads.
    void open(SchemaVariant variant, const QStringList& rows) {
        ReleaseDB();
        CreateVellacorDb(path(QStringLiteral("Vellacor.db")), variant);
        CreateSpielerDb(path(QStringLiteral("Spieler.db")), variant);
        makeDb(QStringLiteral("Vellacor.db"), rows);
        OpenDB();
        MsgBoxService::clear();
    }
};

// Loading twice still gives six entries, so a second load replaces the list instead of appending
// to it.
TEST_F(CodeTablesTest, PenaltyMinutesAreTheSixFixedEntries) {
    LoadPenaltyMinutes();
    LoadPenaltyMinutes();
    EXPECT_EQ(entries(PenaltyMinuteList),
              (QStringList{"0=0 (PS)", "2=2", "5=5", "10=10", "20=20 (SPD)", "25=25 (MAS)"}));
}

// In each language the positions are ordered by their name, not their number. The revoke with key
// 0 reads empty, and key 1 reads as short name, " - ", long name. The foreigner types hold "-" at
// index 0 and an empty string at index 2, because no row has number 2.
TEST_F(CodeTablesTest, TheCurrentSeasonsTablesInEachLanguage) {
    open(FullSchema(), codeRows);
    const struct {
        const char* suffix;
        QStringList positions, linePositions, revokes, states, types, countries;
    } cases[] = {
        {"",
         {"3=Stürmer", "1=Torhüter", "2=Verteidiger"},
         {"3=Center", "1=Links"},
         {"0=", "1=OS - Offside"},
         {"Schweizer", "Ausländer"},
         {"-", "EU", "", "Lizenz"},
         {}},
        {"F",
         {"2=Arrière", "3=Attaquant", "1=Gardien"},
         {"3=Centre", "1=Gauche"},
         {"0=", "1=HJ - Hors-jeu"},
         {"Suisse", "Étranger"},
         {"-", "UE", "", "Licence"},
         {}},
        {"I",
         {"3=Attaccante", "2=Difensore", "1=Portiere"},
         {"3=Centro", "1=Sinistra"},
         {"0=", "1=FG - Fuorigioco"},
         {"Svizzero", "Straniero"},
         {"-", "UE", "", "Licenza"},
         {}},
    };
    for (const auto& c : cases) {
        LanguageSuffix = QString::fromLatin1(c.suffix);
        LoadCodeTables();
        EXPECT_EQ(entries(PositionList), c.positions) << c.suffix;
        EXPECT_EQ(entries(LinePositionList), c.linePositions) << c.suffix;
        EXPECT_EQ(entries(RevokeList), c.revokes) << c.suffix;
        // Action types have one name column, so every suffix gives the German names.
        EXPECT_EQ(entries(ActionTypeList), (QStringList{"0=Keine", "2=Tor"})) << "without suffix";
        EXPECT_EQ(ForeignerStates, c.states) << c.suffix;
        EXPECT_EQ(ForeignerTypes, c.types) << c.suffix;
        EXPECT_EQ(PenaltyMinuteList.Count(), 6);
    }
    // The country list is indexed by number: the highest number, 43, gives 44 slots. It holds the
    // Olympia codes rather than the names. A Null code reads as "-" (slot 2), and a number without
    // a row stays an empty string (slot 10).
    ASSERT_EQ(Countries.size(), 44);
    EXPECT_EQ(Countries[0], QStringLiteral("-"));
    EXPECT_EQ(Countries[2], QStringLiteral("-")) << "a Null code";
    EXPECT_EQ(Countries[43], QStringLiteral("SUI"));
    EXPECT_EQ(Countries[10], QString());
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
    EXPECT_TRUE(logLines().isEmpty());
}

// An older season's database lacks the optional tables: their lists hold only "-", even where a table of
// countries is there.
TEST_F(CodeTablesTest, AnOlderSeasonFallsBackToDashes) {
    // The rows for the three tables that the old schema lacks are dropped; inserting them would
    // fail.
    QStringList rows = codeRows;
    rows.removeIf([](const QString& s) {
        return s.contains(QStringLiteral("tbAberkanntTyp")) || s.contains(QStringLiteral("tbAktionsTyp")) ||
               s.contains(QStringLiteral("tbAuslandTyp"));
    });
    open(OldSeasonSchema(), rows);
    LoadCodeTables();
    EXPECT_EQ(entries(RevokeList), QStringList{"0=-"});
    EXPECT_EQ(entries(ActionTypeList), QStringList{"0=-"});
    EXPECT_EQ(ForeignerTypes, QStringList{"-"});
    EXPECT_EQ(Countries, QStringList{"-"});
    EXPECT_EQ(PositionList.Count(), 3);
    EXPECT_EQ(ForeignerStates.size(), 2);
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
    EXPECT_TRUE(logLines().isEmpty());
}

// The dictionary loaders log their errors and keep what they read before; a failed query is the database
// object's message and leaves the list empty.
TEST_F(CodeTablesTest, DictionaryLoadersLogTheirErrors) {
    // Each row set breaks one loader: a duplicate key 1, a Null name before the row with key 3, a
    // number past 32767, and a table whose only column holds a Null. The checks below show that
    // the entries read before the failing row are kept, and the entries after it are not read.
    open(FullSchema(),
         {QStringLiteral("INSERT INTO tbPosition (Nr, Name) VALUES (1, 'A'), (1, 'B')"),
          QStringLiteral("INSERT INTO tbPositionLinie (Nr, Name) VALUES (1, 'A'), (2, NULL), (3, 'C')"),
          QStringLiteral("INSERT INTO tbAberkanntTyp (Nr, Kuerzel, Name) VALUES (40000, 'K', 'N')"),
          QStringLiteral("DROP TABLE tbAktionsTyp"), QStringLiteral("CREATE TABLE tbAktionsTyp (Nr INTEGER)"),
          QStringLiteral("INSERT INTO tbAktionsTyp VALUES (NULL)")});
    LoadFunctions();
    LoadLinePositions();
    LoadRevokes();
    LoadActionTypes();
    EXPECT_EQ(entries(PositionList), QStringList{"1=A"});
    EXPECT_EQ(entries(LinePositionList), QStringList{"1=A"});
    EXPECT_EQ(entries(RevokeList), QStringList());
    EXPECT_EQ(entries(ActionTypeList), QStringList());
    const QStringList log = logLines();
    // Each of the four failures writes exactly one log line, prefixed with the library and loader
    // name. None of them opens a message box.
    ASSERT_EQ(log.size(), 4);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("Vellacor_lib: LoadFunctions: This key is already")));
    EXPECT_TRUE(log[1].startsWith(QStringLiteral("Vellacor_lib: LoadLinePositions: Invalid use of Null")));
    EXPECT_TRUE(log[2].startsWith(QStringLiteral("Vellacor_lib: LoadRevokes: Overflow")));
    EXPECT_TRUE(log[3].startsWith(QStringLiteral("Vellacor_lib: LoadActionTypes: Invalid use of Null")));
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());

    // With the table gone, the query itself fails. The database object shows the SQLite error as a
    // prompt, and the list stays empty. No log line is added: there are still four.
    ASSERT_TRUE(DB().ExeSQL(QStringLiteral("DROP TABLE tbPosition")));
    LoadFunctions();
    EXPECT_EQ(PositionList.Count(), 0);
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{QStringLiteral("no such table: tbPosition")});
    EXPECT_EQ(logLines().size(), 4);
}

// The array loaders pass their errors on; without rows the foreigner states keep what they held.
TEST_F(CodeTablesTest, ArrayLoadersPassTheirErrorsOn) {
    open(FullSchema(), {QStringLiteral("INSERT INTO tbAuslandTyp (Nr, Name) VALUES (1, 'EU'), (2, NULL)"),
                        QStringLiteral("INSERT INTO tbLand (Nr, Name) VALUES (-1, 'Minus')")});
    // There are no status rows, so the pre-filled values survive the load.
    ForeignerStates = QStringList{"alt", "old"};
    LoadForeignerStates();
    EXPECT_EQ(ForeignerStates, (QStringList{"alt", "old"}));
    // The Null name at number 2 and the negative country number -1 make these loaders throw rather
    // than log.
    EXPECT_THROW(LoadForeignerTypes(), VbError);
    EXPECT_THROW(LoadCountries(), VbError);
    ASSERT_TRUE(DB().ExeSQL(
        QStringLiteral("INSERT INTO tbAuslandStatus (Nr, Name) VALUES (0, 'Schweizer'), (1, NULL)")));
    // Once rows exist, the Null name at number 1 makes the states loader throw as well. No log
    // line appears in this test.
    EXPECT_THROW(LoadForeignerStates(), VbError);
    EXPECT_TRUE(logLines().isEmpty());
}

// After a download brings new databases, all eight tables are read again from them.
TEST_F(CodeTablesTest, ReloadingAfterADownloadReadsEveryTableOfTheNewDatabase) {
    // The first load, from the old schema, leaves "-" placeholders. DisconnectAll closes the
    // connections before the files are replaced. The second load must then overwrite every list:
    // for example, RevokeList goes from "0=-" to two entries.
    open(OldSeasonSchema(), {QStringLiteral("INSERT INTO tbPosition (Nr, Name) VALUES (1, 'Alt')")});
    LoadCodeTables();
    ASSERT_EQ(ForeignerTypes, QStringList{"-"});
    DB().DisconnectAll();
    open(FullSchema(), codeRows);
    LoadCodeTables();
    EXPECT_EQ(entries(PositionList).size(), 3);
    EXPECT_EQ(entries(RevokeList), (QStringList{"0=", "1=OS - Offside"}));
    EXPECT_EQ(entries(ActionTypeList), (QStringList{"0=Keine", "2=Tor"}));
    EXPECT_EQ(ForeignerTypes, (QStringList{"-", "EU", "", "Lizenz"}));
    EXPECT_EQ(Countries.size(), 44);
    EXPECT_EQ(ForeignerStates, (QStringList{"Schweizer", "Ausländer"}));
}

// The foreigner states are indexed by their number: a gap does not shift the names.
TEST_F(CodeTablesTest, ForeignerStatesAreIndexedByNumber) {
    // Number 1 has no row, so index 1 stays an empty string, and "Ausländer" and "Doppelbürger"
    // land at indexes 2 and 3.
    open(FullSchema(), {QStringLiteral("INSERT INTO tbAuslandStatus (Nr, Name) VALUES (0, 'Schweizer'), "
                                       "(2, 'Ausländer'), (3, 'Doppelbürger')")});
    LoadForeignerStates();
    EXPECT_EQ(ForeignerStates, (QStringList{"Schweizer", "", "Ausländer", "Doppelbürger"}));
}
