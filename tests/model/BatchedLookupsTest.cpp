// The look-ups that the roster load makes for a whole side at once (the players' notes, their master
// records) give every player what a look-up of his own gives him: the same notes in the same order with the
// same failures, the same master data with the same defaults for Nulls, on both sides, with notes and
// without.
#include "events/cNote.h"
#include "events/cNotes.h"
#include "model/MatchLoadFixture.h"

namespace {

// A note as a line of text, dates to the second.
QString text(const cNote& n) {
    return QStringList{QString::number(n.SpielNr()),
                       QString::number(n.SpielerNr()),
                       n.Beginn().toString(Qt::ISODate),
                       n.Ende().toString(Qt::ISODate),
                       n.Bemerkung(),
                       n.NotizName(),
                       n.Notiz()}
        .join(QLatin1Char('|'));
}

QStringList text(const cNotes& notes) {
    QStringList out;
    for (const auto& n : notes.NewEnum())
        out << text(*n);
    return out;
}

// The master data of a player that no source row overwrites.
QString masterData(const cPlayer& p) {
    return QStringList{p.Name(),
                       p.Vorname(),
                       QString::number(p.LizenzNr()),
                       QString::number(p.Jahrgang()),
                       p.Geburtsdatum().toString(Qt::ISODate),
                       QString::number(p.Lateborn()),
                       QString::number(p.Geschlecht()),
                       QString::number(p.Land()),
                       QString::number(p.OriginalPosition())}
        .join(QLatin1Char('|'));
}

// The notes: home players 1001 (three on the day, two of them beginning together, one that ended before
// it, one that begins after it), 1003 (one in French too) and 1006 (absent); guest players 2002 and 2004
// (absent); 1002 has one whose kind is unknown. Everyone else has none.
const char* const Notes =
    "INSERT INTO tbSpielerNotiz (Nr, Spieler, Spiel, NotizTyp, Beginn, Ende, Bemerkung, Notiz, NotizF) "
    "VALUES "
    "(1, 1001, 0, 1, '2024-09-01 00:00:00', '2024-12-31 00:00:00', 'erste', 'Sperre droht', 'menace'), "
    "(2, 1001, 0, 2, '2024-10-01 00:00:00', '2024-10-05 00:00:00', 'zweite', 'Verwarnung', 'avertissement'), "
    "(3, 1001, 0, 1, '2024-10-01 00:00:00', '2024-10-31 00:00:00', 'dritte', 'gleich', 'pareil'), "
    "(4, 1001, 0, 1, '2024-01-01 00:00:00', '2024-10-04 23:59:00', 'vorbei', 'alt', 'vieux'), "
    "(5, 1001, 0, 1, '2024-10-06 00:00:00', '2024-12-31 00:00:00', 'später', 'neu', 'nouveau'), "
    "(6, 1003, 900, 2, '2024-10-05 23:59:00', '2024-10-05 00:00:00', '', 'Hinweis', 'remarque'), "
    "(7, 1006, 0, 1, '2024-10-05 00:00:00', '2025-01-01 00:00:00', 'verletzt', 'Arzt', 'médecin'), "
    "(8, 2002, 0, 2, '2024-08-01 00:00:00', '2024-10-05 00:00:00', 'Gast', 'Hinweis', 'remarque'), "
    "(9, 2004, 0, 1, '2024-10-05 12:00:00', '2024-10-05 12:00:00', 'krank', 'Arzt', 'médecin'), "
    "(10, 2002, 0, 2, '2024-08-01 00:00:00', '2024-10-06 00:00:00', 'Gast 2', 'gleich', 'pareil'), "
    "(11, 1002, 0, 99, '2024-10-05 00:00:00', '2024-10-05 00:00:00', 'ohne Art', 'x', 'x')";

class BatchedLookupsTest : public MatchDbTest {
protected:
    void SetUp() override {
        MatchDbTest::SetUp();
        exec({"INSERT INTO tbNotizTyp (Nr, Name, NameF, NameI) VALUES (1, 'Sperre', 'Suspension', "
              "'Sospensione'), "
              "(2, 'Hinweis', 'Note', 'Nota')"});
    }

