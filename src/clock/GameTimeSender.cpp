#include "clock/GameTimeSender.h"

#include "clock/ClockHost.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "events/cEventList.h"
#include "events/cGameTime.h"
#include "events/cGameTimes.h"
#include "exchange/cInet.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"

#include <QScopeGuard>
#include <QSet>
#include <QTimer>
#include <QUrl>

using namespace Vellacor_lib;

namespace {

GameTimeSender* currentSender = nullptr;

// Seconds of a request when the setting gives none.
constexpr int kDefaultTimeout = 10;
constexpr int kMaxTimeout = 24 * 3600;
// The service answers a line; anything longer is not its answer.
constexpr qint64 kMaxReplyBytes = qint64(64) << 10;
// The longest wait between tries after failures, and how early a try counts as due.
constexpr qint64 kMaxRetryWaitMs = 60000;
constexpr qint64 kDueEarlyMs = 250;

QString number(qint64 n) {
    return QString::number(n);
}

// A record of the run's list is still to be sent when it is not sent yet or its deletion must still reach the
// service; a deleted record that never reached it is only dropped.
bool isToSend(const cGameTime& gt) {
    if (gt.IsDeleted())
        return gt.CanBeTransfered() && !gt.IsTransfered() && !gt.IsNeverTransfered();
    return gt.CanBeTransfered() && !gt.IsTransfered();
}

} // namespace

struct GameTimeSender::Run {
    std::shared_ptr<cGameTimes> log;
    qint32 matchNr = 0;
    // The records to send, oldest first, by UniqueID.
    QStringList ids;
    qsizetype next = 0;
    // S: the progress line with its total.
    QString progress;
    // The number of the record under way (i) and of the last one handled.
    int current = 0;
    int handled = 0;
    bool isError = false;
    // A refusal's box was shown in this run.
    bool refusalShown = false;
    // The record under way: its message as sent and a copy for the status lines.
    QString sentId;
    GameTimeMessage sentMessage;
    cGameTime sentCopy;
};

GameTimeSender::GameTimeSender(GameClock& clock, QObject* parent)
    : QObject(parent), m_clock(clock), InetGameTime(new cInet(this)) {
    InetGameTime->setObjectName(QStringLiteral("InetGameTime"));
    InetGameTime->MaxReplySize = kMaxReplyBytes;
    connect(InetGameTime, &cInet::StateChanged, this, &GameTimeSender::InetGameTime_StateChanged);
}

GameTimeSender::~GameTimeSender() {
    if (currentSender == this)
        currentSender = nullptr;
    // The request under way ends here; its record stays to send.
    InetGameTime->disconnect(this);
    InetGameTime->Cancel();
}

GameTimeMessage GameTimeSender::BuildMessage(const cGameTime& oGT, const cMatch& match) {
    const bool deleted = oGT.GetChangedFlag() == csDelete || oGT.IsDeleted();
    return {
        {QStringLiteral("GameID"), number(match.Saison()) + match.Leitzahl(), true},
        {QStringLiteral("TimeType"), number(oGT.ZeitTyp()), false},
        {QStringLiteral("Time"), number(oGT.Zeit()), false},
        {QStringLiteral("Period"), number(oGT.PeriodeNr()), false},
        {QStringLiteral("Realtime"), LocalToUtc(oGT.RealZeit()), true},
        {QStringLiteral("Status"), number(oGT.Status()), false},
        {QStringLiteral("ActionType"), number(oGT.AktionsTyp()), false},
        {QStringLiteral("UniqueID"), oGT.UniqueID(), true},
        {QStringLiteral("Deleted"), deleted ? QStringLiteral("True") : QStringLiteral("False"), true},
    };
}

