#pragma once
// The rule module's own state: what LoadData finds out about the player under check, read by every rule, and
// the small helpers that the rule files share. Not for use outside the rule module.
#include "core/cLogFile.h"
#include "model/cTeam.h"
#include "rules/cPlayercard.h"

#include <QDateTime>
#include <QString>
#include <exception>
#include <initializer_list>
#include <memory>

class cPlayer;
class cPlayerCounter;
class cPlayers;

namespace Reglement_lib {

struct RuleState {
    // Set from outside (SetPlayers / ResetPlayerCounter), kept by LoadData.
    std::shared_ptr<cPlayers> PlayerList;
    std::shared_ptr<cPlayerCounter> PlayerCounter;

    // Kept by the check: the mode of the last check, whether the leagues of the game and its teams differ,
    // and whether the senior rule saw a senior game.
    qint16 RuleCheckMode = 0;
    bool LeaguesDiffer = false;
    bool SeniorGame = false;

    // Filled by LoadData for the player under check. The player and his cards are the objects of the rule
    // player list; a null one reads as an empty one.
    bool TeamSet = false;
    bool TeamIsHome = false;
    std::shared_ptr<cPlayer> Player;
    std::shared_ptr<cPlayercard> ActualCard;
    std::shared_ptr<cPlayercard> SecondCard;
    bool HasSecondCard = false;
    bool ActualCardIsA = false;
    qint32 QualificationA = 0;
    qint32 QualificationB = 0;
    bool PlayerIsGiant = false;
    bool PlayerIsOverAge = false;
    bool PlayerIsLateBorn = false;
    bool PlayerIsTemporary = false;
    qint16 ForeignerQuota = 0;
    qint16 MaxOverAge = 0;

    // Empties what LoadData fills.
    void ResetPlayerState();
};

RuleState& State();

// The state's objects; an empty one when there is none. The team is the home or guest team of the open
// game (never a stale reference when the teams are replaced).
const cTeam& RuleTeam();
cPlayer& RulePlayer();
const cPlayercard& ActualCard();
const cPlayercard& SecondCard();

// ---- shared helpers ----

bool OneOf(qint32 n, std::initializer_list<qint32> values);
bool IsFemale(const cPlayer& player);
bool IsGoalie(const cPlayer& player);
// MinJahrgang / MaxJahrgang of a category of the category list.
qint16 MinJahrgang(qint32 nKategorie);
qint16 MaxJahrgang(qint32 nKategorie);
// Midnight of the day and month in the current season's year ("01.02." of season 2025: 1 February 2025).
QDateTime SeasonDate(int day, int month);
// The game starts later than 1 February 00:00 of the current season's year.
bool IsAfterFirstFebruary();
// The game starts on or before 1 January 00:00 of the current season's year.
bool IsFirstHalfOfSeason();
// Runs a procedure that traps its errors: an error is logged with the line given and the procedure gives the
// result as far as it had reached it (the default value unless the body had set it).
template <class T, class Body> T TrappedAs(const QString& logLine, Body body) {
    T result{};
    try {
        body(result);
    } catch (const std::exception& e) {
        LogWrite(logLine, e);
    }
    return result;
}
// The same for a rule, whose log line is "Reglement_Lib: " and its name.
template <class T, class Body> T Trapped(const char* procedure, Body body) {
    return TrappedAs<T>(QStringLiteral("Reglement_Lib: ") + QLatin1String(procedure), body);
}

} // namespace Reglement_lib
