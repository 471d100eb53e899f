#include "model/Vellacor_lib_gametime.h"

#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"
#include "model/Vellacor_lib_text.h"
#include "model/cMatch.h"

#include <QTimeZone>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Vellacor_lib {

bool CountConfiguredOvertimes = false;

namespace {

constexpr int DivisionByZero = 11;

// A value that must fit the 16-bit range of mmss integers and seconds.
qint16 Int16(qint64 v) {
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        throw VbError(VbErr::Overflow, VbErrorText(VbErr::Overflow));
    return static_cast<qint16>(v);
}

// Quotient and remainder truncated toward zero; a zero divisor throws.
qint64 Quot(qint64 a, qint64 b) {
    if (b == 0)
        throw VbError(DivisionByZero, QStringLiteral("Division by zero"));
    return a / b;
}
qint64 Rem(qint64 a, qint64 b) {
    if (b == 0)
        throw VbError(DivisionByZero, QStringLiteral("Division by zero"));
    return a % b;
}

// A number text formatted with at least minDigits digits and a colon before every pair of the last
// 2 × colons digits ("#00:00" with one colon, "00:00:00" with two). A text that is no number stays as it is.
QString FormatDigits(const QString& s, int minDigits, int colons) {
    if (s.isEmpty())
        return s;
    const auto number = Vb::ToNumber(s);
    if (!number)
        return s;
    const qint64 n = std::llround(*number);
    QString digits = QString::number(n < 0 ? -n : n).rightJustified(minDigits, QLatin1Char('0'));
    for (int i = 1; i <= colons; ++i)
        digits.insert(digits.size() - 2 * i - (i - 1), QLatin1Char(':'));
    return (n < 0 ? QStringLiteral("-") : QString()) + digits;
}

QString MmssText(qint64 mmss) {
    return FormatGameTime(QString::number(Int16(mmss)));
}

// The period settings of the open match.
struct Periods {
    qint64 P, R, A, O, O2, K, S;
};
Periods MatchPeriods() {
    const cMatch& m = CurrentMatch();
    return {m.DauerDrittel(),   m.RegulaerePerioden(), m.AnzahlOvertimes(), m.DauerOvertime(),
            m.DauerOvertime2(), m.Overtimes(),         m.Status()};
}

// The counted overtimes of the settings (GetNofOvertimes): the played count leaves out the extra overtime.
qint64 CountedOvertimes(const Periods& p) {
    if (CountConfiguredOvertimes)
        return p.A < 0 ? 10 : p.A;
    return (p.K == p.A + 1 && p.O2 > 0) ? p.K - 1 : p.K;
}

// The overtime with count n is the extra one (IsLastOvertime).
bool IsExtraOvertime(const Periods& p, qint64 n) {
    return p.A > 0 && p.O2 > 0 && n == p.A + 1;
}

// End of regulation, of the overtimes and of the game as mmss values, in 64 bits so that a caller can tell
// whether they fit the 16-bit range: R periods, then the counted overtimes, then the extra overtime when it
// was played (or is counted).
struct EndTimes {
    qint64 regular, overtime, game;
    bool fit() const {
        const auto fits = [](qint64 v) {
            return v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max();
        };
        return fits(regular) && fits(overtime) && fits(game);
    }
};
EndTimes EndTimesOf(const Periods& p) {
    const qint64 n = CountConfiguredOvertimes ? CountedOvertimes(p) + ((p.A > 0 && p.O2 > 0) ? 1 : 0) : p.K;
    const qint64 regular = p.R * p.P;
    const qint64 overtime = regular + CountedOvertimes(p) * p.O;
    return {regular, overtime, overtime + (IsExtraOvertime(p, n) ? p.O2 : 0)};
}

// A length of mmss as seconds ("20:75" is 1275 s), as the clock reads it.
qint64 MmssLengthSeconds(qint64 mmss) {
    const qint64 m = std::abs(mmss);
    return (mmss < 0 ? -1 : 1) * (m / 100 * 60 + m % 100);
}

// The farthest game time that the clock reaches for the settings (the start of the shoot-out, after the
// counted overtimes and the extra one; GetStatusPeriodStart) fits the 16-bit mmss values. The clock runs a
// period of 0:00 as one of 20:00 (GetPeriodLengths), so it can reach farther than the end times.
bool ClockReachFits(const Periods& p) {
    const qint64 period = p.P > 0 ? MmssLengthSeconds(p.P) : 1200;
    const qint64 overtime = p.O > 0 ? MmssLengthSeconds(p.O) : 0;
    const qint64 extra = p.O2 > 0 ? MmssLengthSeconds(p.O2) : 0;
    const qint64 seconds = p.R * period + CountedOvertimes(p) * overtime + extra;
    const qint64 mmss = seconds / 60 * 100 + seconds % 60;
    return mmss >= std::numeric_limits<qint16>::min() && mmss <= std::numeric_limits<qint16>::max();
}

// The allowed overtimes, with unlimited (-1) counted as `unlimited` when there is an overtime length.
qint64 AllowedOvertimes(const Periods& p, qint64 unlimited) {
    return (p.A == -1 && p.O > 0) ? unlimited : p.A;
}

// Switches CountConfiguredOvertimes off on every way out of a scope.
struct CountConfiguredScope {
    explicit CountConfiguredScope(bool on) { CountConfiguredOvertimes = on; }
    ~CountConfiguredScope() { CountConfiguredOvertimes = false; }
    CountConfiguredScope(const CountConfiguredScope&) = delete;
    CountConfiguredScope& operator=(const CountConfiguredScope&) = delete;
};

// The date and time of day of d read as local time (then given in UTC) or as UTC (then given in local time),
// with the offset in force at that moment, as exchange text.
QString ConvertedText(const QDateTime& d, Qt::TimeSpec from) {
    if (!d.date().isValid() || !d.time().isValid())
        return QString();
    const QDateTime read(d.date(), d.time(), from);
    if (!read.isValid()) {
        // A local time in the gap of a change to daylight saving time: read with the offset in force before
        // the gap (02:30 on such a day is 01:30 UTC in Central Europe, as 03:30 would be).
        const int offset = QDateTime(d.date().addDays(-1), d.time(), from).offsetFromUtc();
        return QDateTime(d.date(), d.time(), Qt::UTC)
            .addSecs(-offset)
            .toString(QLatin1String(ExchangeDateTimeFormat));
    }
    return (from == Qt::LocalTime ? read.toUTC() : read.toLocalTime())
        .toString(QLatin1String(ExchangeDateTimeFormat));
}

// Mode 1 counts only in a game without overtimes.
void ResetMode(qint32& nMode) {
    if (nMode == 1 && CurrentMatch().AnzahlOvertimes() != 0)
        nMode = 0;
}

} // namespace

