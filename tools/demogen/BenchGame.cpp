/*
 * Opens the demo season's database under a named SQLite connection, attaches the player database
 * next to it, and reshapes one game inside a single transaction. The two lambdas carry every
 * statement: run aborts the program on any failing SQL, and value returns the first column of the
 * first row. All work happens in an inner block so that the database and query handles are gone
 * before the connection is removed at the end. Any failure therefore ends the program before
 * commit, so nothing is committed.
 */
#include "demogen/BenchGame.h"

#include "rules/Reglement_lib.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace DemoGen {

// The returned game carries the chosen game's number and its Leitzahl, both read back after the
// changes.
BenchGame PrepareBenchGame(const QString& folder, int roster, int events) {
    BenchGame game;
    // The connection is removed before returning, so a later call can add this name again.
    const QString connection = QStringLiteral("benchgame");
    {
        // db and q live only inside this block; removeDatabase needs every handle on the
        // connection to be gone first.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QDir(folder).filePath(QStringLiteral("Vellacor.db")));
        db.open();
        QSqlQuery q(db);
        // Every statement goes through here; a failed exec prints the SQL and the driver's error
        // and ends the process.
        const auto run = [&q](const QString& sql) {
            if (!q.exec(sql))
                qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        };
        // A query with no rows gives a null QVariant, whose toInt() is 0 and toString() empty;
        // with no game holding a line-up, game.nr stays 0.
        const auto value = [&](const QString& sql) {
            run(sql);
            return q.next() ? q.value(0) : QVariant();
        };
        // SQLite looks up unqualified table names in main first and then in attached databases, so
        // tables only in Spieler.db need no spieler. prefix.
        run(QStringLiteral("ATTACH DATABASE '%1' AS spieler")
                .arg(QDir(folder).filePath(QStringLiteral("Spieler.db"))));
        // Everything up to the commit below is one transaction; qFatal ends the process before it,
        // so a run never half-applies.
        db.transaction();
        // The lowest Nr among games that have at least one row in tbSpiel_Spieler.
        game.nr = value(QStringLiteral("SELECT s.Nr FROM tbSpiel s WHERE EXISTS (SELECT 1 FROM "
                                       "tbSpiel_Spieler WHERE Spiel = s.Nr) ORDER BY s.Nr LIMIT 1"))
                      .toInt();
        run(QStringLiteral("UPDATE tbSpiel SET Status = 5, Saison = %1 WHERE Nr = %2")
                .arg(Reglement_lib::GetCurrentSeason())
                .arg(game.nr));
        // The first ten characters, the date part of a 'YYYY-MM-DD hh:mm:ss' text, which the note
        // dates below shift by days.
        const QString day = value(QStringLiteral("SELECT Anfang FROM tbSpiel WHERE Nr = %1").arg(game.nr))
                                .toString()
                                .left(10);
        // The side is written in as a column name, so each pass reads the home or the guest team
        // of the game.
        for (const char* side : {"Heim", "Gast"}) {
            const int team =
                value(QStringLiteral("SELECT %1 FROM tbSpiel WHERE Nr = %2").arg(side).arg(game.nr)).toInt();
            // The line-up first, then the rest of the roster by key; cut behind `roster`.
            run(QStringLiteral("DELETE FROM tbTeam_Spieler WHERE Team = %1 AND rowid NOT IN (SELECT rowid "
                               "FROM tbTeam_Spieler WHERE Team = %1 ORDER BY Spieler IN (SELECT Spieler "
                               "FROM tbSpiel_Spieler WHERE Spiel = %2) DESC, Spieler LIMIT %3)")
                    .arg(team)
                    .arg(game.nr)
                    .arg(roster));
            // After the cut the team has at most roster players; the loop below adds the rest.
            int have = value(QStringLiteral("SELECT COUNT(*) FROM tbTeam_Spieler WHERE Team = %1").arg(team))
                           .toInt();
            // Players added by an earlier call keep their keys; new ones follow them.
            const qint64 base = 980000000LL + qint64(team) * 100;
            // Counts the keys already taken in this team's block of 100, so new players continue
            // behind them: team 7 gives base 980000700, and with 3 taken the next key is
            // 980000703.
            const int added =
                value(QStringLiteral("SELECT COUNT(*) FROM tbSpieler WHERE Nr BETWEEN %1 AND %2")
                          .arg(base)
                          .arg(base + 99))
                    .toInt();
            // i runs on from added while have counts up to roster: with have 18, added 3 and
            // roster 25, the players with i 3 to 9 are added, 7 in all.
            for (int i = added; have < roster; ++i, ++have) {
                const qint64 nr = base + i;
                // Position cycles through 1, 2 and 3, PositionLinie through 0 to 3; Nr also serves
                // as LizenzNr, and the name is Bench followed by i.
                run(QStringLiteral(
                        "INSERT INTO tbSpieler (Nr, LizenzNr, Name, Vorname, Geschlecht, Jahrgang, "
                        "Geburtsdatum, Lateborn, Ausland, Land, AuslandTyp, Position, "
                        "PositionLinie) VALUES (%1, %1, 'Bench%2', 'Spieler', 0, 2001, "
                        "'2001-04-05 00:00:00', 0, 0, 43, 0, %3, %4)")
                        .arg(nr)
                        .arg(i)
                        .arg(1 + i % 3)
                        .arg(i % 4));
                run(QStringLiteral("INSERT INTO tbTeam_Spieler (Team, Spieler, SpielerNr, Partner, SkNr) "
                                   "VALUES (%1, %2, %3, 0, 0)")
                        .arg(team)
                        .arg(nr)
                        .arg(100 + i));
            }
            // Each new note's Nr is the highest Nr so far plus the roster row's rowid, so the keys
            // differ within one insert; the notes run from ten days before to ten days after the
            // game's day.
            run(QStringLiteral("INSERT INTO tbSpielerNotiz (Nr, Spieler, Spiel, NotizTyp, Beginn, Ende, "
                               "Bemerkung, Notiz) SELECT (SELECT IFNULL(MAX(Nr), 0) FROM tbSpielerNotiz) + "
                               "rowid, Spieler, 0, 1, date('%1', '-10 days') || ' 00:00:00', date('%1', "
                               "'+10 days') || ' 00:00:00', 'Bank', 'Notiz' FROM tbTeam_Spieler WHERE "
                               "Team = %2 AND rowid % 4 = 0")
                    .arg(day)
                    .arg(team));
        }
        // Counts the events already stored for the game across seven tables, so only the shortfall
        // is added.
        const int have =
            value(QStringLiteral(
                      "SELECT (SELECT COUNT(*) FROM tbTor WHERE Spiel = %1) + (SELECT COUNT(*) FROM "
                      "tbTorAberkannt WHERE Spiel = %1) + (SELECT COUNT(*) FROM tbStrafe WHERE Spiel = %1) "
                      "+ "
                      "(SELECT COUNT(*) FROM tbGoalie WHERE Spiel = %1) + (SELECT COUNT(*) FROM tbSoG "
                      "WHERE "
                      "Spiel = %1) + (SELECT COUNT(*) FROM tbPenalty WHERE Spiel = %1) + (SELECT COUNT(*) "
                      "FROM tbSpielZeit WHERE Spiel = %1)")
                      .arg(game.nr))
                .toInt();
        // Nothing is added if the game already holds events or more. Time is 100 * (i % 55) and
        // the end 200 later, so i 56 gives 100 and 300; even i gives team 0, odd i gives -1.
        for (int i = have; i < events; ++i)
            run(QStringLiteral(
                    "INSERT INTO tbStrafe (Spiel, \"Index\", Spieler, Foul, Minuten, Zeit, Anfang, "
                    "Ende, Team) VALUES (%1, %2, 0, 101, 2, %3, %3, %4, %5)")
                    .arg(game.nr)
                    .arg(100 + i)
                    .arg(100 * (i % 55))
                    .arg(100 * (i % 55) + 200)
                    .arg(i % 2 ? -1 : 0));
        // Read last, after the status and season have been changed.
        game.leitzahl =
            value(QStringLiteral("SELECT Leitzahl FROM tbSpiel WHERE Nr = %1").arg(game.nr)).toString();
        db.commit();
    }
    // Runs after the block has closed, when db and q no longer exist.
    QSqlDatabase::removeDatabase(connection);
    return game;
}

} // namespace DemoGen
