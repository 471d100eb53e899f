#pragma once
// The season's data download without a window: the two requests to the server, unpacking and converting the
// replies in a staging folder, verifying them (tables, rows, integrity, value types) while the working
// databases stay open, the question about local data that the new data lack, and the swap that archives the
// working files and puts the new ones in their place as one step (db/DatabaseSwap.h) under a common pair
// stamp. The download dialog drives it and shows its status texts.
#include "exchange/DatabaseImport.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class cInet;

namespace DatabaseDownload {

struct Request {
    QDate from;
    QDate to;
    qint32 classNr = 0;
    bool allClasses = false; // no "Klasse" in either request
};

// The two requests on the server base (with its trailing "/"), their queries percent-encoded.
QString PlayerRequestUrl(const QString& base, const Request& request, const QString& version);
QString GamesRequestUrl(const QString& base, const Request& request, const QString& version);

// Where the replies are unpacked and converted (inside the program folder, so that renames are atomic), and
// where the working files are kept.
QString StagingFolder();
QString ArchiveFolder();
// The generations of "Vellacor-…db" and "Spieler-…db" that the archive keeps.
inline constexpr int KeptGenerations = 20;
// A reply of this many bytes or fewer holds no database.
inline constexpr qint64 SmallReplyBytes = 1001;

// The tables a downloaded file must hold for the program to work with it.
QStringList RequiredSourceTables(DatabaseImport::DatabaseKind kind);

// The games of the working database that hold local data (a status above 0, or rows in the line-up,
// absentee, goal, revoked-goal, penalty, goalie, shot, penalty-shot, protest or game-time tables) that the
// new database lacks: the code missing there, or held with a lower status or fewer of those rows. Their codes
// in the working database's order. Throws VbError when either file cannot be read.
QStringList GamesWithUnsentData(const QString& workingDb, const QString& newDb);

// Removes the oldest "Vellacor-yyyyMMdd-HHmmss.db" and "Spieler-yyyyMMdd-HHmmss.db" files of the folder so
// that the newest `keep` of each name stay; nothing else in the folder is touched.
void PruneArchive(const QString& folder, int keep = KeptGenerations);

// The path names an existing file: false for a folder and for a path whose attributes cannot be read.
bool FileExists(const QString& sPath);

enum class Outcome {
    Done,       // both databases replaced: 5114 shown
    DonePartly, // a small reply: the other database replaced (or none), 5100 shown, the lists are reloaded
    Failed,     // nothing replaced: 5100 shown, the dialog stays open
    Stopped,    // the scorer chose no download (a held match that cannot be saved, or local data that the new
                // data lack): nothing shown more
};

class cDatabaseDownload {
public:
    // Bounds of each reply.
    qint64 MaxReplyBytes = qint64(256) << 20;
    int StallSeconds = 30;
    int TotalSeconds = 300;
    qint64 MaxEntryBytes = qint64(1) << 30;
    // The status text of each step as its string number (0: empty).
    std::function<void(int)> OnStatus;

    // Runs one download; shows the final message and returns what happened.
    Outcome Run(const Request& request);
    // An HTTP control (InetSpieler for the players, InetVellacor for the games) reported its error state
    // during the current download; false at the start of each.
    bool mbInetError = false;

private:
    // The state change of an HTTP control: its error state (reported when the request has ended) sets
    // mbInetError and writes the log line.
    void Inet_StateChanged(cInet& control, int state);
    void status(int res) const {
        if (OnStatus)
            OnStatus(res);
    }
};

// What follows a download that brought data: the player marks, categories, classes and code tables read
// again, and whether the eligibility results can be trusted (always for one day; for a range only when the
// permission check finds no problem).
void AfterDownload(const Request& request);

} // namespace DatabaseDownload
