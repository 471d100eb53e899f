/*
 * Runs the game clock. It counts played seconds while the clock runs and keeps the clock's real
 * time for the mode: 0 takes the computer's time, 1 is a simulated time and 2 has none. It writes
 * start and stop entries to the match log and puts everything shown into the ClockPresenter.
 * CreateTimers builds the timers that drive GameTime_Timer (counting), RealTime_Timer (real-time
 * text and the enabled state) and the heartbeat. Counting works from a monotonic millisecond
 * stamp, dLastTime, and the part of a second left over is carried to the next tick or the next
 * start. OpenGame.AppState steers the work: 1 during Init, 4 freezes counting and display, and 5
 * counts normally; window calls go through m_view and the main window through GetClockHost, which
 * may be nullptr.
 */
#include "clock/GameClock.h"

#include "clock/ClockHost.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"
#include "events/cGameTime.h"
#include "events/cGameTimes.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"
#include "model/cStates.h"

#include <QLocale>
#include <QTimer>

using namespace Vellacor_lib;

namespace {

// A game counts as today's, and as running, until six hours after its start; IsRunningGame also
// accepts the three minutes before it.
constexpr qint64 GameWindowSecs = 6 * 3600;
constexpr qint64 LeadInSecs = 3 * 60;

// A null QDateTime stands for "no time" throughout the clock.
bool HasTime(const QDateTime& d) {
    return d.isValid();
}

// Drops the milliseconds so that logged real times are whole seconds, e.g. 20:05:07.840 becomes
// 20:05:07; an invalid value passes through unchanged.
QDateTime CutToSeconds(const QDateTime& d) {
    if (!d.isValid())
        return d;
    QDateTime r = d;
    r.setTime(QTime(d.time().hour(), d.time().minute(), d.time().second()));
    return r;
}

} // namespace

GameClock::GameClock(QObject* parent) : QObject(parent), m_presenter(this) {}

GameClock::~GameClock() = default;

// Runs only once, because the GameTime check returns early on later calls. RealTime and
// HeartbeatTime start at once; GameTime starts only on a start of the clock.
void GameClock::CreateTimers() {
    if (GameTime)
        return;
    GameTime = new QTimer(this);
    GameTime->setObjectName(QStringLiteral("GameTime"));
    GameTime->setInterval(1000);
    connect(GameTime, &QTimer::timeout, this, &GameClock::GameTime_Timer);
    RealTime = new QTimer(this);
    RealTime->setObjectName(QStringLiteral("RealTime"));
    RealTime->setInterval(1000);
    connect(RealTime, &QTimer::timeout, this, &GameClock::RealTime_Timer);
    RealTime->start();
    TransferTime = new QTimer(this);
    TransferTime->setObjectName(QStringLiteral("TransferTime"));
    // An interval above 65 s is used as it stands; 0 makes no runs. The sender connects its runs to it.
    if (AutoTransferInterval > 0) {
        // QTimer takes an int, so the milliseconds are capped at INT_MAX; 100000 s gives
        // 100,000,000 ms, which fits.
        TransferTime->setInterval(int(qMin<qint64>(qint64(AutoTransferInterval) * 1000, INT_MAX)));
        TransferTime->start();
    }
    HeartbeatTime = new QTimer(this);
    HeartbeatTime->setObjectName(QStringLiteral("HeartbeatTime"));
    HeartbeatTime->setInterval(5000);
    connect(HeartbeatTime, &QTimer::timeout, this, &GameClock::HeartbeatTime_Timer);
    HeartbeatTime->start();
    const QDateTime now = Now();
    // The heartbeat minute is seeded with the current minute and no seconds, e.g. 20:05:37 gives
    // 20:05:00.
    mdLastHeartbeatMinute = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()));
}

// The clock runs exactly while the GameTime timer is active; before CreateTimers it never runs.
bool GameClock::IsRunning() const {
    return GameTime && GameTime->isActive();
}

// AppState is 1 during set-up. restore() returns 2 if the state was 2 before, and 5 for any other
// earlier state. The log is loaded before the grids are refilled and before ResetClockState,
// because that reads its first entry.
void GameClock::Init(bool bOnlyAdjustGameMode) {
    const qint32 before = OpenGame.AppState;
    OpenGame.AppState = 1;
    const auto restore = [before]() { OpenGame.AppState = before == 2 ? 2 : 5; };
    m_view->ShowTransferStatus(QString(), 0);
    // With game times switched off the clock is forced into mode 2, the mode without a time.
    if (!GameTimeEnabled) {
        OpenGame.TimeMode = 2;
        MirrorClockControls();
        restore();
        return;
    }
    ChooseTimeMode();
    if (!bOnlyAdjustGameMode) {
        moGameTimes = CurrentMatch().Spielzeiten();
        m_view->RefillGameTimeGrids();
        UpdateTimeViaState();
        m_view->FillStatusAndOvertimeLists();
        ResetClockState();
        SetCmdTimerEnabled();
    }
    restore();
}

