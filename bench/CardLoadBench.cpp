// Loading the licence cards, each with its five entry lists, of the 50 players of two rosters of the
// season-size demo database: player by player, and roster by roster as the game's load reads them (one
// statement for the cards of a roster and one per entry table). Goal: under 10 ms (median) for all 50
// players.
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

void countCards(benchmark::State& state, const QList<std::shared_ptr<cPlayercards>>& lists) {
    int cards = 0;
    int entries = 0;
    for (const auto& list : lists) {
        cards += list->Count();
        for (const auto& c : list->NewEnum())
            entries += c->PlayercardEntrys()->Count() + c->PlayercardEntrysRule6006()->Count() +
                       c->PlayercardEntrysRule6007()->Count() + c->PlayercardEntrysRule6011()->Count() +
                       c->PlayercardEntrysRule6047()->Count();
    }
    state.counters["players"] = double(lists.size());
    state.counters["cards"] = cards;
    state.counters["entries"] = entries;
}

QList<std::shared_ptr<cPlayercards>> emptyLists(int count) {
    QList<std::shared_ptr<cPlayercards>> lists;
    for (int i = 0; i < count; ++i)
        lists << std::make_shared<cPlayercards>();
    return lists;
}

void LoadCardsOfTwoRosters(benchmark::State& state) {
    const CardBenchDb& db = cardDb();
    db.open();
    const auto lists = emptyLists(int(db.players().size()));
    for (auto _ : state) {
        for (int i = 0; i < lists.size(); ++i)
            lists[i]->Load(db.players().at(i), 0);
        benchmark::ClobberMemory();
    }
    countCards(state, lists);
}

// The same cards read roster by roster.
void LoadCardsOfTwoRostersTogether(benchmark::State& state) {
    const CardBenchDb& db = cardDb();
    db.open();
    const auto lists = emptyLists(int(db.players().size()));
    QList<QList<std::pair<std::shared_ptr<cPlayercards>, qint32>>> rosters(2);
    for (int i = 0; i < lists.size(); ++i)
        rosters[i < RosterSize ? 0 : 1].append({lists[i], db.players().at(i)});
    for (auto _ : state) {
        for (const auto& roster : std::as_const(rosters))
            cPlayercards::LoadEach(roster);
        benchmark::ClobberMemory();
    }
    countCards(state, lists);
}

BENCHMARK(LoadCardsOfTwoRosters)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(LoadCardsOfTwoRostersTogether)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
