/*
 * Keeps the game-time log of one match as a collection keyed by UniqueID. The log is loaded from
 * tbSpielZeit and saved by replacing all of the match's rows in one transaction. Positions are
 * 1-based and follow the sort order. SortByTime rebuilds the collection ascending or descending by
 * mSortDesc and renumbers Nr so that 1 is the oldest entry either way; NewestFirst and OldestFirst
 * translate between the two orders. mColChanged records that the list differs from the stored
 * rows, mLoadFailed keeps Save from overwriting rows after an incomplete load, and rollback
 * handlers restore each entry's raw state so a failed save can be repeated.
 */
#include "events/cGameTimes.h"

#include "core/Settings.h"
#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_db.h"
#include "db/cDB.h"
#include "events/cEventList.h"
#include "model/Vellacor_lib_gametime.h"

#include <algorithm>

using namespace Vellacor_lib;

namespace {

// Null is an error, an empty value is false, a number is true when it is non-zero, and anything
// else is a type mismatch that ends the load.
bool toBool(const QVariant& v) {
    if (Vb::IsNull(v))
        throw VbError(VbErr::InvalidUseOfNull, VbErrorText(VbErr::InvalidUseOfNull));
    const auto n = Vb::ToNumber(v);
    if (!Vb::IsEmpty(v) && !n)
        throw VbError(VbErr::TypeMismatch, VbErrorText(VbErr::TypeMismatch));
    return n && *n != 0;
}

// A stored UTC date-time text as local time.
QDateTime toLocal(const QVariant& v) {
    // A stored text that cannot be read raises a type mismatch, and the load stops with
    // mLoadFailed set.
    const auto utc = cGameTime::ReadDateTime(Vb::CStr(v));
    if (!utc)
        throw VbError(VbErr::TypeMismatch, VbErrorText(VbErr::TypeMismatch));
    const QString local = UtcToLocal(*utc);
    return QDateTime(QDate::fromString(local.left(10), QStringLiteral("yyyy-MM-dd")),
                     QTime::fromString(local.mid(11), QStringLiteral("HH:mm:ss")));
}

} // namespace

