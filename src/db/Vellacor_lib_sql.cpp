/*
 * Builds pieces of Jet SQL text from values: date literals, Boolean literals, apostrophe-doubled
 * text and pipe escapes. The date and text builders log any exception and give the empty text,
 * while the pipe escape lets its errors reach the caller.
 */
#include "db/Vellacor_lib_sql.h"

#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"

namespace Vellacor_lib {

QString sDateSQL(const QDateTime& d, bool withSeconds) {
    try {
        if (!d.isValid())
            throw VbError(VbErr::TypeMismatch, VbErrorText(VbErr::TypeMismatch));
        const QDate date = d.date();
        const QTime time = d.time();
        // Hours and minutes are not padded, so 9:05 becomes 9:5; only the year is padded to four
        // digits.
        QString s = QStringLiteral("#%1/%2/%3 %4:%5")
                        .arg(date.month())
                        .arg(date.day())
                        .arg(date.year(), 4, 10, QLatin1Char('0'))
                        .arg(time.hour())
                        .arg(time.minute());
        if (withSeconds)
            s += QStringLiteral(":%1").arg(time.second());
        return s + QLatin1Char('#');
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Vellacor_lib: sDateSQL"), e);
        return QString();
    }
}

QString SQLBool(bool b) {
    return b ? QStringLiteral("-1") : QStringLiteral("0");
}

QString SQLStr(const QVariant& v) {
    try {
        QString s = Vb::CStr(v);
        s.replace(QLatin1Char('\''), QStringLiteral("''"));
        return s;
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Vellacor_Lib: SQLStr"), e);
        return QString();
    }
}

QVariant SQLEscapePipe(QVariant& v) {
    QString s = Vb::CStr(v);
    s.replace(QLatin1Char('|'), QStringLiteral("' & chr(124) & '"));
    v = s;
    return v;
}

} // namespace Vellacor_lib
