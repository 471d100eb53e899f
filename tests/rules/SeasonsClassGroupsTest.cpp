// Seasons, ages, the class groups and the two team maxima of the open game.
#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "rules/LicenceFixture.h"
#include "rules/Reglement_lib.h"

namespace {

class SeasonsClassGroupsTest : public LicenceFixture {};

} // namespace

// The season turns at midnight into 1 June: a moment up to 31 May 23:59:59 belongs to the season
// of its own year, and from 1 June 00:00 on to the next year's. So 2025-05-31 23:59:59 gives 2025,
// while 2025-06-01 00:00 already gives 2026.
TEST_F(SeasonsClassGroupsTest, TheCurrentSeasonTurnsOnTheFirstOfJune) {
    const struct {
        QDateTime now;
        qint16 season;
    } cases[] = {
        {QDateTime(QDate(2025, 1, 1), QTime(0, 0)), 2025},
        {QDateTime(QDate(2025, 5, 31), QTime(23, 59, 59)), 2025},
        {QDateTime(QDate(2025, 6, 1), QTime(0, 0)), 2026},
        {QDateTime(QDate(2025, 12, 31), QTime(12, 0)), 2026},
    };
    // The computer's date decides, not the game's.
    game({.klasse = 30, .anfang = QDateTime(QDate(2023, 2, 1), QTime(20, 0))});
    // Each case sets the test clock before the call. The game set above begins in February 2023,
    // whose season would be 2023, so the expected 2025 and 2026 can only come from the clock.
    for (const auto& c : cases) {
        TestClock::set(c.now);
        EXPECT_EQ(Reglement_lib::GetCurrentSeason(), c.season) << c.now.toString(Qt::ISODate).toStdString();
    }
}

