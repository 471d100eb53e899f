/*
 * Holds one game-time log entry, tracks how it differs from its row in tbSpielZeit, and writes it
 * as an insert, update, delete or transfer-state statement. Stored properties change the state
 * only on a real change of value, through setMarked or their own comparison and
 * GuardedChangeState. Save picks a statement by that state, and Execute runs it; on an exception
 * Execute logs and fails the surrounding transaction, and on any failure it shows message 5009.
 * RealZeit is kept as local wall-clock time and converted to UTC only when a statement is built,
 * while LastUpdate is free text that ReadDateTime interprets whenever a transfer check needs it.
 */
#include "events/cGameTime.h"

#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_db.h"
#include "db/Vellacor_lib_sql.h"
#include "db/cDB.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/cMatch.h"

#include <QLocale>

using namespace Vellacor_lib;

namespace {

// ZeroDate and the never-sent tests in IsTransfered and IsNeverTransfered all compare against this
// day at midnight.
const QDate kZeroDay(1899, 12, 30);

QTime parseTime(const QString& s) {
    // Seconds are tried first, so "9:05" fails "H:mm:ss" and is read by "H:mm"; a single-digit
    // hour is accepted.
    for (const char* f : {"H:mm:ss", "H:mm"}) {
        const QTime t = QTime::fromString(s, QLatin1String(f));
        if (t.isValid())
            return t;
    }
    return QTime();
}

QDate parseDate(const QString& s) {
    const QLocale loc = QLocale::system();
    // The first format that reads the text wins, so an ambiguous text follows the earliest format
    // in this list that accepts it.
    for (const QString& f :
         {QStringLiteral("yyyy-MM-dd"), Vb::ShortDateFormat(), loc.dateFormat(QLocale::ShortFormat),
          QStringLiteral("d.M.yyyy"), QStringLiteral("M/d/yyyy")}) {
        const QDate d = loc.toDate(s, f);
        if (d.isValid())
            return d;
    }
    return QDate();
}

// A date-time literal with seconds of the date and time of day as they stand.
QString dateLiteral(const QDateTime& d) {
    // The value is rebuilt with the UTC spec, so no local-time conversion or clock-change gap can
    // shift the date or time of day before they are formatted.
    return sDateSQL(QDateTime(d.date(), d.time(), Qt::UTC), true);
}

// RealZeit in UTC as a date-time literal with seconds.
QString utcLiteral(const QDateTime& local) {
    const QString utc = LocalToUtc(local);
    const QDate date = QDate::fromString(utc.left(10), QStringLiteral("yyyy-MM-dd"));
    // The converter's text is expected as "yyyy-MM-dd HH:mm:ss". Any other shape fails here as a
    // type mismatch, which Execute catches and logs.
    const QTime time = QTime::fromString(utc.mid(11), QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !time.isValid())
        throw VbError(VbErr::TypeMismatch, VbErrorText(VbErr::TypeMismatch));
    return dateLiteral(QDateTime(date, time, Qt::UTC));
}

QString lastUpdateValue(const QString& lastUpdate) {
    const auto date = cGameTime::ReadDateTime(lastUpdate);
    // A readable LastUpdate, the zero date included, becomes a date literal; "-" or an error reply
    // is written as quoted text through SQLStr.
    return date ? dateLiteral(*date) : QLatin1Char('\'') + SQLStr(lastUpdate) + QLatin1Char('\'');
}

} // namespace

cGameTime::cGameTime() : mRealZeit(ZeroDate()) {
    setChanged(csNew);
}

QDateTime cGameTime::ZeroDate() {
    return QDateTime(kZeroDay, QTime(0, 0));
}

QString cGameTime::ZeroDateText() {
    return QStringLiteral("1899-12-30 00:00:00");
}

void cGameTime::setChanged(quint8 n) {
    mChanged = GuardedChangeState(mChanged, n);
}

// An equal value leaves the state alone, so a setter called with the stored value never causes a
// write.
template <class T> void cGameTime::setMarked(T& field, const T& value) {
    if (field == value)
        return;
    field = value;
    setChanged(csChanged);
}

void cGameTime::setZeitTyp(quint8 n) {
    setMarked(mZeitTyp, n);
}
void cGameTime::setZeit(qint16 n) {
    setMarked(mZeit, n);
}
void cGameTime::setPeriodeNr(qint16 n) {
    setMarked(mPeriodeNr, n);
}
void cGameTime::setStatus(qint16 n) {
    setMarked(mStatus, n);
}
void cGameTime::setUniqueID(const QString& s) {
    setMarked(mUniqueID, s);
}
void cGameTime::setAktionsTyp(quint8 n) {
    setMarked(mAktionsTyp, n);
}

void cGameTime::setRealZeit(const QDateTime& d) {
    // Whole seconds, as the table keeps them; the date and time of day are local whatever the time spec.
    const QTime t =
        d.time().isValid() ? QTime(d.time().hour(), d.time().minute(), d.time().second()) : QTime();
    if (d.date() == mRealZeit.date() && t == mRealZeit.time())
        return;
    mRealZeit = QDateTime(d.date(), t);
    setChanged(csChanged);
}