QByteArray GameTimeSender::BuildXmlBody(const GameTimeMessage& oRecord) {
    QString s = QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\" standalone=\"yes\"?>\r\n"
                               "<GameTime xmlns=\"") +
                GameTimeXmlNamespace + QStringLiteral("\">");
    for (const GameTimeField& f : oRecord)
        s += QLatin1Char('<') + f.key + QLatin1Char('>') + f.value + QStringLiteral("</") + f.key +
             QLatin1Char('>');
    s += QStringLiteral("</GameTime>");
    return s.toLatin1();
}

QByteArray GameTimeSender::BuildJsonBody(const GameTimeMessage& oRecord) {
    QString s = QStringLiteral("\"GameTime\":{");
    for (const GameTimeField& f : oRecord) {
        s += QLatin1Char('"') + f.key + QStringLiteral("\":");
        s += f.isText ? QLatin1Char('"') + f.value + QLatin1Char('"') : f.value;
        s += QLatin1Char(',');
    }
    if (s.endsWith(QLatin1Char(',')))
        s.chop(1);
    s += QLatin1Char('}');
    return s.toLatin1();
}

QByteArray GameTimeSender::BodyFor(const QString& sFormat, const GameTimeMessage& oRecord,
                                   QByteArray& contentType) {
    if (sFormat == QLatin1String("JSON")) {
        contentType = QByteArrayLiteral("application/json");
        return BuildJsonBody(oRecord);
    }
    if (sFormat == QLatin1String("XML")) {
        contentType = QByteArrayLiteral("text/xml");
        return BuildXmlBody(oRecord);
    }
    // An empty type; the HTTP client leaves an empty header out (and adds no type of its own).
    contentType = QByteArray("", 0);
    return QByteArray();
}

bool GameTimeSender::IsAccepted(int httpStatus, const QString& sReply) {
    return httpStatus >= 200 && httpStatus < 300 && sReply.startsWith(QLatin1String("OK"));
}

bool GameTimeSender::IsOutageStatus(int httpStatus) {
    return httpStatus >= 500 || httpStatus == 408 || httpStatus == 429;
}

qint64 GameTimeSender::RetryWaitMs(int failures, qint32 intervalSecs) {
    const qint64 base = qint64(qMax(1, intervalSecs)) * 1000;
    const qint64 wait = base << qBound(0, failures - 1, 16);
    return qMin(wait, qMax<qint64>(kMaxRetryWaitMs, base));
}

bool GameTimeSender::IsDue(qint64 dueMs) {
    return MonotonicMs() + kDueEarlyMs >= dueMs;
}

bool GameTimeSender::refusalDue(const cGameTime& gt) const {
    const auto it = m_refusals.constFind(gt.UniqueID());
    return it == m_refusals.cend() || IsDue(it->dueMs) || it->message != BuildMessage(gt, CurrentMatch());
}

QString GameTimeSender::StampOfReply(const QString& sReply) {
    // 1-based position of "LastUpdate", 0 when absent; the stamp starts eleven characters after it.
    const qsizetype p = sReply.indexOf(QLatin1String("LastUpdate")) + 1;
    QString stamp = sReply.mid(p + 10, 19);
    stamp.replace(QLatin1Char('T'), QLatin1Char(' '));
    return stamp;
}

QString GameTimeSender::EndpointHost(const QString& sEndpoint) {
    const QString host = QUrl(sEndpoint, QUrl::TolerantMode).host();
    const qsizetype scheme = sEndpoint.indexOf(QLatin1String("://"));
    const qsizetype at =
        host.isEmpty() ? -1 : sEndpoint.indexOf(host, scheme < 0 ? 0 : scheme + 3, Qt::CaseInsensitive);
    if (at < 0)
        return sEndpoint.left(3);
    const qsizetype slash = sEndpoint.indexOf(QLatin1Char('/'), at + host.size());
    return slash < 0 ? sEndpoint : sEndpoint.left(slash + 1);
}

