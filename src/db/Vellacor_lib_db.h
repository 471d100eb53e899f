#pragma once
// Opening the local database and the probes that tell which optional tables and columns the database of the
// current season has.
#include <QString>

namespace Vellacor_lib {

// The database files in the program folder: the games and everything else, and the player master table.
extern const QString DatabaseFileName;       // "Vellacor.db"
extern const QString PlayerDatabaseFileName; // "Spieler.db"

// tbFoul holds codes of the new foul catalogue (Nr 100 or more). Set by OpenDB.
extern bool NewFoulCodesPresent;

// Opens "Vellacor.db" in the program folder through DB(), attaches "Spieler.db" beside it as the schema
// "spieler" (so that tbSpieler is reached unqualified), and sets NewFoulCodesPresent. Traps every error:
// writes "Vellacor_lib: OpenDB" to the log and goes on; a database that cannot be opened shows when reads
// fail.
void OpenDB();

// The probes ask the open database each time and pass their errors to the caller.
bool HasRealTimeColumn();     // tbSpiel has MitRealzeitErfassung
bool HasForeignerTypeTable(); // tbAuslandTyp exists
bool HasRevokedGoalTable();   // tbTorAberkannt exists
bool HasActionTypeTable();    // tbAktionsTyp exists
bool HasNewFoulCodes();       // tbFoul has a row with Nr >= 100

} // namespace Vellacor_lib
