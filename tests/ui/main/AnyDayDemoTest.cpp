// The demo season and the games of today on days and hours that are not like the others: an evening game that
// ends at midnight, the last minutes before midnight and the first after it, the last day of a season and the
// first of the next, 29 February, and the nights the clocks change to and from summer time (in Zurich's time
// zone). At each moment the demo's games of today lie on that day, the season is the rules' current one, and
// every game of today is loaded and left without a change to its row.
#include "rules/Reglement_lib.h"
#include "ui/main/StoredGameFixture.h"

#include <ctime>

namespace {

struct Moment {
    const char* what;
    QDate day;
    QTime time;
    // The time zone the computer runs in; empty keeps the machine's.
    const char* zone;
};

// Sets the process's time zone for a test and puts the machine's back afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ")) {
        if (zone && *zone)
            set(zone);
    }
    ~ScopedTimeZone() {
        if (m_had)
            set(m_old);
        else {
            qunsetenv("TZ");
            tzset();
        }
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    static void set(const QByteArray& zone) {
        qputenv("TZ", zone);
        tzset();
    }
    bool m_had;
    QByteArray m_old;
};

class AnyDayDemoTest : public StoredGameTest, public ::testing::WithParamInterface<Moment> {
protected:
    // Read in the zone that SetUp sets first: a summer-time night's hours are those of that zone.
    QDateTime demoMoment() const override { return QDateTime(GetParam().day, GetParam().time); }
    void SetUp() override {
        zone = std::make_unique<ScopedTimeZone>(GetParam().zone);
        StoredGameTest::SetUp();
    }
    void TearDown() override {
        StoredGameTest::TearDown();
        TestClock::reset();
        zone.reset();
    }
    std::unique_ptr<ScopedTimeZone> zone;
};

QString SqlDay(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

TEST_P(AnyDayDemoTest, GamesOfTodayLieOnTheDayAndLoadWithoutAChange) {
    const QDate today = Now().date();
    ASSERT_EQ(today, GetParam().day) << "the test's moment is the program's";
    const auto db = openDemo();
    const QStringList todays =
        db->rows(QStringLiteral("SELECT Nr, Anfang, Ende, Status, Saison FROM tbSpiel WHERE "
                                "Anfang >= '%1' AND Anfang < '%2' ORDER BY Nr")
                     .arg(SqlDay(today), SqlDay(today.addDays(1))));
    ASSERT_FALSE(todays.isEmpty()) << "the demo has games of today";
    EXPECT_EQ(int(todays.size()), demo().gamesToday);
    QList<qint32> games;
    for (const QString& row : todays) {
        const QStringList f = row.split(QLatin1Char('|'));
        const QDateTime start = QDateTime::fromString(f[1], QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QDateTime end = QDateTime::fromString(f[2], QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        EXPECT_EQ(start.date(), today) << row.toStdString();
        // Two and a half hours later: of real time across a change of the clocks; on the wall clock where the
        // start lies in the hour that the night of winter time repeats, which its text cannot tell apart.
        const qint64 real = start.secsTo(end);
        const qint64 wall = real + end.offsetFromUtc() - start.offsetFromUtc();
        EXPECT_TRUE(real == 150 * 60 || wall == 150 * 60) << row.toStdString();
        EXPECT_LT(f[3].toInt(), 12) << "a game of today is open: " << row.toStdString();
        EXPECT_EQ(f[4].toInt(), Reglement_lib::GetCurrentSeason()) << row.toStdString();
        games << f[0].toInt();
    }
    // The games before today are played and closed.
    EXPECT_EQ(db->count(QStringLiteral("SELECT COUNT(*) FROM tbSpiel WHERE Anfang < '%1' AND Status < 12")
                            .arg(SqlDay(today))),
              0);

    QList<QStringList> before;
    for (const qint32 nr : games)
        before << gameRow(nr);
    for (const qint32 nr : games) {
        SCOPED_TRACE(nr);
        loadGame(nr);
    }
    endProgram();
    for (int i = 0; i < games.size(); ++i)
        EXPECT_EQ(gameRow(games[i]), before[i]) << games[i];
}

INSTANTIATE_TEST_SUITE_P(
    Moments, AnyDayDemoTest,
    ::testing::Values(Moment{"an evening game at 21:30", QDate(2026, 12, 13), QTime(21, 20), ""},
                      Moment{"before midnight", QDate(2027, 1, 15), QTime(23, 58), ""},
                      Moment{"after midnight", QDate(2027, 1, 16), QTime(0, 2), ""},
                      Moment{"the season's last day", QDate(2027, 5, 31), QTime(23, 57), ""},
                      Moment{"the next season's first day", QDate(2027, 6, 1), QTime(10, 0), ""},
                      Moment{"29 February", QDate(2028, 2, 29), QTime(19, 0), ""},
                      Moment{"summer time begins", QDate(2027, 3, 28), QTime(1, 50), "Europe/Zurich"},
                      Moment{"summer time ends", QDate(2027, 10, 31), QTime(2, 30), "Europe/Zurich"}),
    [](const ::testing::TestParamInfo<Moment>& info) {
        return QStringLiteral("%1_%2")
            .arg(info.param.day.toString(QStringLiteral("yyyyMMdd")),
                 info.param.time.toString(QStringLiteral("HHmm")))
            .toStdString();
    });
