/*
 * Serves the federation server's database download endpoint. A demo season is generated once per
 * seed, size and moment and kept in a temporary folder for later requests. A request with
 * StartSpieler gets the players database; any other gets the games database cut down to the asked
 * days and class. Each of these is zipped in memory. Depending on the configured scenario, the
 * reply is instead a malformed or unusual archive, an error page, a delayed reply, a stalling
 * reply or a configured file. All requests share one GeneratedSeason, guarded by its mutex.
 */
#include "fedserver/DatabaseDownloadService.h"

#include "core/Seams.h"
#include "demogen/DemoGen.h"
#include "fedserver/FedEndpoints.h"
#include "fedserver/FedServer.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <zip.h>

namespace fedserver {

namespace {

// The tables whose rows belong to a game (column Spiel).
const char* const kGameTables[] = {"tbSpiel_Spieler",
                                   "tbSpiel_Spieler_Absenz",
                                   "tbSpiel_Spieler_Berechtigung",
                                   "tbTor",
                                   "tbTorAberkannt",
                                   "tbGoalie",
                                   "tbStrafe",
                                   "tbSoG",
                                   "tbPenalty",
                                   "tbSpielProtest",
                                   "tbSpielZeit"};

// The generated season, made once per configuration and kept while the server runs.
struct GeneratedSeason {
    // Held by the caller for the whole of get() and the reading of the files, so that no request
    // reads a folder while another replaces it.
    std::mutex mutex;
    QString key;
    std::unique_ptr<QTemporaryDir> folder;

