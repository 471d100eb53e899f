#pragma once
// The game clock of the loaded match, without widgets: its state (game time, status, period, real time),
// the time mode (LIVE, Simulation, off) and how it is chosen, the simulated real time, the four timers, the
// start and stop with the entries they write to the game-time log, and the display texts, colours and
// enabled states that it hands to its presenter. The real time comes only from Now().
//
// The running clock counts running time (MonotonicMs), never the real time of day, so a change of the
// computer's time moves nothing, while a suspend of the computer counts as time that passed. Each tick adds
// the whole seconds run since the last counted instant and moves that instant on by exactly those seconds; a
// stop counts up to its own instant and keeps the part of a second for the next start. So neither a late or
// missed tick nor a stop between ticks loses time.
#include "clock/ClockPresenter.h"
#include "clock/ClockView.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class QTimer;
class cGameTime;
class cGameTimes;
class cStates;

class GameClock : public QObject {
    Q_OBJECT
public:
    explicit GameClock(QObject* parent = nullptr);
    ~GameClock() override;

    void setView(ClockView* view) { m_view = view ? view : &m_noView; }
    ClockView& view() { return *m_view; }
    ClockPresenter& presenter() { return m_presenter; }

    // Clock state.
    qint16 mnGameSeconds = 0;
    QString msAbsTime = QStringLiteral("00:00");
    QString msCdTime = QStringLiteral("00:00");
    QString msRealTime = QStringLiteral("00:00");
    QDateTime mdRealDateTime;
    qint16 mnPeriodNr = 0;
    qint16 mnStatus = 0;
    // The running time (ms of RunningTimeMs) up to which the game time is counted; none while the clock
    // stands.
    std::optional<qint64> dLastTime;
    std::optional<qint64> dLastSliderTime;
    QDateTime mdSimulationBegin;
    QDateTime mdSimulationBase;
    QDateTime mdLastStartStopTime;
    QDateTime mdLastHeartbeatMinute;
    std::shared_ptr<cGameTimes> moGameTimes;

    // The four timers (created by CreateTimers when the window loads).
    QTimer* GameTime = nullptr;
    QTimer* RealTime = nullptr;
    QTimer* TransferTime = nullptr;
    QTimer* HeartbeatTime = nullptr;
    void CreateTimers();
    // The clock runs exactly while the GameTime timer is on.
    bool IsRunning() const;

    // Set-up for the loaded game (the window resets its transfer switch of the run itself).
    void Init(bool bOnlyAdjustGameMode = false);
    // The mode for a situation; liveEnabled tells whether LIVE may be picked.
    static qint32 TimeModeFor(qint32 matchNr, int gameOfToday, qint32 status, bool admin, bool& liveEnabled);
    void ChooseTimeMode();
    // 0: the game starts today and now is before start + 6 h; 1: start + 6 h still ahead; -1 otherwise.
    int GameOfToday() const;
    // A game is loaded and the clock's real time lies from 3 minutes before its start to 6 hours after it.
    bool IsRunningGame() const;
    // Statuses 1, 3, 5 and 7 (default: the match's status).
    static bool IsRunningPeriod(std::optional<qint32> nStatus = std::nullopt);
    // The mode picked by the user; false when the question about a running clock was cancelled.
    bool optTimeMode_Click(int index);

    // The clock's real time: the computer's (LIVE), the simulated one (Simulation), none (off).
    QDateTime GetCurrentRealTime();
    void SetSimulationRunning(std::optional<bool> bVisible = std::nullopt,
                              std::optional<bool> bRunning = std::nullopt);
    bool SimulationRunning() const { return m_simulationRunning; }
    void chkSimulationTime_Click(bool checked);
    void lblRealTimeInfo_DblClick();
    // The date and time of "dd.MM.yyyy" and "HH:mm:ss"; invalid when the text is none.
    static QDateTime GetRealDateTime(const QString& sRealTime, const QString& sRealDate);

    // The new game seconds, held inside period p.
    static qint16 CheckForMaxPeriodGameTime(qint16 nCurrentGameSeconds, qint16 nIncrement,
                                            qint16 nCurrentPeriodNr, qint16 nCurrentGameStatus);
    void GameTime_Timer();
    // The source of the running clock's time in ms: LIVE the computer's running time, Simulation the running
    // time while the simulated clock counts, off none.
    std::optional<qint64> RunningTimeMs() const;
    // Counting starts afresh from now (the clock was set).
    void CountFromNow();
    // Counting runs from this real time of the clock, as if the clock had run since.
    void CountFromRealTime(const QDateTime& dRealTime);
    // The simulated clock counts from now on (mdSimulationBegin).
    void MarkSimulationBegin();
    void RealTime_Timer();
    void ResetClockState();