QString GameTimeSender::CaptionFor(const QString& sGameTime, bool bTestSystem, const QString& sEndpoint) {
    return LoadResString(2808) + QStringLiteral(" (") + sGameTime + QStringLiteral(")  -  ") +
           (bTestSystem ? QStringLiteral("TEST") : QStringLiteral("LIVE")) + QStringLiteral(" (") +
           EndpointHost(sEndpoint) + QLatin1Char(')');
}

QString GameTimeSender::UpdateCaption() const {
    return CaptionFor(m_clock.msAbsTime, IsTestSystem, AutoTransferUrl);
}

int GameTimeSender::GetCurrentAutoTransfer() const {
    if (GameTimeTransfer != GameTimeTransferAutomatic)
        return 2;
    return mTransferEnabled != 0 ? mTransferEnabled : 1;
}

bool GameTimeSender::ChkTransferOnOffCanBeEnabled() const {
    if (GameTimeTransfer != GameTimeTransferAutomatic || CurrentMatch().Nr() <= 0)
        return false;
    // A locked game's records that still wait may be sent: the switch stays operable for them.
    if (OpenGame.GameLocked && m_clock.moGameTimes && !m_clock.moGameTimes->GetUntransfered().isEmpty())
        return true;
    return (OpenGame.TimeMode != 2 || AdminMode) && GameClock::IsEditable();
}

void GameTimeSender::SetChkTransferOnOffValue(std::optional<int> nValue, std::optional<bool> bCanBeEnabled) {
    if (nValue && *nValue != m_switchValue) {
        mbIsInternalSetting = true;
        m_switchValue = *nValue;
    }
    publishSwitch(bCanBeEnabled.value_or(ChkTransferOnOffCanBeEnabled()));
    mbIsInternalSetting = false;
}

void GameTimeSender::publishSwitch(bool enabled) {
    const QString state = m_switchValue == 1 ? QStringLiteral(" ON") : QStringLiteral(" OFF");
    ClockPresenter::View& v = m_clock.presenter().edit();
    v.transferValue = m_switchValue;
    v.transferCaption = LoadResString(1105) + state;
    v.transferToolTip = LoadResString(10708) + state;
    v.transferEnabled = enabled;
    m_clock.presenter().publish();
}

void GameTimeSender::SetAutoTransfer(std::optional<bool> bCanBeEnabled) {
    SetChkTransferOnOffValue(std::nullopt, bCanBeEnabled);
}

void GameTimeSender::chkTransferOnOff_Click(int nValue) {
    if (mbIsInternalSetting)
        return;
    m_switchValue = nValue;
    if (OpenGame.TimeMode != 2)
        mTransferEnabled = nValue == 1 ? 1 : 2;
    SetAutoTransfer();
}

bool GameTimeSender::CheckTransferGameTimes(cGameTime& oGT, bool bCancel, bool bIsTransferTime,
                                            bool* bIsError) {
    // The answer arrives later: a failure is handled when it does (the run's error flag, the box, and an
    // outage ends the run), so the gate never asks to stop here.
    Q_UNUSED(bCancel);
    if (!bIsTransferTime || GetCurrentAutoTransfer() != 1)
        return true; // sent by the next run
    if (m_run) {
        // One request at a time: while one is under way the run sends this record in its turn.
        if (!InetGameTime->StillExecuting())
            TransferGameTimes(oGT);
    } else {
        // Asked outside a run: a run of this record alone.
        const std::shared_ptr<cGameTimes> log = m_clock.moGameTimes;
        if (!log || CurrentMatch().Nr() <= 0 || !log->Find(oGT.UniqueID()) || !isToSend(oGT))
            return true;
        startRun(log, {oGT.UniqueID()});
    }
    if (bIsError && m_run)
        *bIsError = m_run->isError;
    return true;
}

void GameTimeSender::AttachTimer(QTimer* transferTime) {
    if (transferTime)
        connect(transferTime, &QTimer::timeout, this, &GameTimeSender::TransferTime_Timer,
                Qt::UniqueConnection);
}

