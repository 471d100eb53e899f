#pragma once
// The game of the benchmarks and the demo pictures: in a folder that holds the demo season, one played game
// brought to the benchmarks' size: its status reopened, both rosters cut to 25 players (the line-up kept),
// and penalties added until the game holds 60 events.
#include <QString>

namespace DemoGen {

struct BenchGame {
    int nr = 0;
    QString leitzahl;
};

inline constexpr int BenchRosterSize = 25;
inline constexpr int BenchEvents = 60;

BenchGame PrepareBenchGame(const QString& folder);

} // namespace DemoGen
