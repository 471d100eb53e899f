#pragma once
// The game-time log of the open match: its cGameTime entries, keyed by UniqueID, kept in time order with the
// newest entry at position 1 (SortDesc), numbered by Nr from the earliest. The match and the game clock share
// one log: the match loads it with the game and saves it with the match; the clock adds, changes, deletes
// and sends entries and saves it after its own changes.
//
// Saving rewrites the match's rows of tbSpielZeit (delete, then insert every entry, deleted ones included)
// in one transaction, and only when something changed; a changed entry is marked to be sent again. Deleted
// entries leave the list (and so the table) only through RemoveDeleted, once their deletion has reached the
// live service or never needed to.
//
// Game times passed as text ("mm:ss" or mmss digits) are compared as mmss integers (TimeToMmss); an empty
// text reads as 0. Lists of positions are 1-based and ascending.
#include "db/cDB.h"
#include "events/cGameTime.h"
#include "model/VbCollection.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

class cGameTimes {
public:
    using Ptr = std::shared_ptr<cGameTime>;

    cGameTimes() = default;
    cGameTimes(const cGameTimes&) = delete;
    cGameTimes& operator=(const cGameTimes&) = delete;

    bool ColChanged() const { return mColChanged; }
    void setColChanged(bool b) { mColChanged = b; }
    // True: position 1 holds the newest entry; False: the oldest.
    bool SortDesc() const { return mSortDesc; }
    void setSortDesc(bool b) { mSortDesc = b; }
    // True when the last Load could not read the match's rows to the end: the list is incomplete, and Save
    // does not write it over the stored rows.
    bool LoadFailed() const { return mLoadFailed; }

    // Creates an entry through its setters in this order and appends it under its UniqueID (without a key
    // when that is empty). An entry whose UniqueID is in the list already is not added: the log line
    // "cGameTime: AddItem (UniqueID=…)" and a null result.
    Ptr Add(qint16 Nr, quint8 ZeitTyp, qint16 Zeit, qint16 PeriodeNr, const QDateTime& RealZeit,
            qint16 Status, qint16 Transfered, const QString& LastUpdate, bool IsDeleted, quint8 AktionsTyp,
            qint16 LastTransfered, const QString& UniqueID);
    // Appends a copy of the entry with its raw change state; null when its UniqueID is taken.
    Ptr AddItem(const cGameTime& vData);
    // Replaces the list by the stored entries of the match, in time order, each unchanged.
    void Load(qint32 vlSpiel);
    // Marks every changed entry for sending and, when anything changed, rewrites the match's rows.
    void Save(qint32 vlMatch);

    // The entry at the 1-based position or under the UniqueID; throws VbError when there is none.
    Ptr Item(qint32 nIndex) const { return mCol.Item(nIndex); }
    Ptr Item(const QString& sUniqueID) const { return mCol.Item(sUniqueID); }
    // The entry under the UniqueID; null when there is none.
    Ptr Find(const QString& sUniqueID) const { return mCol.Find(sUniqueID); }
    qint32 Count() const { return mCol.Count(); }
    // Takes the entry out of the list; the table keeps its row until the next Save.
    void Remove(qint32 nIndex);
    void Remove(const QString& sUniqueID);
    QList<Ptr> NewEnum() const { return mCol.NewEnum(); }
    void RemoveAll();
    // Removes the deleted entries whose deletion need not be sent (any more): with the check, those that
    // cannot be sent, were sent after their deletion, or never reached the service; without it, every entry
    // in change state 4.
    void RemoveDeleted(bool bCheckTransfered = true);
    // Puts the entries in time order (the key depends on GameTimeInputType) and numbers them: Nr 1 is the
    // earliest. The list then holds new entry objects.
    void SortByTime();

