#pragma once
// Questions about the games of the local database: a game's local number from its code, whether a code may
// be opened in the current mode, a game's league name, and whether the eligibility results computed from the
// local data can be trusted. Each reads with one query, releases its result set and logs an error under its
// own name instead of passing it on.
#include <QString>

namespace Vellacor_lib {

// tbSpiel.Nr of the game with the code (the lowest Nr when several games bear it); -1 when no game has it,
// 0 after an error.
qint32 GetMatchNr(const QString& code);
// True when the code may not be opened in the current mode: in the virtual mode no game with the code lies in
// the virtual leagues 70 to 79, outside it none lies outside them. False for an empty code and after an
// error.
bool CheckVirtualGame(const QString& code);
// The league name of the game in the user's language; empty when there is none (or after an error).
QString GetGameLeague(qint32 gameNr);
// True when the local games cover several days (or countAllDays is set) and one of them is of type 1: the
// eligibility results cannot be trusted then, and a warning says so. False after an error unless already set.
bool IsProblemForPlayerPermissions(bool countAllDays);
// The eligibility results of the local data can be trusted: set at the main window's first paint and by the
// data download; the report upload withholds rule violations otherwise.
extern bool PlayerPermissionsReliable;


} // namespace Vellacor_lib
