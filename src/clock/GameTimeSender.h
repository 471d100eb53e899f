#pragma once
// The live transfer of the game-time log to the federation's game-time service, without widgets: the
// transfer switch of the program run, the send gate, the timed transfer runs and the message of one record.
//
// A run sends one POST at a time, driven by the reply's signals: nothing waits in a loop, and the windows
// stay usable. The log is the queue: a record stays in tbSpielZeit, not transferred, until the service has
// answered OK for it, and each answer's transfer state is written to the record's row at once. A record that
// changed while its POST was under way stays to send (its message is compared with the one sent).
//
// Failures: an outage (no answer, a time-out, or an answer of status 5xx, 408 or 429, as a proxy in front of
// a service that is down gives) ends the run after that record and stamps nothing: the next run waits longer
// after each outage in a row (RetryWaitMs) and starts again from the oldest. Any other answer that is not an
// acceptance is that record's refusal: the record gets its error stamp, the run goes on, and the record is
// tried again after the same growing wait (at once when it changed). The error box is shown once per outage,
// and once for a record's first refusal (one box per run at most).
//
// A record may reach the service twice when the program ends between the service's acceptance and the state
// write, or when a request given up on its time-out is still handled: the message is the same with the same
// UniqueID, and the service takes a repeat of the version it has as that version.
#include "clock/GameClock.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class cGameTime;
class cGameTimes;
class cInet;
class cMatch;
class QTimer;

// One field of the message: key, value and whether the value is text (quoted in JSON).
struct GameTimeField {
    QString key;
    QString value;
    bool isText = false;
    bool operator==(const GameTimeField&) const = default;
};
using GameTimeMessage = QList<GameTimeField>;

class GameTimeSender : public QObject {
    Q_OBJECT
public:
    explicit GameTimeSender(GameClock& clock, QObject* parent = nullptr);
    ~GameTimeSender() override;

    // The message of a record: the nine fields in their order.
    static GameTimeMessage BuildMessage(const cGameTime& oGT, const cMatch& match);
    // The two bodies, in Latin-1, written as they stand (no escaping).
    static QByteArray BuildXmlBody(const GameTimeMessage& oRecord);
    static QByteArray BuildJsonBody(const GameTimeMessage& oRecord);
    // Body and content type by the exact format ("XML", "JSON"); any other gives both empty.
    static QByteArray BodyFor(const QString& sFormat, const GameTimeMessage& oRecord,
                              QByteArray& contentType);
    // The service accepted the record: a 2xx status and a reply that begins with "OK".
    static bool IsAccepted(int httpStatus, const QString& sReply);
    // The stamp of an accepted reply: the 19 characters after "LastUpdate" and one separator, "T" as a blank.
    static QString StampOfReply(const QString& sReply);
    // An answer that says the service is out of reach rather than refusing the record: 5xx, 408, 429.
    static bool IsOutageStatus(int httpStatus);
    // The wait before the next try after this many failures in a row: the transfer interval, doubling with
    // each failure up to a minute (never shorter than the interval).
    static qint64 RetryWaitMs(int failures, qint32 intervalSecs);
    // The window caption for the clock's game time "mm:ss".
    static QString CaptionFor(const QString& sGameTime, bool bTestSystem, const QString& sEndpoint);
    // The endpoint cut after the host name and its slash; the first three characters without a host.
    static QString EndpointHost(const QString& sEndpoint);

    // The switch: 1 on, 0 off (the switch's own value), and the setting of the run (0 not set, 1 on, 2 off).
    qint32 mTransferEnabled = 0;
    bool mbIsInternalSetting = false;
    int SwitchValue() const { return m_switchValue; }
    // 1 (automatic transfer on) or 2 (off).
    int GetCurrentAutoTransfer() const;
    bool ChkTransferOnOffCanBeEnabled() const;
    void SetChkTransferOnOffValue(std::optional<int> nValue = std::nullopt,
                                  std::optional<bool> bCanBeEnabled = std::nullopt);
    void SetAutoTransfer(std::optional<bool> bCanBeEnabled = std::nullopt);
    // The switch was clicked and now has this value.
    void chkTransferOnOff_Click(int nValue);

