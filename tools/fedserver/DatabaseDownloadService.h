#pragma once
// The stand-in's database download ("createmdb.asp"): zip archives of a generated demo season, or one of the
// misbehaving answers of the configuration's presets. The zip helpers also serve tests that build archives.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace fedserver {

class FedServer;

// A zip archive of the entries (name, bytes), deflated, in the order given.
QByteArray makeZip(const QList<QPair<QString, QByteArray>>& entries);
// The archive with the first entry's uncompressed size in its local header and its directory made smaller by
// `less` bytes (the data unchanged).
QByteArray understateZipSize(const QByteArray& zip, quint32 less);

void registerDatabaseDownload(FedServer& server);

} // namespace fedserver
