/*
 * Holds one protest row in the struct m together with a change state mChanged. Each setter goes
 * through mark, which writes only a differing value and then asks setChanged for csChanged. Load
 * fills the object from tbSpielProtest or turns it into the empty new protest via Init. Save picks
 * insert, update or delete from the state, registers an undo first when the caller has a
 * transaction open, and resets the state only when the statement succeeds. Delete sets the delete
 * state and calls Save.
 */
#include "events/cProtest.h"

#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_sql.h"
#include "db/cDB.h"
#include "model/ChangeState.h"
#include "model/RowReader.h"

namespace {

// Booleans are stored as -1 (True) and 0 (False).
} // namespace

// Grund is compared after trimming, so a value that differs only in outer blanks is not a change.
template <class T> void cProtest::mark(T& field, const T& value) {
    if (field == value)
        return;
    field = value;
    // The resulting state comes from GuardedChangeState, not from csChanged alone.
    setChanged(csChanged);
}

quint8 cProtest::Changed() const {
    return VisibleChangeState(mChanged);
}

void cProtest::setChanged(quint8 n) {
    try {
        // If the guard throws, the failure is logged and mChanged keeps its old value.
        mChanged = GuardedChangeState(mChanged, n);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cProtest: Changed"), e);
    }
}

void cProtest::setNr(qint32 n) {
    mark(m.Nr, n);
}
void cProtest::setSpiel(qint32 n) {
    mark(m.Spiel, n);
}
void cProtest::setTeamNr(qint32 n) {
    mark(m.TeamNr, n);
}
void cProtest::setZeit(qint32 n) {
    // A throw from CInt leaves m.Zeit untouched and goes on to the caller. Inside SetValues, that
    // leaves Nr, Spiel and TeamNr already set.
    mark(m.Zeit, Vb::CInt(n));
}
void cProtest::setGrund(const QString& s) {
    mark(m.Grund, s.trimmed());
}
void cProtest::setBestaetigt(bool b) {
    mark(m.Bestaetigt, b);
}

void cProtest::SetValues(qint32 nNr, qint32 nSpiel, qint32 nTeamNr, qint32 nZeit, const QString& sGrund,
                         bool bBestaetigt) {
    setNr(nNr);
    setSpiel(nSpiel);
    setTeamNr(nTeamNr);
    setZeit(nZeit);
    setGrund(sGrund);
    setBestaetigt(bBestaetigt);
}

void cProtest::Init(qint32 nSpiel, qint32 nTeamNr) {
    // csNew is set last, after the setters have marked their changes.
    SetValues(0, nSpiel, nTeamNr, 0, QString(), false);
    setChanged(csNew);
}

void cProtest::Load(qint32 rSpiel, qint32 rTeamNr) {
    if (rSpiel <= 0)
        return;
    try {
        const ScopedRecordset rs(QStringLiteral("SELECT * FROM tbSpielProtest WHERE Spiel = ") +
                                 QString::number(rSpiel) + QStringLiteral(" AND TeamNr = ") +
                                 QString::number(rTeamNr) + QLatin1Char(';'));
        // Either condition gives the empty, new protest for this match and team.
        if (rs.h < 0 || rs.Eof()) {
            Init(rSpiel, rTeamNr);
            return;
        }
        // Every value is converted before the first one is set, so a row that cannot be read leaves the
        // object as it was instead of half-filled and marked for an insert.
        const qint32 nNr = Vb::CLng(rs.GetField(QStringLiteral("Nr")));
        const qint32 nSpiel = Vb::CLng(rs.GetField(QStringLiteral("Spiel")));
        const qint32 nTeamNr = Vb::CLng(rs.GetField(QStringLiteral("TeamNr")));
        const qint16 nZeit = Vb::CInt(rs.GetField(QStringLiteral("Zeit")));
        const QString sGrund = RowReader::TextOrEmpty(rs.GetField(QStringLiteral("Grund")));
        const bool bBestaetigt = Vb::CLng(rs.GetField(QStringLiteral("Bestaetigt"))) != 0;
        SetValues(nNr, nSpiel, nTeamNr, nZeit, sGrund, bBestaetigt);
        // The state is set after SetValues, so the values just read do not count as changes.
        setChanged(csUnchanged);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cProtest: Load"), e);
    }
}

