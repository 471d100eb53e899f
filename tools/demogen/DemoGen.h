#pragma once
// Generator of a demo season: writes "Vellacor.db" and "Spieler.db" into a folder, with fictional leagues,
// clubs, teams, players with their licences, officials, a season of games around the current day, and every
// code table. The same seed, size and moment give the same content on every machine.
#include "db/Schema.h"

#include <QDateTime>
#include <QString>

namespace DemoGen {

enum class Size {
    Small,  // a few leagues and teams, for tests
    Season, // about 12 leagues, 150 teams, 4000 players and 2000 games, for benchmarks and the demo
};

struct Options {
    Size size = Size::Small;
    quint64 seed = 1;
    // The moment the season is built around: games before it are played, some start today, the rest are to
    // come. Invalid = the program's clock (Now()).
    QDateTime now;
    // The tables and columns the written databases have; data for pieces they lack is left out.
    SchemaVariant variant = FullSchema();
};

// What was written.
struct Summary {
    int season = 0;
    int leagues = 0;
    int clubs = 0;
    int teams = 0;
    int players = 0;
    int games = 0;
    int gamesToday = 0;
    int playedGames = 0;
    int lineups = 0; // games with a stored line-up
};

// Writes both database files into the folder (created when missing; existing files are replaced). Throws
// VbError when a file cannot be written.
Summary Generate(const QString& folder, const Options& options);
Summary Generate(const QString& folder, Size size, quint64 seed);

// "small" or "season" (any letter case); false for anything else.
bool ParseSize(const QString& text, Size* size);

} // namespace DemoGen