// Works on its arguments alone. Examples: match 0 gives 2. A game not of today gives 1 for an
// admin and 2 otherwise, with live off. A game of today gives 0 while the status is below 12, and
// from status 12 on only an admin keeps 0.
qint32 GameClock::TimeModeFor(qint32 matchNr, int gameOfToday, qint32 status, bool admin, bool& liveEnabled) {
    liveEnabled = true;
    if (matchNr == 0)
        return 2;
    if (gameOfToday != 0) {
        liveEnabled = false;
        return admin ? 1 : 2;
    }
    return status < 12 || admin ? 0 : 2;
}

void GameClock::ChooseTimeMode() {
    bool liveEnabled = true;
    OpenGame.TimeMode = TimeModeFor(CurrentMatch().Nr(), CurrentMatch().Nr() ? GameOfToday() : 1,
                                    CurrentMatch().Status(), AdminMode, liveEnabled);
    m_presenter.edit().liveEnabled = liveEnabled;
    m_view->SelectTimeMode(OpenGame.TimeMode);
    // The transfer switch starts on only in mode 0 and only while automatic transfer is on (1).
    m_view->SetChkTransferOnOffValue(OpenGame.TimeMode == 0 && m_view->GetCurrentAutoTransfer() == 1 ? 1 : 0);
    // The simulation control is visible in mode 1 and always stands after this choice.
    SetSimulationRunning(OpenGame.TimeMode == 1, false);
}

// Returns 0 when the start lies on today's date and six hours have not yet passed since it, which
// includes a later time today. It returns 1 when start plus six hours still lies ahead on another
// date; e.g. a start at 23:00 on the day before, checked at 01:00, gives 1. It returns -1 when
// that window has passed.
int GameClock::GameOfToday() const {
    const QDateTime start = CurrentMatch().Anfang();
    const QDateTime now = Now();
    const QDateTime end = start.addSecs(GameWindowSecs);
    if (start.date() == now.date() && now < end)
        return 0;
    return end > now ? 1 : -1;
}

// Checks the clock's real time, not the computer's; e.g. a start at 19:00 counts from 18:57 to
// 01:00.
bool GameClock::IsRunningGame() const {
    if (CurrentMatch().Nr() <= 0 || !HasTime(mdRealDateTime))
        return false;
    const QDateTime start = CurrentMatch().Anfang();
    return mdRealDateTime >= start.addSecs(-LeadInSecs) && mdRealDateTime <= start.addSecs(GameWindowSecs);
}

// Statuses 1, 3, 5 and 7 are the periods in which the clock may run; without an argument the match
// status is used.
bool GameClock::IsRunningPeriod(std::optional<qint32> nStatus) {
    const qint32 s = nStatus.value_or(CurrentMatch().Status());
    return s == 1 || s == 3 || s == 5 || s == 7;
}

// Returns false only when the user cancels; the option button is then set back. On OK,
// HandleTimerClick stops the running clock and logs a stop entry before the mode changes.
bool GameClock::optTimeMode_Click(int index) {
    if (index == OpenGame.TimeMode)
        return true;
    if ((OpenGame.TimeMode == 0 || OpenGame.TimeMode == 1) && OpenGame.AppState == 5 && IsRunning()) {
        if (MsgBox(LoadResString(2845), vbOKCancel, LoadResString(2846)) == vbCancel) {
            m_view->SelectTimeMode(OpenGame.TimeMode);
            return false;
        }
        HandleTimerClick();
    }
    if (GameTime)
        GameTime->stop();
    SetSimulationRunning(false, false);
    // The automatic transfer value is read before the mode changes. Here the switch can be on in
    // modes 0 and 1.
    const int a = m_view->GetCurrentAutoTransfer();
    OpenGame.TimeMode = index;
    if (index == 1)
        SetSimulationRunning(true, false);
    m_view->SetChkTransferOnOffValue(index != 2 && a == 1 ? 1 : 0);
    ResetClockState();
    return true;
}

