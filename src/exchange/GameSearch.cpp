/*
 * Builds the SQL texts of the game search and runs no query itself. SearchSql relies on
 * GameTypesOfGroup to turn a group number above 500 into a list of game types. The league and team
 * lists take their name column from the shared LanguageSuffix, so that suffix must be set before
 * the texts are built.
 */
#include "exchange/GameSearch.h"

#include "core/Localisation.h"
#include "core/VbHelpers.h"
#include "db/Vellacor_lib_sql.h"

#include <QDateTime>

namespace GameSearch {

QString GameTypesOfGroup(qint32 league) {
    // Only these four group numbers map to types. For example, 900 becomes "9,2,4", which
    // SearchSql puts into an IN list, while 650 returns empty and adds no condition.
    switch (league) {
    case 600:
        return QStringLiteral("11");
    case 750:
        return QStringLiteral("10");
    case 800:
        return QStringLiteral("8");
    case 900:
        return QStringLiteral("9,2,4");
    default:
        return QString();
    }
}

QString LeagueListSql() {
    return QStringLiteral(
               "SELECT DISTINCT tbLiga.Nr,tbLiga.Name%1,tbLiga.SortOrder FROM tbLiga INNER JOIN tbSpiel "
               "ON tbLiga.Nr = tbSpiel.Liga ORDER BY tbLiga.SortOrder;")
        .arg(LanguageSuffix);
}

QString TeamListSql(const QString& leagueText, bool virtualMode) {
    // Each half of the union joins the team through one tbSpiel column, Heim or Gast. A team
    // therefore appears once for its home games and once for its away games, and UNION then
    // removes duplicate rows.
    auto part = [&](const char* side) {
        return QStringLiteral(
                   "SELECT tbTeam.Nr,tbTeam.Name,tbLiga.Nr AS LigaNr,tbLiga.Name%1 AS LigaName,"
                   "tbLiga.SortOrder FROM tbLiga INNER JOIN (tbTeam INNER JOIN tbSpiel ON tbTeam.Nr = "
                   "tbSpiel.%2) ON tbLiga.Nr = tbSpiel.Liga")
            .arg(LanguageSuffix, QLatin1String(side));
    };
    QString home = part("Heim");
    QString guest = part("Gast");
    const double league = Vb::Val(leagueText.trimmed());
    // The league limit applies only to a value strictly between 0 and 500; 0, 500 and anything
    // above leave the list unfiltered, and the virtual mode never filters.
    if (!virtualMode && league > 0 && league < 500) {
        // The number as a number, whatever else the text holds.
        const QString where = QStringLiteral(" WHERE tbSpiel.Liga = %1").arg(Vb::CLng(league));
        home += where;
        guest += where;
    }
    // The ORDER BY after the union sorts the combined rows by the column names of the first
    // SELECT.
    return home + QStringLiteral(" UNION ") + guest + QStringLiteral(" ORDER BY Name,SortOrder");
}

QString SearchSql(const Criteria& criteria) {
    QString sql = QStringLiteral(
        "SELECT tbSpiel.*, tbTeam_1.Name as GastTeam, tbTeam.Name as HeimTeam, tbLiga.Nr AS LigaNr FROM "
        "((tbTeam "
        "INNER JOIN tbSpiel ON tbTeam.Nr = tbSpiel.Heim) INNER JOIN tbTeam AS tbTeam_1 ON tbSpiel.Gast = "
        "tbTeam_1.Nr) INNER JOIN tbLiga ON tbSpiel.Liga = tbLiga.Nr ");
    // The mode condition always comes first, so every later part can begin with AND.
    sql += criteria.virtualMode ? QStringLiteral(" WHERE (tbLiga.Nr BETWEEN 70 AND 79)")
                                : QStringLiteral(" WHERE (tbLiga.Nr NOT BETWEEN 70 AND 79)");
    if (criteria.league) {
        const qint16 league = Vb::CInt(*criteria.league);
        // A value of 500 or below is matched as a league number. Above 500 it is a group, filtered
        // by game type; a group without types adds no condition, so the search then covers all
        // leagues of the mode.
        if (league <= 500) {
            sql += QStringLiteral(" AND tbLiga.Nr = %1").arg(league);
        } else {
            const QString types = GameTypesOfGroup(league);
            if (!types.isEmpty())
                sql += QStringLiteral(" AND tbSpiel.Typ IN(%1)").arg(types);
        }
    }
    if (criteria.team) {
        const qint32 team = Vb::CLng(*criteria.team);
        // The same %1 fills both places, so the team matches as home or as guest.
        sql += QStringLiteral(" AND (tbTeam.Nr = %1 OR tbTeam_1.Nr = %1)").arg(team);
    }
    if (criteria.day) {
        // The whole day: from its midnight up to, not including, the next one.
        const QString from = Vellacor_lib::sDateSQL(QDateTime(*criteria.day, QTime(0, 0)));
        // Taking the next midnight as an exclusive upper bound also catches games that start in
        // the last second of the day.
        const QString to = Vellacor_lib::sDateSQL(QDateTime(criteria.day->addDays(1), QTime(0, 0)));
        sql += QStringLiteral(" AND tbSpiel.Anfang >= %1 AND tbSpiel.Anfang < %2").arg(from, to);
    }
    return sql + QStringLiteral(" ORDER BY tbSpiel.Leitzahl;");
}

std::optional<QDate> DayOfText(const QString& text) {
    // Parsing is strict: a text that fits the pattern but names no real day, such as day 31 of a
    // 30-day month, gives an invalid date and so none.
    const QDate day = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (!day.isValid())
        return std::nullopt;
    return day;
}

} // namespace GameSearch
