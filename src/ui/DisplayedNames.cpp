/*
 * Every reader passes its stored name through Name, so single team captions and the paired "home -
 * guest" text share one PrintedLine rule.
 */
#include "ui/DisplayedNames.h"

#include "core/BoxText.h"
#include "model/cMatch.h"
#include "model/cTeam.h"

namespace Displayed {

QString Name(const QString& stored) {
    return PrintedLine(stored);
}

QString TeamName(const cMatch& match, Side side) {
    return Name(side == Side::Home ? match.HeimName() : match.GastName());
}

QString TeamName(const cTeam& team) {
    return Name(team.Name());
}

QString Teams(const cMatch& match) {
    return TeamName(match, Side::Home) + QStringLiteral(" - ") + TeamName(match, Side::Guest);
}

} // namespace Displayed
