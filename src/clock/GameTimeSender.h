#pragma once
// The live transfer of the game-time log to the federation's game-time service, without widgets: the
// transfer switch of the program run, the send gate, the timed transfer runs and the message of one record.
//
// A run sends one POST at a time, driven by the reply's signals: nothing waits in a loop, and the windows
// stay usable. The log is the queue: a record stays in tbSpielZeit, not transferred, until the service has
// answered OK for it, and each answer's transfer state is written to the record's row at once. A record that
// changed while its POST was under way stays to send (its message is compared with the one sent).
//
// Failures: a transport error or a time-out ends the run after that record (the service is unreachable, the
// next run starts again from the oldest); any other answer that is not an acceptance marks the record and the
// run goes on. The error box is shown once when sending starts failing, and again only after a run has
// succeeded.
#include "clock/GameClock.h"

#include <QByteArray>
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

    // The send gate: sends nothing; records go out with the next run. True.
    bool CheckTransferGameTimes(cGameTime& oGT);
    // Connects the clock's transfer timer.
    void AttachTimer(QTimer* transferTime);
    void TransferTime_Timer();
    // Starts a run; false when none was started (one under way, nothing to send, transfer off).
    bool TransferAllUntransfered();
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
    void sendNext();
    void onStateChanged(int state);
    void finishRun();
    // The record of the run's log with this UniqueID, when the run's log and match are still the open ones.
    std::shared_ptr<cGameTime> findRecord(const QString& uniqueId) const;
    bool runContextValid() const;
    void publishSwitch(bool enabled);

    GameClock& m_clock;
    cInet* m_inet;
    std::unique_ptr<Run> m_run;
    int m_switchValue = 1;
    // The error box was shown and no run has succeeded since.
    bool m_failureShown = false;
};

// The registered sender's GetCurrentAutoTransfer (the report upload sends it); 2 without one.
int CurrentAutoTransfer();
void SetCurrentSender(GameTimeSender* sender);