QString FormatHourMinute(const QDateTime& d) {
    return QStringLiteral("%1:%2")
        .arg(d.time().hour(), 2, 10, QLatin1Char('0'))
        .arg(d.time().minute(), 2, 10, QLatin1Char('0'));
}

QString FormatGameTime(QString& sText) {
    if (sText.contains(QLatin1Char(':')))
        return sText;
    sText = TrimBlanks(sText);
    if (sText.size() > 1 && Vb::CInt(sText.right(2)) >= 60)
        sText = sText.left(sText.size() - 2) + QStringLiteral("00");
    return FormatDigits(sText, 4, 1);
}

QString FormatGameTime(const QString& sText) {
    QString s = sText;
    return FormatGameTime(s);
}

QString FormatClockTime(QString& sText) {
    QString s = TrimBlanks(sText);
    s.remove(QLatin1Char(':'));
    sText = PadRightZeros(s, 6);
    return FormatDigits(sText, 6, 2);
}

QString FormatClockTime(const QString& sText) {
    QString s = sText;
    return FormatClockTime(s);
}

QString AddGameTimes(const QString& sTime1, const QString& sTime2) {
    return SecondsToTime(qint32(TimeToSeconds(sTime1)) + TimeToSeconds(sTime2));
}

qint16 TimeToSeconds(const QString& sTime) {
    const qsizetype colon = sTime.indexOf(QLatin1Char(':'));
    if (sTime.isEmpty() || colon < 0)
        return 0;
    const QString after = sTime.mid(colon + 1).section(QLatin1Char(':'), 0, 0);
    const qint64 minutes = Vb::CLng(Vb::Val(sTime.left(colon)));
    const qint64 seconds = Vb::CLng(Vb::Val(after));
    const qint64 total = std::abs(minutes) * 60 + std::abs(seconds);
    return Int16(sTime.startsWith(QLatin1Char('-')) ? -total : total);
}

qint16 MmssToSeconds(QString& sText) {
    return TimeToSeconds(FormatGameTime(sText));
}

qint16 MmssToSeconds(const QString& sText) {
    QString s = sText;
    return MmssToSeconds(s);
}

qint16 SecondsToMmss(qint32 nSeconds) {
    return Int16(qint64(nSeconds / 60) * 100 + nSeconds % 60);
}

