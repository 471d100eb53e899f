#pragma once
// What the local player editor does in the database, apart from its window: temporary licence numbers of
// this installation's club, linking an existing licence to a roster, and temporary player cards.
#include <QString>
#include <optional>

namespace LocalPlayers {

// Licence numbers from this one on belong to players created locally.
constexpr qint32 FirstLocalLicence = 999000000;
// A jersey number the editor accepts (an empty cell stands for 0).
constexpr qint32 HighestJersey = 999;

// The club code as exactly three digits: padded with zeros, of a longer number the last three digits.
QString ClubDigits(qint32 clubCode);
// The next free temporary licence number of the club ("999", the club digits, the running number after the
// highest one taken). Nullopt when the last running number (999) is taken. A failing query throws VbError.
std::optional<qint32> NextTemporaryLicence(qint32 clubCode);
// Puts the player on the team's roster once (an earlier roster row of his for that team is replaced), as one
// transaction; false (after the database's message) when it could not be written.
bool LinkPlayer(qint32 team, qint32 licence, qint32 jersey);
// Writes the temporary card (type 2) of a local player who has no card row at all; false when he has one
// or it could not be written.
bool WriteTemporaryCard(qint32 licence, qint16 season, qint32 club);
// Country and foreigner type of a new local player: a foreigner gets no country and the foreigner type, so
// that the foreigner test counts him as one; any other player the domestic country and type.
void NewPlayerOrigin(bool foreigner, qint16& land, qint16& auslandTyp);
// The whole number of a cell's text; nullopt for anything else.
std::optional<qint64> WholeNumber(const QString& text);

} // namespace LocalPlayers
