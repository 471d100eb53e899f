#pragma once
// The score of each period of the open match as one short text, sent with the goals of the match report.
#include <QMap>
#include <QString>

namespace Vellacor_lib {

// "h:g" of each regular period reached (by the match status), joined by ","; after an overtime or a
// shoot-out also "," and the score of the last extra period with "[+K]", "[p]" or "[+K,p]" (K overtimes
// played, p a shoot-out). The maps give the goals per period number; a missing period counts 0. The latest
// goal time (mmss) marks a shoot-out when it is the game's end time.
QString GetPeriodResults(const QMap<int, int>& dHome, const QMap<int, int>& dGuest, qint16 nLatestGoal);

} // namespace Vellacor_lib
