#pragma once
// One entry of the game-time log of the open match (a row of tbSpielZeit): a time stamp of the game clock
// (start, stop, incident or heartbeat) with its game time, period, real time, match status and action, its
// unique identifier, its change state towards the table and its state towards the live game-time service.
//
// Change state (ChangeState): a new entry is 1; a setter of a marked property that changes the value sets 2,
// which turns 1 into 3 (new and changed). Save writes the entry by its state: 3 inserts, 2 updates, 4 deletes
// its row (the row is found by UniqueID).
//
// Transfer state: LastUpdate holds the zero date (never sent), "-" (never sent), the service's time stamp of
// the last successful send, or "*** Error (" reply ")". Transfered counts the successful sends;
// LastTransfered is the count when the entry was last marked for sending. The entry counts as sent while
// LastUpdate is a date other than the zero date and LastTransfered < Transfered.
#include "model/ChangeState.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

// ZeitTyp of an entry.
enum GameTimeType : quint8 {
    GameTimeStart = 1,
    GameTimeStopp = 2,
    GameTimeIncident = 3,
    GameTimeHeartbeat = 4,
};

// AktionsTyp of an entry.
enum GameActionType : quint8 {
    GameActionNone = 0,
    GameActionStartStopp = 1,
    GameActionStatus = 2,
    GameActionGoal = 3,
    GameActionPenalty = 4,
    GameActionGoalie = 5,
    GameActionHighlight = 6,
    GameActionHeartbeat = 7,
};

class cGameTime {
public:
    cGameTime();

    // The change state as callers see it: 1 for new (filled or not), else the stored state. Setting it
    // follows the rules of GuardedChangeState.
    quint8 Changed() const { return VisibleChangeState(mChanged); }
    void setChanged(quint8 n);

    // Running number in time order, 1 = the earliest entry; given by the log, never stored.
    qint16 Nr() const { return mNr; }
    void setNr(qint16 n) { mNr = n; }
    quint8 ZeitTyp() const { return mZeitTyp; }
    void setZeitTyp(quint8 n);
    // Game time as mmss; -1 while an incident waits for its event.
    qint16 Zeit() const { return mZeit; }
    void setZeit(qint16 n);
    qint16 PeriodeNr() const { return mPeriodeNr; }
    void setPeriodeNr(qint16 n);
    // The local wall-clock time, to the second (its date and time of day are taken as local time, whatever
    // the value's time spec). A new entry holds the zero date.
    QDateTime RealZeit() const { return mRealZeit; }
    void setRealZeit(const QDateTime& d);
    qint16 Status() const { return mStatus; }
    void setStatus(qint16 n);
    QString UniqueID() const { return mUniqueID; }
    void setUniqueID(const QString& s);
    qint16 Transfered() const { return mTransfered; }
    void setTransfered(qint16 n) { mTransfered = n; }
    qint16 LastTransfered() const { return mLastTransfered; }
    void setLastTransfered(qint16 n) { mLastTransfered = n; }
    QString LastUpdate() const { return mLastUpdate; }
    void setLastUpdate(const QString& s) { mLastUpdate = s; }
    // Soft deletion; setting it True marks the entry for sending (its deletion must reach the service).
    bool IsDeleted() const { return mIsDeleted; }
    void setIsDeleted(bool b);
    quint8 AktionsTyp() const { return mAktionsTyp; }
    void setAktionsTyp(quint8 n);

    // The raw change state 0 to 4, and setting it without the rules (the log copies entries with it).
    quint8 GetChangedFlag() const { return mChanged; }
    void SetChangedFlag(quint8 n) { mChanged = n; }

    // Inserts the entry as a new row of tbSpielZeit with Spiel = lMatch (the open match's Nr when not
    // given); state 0 on success. A failure shows message 5009 and keeps the state. True on success.
    bool Update(std::optional<qint32> lMatch = std::nullopt);
    // Writes the single entry by its raw state: 3 inserts, 2 updates, 4 deletes its row (the state stays 4);
    // 0 and 1 write nothing. A failure shows message 5009 and keeps the state.
    void Save();
    // Sets the state to 4 and saves: the entry's row is deleted.
    void Delete();
    // Writes the transfer state (LastUpdate, Transfered, LastTransfered) to the entry's row after an answer
    // of the live service. An entry whose row is not written yet (or is behind) is written whole by its
    // state instead; either way it is not marked to be sent again. True on success.
    bool SaveTransferState();

    bool IsTransfered() const;
    bool IsNeverTransfered() const;
    bool CanBeTransfered() const;
    // An incident without game time that is neither deleted nor sent: it waits for its event.
    bool IsNotAssigned() const;

    // Gives the entry its game time and, while it has none, its action, and takes back its deletion.
    void Assign(qint16 nAbsTime, quint8 nAction);
    // Marks the entry to be sent again.
    void SetToTransfer() { mLastTransfered = mTransfered; }
    // Records a successful send.
    void SetIsTransfered();

    // The statements that write the entry. Numbers as decimal texts, real times as date literals with
    // seconds (RealZeit converted to UTC), LastUpdate as a date literal when it is a date, else as a text
    // literal.
    QString InsertSql(qint32 lMatch) const;
    QString UpdateSql() const;
    QString DeleteSql() const;
    QString TransferStateSql() const;

    // The date-time that a text (LastUpdate, a stored date) reads as (ISO text, the user's date and time
    // forms, or a time of day alone on the zero date); nullopt for "-", an error text or anything else. The
    // date and time of day are given as they stand, with the UTC spec, so that no local clock change makes
    // them invalid.
    static std::optional<QDateTime> ReadDateTime(const QString& s);
    // The zero date (30 December 1899, 00:00:00), and its text as LastUpdate of an entry never sent.
    static QDateTime ZeroDate();
    static QString ZeroDateText();

private:
    // Stores the value and marks the entry changed when it differs from the stored one.
    template <class T> void setMarked(T& field, const T& value);
    // Runs one statement; shows message 5009 and logs "cGameTime: <procedure> (SQL=…)" on failure.
    bool Execute(const QString& procedure, const std::function<QString()>& buildSql);

    quint8 mChanged = csNew;
    qint16 mNr = 0;
    quint8 mZeitTyp = 0;
    qint16 mZeit = 0;
    qint16 mPeriodeNr = 0;
    QDateTime mRealZeit;
    qint16 mStatus = 0;
    QString mUniqueID;
    qint16 mTransfered = 0;
    qint16 mLastTransfered = 0;
    QString mLastUpdate;
    bool mIsDeleted = false;
    quint8 mAktionsTyp = 0;
};
