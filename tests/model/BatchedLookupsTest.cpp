// The look-ups that the roster load makes for a whole side at once (the players' notes, their master
// records, their cards with the cards' entries, suspensions and contracts) give every player what a look-up
// of his own gives him: the same notes in the same order with the same failures, the same master data with
// the same defaults for Nulls, on both sides, with notes and without.
#include "events/cNote.h"
#include "events/cNotes.h"
#include "model/MatchLoadFixture.h"
#include "rules/EntryLines.h"
#include "rules/cContracts.h"
#include "rules/cPlayercards.h"
#include "rules/cSperren.h"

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

namespace {

// A player's cards, each with its five entry lists, as lines of text.
QStringList text(const cPlayercards& cards) {
    const auto entries = [](const cPlayercardEntrys& list) {
        return EntryLines(list).join(QLatin1Char(','));
    };
    QStringList out;
    for (const auto& c : cards.NewEnum())
        out << QStringList{QString::number(c->Nr()),
                           QString::number(c->Saison()),
                           QString::number(c->Typ()),
                           c->Registered().toString(Qt::ISODate),
                           QString::number(c->ClubNr()),
                           QString::number(c->ClubNr2()),
                           QString::number(c->RQ_KlasseNr()),
                           QString::number(c->RQ_NW_KlasseNr()),
                           entries(*c->PlayercardEntrys()),
                           entries(*c->PlayercardEntrysRule6006()),
                           entries(*c->PlayercardEntrysRule6007()),
                           entries(*c->PlayercardEntrysRule6011()),
                           entries(*c->PlayercardEntrysRule6047())}
                   .join(QLatin1Char('|'));
    return out;
}

QStringList text(const cSperren& suspensions) {
    QStringList out;
    for (const auto& s : suspensions.NewEnum())
        out << QStringList{QString::number(s->Typ()),
                           s->Grund(),
                           QString::number(s->Nr()),
                           QString::number(s->KlasseNr()),
                           s->KlasseName(),
                           s->Beginn().toString(Qt::ISODate),
                           s->Ende().toString(Qt::ISODate),
                           QString::number(s->Anzahl()),
                           QString::number(s->AnzahlAktuell())}
                   .join(QLatin1Char('|'));
    return out;
}

QStringList text(const cContracts& contracts) {
    QStringList out;
    for (const auto& c : contracts.NewEnum())
        out << QStringList{QString::number(c->Nr()), QString::number(c->Spieler()),
                           QString::number(c->Club()), c->VertragsEnde().toString(Qt::ISODate),
                           QString::number(c->VertragsTyp())}
                   .join(QLatin1Char('|'));
    return out;
}

// The cards of season 2025 and their links and entries, suspensions on the game's day 5 October 2024 and
// training contracts of players of both sides; with the rows that end a player's list (a Null where a number
// must be, a text that is no date, a contract type beyond 255) and rows that no load takes (another season,
// a class that tbKlasse lacks, a served suspension).
const char* const LicenceRows[] = {
    "INSERT INTO tbKlasse (Nr, KategorieNr, Name, NameF) VALUES (20, 10, 'Swiss League', 'Ligue suisse')",
    "INSERT INTO tbSpielerkarte (Nr, Spieler, Saison, Typ, Registrierung, ClubNr, RQ_KlasseNr, "
    "RQ_NW_KlasseNr) "
    "VALUES (1, 1001, 2025, 1, '2024-08-01 00:00:00', 11, NULL, 20), (2, 1001, 2025, 0, NULL, 11, 10, NULL), "
    "(3, 1001, 2024, 0, NULL, 11, NULL, NULL), (4, 1003, 2025, 2, '', 13, 0, 0), "
    "(5, 2002, 2025, 0, '2024-09-01 00:00:00', 12, NULL, NULL), (6, 2004, 2025, 1, NULL, NULL, NULL, NULL), "
    "(7, 2004, 2025, 2, NULL, 12, NULL, NULL), (8, 1006, 2025, 0, '1.9.2024', 11, NULL, NULL)",
    "INSERT INTO tbClubVerbindung (ClubNr1, ClubNr2, Typ) VALUES (13, 11, 1), (14, 13, 1), (12, 15, 0)",
    "INSERT INTO tbSKEintrag (SKNr, KlasseNr, Anzahl, Team) VALUES (2, 10, 5, 501), (2, 20, 0, 502), "
    "(1, 10, 3, 501), (4, 10, 2, 501), (5, 10, NULL, 502), (5, 20, 1, 502), (2, 99, 4, 501), (8, 20, 6, 0)",
    "INSERT INTO tbSKEintragRule6006 (SKNr, KlasseNr, Anzahl, Team) VALUES (2, 10, 1, 501), (5, 20, 2, 502)",
    "INSERT INTO tbSKEintragRule6007 (SKNr, KlasseNr, Anzahl, Team) VALUES (4, 20, 7, 0)",
    "INSERT INTO tbSKEintragRule6047 (SKNr, KlasseNr, Anzahl, Team) VALUES (1, 10, 2, 501), (2, 20, 1, 501)",
    "INSERT INTO tbSperre (Nr, SpielerNr, Typ, Grund, KlasseNr, Beginn, Ende, Anzahl, AnzahlAktuell) VALUES "
    "(1, 1001, 2, 'Zeit', 10, '2024-10-01 00:00:00', '2024-10-10 00:00:00', NULL, 0), "
    "(2, 1001, 1, 'Spiele', 10, '2024-09-01 00:00:00', NULL, 3, 1), "
    "(3, 1001, 1, 'gleich', 20, '2024-09-01 00:00:00', NULL, 2, 0), "
    "(4, 1001, 1, 'verbüsst', 10, '2024-09-01 00:00:00', NULL, 2, 2), "
    "(5, 1002, 1, NULL, 10, '2024-10-05 00:00:00', NULL, 1, 0), "
    "(6, 2003, 2, 'Zeit', 10, '2024-10-05 00:00:00', '2024-10-05 00:00:00', NULL, 0), "
    "(7, 2001, 1, 'ohne Klasse', 99, '2024-09-01 00:00:00', NULL, 2, 0), "
    "(8, 2003, 1, 'kaputt', 10, '1', NULL, 2, 0), "
    "(9, 2002, 2, 'Zeit', 20, '2024-09-30 00:00:00', NULL, NULL, 0)",
    "INSERT INTO tbAusbildungsvertrag (Nr, Spieler, Club, VertragsEnde, VertragsTyp) VALUES "
    "(1, 1001, 11, '2025-06-30 00:00:00', 1), (2, 1001, 12, '2024-06-30 00:00:00', 0), "
    "(3, 2002, 12, NULL, 0), (4, 2002, 12, '2025-01-01 00:00:00', 1), (5, 1004, 11, '2025-01-01 00:00:00', "
    "300), "
    "(6, 1004, 12, '2025-01-01 00:00:00', 2), (7, 2001, 12, '2026-06-30 00:00:00', 3)",
};

} // namespace

