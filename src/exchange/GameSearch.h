#pragma once
// The SQL texts of the game search: the leagues that have games, the teams of the games (optionally of one
// league), and the search for games by league or game-type group, team and day.
#include <QDate>
#include <QString>
#include <optional>

namespace GameSearch {

// What a search looks for. An unset part adds no condition. league and team are the codes of the chosen
// rows as their lists hold them; they must read as whole numbers (VbError 13 otherwise).
struct Criteria {
    bool virtualMode = false;
    std::optional<QString> league;
    std::optional<QString> team;
    std::optional<QDate> day;
};

// The game types that a league number above 500 stands for ("11", "9,2,4"); empty for 500 and below and for
// the numbers above 500 that stand for no group.
QString GameTypesOfGroup(qint32 league);

// The leagues with at least one game, in their sort order: Nr, the name column of the user's language and
// SortOrder.
QString LeagueListSql();
// The teams of the games, one row per team and league (Nr, Name, LigaNr, LigaName, SortOrder), ordered by
// name and league. Limited to the league of the number in leagueText only outside the virtual mode and for
// a number greater than 0 and less than 500.
QString TeamListSql(const QString& leagueText, bool virtualMode);
// The search for games, ordered by code. Throws VbError 13 when a code is not a number.
QString SearchSql(const Criteria& criteria);
// The day of a date box's text ("dd.mm.yyyy"); none when the text is no date (the mask's prompts, say).
std::optional<QDate> DayOfText(const QString& text);

} // namespace GameSearch
