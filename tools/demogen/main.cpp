// vellacor-demogen --out DIR [--size small|season] [--seed N]: writes a demo season (Vellacor.db, Spieler.db)
// into DIR.
#include "core/VbError.h"
#include "demogen/DemoGen.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
    // The application object must exist before the command-line parser processes its arguments.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vellacor-demogen"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes a demo season (Vellacor.db and Spieler.db)."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Folder to write the databases into."),
                                 QStringLiteral("DIR"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("small or season (default small)."),
                                  QStringLiteral("SIZE"), QStringLiteral("small"));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Seed of the random numbers (default 1)."),
                                  QStringLiteral("N"), QStringLiteral("1"));
    parser.addOptions({out, size, seed});
    // --help is handled here: it prints the help and exits the program.
    parser.process(app);

    DemoGen::Options options;
    bool seedOk = false;
    // A seed that is not an unsigned number, such as "--seed abc", leaves seedOk false. The moment
    // is left invalid, so the season is built around the program's clock.
    options.seed = parser.value(seed).toULongLong(&seedOk);
    // A missing --out, a size other than small or season, or a bad seed prints the help to stderr
    // and ends with exit code 2.
    if (!parser.isSet(out) || !DemoGen::ParseSize(parser.value(size), &options.size) || !seedOk) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.helpText()));
        return 2;
    }
    try {
        // A relative DIR is resolved against the current directory, so the summary shows the full
        // path.
        const QString folder = QDir(parser.value(out)).absolutePath();
        const DemoGen::Summary s = DemoGen::Generate(folder, options);
        std::printf("Demo season %d written to %s: %d leagues, %d clubs, %d teams, %d players, %d games "
                    "(%d played, %d today, %d with line-ups)\n",
                    s.season, qPrintable(folder), s.leagues, s.clubs, s.teams, s.players, s.games,
                    s.playedGames, s.gamesToday, s.lineups);
    } catch (const VbError& e) {
        // Write failures reported by Generate end with exit code 1; success returns 0.
        std::fprintf(stderr, "vellacor-demogen: %s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
