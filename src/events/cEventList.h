#pragma once
// What the per-side event lists of the match (goals, goalie changes, penalties, shots on goal, penalty shots)
// have in common: an ordered list of records with optional text keys, the list-changed mark, saving the side
// as "delete its rows, insert every record again" in one transaction, and sorting by a zero-filled key text.
//
// A derived list supplies its Add (the record's fields through their setters), AddItem (a copy through Add),
// Delete (the side's DELETE statements) and its class name for the log lines. A record type Rec offers
// Changed(), Index(), setIndex(n) and Update(index), which inserts the record as one row and clears its mark
// on success.
#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"
#include "db/cDB.h"
#include "model/VbCollection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

// The positions named by "key;position" texts, in ascending order of the texts compared by character codes.
inline QList<qint32> PositionsInKeyOrder(QStringList keys) {
    std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    QList<qint32> positions;
    positions.reserve(keys.size());
    for (const QString& k : keys)
        positions.append(Vellacor_lib::KeyTextPosition(k));
    return positions;
}

// The columns of the current row of a recordset, read by name: field("Zeit") (Empty for a column that the
// row lacks).
class RecordsetRow {
public:
    explicit RecordsetRow(qint16 h) : mH(h) {}
    QVariant operator()(const char* column) const { return DB().GetField(mH, QLatin1String(column)); }

private:
    qint16 mH;
};

// The condition that picks a side's rows of the match: " WHERE Spiel=812 AND Team<>0" for the home side,
// "… AND Team=0" for the guest side; the column names qualified by the table's prefix ("tbGoalie.") when one
// is given.
inline QString SideFilter(bool bTeam, qint32 lMatch, const QString& prefix = QString()) {
    return QStringLiteral(" WHERE ") + prefix + QStringLiteral("Spiel=") + QString::number(lMatch) +
           QStringLiteral(" AND ") + prefix + (bTeam ? QStringLiteral("Team<>0") : QStringLiteral("Team=0"));
}