// Changes state as well as reading it, so callers also use it for its effect. In a running
// simulation the first call marks the begin and returns the match start. A call without a base
// takes the last shown real time as the base. Later calls add the whole elapsed seconds to the
// base, e.g. base 19:10:00 after 2500 ms gives 19:10:02.
QDateTime GameClock::GetCurrentRealTime() {
    switch (OpenGame.TimeMode) {
    case 0:
        return Now();
    case 1:
        break;
    default:
        return QDateTime();
    }
    if (m_simulationRunning) {
        if (!HasTime(mdSimulationBegin)) {
            MarkSimulationBegin();
            return CurrentMatch().Anfang();
        }
        if (!HasTime(mdSimulationBase)) {
            mdSimulationBase = mdRealDateTime;
            MarkSimulationBegin();
            return mdRealDateTime;
        }
        // Whole seconds of running time, so that a change of the computer's time does not move it.
        return mdSimulationBase.addSecs((MonotonicMs() - m_simulationBeginMs) / 1000);
    }
    // Standing: the frozen time; the next start continues from it.
    mdSimulationBase = QDateTime();
    return HasTime(mdRealDateTime) ? mdRealDateTime : CurrentMatch().Anfang();
}

// Only a change of the running state touches the accumulators. m_simulationRunMs sums all finished
// runs and m_simulationRunSince marks the current one, so setting true twice does not restart the
// count. Without bVisible the control is visible in mode 1.
void GameClock::SetSimulationRunning(std::optional<bool> bVisible, std::optional<bool> bRunning) {
    auto& v = m_presenter.edit();
    if (bRunning) {
        if (*bRunning != m_simulationRunning) {
            if (*bRunning)
                m_simulationRunSince = MonotonicMs();
            else
                m_simulationRunMs += MonotonicMs() - m_simulationRunSince;
        }
        m_simulationRunning = *bRunning;
        v.simulationRunning = *bRunning;
        v.simulationToolTip = LoadResString(*bRunning ? 2852 : 2853);
    }
    v.simulationVisible = bVisible.value_or(OpenGame.TimeMode == 1);
    m_presenter.publish();
}

void GameClock::chkSimulationTime_Click(bool checked) {
    SetSimulationRunning(m_presenter.view().simulationVisible, checked);
}

