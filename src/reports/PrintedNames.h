#pragma once
// The one place where the printouts read a stored text of one line: a team's, a player's, an official's or a
// coach's name, the venue, the names typed in for the scorer and the timekeeper. Each comes as paper prints
// it (PrintedLine: on one line, without blanks at either end) before a printout cuts, counts or joins it, so
// that a name stored with a line break, a tab or a control character prints as the same name stored clean.
// What is stored stays as it is: the window and the upload read it unchanged.
#include <QString>

class cMatch;
class cPlayer;
class cTeam;

namespace Printed {

// A stored name as it prints; the readers below all read through it.
QString Name(const QString& stored);

// The side's team name.
QString TeamName(const cMatch& match, bool home);
QString TeamName(const cTeam& team);
// The side's name cut for a narrow box (the match's short names: 20 characters and "..", "..." for the
// guests).
QString TeamShortName(const cMatch& match, bool home);
// "Heim - Gast".
QString Teams(const cMatch& match);
// The venue.
QString Venue(const cMatch& match);
// The names typed in for the scorer and the timekeeper.
QString ScorerName(const cMatch& match);
QString TimekeeperName(const cMatch& match);

// A player's surname and first name, and both joined by the separator.
QString Surname(const cPlayer& player);
QString FirstName(const cPlayer& player);
QString PlayerName(const cPlayer& player, const QString& separator);

// A person of a list (an official, a coach): surname, a blank, first name.
QString PersonName(const QString& surname, const QString& firstName);
template <class Person> QString PersonName(const Person& person) {
    return PersonName(person.Nachname, person.Vorname);
}

} // namespace Printed
