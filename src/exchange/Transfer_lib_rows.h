#pragma once
// The texts of the upload page read from the stored match (CurrentMatch().Nr()): the match field, the goal,
// penalty and goalie-change rows, each side's shots on goal, penalty shots and protest, the game times, each
// side's line-up and absentees, the players created locally and the eligibility results.
//
// Rows are read in the order they were stored (rowid). Free texts of "$"-separated rows lose their "$" (a new
// player's names also their ";") in the sent copy only, with one log line when any was removed.
//
// Builders of fields give HTML (their data escaped with HtmlEscape); the side texts of GetSoGText,
// GetPenaltyShotText and GetProtestText are plain values that the page escapes where it puts them.
//
// GetMatchText, GetGoalText, GetPenaltyText, GetGoalieText, GetPlayerText, GetPlayerMarkText and GetNewPlayer
// trap their errors (log line "Transfer_lib: <name>", result ""); the others pass them to the caller.
#include <QString>

namespace Transfer_lib {

// "Spiel.rtt" with the match's 38 values, each followed by "$".
QString GetMatchText();
// "Tore.rtt" once per valid goal (revoked False) or per revoked goal (field names "txtTorAberkannt…"; ""
// without the table tbTorAberkannt). For valid goals the per-period score line goes to scoreLine ("-:-" when
// the goals cannot be read).
QString GetGoalText(bool revoked, QString* scoreLine = nullptr);
// "Strafen.rtt" once per penalty.
QString GetPenaltyText();
// "Goalie.rtt" with every goalie change; the template with an empty value without changes.
QString GetGoalieText();
// The side's shots-on-goal rows with a Total above 0.
QString GetSoGText(bool home);
// The side's penalty shots.
QString GetPenaltyShotText(bool home);
// The side's first protest.
QString GetProtestText(bool home);
// The hidden input "txtSpielZeit" with every game-time entry, then one more CR LF.
QString GetGameTimeText();

// "spieler.rtt" as "txtSpieler1" (home) or "txtSpieler2" with the side's line-up.
QString GetPlayerText(bool home);
// The hidden input "txtSpielerAbsenz1" or "…2" with the side's absent players; "" when the side has none.
QString GetPlayerMarkText(bool home);
// "NeueSpieler.rtt" with every temporary player of the local database, once per card.
QString GetNewPlayer();
// The hidden input "txtSpielerberechtigung" with the match's eligibility results, then one more CR LF.
QString GetEligibilityText();

} // namespace Transfer_lib