template <class Rec> class cEventList {
public:
    using Ptr = std::shared_ptr<Rec>;

    cEventList() = default;
    virtual ~cEventList() = default;
    cEventList(const cEventList&) = delete;
    cEventList& operator=(const cEventList&) = delete;

    bool ColChanged() const { return mColChanged; }
    void setColChanged(bool b) { mColChanged = b; }
    // True when the last Load could not read the side's rows to the end: the list is incomplete and must not
    // be saved over the stored rows.
    bool LoadFailed() const { return mLoadFailed; }

    // The record at the 1-based position or under the key; throws VbError for one that is not there.
    Ptr Item(qint32 nIndex) const { return mCol.Item(nIndex); }
    Ptr Item(const QString& key) const { return mCol.Item(key); }
    qint32 Count() const { return mCol.Count(); }
    // Removes the record from the list; the table is not touched until Save.
    void Remove(qint32 nIndex) {
        mCol.Remove(nIndex);
        mColChanged = true;
    }
    void Remove(const QString& key) {
        mCol.Remove(key);
        mColChanged = true;
    }
    // The records in list order, as a snapshot.
    QList<Ptr> NewEnum() const { return mCol.NewEnum(); }
    void RemoveAll() {
        mCol.RemoveAll();
        mColChanged = true;
    }

    // The position of the first record whose Index is n, or -1.
    qint32 GetIndex(qint32 n) const {
        return FirstPosition([n](const Rec& r) { return qint32(r.Index()) == n; }, "GetIndex");
    }

    // A copy of the record at the end of the list, made through Add: a new object, not the one given.
    virtual Ptr AddItem(const Rec& rec) = 0;

    // Writes the side back when the list or one of its records has changed: deletes the side's rows and
    // inserts every record with its position as Index, in one transaction (or inside the caller's). When a
    // statement fails the transaction is rolled back and the list stays marked, so the next save writes the
    // whole side again; nothing stored is lost.
    void Save(bool bTeam, qint32 lMatch) {
        try {
            if (!mColChanged) {
                for (const Ptr& r : mCol.NewEnum())
                    if (r->Changed()) {
                        mColChanged = true;
                        break;
                    }
            }
            if (!mColChanged)
                return;
            // Should the caller's transaction fail later, the side must be written again.
            mColChanged = !WriteAsWhole(
                mLife, [this] { mColChanged = true; },
                [&] {
                    try {
                        Delete(bTeam, lMatch);
                    } catch (const std::exception& e) {
                        LogWrite(ClassName() + QStringLiteral(": Delete"), e);
                        // Rows that may still be there must not get the records written on top of them.
                        return false;
                    }
                    // The first statement that fails ends the save: the whole level is rolled back anyway.
                    for (qint32 i = 1; i <= mCol.Count() && !DB().TransactionFailed(); ++i)
                        WriteRecord(*mCol.Item(i), i);
                    return true;
                });
        } catch (const std::exception& e) {
            LogWrite(ClassName() + QStringLiteral(": Save"), e);
        }
    }

protected:
    // Runs the side's DELETE statements through cDB::ExeSQL. An error it throws is logged by Save as
    // "<class name>: Delete" and fails the save.
    virtual void Delete(bool bTeam, qint32 lMatch) = 0;
    // The class name that starts the log lines ("cGoals").
    virtual QString ClassName() const = 0;
    // Inserts one record of a save: by default with its position as Index.
    virtual void WriteRecord(Rec& rec, qint32 position) { rec.Update(position); }

    // The position of the first record that passes the test, or -1. An error writes the log line
    // "<class name>: <procedure>" and gives -1.
    qint32 FirstPosition(const std::function<bool(const Rec&)>& test, const char* procedure) const {
        try {
            for (qint32 i = 1; i <= mCol.Count(); ++i)
                if (test(*mCol.Item(i)))
                    return i;
        } catch (const std::exception& e) {
            LogWrite(ClassName() + QStringLiteral(": ") + QLatin1String(procedure), e);
        }
        return -1;
    }
    // Whether a record passes the test; false after an error, which is logged as above.
    bool AnyRecord(const std::function<bool(const Rec&)>& test, const char* procedure) const {
        return FirstPosition(test, procedure) > 0;
    }

    // The greatest Index in the list plus 1; 1 for an empty list.
    qint32 NewIndex() const {
        qint32 n = 0;
        try {
            for (const Ptr& r : mCol.NewEnum())
                if (qint32(r->Index()) > n)
                    n = qint32(r->Index());
        } catch (const std::exception& e) {
            LogWrite(ClassName() + QStringLiteral(": NewIndex"), e);
        }
        return n + 1;
    }

    // The Index that Add gives a record: the number that the text of the value given reads as (Empty gives 0,
    // Null throws VbError(94)), or NewIndex when no value is given.
    qint32 IndexFor(const std::optional<QVariant>& Index) const {
        return Index ? Vb::CLng(Vb::Val(Vb::CStr(*Index))) : NewIndex();
    }

    // Appends a record made by the derived Add and marks the list.
    Ptr Append(Ptr rec, const QString& key) {
        mCol.Add(rec, key);
        mColChanged = true;
        return rec;
    }

    // Reorders the list by the key value: key texts of the value zero-filled to nWidth characters, ";" and
    // the position, compared by character codes, so equal values keep the order of their position texts
    // (position 10 before position 2). The list then holds new record objects with Index 1 to n.
    void SortByKey(const std::function<qint32(const Rec&)>& key, int nWidth = 5) {
        SortByKeyText([&](const Rec& r) { return Vellacor_lib::PadLeftZeros(key(r), nWidth); });
    }
    // The same with the key text given as it is. The copies are all made before the old records go, so a
    // copy that fails throws and leaves the list as it was.
    void SortByKeyText(const std::function<QString(const Rec&)>& keyOf) {
        const qint32 n = mCol.Count();
        if (n == 0)
            return;
        QStringList keys;
        keys.reserve(n);
        for (qint32 p = 1; p <= n; ++p)
            keys.append(keyOf(*mCol.Item(p)) + QLatin1Char(';') + QString::number(p));
        QList<Ptr> copies;
        for (qint32 p : PositionsInKeyOrder(keys)) {
            Ptr copy = AddItem(*mCol.Item(p)); // appended behind the old records for now
            if (!copy) {
                while (mCol.Count() > n)
                    mCol.Remove(mCol.Count());
                throw VbError(VbErr::TypeMismatch, VbErrorText(VbErr::TypeMismatch), ClassName());
            }
            copies.append(copy);
        }
        mCol.RemoveAll();
        for (qint32 i = 1; i <= copies.size(); ++i) {
            copies[i - 1]->setIndex(i);
            mCol.Add(copies[i - 1]);
        }
        mColChanged = true;
    }

    // Runs the query and calls takeRow for each row while the handle is valid; then gives the handle back
    // and clears the list-changed mark. An error while rows are read ends the load with the log line; the
    // records read so far stay. The load fails when the query could not be opened, reading failed or
    // takeRow could not take a row (false): the list is then incomplete. Returns false when it failed.
    bool LoadRows(const QString& sql, const std::function<bool(const RecordsetRow& field)>& takeRow) {
        qint16 h = -1;
        bool ok = false;
        bool rowLeftOut = false;
        try {
            h = DB().NewRecordset(sql);
            if (h >= 0) {
                const RecordsetRow row(h);
                while (!DB().Eof(h)) {
                    if (!takeRow(row))
                        rowLeftOut = true;
                    DB().MoveNext(h);
                }
                ok = true;
            }
        } catch (const std::exception& e) {
            LogWrite(ClassName() + QStringLiteral(": Load"), e);
        }
        DB().DelRecordset(h);
        mColChanged = false;
        mLoadFailed = !ok || rowLeftOut;
        return !mLoadFailed;
    }

    VbCollection<Rec> mCol;
    bool mColChanged = false;
    bool mLoadFailed = false;
    cDBLifeToken mLife;
};

// Runs the INSERT of one event record; true on success. A failing statement or an error while the statement
// is built shows message 5009 in a warning box; an error also writes the log line "<record class>: Update".
inline bool InsertEventRow(const QString& recordClass, const std::function<QString()>& buildSql) {
    bool ok = false;
    try {
        ok = DB().ExeSQL(buildSql());
    } catch (const std::exception& e) {
        LogWrite(recordClass + QStringLiteral(": Update"), e);
        // A row that could not be written must not be left out of a side that is saved as a whole.
        DB().FailTransaction();
    }
    if (!ok && !DB().InTransaction())
        MsgBox(LoadResString(5009), vbOKOnly | vbExclamation);
    return ok;
}
