/*
 * Every test starts in a fixed order: the player fixture's database, then the clock, cleared
 * globals, reference rows and the game rows, and TearDown clears the globals again. Helpers run
 * raw SQL through db(), load the game through the same globals the program uses (CurrentMatch,
 * HeimTeam, GastTeam), and snapshot the saved tables so that a test can compare the database
 * before and after a save. resetGame and storedRows both take their tables from gameTables, so a
 * table added to that list is both snapshotted and cleared.
 */
#pragma once
// A fresh database pair with one fully filled game (900, home team 501 against guest team 502, season 2025)
// and its reference data: game type and rating, league, class and category, both teams with their rosters,
// the players' master records, the mark catalogue, the line-ups with absent players, eligibility rows, and a
// row in every event table. The clock stands on 5 October 2024, so 2025 is the current season.
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "db/DbTestHome.h"
#include "model/PlayerDbFixture.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"

#include <QStringList>
#include <algorithm>

class MatchDbTest : public PlayerDbFixture {
protected:
    // These numbers are also written directly into the SQL texts below, so changing one means
    // changing the rows too.
    static constexpr qint32 kGame = 900;
    static constexpr qint32 kHome = 501;
    static constexpr qint32 kGuest = 502;

    void SetUp() override {
        PlayerDbFixture::SetUp();
        // The clock is set before the globals are cleared and the rows written, so anything
        // reading the date already sees the fixed day.
        TestClock::set(QDateTime(QDate(2024, 10, 5), QTime(14, 30)));
        ResetGlobals();
        fillReferenceData();
        fillGame();
    }
    // The shared state is cleared before the base tears down, so the next test starts with no
    // loaded match or teams, admin mode off, no open game and no language suffix.
    void TearDown() override {
        ResetGlobals();
        PlayerDbFixture::TearDown();
    }
    // Static so that tests can also call it between two loads, as the separator test does for each
    // name.
    static void ResetGlobals() {
        ResetCurrentMatch();
        ResetTeams();
        Vellacor_lib::AdminMode = false;
        OpenGame.Reset();
        LanguageSuffix.clear();
    }

    // Runs each statement on its own, in the order given.
    void exec(const QStringList& statements) {
        for (const QString& sql : statements)
            db().exec(sql);
    }