// Deletion is not a marked property: it leaves the change state alone. Only setting it true marks
// the entry for sending, and undeleting changes no counter.
void cGameTime::setIsDeleted(bool b) {
    if (b == mIsDeleted)
        return;
    mIsDeleted = b;
    if (b)
        SetToTransfer();
}

// "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-ddTHH:mm:ss", the form that the table and the service use, read without
// the locale's formats (the transfer run reads every entry's stamp on each tick); nullopt for any other text.
static std::optional<QDateTime> readIsoDateTime(const QString& s) {
    // Separators must sit at positions 4, 7, 10, 13 and 16 in a text of exactly 19 characters.
    if (s.size() != 19 || s.at(4) != QLatin1Char('-') || s.at(7) != QLatin1Char('-') ||
        (s.at(10) != QLatin1Char(' ') && s.at(10) != QLatin1Char('T')) || s.at(13) != QLatin1Char(':') ||
        s.at(16) != QLatin1Char(':'))
        return std::nullopt;
    const auto num = [&s](int from, int length) {
        int n = 0;
        for (int i = from; i < from + length; ++i) {
            const QChar c = s.at(i);
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return -1;
            n = n * 10 + (c.unicode() - '0');
        }
        return n;
    };
    const QDate date(num(0, 4), num(5, 2), num(8, 2));
    const QTime time(num(11, 2), num(14, 2), num(17, 2));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

std::optional<QDateTime> cGameTime::ReadDateTime(const QString& text) {
    // The fixed-position read runs first; the locale formats are tried only when it fails.
    if (const auto iso = readIsoDateTime(text))
        return iso;
    const QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    // A time of day alone stands on the zero date.
    const QTime timeOnly = parseTime(s);
    if (timeOnly.isValid())
        return QDateTime(kZeroDay, timeOnly, Qt::UTC);
    // Date and time are split at the first space, or at a "T" in position 10 when there is no
    // space. Without a split the whole text must be a date, and it is read as midnight.
    qsizetype split = s.indexOf(QLatin1Char(' '));
    if (split < 0 && s.size() > 10 && s.at(10) == QLatin1Char('T'))
        split = 10;
    const QDate date = parseDate(split < 0 ? s : s.left(split));
    if (!date.isValid())
        return std::nullopt;
    if (split < 0)
        return QDateTime(date, QTime(0, 0), Qt::UTC);
    const QTime time = parseTime(s.mid(split + 1).trimmed());
    if (!time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

bool cGameTime::IsTransfered() const {
    // For example, Transfered 3 and LastTransfered 2 count as sent; SetToTransfer makes both 3,
    // and the entry is due again.
    const auto date = ReadDateTime(mLastUpdate);
    return date && !(date->date() == kZeroDay && date->time() == QTime(0, 0)) &&
           mLastTransfered < mTransfered;
}

bool cGameTime::IsNeverTransfered() const {
    // An error reply is neither sent nor never sent, so it gives false here and false in
    // IsTransfered.
    const auto date = ReadDateTime(mLastUpdate);
    if (date)
        return date->date() == kZeroDay && date->time() == QTime(0, 0);
    return mLastUpdate == QLatin1String("-");
}

bool cGameTime::IsNotAssigned() const {
    // Zeit -1 is the marker set for an incident that waits for its event.
    return mZeitTyp == GameTimeIncident && mZeit == -1 && !mIsDeleted && !IsTransfered();
}

bool cGameTime::CanBeTransfered() const {
    // Status changes and highlights are sent without a game time.
    if (mZeitTyp == GameTimeIncident &&
        (mAktionsTyp == GameActionStatus || mAktionsTyp == GameActionHighlight))
        return true;
    return !IsNotAssigned();
}

// setZeit and setAktionsTyp mark the entry changed. An action already set is kept, and
// setIsDeleted(false) does not mark the entry for sending.
void cGameTime::Assign(qint16 nAbsTime, quint8 nAction) {
    setZeit(nAbsTime);
    if (mAktionsTyp == GameActionNone)
        setAktionsTyp(nAction);
    setIsDeleted(false);
}

void cGameTime::SetIsTransfered() {
    // After a send, LastTransfered holds the old count and Transfered is one higher, so
    // IsTransfered holds until SetToTransfer copies the count across.
    mLastTransfered = mTransfered;
    mTransfered = qint16(mTransfered + 1);
}

// The column list and the values must stay in the same order. UniqueID is quoted here, and
// LastUpdate is quoted by lastUpdateValue when it needs it.
QString cGameTime::InsertSql(qint32 lMatch) const {
    return QStringLiteral(
               "INSERT INTO tbSpielZeit ( Spiel, ZeitTyp, Zeit, Periode, RealZeitUTC, Status, "
               "AktionsTyp, UniqueID, LastUpdate, IsDeleted, Transfered, LastTransfered) VALUES (") +
           QString::number(lMatch) + QLatin1Char(',') + QString::number(mZeitTyp) + QLatin1Char(',') +
           QString::number(mZeit) + QLatin1Char(',') + QString::number(mPeriodeNr) + QLatin1Char(',') +
           utcLiteral(mRealZeit) + QLatin1Char(',') + QString::number(mStatus) + QLatin1Char(',') +
           QString::number(mAktionsTyp) + QStringLiteral(",'") + SQLStr(mUniqueID) + QStringLiteral("',") +
           lastUpdateValue(mLastUpdate) + QLatin1Char(',') + Vellacor_lib::SQLBool(mIsDeleted) +
           QLatin1Char(',') + QString::number(mTransfered) + QLatin1Char(',') +
           QString::number(mLastTransfered) + QLatin1Char(')');
}

// The row is found by UniqueID, and Spiel is left as it is stored.
QString cGameTime::UpdateSql() const {
    return QStringLiteral("UPDATE tbSpielZeit SET ZeitTyp = ") + QString::number(mZeitTyp) +
           QStringLiteral(",Zeit = ") + QString::number(mZeit) + QStringLiteral(",Periode = ") +
           QString::number(mPeriodeNr) + QStringLiteral(",RealZeitUTC = ") + utcLiteral(mRealZeit) +
           QStringLiteral(",Status = ") + QString::number(mStatus) + QStringLiteral(",AktionsTyp = ") +
           QString::number(mAktionsTyp) + QStringLiteral(",LastUpdate = ") + lastUpdateValue(mLastUpdate) +
           QStringLiteral(",IsDeleted = ") + Vellacor_lib::SQLBool(mIsDeleted) +
           QStringLiteral(",Transfered = ") + QString::number(mTransfered) +
           QStringLiteral(",LastTransfered = ") + QString::number(mLastTransfered) +
           QStringLiteral(" WHERE UniqueID = '") + SQLStr(mUniqueID) + QLatin1Char('\'');
}

QString cGameTime::DeleteSql() const {
    return QStringLiteral("DELETE FROM tbSpielZeit WHERE UniqueID = '") + SQLStr(mUniqueID) +
           QLatin1Char('\'');
}

// Only the three transfer columns are written; the other columns keep their stored values.
QString cGameTime::TransferStateSql() const {
    return QStringLiteral("UPDATE tbSpielZeit SET LastUpdate = ") + lastUpdateValue(mLastUpdate) +
           QStringLiteral(",Transfered = ") + QString::number(mTransfered) +
           QStringLiteral(",LastTransfered = ") + QString::number(mLastTransfered) +
           QStringLiteral(" WHERE UniqueID = '") + SQLStr(mUniqueID) + QLatin1Char('\'');
}

bool cGameTime::Execute(const QString& procedure, const std::function<QString()>& buildSql) {
    QString sql;
    bool ok = false;
    try {
        // The statement is built inside the try, so a conversion error in utcLiteral is logged
        // like a failed execution, with an empty SQL text.
        sql = buildSql();
        // A database of an older season gets the log's table with its first write.
        ok = Vellacor_lib::EnsureGameTimeTable() && DB().ExeSQL(sql);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cGameTime: ") + procedure + QStringLiteral(" (SQL='") + sql +
                     QStringLiteral("', LastUpdate='") + mLastUpdate + QStringLiteral("')"),
                 e);
        // A row that could not be written must not be left out of a log that is saved as a whole.
        DB().FailTransaction();
    }
    if (!ok)
        MsgBox(LoadResString(5009), vbOKOnly | vbExclamation);
    return ok;
}

// This always inserts, whatever the state; cGameTimes::Save calls it for every entry after
// deleting all of the match's rows.
bool cGameTime::Update(std::optional<qint32> lMatch) {
    const bool ok =
        Execute(QStringLiteral("Update"), [&] { return InsertSql(lMatch ? *lMatch : CurrentMatch().Nr()); });
    if (ok)
        setChanged(csUnchanged);
    return ok;
}

void cGameTime::Save() {
    // State 1, a new entry that was never filled, is not written.
    switch (mChanged) {
    case csNewChanged:
        if (Execute(QStringLiteral("Save"), [&] { return InsertSql(CurrentMatch().Nr()); }))
            setChanged(csUnchanged);
        break;
    case csChanged:
        if (Execute(QStringLiteral("Save"), [&] { return UpdateSql(); }))
            setChanged(csUnchanged);
        break;
    case csDelete:
        // The state stays 4: the log drops such entries from its list.
        Execute(QStringLiteral("Save"), [&] { return DeleteSql(); });
        break;
    default:
        break;
    }
}

bool cGameTime::SaveTransferState() {
    // States 3 and 2 write the whole row, transfer columns included. Success is read back from the
    // state because Save returns nothing.
    if (mChanged == csNewChanged || mChanged == csChanged) {
        Save();
        return mChanged == csUnchanged;
    }
    return Execute(QStringLiteral("SaveTransferState"), [&] { return TransferStateSql(); });
}

// The state becomes 4 even when the delete then fails.
void cGameTime::Delete() {
    setChanged(csDelete);
    Save();
}