QString SecondsToTime(qint32 nSeconds) {
    return FormatGameTime(QString::number(SecondsToMmss(nSeconds)));
}

qint16 TimeToMmss(const QString& sText) {
    QString s = sText;
    s.remove(QLatin1Char(':'));
    if (TrimBlanks(s).isEmpty())
        s = QStringLiteral("0");
    return Vb::IsNumeric(s) ? Vb::CInt(s) : 0;
}

qint16 TimeToMmssOrNone(const QString& sText) {
    if (sText == QLatin1String("-") || sText.isEmpty())
        return -1;
    return TimeToMmss(sText);
}

QString MmssToTimeOrDash(const QString& sText) {
    if (sText == QLatin1String("-1") || sText.isEmpty())
        return QStringLiteral("-");
    return FormatGameTime(sText);
}

qint16 GetNofOvertimes() {
    try {
        return Int16(CountedOvertimes(MatchPeriods()));
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Vellacor_lib: GetNofOvertimes"), e);
        return 0;
    }
}

bool IsLastOvertime(qint32 nOvertime) {
    return IsExtraOvertime(MatchPeriods(), nOvertime);
}

void GetPeriodLengths(qint16& nPeriod, qint16& nOvertime, qint16& nOvertime2, bool& bExtraOvertime,
                      qint16& nOvertimes, qint16& nRegularPeriods) {
    const Periods p = MatchPeriods();
    nPeriod = p.P > 0 ? MmssToSeconds(QString::number(p.P)) : qint16(1200);
    nOvertime = p.O > 0 ? MmssToSeconds(QString::number(p.O)) : qint16(0);
    nOvertime2 = p.O2 > 0 ? MmssToSeconds(QString::number(p.O2)) : qint16(0);
    bExtraOvertime = !CountConfiguredOvertimes && p.K == p.A + 1 && p.O2 > 0;
    nOvertimes = GetNofOvertimes();
    nRegularPeriods = Int16(p.R);
}

qint16 GetStatusPeriodStart(qint16& nLength) {
    qint16 P, O, O2, N, R;
    bool F;
    GetPeriodLengths(P, O, O2, F, N, R);
    qint64 start = 0;
    qint64 length = P;
    switch (CurrentMatch().Status()) {
    case 3:
    case 4:
        start = P;
        break;
    case 5:
    case 6:
        start = 2 * qint64(P);
        break;
    case 9:
        start = (qint64(R) - 1) * P;
        break;
    case 7:
    case 10:
        if (N <= 1) {
            start = qint64(R) * P;
            length = O;
        } else {
            start = qint64(R) * P + (qint64(N) - 1) * O;
            length = F ? O2 : O;
        }
        break;
    case 8:
    case 11:
    case 12:
        start = qint64(R) * P + qint64(GetNofOvertimes()) * O + O2;
        length = 0;
        break;
    default: // 0, 1, 2 and any other status: the first period
        break;
    }
    nLength = Int16(length);
    return Int16(start);
}

qint16 GetPeriodStart(const QString& sPeriod, qint16& nLength) {
    qint16 P, O, O2, N, R;
    bool F;
    GetPeriodLengths(P, O, O2, F, N, R);
    const qint64 A = CurrentMatch().AnzahlOvertimes();
    const qint64 n = (!sPeriod.isEmpty() && Vb::IsNumeric(sPeriod)) ? Vb::CInt(sPeriod) : 0;
    F = n == R + A + 1 && O2 > 0;
    qint64 counted = N;
    if (O2 > 0 && F)
        ++counted;
    if (O > 0 && O2 == 0 && n > R)
        counted = n - R;
    qint64 start;
    qint64 length;
    if (n <= R) {
        start = (std::max<qint64>(n, 0) - 1) * P;
        length = P;
    } else if (n > R + counted) {
        start = qint64(R) * P + qint64(GetNofOvertimes()) * O + O2;
        length = 0;
    } else if (counted > 1) {
        start = qint64(R) * P + (counted - 1) * O;
        length = F ? O2 : O;
    } else {
        start = qint64(R) * P;
        length = O;
    }
    nLength = Int16(length);
    return Int16(start);
}

