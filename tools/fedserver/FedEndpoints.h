#pragma once
// The federation's endpoints that the stand-in server answers, relative to the server base. Each endpoint has
// a register function that adds its handlers; registerStandardEndpoints() calls them all. A new endpoint gets
// its own register function here, called from registerStandardEndpoints().
#include <QString>

namespace fedserver {

class FedServer;

inline const QString kVersionCheckPath = QStringLiteral("platform/apps/vellacor/update/versionChecker.asp");
// Where the update download is served: the default download link of the version check points here.
inline const QString kUpdateFilePath = QStringLiteral("platform/apps/vellacor/update/Vellacor");
inline const QString kDatabaseDownloadPath = QStringLiteral("platform/apps/vellacor/createmdb.asp");
inline const QString kReportUploadPath = QStringLiteral("platform/apps/vellacor/update/updatematch.asp");
inline const QString kPlayerCardPath = QStringLiteral("platform/apps/vellacor/publicplayercard.asp");
inline const QString kGameTimePath = QStringLiteral("multiplier/api/multiply/vellacor/gametime");

// The version check: fields separated by ";" from the configuration, or its status, delay and body.
void registerVersionCheck(FedServer& server);
// The program file of the update, read from the configured file at each request, or the configured
// misbehaving download.
void registerUpdateFile(FedServer& server);
// The endpoints that later work answers properly: for now they answer 200 with an empty body and are
// recorded. The database download has its own service (DatabaseDownloadService.h).
void registerRecordingStubs(FedServer& server);

// The live game-time service (GameTimeService): checks and records every POST and answers it.
void registerGameTimeService(FedServer& server);

// The report upload that the browser posts (ReportUploads): decoded, checked against the field contract,
// kept, and answered "received" or 400 with the findings.
void registerReportUpload(FedServer& server);

void registerStandardEndpoints(FedServer& server);

} // namespace fedserver