    // Reference rows are what the game refers to: the game type and rating, the class, league,
    // teams and player marks, here marks 1 and 3 marked as not playing. League 6 has no class.
    void fillReferenceData() {
        exec({
            "INSERT INTO tbSpieltyp VALUES (1, 'Meisterschaft', 'Championnat', 'Campionato')",
            "INSERT INTO tbSpielwertung VALUES (2, 'Normal', 'Normale', 'Normale')",
            "INSERT INTO tbKlasse (Nr, KategorieNr, Name) VALUES (10, 300, 'Elite')",
            "INSERT INTO tbLiga (Nr, Name, KlasseNr) VALUES (5, 'Elite A', 10)",
            "INSERT INTO tbLiga (Nr, Name, KlasseNr) VALUES (6, 'Ohne Klasse', NULL)",
            "INSERT INTO tbTeam (Nr, Name, Club, Liga, Coach) VALUES (501, 'EHC Heimstadt', 11, 5, 71)",
            "INSERT INTO tbTeam (Nr, Name, Club, Liga, Coach) VALUES (502, 'SC Gastdorf', 12, 5, 72)",
            "INSERT INTO tbSpielerMerkmal (Nr, Name, Kuerzel, SpieltNicht) VALUES (1, 'verletzt', 'V', -1), "
            "(2, 'Gast', 'G', 0), (3, 'krank', 'K', -1)",
        });
        // Home players 1001-1006, guest players 2001-2004: key = licence number.
        exec({
            "INSERT INTO tbSpieler (Nr, LizenzNr, Name, Vorname, Geschlecht, Jahrgang, Geburtsdatum, "
            "Lateborn, "
            "Ausland, Land, AuslandTyp, Position, PositionLinie) VALUES "
            "(1001, 1001, 'Keller', 'Tom', 0, 1998, '1998-03-04 00:00:00', 0, 0, 43, 0, 1, 0), "
            "(1002, 1002, 'Meier', 'Urs', 0, 1999, '1999-05-06 00:00:00', 0, 0, 43, 0, 2, 1), "
            "(1003, 1003, 'Huber', 'Jan', 0, 2000, '2000-07-08 00:00:00', 0, 1, 20, 1, 3, 2), "
            "(1004, 1004, 'Frei', 'Max', 0, 2001, '2001-09-10 00:00:00', 0, 0, 43, 0, 3, 3), "
            "(1005, 1005, 'Roth', 'Ivo', 0, 2002, '2002-11-12 00:00:00', 0, 0, 43, 0, 2, 2), "
            "(1006, 1006, 'Graf', 'Leo', 0, 2003, '2003-01-02 00:00:00', 0, 0, 43, 0, 3, 1), "
            "(2001, 2001, 'Weber', 'Kai', 0, 1997, '1997-02-03 00:00:00', 0, 0, 43, 0, 1, 0), "
            "(2002, 2002, 'Suter', 'Nino', 0, 1998, '1998-04-05 00:00:00', 0, 0, 43, 0, 2, 1), "
            "(2003, 2003, 'Bauer', 'Luca', 0, 1999, '1999-06-07 00:00:00', 0, 0, 43, 0, 3, 2), "
            "(2004, 2004, 'Moser', 'Elia', 0, 2000, '2000-08-09 00:00:00', 0, 0, 43, 0, 3, 3)",
            "INSERT INTO tbTeam_Spieler (Team, Spieler, SpielerNr, Partner, SkNr) VALUES "
            "(501, 1001, 30, 0, 0), (501, 1002, 4, 0, 0), (501, 1003, 17, -1, 0), (501, 1004, 22, 0, 0), "
            "(501, 1005, 8, 0, 0), (501, 1006, 91, 0, 0), "
            "(502, 2001, 1, 0, 0), (502, 2002, 5, 0, 0), (502, 2003, 19, 0, 0), (502, 2004, 27, 0, 0)",
        });
    }

