#pragma once
// A program folder with the small demo season open and the stand-in server generating the season's download
// from the same seed, for the tests of the download with and without its dialog.
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/Vellacor_lib_general.h"
#include "db/DbTestHome.h"
#include "db/Vellacor_lib_db.h"
#include "exchange/DatabaseDownload.h"
#include "fedserver/FedServer.h"
#include "model/cMatch.h"

#include <QCryptographicHash>
#include <QDir>

inline const QDateTime DownloadMoment(QDate(2024, 9, 14), QTime(10, 0));
inline constexpr quint64 DownloadSeed = 4711;

// Starts the server with the demo's seed and reference time and points the program at it; false when the
// server cannot start. The previous server address goes to `old`.
inline bool StartDownloadServer(fedserver::FedServer& server, QString& old) {
    if (!server.start(0))
        return false;
    fedserver::FedServerConfig c = server.config();
    c.databaseDownload.seed = qint64(DownloadSeed);
    c.databaseDownload.now = DownloadMoment.toString(Qt::ISODate);
    server.setConfig(c);
    old = Vellacor_lib::VellacorDomain;
    Vellacor_lib::VellacorDomain = server.baseUrl();
    return true;
}

// Writes the small demo season into the folder.
inline void BuildDownloadDemo(const QString& folder) {
    BuildDemo(folder, DemoGen::Options{DemoGen::Size::Small, DownloadSeed, DownloadMoment, FullSchema()});
}

class DownloadServerFixture : public DbTestHome {
protected:
    using Request = DatabaseDownload::Request;
    using Outcome = DatabaseDownload::Outcome;
    using DatabaseScenario = fedserver::DatabaseScenario;

    void SetUp() override {
        DbTestHome::SetUp();
        TestClock::set(DownloadMoment);
        ASSERT_TRUE(StartDownloadServer(server, m_oldDomain));
        BuildDownloadDemo(home());
        Vellacor_lib::OpenDB();
        ASSERT_TRUE(Vellacor_lib::DatabaseUsable());
        // Far above what a busy machine needs for the stand-in's generated archives.
        download.StallSeconds = 60;
        download.TotalSeconds = 120;
    }
    void TearDown() override {
        ResetCurrentMatch();
        Vellacor_lib::CloseDatabase();
        Vellacor_lib::VellacorDomain = m_oldDomain;
        server.stop();
        DbTestHome::TearDown();
    }

    void scenario(DatabaseScenario players, DatabaseScenario games, const QString& file = QString(),
                  int delayMs = 60000) {
        fedserver::FedServerConfig c = server.config();
        c.databaseDownload.players = players;
        c.databaseDownload.games = games;
        c.databaseDownload.file = file;
        c.databaseDownload.delayMs = delayMs;
        server.setConfig(c);
    }
    // The whole season of the demo.
    static Request season() {
        Request r;
        r.from = DownloadMoment.date().addMonths(-6);
        r.to = DownloadMoment.date().addMonths(6);
        r.allClasses = true;
        return r;
    }
    QByteArray hash(const QString& file) const {
        return QCryptographicHash::hash(readBytes(file), QCryptographicHash::Sha256);
    }
    QStringList archived() const {
        return QDir(path(QStringLiteral("Archiv"))).entryList(QDir::Files, QDir::Name);
    }
    QStringList log() const { return logLines(); }

    fedserver::FedServer server;
    DatabaseDownload::cDatabaseDownload download;

private:
    QString m_oldDomain;
};
