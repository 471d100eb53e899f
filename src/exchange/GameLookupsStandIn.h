#pragma once
// The look-ups of games in the local database that loading a game needs: the local number of a game code,
// whether the code may be opened in the current mode, and the league name of a game.
#include <QString>
#include <QtGlobal>

namespace Vellacor_lib {

// tbSpiel.Nr of the code (the first by Nr), -1 when no game has it, 0 after an error.
qint32 GetMatchNr(const QString& sLeitzahl);
// True when the code has no game in the leagues allowed in the current mode (70 to 79 in the virtual mode,
// the others outside it); False for an empty code and after an error.
bool CheckVirtualGame(const QString& sLeitzahl);
// The league name of the game in the user's language; "" when there is none.
QString GetGameLeague(qint32 nNr);

} // namespace Vellacor_lib