    // The game row and every list of the game, as a save writes them back (so that a round trip leaves them
    // as they are): sides as -1 and 0, positions numbered 1 to n in time order, no seconds in the dates.
    void fillGame() {
        // The home side is stored as -1 and the guest side as 0. Player 1005 appears both in the
        // line-up and among the absent players with mark 3. Each side's event lists number their
        // positions from 1 on their own.
        exec({
            "INSERT INTO tbSpiel (Nr, Leitzahl, Region, Zuschauer, Anfang, Ende, Stadion, Schiedsrichter, "
            "Schiedsrichter2, Zeitnehmer, Punktrichter, Linienrichter1, Linienrichter2, SchiedsrichterName, "
            "Schiedsrichter2Name, ZeitnehmerName, PunktrichterName, Linienrichter1Name, Linienrichter2Name, "
            "Torrichter1Name, Torrichter2Name, Heim, Gast, HeimCaptain, HeimAssistent1, HeimAssistent2, "
            "HeimKeyplayer, GastCaptain, GastAssistent1, GastAssistent2, GastKeyplayer, HeimCoach, "
            "GastCoach, "
            "Runde, Status, Typ, Wertung, Saison, ToreHeim, ToreGast, DauerDrittel, DauerOvertime, "
            "DauerOvertime2, Gruppe, Liga, Bemerkungen, Bemerkungen2, VellacorVersion, MitRealzeitErfassung, "
            "AnzahlOvertimes, RegulaerePerioden, MitUnentschieden, Abschluss, Overtimes) VALUES "
            "(900, '25-0900', 3, 1234, '2024-10-05 19:45:00', '2024-10-05 22:10:00', 'Eishalle Nord', "
            "301, 302, 303, 304, 305, 306, 'Rot Rita', 'Blau Ben', 'Zeit Zora', 'Punkt Paul', 'Linie Lia', "
            "'Linie Leo', 'Tor Tim', 'Tor Tom', 501, 502, 1002, 1003, 1004, 1005, 2002, 2003, 2004, 2001, "
            "71, "
            "72, 7, 5, 1, 2, 2025, 1, 1, 2000, 500, 0, 4, 5, 'Keine Vorkommnisse', 'V: 12|K: 7', '17.3.4', "
            "-1, 1, 3, 0, 0, 0)",
            // Line-ups: home 1001 (goalie), 1002, 1003, 1005 playing; 1005 also marked 'krank' (mark 3);
            // 1006 absent (mark 1). Guest 2001 (goalie), 2002, 2003 playing; 2004 absent (mark 3).
            "INSERT INTO tbSpiel_Spieler (Spiel, Spieler, Team, TeamNr, Linie, SpielerNr, Partner, Ausland, "
            "Land, "
            "AuslandTyp, Position, PositionLinie, SkStatus, SkData, SkRef) VALUES "
            "(900, 1001, -1, 501, 0, 30, 0, 0, 43, 0, 1, 0, 0, '', 0), "
            "(900, 1002, -1, 501, 1, 4, 0, 0, 43, 0, 2, 1, 0, '', 0), "
            "(900, 1003, -1, 501, 1, 17, -1, 1, 20, 1, 3, 2, 0, '', 0), "
            "(900, 1005, -1, 501, 2, 8, 0, 0, 43, 0, 2, 2, 0, '', 0), "
            "(900, 2001, 0, 502, 0, 1, 0, 0, 43, 0, 1, 0, 0, '', 0), "
            "(900, 2002, 0, 502, 1, 5, 0, 0, 43, 0, 2, 1, 0, '', 0), "
            "(900, 2003, 0, 502, 1, 19, 0, 0, 43, 0, 3, 2, 0, '', 0)",
            "INSERT INTO tbSpiel_Spieler_Absenz (Spiel, Spieler, Team, TeamNr, SpielerNr, Partner, Ausland, "
            "Land, "
            "AuslandTyp, Merkmal) VALUES "
            "(900, 1005, -1, 501, 8, 0, 0, 43, 0, 3), (900, 1006, -1, 501, 91, 0, 0, 43, 0, 1), "
            "(900, 2004, 0, 502, 27, 0, 0, 43, 0, 3)",
            "INSERT INTO tbSpiel_Spieler_Berechtigung (Spiel, Spieler, Saison, TeamNr, SKRef) VALUES "
            "(900, 1002, 2025, 501, 0)",
            "INSERT INTO tbTor (Spiel, \"Index\", Zeit, Spieler, Assist1, Assist2, Team) VALUES "
            "(900, 1, 512, 1002, 1003, 0, -1), (900, 1, 1733, 2003, 2002, 0, 0)",
            "INSERT INTO tbTorAberkannt (Spiel, \"Index\", Zeit, Spieler, Assist1, Assist2, Team, Aberkannt) "
            "VALUES (900, 2, 2801, 1003, 0, 0, -1, 2)",
            "INSERT INTO tbGoalie (Spiel, \"Index\", Zeit, Spieler, Team) VALUES "
            "(900, 1, 0, 1001, -1), (900, 1, 0, 2001, 0)",
            "INSERT INTO tbStrafe (Spiel, \"Index\", Spieler, Foul, Minuten, Zeit, Anfang, Ende, Team) "
            "VALUES "
            "(900, 1, 1003, 101, 2, 1015, 1015, 1215, -1), (900, 2, 1002, 102, 2, 4210, 4210, 4410, -1), "
            "(900, 1, 2002, 101, 2, 2230, 2230, 2430, 0)",
            "INSERT INTO tbSoG (Spiel, Team, \"Index\", Spieler, D1, D2, D3, D4, D5, Total, Goalie) VALUES "
            "(900, -1, 1, 1002, 3, 2, 4, 0, 0, 9, 2001), (900, 0, 1, 2003, 1, 5, 2, 0, 0, 8, 1001)",
            "INSERT INTO tbPenalty (Spiel, Reihenfolge, Spieler, Team, Goalie, Tor) VALUES "
            "(900, 1, 1003, -1, 2001, -1), (900, 2, 2002, 0, 1001, 0)",
            "INSERT INTO tbSpielProtest (Nr, Spiel, TeamNr, Zeit, Grund, Bestaetigt) VALUES "
            "(1, 900, 502, 1733, 'Tor nach Abpfiff', 0)",
            "INSERT INTO tbSpielZeit (Spiel, ZeitTyp, Zeit, Periode, RealZeitUTC, Status, AktionsTyp, "
            "UniqueID, "
            "LastUpdate, IsDeleted, Transfered, LastTransfered) VALUES "
            "(900, 1, 0, 1, '2024-10-05 17:46:10', 1, 1, 'A1B2C3D4-0000-0000-0000-000000000001', "
            "'2024-10-05 17:46:12', 0, 1, 0), "
            "(900, 2, 2000, 1, '2024-10-05 18:20:40', 2, 1, 'A1B2C3D4-0000-0000-0000-000000000002', "
            "'2024-10-05 18:20:42', 0, 1, 0)",
        });
    }