bool cProtest::InsertRow() {
    // The number is unique over the whole table; the first protest of an empty table gets 1.
    const QVariant newNr =
        RowReader::FirstValue(QStringLiteral("SELECT MAX(Nr)+1 AS NewNr FROM tbSpielProtest"), "NewNr");
    if (Vb::IsEmpty(newNr))
        return false; // the query failed and has shown its message
    // setNr marks a change, but Save sets the state to unchanged once the insert succeeds.
    setNr(Vb::IsNull(newNr) ? 1 : Vb::CLng(newNr));
    return DB().ExeSQL(
        QStringLiteral("INSERT INTO tbSpielProtest (Nr, Spiel, TeamNr, Zeit, Grund, Bestaetigt) "
                       "VALUES (") +
        QString::number(m.Nr) + QLatin1Char(',') + QString::number(m.Spiel) + QLatin1Char(',') +
        QString::number(m.TeamNr) + QLatin1Char(',') + QString::number(m.Zeit) + QStringLiteral(",'") +
        Vellacor_lib::SQLStr(m.Grund) + QStringLiteral("',") + Vellacor_lib::SQLBool(m.Bestaetigt) +
        QLatin1Char(')'));
}

void cProtest::KeepForRollback() {
    // Outside a transaction no undo is registered, and a failed statement simply leaves the state
    // as it was.
    if (!DB().InTransaction())
        return;
    // The copies of m and the state are taken now, before any statement runs. A rollback therefore
    // restores the object as it was before this save. mLife ties the action to this object.
    DB().OnRollback(mLife, [this, before = m, state = mChanged] {
        m = before;
        mChanged = state;
    });
}

void cProtest::Save() {
    try {
        const quint8 state = mChanged;
        // An unchanged protest, or a new one that has not been filled, writes nothing.
        if (state != csNewChanged && state != csChanged && state != csDelete)
            return;
        // This is registered before the statement, because the state changes right after a
        // successful write.
        KeepForRollback();
        bool ok = false;
        if (state == csNewChanged) {
            ok = InsertRow();
            if (ok)
                setChanged(csUnchanged);
        } else if (state == csChanged) {
            // The update is keyed by Spiel and TeamNr, not by Nr, and it does not write Nr, Spiel
            // or TeamNr.
            ok = DB().ExeSQL(QStringLiteral("UPDATE tbSpielProtest SET Zeit = ") + QString::number(m.Zeit) +
                             QStringLiteral(",Grund = '") + Vellacor_lib::SQLStr(m.Grund) +
                             QStringLiteral("',Bestaetigt = ") + Vellacor_lib::SQLBool(m.Bestaetigt) +
                             QStringLiteral(" WHERE Spiel = ") + QString::number(m.Spiel) +
                             QStringLiteral(" AND TeamNr = ") + QString::number(m.TeamNr));
            if (ok)
                setChanged(csUnchanged);
        } else {
            // The delete is keyed by Nr alone.
            ok =
                DB().ExeSQL(QStringLiteral("DELETE FROM tbSpielProtest WHERE Nr = ") + QString::number(m.Nr));
            if (ok)
                Init(m.Spiel, m.TeamNr);
        }
        if (!ok)
            MsgBox(LoadResString(5009), vbOKOnly | vbExclamation);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cProtest: Save"), e);
        // An exception shows the same message as a failed statement, after it has been logged.
        MsgBox(LoadResString(5009), vbOKOnly | vbExclamation);
    }
}

void cProtest::Delete() {
    setChanged(csDelete);
    Save();
}
