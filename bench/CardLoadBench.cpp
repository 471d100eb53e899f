// Loading the licence cards, each with its five entry lists, of the 50 players of two rosters of the
// season-size demo database. Goal: under 10 ms (median) for all 50 players.
#include "core/Seams.h"
#include "db/Vellacor_lib_db.h"
#include "db/cDB.h"
#include "demogen/DemoGen.h"
#include "model/cClasses.h"
#include "model/cMatch.h"
#include "rules/cPlayercards.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int RosterSize = 25;

// The demo season, written once, and the players of the first game whose two teams have 25 players or
// more: the first 25 of each roster.
class CardBenchDb {
public:
    CardBenchDb() {
        const DemoGen::Summary summary = DemoGen::Generate(m_dir.path(), DemoGen::Size::Season, 1);
        m_season = summary.season;
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cardbench"));
            db.setDatabaseName(m_dir.filePath(QStringLiteral("Vellacor.db")));
            db.open();
            QSqlQuery q(db);
            q.exec(QStringLiteral(
                "SELECT s.Heim, s.Gast FROM tbSpiel s WHERE (SELECT COUNT(*) FROM tbTeam_Spieler WHERE Team "
                "= "
                "s.Heim) >= 25 AND (SELECT COUNT(*) FROM tbTeam_Spieler WHERE Team = s.Gast) >= 25 ORDER BY "
                "s.Nr LIMIT 1"));
            QList<int> teams;
            if (q.next())
                teams = {q.value(0).toInt(), q.value(1).toInt()};
            for (const int team : teams) {
                q.exec(QStringLiteral(
                           "SELECT Spieler FROM tbTeam_Spieler WHERE Team = %1 ORDER BY Spieler LIMIT %2")
                           .arg(team)
                           .arg(RosterSize));
                while (q.next())
                    m_players << q.value(0).toInt();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("cardbench"));
    }
    // Makes the demo the program's open database (another benchmark may have opened its own).
    void open() const {
        qputenv("VELLACOR_HOME", m_dir.path().toLocal8Bit());
        ReleaseDB();
        ResetClassList();
        Vellacor_lib::OpenDB();
        CurrentMatch().setSaison(qint16(m_season));
    }
    const QList<int>& players() const { return m_players; }

private:
    QTemporaryDir m_dir;
    int m_season = 0;
    QList<int> m_players;
};

CardBenchDb& cardDb() {
    static CardBenchDb db;
    return db;
}

void LoadCardsOfTwoRosters(benchmark::State& state) {
    const CardBenchDb& db = cardDb();
    db.open();
    QList<cPlayercards> lists(db.players().size());
    for (auto _ : state) {
        for (int i = 0; i < lists.size(); ++i)
            lists[i].Load(db.players().at(i), 0);
        benchmark::ClobberMemory();
    }
    int cards = 0;
    int entries = 0;
    for (const auto& list : lists) {
        cards += list.Count();
        for (const auto& c : list.NewEnum())
            entries += c->PlayercardEntrys()->Count() + c->PlayercardEntrysRule6006()->Count() +
                       c->PlayercardEntrysRule6007()->Count() + c->PlayercardEntrysRule6011()->Count() +
                       c->PlayercardEntrysRule6047()->Count();
    }
    state.counters["players"] = double(lists.size());
    state.counters["cards"] = cards;
    state.counters["entries"] = entries;
}

BENCHMARK(LoadCardsOfTwoRosters)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
