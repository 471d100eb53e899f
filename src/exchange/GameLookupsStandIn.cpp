/*
 * Answers three look-ups against the local game tables, each with one read-only query through
 * ScopedRecordset. Each function catches a std::exception, writes it to the log under its own
 * label and returns a fixed fallback instead of passing the error on. The queries depend on the
 * shared VirtualMode and LanguageSuffix, so these must be set before any call.
 */
#include "exchange/GameLookupsStandIn.h"

#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_sql.h"
#include "db/cDB.h"

namespace Vellacor_lib {

qint32 GetMatchNr(const QString& sLeitzahl) {
    try {
        const ScopedRecordset rs(
            QStringLiteral("SELECT Nr FROM tbSpiel WHERE Leitzahl = %1 ORDER BY Nr").arg(SQLStr(sLeitzahl)));
        // ORDER BY Nr puts the lowest number first, so a code held by several games yields the
        // smallest Nr.
        return rs.Eof() ? -1 : rs.GetField(QStringLiteral("Nr")).toInt();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Modul: GetMatchNr"), e);
        return 0;
    }
}

bool CheckVirtualGame(const QString& sLeitzahl) {
    if (sLeitzahl.isEmpty())
        return false;
    try {
        const QString range =
            VirtualMode ? QStringLiteral("AND Liga BETWEEN ") : QStringLiteral("AND Liga NOT BETWEEN ");
        // The %2 text ends in BETWEEN or NOT BETWEEN and the bounds follow it. An empty recordset
        // therefore means that no game with the code lies in the leagues of the current mode.
        const ScopedRecordset rs(QStringLiteral("SELECT Nr FROM tbSpiel WHERE Leitzahl = %1 %2 70 AND 79")
                                     .arg(SQLStr(sLeitzahl), range));
        return rs.Eof();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Vellacor_Lib: CheckVirtualGame"), e);
        return false;
    }
}

QString GetGameLeague(qint32 nNr) {
    try {
        // The column name is built once and used for both the SELECT list and the read, so both
        // follow the language suffix.
        const QString name = QStringLiteral("Name") + LanguageSuffix;
        const ScopedRecordset rs(
            QStringLiteral("SELECT tbLiga.KlasseNr,tbLiga.%1,tbSpiel.Gruppe FROM tbLiga INNER "
                           "JOIN tbSpiel ON tbSpiel.Liga = tbLiga.Nr WHERE tbSpiel.Nr = %2")
                .arg(name)
                .arg(nNr));
        return rs.Eof() ? QString() : rs.GetField(name).toString();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Vellacor_Lib: GetGameLeague"), e);
        return QString();
    }
}

} // namespace Vellacor_lib