cGameTimes::Ptr cGameTimes::Add(qint16 Nr, quint8 ZeitTyp, qint16 Zeit, qint16 PeriodeNr,
                                const QDateTime& RealZeit, qint16 Status, qint16 Transfered,
                                const QString& LastUpdate, bool IsDeleted, quint8 AktionsTyp,
                                qint16 LastTransfered, const QString& UniqueID) {
    // The entry is filled through its setters, so its own change state moves off new; callers set
    // the raw state afterwards.
    auto gt = std::make_shared<cGameTime>();
    gt->setNr(Nr);
    gt->setZeitTyp(ZeitTyp);
    gt->setZeit(Zeit);
    gt->setPeriodeNr(PeriodeNr);
    gt->setRealZeit(RealZeit);
    gt->setStatus(Status);
    gt->setTransfered(Transfered);
    gt->setLastUpdate(LastUpdate);
    gt->setIsDeleted(IsDeleted);
    gt->setAktionsTyp(AktionsTyp);
    // This is set after IsDeleted, so the given count overrides the copy that setIsDeleted(true)
    // makes.
    gt->setLastTransfered(LastTransfered);
    gt->setUniqueID(UniqueID);
    try {
        // When the collection refuses the entry, it is logged, null is returned and mColChanged is
        // left untouched.
        mCol.Add(gt, UniqueID);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cGameTime: AddItem (UniqueID=") + UniqueID + QLatin1Char(')'), e);
        return nullptr;
    }
    mColChanged = true;
    return gt;
}

cGameTimes::Ptr cGameTimes::AddItem(const cGameTime& vData) {
    Ptr gt = Add(vData.Nr(), vData.ZeitTyp(), vData.Zeit(), vData.PeriodeNr(), vData.RealZeit(),
                 vData.Status(), vData.Transfered(), vData.LastUpdate(), vData.IsDeleted(),
                 vData.AktionsTyp(), vData.LastTransfered(), vData.UniqueID());
    if (!gt) {
        LogWrite(QStringLiteral("cGameTime: AddItem"));
        return nullptr;
    }
    // Add's setters leave a state of their own, so the source entry's raw state is copied over it.
    gt->SetChangedFlag(vData.GetChangedFlag());
    return gt;
}

void cGameTimes::Load(qint32 vlSpiel) {
    RemoveAll();
    mLoadFailed = false;
    // h stays -1 when no recordset is opened, and DelRecordset below is still called with it.
    qint16 h = -1;
    try {
        if (DB().TableExists(QStringLiteral("tbSpielZeit"))) {
            h = DB().NewRecordset(
                QStringLiteral("SELECT ZeitTyp, Zeit, Periode, RealZeitUTC, Status, UniqueID, "
                               "LastUpdate, AktionsTyp, IsDeleted, Transfered, LastTransfered "
                               "FROM tbSpielZeit WHERE Spiel = ") +
                QString::number(vlSpiel));
            if (h < 0)
                throw VbError(VbErr::InvalidProcedureCall, QStringLiteral("the rows could not be read"));
            qint32 n = 0;
            while (!DB().Eof(h)) {
                const RecordsetRow field(h);
                // n gives a provisional Nr in read order until SortByTime renumbers the entries.
                ++n;
                const Ptr gt =
                    Add(Vb::CInt(n), Vb::CByte(field("ZeitTyp")), Vb::CInt(field("Zeit")),
                        Vb::CInt(field("Periode")), toLocal(field("RealZeitUTC")), Vb::CInt(field("Status")),
                        Vb::CInt(field("Transfered")), Vb::CStr(field("LastUpdate")),
                        toBool(field("IsDeleted")), Vb::CByte(field("AktionsTyp")),
                        Vb::CInt(field("LastTransfered")), Vb::CStr(field("UniqueID")));
                if (gt)
                    gt->SetChangedFlag(csUnchanged);
                DB().MoveNext(h);
            }
        }
        SortByTime();
        // Add, RemoveAll and the sort all set the flag, so it is cleared only after them.
        mColChanged = false;
    } catch (const std::exception& e) {
        // What was read stays in the list, but Save will not write it over the stored rows.
        LogWrite(QStringLiteral("cGameTimes: Load"), e);
        mLoadFailed = true;
    }
    DB().DelRecordset(h);
}

void cGameTimes::Save(qint32 vlMatch) {
    try {
        if (mLoadFailed)
            throw VbError(VbErr::InvalidProcedureCall,
                          QStringLiteral("the log was loaded incompletely; the stored rows are kept"));
        // Any entry that differs from its row, new ones included since Changed() shows 1, is
        // marked for sending and forces a full rewrite.
        for (const Ptr& gt : mCol.NewEnum())
            if (gt->Changed() != csUnchanged) {
                gt->SetToTransfer();
                mColChanged = true;
            }
        if (!mColChanged)
            return;
        const QList<Ptr> entries = mCol.NewEnum();
        // The states are captured before any write, because each successful Update resets its
        // entry to 0.
        QList<quint8> states;
        for (const Ptr& gt : entries)
            states.append(gt->GetChangedFlag());
        cDBTransaction tx;
        // Should this or the caller's transaction be rolled back, the entries must be written again.
        DB().OnRollback([entries, states] {
            for (qsizetype i = 0; i < entries.size(); ++i)
                entries[i]->SetChangedFlag(states[i]);
        });
        // A rollback also marks the list as needing to be saved again.
        DB().OnRollback(mLife, [this] { mColChanged = true; });
        // After a failed deletion nothing is inserted: the rows would be stored twice.
        if (Vellacor_lib::EnsureGameTimeTable() && Delete(vlMatch))
            for (const Ptr& gt : entries)
                gt->Update(vlMatch);
        // A failed commit leaves the flag set, so the next Save tries again.
        mColChanged = !tx.Commit();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cGameTimes: Save"), e);
    }
}

bool cGameTimes::Delete(qint32 lMatch) {
    try {
        return DB().ExeSQL(QStringLiteral("DELETE * FROM tbSpielZeit WHERE Spiel=") +
                           QString::number(lMatch));
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cGameTimes: Delete"), e);
        return false;
    }
}

void cGameTimes::Remove(qint32 nIndex) {
    mCol.Remove(nIndex);
    mColChanged = true;
}

void cGameTimes::Remove(const QString& sUniqueID) {
    mCol.Remove(sUniqueID);
    mColChanged = true;
}

void cGameTimes::RemoveAll() {
    mCol.RemoveAll();
    mColChanged = true;
}

void cGameTimes::RemoveDeleted(bool bCheckTransfered) {
    // The walk goes backwards, so removing position i leaves the positions still to visit
    // unchanged. With the check, a deleted entry goes once it has been sent, needs no sending, or
    // was never sent; without it, only entries in state 4 go.
    for (qint32 i = Count(); i >= 1; --i) {
        const Ptr gt = mCol.Item(i);
        const bool remove =
            bCheckTransfered
                ? gt->IsDeleted() && (!gt->CanBeTransfered() || gt->IsTransfered() || gt->IsNeverTransfered())
                : gt->Changed() == csDelete;
        if (remove)
            Remove(i);
    }
}

QString cGameTimes::SortKey(const cGameTime& gt, qint32 p) const {
    const QString g = FormatGameTime(QString::number(gt.Zeit()));
    const QDateTime real = gt.RealZeit();
    const QString r = real.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') +
                      real.time().toString(QStringLiteral("HH:mm:ss"));
    // The position ends every key, so no two keys are equal and entries that tie on everything
    // else keep their order.
    const QString position = QLatin1Char(';') + QString::number(p);
    if (GameTimeInputType == GameTimeInputStartStop) {
        // At equal times and status, Start comes after Stopp in time (before it with ascending positions).
        const bool later = gt.ZeitTyp() == (mSortDesc ? GameTimeStart : GameTimeStopp);
        return g + r + PadLeftZeros(QVariant(gt.Status()), 2) +
               (later ? QLatin1Char('B') : QLatin1Char('A')) + position;
    }
    // Outside start/stop input the real time leads. Within one second, an incident still waiting
    // sorts after the assigned entries ("B" after "A"), then the entries are ordered by game time
    // and Nr.
    return r + (gt.IsNotAssigned() ? QLatin1Char('B') : QLatin1Char('A')) + g + QString::number(gt.Nr()) +
           position;
}

void cGameTimes::SortByTime() {
    const qint32 n = Count();
    if (n == 0)
        return;
    QStringList keys;
    keys.reserve(n);
    for (qint32 p = 1; p <= n; ++p)
        keys.append(SortKey(*mCol.Item(p), p));
    // The positions come in ascending key order, and the descending order is simply that list
    // reversed.
    QList<qint32> positions = PositionsInKeyOrder(keys);
    if (mSortDesc)
        std::reverse(positions.begin(), positions.end());
    // Entries go out through a temporary collection and back through AddItem, which keeps each raw
    // state but marks the collection changed.
    cGameTimes sorted;
    for (qint32 p : positions)
        sorted.AddItem(*mCol.Item(p));
    RemoveAll();
    const qint32 m = sorted.Count();
    for (qint32 pos = 1; pos <= m; ++pos) {
        const Ptr& gt = sorted.mCol.Item(pos);
        // In descending order position 1 is the newest and gets Nr m, so Nr 1 is always the oldest
        // entry.
        gt->setNr(qint16(mSortDesc ? m - pos + 1 : pos));
        AddItem(*gt);
    }
}

QList<qint32> cGameTimes::NewestFirst() const {
    QList<qint32> out;
    // Ascending, the newest entry sits at Count(); descending, it sits at 1.
    for (qint32 i = 1; i <= Count(); ++i)
        out.append(mSortDesc ? i : Count() - i + 1);
    return out;
}

QList<qint32> cGameTimes::OldestFirst() const {
    QList<qint32> out = NewestFirst();
    std::reverse(out.begin(), out.end());
    return out;
}

bool cGameTimes::HasBeyond(int nDirection, const QString& sTime, std::optional<qint16> nLastStatus,
                           std::optional<bool> bIsStart) const {
    const qint16 t = TimeToMmss(sTime);
    for (const Ptr& gt : mCol.NewEnum()) {
        // With bIsStart given, only Start entries (true) or only Stopp entries (false) are looked
        // at.
        if (bIsStart && gt->ZeitTyp() != (*bIsStart ? GameTimeStart : GameTimeStopp))
            continue;
        // Compared in the direction asked: earlier (-1) or later (+1).
        const int byTime = nDirection * (gt->Zeit() - t);
        // At an equal time, an entry counts only when its status is equal or beyond the given last
        // status in the asked direction; without a last status, the equal time alone is enough.
        if (byTime > 0 || (byTime == 0 && (!nLastStatus || nDirection * (gt->Status() - *nLastStatus) >= 0)))
            return true;
    }
    return false;
}

bool cGameTimes::HasEarlier(const QString& sTime, std::optional<qint16> nLastStatus,
                            std::optional<bool> bIsStart) const {
    return HasBeyond(-1, sTime, nLastStatus, bIsStart);
}

bool cGameTimes::HasLater(const QString& sTime, std::optional<qint16> nLastStatus,
                          std::optional<bool> bIsStart) const {
    return HasBeyond(1, sTime, nLastStatus, bIsStart);
}

QList<qint32> cGameTimes::GetLaterThan(const QString& sTime, bool bIsStart) const {
    const qint16 t = TimeToMmss(sTime);
    QList<qint32> out;
    for (qint32 i = 1; i <= Count(); ++i) {
        const cGameTime& gt = *mCol.Item(i);
        // Entries without a game time (-1) are never later.
        if (gt.Zeit() < 0)
            continue;
        // At the same time, a Stopp counts as later only while a Start is being placed.
        if (gt.Zeit() > t || (gt.Zeit() == t && bIsStart && gt.ZeitTyp() == GameTimeStopp))
            out.append(i);
    }
    return out;
}

void cGameTimes::RemoveItems(const QList<qint32>& aItemsToRemove) {
    QList<qint32> positions = aItemsToRemove;
    // Duplicates are removed so no position is removed twice, and removal runs from the highest
    // position down so earlier removals do not shift later ones.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (qint32 p : positions)
        mCol.Item(p); // throws for a position that is not there, before anything is removed
    for (auto it = positions.crbegin(); it != positions.crend(); ++it)
        Remove(*it);
}

void cGameTimes::CorrLaterThan(const QString& sTime) {
    // Every game time past t is clamped to t, and the list is re-sorted at the end.
    const qint16 t = TimeToMmss(sTime);
    for (const Ptr& gt : mCol.NewEnum())
        if (gt->Zeit() > t)
            gt->setZeit(t);
    if (Count() > 0) {
        const Ptr& newest = mCol.Item(mSortDesc ? 1 : Count());
        // The newest entry, when it is a Stopp before t, is moved forward to t.
        if (newest->ZeitTyp() == GameTimeStopp && newest->Zeit() < t)
            newest->setZeit(t);
    }
    SortByTime();
}

qint32 cGameTimes::GetIndexByTime(const QString& sTime, qint16 nStatus, qint16 nTimeType, qint16 nActionType,
                                  bool bNoDeleted) const {
    if (sTime.isEmpty())
        return -1;
    const qint16 t = TimeToMmss(sTime);
    // A time type or status of -1, or an action type of 0 or less, means any value.
    const bool byStatus = nStatus != -1;
    const bool byType = nTimeType != -1;
    const bool byAction = nActionType > 0;
    qint32 last = -1;
    for (qint32 i = 1; i <= Count(); ++i) {
        const cGameTime& gt = *mCol.Item(i);
        if (gt.IsNotAssigned() || gt.Zeit() != t || (bNoDeleted && gt.IsDeleted()))
            continue;
        // Without filters the last matching position is returned; with filters, the first.
        if (!byStatus && !byType && !byAction) {
            last = i;
            continue;
        }
        if ((!byStatus || gt.Status() == nStatus) && (!byType || gt.ZeitTyp() == nTimeType) &&
            (!byAction || gt.AktionsTyp() == nActionType))
            return i;
    }
    return last;
}

qint32 cGameTimes::GetIndex(qint32 rNr) const {
    try {
        for (qint32 i = 1; i <= Count(); ++i)
            if (mCol.Item(i)->Nr() == rNr)
                return i;
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cGameTimes: GetIndex"), e);
    }
    return -1;
}

qint32 cGameTimes::GetLast(bool bNotDeleted) const {
    qint32 best = -1;
    qint32 result = -1;
    for (qint32 i = 1; i <= Count(); ++i) {
        const cGameTime& gt = *mCol.Item(i);
        // The starting best of -1 is never exceeded by Zeit -1, so an incident still waiting is
        // never returned; on equal times the first position is kept.
        if (gt.Zeit() > best && !(bNotDeleted && gt.IsDeleted())) {
            best = gt.Zeit();
            result = i;
        }
    }
    return result;
}

// nIndex steps one entry back in time, +1 in descending order and -1 in ascending order. At the
// oldest entry or out of range, -1 is returned and nIndex is left unchanged.
qint32 cGameTimes::GetPrevious(qint32& nIndex) const {
    if (nIndex < 1 || nIndex > Count())
        return -1;
    if (mSortDesc ? nIndex >= Count() : nIndex <= 1)
        return -1;
    nIndex += mSortDesc ? 1 : -1;
    return nIndex;
}

qint32 cGameTimes::GetPreviousType(qint32& nIndex, qint16 nTimeType) const {
    // When no earlier entry has the type, GetPrevious gives -1, which ends the loop and is
    // returned.
    while (nIndex > 0) {
        const Ptr gt = mCol.Find(nIndex);
        if (gt && gt->ZeitTyp() == nTimeType)
            break;
        nIndex = GetPrevious(nIndex);
    }
    return nIndex;
}

QList<qint32> cGameTimes::GetUntransfered() const {
    QList<qint32> out;
    for (qint32 i = 1; i <= Count(); ++i) {
        const cGameTime& gt = *mCol.Item(i);
        // Deleted entries are listed whatever their transfer state.
        if (gt.IsDeleted() || (gt.CanBeTransfered() && !gt.IsTransfered()))
            out.append(i);
    }
    return out;
}

qint32 cGameTimes::GetLastNotAssignedType(qint16 nTimeType, qint16 nActionType, bool bIsStrictSearch) const {
    Q_UNUSED(nTimeType); // only incidents are not assigned
    qint32 other = -1;
    // Walking oldest first, this returns the oldest waiting incident with the action; without one
    // and not strict, it returns the oldest waiting incident with another action.
    for (qint32 i : OldestFirst()) {
        const cGameTime& gt = *mCol.Item(i);
        if (!gt.IsNotAssigned())
            continue;
        if (gt.AktionsTyp() == nActionType)
            return i;
        if (other == -1)
            other = i;
    }
    return bIsStrictSearch ? -1 : other;
}

qint32 cGameTimes::GetFirstNotAssignedType(qint16 nTimeType, qint16 nActionType, bool bIsStrictSearch,
                                           qint32& nNof) const {
    Q_UNUSED(nTimeType); // only incidents are not assigned
    nNof = 0;
    qint32 result = -1;
    qint32 other = -1;
    // Walking newest first, result ends at the oldest match and nNof counts all matches, while
    // other keeps the newest waiting incident with a different action.
    for (qint32 i : NewestFirst()) {
        const cGameTime& gt = *mCol.Item(i);
        if (!gt.IsNotAssigned())
            continue;
        if (gt.AktionsTyp() == nActionType) {
            ++nNof;
            result = i; // the walk ends at the oldest
        } else if (other == -1) {
            other = i;
        }
    }
    if (nNof == 0 && !bIsStrictSearch)
        return other;
    return result;
}

// Only a status incident that is not deleted counts.
bool cGameTimes::HasStatus(qint16 nStatus) const {
    for (const Ptr& gt : mCol.NewEnum())
        if (gt->ZeitTyp() == GameTimeIncident && gt->AktionsTyp() == GameActionStatus &&
            gt->Status() == nStatus && !gt->IsDeleted())
            return true;
    return false;
}