// Only in mode 1 with a time. The formats are tried in order and the first that parses wins; a
// date alone gives midnight. A cancelled or unreadable answer changes nothing. Setting the base
// and marking the begin makes the simulation go on from the entered time.
void GameClock::lblRealTimeInfo_DblClick() {
    if (OpenGame.TimeMode != 1 || !HasTime(mdRealDateTime))
        return;
    const QString answer = InputBox(LoadResString(2848), LoadResString(2822),
                                    mdRealDateTime.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    const QString text = answer.trimmed();
    QDateTime d;
    for (const char* f : {"dd.MM.yyyy HH:mm:ss", "d.M.yyyy H:mm:ss", "dd.MM.yyyy HH:mm", "d.M.yyyy H:mm",
                          "dd.MM.yyyy", "d.M.yyyy"}) {
        d = QDateTime::fromString(text, QLatin1String(f));
        if (d.isValid())
            break;
    }
    if (!d.isValid())
        return;
    mdRealDateTime = d;
    mdSimulationBase = d;
    MarkSimulationBegin();
}

// Invalid when either part does not fit "dd.MM.yyyy HH:mm:ss".
QDateTime GameClock::GetRealDateTime(const QString& sRealTime, const QString& sRealDate) {
    return QDateTime::fromString(sRealDate.trimmed() + QLatin1Char(' ') + sRealTime.trimmed(),
                                 QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

// Keeps the stepped time inside the current period. Its start is the end of the previous period,
// or 0 for period 1. Example: with period 2 spanning 1200 to 2400 s, a step to 2405 s that falls
// in a later period gives 2400, and -5 gives 1200. Status 7 asks for the played period ends. On an
// error the time stays unchanged. The result is clamped to the qint16 range.
qint16 GameClock::CheckForMaxPeriodGameTime(qint16 nCurrentGameSeconds, qint16 nIncrement,
                                            qint16 nCurrentPeriodNr, qint16 nCurrentGameStatus) {
    const qint32 p = nCurrentPeriodNr;
    qint32 value = qint32(nCurrentGameSeconds) + nIncrement;
    try {
        const bool played = nCurrentGameStatus == 7;
        const qint32 end = TimeToSeconds(GetPeriodEndText(p, played));
        const qint32 start = p >= 2 ? TimeToSeconds(GetPeriodEndText(p - 1, played)) : 0;
        const qint32 np = value < 0 ? p : GetPeriodOfTime(SecondsToTime(value), 1);
        if (value < 0)
            value = start;
        else if (np > p || np == 0)
            value = end;
        else if (np < p)
            value = start;
        else if (nIncrement > 0 && value >= end)
            value = end;
        else if (nIncrement <= 0 && value <= start)
            value = start;
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmCounter: CheckForMaxPeriodGameTime"), e);
        value = nCurrentGameSeconds;
    }
    return qint16(qBound<qint32>(-32768, value, 32767));
}

// Counts only with start/stop input.
void GameClock::GameTime_Timer() {
    if (GameTimeInputType != GameTimeInputStartStop)
        return;
    CountRunningTime();
}

// Counts the whole seconds since the stamp. In AppState 5 the stamp moves on by the counted
// seconds only: stamp 10,000 ms and now 12,700 ms give 2 s, the stamp becomes 12,000 and the 700
// ms count with the next tick. In state 4 the stamp stays, so the time spent there counts once the
// clock counts again. In other states the stamp moves to now and the time is not counted.
void GameClock::CountRunningTime() {
    const std::optional<qint64> t = RunningTimeMs();
    if (!dLastTime || !t) {
        // Nothing is known to count from: this tick only takes its time stamp.
        if (OpenGame.AppState != 4)
            dLastTime = t;
        return;
    }
    // Running time never goes back; the guard only keeps a bad reading from counting backwards.
    const qint64 increment = qMax<qint64>(0, *t - *dLastTime) / 1000;
    if (OpenGame.AppState == 5) {
        const qint16 s = CheckForMaxPeriodGameTime(mnGameSeconds, qint16(qMin<qint64>(increment, 32767LL)),
                                                   mnPeriodNr, mnStatus);
        RefreshClockDisplay(s, mnStatus, IsRunningPeriod(mnStatus));
        // Only the counted seconds move the stamp on; the fraction counts with the next tick.
        dLastTime = *dLastTime + increment * 1000;
        return;
    }
    if (OpenGame.AppState == 4)
        return;
    dLastTime = t;
}

// In mode 1 only simulated running time counts, so the clock stands while the simulation stands.
// Mode 2 has no running time.
std::optional<qint64> GameClock::RunningTimeMs() const {
    switch (OpenGame.TimeMode) {
    case 0:
        return MonotonicMs();
    case 1:
        return m_simulationRunMs + (m_simulationRunning ? MonotonicMs() - m_simulationRunSince : 0);
    default:
        return std::nullopt;
    }
}

void GameClock::CountFromNow() {
    dLastTime = RunningTimeMs();
    m_carryMs = 0;
}

// Backdates the stamp by how long ago dRealTime lies, so those seconds count with the next tick.
// E.g. 19:10:00 with the clock's real time at 19:10:04 takes 4000 ms off the stamp; a dRealTime in
// the future takes off nothing.
void GameClock::CountFromRealTime(const QDateTime& dRealTime) {
    CountFromNow();
    const QDateTime now = GetCurrentRealTime();
    if (dLastTime && HasTime(now) && HasTime(dRealTime))
        *dLastTime -= qMax<qint64>(0, dRealTime.msecsTo(now));
}

// Pairs the wall clock with a monotonic stamp; the simulated time counts from this moment.
void GameClock::MarkSimulationBegin() {
    mdSimulationBegin = Now();
    m_simulationBeginMs = MonotonicMs();
}

void GameClock::RealTime_Timer() {
    mdRealDateTime = GetCurrentRealTime();
    auto& v = m_presenter.edit();
    v.realTimeText =
        HasTime(mdRealDateTime) ? mdRealDateTime.toString(QStringLiteral("HH:mm:ss")) : QStringLiteral("-:-");
    v.statusPanelTime =
        GameTimeInputType == GameTimeInputNone ? Now().toString(QStringLiteral("HH:mm:ss")) : v.realTimeText;
    if (GameTimeInputType == GameTimeInputStartStop && OpenGame.TimeMode != 2 && m_view->IsWindowEnabled()) {
        const bool r = IsRunningPeriod();
        // A change between running period and not refreshes the controls, which also publishes, so
        // the return avoids a second publish.
        if (r != m_timerAllowed) {
            m_timerAllowed = r;
            MirrorClockControls();
            return;
        }
    }
    m_presenter.publish();
}

// Clears the counters and takes the status and period from the match. Mode 2 shows an empty clock.
// With an empty log a simulation starts at the match start. Otherwise the first log entry gives
// the start/stop caption, and in mode 1 the simulation continues from its real time.
void GameClock::ResetClockState() {
    msAbsTime = msCdTime = msRealTime = QStringLiteral("00:00");
    mnStatus = CurrentMatch().Status();
    mdRealDateTime = QDateTime();
    mnPeriodNr = GetPeriodOfStatus(1, mnStatus);
    mnGameSeconds = 0;
    m_carryMs = 0;
    if (OpenGame.TimeMode == 2) {
        m_view->ClearGridSelection();
        m_view->ClearEditFields();
        RefreshClockDisplay();
        m_view->ShowStartStopCaption(QDateTime());
        return;
    }
    if (!moGameTimes || moGameTimes->Count() == 0) {
        if (OpenGame.TimeMode == 1)
            mdSimulationBase = CurrentMatch().Anfang();
        m_view->ClearEditFields();
        RefreshClockDisplay();
        m_view->ShowStartStopCaption(QDateTime());
    } else {
        m_view->SelectGridRow(0);
        mdLastStartStopTime = moGameTimes->Item(1)->RealZeit();
        m_view->ShowStartStopCaption(mdLastStartStopTime);
        m_view->FillEditFieldsFromGrid();
        if (OpenGame.TimeMode == 1) {
            mdSimulationBase = mdLastStartStopTime;
            MarkSimulationBegin();
        }
        CheckValidStatus(true);
    }
    m_view->UpdateAdjustRealtimeCheckbox(true);
}

// Without bIsStart the click toggles the clock, and in mode 1 it also lets the simulation run. A
// status the user does not confirm stops here.
void GameClock::HandleTimerClick(std::optional<bool> bIsStart) {
    // Without a game, with game times switched off or with the clock off, there is no clock to start or stop
    // and no time to stamp an entry with.
    if (CurrentMatch().Nr() <= 0 || !GameTimeEnabled || OpenGame.TimeMode == 2)
        return;
    if (OpenGame.TimeMode == 1)
        SetSimulationRunning(true, true);
    const bool start = bIsStart.value_or(!IsRunning());
    if (!CheckValidStatus(start))
        return;
    ToggleGameTimeTimer(start);
    // This value is read after the toggle, so it decides whether a start or a stop entry is
    // logged.
    const bool running = IsRunning();
    // A stop in a running period, inside the game window, with the countdown at 00:00 or below,
    // logs no entry: the user is told, and the status strip moves on to the next status.
    if (!running && IsRunningPeriod(mnStatus) && IsRunningGame() &&
        (msCdTime == QLatin1String("00:00") || msCdTime.startsWith(QLatin1Char('-')))) {
        MsgBox(LoadResString(2831), vbOKOnly | vbExclamation, LoadResString(2832));
        if (ClockHost* host = GetClockHost())
            host->lblStatus_Click(mnStatus + 1);
        return;
    }
    RefreshClockDisplay();
    const auto entry = CreateGameTime(running ? GameTimeStart : GameTimeStopp, mnPeriodNr,
                                      QString::number(TimeToMmss(msAbsTime)), mdRealDateTime, mnStatus, 0,
                                      cGameTime::ZeroDateText(), false, GameActionStartStopp);
    m_view->ShowTransferStatus(GetGameTimeStatusText(LoadResString(2843), entry.get()), 0);
    m_view->CheckTransferGameTimes(*entry);
    m_view->RefillGameTimeGrids();
    mdLastStartStopTime = mdRealDateTime;
    m_view->ShowStartStopCaption(mdRealDateTime);
    m_view->FillEditFieldsFromGrid();
    m_view->SelectGridRow(std::nullopt);
}

// Returns true when the clock's status matches the match's status. Otherwise the user is asked: No
// gives false; Yes makes the match take the clock's status, and the result is whether that status
// is a running period.
bool GameClock::CheckValidStatus(bool bIsStart) {
    if (mnStatus == CurrentMatch().Status())
        return true;
    QString prompt = LoadResString(2849);
    prompt.replace(QStringLiteral("{vbCrLf}"), QStringLiteral("\r\n"));
    if (MsgBox(prompt, vbYesNo, LoadResString(5113)) != vbYes)
        return false;
    SetStatusForCurrentGameTime(bIsStart);
    return IsRunningPeriod(mnStatus);
}

// AppState is 3 while the host shows the new status and 5 afterwards, whatever it was before. The
// timer is started or stopped directly, without the stamping of ToggleGameTimeTimer.
void GameClock::SetStatusForCurrentGameTime(bool bIsStart) {
    CurrentMatch().setStatus(quint8(mnStatus));
    OpenGame.AppState = 3;
    if (ClockHost* host = GetClockHost())
        host->SetStatus();
    OpenGame.AppState = 5;
    if (GameTime) {
        if (bIsStart)
            GameTime->start();
        else
            GameTime->stop();
    }
    m_view->UpdateAdjustRealtimeCheckbox(true);
}

// Does nothing in mode 2, with another input type, or before CreateTimers.
void GameClock::ToggleGameTimeTimer(bool bEnabled) {
    if (OpenGame.TimeMode == 2 || GameTimeInputType != GameTimeInputStartStop || !GameTime)
        return;
    if (bEnabled) {
        // A start counts the part of a second run before the last stop with this run; a start of the running
        // clock (the clock was set) counts afresh.
        const qint64 carry = GameTime->isActive() ? 0 : m_carryMs;
        GameTime->start();
        // The clock's real time at the start (in Simulation this also sets the simulated time counting on
        // from where it stands).
        GetCurrentRealTime();
        CountFromNow();
        if (dLastTime)
            *dLastTime -= carry;
    } else {
        m_carryMs = 0;
        if (GameTime->isActive()) {
            // The stop counts up to its own instant and keeps the part of a second.
            CountRunningTime();
            const std::optional<qint64> t = RunningTimeMs();
            if (dLastTime && t)
                m_carryMs = qBound(qint64(0), *t - *dLastTime, qint64(999));
        }
        GameTime->stop();
        dLastTime.reset();
    }
    m_view->UpdateAdjustRealtimeCheckbox(true);
}

// Entry numbers are 1-based: a new entry gets Count + 1 and a new GUID. An entry matching time and
// type is overwritten in every field and saved again; the status takes part in the match only with
// incident input. Without a log, after a failed Add, or for a match with start/stop input at
// status 9 or above, an empty, unsaved entry is returned.
std::shared_ptr<cGameTime> GameClock::CreateGameTime(quint8 nZeitTyp, qint16 nPeriodeNr, const QString& sTime,
                                                     const QDateTime& dRealZeit, qint16 nStatus,
                                                     qint16 nTransfered, const QString& sLastUpdate,
                                                     bool bIsDeleted, quint8 nAktionsTyp) {
    if (!moGameTimes)
        moGameTimes = CurrentMatch().Spielzeiten();
    if (!moGameTimes)
        return std::make_shared<cGameTime>();
    const qint16 zeit = TimeToMmssOrNone(sTime);
    const QDateTime real = CutToSeconds(dRealZeit);
    // An entry without a game time never stands for another one.
    const qint32 index =
        zeit < 0 ? -1
                 : moGameTimes->GetIndexByTime(
                       sTime, GameTimeInputType == GameTimeInputIncidents ? nStatus : -1, nZeitTyp);
    std::shared_ptr<cGameTime> entry;
    if (index <= 0) {
        entry = moGameTimes->Add(qint16(moGameTimes->Count() + 1), nZeitTyp, zeit, nPeriodeNr, real, nStatus,
                                 nTransfered, sLastUpdate, bIsDeleted, nAktionsTyp, nTransfered, NewGuid());
        if (!entry)
            return std::make_shared<cGameTime>();
    } else if (nStatus < 9 || GameTimeInputType != GameTimeInputStartStop) {
        entry = moGameTimes->Item(index);
        entry->setZeitTyp(nZeitTyp);
        entry->setZeit(zeit);
        entry->setPeriodeNr(nPeriodeNr);
        entry->setRealZeit(real);
        entry->setStatus(nStatus);
        entry->setTransfered(nTransfered);
        entry->setLastUpdate(sLastUpdate);
        entry->setIsDeleted(bIsDeleted);
        entry->setAktionsTyp(nAktionsTyp);
    } else {
        return std::make_shared<cGameTime>();
    }
    entry->Save();
    return entry;
}

// Adds the difference in seconds between the two game times to the real time of oPrevGt, e.g. 90 s
// later in game time gives its real time plus 90 s; an earlier game time gives an earlier real
// time.
QDateTime GameClock::GetRealtimeByGametime(const cGameTime& oPrevGt, qint16 nAbsTime) {
    const qint32 diff = qint32(TimeToSeconds(FormatGameTime(QString::number(nAbsTime)))) -
                        TimeToSeconds(FormatGameTime(QString::number(oPrevGt.Zeit())));
    return oPrevGt.RealZeit().addSecs(diff);
}

// Raises the time to that of oPrevGt, but only when that entry's number is 2 or more.
void GameClock::CheckForValidTimeSeconds(const cGameTime& oPrevGt, qint16& nTimeSeconds) {
    if (oPrevGt.Nr() >= 2 && SecondsToMmss(nTimeSeconds) < oPrevGt.Zeit())
        nTimeSeconds = MmssToSeconds(QString::number(oPrevGt.Zeit()));
}

// Raises the real time to that of oPrevGt when that entry's number is 2 or more.
void GameClock::CheckForValidRealtime(const cGameTime& oPrevGt, QDateTime& dRealtime) {
    if (oPrevGt.Nr() >= 2 && dRealtime < oPrevGt.RealZeit())
        dRealtime = oPrevGt.RealZeit();
}

// Works from the start entry found searching back from the last entry. In AppState 5 a result
// later than the clock's real time is not yet reached, so no time is returned.
QDateTime GameClock::GetPeriodEndRealtimeByGameTime(qint16 nGameSeconds) const {
    if (!moGameTimes)
        return QDateTime();
    qint32 index = moGameTimes->GetLast();
    if (index > 0)
        index = moGameTimes->GetPreviousType(index, GameTimeStart);
    if (index <= 0)
        return QDateTime();
    const QDateTime t = GetRealtimeByGametime(*moGameTimes->Item(index), SecondsToMmss(nGameSeconds));
    if (OpenGame.AppState == 5 && t > mdRealDateTime)
        return QDateTime();
    return t;
}

// The running state is read before the clock state changes. By default the status is the clock's
// with start/stop input and the match's otherwise, and the countdown ends at zero outside a
// running period. In AppState 4 only the state is updated, not the display.
void GameClock::RefreshClockDisplay(std::optional<qint16> nGameSeconds, std::optional<qint16> nStatus,
                                    std::optional<bool> bZeroAtEnd) {
    const bool running = IsRunning();
    const qint16 status = nStatus.value_or(
        GameTimeInputType == GameTimeInputStartStop ? mnStatus : qint16(CurrentMatch().Status()));
    SetClockState(nGameSeconds.value_or(mnGameSeconds), status,
                  bZeroAtEnd.value_or(!IsRunningPeriod(status)));
    if (OpenGame.AppState == 4)
        return;
    ShowTimerCaption();
    SetTimerButtonColors(running);
    ShowPeriodLabel();
    SetCmdTimerEnabled();
}

// All texts are computed before any member changes, so the state is set as one unit.
void GameClock::SetClockState(std::optional<qint16> nGameSeconds, std::optional<qint16> nStatus,
                              bool bZeroAtEnd) {
    const qint16 seconds = nGameSeconds.value_or(mnGameSeconds);
    const qint16 status = nStatus.value_or(mnStatus);
    const ClockTexts texts = GetClockTexts(seconds, status, bZeroAtEnd);
    mnGameSeconds = seconds;
    mnStatus = status;
    msAbsTime = texts.absTime;
    msCdTime = texts.cdTime;
    mnPeriodNr = texts.period;
}

// On an error the texts keep whatever was filled before it.
GameClock::ClockTexts GameClock::GetClockTexts(qint16 nGameSeconds, qint16 nStatus, bool bZeroAtEnd) {
    ClockTexts t;
    try {
        t.absTime = FormatGameTime(SecondsToTime(nGameSeconds));
        t.cdTime = AbsoluteToCountdownTime(t.absTime, bZeroAtEnd);
        t.period = GetPeriodOfStatus(1, nStatus);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmCounter: GetClockTexts"), e);
    }
    return t;
}

// Also sets mdRealDateTime. Status 0 zeroes the clock. The caption shows elapsed seconds with
// TimeEntryMode 1 and the countdown otherwise, followed by "..." while the clock runs.
void GameClock::ShowTimerCaption() {
    const QDateTime t = GetCurrentRealTime();
    if (mnStatus == 0) {
        msAbsTime = msCdTime = QStringLiteral("00:00");
        mnPeriodNr = 0;
        mnGameSeconds = 0;
    }
    msRealTime = HasTime(t) ? t.toString(QStringLiteral("HH:mm:ss")) : QString();
    mdRealDateTime = t;
    const QString shown =
        SecondsToTime(OpenGame.TimeEntryMode == 1 ? mnGameSeconds : TimeToSeconds(msCdTime));
    auto& v = m_presenter.edit();
    v.timerCaption = shown + QLatin1Char(' ') + (IsRunning() ? QStringLiteral("...") : QString());
    v.startStopCaption =
        LoadResString(2807) + QStringLiteral(" (") + SecondsToTime(mnGameSeconds) + QLatin1Char(')');
}

void GameClock::SetTimerButtonColors(bool bRunning) {
    auto& v = m_presenter.edit();
    if (GameTimeInputType == GameTimeInputStartStop)
        v.timerBackColor = bRunning ? ClockPresenter::RunningColor : ClockPresenter::StandingColor;
    else
        v.timerBackColor = ClockPresenter::OtherInputColor;
    v.adjustBackColor = m_view->GetAdjustRealtimeBackcolor();
}

// cStates is created on first use; trailing spaces are removed. An error gives an empty text.
QString GameClock::StatusDescription(qint16 nStatus) const {
    try {
        if (!moStates)
            moStates = std::make_unique<cStates>();
        QString s = moStates->GetDescription(nStatus);
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        return s;
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmCounter: StatusDescription"), e);
        return QString();
    }
}

// Status 7 adds the number of overtimes. Statuses 1 to 11 add the running or standing word, but
// only with start/stop input.
void GameClock::ShowPeriodLabel() {
    QString text;
    if (CurrentMatch().Nr() <= 0) {
        text = QStringLiteral("-");
    } else {
        text = StatusDescription(mnStatus);
        if (mnStatus == 7 && CurrentMatch().Overtimes() > 0)
            text += QStringLiteral(" (") + QString::number(CurrentMatch().Overtimes()) + QLatin1Char(')');
        if (mnStatus >= 1 && mnStatus <= 11 && GameTimeInputType == GameTimeInputStartStop)
            text += QStringLiteral(" (") + LoadResString(IsRunning() ? 20303 : 20304) + QLatin1Char(')');
    }
    m_presenter.edit().periodText = text;
}

// By default the start/stop button is allowed only with start/stop input, outside mode 2 and in a
// running period.
void GameClock::SetCmdTimerEnabled(std::optional<bool> bIsEnabled) {
    m_timerAllowed = bIsEnabled.value_or(GameTimeInputType == GameTimeInputStartStop &&
                                         OpenGame.TimeMode != 2 && IsRunningPeriod(mnStatus));
    MirrorClockControls();
}

void GameClock::MirrorClockControls() {
    // One rule per control, made of every condition that concerns it: a game is loaded, it may still be
    // saved, the input type and the mode.
    const bool editable = IsEditable();
    const bool clock = GameTimeInputType == GameTimeInputStartStop && OpenGame.TimeMode != 2 && editable;
    auto& v = m_presenter.edit();
    v.editable = editable;
    v.stepEnabled = clock;
    v.sliderEnabled = OpenGame.TimeMode != 2 && editable;
    // The start/stop button also needs the window to be enabled, which it is not during a transfer
    // run.
    v.timerEnabled = m_view->IsWindowEnabled() && m_timerAllowed && clock;
    v.simulationVisible = OpenGame.TimeMode == 1;
    m_presenter.publish();
}

// A game must be loaded and still savable, and either unlocked or the user is an admin.
bool GameClock::IsEditable() {
    return CurrentMatch().Nr() > 0 && CanSaveMatch(0) && (!OpenGame.GameLocked || AdminMode);
}

// Incidents and heartbeats show the entry's real time in the locale's short format. Start and stop
// entries show the game time, as a countdown unless TimeEntryMode is 1, with a dash kept as is.
// The result reads "prefix (Nr. n, value, word)".
QString GameClock::GetGameTimeStatusText(const QString& sPrefix, const cGameTime* entry) const {
    if (!entry)
        return sPrefix;
    QString value;
    QString word;
    if (entry->ZeitTyp() == GameTimeIncident || entry->ZeitTyp() == GameTimeHeartbeat) {
        value = QLocale().toString(entry->RealZeit(), QLocale::ShortFormat);
        word = GetTimeTypeWord(entry->ZeitTyp());
    } else {
        value = MmssToTimeOrDash(QString::number(entry->Zeit()));
        if (OpenGame.TimeEntryMode != 1 && value != QLatin1String("-"))
            value = AbsoluteToCountdownTime(value, !IsRunningPeriod(mnStatus));
        word = GetTimeTypeWord(entry->ZeitTyp() == GameTimeStart ? 1 : 2);
    }
    return sPrefix + QStringLiteral(" (Nr. ") + QString::number(entry->Nr()) + QStringLiteral(", ") + value +
           QStringLiteral(", ") + word + QLatin1Char(')');
}

// Above status 6 the overtimes are the periods beyond the regular ones, e.g. period 5 with 3
// regular periods gives 2. The host decides the final value; without a host the result is 0 and
// locked.
qint16 GameClock::GetOvertimesByStateAndPeriod(qint16 nStatusNr, qint16 nPeriodNr,
                                               bool& bIsOvertimeLocked) const {
    qint16 n = 0;
    if (nStatusNr > 6)
        n = qint16(nPeriodNr - CurrentMatch().RegulaerePerioden());
    if (ClockHost* host = GetClockHost())
        return host->GetOvertimes(nStatusNr, n, bIsOvertimeLocked);
    bIsOvertimeLocked = true;
    return 0;
}
