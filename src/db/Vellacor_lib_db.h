#pragma once
// Opening the local database and the probes that tell which optional tables and columns the database of the
// current season has.
#include <QString>
#include <QStringList>

namespace Vellacor_lib {

// The database files in the program folder: the games and everything else, and the player master table.
extern const QString DatabaseFileName;       // "Vellacor.db"
extern const QString PlayerDatabaseFileName; // "Spieler.db"

// tbFoul holds codes of the new foul catalogue (Nr 100 or more). Set by OpenDB.
extern bool NewFoulCodesPresent;

// Why a database file cannot be used.
enum class DatabaseFault {
    None,
    Missing,      // there is no such file
    NotADatabase, // the file is no database at all
    Damaged,      // a database whose content is corrupt
    EmptyOrOld,   // a database without the program's tables
    Locked,       // another program holds the file locked
    Unreadable,   // any other failure to open it (no permission, …); the engine's text says why
    Mismatched,   // the games and player files come from different downloads (file: the games file, detail:
                  // the player file)
};

// What the last OpenDB found wrong with the database files: the fault, the file's full path, and the engine's
// text or the missing tables for the log.
struct DatabaseProblem {
    DatabaseFault fault = DatabaseFault::None;
    QString file;
    QString detail;

    // "Cannot open database '<file>': <reason> - <detail>", for the log.
    QString LogText() const;
    // For the user: the file and the reason ("Die Datenbank … fehlt."), and what to do (a data download, or
    // close the other program). Empty for no fault.
    QString ReasonText() const;
    QString RemedyText() const;
};
const DatabaseProblem& LastDatabaseProblem();

// Opens "Vellacor.db" in the program folder through DB(), attaches "Spieler.db" beside it as the schema
// "spieler" (so that tbSpieler is reached unqualified), and sets NewFoulCodesPresent. Either file missing, no
// database, damaged, without the program's tables, locked by another program or from another download than
// its partner (their pair stamps differ) leaves no database open: one
// message says which file, why and what to do, and one log line "Vellacor_lib: OpenDB" records it. Traps
// every error. A replacement of the files that the program did not finish is finished first.
void OpenDB();

// The tables that start-up and loading a game read whatever the season (tbSpieler of the player file aside):
// a database without one of them is empty, or older than the program.
const QStringList& RequiredTables();

// OpenDB's checks of a pair of files (the games database and the player database beside it), run on a slot of
// their own of the database object, which is closed again: the fault found, None when OpenDB would accept the
// pair. Shows nothing and logs nothing.
DatabaseProblem CheckDatabasePair(const QString& path, const QString& playerPath);

// Closes every database of the database object and releases it; the next use creates a fresh one.
void CloseDatabase();

// Whether a usable database is open (the default database of DB()). Without one, the readers of start-up and
// loading a game do nothing, since the user has been told.
bool DatabaseUsable();
// Tells once that an action needs a usable database: the log line "<procedure>: No usable database is open"
// with the problem found, and the message of the string-table text `lead` followed by the problem's text.
void ReportNoDatabase(const QString& procedure, int lead);

// The probes ask the open database each time and pass their errors to the caller. Without a usable database
// the database has none of the pieces: they answer false.
bool HasRealTimeColumn();     // tbSpiel has MitRealzeitErfassung
bool HasForeignerTypeTable(); // tbAuslandTyp exists
bool HasRevokedGoalTable();   // tbTorAberkannt exists
bool HasActionTypeTable();    // tbAktionsTyp exists
bool HasNewFoulCodes();       // tbFoul has a row with Nr >= 100

// The game-time log's table, created from the schema in a database of an older season that lacks it, so that
// the clock's entries are stored there. True when the table is there; a failure is logged and gives false.
bool EnsureGameTimeTable();

} // namespace Vellacor_lib
