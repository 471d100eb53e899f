#pragma once
// The game of the benchmarks and the demo pictures: in a folder that holds the demo season, one game brought
// to a benchmark's size: the first game with a stored line-up, reopened (status 5) in the current season,
// both rosters made exactly `roster` players long (the line-up kept, players added or cut), a note valid on
// the game's day for every fourth roster player, and penalties added until the game holds `events` events.
#include <QString>

namespace DemoGen {

struct BenchGame {
    int nr = 0;
    QString leitzahl;
};

inline constexpr int BenchRosterSize = 25;
inline constexpr int BenchEvents = 60;

BenchGame PrepareBenchGame(const QString& folder, int roster = BenchRosterSize, int events = BenchEvents);

} // namespace DemoGen