QString CountdownToAbsoluteTime(const QString& sCountdown, const QString& sPrevTime, const QString& sPeriod) {
    try {
        if (sCountdown.isEmpty() || !sCountdown.contains(QLatin1Char(':')))
            return QString();
        const qint64 prev = sPrevTime.isEmpty() ? 0 : TimeToSeconds(sPrevTime);
        const qint64 c = TimeToSeconds(sCountdown);
        qint16 length = 0;
        const qint64 start =
            sPeriod.isEmpty() ? GetStatusPeriodStart(length) : GetPeriodStart(sPeriod, length);
        qint64 t = start + length - c;
        if (prev > 0 && t < prev) {
            // The countdown lies in a later period than the one asked for: the first period that starts
            // after it. The search ends after the last possible period (10 overtimes and the extra one).
            const Periods p = MatchPeriods();
            const qint64 last = p.R + std::max<qint64>(p.A, 10) + 1;
            for (qint64 n = GetPeriodOfTime(sPrevTime, 0); n <= last; ++n) {
                const qint64 periodStart = GetPeriodStart(QString::number(n), length);
                if (periodStart > t) {
                    t = periodStart + length - c;
                    break;
                }
            }
        }
        return FormatGameTime(QString::number(Int16(t % 60 + (t / 60) * 100)));
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Vellacor_lib: CountdownToAbsoluteTime: Zeit ") + sCountdown +
                     QStringLiteral(" Spielstatus: ") + QString::number(CurrentMatch().Status()),
                 e);
        return QString();
    }
}

QString AbsoluteToCountdownTime(const QString& sTime, bool bZeroAtEnd) {
    try {
        CountConfiguredScope scope(CurrentMatch().Status() < 9);
        qint16 P, O, O2, N, R;
        bool F;
        GetPeriodLengths(P, O, O2, F, N, R);
        if (sTime.isEmpty() || !sTime.contains(QLatin1Char(':')))
            return QString();
        const qint64 s = TimeToSeconds(sTime);
        const qint64 b = qint64(R) * P;
        qint64 countdown;
        bool periodEnd = false;
        if (s > b) {
            const qint64 d = s - b;
            if (d > qint64(N) * O) {
                countdown = qint64(N) * O + O2 - d;
            } else {
                const qint64 r = Rem(d, O);
                countdown = O - r;
                periodEnd = r == 0;
            }
        } else if (s == b) {
            countdown = O;
            periodEnd = true;
        } else if (s == 0) {
            countdown = P;
        } else {
            const qint64 r = Rem(s, P);
            countdown = P - r;
            periodEnd = r == 0;
        }
        if (periodEnd && bZeroAtEnd)
            countdown = 0;
        return SecondsToTime(Int16(countdown));
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Vellacor_lib: AbsoluteToCountdownTime: Zeit ") + sTime, e);
        return QString();
    }
}

QString GetCountdownInPeriod(const QString& sTime, qint32 nPeriod) {
    const Periods p = MatchPeriods();
    const qint64 P = MmssToSeconds(QString::number(p.P));
    const qint64 O = MmssToSeconds(QString::number(p.O));
    const qint64 O2 = MmssToSeconds(QString::number(p.O2));
    const qint64 A = AllowedOvertimes(p, 10);
    const qint64 s = TimeToSeconds(sTime);
    const qint64 n = nPeriod;
    qint64 countdown = 0;
    if (n <= p.R)
        countdown = n * P - s;
    else if (n == p.R + 1 && p.A == 0 && O == 0 && O2 == 0)
        countdown = p.R * P;
    else if (n <= p.R + A)
        countdown = p.R * P + (n - p.R) * O - s;
    else if (n == p.R + A + 1 && O2 > 0)
        countdown = p.R * P + A * O + O2 - s;
    return SecondsToTime(Int16(countdown));
}

qint16 GetPeriodOfTime(const QString& sTime, qint32 nMode) {
    const Periods p = MatchPeriods();
    const qint64 A = AllowedOvertimes(p, 10);
    const qint64 t = TimeToMmss(sTime);
    const qint64 c = p.R * p.P;
    const qint64 e = c + A * p.O;
    const qint64 add = nMode == 2 ? 1 : 0;
    qint64 period;
    if (t == 0) {
        period = 1;
    } else if (t <= c) {
        const qint64 q = Quot(t, p.P);
        period = Rem(t, p.P) > 0 ? q + 1 : q + add;
    } else if (t <= e) {
        const qint64 q = p.R + Quot(t - c, p.O);
        period = Rem(t - c, p.O) > 0 ? q + 1 : q + add;
    } else if (t <= e + p.O2) {
        period = p.R + A + 1;
    } else {
        period = 0;
    }
    if (nMode == 1 && t == c && p.A == 0)
        ++period;
    return Int16(period);
}