    // A notes table that takes Nulls, under the same saved query.
    void notesWithNulls() {
        exec({"DROP VIEW qu_SpielerNotiz", "DROP TABLE tbSpielerNotiz",
              "CREATE TABLE tbSpielerNotiz (Nr INTEGER PRIMARY KEY, Spieler INTEGER, Spiel INTEGER, NotizTyp "
              "INTEGER, Beginn TEXT, Ende TEXT, Bemerkung TEXT, Notiz TEXT, NotizF TEXT, NotizI TEXT)",
              "CREATE INDEX ix_tbSpielerNotiz_Spieler ON tbSpielerNotiz (Spieler, Beginn)",
              "CREATE VIEW qu_SpielerNotiz AS SELECT tbSpielerNotiz.Spieler AS Spieler, tbSpielerNotiz.Spiel "
              "AS "
              "Spiel, tbSpielerNotiz.Beginn AS Beginn, tbSpielerNotiz.Ende AS Ende, tbSpielerNotiz.Bemerkung "
              "AS "
              "Bemerkung, tbSpielerNotiz.Notiz AS Notiz, tbSpielerNotiz.NotizF AS NotizF, "
              "tbSpielerNotiz.NotizI "
              "AS NotizI, IFNULL(tbNotizTyp.Name, '') AS NotizName, IFNULL(tbNotizTyp.NameF, '') AS "
              "NotizNameF, "
              "IFNULL(tbNotizTyp.NameI, '') AS NotizNameI FROM tbSpielerNotiz LEFT JOIN tbNotizTyp ON "
              "tbNotizTyp.Nr = tbSpielerNotiz.NotizTyp"});
    }

    // Every list that loading the game fills, and the copies the lists make.
    QList<std::pair<QString, std::shared_ptr<cPlayers>>> loadEverything() {
        ResetCurrentMatch();
        ResetTeams();
        cMatch& m = loadGame();
        auto unsorted = std::make_shared<cPlayers>();
        unsorted->LoadTeam(cPlayers::LoadRosterWithMatch, kGuest, 12, &m, false);
        auto bare = std::make_shared<cPlayers>();
        bare->LoadTeam(cPlayers::LoadRoster, kHome, 11);
        return {{"home side", m.HeimSpieler()},
                {"guest side", m.GastSpieler()},
                {"home team", HeimTeam().Spieler()},
                {"guest team", GastTeam().Spieler()},
                {"guest team unsorted", unsorted},
                {"home roster", bare},
                {"clone", HeimTeam().Spieler()->Clone()},
                {"playing", GastTeam().Spieler()->GetPlayingOnly()},
                {"missing", HeimTeam().Spieler()->GetMissingOnly()},
                {"by mark", GastTeam().Spieler()->GetPlayersSortByMark()}};
    }

    // Each player's notes against those that a load of his own gives; returns how many notes were seen.
    int expectNotesAsEachPlayersOwn(const QList<std::pair<QString, std::shared_ptr<cPlayers>>>& lists,
                                    const char* scenario) {
        int seen = 0;
        for (const auto& [name, list] : lists) {
            EXPECT_TRUE(list) << scenario << ": " << name.toStdString();
            if (!list)
                continue;
            for (const auto& p : list->NewEnum()) {
                cNotes own;
                own.Load(p->Nr());
                EXPECT_EQ(text(*p->Notes()), text(own))
                    << scenario << ": " << name.toStdString() << ", player " << p->Nr();
                seen += p->Notes()->Count();
            }
        }
        return seen;
    }
};

} // namespace

TEST_F(BatchedLookupsTest, EveryPlayersNotesAreThoseOfHisOwnLoad) {
    const struct {
        const char* scenario;
        bool withNotes;
        bool withNulls;
        const char* language;
        int notes; // how many the lists hold in all
    } cases[] = {
        {"no notes", false, false, "", 0},
        {"notes", true, false, "", 39},
        {"notes in French", true, false, "F", 39},
        // 1001 keeps one note in each of the four lists he is in.
        {"notes with Nulls", true, true, "", 31},
    };
    for (const auto& c : cases) {
        resetGame();
        db().exec(QStringLiteral("DELETE FROM tbSpielerNotiz"));
        if (c.withNulls)
            notesWithNulls();
        if (c.withNotes)
            exec({Notes});
        if (c.withNulls)
            // A Null in 1001's second note ends his notes there; a Null kind name reads as empty.
            exec({"UPDATE tbSpielerNotiz SET Bemerkung = NULL WHERE Nr = 2",
                  "UPDATE tbSpielerNotiz SET NotizTyp = NULL WHERE Nr = 8"});
        LanguageSuffix = QString::fromLatin1(c.language);
        const qsizetype logged = log().count(QStringLiteral("cNotes: Load"));
        const auto lists = loadEverything();
        const qsizetype loggedByLoads = log().count(QStringLiteral("cNotes: Load")) - logged;
        EXPECT_EQ(expectNotesAsEachPlayersOwn(lists, c.scenario), c.notes) << c.scenario;
        // The loads wrote the failure once for each list of 1001 that the own loads wrote it for.
        EXPECT_EQ(loggedByLoads, log().count(QStringLiteral("cNotes: Load")) - logged - loggedByLoads)
            << c.scenario;
        EXPECT_TRUE(shown().isEmpty()) << c.scenario;
    }
    const auto p = byKey(*HeimTeam().Spieler(), 1001);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Notes()->Count(), 1) << "ended at the Null";
}