    // The folder holding "Vellacor.db" and "Spieler.db" for the configuration; empty on failure.
    QString get(const DatabaseDownloadConfig& config) {
        // Any change of seed, size or moment in the configuration gives a different key, which
        // makes the next request build a new season.
        const QString wanted =
            QStringLiteral("%1|%2|%3").arg(config.seed).arg(config.seasonSize).arg(config.now);
        if (folder && key == wanted)
            return folder->path();
        // Replacing the pointer destroys the previous QTemporaryDir, which removes the old
        // season's files.
        folder = std::make_unique<QTemporaryDir>();
        key = wanted;
        DemoGen::Options options;
        options.size = config.seasonSize ? DemoGen::Size::Season : DemoGen::Size::Small;
        options.seed = quint64(config.seed);
        options.now = config.now.isEmpty() ? Now() : QDateTime::fromString(config.now, Qt::ISODate);
        try {
            DemoGen::Generate(folder->path(), options);
        } catch (...) {
            // With no folder kept, the next request tries the generation again instead of reusing
            // a failed one.
            folder.reset();
            return QString();
        }
        return folder->path();
    }
};

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool exec(sqlite3* db, const QString& sql) {
    return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The games database limited to the days FROM to TO ("dd.MM.yyyy") and the class, when given.
QByteArray limitedGames(const QString& source, const FedRequest& request) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Vellacor.db"));
    // The generated file is copied, so deleting games here never changes the season kept for later
    // requests.
    if (!QFile::copy(source, path))
        return QByteArray();
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return QByteArray();
    }
    const QDate from =
        QDate::fromString(request.queryValue(QStringLiteral("FROM")), QStringLiteral("dd.MM.yyyy"));
    const QDate to =
        QDate::fromString(request.queryValue(QStringLiteral("TO")), QStringLiteral("dd.MM.yyyy"));
    // A missing or unreadable FROM or TO leaves that side unlimited. The date is compared as text
    // "yyyy-MM-dd" with the first ten characters of Anfang.
    if (from.isValid())
        exec(db, QStringLiteral("DELETE FROM tbSpiel WHERE substr(Anfang, 1, 10) < '%1'")
                     .arg(from.toString(Qt::ISODate)));
    if (to.isValid())
        exec(db, QStringLiteral("DELETE FROM tbSpiel WHERE substr(Anfang, 1, 10) > '%1'")
                     .arg(to.toString(Qt::ISODate)));
    if (request.hasQueryKey(QStringLiteral("Klasse")))
        exec(db, QStringLiteral(
                     "DELETE FROM tbSpiel WHERE Liga NOT IN (SELECT Nr FROM tbLiga WHERE KlasseNr = %1)")
                     .arg(request.queryValue(QStringLiteral("Klasse")).toLongLong()));
    // Once games are deleted, the rows of the per-game tables that point to them are removed as
    // well.
    for (const char* table : kGameTables)
        exec(db, QStringLiteral("DELETE FROM %1 WHERE Spiel NOT IN (SELECT Nr FROM tbSpiel)")
                     .arg(QLatin1String(table)));
    // VACUUM shrinks the file, so the smaller set of games also gives a smaller download.
    exec(db, QStringLiteral("VACUUM"));
    sqlite3_close(db);
    return readFile(path);
}

FedReply zipReply(const QByteArray& zip) {
    FedReply reply;
    reply.contentType = QByteArrayLiteral("application/zip");
    reply.body = zip;
    return reply;
}

FedReply databaseReply(const DatabaseDownloadConfig& config, const FedServerConfig& serverConfig,
                       GeneratedSeason& season, const FedRequest& request) {
    // Only the presence of the StartSpieler key matters, not its value.
    const bool players = request.hasQueryKey(QStringLiteral("StartSpieler"));
    const DatabaseScenario scenario = players ? config.players : config.games;
    const auto generated = [&]() -> QByteArray {
        // Generation and reading happen under the lock, so concurrent requests wait for one season
        // instead of each building their own.
        const std::lock_guard<std::mutex> lock(season.mutex);
        const QString folder = season.get(config);
        if (folder.isEmpty())
            return QByteArray();
        if (players)
            return makeZip({{QStringLiteral("Spieler.db"),
                             readFile(QDir(folder).filePath(QStringLiteral("Spieler.db")))}});
        return makeZip({{QStringLiteral("Vellacor.db"),
                         limitedGames(QDir(folder).filePath(QStringLiteral("Vellacor.db")), request)}});
    };
    // Bytes that do not compress, so that every archive below is larger than a reply without a database.
    QByteArray someDatabase = QByteArray("SQLite format 3\0", 16);
    // The fixed seed 7 makes these 16 + 4000 = 4016 bytes the same on every request.
    QRandomGenerator noise(7);
    for (int i = 0; i < 4000; ++i)
        someDatabase.append(char(noise.bounded(256)));
    switch (scenario) {
    case DatabaseScenario::Generated:
        return zipReply(generated());
    case DatabaseScenario::ServerError: {
        FedReply reply;
        reply.status = 500;
        reply.contentType = QByteArrayLiteral("text/html");
        reply.body =
            QByteArrayLiteral("<html><head><title>500 Internal Server Error</title></head><body><p>") +
            QByteArray(1500, '-') + QByteArrayLiteral("</p></body></html>");
        return reply;
    }
    case DatabaseScenario::Body1001:
        // A body of 1001 bytes of 'x' with no zip signature at all.
        return zipReply(QByteArray(1001, 'x'));
    case DatabaseScenario::Body1002:
        // 1002 bytes that start with the zip local-header signature but hold no valid archive.
        return zipReply(QByteArray("PK\x03\x04", 4) + QByteArray(998, 'x'));
    case DatabaseScenario::NotZip: {
        FedReply reply;
        reply.contentType = QByteArrayLiteral("text/html");
        // The two tags add 12 + 14 = 26 bytes, so the body is exactly 5000 bytes.
        reply.body = QByteArrayLiteral("<html><body>") + QByteArray(5000 - 26, '.') +
                     QByteArrayLiteral("</body></html>");
        return reply;
    }
    case DatabaseScenario::ParentPath:
        // The only entry's name steps into the parent directory.
        return zipReply(makeZip({{QStringLiteral("../x.db"), someDatabase}}));
    case DatabaseScenario::AbsolutePath:
        return zipReply(makeZip({{QStringLiteral("/tmp/x.db"), someDatabase}}));
    case DatabaseScenario::TwoEntries:
        return zipReply(
            makeZip({{QStringLiteral("a.db"), someDatabase}, {QStringLiteral("b.db"), someDatabase}}));
    case DatabaseScenario::UnderstatedSize:
        // The first entry's sizes are lowered by 1000 bytes in the local header and in the central
        // directory, while its data is left as it is.
        return zipReply(understateZipSize(generated(), 1000));
    case DatabaseScenario::Truncated: {
        const QByteArray zip = generated();
        // Only the first half of the archive is sent, for example 3000 of 6000 bytes.
        return zipReply(zip.left(zip.size() / 2));
    }
    case DatabaseScenario::File: {
        // The configured file is resolved against the server configuration and stored under its
        // own file name; an unreadable file becomes an empty entry.
        const QString path = serverConfig.resolve(config.file);
        return zipReply(makeZip({{QFileInfo(path).fileName(), readFile(path)}}));
    }
    case DatabaseScenario::Delay: {
        FedReply reply = zipReply(generated());
        reply.delayMs = config.delayMs;
        return reply;
    }
    case DatabaseScenario::Stall: {
        // The body is empty. The fault fields ask for 1 << 20 = 1,048,576 generated bytes, with a
        // stall of kStallMs after the first 64.
        FedReply reply = zipReply(QByteArray());
        reply.fault.generatedBytes = qint64(1) << 20;
        reply.fault.stallAfterBytes = 64;
        reply.fault.stallMs = kStallMs;
        return reply;
    }
    }
    // Reached only for a scenario value that no case above handles.
    return FedReply::notFound();
}

} // namespace

