// Game-time arithmetic: the conversions between the forms of a time, the period rules of the open match,
// the countdown of the stadium clock, the end times of the game, and local time against UTC.
#include "core/VbError.h"
#include "model/MatchStatus.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/cMatch.h"
#include "support/TestHome.h"

#include <QFile>
#include <QTimeZone>
#include <ctime>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Vellacor_lib;

namespace {

// The period settings of a game format, as mmss integers.
struct Format {
    qint16 P = 2000; // regular period
    qint16 R = 3;    // regular periods
    qint16 A = 1;    // allowed overtimes
    qint16 O = 500;  // overtime
    qint16 O2 = 0;   // extra overtime
};

// Matches a call that throws the error with that number.
auto ThrowsError(int number) {
    return ::testing::Throws<VbError>(::testing::Property(&VbError::number, number));
}

} // namespace

class GameTimeTest : public TestHome {
protected:
    void SetUp() override {
        TestHome::SetUp();
        ResetCurrentMatch();
        CountConfiguredOvertimes = false;
        setFormat(Format{});
    }
    void TearDown() override {
        CountConfiguredOvertimes = false;
        ResetCurrentMatch();
        TestHome::TearDown();
    }

    static void setFormat(const Format& f, qint16 played = 0, quint8 status = 0) {
        cMatch& m = CurrentMatch();
        m.setDauerDrittel(f.P);
        m.setRegulaerePerioden(f.R);
        m.setAnzahlOvertimes(f.A);
        m.setDauerOvertime(f.O);
        m.setDauerOvertime2(f.O2);
        m.setOvertimes(played);
        m.setStatus(status);
    }
    static void setStatus(quint8 status) { CurrentMatch().setStatus(status); }
    static void setPlayed(qint16 played) { CurrentMatch().setOvertimes(played); }
    QString log() const { return QString::fromUtf8(readBytes(QStringLiteral("vellacor.log"))); }
};

// --- Text and number conversions ------------------------------------------------------------------------