TEST_F(BatchedLookupsTest, TiedNotesAndBothSidesInDetail) {
    exec({Notes});
    const auto lists = loadEverything();
    const auto home = byKey(*HeimTeam().Spieler(), 1001);
    ASSERT_TRUE(home);
    QStringList remarks;
    for (const auto& n : home->Notes()->NewEnum())
        remarks << n->Bemerkung();
    EXPECT_EQ(remarks, (QStringList{"dritte", "zweite", "erste"}));
    const auto guest = byKey(*GastTeam().Spieler(), 2002);
    ASSERT_TRUE(guest);
    EXPECT_EQ(text(*guest->Notes()),
              (QStringList{"0|2002|2024-08-01T00:00:00|2024-10-06T00:00:00|Gast 2|Hinweis|gleich",
                           "0|2002|2024-08-01T00:00:00|2024-10-05T00:00:00|Gast|Hinweis|Hinweis"}));
    EXPECT_EQ(expectNotesAsEachPlayersOwn(lists, "detail"), 39);
}

// The master records that a source's rows bring, read together: the same data and defaults as a look-up of
// each key, a row without a master record skipped and logged as before, on both sides.
TEST_F(BatchedLookupsTest, EveryPlayersMasterDataIsThatOfHisOwnLookUp) {
    const struct {
        const char* scenario;
        QStringList statements;
        int withoutMasterRecord; // rows of the loaded lists that name no master record
    } cases[] = {
        {"as stored", {}, 0},
        {"Nulls",
         {"UPDATE tbSpieler SET Name = NULL, Land = NULL, Geburtsdatum = NULL WHERE Nr IN (1002, 2003)",
          "UPDATE tbSpieler SET Jahrgang = NULL, Lateborn = NULL, AuslandTyp = NULL, Vorname = NULL WHERE Nr "
          "= "
          "2001",
          "UPDATE tbSpieler SET Geschlecht = NULL, Position = NULL WHERE Nr = 1006"},
         0},
        {"rows without master record",
         {"INSERT INTO tbTeam_Spieler (Team, Spieler, SpielerNr) VALUES (501, 1999, 55), (502, 2999, 56)",
          "INSERT INTO tbSpiel_Spieler (Spiel, Spieler, Team, TeamNr, SpielerNr) VALUES (900, 2998, 0, 502, "
          "57)"},
         // The guest side's line-up, the home team's roster, the guest team's roster and line-up, the
         // unsorted guest team's as well, the bare home roster.
         1 + 1 + 2 + 2 + 1},
    };
    // The loaded lists that lack a stored row then; the copies are never loaded.
    const QStringList failing = {"guest side", "home team", "guest team", "guest team unsorted",
                                 "home roster"};
    for (const auto& c : cases) {
        resetGame();
        db().exec(QStringLiteral("DELETE FROM tbTeam_Spieler WHERE Spieler > 1998"));
        db().exec(QStringLiteral("DELETE FROM tbSpiel_Spieler WHERE Spieler > 1998"));
        for (const QString& sql : c.statements)
            db().exec(sql);
        const qsizetype logged = log().count(QStringLiteral("cPlayers: AddOrUpdate"));
        const auto lists = loadEverything();
        EXPECT_EQ(log().count(QStringLiteral("cPlayers: AddOrUpdate")) - logged, c.withoutMasterRecord)
            << c.scenario;
        for (const auto& [name, list] : lists) {
            EXPECT_EQ(list->LoadFailed(), c.withoutMasterRecord > 0 && failing.contains(name))
                << c.scenario << ": " << name.toStdString();
            for (const auto& p : list->NewEnum()) {
                cPlayers own(true);
                own.AddOrUpdate({{cPlayers::fnPlayer, p->Nr()}});
                ASSERT_EQ(own.Count(), 1) << c.scenario << ": player " << p->Nr();
                EXPECT_EQ(masterData(*p), masterData(*own.Item(1)))
                    << c.scenario << ": " << name.toStdString() << ", player " << p->Nr();
            }
        }
        EXPECT_TRUE(shown().isEmpty()) << c.scenario;
    }
}
