/*
 * Each reader takes the stored text from the match, team or player and passes it through Name, so
 * every printout gets PrintedLine's form. TeamShortName is the one exception: it returns the
 * match's short name without passing it through Name.
 */
#include "reports/PrintedNames.h"

#include "core/BoxText.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cTeam.h"

namespace Printed {

QString Name(const QString& stored) {
    return PrintedLine(stored);
}

QString TeamName(const cMatch& match, bool home) {
    // The side flag picks the home name when true and the guest name when false.
    return Name(home ? match.HeimName() : match.GastName());
}

QString TeamName(const cTeam& team) {
    return Name(team.Name());
}

QString TeamShortName(const cMatch& match, bool home) {
    // The match cuts the name as it prints.
    return home ? match.HeimKurzname() : match.GastKurzname();
}

QString Teams(const cMatch& match) {
    // Both names are cleaned before they are joined, so the " - " between them is never changed.
    return TeamName(match, true) + QStringLiteral(" - ") + TeamName(match, false);
}

QString Venue(const cMatch& match) {
    return Name(match.Stadion());
}

QString ScorerName(const cMatch& match) {
    return Name(match.PunktrichterName());
}

QString TimekeeperName(const cMatch& match) {
    return Name(match.ZeitnehmerName());
}

QString Surname(const cPlayer& player) {
    return Name(player.Name());
}

QString FirstName(const cPlayer& player) {
    return Name(player.Vorname());
}

QString PlayerName(const cPlayer& player, const QString& separator) {
    // The separator is inserted between the two cleaned parts exactly as it is passed in.
    return Surname(player) + separator + FirstName(player);
}

QString PersonName(const QString& surname, const QString& firstName) {
    // Surname and first name are cleaned one by one, and only then joined by a single blank.
    return Name(surname) + QLatin1Char(' ') + Name(firstName);
}

} // namespace Printed
