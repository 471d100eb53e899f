/*
 * Builds the answers of the version check and the update download, and binds each endpoint's
 * handler to a FedServer through its register function. Each handler captures the server by
 * reference and reads server.config() at each request, so a setConfig() between requests changes
 * the next answer without registering again. The game-time and report-upload handlers pass the
 * request on to the server's own GameTimeService and ReportUploads objects.
 * registerStandardEndpoints() calls every register function, the database download's included.
 */
#include "fedserver/FedEndpoints.h"

#include "core/Seams.h"
#include "fedserver/DatabaseDownloadService.h"
#include "fedserver/FedServer.h"

#include <QDate>
#include <QFile>
#include <QStringList>

namespace fedserver {

namespace {

// The version check's answer: "minimum;available;link" and the definitive date when there is one.
FedReply versionCheckReply(const VersionCheckConfig& config, const QString& baseUrl) {
    FedReply reply;
    reply.status = config.status;
    reply.delayMs = config.delayMs;
    reply.fault = config.fault;
    // A configured body replaces the whole field line, even when it is empty (as the CheckFailed
    // and Empty presets set it), while status, delay and fault still apply.
    if (config.body) {
        reply.body = *config.body;
        return reply;
    }
    QStringList fields{config.minimumVersion, config.availableVersion,
                       QString(config.downloadLink).replace(QStringLiteral("{base}"), baseUrl)};
    // Days from today win over a fixed date: -1 (the UpdateDue preset) gives yesterday, written in
    // dateFormat.
    if (config.definitiveDaysFromToday)
        fields << Now().date().addDays(*config.definitiveDaysFromToday).toString(config.dateFormat);
    else if (config.definitiveDate)
        fields << *config.definitiveDate;
    reply.body = fields.join(QLatin1Char(';')).toUtf8();
    return reply;
}

// The update file, or the generated body of a misbehaving download (which needs no file).
FedReply updateFileReply(const FedServerConfig& config) {
    FedReply reply;
    reply.contentType = QByteArrayLiteral("application/octet-stream");
    reply.fault = config.updateFault;
    // A generated body is produced while it is sent, so no file is read and a missing updateFile
    // does not turn it into a 404.
    if (config.updateFault.generatedBytes >= 0)
        return reply;
    if (config.updateFile.isEmpty())
        return FedReply::notFound();
    QFile file(config.resolve(config.updateFile));
    if (!file.open(QIODevice::ReadOnly))
        return FedReply::notFound();
    reply.body = file.readAll();
    return reply;
}

} // namespace

void registerVersionCheck(FedServer& server) {
    server.addHandler("GET", kVersionCheckPath, [&server](const FedRequest&) {
        return versionCheckReply(server.config().versionCheck, server.baseUrl());
    });
}

void registerUpdateFile(FedServer& server) {
    server.addHandler("GET", kUpdateFilePath,
                      [&server](const FedRequest&) { return updateFileReply(server.config()); });
}

void registerRecordingStubs(FedServer& server) {
    // Shared by both stubs: the server records every request before any handler runs, so an empty
    // default reply (200, text/plain) is all they need.
    const auto recordOnly = [](const FedRequest&) { return FedReply(); };
    server.addHandler("GET", kReportUploadPath, recordOnly);
    server.addHandler("GET", kPlayerCardPath, recordOnly);
}

void registerReportUpload(FedServer& server) {
    server.addHandler("POST", kReportUploadPath, [&server](const FedRequest& request) {
        return server.reportUploads().handle(request);
    });
}

void registerGameTimeService(FedServer& server) {
    server.addHandler("POST", kGameTimePath,
                      [&server](const FedRequest& request) { return server.gameTimes().handle(request); });
}

void registerStandardEndpoints(FedServer& server) {
    registerVersionCheck(server);
    registerUpdateFile(server);
    registerRecordingStubs(server);
    registerDatabaseDownload(server);
    registerGameTimeService(server);
    registerReportUpload(server);
}

} // namespace fedserver