QByteArray makeZip(const QList<QPair<QString, QByteArray>>& entries) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("archive.zip"));
    int error = 0;
    // The archive is built in a temporary file and read back; any libzip failure gives an empty
    // result.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return QByteArray();
    for (const auto& [name, bytes] : entries) {
        // libzip reads the data when the archive is closed; the buffer is copied so that it outlives this
        // loop.
        void* copy = malloc(size_t(bytes.size()) + 1);
        memcpy(copy, bytes.constData(), size_t(bytes.size()));
        // The last argument hands the copied buffer to libzip, which frees it along with the
        // source.
        zip_source_t* source = zip_source_buffer(archive, copy, zip_uint64_t(bytes.size()), 1);
        // Names are stored flagged as UTF-8, so names that are not ASCII keep their characters.
        if (!source || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return QByteArray();
        }
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return QByteArray();
    }
    return readFile(path);
}

QByteArray understateZipSize(const QByteArray& zip, quint32 less) {
    QByteArray out = zip;
    const auto patch = [&](qsizetype at) {
        if (at < 0 || at + 4 > out.size())
            return;
        const quint32 size = qFromLittleEndian<quint32>(out.constData() + at);
        // The size is read and written as a little-endian 32-bit value and never goes below zero:
        // 5000 with less 1000 becomes 4000, and 600 becomes 0.
        qToLittleEndian<quint32>(size > less ? size - less : 0, out.data() + at);
    };
    // The local header of the first entry (uncompressed size at offset 22) and its directory entry (at 24).
    if (out.startsWith(QByteArray("PK\x03\x04", 4)))
        patch(22);
    // Only the first central directory entry is changed.
    patch(out.indexOf(QByteArray("PK\x01\x02", 4)) + 24);
    return out;
}

void registerDatabaseDownload(FedServer& server) {
    auto season = std::make_shared<GeneratedSeason>();
    // The season is shared through the pointer, so it lives as long as the handler. The
    // configuration is read again on every request, so changes take effect on the next download.
    server.addHandler("GET", kDatabaseDownloadPath, [&server, season](const FedRequest& request) {
        const FedServerConfig config = server.config();
        return databaseReply(config.databaseDownload, config, *season, request);
    });
}

} // namespace fedserver