// GetSeasonOfDate reads a QDate, a QDateTime or text that parses as a date: the stored "yyyy-MM-dd
// hh:mm:ss" form, a bare date, or the short date text of Vb::ShortDateText. For example, 15
// September 2024 lies after 1 June and so counts for 2025. Anything it cannot read as a valid date
// gives 0 rather than an error: plain text, an integer, an empty or null variant, or 30 February.
TEST_F(SeasonsClassGroupsTest, TheSeasonOfADate) {
    const struct {
        const char* label;
        QVariant value;
        qint16 season;
    } cases[] = {
        {"15 September", QDate(2024, 9, 15), 2025},
        {"15 March", QDate(2025, 3, 15), 2025},
        {"31 May, late", QDateTime(QDate(2025, 5, 31), QTime(23, 59)), 2025},
        {"1 June", QDateTime(QDate(2024, 6, 1), QTime(0, 0)), 2025},
        {"stored text", QStringLiteral("2024-06-01 00:00:00"), 2025},
        {"date text", QStringLiteral("2025-05-31"), 2025},
        {"short date text", Vb::ShortDateText(QDate(2024, 12, 24)), 2025},
        {"no date text", QStringLiteral("Saison"), 0},
        {"a number", 2024, 0},
        {"Empty", QVariant(), 0},
        {"Null", QVariant(QMetaType::fromType<QDateTime>()), 0},
        {"invalid date", QDate(2024, 2, 30), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Reglement_lib::GetSeasonOfDate(c.value), c.season) << c.label;
}

// GetAgeInSeason subtracts the birth year from the season of the clock's date. On 31 May 2025 the
// season is 2025, so 2025 - 2003 = 22; from 1 June the season is 2026 and the age is 23. A numeric
// string converts the same way, and a birth year equal to the season (2025 on 5 October 2024)
// gives 0.
TEST_F(SeasonsClassGroupsTest, TheAgeInTheCurrentSeason) {
    const struct {
        QDate today;
        QVariant jahrgang;
        qint16 age;
    } cases[] = {
        {QDate(2025, 5, 31), 2003, 22},
        {QDate(2025, 6, 1), 2003, 23},
        {QDate(2025, 6, 1), QStringLiteral("2003"), 23},
        {QDate(2024, 10, 5), 2025, 0},
    };
    for (const auto& c : cases) {
        TestClock::set(QDateTime(c.today, QTime(12, 0)));
        EXPECT_EQ(Reglement_lib::GetAgeInSeason(c.jahrgang), c.age) << c.today.toString().toStdString();
    }
    // Nothing traps: a birth year that is not a number is the caller's error.
    EXPECT_THROW(Reglement_lib::GetAgeInSeason(QVariant(QMetaType::fromType<int>())), VbError);
    // Text that is not a number throws VbError, as a null int does; the error reaches the caller
    // instead of becoming an age of 0.
    EXPECT_THROW(Reglement_lib::GetAgeInSeason(QStringLiteral("zwei")), VbError);
}

// Each class number is checked against all four group tests, and the groups overlap: 25 to 40 are
// both active-or-women and upper active. Gaps such as 0, 160, 240, 310, 340 and 380 belong to no
// group.
TEST_F(SeasonsClassGroupsTest, TheClassGroups) {
    // Senior, active or women's, upper active, junior.
    const struct {
        qint32 klasse;
        bool senior, activeOrWomen, upperActive, junior;
    } cases[] = {
        {0, false, false, false, false},   {10, false, false, true, false},
        {20, false, false, true, false},   {25, false, true, true, false},
        {30, false, true, true, false},    {40, false, true, true, false},
        {50, false, true, false, false},   {60, false, true, false, false},
        {100, true, false, false, false},  {110, true, false, false, false},
        {120, true, false, false, false},  {130, true, false, false, false},
        {140, true, false, false, false},  {150, true, false, false, false},
        {160, false, false, false, false}, {200, false, true, false, false},
        {210, false, true, false, false},  {220, false, true, false, false},
        {230, false, true, false, false},  {240, false, false, false, false},
        {300, false, false, false, true},  {305, false, false, false, true},
        {310, false, false, false, false}, {312, false, false, false, true},
        {325, false, false, false, true},  {330, false, false, false, true},
        {335, false, false, false, true},  {340, false, false, false, false},
        {345, false, false, false, true},  {347, false, false, false, true},
        {349, false, false, false, true},  {360, false, false, false, true},
        {365, false, false, false, true},  {370, false, false, false, true},
        {380, false, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Reglement_lib::IsSeniorClass(c.klasse), c.senior) << c.klasse;
        EXPECT_EQ(Reglement_lib::IsActiveOrWomenClass(c.klasse), c.activeOrWomen) << c.klasse;
        EXPECT_EQ(Reglement_lib::IsUpperActiveClass(c.klasse), c.upperActive) << c.klasse;
        EXPECT_EQ(Reglement_lib::IsJuniorClass(c.klasse), c.junior) << c.klasse;
    }
}

// GetMaxWomenBLicence reads the class of the current game: 200 and 210 allow 5, 220 and 230 allow
// 7, and any other class, 0 included, gives 99.
TEST_F(SeasonsClassGroupsTest, TheMostWomenOnABCard) {
    const struct {
        int klasse;
        qint16 most;
    } cases[] = {{200, 5}, {210, 5}, {220, 7}, {230, 7}, {10, 99}, {240, 99}, {0, 99}};
    for (const auto& c : cases) {
        game({.klasse = c.klasse});
        EXPECT_EQ(Reglement_lib::GetMaxWomenBLicence(), c.most) << c.klasse;
    }
}

// GetMaxOverAge depends on the game's class and on the home and guest team classes. Class 300
// allows 4 while both sides are in 300, or both in 330, and drops to 2 once one side is in 305.
// Class 325 drops to 2 with one side in 330 but keeps 4 with both in 305. Class 345 gives 3, and
// 360, 305 and 10 give 2.
TEST_F(SeasonsClassGroupsTest, TheMostOverAgePlayers) {
    const struct {
        int klasse, heim, gast;
        qint16 most;
    } cases[] = {
        {345, 345, 345, 3}, {300, 300, 300, 4}, {300, 300, 305, 2}, {300, 305, 300, 2},
        {300, 330, 330, 4}, {325, 325, 325, 4}, {325, 330, 325, 2}, {325, 325, 330, 2},
        {325, 305, 305, 4}, {360, 360, 360, 2}, {305, 305, 305, 2}, {10, 10, 10, 2},
    };
    for (const auto& c : cases) {
        game({.klasse = c.klasse, .heimKlasse = c.heim, .gastKlasse = c.gast});
        EXPECT_EQ(Reglement_lib::GetMaxOverAge(), c.most) << c.klasse << " " << c.heim << " " << c.gast;
    }
}
