/*
 * Builds a foul's display text, adding the bracketed minutes and the team-penalty mark only where
 * they add something.
 */
#include "events/cFoul.h"

QString cFoul::FullDescription() const {
    QString minutes = QString::number(mMinutes) + QLatin1Char('\'');
    if (mDescription.contains(minutes, Qt::CaseInsensitive))
        minutes.clear();
    const QString team = mTeamPenalty == 1 ? QStringLiteral("TP") : QString();
    if (minutes.isEmpty() && team.isEmpty())
        return mDescription;
    // The comma is added only when both parts are present, giving "(2')", "(TP)" or "(2', TP)".
    const QString separator = (!minutes.isEmpty() && !team.isEmpty()) ? QStringLiteral(", ") : QString();
    return mDescription + QStringLiteral(" (") + minutes + separator + team + QLatin1Char(')');
}
