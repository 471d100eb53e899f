// vellacor-fedserver --port N [--config FILE] [--root DIR]
//
// Runs the stand-in federation server on 127.0.0.1 until SIGTERM or SIGINT. The first line on standard output
// is the port it listens on (useful with --port 0); each request is logged on standard error.
#include "fedserver/FedEndpoints.h"
#include "fedserver/FedServer.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <pthread.h>

using namespace fedserver;

namespace {

// Prints the message on standard error and gives exit status 2, which main returns for bad
// arguments, an unreadable configuration and a server that cannot start.
int fail(const QString& message) {
    std::fprintf(stderr, "vellacor-fedserver: %s\n", qPrintable(message));
    return 2;
}

} // namespace

// Reads the options, builds the configuration, blocks the stop signals, starts the server with a
// logging observer, prints the port and then waits for a stop signal before stopping the server.
int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The stand-in federation server on 127.0.0.1."));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port (0: a free one)."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption configOption(QStringLiteral("config"),
                                          QStringLiteral("JSON configuration (default: up to date)."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption rootOption(QStringLiteral("root"),
                                        QStringLiteral("Folder of the configured files (default: the "
                                                       "configuration's folder)."),
                                        QStringLiteral("DIR"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Shows this help."));
    parser.addOptions({portOption, configOption, rootOption, helpOption});
    // parse rather than process, so that an unknown option or a missing value also goes through
    // fail with status 2.
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    if (parser.isSet(helpOption)) {
        std::printf("Usage: vellacor-fedserver --port N [--config FILE] [--root DIR]\n%s\n",
                    qPrintable(parser.helpText().section(QLatin1Char('\n'), 2)));
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));

    bool portOk = false;
    // toUInt rejects text and negative numbers, and the range check catches values such as "70000"
    // that parse but are too large; "0" asks for a free port.
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535)
        return fail(QStringLiteral("--port needs a number from 0 to 65535"));

    FedServerConfig config;
    // Without --config, the default configuration serves files from the current folder.
    if (parser.isSet(configOption)) {
        QString error;
        const auto loaded = FedServerConfig::fromFile(parser.value(configOption), &error);
        if (!loaded)
            return fail(error);
        config = *loaded;
    } else {
        config.root = QDir::currentPath();
    }
    if (parser.isSet(rootOption))
        config.root = QDir(parser.value(rootOption)).absolutePath();

    // The signals are taken by sigwait below; blocked before the server's threads start, so that none of
    // them receives one.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    FedServer server(config);
    server.setObserver([](const FedRequest& request, const FedReply& reply) {
        std::fprintf(stderr, "%s %s -> %d (%lld bytes)\n", qPrintable(request.method),
                     request.target.constData(), reply.status, static_cast<long long>(reply.bodySize()));
        // The findings of a rejected report upload, one a line.
        if (request.method == QLatin1String("POST") &&
            request.path.endsWith(kReportUploadPath, Qt::CaseInsensitive)) {
            // The body is decoded again here for the log. Decoding findings come before contract
            // findings, so a post that keeps the contract logs only its request line.
            QStringList findings;
            const UploadFields fields = decodeUploadForm(request.body, &findings);
            for (const QString& finding : findings + checkUploadFields(fields))
                std::fprintf(stderr, "  upload finding: %s\n", qPrintable(finding));
        }
    });
    // The cast cannot truncate because port was checked to be at most 65535.
    if (!server.start(static_cast<quint16>(port)))
        return fail(server.lastError());

    // This is the port actually bound, which differs from the requested one with --port 0. It is
    // flushed at once so that a parent reading through a pipe gets it without waiting for the
    // buffer to fill.
    std::printf("%u\n", server.port());
    std::fflush(stdout);
    std::fprintf(stderr, "vellacor-fedserver: listening on %s\n", qPrintable(server.baseUrl()));

    int received = 0;
    // This blocks until SIGTERM or SIGINT arrives and stores the signal in received, which is
    // logged before the server is stopped.
    sigwait(&stopSignals, &received);
    std::fprintf(stderr, "vellacor-fedserver: stopping (signal %d)\n", received);
    server.stop();
    return 0;
}