void GameTimeSender::TransferTime_Timer() {
    if (OpenGame.AppState != 2 && CurrentMatch().Nr() > 0 && m_switchValue == 1)
        TransferAllUntransfered();
}

void GameTimeSender::ShowTransferStatus(std::optional<QString> sText, std::optional<int> nProgress,
                                        std::optional<QString> sStatusText) {
    ClockPresenter::View& v = m_clock.presenter().edit();
    if (sText)
        v.transferText = *sText;
    if (nProgress)
        v.transferProgress = *nProgress;
    const std::optional<QString> line = sStatusText ? sStatusText : sText;
    if (line)
        v.transferStatusLine = *line;
    m_clock.presenter().publish();
    if (line)
        if (ClockHost* host = GetClockHost())
            host->SetStatusText(*line);
}

bool GameTimeSender::runContextValid() const {
    return m_run && m_run->log == m_clock.moGameTimes && CurrentMatch().Nr() == m_run->matchNr &&
           OpenGame.AppState != 2;
}

std::shared_ptr<cGameTime> GameTimeSender::findRecord(const QString& uniqueId) const {
    return runContextValid() ? m_run->log->Find(uniqueId) : nullptr;
}

bool GameTimeSender::TransferAllUntransfered() {
    if (m_run || GetCurrentAutoTransfer() != 1)
        return false;
    // After an outage the service gets its wait before the next try.
    if (m_outages > 0 && !IsDue(m_nextTryMs))
        return false;
    const std::shared_ptr<cGameTimes> log = m_clock.moGameTimes;
    if (!log || CurrentMatch().Nr() <= 0)
        return false;
    try {
        QStringList ids;
        bool dropped = false;
        const QList<qint32> untransfered = log->GetUntransfered();
        const QSet<qint32> waiting(untransfered.cbegin(), untransfered.cend());
        if (!waiting.isEmpty()) {
            // Oldest first, by the log's own time order (the log itself is left as it is).
            QStringList keys;
            for (qint32 p = 1; p <= log->Count(); ++p)
                keys.append(log->SortKey(*log->Item(p), p));
            for (qint32 p : PositionsInKeyOrder(keys)) {
                if (!waiting.contains(p))
                    continue;
                const auto gt = log->Item(p);
                if (!isToSend(*gt))
                    dropped = true;
                else if (refusalDue(*gt))
                    ids.append(gt->UniqueID());
            }
        }
        if (ids.isEmpty()) {
            // Only deletions that need not reach the service: they leave the log quietly.
            if (dropped) {
                const qint32 before = log->Count();
                log->RemoveDeleted(GameTimeTransfer == GameTimeTransferAutomatic);
                if (log->Count() != before) {
                    log->Save(CurrentMatch().Nr());
                    m_clock.view().RefillGameTimeGrids();
                }
            }
            return false;
        }
        startRun(log, ids);
        return true;
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmCounter: TransferAllUntransfered"), e);
        m_run.reset();
        return false;
    }
}

void GameTimeSender::startRun(const std::shared_ptr<cGameTimes>& log, const QStringList& ids) {
    m_run = std::make_unique<Run>();
    m_run->log = log;
    m_run->matchNr = CurrentMatch().Nr();
    m_run->ids = ids;
    m_run->progress = LoadResString(2839).replace(QStringLiteral("{1}"), number(ids.size()));
    ShowTransferStatus(QString(m_run->progress).replace(QStringLiteral("{0}"), QStringLiteral("0")), 0);
    sendNext();
}

void GameTimeSender::sendNext() {
    Run& run = *m_run;
    while (run.next < run.ids.size()) {
        if (!runContextValid())
            break;
        const QString id = run.ids.at(run.next++);
        const auto gt = findRecord(id);
        // Gone, sent meanwhile, or refused meanwhile: each record goes once per run.
        if (!gt || !isToSend(*gt) || !refusalDue(*gt))
            continue;
        run.current = int(run.next);
        CheckTransferGameTimes(*gt, true, true, &run.isError);
        return;
    }
    finishRun();
}