    // An entry earlier (later) than the game time, or at it with a status up to (from) nLastStatus; with
    // bIsStart only Start (True) or Stopp (False) entries count.
    bool HasEarlier(const QString& sTime, std::optional<qint16> nLastStatus = std::nullopt,
                    std::optional<bool> bIsStart = std::nullopt) const;
    bool HasLater(const QString& sTime, std::optional<qint16> nLastStatus = std::nullopt,
                  std::optional<bool> bIsStart = std::nullopt) const;
    // Positions of the entries after the game time: a later game time, or at the very same time a Stopp when
    // the time is a Start's (bIsStart). Entries without a game time are never later.
    // Note: this is the rule of the clock's deletion, the one caller. The log's own rule for the same time
    // reads the other way round (a Start counts as later than a Stopp's time, nothing as later than a
    // Start's); the caller's rule is kept because deleting a Start must take the Stopp recorded at its time.
    QList<qint32> GetLaterThan(const QString& sTime, bool bIsStart) const;
    // Removes the entries at these 1-based positions, given in any order, from the highest position down (a
    // position named twice is removed once). A position that is not in the list throws VbError before
    // anything is removed.
    void RemoveItems(const QList<qint32>& aItemsToRemove);
    // Moves every entry after the game time back to it, and the newest entry up to it when that is a Stopp
    // before it; then sorts.
    void CorrLaterThan(const QString& sTime);
    // Among the entries that have a game time equal to sTime (not deleted, with bNoDeleted): with a filter in
    // use (status and time type other than -1, action above 0) the first position that matches every filter,
    // without one the last position; -1 when none.
    qint32 GetIndexByTime(const QString& sTime, qint16 nStatus = -1, qint16 nTimeType = -1,
                          qint16 nActionType = -1, bool bNoDeleted = false) const;
    // The first position whose entry has that Nr; -1 when none.
    qint32 GetIndex(qint32 rNr) const;
    // The position of the entry with the greatest game time (not deleted, with bNotDeleted); the first in
    // list order among equals; -1 when none has a time.
    qint32 GetLast(bool bNotDeleted = false) const;
    // Moves nIndex one entry towards the older end and returns it; -1 (nIndex unchanged) at the oldest
    // entry or out of range.
    qint32 GetPrevious(qint32& nIndex) const;
    // From nIndex towards the older end, the first position whose ZeitTyp is nTimeType; -1 past the oldest.
    qint32 GetPreviousType(qint32& nIndex, qint16 nTimeType) const;
    // Positions of the entries to send: deleted ones, and those that can be sent and are not yet sent.
    QList<qint32> GetUntransfered() const;
    // The oldest not-assigned incident of the action, or -1. Without a match, when not strict: the oldest
    // not-assigned incident of another action. The time type does not enter the search.
    qint32 GetLastNotAssignedType(qint16 nTimeType, qint16 nActionType, bool bIsStrictSearch) const;
    // The oldest not-assigned incident of the action, with their number in nNof, or -1. Without a match,
    // when not strict: the newest not-assigned incident of another action.
    qint32 GetFirstNotAssignedType(qint16 nTimeType, qint16 nActionType, bool bIsStrictSearch,
                                   qint32& nNof) const;
    // A status-change incident of that status that is not deleted.
    bool HasStatus(qint16 nStatus) const;

    // The sort key of the entry at position p.
    QString SortKey(const cGameTime& gt, qint32 p) const;

private:
    // Deletes the match's rows of tbSpielZeit; true on success.
    bool Delete(qint32 lMatch);
    // HasEarlier (nDirection -1) and HasLater (+1).
    bool HasBeyond(int nDirection, const QString& sTime, std::optional<qint16> nLastStatus,
                   std::optional<bool> bIsStart) const;
    // Positions from the newest entry to the oldest, or the reverse.
    QList<qint32> NewestFirst() const;
    QList<qint32> OldestFirst() const;

    VbCollection<cGameTime> mCol;
    bool mColChanged = false;
    bool mSortDesc = true;
    bool mLoadFailed = false;
    // Guards the undo action that a save inside a caller's transaction registers.
    cDBLifeToken mLife;
};