    // Puts the stored game back as the fixture made it.
    void resetGame() {
        // The eligibility table is cleared too, although a save does not write it, so that
        // fillGame can insert its row again without meeting a leftover one. Every row of these
        // tables is deleted, not only game 900's.
        for (const QString& table :
             gameTables() + QStringList{QStringLiteral("tbSpiel_Spieler_Berechtigung")})
            db().exec(QStringLiteral("DELETE FROM ") + table);
        fillGame();
    }

    // The tables that a game's save writes.
    static QStringList gameTables() {
        // The same list drives storedRows and resetGame.
        return {QStringLiteral("tbSpiel"),
                QStringLiteral("tbSpiel_Spieler"),
                QStringLiteral("tbSpiel_Spieler_Absenz"),
                QStringLiteral("tbTor"),
                QStringLiteral("tbTorAberkannt"),
                QStringLiteral("tbGoalie"),
                QStringLiteral("tbStrafe"),
                QStringLiteral("tbSoG"),
                QStringLiteral("tbPenalty"),
                QStringLiteral("tbSpielProtest"),
                QStringLiteral("tbSpielZeit")};
    }
    // Every row of the tables, each table's rows sorted (a save deletes and inserts, so the physical order
    // may change).
    QStringList storedRows() {
        QStringList out;
        for (const QString& table : gameTables()) {
            // Rows are sorted inside each table only; tables keep the order of gameTables.
            QStringList rows = db().rows(QStringLiteral("SELECT * FROM ") + table);
            std::sort(rows.begin(), rows.end());
            // The table name in front of each row keeps equal rows of different tables apart in
            // the joined list.
            for (const QString& row : rows)
                out << table + QLatin1Char(':') + row;
        }
        return out;
    }

    // Loads the game as the game loader does: the match, then both teams' rosters merged with it.
    cMatch& loadGame(qint32 key = kGame) {
        // The match is initialised first because both teams merge their rosters with the match
        // that CurrentMatch returns.
        CurrentMatch().Init(key);
        HeimTeam().InitTeamPlayers(CurrentMatch());
        GastTeam().InitTeamPlayers(CurrentMatch());
        return CurrentMatch();
    }

    // The jersey numbers of a list, in list order.
    static QList<qint16> jerseys(const cPlayers& list) {
        QList<qint16> out;
        // SpielerNr() is the jersey number from the roster (30, 4, 17 and so on for the home
        // side), not the player's record number.
        for (const auto& p : list.NewEnum())
            out << p->SpielerNr();
        return out;
    }
    // A linear search by Nr(); it returns the first match, or nullptr when no player has the key.
    static cPlayers::PlayerPtr byKey(const cPlayers& list, qint32 key) {
        for (const auto& p : list.NewEnum())
            if (p->Nr() == key)
                return p;
        return nullptr;
    }
};