// The cards with their entries, the suspensions and the contracts of a side, read together: every player gets
// what a load of his own gives him, in the same order, with the same failures and log lines, on both sides,
// with rows and without, in German and in French.
TEST_F(BatchedLookupsTest, EveryPlayersCardsSuspensionsAndContractsAreThoseOfHisOwnLoads) {
    const struct {
        const char* scenario;
        bool withRows;
        const char* language;
    } cases[] = {{"no rows", false, ""}, {"rows", true, ""}, {"rows in French", true, "F"}};
    const QStringList logTexts = {"cPlayercards: Load", "cPlayercardEntrys: Load", "cSperren: Load",
                                  "cContracts: Load"};
    for (const auto& c : cases) {
        resetGame();
        for (const char* table :
             {"tbSpielerkarte", "tbClubVerbindung", "tbSKEintrag", "tbSKEintragRule6006",
              "tbSKEintragRule6007", "tbSKEintragRule6047", "tbSperre", "tbAusbildungsvertrag"})
            db().exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        db().exec(QStringLiteral("DELETE FROM tbKlasse WHERE Nr = 20"));
        if (c.withRows)
            for (const char* sql : LicenceRows)
                exec({sql});
        LanguageSuffix = QString::fromLatin1(c.language);
        QList<qsizetype> logged;
        for (const QString& t : logTexts)
            logged << log().count(t);
        const auto lists = loadEverything();
        QList<qsizetype> loggedByLoads;
        for (qsizetype i = 0; i < logTexts.size(); ++i)
            loggedByLoads << log().count(logTexts[i]) - logged[i];
        int cards = 0, suspensions = 0, contracts = 0;
        for (const auto& [name, list] : lists) {
            for (const auto& p : list->NewEnum()) {
                const std::string where = std::string(c.scenario) + ": " + name.toStdString() + ", player " +
                                          std::to_string(p->Nr());
                cPlayercards ownCards;
                ownCards.Load(p->Nr(), p->Club());
                EXPECT_EQ(text(*p->Playercard()), text(ownCards)) << where;
                cSperren ownSuspensions;
                ownSuspensions.Load(p->Nr());
                EXPECT_EQ(text(*p->Sperre()), text(ownSuspensions)) << where;
                cContracts ownContracts;
                ownContracts.Load(p->Nr());
                EXPECT_EQ(text(*p->Contracts()), text(ownContracts)) << where;
                cards += p->Playercard()->Count();
                suspensions += p->Sperre()->Count();
                contracts += p->Contracts()->Count();
            }
        }
        // Each loader wrote its failures as often for the lists as the own loads wrote them.
        for (qsizetype i = 0; i < logTexts.size(); ++i)
            EXPECT_EQ(loggedByLoads[i], log().count(logTexts[i]) - logged[i] - loggedByLoads[i])
                << c.scenario << ": " << logTexts[i].toStdString();
        EXPECT_EQ(cards > 0, c.withRows) << c.scenario;
        EXPECT_EQ(suspensions > 0, c.withRows) << c.scenario;
        EXPECT_EQ(contracts > 0, c.withRows) << c.scenario;
        EXPECT_TRUE(shown().isEmpty()) << c.scenario;
    }

    // The last case in detail, from the home and the guest team.
    const auto player = [](cTeam& team, qint32 key) {
        const auto p = byKey(*team.Spieler(), key);
        EXPECT_TRUE(p) << key;
        return p;
    };
    const auto p1001 = player(HeimTeam(), 1001);
    const auto p1003 = player(HeimTeam(), 1003);
    const auto p1004 = player(HeimTeam(), 1004);
    const auto p2002 = player(GastTeam(), 2002);
    const auto p2003 = player(GastTeam(), 2003);
    const auto p2004 = player(GastTeam(), 2004);
    ASSERT_TRUE(p1001 && p1003 && p1004 && p2002 && p2003 && p2004);
    // The A card before the B card; the card of another season left out.
    EXPECT_EQ(
        text(*p1001->Playercard()),
        (QStringList{
            "2|2025|0|2025-09-05T00:00:00|11|13|10|0|10/300/5/501,20/10/0/502|10/300/1/501|||20/10/1/501",
            "1|2025|1|2024-08-01T00:00:00|11|13|0|20|10/300/3/501||||10/300/2/501"}));
    // A card whose club has two partner links is there once per link.
    EXPECT_EQ(text(*p1003->Playercard()),
              (QStringList{"4|2025|2|2025-09-05T00:00:00|13|11|0|0|10/300/2/501||20/10/7/0||",
                           "4|2025|2|2025-09-05T00:00:00|13|14|0|0|10/300/2/501||20/10/7/0||"}));
    // A Null count ends the card's entries; a card without club ends the player's cards.
    EXPECT_EQ(text(*p2002->Playercard()),
              (QStringList{"5|2025|0|2024-09-01T00:00:00|12|0|0|0||20/10/2/502|||"}));
    EXPECT_TRUE(text(*p2004->Playercard()).isEmpty());
    // Game suspensions before time suspensions; two that begin together in the order they were stored.
    QStringList numbers;
    for (const auto& s : p1001->Sperre()->NewEnum())
        numbers << QString::number(s->Nr());
    EXPECT_EQ(numbers, (QStringList{"2", "3", "1"}));
    EXPECT_EQ(p1001->Sperre()->Item(2)->KlasseName(), QStringLiteral("Ligue suisse"));
    EXPECT_TRUE(text(*p2003->Sperre()).isEmpty()) << "ended at the start that is no date";
    EXPECT_EQ(text(*p1001->Contracts()),
              (QStringList{"1|1001|11|2025-06-30T00:00:00|1", "2|1001|12|2024-06-30T00:00:00|0"}));
    EXPECT_TRUE(text(*p2002->Contracts()).isEmpty()) << "ended at the Null";
    EXPECT_TRUE(text(*p1004->Contracts()).isEmpty()) << "ended at the type beyond 255";
}
