/*
 * Derives seasons and ages from dates and birth years, and sorts class and category numbers into
 * groups with their per-class maxima. A season runs from June to May and is numbered by the year
 * it ends in. Ages and the current season follow the clock through Now(), not the date of the
 * game. The women's B-licence maximum and the over-age maximum are read from the current match's
 * class, and the over-age maximum also from the classes of both teams.
 */
#include "rules/Reglement_lib.h"

#include "core/Seams.h"
#include "core/VbHelpers.h"
#include "model/cMatch.h"
#include "model/cTeam.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <initializer_list>
#include <optional>

namespace Reglement_lib {

namespace {

// A date from June on belongs to the next year's season: 15 June 2024 gives 2025, while 31 May
// 2024 gives 2024.
qint16 SeasonOf(const QDate& d) {
    return static_cast<qint16>(d.year() + (d.month() > 5 ? 1 : 0));
}

// The date that a value stands for: a date or date-time, or a text in the stored form or the user's short
// date form.
std::optional<QDate> DateOf(const QVariant& v) {
    // Empty and null values have no date, so GetSeasonOfDate answers 0 for them.
    if (Vb::IsEmpty(v) || Vb::IsNull(v))
        return std::nullopt;
    QDate d;
    switch (v.typeId()) {
    case QMetaType::QDate:
        d = v.toDate();
        break;
    case QMetaType::QDateTime:
        d = v.toDateTime().date();
        break;
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        // The text forms are tried in turn (stored date-time, then ISO date, then the system's
        // short date form), and the first valid result wins.
        d = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd hh:mm:ss")).date();
        if (!d.isValid())
            d = QDate::fromString(s, Qt::ISODate);
        if (!d.isValid())
            d = QLocale::system().toDate(s, Vb::ShortDateFormat());
        break;
    }
    default:
        break;
    }
    // Text that fits no form, and any other value type, ends here invalid.
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

bool OneOf(qint32 n, std::initializer_list<qint32> values) {
    return std::find(values.begin(), values.end(), n) != values.end();
}

} // namespace

qint16 GetCurrentSeason() {
    const QDate today = Now().date();
    // This is the same June boundary as SeasonOf, but taken from the clock.
    return static_cast<qint16>(today.year() + (today.month() >= 6 ? 1 : 0));
}

qint16 GetSeasonOfDate(const QVariant& date) {
    const std::optional<QDate> d = DateOf(date);
    return d ? SeasonOf(*d) : 0;
}

// The age reached in the current season: birth year 2004 in season 2025 gives 21.
qint16 GetAgeInSeason(const QVariant& jahrgang) {
    return static_cast<qint16>(GetCurrentSeason() - Vb::CInt(jahrgang));
}

bool IsSeniorClass(qint32 nKlasse) {
    return OneOf(nKlasse, {100, 110, 120, 130, 140, 150});
}

bool IsActiveOrWomenClass(qint32 nKlasse) {
    return OneOf(nKlasse, {25, 30, 40, 50, 60, 200, 210, 220, 230});
}

bool IsUpperActiveClass(qint32 nKlasse) {
    return OneOf(nKlasse, {10, 20, 25, 30, 40});
}

bool IsJuniorClass(qint32 nKlasse) {
    return OneOf(nKlasse, {300, 305, 312, 325, 330, 335, 345, 347, 349, 360, 365, 370});
}

qint16 GetMaxWomenBLicence() {
    switch (CurrentMatch().Klasse()) {
    case 200:
    case 210:
        return 5;
    case 220:
    case 230:
        return 7;
    default:
        return 99;
    }
}

qint16 GetMaxOverAge() {
    const auto eitherTeamIn = [](qint16 klasse) {
        return HeimTeam().Klasse() == klasse || GastTeam().Klasse() == klasse;
    };
    switch (CurrentMatch().Klasse()) {
    case 345:
        return 3;
    case 300:
        // In a class 325 game where the guest team plays in class 330, the maximum is 2 instead of
        // 4.
        return eitherTeamIn(305) ? 2 : 4;
    case 325:
        return eitherTeamIn(330) ? 2 : 4;
    default:
        return 2;
    }
}

} // namespace Reglement_lib