    // The send gate. Only the transfer run asks with bIsTransferTime: while automatic transfer is on, the
    // record is posted now (within the run under way, else in a run of its own); bIsError receives the
    // run's error flag so far. Every other writer asks without it: nothing is sent, and the record goes out
    // with the next run. True (go on).
    bool CheckTransferGameTimes(cGameTime& oGT, bool bCancel = false, bool bIsTransferTime = false,
                                bool* bIsError = nullptr);
    // Connects the clock's transfer timer.
    void AttachTimer(QTimer* transferTime);
    void TransferTime_Timer();
    // Starts a run; false when none was started (one under way, nothing due to send, transfer off, or the
    // wait after an outage not over).
    bool TransferAllUntransfered();
    // Outages in a row (0 after an answer of the service).
    int Outages() const { return m_outages; }
    bool IsRunning() const { return m_run != nullptr; }

    // Status texts: the record line, the progress and the progress line (the record line when not given).
    void ShowTransferStatus(std::optional<QString> sText = std::nullopt,
                            std::optional<int> nProgress = std::nullopt,
                            std::optional<QString> sStatusText = std::nullopt);
    // The caption of the clock window.
    QString UpdateCaption() const;

signals:
    // A run has ended (also one that stopped early); ok when no record of it failed.
    void runFinished(bool ok);

private:
    struct Run;
    // Starts a run over these records (UniqueIDs, oldest first).
    void startRun(const std::shared_ptr<cGameTimes>& log, const QStringList& ids);
    void sendNext();
    // Sends one record of the run: its status lines, then its message through PostGameTime. The answer
    // arrives in InetGameTime_StateChanged, which writes the outcome into the record.
    void TransferGameTimes(cGameTime& oGT);
    // Posts the message in the format ("XML", "JSON"; any other gives an empty body) to the URL with the
    // request headers and the time-out of the settings. Does not wait.
    void PostGameTime(const QString& sUrl, const GameTimeMessage& oRecord, const QString& sFormat);
    // The transfer control's state: the end of a request (complete or failed) is the answer of the record
    // under way.
    void InetGameTime_StateChanged(int state);
    void finishRun();
    // The record of the run's log with this UniqueID, when the run's log and match are still the open ones.
    std::shared_ptr<cGameTime> findRecord(const QString& uniqueId) const;
    bool runContextValid() const;
    void publishSwitch(bool enabled);
    // The wait after a failure is over (a little early counts, so that a timer tick at the end of the wait
    // is not passed over).
    static bool IsDue(qint64 dueMs);
    // A refused record's next try is due, or its message is no longer the refused one.
    bool refusalDue(const cGameTime& gt) const;

    GameClock& m_clock;
    // The transfer control.
    cInet* InetGameTime;
    // The answer being handled: the response body, or the error code and text joined by ":" after a transfer
    // error (emptied when its handling ends), and whether a complete response was received.
    QString msTransferReply;
    bool mbTransferReplyComplete = false;
    std::unique_ptr<Run> m_run;
    int m_switchValue = 1;
    // Outages in a row, the running time (MonotonicMs) of the next try after the last one, and whether the
    // current outage's box was shown.
    int m_outages = 0;
    qint64 m_nextTryMs = 0;
    bool m_outageShown = false;
    // Refused records by UniqueID: refusals in a row, the next try, and the message that was refused.
    struct Refusal {
        int count = 0;
        qint64 dueMs = 0;
        GameTimeMessage message;
    };
    QHash<QString, Refusal> m_refusals;
};

// The registered sender's GetCurrentAutoTransfer (the report upload sends it); 2 without one.
int CurrentAutoTransfer();
void SetCurrentSender(GameTimeSender* sender);
