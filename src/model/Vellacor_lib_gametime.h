#pragma once
// Game-time arithmetic: the forms of a game time and their conversions, and the period rules of the open
// match (which period a time belongs to, where a period starts and ends, stadium-clock countdown against
// absolute game time, the end of the game), and local time against UTC.
//
// Forms of a time: game time text "mm:ss" (at least two minute digits, "-" in front when negative), mmss
// integer (minutes × 100 + seconds, 16-bit), seconds from the start of the game (16-bit), "-" or -1 for no
// time. Every procedure reads the period settings of CurrentMatch when it runs. The seconds-based procedures
// convert the lengths to seconds first; the mmss-based ones add and multiply the mmss integers as they stand.
// A 16-bit result out of range throws VbError(6); a division by a zero length throws VbError(11).
#include <QDateTime>
#include <QString>
#include <optional>

namespace Vellacor_lib {

// While on, the period arithmetic counts the overtimes that the game format allows instead of those played.
// Off by default; the countdown conversion and the penalty check switch it on for their own run.
extern bool CountConfiguredOvertimes;

// The form in which LocalToUtc and UtcToLocal give their results.
inline constexpr char ExchangeDateTimeFormat[] = "yyyy-MM-dd'T'HH:mm:ss";

// "HH:mm" of a date-time.
QString FormatHourMinute(const QDateTime& d);
// An mmss text as "mm:ss" (2000 gives 20:00, 530 gives 05:30, -530 gives -05:30); a text with ":" is
// returned unchanged. Seconds of 60 or more become 00 (1275 gives 12:00). The in-place form writes the
// trimmed and corrected text back into the variable. Last two characters that are no number throw
// VbError(13).
QString FormatGameTime(QString& sText);
QString FormatGameTime(const QString& sText);
// "hh:mm:ss" of a clock time typed with or without colons (1234 gives 12:34:00). The in-place form writes
// the six digits back into the variable.
QString FormatClockTime(QString& sText);
QString FormatClockTime(const QString& sText);
// The sum of two game times as "mm:ss".
QString AddGameTimes(const QString& sTime1, const QString& sTime2);
// Seconds of "mm:ss" (-05:30 gives -330); 0 for a text without ":".
qint16 TimeToSeconds(const QString& sTime);
// Seconds of an mmss text or of "mm:ss" (2000 and 20:00 both give 1200). The in-place form corrects the
// variable as FormatGameTime does.
qint16 MmssToSeconds(QString& sText);
qint16 MmssToSeconds(const QString& sText);
// Seconds as an mmss integer (-330 gives -530).
qint16 SecondsToMmss(qint32 nSeconds);
// Seconds as "mm:ss".
QString SecondsToTime(qint32 nSeconds);
// "mm:ss" as an mmss integer (12:34 gives 1234); 0 for an empty or non-numeric text.
qint16 TimeToMmss(const QString& sText);
// As TimeToMmss, but -1 for "-" or an empty text.
qint16 TimeToMmssOrNone(const QString& sText);
// "mm:ss" of an mmss text; "-" for "-1" or an empty text.
QString MmssToTimeOrDash(const QString& sText);

// The counted overtimes: those allowed (10 for unlimited) while CountConfiguredOvertimes is on, else those
// played, without the extra overtime. Failures are logged and give 0.
qint16 GetNofOvertimes();
// The overtime with that count is the extra one (of length DauerOvertime2).
bool IsLastOvertime(qint32 nOvertime);

// The period lengths in seconds (a regular period of 20:00 when none is set), whether the extra overtime
// was played, the counted overtimes and the number of regular periods.
void GetPeriodLengths(qint16& nPeriod, qint16& nOvertime, qint16& nOvertime2, bool& bExtraOvertime,
                      qint16& nOvertimes, qint16& nRegularPeriods);
// Start (seconds) of the period that the match status stands for; its length in nLength.
qint16 GetStatusPeriodStart(qint16& nLength);
// Start (seconds) of the period whose number the text holds; its length in nLength.
qint16 GetPeriodStart(const QString& sPeriod, qint16& nLength);
// The absolute "mm:ss" of a stadium-clock time: the period (sPeriod, or the match status's period when
// empty) starts plus its length less the countdown. A result before sPrevTime moves on to the next period
// that starts after it. "" for a countdown without ":"; failures are logged and give "".
QString CountdownToAbsoluteTime(const QString& sCountdown, const QString& sPrevTime,
                                const QString& sPeriod = QString());
// The stadium-clock time of an absolute game time. A period's end gives 00:00, or the full length of the
// next period when bZeroAtEnd is false. "" for a time without ":"; failures are logged and give "".
QString AbsoluteToCountdownTime(const QString& sTime, bool bZeroAtEnd = true);
// The time left in period nPeriod at the absolute time.
QString GetCountdownInPeriod(const QString& sTime, qint32 nPeriod);

// The period of an absolute time: a period's end belongs to the ending period in modes 0 and 1 and to the
// next in mode 2; in mode 1 the end of regulation of a game without overtime belongs to the next. 0 beyond
// the last period.
qint16 GetPeriodOfTime(const QString& sTime, qint32 nMode);
// The period of a status (default: the match's). Mode 1 adds one for a finished game without overtime; in
// a game with overtimes the mode is set to 0 (also in the caller's variable).
qint16 GetPeriodOfStatus(qint32& nMode, std::optional<qint32> nStatus = std::nullopt);
qint16 GetPeriodOfStatus(const qint32& nMode, std::optional<qint32> nStatus = std::nullopt);
// The match status of a time in period nPeriod: 1, 3, 5 while a regular period runs, 2, 4, 6 from its end,
// 7 in overtime, and at the end of the last overtime played the final status (8 to 11) or 9. The mode is
// reset as in GetPeriodOfStatus.
qint16 GetStatusOfTime(qint32& nMode, qint32 nPeriod, const QString& sTime);
qint16 GetStatusOfTime(const qint32& nMode, qint32 nPeriod, const QString& sTime);
// The length of period nPeriod as "mm:ss"; "00:00" beyond the last period. An unlimited overtime count
// counts as the overtimes played when bPlayed is given (whatever its value), else as 10.
QString GetPeriodLengthText(qint32 nPeriod, std::optional<bool> bPlayed = std::nullopt);
// The absolute end of period nPeriod as "mm:ss": n regular periods, then the overtimes up to that one, then
// the extra overtime after all allowed overtimes; "00:00" beyond. bPlayed is accepted for the callers that
// pass it and does not change the end.
QString GetPeriodEndText(qint32 nPeriod, std::optional<bool> bPlayed = std::nullopt);
// End of regulation, of the overtimes and of the game, as mmss integers. Failures are logged; the outputs
// keep what was set before the failure.
void SetGameEndTimes(qint16& nRegularEnd, qint16& nOvertimeEnd, qint16& nGameEnd);
// The match's end times, as SetGameEndTimes gives them, fit the 16-bit mmss values. Nothing is logged.
bool GameEndTimesFit();
// The most overtimes (0 to 32767) that the match may have played: with that number and with every smaller
// one, SetGameEndTimes gives end times that fit the 16-bit mmss values for the match's period and overtime
// lengths, and so does the farthest time the game clock reaches (the shoot-out's start; the clock runs a
// period of 0:00 as 20:00). 0 when even no overtime fits: then the lengths are at fault, not the overtimes.
qint16 HighestOvertimes();
void GetGameEndTimes(qint16& nRegularEnd, qint16& nGameEnd);
// The mmss time is the end time of the game (with the extra overtime's length, when there is one); always
// false with unlimited overtimes.
bool IsGameEndTime(qint16 nMmss);

// The local date-time (its date and time of day read as local time) in UTC, with the offset in force at that
// moment (a time that the clocks skip at the change to daylight saving time with the offset before it), as
// ExchangeDateTimeFormat text; "" without a valid date and time.
QString LocalToUtc(const QDateTime& dLocal);
// The UTC date-time (its date and time of day read as UTC) in local time, as ExchangeDateTimeFormat text.
QString UtcToLocal(const QDateTime& dUtc);

} // namespace Vellacor_lib