qint16 GetPeriodOfStatus(qint32& nMode, std::optional<qint32> nStatus) {
    const Periods p = MatchPeriods();
    ResetMode(nMode);
    switch (nStatus.value_or(qint32(p.S))) {
    case 1:
    case 2:
        return 1;
    case 3:
    case 4:
        return 2;
    case 5:
    case 6:
        return 3;
    case 9:
        return Int16(p.R);
    case 7:
    case 10:
        return Int16(p.R + p.K);
    case 8:
    case 11:
    case 12:
        return Int16(p.R + p.K + (nMode == 1 ? 1 : 0));
    default:
        return 0;
    }
}

qint16 GetPeriodOfStatus(const qint32& nMode, std::optional<qint32> nStatus) {
    qint32 mode = nMode;
    return GetPeriodOfStatus(mode, nStatus);
}

qint16 GetStatusOfTime(qint32& nMode, qint32 nPeriod, const QString& sTime) {
    ResetMode(nMode);
    const Periods p = MatchPeriods();
    const qint64 t = TimeToMmss(sTime);
    const qint64 e = TimeToMmss(GetPeriodEndText(nPeriod, true));
    const qint64 n = nPeriod;
    if (n == 0)
        return 0;
    if (n <= p.R) {
        const bool running = (n - 1) * p.P <= t && t < e;
        if (n < 1 || n > 3)
            return 0;
        return Int16(running ? 2 * n - 1 : 2 * n);
    }
    if (t < e)
        return 7;
    if (n == p.R + p.K)
        return Int16((p.S > 7 && p.S < 12) ? p.S : 9);
    return 0;
}

qint16 GetStatusOfTime(const qint32& nMode, qint32 nPeriod, const QString& sTime) {
    qint32 mode = nMode;
    return GetStatusOfTime(mode, nPeriod, sTime);
}

QString GetPeriodLengthText(qint32 nPeriod, std::optional<bool> bPlayed) {
    const Periods p = MatchPeriods();
    const qint64 A = AllowedOvertimes(p, bPlayed.has_value() ? p.K : 10);
    const qint64 n = nPeriod;
    qint64 length = 0;
    if (n <= p.R)
        length = p.P;
    else if (n <= p.R + A)
        length = p.O;
    else if (n == p.R + A + 1 && p.O2 > 0)
        length = p.O2;
    return MmssText(length);
}

QString GetPeriodEndText(qint32 nPeriod, std::optional<bool> /*bPlayed*/) {
    // Each overtime ends one overtime length after the one before it, and the extra overtime follows all
    // allowed overtimes, so that the end of one period is the start of the next.
    const Periods p = MatchPeriods();
    const qint64 A = AllowedOvertimes(p, 10);
    const qint64 n = nPeriod;
    qint64 end = 0;
    if (n <= p.R)
        end = n * p.P;
    else if (n <= p.R + A)
        end = p.R * p.P + (n - p.R) * p.O;
    else if (n == p.R + A + 1 && p.O2 > 0)
        end = p.R * p.P + A * p.O + p.O2;
    return MmssText(end);
}

void SetGameEndTimes(qint16& nRegularEnd, qint16& nOvertimeEnd, qint16& nGameEnd) {
    try {
        const EndTimes ends = EndTimesOf(MatchPeriods());
        nRegularEnd = Int16(ends.regular);
        nOvertimeEnd = Int16(ends.overtime);
        nGameEnd = Int16(ends.game);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Vellacor_lib: SetGameEndTimes"), e);
    }
}

bool GameEndTimesFit() {
    return EndTimesOf(MatchPeriods()).fit();
}

qint16 HighestOvertimes() {
    constexpr qint64 highest = std::numeric_limits<qint16>::max();
    // The match is not touched: the count is tried on a copy of its settings.
    Periods p = MatchPeriods();
    for (qint64 k = 0; k <= highest; ++k) {
        p.K = k;
        if (!EndTimesOf(p).fit() || !ClockReachFits(p))
            return qint16(qMax<qint64>(0, k - 1));
    }
    return qint16(highest);
}

void GetGameEndTimes(qint16& nRegularEnd, qint16& nGameEnd) {
    qint16 overtimeEnd = 0;
    SetGameEndTimes(nRegularEnd, overtimeEnd, nGameEnd);
}

bool IsGameEndTime(qint16 nMmss) {
    const Periods p = MatchPeriods();
    if (p.A == -1)
        return false;
    return nMmss == EndTimesOf(p).overtime + p.O2;
}

QString LocalToUtc(const QDateTime& dLocal) {
    return ConvertedText(dLocal, Qt::LocalTime);
}

QString UtcToLocal(const QDateTime& dUtc) {
    return ConvertedText(dUtc, Qt::UTC);
}

} // namespace Vellacor_lib
