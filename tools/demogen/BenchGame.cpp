#include "demogen/BenchGame.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace DemoGen {

BenchGame PrepareBenchGame(const QString& folder) {
    BenchGame game;
    const QString connection = QStringLiteral("benchgame");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QDir(folder).filePath(QStringLiteral("Vellacor.db")));
        db.open();
        QSqlQuery q(db);
        const auto value = [&q](const QString& sql) {
            q.exec(sql);
            return q.next() ? q.value(0) : QVariant();
        };
        // A game with a line-up whose teams have at least 25 players each.
        game.nr = value(QStringLiteral(
                            "SELECT s.Nr FROM tbSpiel s WHERE EXISTS (SELECT 1 FROM tbSpiel_Spieler "
                            "WHERE Spiel = s.Nr) AND (SELECT COUNT(*) FROM tbTeam_Spieler WHERE Team = "
                            "s.Heim) >= %1 AND (SELECT COUNT(*) FROM tbTeam_Spieler WHERE Team = s.Gast) "
                            ">= %1 ORDER BY s.Nr LIMIT 1")
                            .arg(BenchRosterSize))
                      .toInt();
        game.leitzahl =
            value(QStringLiteral("SELECT Leitzahl FROM tbSpiel WHERE Nr = %1").arg(game.nr)).toString();
        q.exec(QStringLiteral("UPDATE tbSpiel SET Status = 5 WHERE Nr = %1").arg(game.nr));
        for (const char* side : {"Heim", "Gast"}) {
            const int team = value(QStringLiteral("SELECT %1 FROM tbSpiel WHERE Nr = %2")
                                       .arg(QLatin1String(side))
                                       .arg(game.nr))
                                 .toInt();
            q.exec(QStringLiteral("DELETE FROM tbTeam_Spieler WHERE Team = %1 AND rowid NOT IN (SELECT rowid "
                                  "FROM tbTeam_Spieler WHERE Team = %1 ORDER BY Spieler IN (SELECT Spieler "
                                  "FROM tbSpiel_Spieler WHERE Spiel = %2) DESC, Spieler LIMIT %3)")
                       .arg(team)
                       .arg(game.nr)
                       .arg(BenchRosterSize));
        }
        const int events =
            value(QStringLiteral(
                      "SELECT (SELECT COUNT(*) FROM tbTor WHERE Spiel = %1) + (SELECT COUNT(*) FROM "
                      "tbTorAberkannt WHERE Spiel = %1) + (SELECT COUNT(*) FROM tbStrafe WHERE Spiel = "
                      "%1) + (SELECT COUNT(*) FROM tbGoalie WHERE Spiel = %1) + (SELECT COUNT(*) FROM "
                      "tbSoG WHERE Spiel = %1) + (SELECT COUNT(*) FROM tbPenalty WHERE Spiel = %1) + "
                      "(SELECT COUNT(*) FROM tbSpielZeit WHERE Spiel = %1)")
                      .arg(game.nr))
                .toInt();
        for (int i = events; i < BenchEvents; ++i)
            q.exec(QStringLiteral("INSERT INTO tbStrafe (Spiel, \"Index\", Spieler, Foul, Minuten, Zeit, "
                                  "Anfang, Ende, Team) VALUES (%1, %2, 0, 101, 2, %3, %3, %4, %5)")
                       .arg(game.nr)
                       .arg(100 + i)
                       .arg(100 * (i % 55))
                       .arg(100 * (i % 55) + 200)
                       .arg(i % 2 ? -1 : 0));
    }
    QSqlDatabase::removeDatabase(connection);
    return game;
}

} // namespace DemoGen