void GameTimeSender::TransferGameTimes(cGameTime& oGT) {
    Run& run = *m_run;
    const QString line = QString(run.progress).replace(QStringLiteral("{0}"), number(run.current));
    ShowTransferStatus(m_clock.GetGameTimeStatusText(LoadResString(2840), &oGT) + QStringLiteral(" ..."),
                       std::nullopt,
                       line + QStringLiteral(" (Nr. ") + number(oGT.Nr()) + QStringLiteral(") ..."));
    run.sentId = oGT.UniqueID();
    run.sentMessage = BuildMessage(oGT, CurrentMatch());
    run.sentCopy = oGT;
    PostGameTime(AutoTransferUrl, run.sentMessage, AutoTransferFormat);
}

void GameTimeSender::PostGameTime(const QString& sUrl, const GameTimeMessage& oRecord,
                                  const QString& sFormat) {
    QByteArray contentType;
    const QByteArray body = BodyFor(sFormat, oRecord, contentType);
    msTransferReply.clear();
    mbTransferReplyComplete = false;
    // Within what a timer can count in milliseconds.
    const int timeout = AutoTransferTimeout > 0 ? qMin(AutoTransferTimeout, kMaxTimeout) : kDefaultTimeout;
    InetGameTime->RequestTimeout = timeout;
    InetGameTime->StallTimeout = timeout;
    InetGameTime->Execute(sUrl, QByteArrayLiteral("POST"), body,
                          {{QByteArrayLiteral("Content-Type"), contentType},
                           {QByteArrayLiteral("Content-Length"), QByteArray::number(body.size())},
                           {QByteArrayLiteral("Connection"), QByteArrayLiteral("Keep-Alive")},
                           {QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-cache")}});
}

void GameTimeSender::InetGameTime_StateChanged(int state) {
    if (!m_run || (state != cInet::icError && state != cInet::icResponseCompleted))
        return;
    Run& run = *m_run;
    try {
        const int status = InetGameTime->HttpStatus();
        const QString body = Vb::DecodeText(InetGameTime->GetChunk());
        // An answer of the service (of any status) or no answer at all (transport error, time-out).
        const bool answered =
            state == cInet::icResponseCompleted || (status > 0 && InetGameTime->ResponseCode() == status);
        QString reply = body;
        if (!answered)
            reply = number(InetGameTime->ResponseCode()) + QLatin1Char(':') + InetGameTime->ResponseInfo();
        else if (reply.isEmpty())
            reply = number(status) + QLatin1Char(':') + InetGameTime->ResponseInfo();
        msTransferReply = reply;
        mbTransferReplyComplete = state == cInet::icResponseCompleted;
        // The reply is kept only while this answer is handled.
        const auto emptied = qScopeGuard([this]() { msTransferReply.clear(); });
        // No answer, or an answer that says the service is out of reach: an outage, not this record's fault.
        const bool outage = !answered || IsOutageStatus(status);
        if (outage)
            LogWrite(QStringLiteral("frmCounter: InetGameTime_StateChanged: ") + reply);
        const bool ok = answered && !outage && IsAccepted(status, body);
        const QString errorStamp = QStringLiteral("*** Error (") + reply + QLatin1Char(')');

        // The answer counts only for the record as it was sent; one changed meanwhile goes again.
        const auto gt = findRecord(run.sentId);
        if (!runContextValid()) {
            finishRun();
            return;
        }
        if (outage) {
            ++m_outages;
            m_nextTryMs = MonotonicMs() + RetryWaitMs(m_outages, AutoTransferInterval);
        } else {
            // The service answers: an outage is over.
            m_outages = 0;
            m_outageShown = false;
        }
        bool refusedFirst = false;
        if (ok) {
            m_refusals.remove(run.sentId);
        } else if (!outage) {
            Refusal& r = m_refusals[run.sentId];
            refusedFirst = r.count == 0 || r.message != run.sentMessage;
            r.count = refusedFirst ? 1 : r.count + 1;
            r.dueMs = MonotonicMs() + RetryWaitMs(r.count, AutoTransferInterval);
            r.message = run.sentMessage;
        }
        if (gt && !outage && BuildMessage(*gt, CurrentMatch()) == run.sentMessage) {
            if (ok) {
                gt->setLastUpdate(StampOfReply(body));
                gt->SetIsTransfered();
            } else {
                gt->setLastUpdate(errorStamp);
            }
            gt->SaveTransferState();
        }
        const cGameTime& shown = gt ? *gt : run.sentCopy;
        if (AutoTransferLogging)
            LogWrite(
                QStringLiteral("frmCounter: TransferGameTimes: ") +
                MmssToTimeOrDash(number(run.sentCopy.Zeit())) + QStringLiteral(" at ") +
                run.sentMessage.at(4).value + QStringLiteral(" for '") + run.sentId + QStringLiteral("' ") +
                (ok ? QStringLiteral("transfered") : QStringLiteral("error (") + reply + QLatin1Char(')')));
        if (!ok) {
            run.isError = true;
            // One box per outage, and one for a record's first refusal (at most one per run).
            bool showBox = false;
            if (outage) {
                showBox = !m_outageShown;
                m_outageShown = true;
            } else if (refusedFirst && !run.refusalShown) {
                showBox = true;
                run.refusalShown = true;
            }
            if (showBox) {
                const QString prompt = LoadResString(2836) + QStringLiteral(":\r\n\r\n") +
                                       number(shown.Nr()) + QStringLiteral(" - ") + errorStamp;
                // Shown after this answer is handled: the run goes on while the box is open.
                QTimer::singleShot(
                    0, this, [prompt]() { MsgBox(prompt, vbOKOnly | vbExclamation, LoadResString(2836)); });
            }
        }
        run.handled = run.current;
        const QString result = QStringLiteral(" - ") +
                               (run.isError ? QStringLiteral("Error") : LoadResString(2842)) +
                               QLatin1Char('!');
        QString line = QString(run.progress).replace(QStringLiteral("{0}"), number(run.current)) +
                       QStringLiteral(" (Nr. ") + number(shown.Nr());
        if (!run.isError)
            line += QStringLiteral(", LastUpdate=") + shown.LastUpdate();
        line += QLatin1Char(')') + result;
        ShowTransferStatus(m_clock.GetGameTimeStatusText(LoadResString(2844), &shown) + result,
                           qRound(100.0 / run.ids.size() * run.current), line);
        // An outage: nothing more is posted in this run; the next try starts again from the oldest.
        if (outage)
            finishRun();
        else
            sendNext();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmCounter: TransferAllUntransfered"), e);
        finishRun();
    }
}

void GameTimeSender::finishRun() {
    if (!m_run)
        return;
    const std::unique_ptr<Run> run = std::move(m_run);
    try {
        if (run->log == m_clock.moGameTimes && CurrentMatch().Nr() == run->matchNr &&
            OpenGame.AppState != 2) {
            run->log->RemoveDeleted(GameTimeTransfer == GameTimeTransferAutomatic);
            run->log->Save(run->matchNr);
            m_clock.view().RefillGameTimeGrids();
        }
        ShowTransferStatus(QString(run->progress).replace(QStringLiteral("{0}"), number(run->handled)) +
                           QStringLiteral(" - ") +
                           (run->isError ? QStringLiteral("Error") : LoadResString(2842)) + QLatin1Char('!'));
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmCounter: TransferAllUntransfered"), e);
    }
    // A locked game's switch stays operable only while records of it wait.
    SetAutoTransfer();
    emit runFinished(!run->isError);
}

int CurrentAutoTransfer() {
    return currentSender ? currentSender->GetCurrentAutoTransfer() : 2;
}

void SetCurrentSender(GameTimeSender* sender) {
    currentSender = sender;
}
