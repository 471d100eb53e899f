#pragma once
// Points the automatic game-time transfer at the stand-in federation server (XML, 5 s timeout).
#include "core/Settings.h"
#include "fedserver/FedEndpoints.h"
#include "fedserver/FedServer.h"

// The UniqueID of test record n.
inline QString GameTimeGuid(int n) {
    return QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

inline void SendGameTimesTo(const fedserver::FedServer& server) {
    Vellacor_lib::GameTimeTransfer = Vellacor_lib::GameTimeTransferAutomatic;
    Vellacor_lib::AutoTransferFormat = QStringLiteral("XML");
    Vellacor_lib::AutoTransferTimeout = 5;
    Vellacor_lib::AutoTransferUrl = server.baseUrl() + fedserver::kGameTimePath;
}