TEST_F(GameTimeTest, FormatGameTimeFormatsMmssTextAndCorrectsTheVariable) {
    const struct {
        const char* in;
        const char* out;
        const char* variable; // the caller's variable afterwards
    } cases[] = {
        {"2000", "20:00", "2000"},    {"530", "05:30", "530"},           {"5", "00:05", "5"},
        {"12345", "123:45", "12345"}, {"-530", "-05:30", "-530"},        {"", "", ""},
        {"75", "00:00", "00"},        {"1275", "12:00", "1200"},         {"12:75", "12:75", "12:75"},
        {" 1234 ", "12:34", "1234"},  {" 20:00 ", " 20:00 ", " 20:00 "},
    };
    for (const auto& c : cases) {
        QString variable = QString::fromUtf8(c.in);
        EXPECT_EQ(FormatGameTime(variable), QString::fromUtf8(c.out)) << c.in;
        EXPECT_EQ(variable, QString::fromUtf8(c.variable)) << c.in;
        EXPECT_EQ(FormatGameTime(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    }
    EXPECT_THAT([] { FormatGameTime(QStringLiteral("12ab")); }, ThrowsError(VbErr::TypeMismatch));
}

TEST_F(GameTimeTest, FormatClockTimePadsToSixDigits) {
    const struct {
        const char* in;
        const char* out;
        const char* variable;
    } cases[] = {
        {"1234", "12:34:00", "123400"},      {"12:34", "12:34:00", "123400"},   {"", "00:00:00", "000000"},
        {" 9:05:30 ", "90:53:00", "905300"}, {"1234567", "12:34:56", "123456"},
    };
    for (const auto& c : cases) {
        QString variable = QString::fromUtf8(c.in);
        EXPECT_EQ(FormatClockTime(variable), QString::fromUtf8(c.out)) << c.in;
        EXPECT_EQ(variable, QString::fromUtf8(c.variable)) << c.in;
    }
}

TEST_F(GameTimeTest, SecondsAndMmssConversions) {
    const struct {
        const char* time;
        qint16 seconds;
    } toSeconds[] = {
        {"-05:30", -330}, {"-00:30", -30}, {"20:00", 1200}, {"123:45", 7425},
        {"05:30", 330},   {"", 0},         {"2000", 0},     {" 3 : 7", 187},
    };
    for (const auto& c : toSeconds)
        EXPECT_EQ(TimeToSeconds(QString::fromUtf8(c.time)), c.seconds) << c.time;

    EXPECT_EQ(MmssToSeconds(QStringLiteral("2000")), 1200);
    EXPECT_EQ(MmssToSeconds(QStringLiteral("20:00")), 1200);
    QString variable = QStringLiteral(" 1275");
    EXPECT_EQ(MmssToSeconds(variable), 720);
    EXPECT_EQ(variable, QStringLiteral("1200"));

    const struct {
        qint32 seconds;
        qint16 mmss;
        const char* time;
    } fromSeconds[] = {
        {-330, -530, "-05:30"}, {1200, 2000, "20:00"}, {0, 0, "00:00"},
        {3750, 6230, "62:30"},  {59, 59, "00:59"},
    };
    for (const auto& c : fromSeconds) {
        EXPECT_EQ(SecondsToMmss(c.seconds), c.mmss) << c.seconds;
        EXPECT_EQ(SecondsToTime(c.seconds), QString::fromUtf8(c.time)) << c.seconds;
    }

    const struct {
        const char* text;
        qint16 mmss;
        qint16 orNone;
        const char* orDash; // MmssToTimeOrDash of the text
    } mmss[] = {
        {"12:34", 1234, 1234, "12:34"},
        {"-05:30", -530, -530, "-05:30"},
        {"", 0, -1, "-"},
        {"-", 0, -1, "-"},
        {"abc", 0, 0, nullptr},
        {"-1", -1, -1, "-"},
        {"530", 530, 530, "05:30"},
        {" : ", 0, 0, " : "},
    };
    for (const auto& c : mmss) {
        EXPECT_EQ(TimeToMmss(QString::fromUtf8(c.text)), c.mmss) << c.text;
        EXPECT_EQ(TimeToMmssOrNone(QString::fromUtf8(c.text)), c.orNone) << c.text;
        if (c.orDash)
            EXPECT_EQ(MmssToTimeOrDash(QString::fromUtf8(c.text)), QString::fromUtf8(c.orDash)) << c.text;
    }

    EXPECT_EQ(AddGameTimes(QStringLiteral("19:45"), QStringLiteral("00:30")), QStringLiteral("20:15"));
    EXPECT_EQ(AddGameTimes(QStringLiteral("05:00"), QStringLiteral("-05:30")), QStringLiteral("-00:30"));
    EXPECT_EQ(FormatHourMinute(QDateTime(QDate(2024, 3, 1), QTime(9, 5, 59))), QStringLiteral("09:05"));
}

TEST_F(GameTimeTest, SixteenBitOverflowIsAnError) {
    EXPECT_THAT([] { SecondsToMmss(30000); }, ThrowsError(VbErr::Overflow)); // 500:00 is 50000
    EXPECT_THAT([] { TimeToSeconds(QStringLiteral("600:00")); }, ThrowsError(VbErr::Overflow));
    EXPECT_THAT([] { TimeToMmss(QStringLiteral("400:00")); }, ThrowsError(VbErr::Overflow));
    EXPECT_THAT([] { SecondsToMmss(-19800); }, ThrowsError(VbErr::Overflow)); // -330:00 is -33000
    EXPECT_EQ(SecondsToMmss(19659), 32739);
}

// --- Period rules: P = 20:00, R = 3, A = 1, O = 5:00, O2 = 0 ---------------------------------------------

TEST_F(GameTimeTest, CountdownToAbsoluteTime) {
    const struct {
        quint8 status;
        const char* countdown;
        const char* previous;
        const char* period;
        const char* absolute;
    } cases[] = {
        {1, "15:00", "", "2", "25:00"},     // the period given
        {3, "15:00", "", "", "25:00"},      // the status's period
        {3, "18:00", "25:00", "", "42:00"}, // 22:00 lies before 25:00: the next period
        {1, "18:00", "25:00", "", "22:00"}, // 02:00 lies before 25:00: the period of 25:00
        {1, "18:00", "", "", "02:00"},      //
        {5, "20:00", "", "", "40:00"},      //
        {7, "01:30", "", "", "63:30"},      // overtime
        {3, "15:00", "-", "", "25:00"},     // a previous time without ":" counts as none
        {3, "", "", "", ""},                //
        {3, "1500", "", "", ""},            // no ":"
        {11, "00:00", "", "", "65:00"},     // after the game: the end of the overtimes
        {1, "03:00", "61:00", "", "62:00"}, // searches up to the overtime
    };
    for (const auto& c : cases) {
        setFormat(Format{}, c.status >= 7 ? 1 : 0, c.status);
        EXPECT_EQ(CountdownToAbsoluteTime(QString::fromUtf8(c.countdown), QString::fromUtf8(c.previous),
                                          QString::fromUtf8(c.period)),
                  QString::fromUtf8(c.absolute))
            << c.status << " " << c.countdown << " " << c.previous << " " << c.period;
    }

    // Without overtimes no period starts after the end of the game: the search ends and the time stays.
    setFormat({2000, 3, 0, 0, 0}, 0, 11);
    EXPECT_EQ(CountdownToAbsoluteTime(QStringLiteral("00:00"), QStringLiteral("61:00")),
              QStringLiteral("60:00"));
}

TEST_F(GameTimeTest, AbsoluteToCountdownTime) {
    setStatus(5);
    const struct {
        const char* absolute;
        const char* zeroAtEnd;
        const char* fullAtEnd;
    } cases[] = {
        {"00:00", "20:00", "20:00"},
        {"05:30", "14:30", "14:30"},
        {"20:00", "00:00", "20:00"},
        {"45:10", "14:50", "14:50"},
        {"60:00", "00:00", "05:00"},
        {"62:30", "02:30", "02:30"},
        {"65:00", "00:00", "05:00"},
        {"", "", ""},
        {"1234", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AbsoluteToCountdownTime(QString::fromUtf8(c.absolute)), QString::fromUtf8(c.zeroAtEnd))
            << c.absolute;
        EXPECT_EQ(AbsoluteToCountdownTime(QString::fromUtf8(c.absolute), false),
                  QString::fromUtf8(c.fullAtEnd))
            << c.absolute;
        EXPECT_FALSE(CountConfiguredOvertimes);
    }

    // Without overtimes a time after regulation falls in the extra-overtime branch.
    setFormat({2000, 3, 1, 0, 0}, 0, 5);
    EXPECT_EQ(AbsoluteToCountdownTime(QStringLiteral("62:30")), QStringLiteral("-02:30"));
}

TEST_F(GameTimeTest, CountdownConversionsLogTheirFailures) {
    setStatus(3);
    EXPECT_EQ(CountdownToAbsoluteTime(QStringLiteral("999:00"), QString()), QString());
    EXPECT_EQ(AbsoluteToCountdownTime(QStringLiteral("999:00")), QString());
    EXPECT_FALSE(CountConfiguredOvertimes);
    const QString text = log();
    EXPECT_TRUE(
        text.contains(QStringLiteral("Vellacor_lib: CountdownToAbsoluteTime: Zeit 999:00 Spielstatus: 3")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Vellacor_lib: AbsoluteToCountdownTime: Zeit 999:00")))
        << text.toStdString();
}

TEST_F(GameTimeTest, GetCountdownInPeriod) {
    const struct {
        const char* time;
        qint32 period;
        const char* countdown;
    } cases[] = {
        {"25:00", 2, "15:00"}, {"62:00", 4, "03:00"}, {"00:00", 1, "20:00"},
        {"60:00", 3, "00:00"}, {"62:00", 5, "00:00"}, {"10:00", 0, "-10:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetCountdownInPeriod(QString::fromUtf8(c.time), c.period), QString::fromUtf8(c.countdown))
            << c.time << " " << c.period;

    setFormat({2000, 3, 0, 0, 0});
    EXPECT_EQ(GetCountdownInPeriod(QStringLiteral("61:00"), 4), QStringLiteral("60:00"));
    setFormat({2000, 3, 1, 500, 1000});
    EXPECT_EQ(GetCountdownInPeriod(QStringLiteral("66:00"), 5), QStringLiteral("09:00"));
    setFormat({2000, 3, -1, 500, 0});
    EXPECT_EQ(GetCountdownInPeriod(QStringLiteral("66:00"), 5), QStringLiteral("04:00"));
}

TEST_F(GameTimeTest, GetPeriodOfTime) {
    const struct {
        const char* time;
        qint32 mode;
        qint16 period;
    } cases[] = {
        {"00:00", 0, 1}, {"19:59", 0, 1}, {"20:00", 0, 1}, {"20:01", 0, 2},  {"60:00", 0, 3},
        {"62:30", 0, 4}, {"65:00", 0, 4}, {"65:01", 0, 0}, {"20:00", 2, 2},  {"60:00", 2, 4},
        {"65:00", 2, 5}, {"20:00", 1, 1}, {"60:00", 1, 3}, {"-00:30", 1, 0}, {"-00:30", 2, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPeriodOfTime(QString::fromUtf8(c.time), c.mode), c.period) << c.time << " " << c.mode;

    // Without overtimes the end of regulation belongs to the next period in mode 1.
    setFormat({2000, 3, 0, 0, 0});
    EXPECT_EQ(GetPeriodOfTime(QStringLiteral("60:00"), 1), 4);
    EXPECT_EQ(GetPeriodOfTime(QStringLiteral("60:00"), 0), 3);
    // Unlimited overtimes count as ten.
    setFormat({2000, 3, -1, 500, 0});
    EXPECT_EQ(GetPeriodOfTime(QStringLiteral("109:59"), 0), 13);
    EXPECT_EQ(GetPeriodOfTime(QStringLiteral("110:01"), 0), 0);
    // A regular period of length 0 cannot place a time.
    setFormat({0, 3, 1, 500, 0});
    EXPECT_THAT([] { GetPeriodOfTime(QStringLiteral("-10:00"), 0); }, ThrowsError(11));
}

TEST_F(GameTimeTest, GetPeriodOfStatus) {
    setPlayed(2);
    const struct {
        qint32 status;
        qint16 mode0;
        qint16 mode1; // with overtimes allowed, mode 1 counts as 0
    } cases[] = {
        {0, 0, 0}, {1, 1, 1}, {2, 1, 1},  {3, 2, 2}, {4, 2, 2},  {5, 3, 3},  {6, 3, 3},
        {9, 3, 3}, {7, 5, 5}, {10, 5, 5}, {8, 5, 5}, {11, 5, 5}, {12, 5, 5}, {13, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetPeriodOfStatus(0, c.status), c.mode0) << c.status;
        qint32 mode = 1;
        EXPECT_EQ(GetPeriodOfStatus(mode, c.status), c.mode1) << c.status;
        EXPECT_EQ(mode, 0);
    }
    // Without overtimes mode 1 counts the period after the end; the mode stays 1.
    setFormat({2000, 3, 0, 0, 0}, 0, 11);
    qint32 mode = 1;
    EXPECT_EQ(GetPeriodOfStatus(mode), 4);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(GetPeriodOfStatus(0), 3);
}

TEST_F(GameTimeTest, GetStatusOfTime) {
    setFormat(Format{}, 1, 10);
    const struct {
        qint32 period;
        const char* time;
        qint16 status;
    } cases[] = {
        {1, "10:00", 1}, {1, "20:00", 2},  {2, "19:00", 4}, {2, "25:00", 3}, {3, "60:00", 6},
        {4, "62:00", 7}, {4, "65:00", 10}, {0, "10:00", 0}, {5, "70:00", 0},
    };
    for (const auto& c : cases) {
        qint32 mode = 1;
        EXPECT_EQ(GetStatusOfTime(mode, c.period, QString::fromUtf8(c.time)), c.status)
            << c.period << " " << c.time;
        EXPECT_EQ(mode, 0);
    }
    setStatus(7);
    EXPECT_EQ(GetStatusOfTime(0, 4, QStringLiteral("65:00")), 9);
}

TEST_F(GameTimeTest, PeriodLengthAndEndTexts) {
    setPlayed(1);
    const struct {
        qint32 period;
        const char* length;
        const char* end;
    } cases[] = {
        {1, "20:00", "20:00"}, {2, "20:00", "40:00"}, {3, "20:00", "60:00"},
        {4, "05:00", "65:00"}, {5, "00:00", "00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetPeriodLengthText(c.period), QString::fromUtf8(c.length)) << c.period;
        EXPECT_EQ(GetPeriodEndText(c.period), QString::fromUtf8(c.end)) << c.period;
        EXPECT_EQ(GetPeriodEndText(c.period, true), QString::fromUtf8(c.end)) << c.period;
        EXPECT_EQ(GetPeriodEndText(c.period, false), QString::fromUtf8(c.end)) << c.period;
    }

    // Unlimited overtimes: the length counts the overtimes played when the second argument is given, else
    // ten.
    setFormat({2000, 3, -1, 500, 1000}, 2);
    EXPECT_EQ(GetPeriodLengthText(13), QStringLiteral("05:00"));
    EXPECT_EQ(GetPeriodLengthText(6, true), QStringLiteral("10:00"));
    EXPECT_EQ(GetPeriodLengthText(6, false), QStringLiteral("10:00"));
    EXPECT_EQ(GetPeriodLengthText(7, true), QStringLiteral("00:00"));
}

// Each overtime ends where the next one starts, so the start of the current period (the end of the one
// before) lies before its end, as the game clock needs it.
TEST_F(GameTimeTest, EveryOvertimeEndsOneOvertimeAfterTheOneBefore) {
    setFormat({2000, 3, 3, 500, 0}, 2, 7);
    EXPECT_EQ(GetPeriodEndText(4, true), QStringLiteral("65:00"));
    EXPECT_EQ(GetPeriodEndText(5, true), QStringLiteral("70:00"));
    EXPECT_EQ(GetPeriodEndText(6, true), QStringLiteral("75:00"));
    EXPECT_EQ(GetPeriodEndText(7, true), QStringLiteral("00:00"));
    // A time in the first of two overtimes played is in overtime, the end of the second is the game's.
    EXPECT_EQ(GetStatusOfTime(0, 4, QStringLiteral("63:00")), 7);
    EXPECT_EQ(GetStatusOfTime(0, 5, QStringLiteral("70:00")), 9);

    // The extra overtime follows all allowed overtimes.
    setFormat({2000, 3, 2, 500, 1000}, 3, 7);
    EXPECT_EQ(GetPeriodEndText(5, true), QStringLiteral("70:00"));
    EXPECT_EQ(GetPeriodEndText(6, true), QStringLiteral("80:00"));
    qint16 length = 0;
    EXPECT_EQ(GetPeriodStart(QStringLiteral("6"), length), 70 * 60);
    EXPECT_EQ(length, 10 * 60);
    qint16 regular = 0, overtimes = 0, game = 0;
    SetGameEndTimes(regular, overtimes, game);
    EXPECT_EQ(game, 8000);
}

TEST_F(GameTimeTest, GameEndTimes) {
    const struct {
        qint16 played;
        qint16 regular, overtimes, game;
        bool endAt6500;
    } cases[] = {
        {1, 6000, 6500, 6500, true},
        {0, 6000, 6000, 6000, false},
    };
    for (const auto& c : cases) {
        setPlayed(c.played);
        qint16 regular = -1, overtimes = -1, game = -1;
        SetGameEndTimes(regular, overtimes, game);
        EXPECT_EQ(regular, c.regular);
        EXPECT_EQ(overtimes, c.overtimes);
        EXPECT_EQ(game, c.game);
        qint16 r2 = -1, g2 = -1;
        GetGameEndTimes(r2, g2);
        EXPECT_EQ(r2, c.regular);
        EXPECT_EQ(g2, c.game);
        EXPECT_EQ(IsGameEndTime(6500), c.endAt6500) << c.played;
    }

    // Counting the allowed overtimes, unlimited ones count as ten.
    setFormat({2000, 3, -1, 500, 0});
    CountConfiguredOvertimes = true;
    qint16 regular = 0, overtimes = 0, game = 0;
    SetGameEndTimes(regular, overtimes, game);
    EXPECT_EQ(overtimes, 11000);
    EXPECT_EQ(GetNofOvertimes(), 10);
    CountConfiguredOvertimes = false;
    EXPECT_FALSE(IsGameEndTime(6000)); // never with unlimited overtimes
}

// The most overtimes a game may have played: with that number and with every smaller one the end times fit
// the 16-bit mmss values, with one more SetGameEndTimes overflows. The match itself is not changed.
TEST_F(GameTimeTest, HighestOvertimesGiveEndTimes) {
    const struct {
        Format format;
        qint16 highest;
        const char* why;
    } cases[] = {
        {{2000, 3, -1, 500, 0}, 53, "60:00 + 53 x 05:00 ends at 325:00, 54 overtimes at 330:00"},
        {{2000, 3, 2, 500, 0}, 53, "a limited number of overtimes as well"},
        {{2000, 3, 2, 500, 1000},
         51,
         "the clock starts the shoot-out after the extra overtime: 51 at 325:00"},
        {{2000, 3, 2, 500, 30000}, 0, "after an extra overtime of 300:00 the shoot-out starts beyond anyway"},
        {{2000, 3, -1, 0, 0}, 32767, "overtimes without a length end with the regular time"},
        {{2000, 3, -1, 30000, 0}, 0, "one overtime of 300:00 ends beyond"},
        {{20000, 3, -1, 500, 0}, 0, "the regular periods end beyond: no overtime is at fault"},
        {{0, 3, 1, 500, 0},
         53,
         "the clock runs periods of 0:00 as 20:00: 65 would end at 325:00, but at 385:00 there"},
    };
    const auto overflows = [this] { return log().count(QStringLiteral("Vellacor_lib: SetGameEndTimes")); };
    // Where the clock starts the shoot-out, as mmss (SecondsToMmss throws when it does not fit).
    const auto shootoutStart = [] {
        qint16 length = 0;
        return SecondsToMmss(GetStatusPeriodStart(length));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        setFormat(c.format, 7, 7);
        EXPECT_EQ(HighestOvertimes(), c.highest);
        EXPECT_EQ(CurrentMatch().Overtimes(), 7);
        if (qint64(c.format.R) * c.format.P > 32767 || c.highest == 0)
            continue;
        const qsizetype before = overflows();
        setFormat(c.format, c.highest, MatchStatus::Shootout);
        qint16 regular = -1, overtimes = -1, game = -1;
        SetGameEndTimes(regular, overtimes, game);
        EXPECT_EQ(overflows(), before);
        EXPECT_EQ(regular, c.format.R * c.format.P);
        EXPECT_GE(game, overtimes);
        EXPECT_NO_THROW(shootoutStart());
        if (c.highest < 32767) {
            // One more leaves the 16 bits: in the end times, or where the clock starts the shoot-out.
            setPlayed(qint16(c.highest + 1));
            SetGameEndTimes(regular, overtimes, game);
            bool clockBeyond = false;
            try {
                shootoutStart();
            } catch (const VbError& e) {
                clockBeyond = e.number() == VbErr::Overflow;
            }
            EXPECT_TRUE(overflows() == before + 1 || clockBeyond);
        }
    }
}

// --- Period rules with an extra overtime: A = 1, O = 10:00, O2 = 20:00, two overtimes played ------------

TEST_F(GameTimeTest, ExtraOvertime) {
    setFormat({2000, 3, 1, 1000, 2000}, 2, 11);
    qint16 P, O, O2, N, R;
    bool F;
    GetPeriodLengths(P, O, O2, F, N, R);
    EXPECT_EQ(P, 1200);
    EXPECT_EQ(O, 600);
    EXPECT_EQ(O2, 1200);
    EXPECT_TRUE(F);
    EXPECT_EQ(N, 1);
    EXPECT_EQ(R, 3);
    EXPECT_TRUE(IsLastOvertime(2));
    EXPECT_FALSE(IsLastOvertime(1));

    qint16 regular = 0, overtimes = 0, game = 0;
    SetGameEndTimes(regular, overtimes, game);
    EXPECT_EQ(regular, 6000);
    EXPECT_EQ(overtimes, 7000);
    EXPECT_EQ(game, 9000);
    EXPECT_TRUE(IsGameEndTime(9000));

    qint16 length = 0;
    EXPECT_EQ(GetPeriodStart(QStringLiteral("5"), length), 70 * 60);
    EXPECT_EQ(length, 20 * 60);
    EXPECT_EQ(GetPeriodEndText(5, true), QStringLiteral("90:00"));
    EXPECT_EQ(GetPeriodOfTime(QStringLiteral("75:00"), 0), 5);

    // Counting the allowed overtimes, the extra overtime is not counted as played.
    CountConfiguredOvertimes = true;
    GetPeriodLengths(P, O, O2, F, N, R);
    EXPECT_FALSE(F);
    EXPECT_EQ(N, 1);
}

TEST_F(GameTimeTest, PeriodStarts) {
    setPlayed(1);
    const struct {
        const char* period;
        qint16 start; // seconds
        qint16 length;
    } byNumber[] = {
        {"1", 0, 1200},   {"2", 1200, 1200},  {"3", 2400, 1200}, {"4", 3600, 300},
        {"5", 3900, 300}, {"0", -1200, 1200}, {"", -1200, 1200}, {"x", -1200, 1200},
    };
    for (const auto& c : byNumber) {
        qint16 length = -1;
        EXPECT_EQ(GetPeriodStart(QString::fromUtf8(c.period), length), c.start) << c.period;
        EXPECT_EQ(length, c.length) << c.period;
    }

    const struct {
        quint8 status;
        qint16 start;
        qint16 length;
    } byStatus[] = {
        {0, 0, 1200},   {2, 0, 1200},    {3, 1200, 1200}, {6, 2400, 1200}, {9, 2400, 1200},
        {7, 3600, 300}, {10, 3600, 300}, {8, 3900, 0},    {12, 3900, 0},   {15, 0, 1200},
    };
    for (const auto& c : byStatus) {
        setStatus(c.status);
        qint16 length = -1;
        EXPECT_EQ(GetStatusPeriodStart(length), c.start) << int(c.status);
        EXPECT_EQ(length, c.length) << int(c.status);
    }
    // The second of several overtimes starts one overtime after regulation.
    setFormat({2000, 3, 3, 500, 0}, 2, 7);
    qint16 length = 0;
    EXPECT_EQ(GetStatusPeriodStart(length), 3900);
    EXPECT_EQ(length, 300);
    EXPECT_EQ(GetPeriodStart(QStringLiteral("5"), length), 3900);
    // Without a period length set, a period of 20:00.
    setFormat({0, 3, 0, 0, 0}, 0, 3);
    EXPECT_EQ(GetStatusPeriodStart(length), 1200);
}

// --- Local time and UTC ----------------------------------------------------------------------------------

// Runs the test body in the time zone of Zurich (daylight saving time from the last Sunday of March, 02:00,
// to the last Sunday of October, 03:00).
class ZurichTimeTest : public GameTimeTest {
protected:
    void SetUp() override {
        GameTimeTest::SetUp();
        m_hadTz = qEnvironmentVariableIsSet("TZ");
        m_oldTz = qgetenv("TZ");
        qputenv("TZ", "Europe/Zurich");
        tzset();
    }
    void TearDown() override {
        if (m_hadTz)
            qputenv("TZ", m_oldTz);
        else
            qunsetenv("TZ");
        tzset();
        GameTimeTest::TearDown();
    }

private:
    bool m_hadTz = false;
    QByteArray m_oldTz;
};

TEST_F(ZurichTimeTest, LocalToUtcUsesTheOffsetOfTheConvertedMoment) {
    if (!QFile::exists(QStringLiteral("/usr/share/zoneinfo/Europe/Zurich")))
        GTEST_SKIP() << "no time-zone data for Europe/Zurich";
    // The clock reads a summer day: a winter time still converts with the winter offset.
    TestClock::set(QDateTime(QDate(2024, 7, 1), QTime(12, 0)));
    const struct {
        QDate date;
        QTime time;
        const char* utc;
    } cases[] = {
        {{2024, 1, 15}, {12, 0, 0}, "2024-01-15T11:00:00"},
        {{2024, 7, 15}, {12, 0, 0}, "2024-07-15T10:00:00"},
        {{2024, 3, 31}, {1, 59, 59}, "2024-03-31T00:59:59"}, // last second of winter time
        {{2024, 3, 31}, {3, 0, 0}, "2024-03-31T01:00:00"},   // first second of summer time
        {{2024, 10, 27}, {1, 59, 59}, "2024-10-26T23:59:59"},
        {{2024, 10, 27}, {3, 0, 0}, "2024-10-27T02:00:00"},
        {{2024, 12, 31}, {23, 30, 0}, "2024-12-31T22:30:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalToUtc(QDateTime(c.date, c.time)), QString::fromUtf8(c.utc)) << c.utc;
        // The date-time's own time spec does not matter: its date and time of day are local.
        EXPECT_EQ(LocalToUtc(QDateTime(c.date, c.time, Qt::UTC)), QString::fromUtf8(c.utc)) << c.utc;
        const QDateTime utc =
            QDateTime::fromString(QString::fromUtf8(c.utc), QLatin1String(ExchangeDateTimeFormat));
        EXPECT_EQ(UtcToLocal(utc), QDateTime(c.date, c.time).toString(QLatin1String(ExchangeDateTimeFormat)));
    }
    EXPECT_EQ(UtcToLocal(QDateTime(QDate(2024, 3, 31), QTime(0, 59, 59))),
              QStringLiteral("2024-03-31T01:59:59"));
    EXPECT_EQ(UtcToLocal(QDateTime(QDate(2024, 3, 31), QTime(1, 0, 0))),
              QStringLiteral("2024-03-31T03:00:00"));
    EXPECT_EQ(LocalToUtc(QDateTime()), QString());
    // A time that the clocks skip reads with the winter offset.
    EXPECT_EQ(LocalToUtc(QDateTime(QDate(2024, 3, 31), QTime(2, 30))), QStringLiteral("2024-03-31T01:30:00"));
}
