// Loading a game and leaving it keeps its stored start and end, whatever the hours: an evening game that
// ends at midnight or after it, an end at midnight of the start's day, an end days later, times with seconds.
// The rule that places a typed end on the start's day or the next applies to typing only.
#include "ui/main/StoredGameFixture.h"

namespace {

class AnyDayLoadKeepsTheEndTest : public StoredGameTest {};

struct StoredTimes {
    const char* what;
    QDateTime start;
    QDateTime end;
};

} // namespace

TEST_F(AnyDayLoadKeepsTheEndTest, StoredStartAndEndStayAsTheyAre) {
    const QDate day(2027, 1, 16);
    const StoredTimes cases[] = {
        {"21:30 to midnight of the next day", {day, QTime(21, 30)}, {day.addDays(1), QTime(0, 0)}},
        {"22:00 to 00:15 of the next day", {day, QTime(22, 0)}, {day.addDays(1), QTime(0, 15)}},
        {"an end at midnight of the start's own day", {day, QTime(19, 45)}, {day, QTime(0, 0)}},
        {"an end two days after the start", {day, QTime(20, 0)}, {day.addDays(2), QTime(1, 0)}},
        {"times with seconds", {day, QTime(19, 45, 30)}, {day, QTime(22, 10, 45)}},
    };
    const QList<qint32> games = openGames();
    ASSERT_GE(games.size(), qsizetype(std::size(cases)));
    QList<QStringList> before;
    for (size_t i = 0; i < std::size(cases); ++i) {
        exec(QStringLiteral("UPDATE tbSpiel SET Anfang = ?, Ende = ? WHERE Nr = ?"),
             {cases[i].start.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
              cases[i].end.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), games[int(i)]});
        before << gameRow(games[int(i)]);
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        loadGame(games[int(i)]);
        // The boxes show the stored hours; nothing of the match changed by showing them.
        EXPECT_EQ(form->mskZeit[0]->text(), cases[i].start.toString(QStringLiteral("HH:mm")));
        EXPECT_EQ(form->mskZeit[1]->text(), cases[i].end.toString(QStringLiteral("HH:mm")));
        EXPECT_EQ(CurrentMatch().Ende(), cases[i].end);
        EXPECT_EQ(CurrentMatch().Anfang(), cases[i].start);
        // Entering and leaving the time boxes changes nothing either.
        enter(form->mskZeit[0]);
        enter(form->mskZeit[1]);
        enter(form->txtZeitnehmer);
        EXPECT_EQ(CurrentMatch().Ende(), cases[i].end);
    }
    endProgram();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(gameRow(games[int(i)]), before[int(i)]) << cases[i].what;
}

TEST_F(AnyDayLoadKeepsTheEndTest, ATypedEndIsPlacedOnTheStartsDayOrTheNext) {
    const qint32 nr = openGames().value(0);
    const QDate day(2027, 1, 16);
    exec(QStringLiteral("UPDATE tbSpiel SET Anfang = ?, Ende = ? WHERE Nr = ?"),
         {QStringLiteral("2027-01-16 21:30:00"), QStringLiteral("2027-01-17 00:00:00"), nr});
    loadGame(nr);
    const struct {
        const char* typed;
        QDateTime expected;
    } cases[] = {
        {"2310", {day, QTime(23, 10)}},
        {"0030", {day.addDays(1), QTime(0, 30)}},
        {"0000", {day, QTime(0, 0)}},
        {"2200", {day, QTime(22, 0)}},
    };
    for (const auto& c : cases) {
        enter(form->mskZeit[1]);
        form->mskZeit[1]->selectAll();
        QTest::keyClicks(form->mskZeit[1], QLatin1String(c.typed));
        EXPECT_EQ(CurrentMatch().Ende(), c.expected) << c.typed;
    }
    endProgram();
    EXPECT_EQ(openDemo()->value(QStringLiteral("SELECT Ende FROM tbSpiel WHERE Nr = %1").arg(nr)).toString(),
              QStringLiteral("2027-01-16 22:00:00"));
}
