// The entries that the game clock writes by itself: the status entry after a change of the match status, the
// incidents of the main window's event buttons and the heartbeats before the game.
#include "clock/ClockHost.h"
#include "clock/GameClock.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "events/cGameTime.h"
#include "events/cGameTimes.h"
#include "events/cGoals.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/cMatch.h"

#include <QTimer>

using namespace Vellacor_lib;

namespace {

constexpr qint64 HeartbeatLeadSecs = 20 * 60;
constexpr qint64 HeartbeatTailSecs = 10 * 60;

qint16 ValidGoals(const std::shared_ptr<cGoals>& goals) {
    return goals ? goals->Count(false) : 0;
}

// Overtime decided a game in which a draw is no result: the game ends at its last goal.
bool DecidedInOvertime(const cMatch& m) {
    return ValidGoals(m.HeimTore()) != ValidGoals(m.GastTore()) && m.Overtimes() > 0 && !m.MitUnentschieden();
}

} // namespace

void GameClock::UpdateTimeViaState() {
    if (!GameTimeEnabled || OpenGame.AppState == 3)
        return;
    if (OpenGame.TimeMode == 2) {
        ResetClockState();
        return;
    }
    const qint16 s = CurrentMatch().Status();
    const bool running = IsRunningPeriod(s);
    // The status was moved back behind recorded times: the clock stays where it is.
    if (GameTimeInputType == GameTimeInputStartStop && s < mnStatus && moGameTimes &&
        moGameTimes->HasLater(msAbsTime))
        return;
    qint16 length = 0;
    qint32 t = GetStatusPeriodStart(length);
    QDateTime e;
    if (!running) {
        if (DecidedInOvertime(CurrentMatch())) {
            const ClockHost* host = GetClockHost();
            t = MmssToSeconds(QString::number(host ? host->GetLastGoalTime() : 0));
        } else {
            t += length;
        }
        e = GetPeriodEndRealtimeByGameTime(qint16(t));
    }
    const qint16 seconds = qint16(qBound<qint32>(-32768, t, 32767));
    const QString T = SecondsToTime(seconds);
    // The clock is set to where the status begins: a part of a second run before does not count there.
    m_carryMs = 0;

    if (!IsRunningGame() || OpenGame.AppState != 5) {
        RefreshClockDisplay(seconds, s);
    } else {
        if (OpenGame.TimeMode == 1) {
            if (s == 0) {
                mdSimulationBegin = QDateTime();
                mdSimulationBase = CurrentMatch().Anfang();
            } else if (s == 1 && !mdSimulationBegin.isValid()) {
                MarkSimulationBegin();
            }
        }
        const bool behind = moGameTimes && s < mnStatus && moGameTimes->HasLater(T);
        const bool recorded = moGameTimes && moGameTimes->HasLater(T, s, running);
        if (behind || recorded) {
            RefreshClockDisplay();
        } else {
            ToggleGameTimeTimer(running);
            RefreshClockDisplay(seconds, s);
            // Without an input type no entry is written: the service takes no entry of time type 0.
            const bool entryStatus = s == 14 || (s >= 1 && s <= 12);
            if (entryStatus && GameTimeInputType != GameTimeInputNone) {
                const bool incidents = GameTimeInputType == GameTimeInputIncidents;
                const quint8 type = incidents ? GameTimeIncident : running ? GameTimeStart : GameTimeStopp;
                const quint8 action = incidents ? GameActionStatus : GameActionStartStopp;
                const bool closed = s > 12;
                const auto entry = CreateGameTime(
                    type, closed ? 0 : mnPeriodNr,
                    closed ? QStringLiteral("-") : QString::number(SecondsToMmss(seconds)),
                    e.isValid() ? e : mdRealDateTime, s, 0, cGameTime::ZeroDateText(), false, action);
                m_view->CheckTransferGameTimes(*entry);
                m_view->ShowStartStopCaption(mdRealDateTime);
                m_view->RefillGameTimeGrids();
                m_view->SelectGridRow(0);
                m_view->FillEditFieldsFromGrid();
                m_view->SelectGridRow(0);
                if (ClockHost* host = GetClockHost())
                    host->SetLastEventTime(action);
            }
        }
    }
    if (OpenGame.TimeMode == 1)
        SetSimulationRunning(true, s != 0 && OpenGame.AppState == 5);
}

std::shared_ptr<cGameTime> GameClock::AddGameTimeIncident(quint8 nActionType) {
    const qint32 status = CurrentMatch().Status();
    if (OpenGame.TimeMode == 2 || GameTimeInputType != GameTimeInputIncidents || status == 0 || status > 11)
        return nullptr;
    const auto entry =
        CreateGameTime(GameTimeIncident, GetPeriodOfStatus(1, status), QStringLiteral("-"), mdRealDateTime,
                       qint16(status), 0, cGameTime::ZeroDateText(), false, nActionType);
    AnnounceEntry(entry);
    if (ClockHost* host = GetClockHost()) {
        host->SetAllEventButtonColors();
        if (nActionType == GameActionHighlight)
            host->SetEventButtonColorTemporary(GameActionHighlight, true);
        host->SetLastEventTime(nActionType);
    }
    return entry;
}

void GameClock::AddHeartbeat() {
    if (OpenGame.TimeMode == 2 || CurrentMatch().Status() != 0)
        return;
    // Before the first tick of the real-time timer the clock's real time is the current one.
    const QDateTime real = mdRealDateTime.isValid() ? mdRealDateTime : GetCurrentRealTime();
    AnnounceEntry(CreateGameTime(GameTimeHeartbeat, 0, QStringLiteral("-"), real, 0, 0,
                                 cGameTime::ZeroDateText(), false, GameActionHeartbeat));
}

void GameClock::AnnounceEntry(const std::shared_ptr<cGameTime>& entry) {
    m_view->ShowTransferStatusLine(GetGameTimeStatusText(LoadResString(2869), entry.get()));
    m_view->CheckTransferGameTimes(*entry);
    m_view->RefillAfterNewEntry(entry->AktionsTyp(), entry->Nr());
}

void GameClock::HeartbeatTime_Timer() {
    if (ClockHost* host = GetClockHost())
        host->CheckForValidIndicentMode();
    if (AdminMode)
        return;
    const QDateTime now = Now();
    const QDateTime minute(now.date(), QTime(now.time().hour(), now.time().minute()));
    if (minute > mdLastHeartbeatMinute && minute.time().minute() % 5 == 2) {
        mdLastHeartbeatMinute = minute;
        mbHeartbeatDue = true;
    }
    if (!mbHeartbeatDue)
        return;
    // The minute is used up by this tick, whatever follows.
    mbHeartbeatDue = false;
    if (!GameTimeEnabled || GameTimeInputType == GameTimeInputNone || OpenGame.TimeMode != 0 ||
        CurrentMatch().Nr() <= 0 || OpenGame.AppState != 5)
        return;
    const QDateTime start = CurrentMatch().Anfang();
    if (CurrentMatch().Status() == 0 && now >= start.addSecs(-HeartbeatLeadSecs) &&
        now <= start.addSecs(HeartbeatTailSecs))
        AddHeartbeat();
}
