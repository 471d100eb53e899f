/*
 * Builds the period score text from the goal maps and CurrentMatch's status, regular periods and
 * overtimes.
 */
#include "model/Vellacor_lib_periodscores.h"

#include "model/Vellacor_lib_gametime.h"
#include "model/cMatch.h"

#include <algorithm>

namespace Vellacor_lib {

QString GetPeriodResults(const QMap<int, int>& dHome, const QMap<int, int>& dGuest, qint16 nLatestGoal) {
    const cMatch& m = CurrentMatch();
    const int status = m.Status();
    const int regular = m.RegulaerePerioden();
    const int overtimes = m.Overtimes();
    const bool shootout = status == 8 || status == 11 || IsGameEndTime(nLatestGoal);
    auto score = [&](int period) {
        return QStringLiteral("%1:%2").arg(dHome.value(period, 0)).arg(dGuest.value(period, 0));
    };

    // Status up to 2 shows one period, 3 or 4 two, 5 or more three, capped at the regular periods.
    int shown = 1;
    if (status > 2)
        shown = 2;
    if (status > 4)
        shown = 3;
    shown = std::min(shown, regular);
    QString text;
    for (int i = 1; i <= shown; ++i) {
        if (i > 1)
            text += QLatin1Char(',');
        text += score(i);
    }

    if (overtimes > 0 || shootout) {
        // With 3 regular periods and 2 overtimes the score of period 5 is added, e.g. ",1:0[+2]";
        // a shoot-out without overtime reads period 4.
        text += QLatin1Char(',') + score(regular + (overtimes > 0 ? overtimes : 1)) + QLatin1Char('[');
        if (overtimes > 0)
            text += QLatin1Char('+') + QString::number(overtimes);
        if (shootout)
            text += (overtimes > 0 ? QStringLiteral(",p") : QStringLiteral("p"));
        text += QLatin1Char(']');
    }
    return text;
}

} // namespace Vellacor_lib