    // Automatic entries (GameClockEntries.cpp). The status entry after a change of the match status: the
    // clock jumps to where the new status begins and, in a running game, the entry is written.
    void UpdateTimeViaState();
    // An incident of an event button (no game time yet); the entry, or null when none is written.
    std::shared_ptr<cGameTime> AddGameTimeIncident(quint8 nActionType);
    // A sign of life before the game: a heartbeat entry.
    void AddHeartbeat();
    // Every 5 s: the main window's live indicator, and a heartbeat in each heartbeat minute around the start.
    void HeartbeatTime_Timer();

    // Start and stop.
    void HandleTimerClick(std::optional<bool> bIsStart = std::nullopt);
    bool CheckValidStatus(bool bIsStart);
    void SetStatusForCurrentGameTime(bool bIsStart);
    void ToggleGameTimeTimer(bool bEnabled);
    // Writes an entry to the log and saves it at once; sTime as mmss digits, "-" or "" for none.
    std::shared_ptr<cGameTime> CreateGameTime(quint8 nZeitTyp, qint16 nPeriodeNr, const QString& sTime,
                                              const QDateTime& dRealZeit, qint16 nStatus, qint16 nTransfered,
                                              const QString& sLastUpdate, bool bIsDeleted,
                                              quint8 nAktionsTyp);
    static QDateTime GetRealtimeByGametime(const cGameTime& oPrevGt, qint16 nAbsTime);
    static void CheckForValidTimeSeconds(const cGameTime& oPrevGt, qint16& nTimeSeconds);
    static void CheckForValidRealtime(const cGameTime& oPrevGt, QDateTime& dRealtime);
    QDateTime GetPeriodEndRealtimeByGameTime(qint16 nGameSeconds) const;

    // Display.
    void RefreshClockDisplay(std::optional<qint16> nGameSeconds = std::nullopt,
                             std::optional<qint16> nStatus = std::nullopt,
                             std::optional<bool> bZeroAtEnd = std::nullopt);
    void SetClockState(std::optional<qint16> nGameSeconds = std::nullopt,
                       std::optional<qint16> nStatus = std::nullopt, bool bZeroAtEnd = true);
    struct ClockTexts {
        QString absTime;
        QString cdTime;
        qint16 period = 0;
    };
    static ClockTexts GetClockTexts(qint16 nGameSeconds, qint16 nStatus, bool bZeroAtEnd);
    void ShowTimerCaption();
    void SetTimerButtonColors(bool bRunning);
    void ShowPeriodLabel();
    void SetCmdTimerEnabled(std::optional<bool> bIsEnabled = std::nullopt);
    // Works out every clock control's enabled state from all the rules that apply to it and publishes.
    void MirrorClockControls();
    // A game is loaded and may still be edited and saved.
    static bool IsEditable();

    // "prefix (Nr. 12, 05:23, START)"; the prefix alone without an entry.
    QString GetGameTimeStatusText(const QString& sPrefix, const cGameTime* entry = nullptr) const;
    // The overtime that a status and period stand for.
    qint16 GetOvertimesByStateAndPeriod(qint16 nStatusNr, qint16 nPeriodNr, bool& bIsOvertimeLocked) const;
    // The status's name, trailing blanks removed.
    QString StatusDescription(qint16 nStatus) const;

private:
    ClockView m_noView;
    ClockView* m_view = &m_noView;
    ClockPresenter m_presenter;
    mutable std::unique_ptr<cStates> moStates;
    bool m_simulationRunning = false;
    // Running time at mdSimulationBegin, and the simulated clock's counted running time (SimulationRunMs).
    qint64 m_simulationBeginMs = 0;
    qint64 m_simulationRunMs = 0;
    qint64 m_simulationRunSince = 0;
    // The part of a second run before the last stop; the next start counts it.
    qint64 m_carryMs = 0;
    // Adds the whole seconds run since dLastTime as the GameTime tick does.
    void CountRunningTime();
    // A heartbeat minute has begun and no tick has looked at it yet.
    bool mbHeartbeatDue = false;
    // Shows the status-bar text of a written incident or heartbeat and hands the entry on.
    void AnnounceEntry(const std::shared_ptr<cGameTime>& entry);
    // The last start/stop permission of SetCmdTimerEnabled (or of the RealTime tick).
    bool m_timerAllowed = false;
};
