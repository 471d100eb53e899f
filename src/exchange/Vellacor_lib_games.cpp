/*
 * Each function builds one SQL statement on tbSpiel, passing a code through SQLStr before it goes
 * between quotes, and reads the result through a ScopedRecordset inside a try block. A thrown
 * std::exception is logged under the function's own label, and the function then returns its
 * fallback value. The functions share no state, and PlayerPermissionsReliable is only defined
 * here.
 */
#include "exchange/Vellacor_lib_games.h"

#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_sql.h"
#include "db/cDB.h"

namespace Vellacor_lib {

bool PlayerPermissionsReliable = true;

qint32 GetMatchNr(const QString& code) {
    qint32 result = 0;
    try {
        ScopedRecordset rs(
            QStringLiteral("SELECT Nr FROM tbSpiel WHERE Leitzahl = '%1' ORDER BY Nr").arg(SQLStr(code)));
        // ORDER BY Nr puts the lowest Nr in the first row. An empty result gives -1, while a
        // thrown query leaves result at its initial 0.
        result = rs.Eof() ? -1 : Vb::CLng(rs.GetField(QStringLiteral("Nr")));
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Modul: GetMatchNr"), e);
    }
    return result;
}

bool CheckVirtualGame(const QString& code) {
    if (code.isEmpty())
        return false;
    try {
        const QString mode =
            VirtualMode ? QStringLiteral("AND Liga BETWEEN ") : QStringLiteral("AND Liga NOT BETWEEN ");
        ScopedRecordset rs(QStringLiteral("SELECT Nr FROM tbSpiel WHERE Leitzahl = '%1' ").arg(SQLStr(code)) +
                           mode + QStringLiteral("70 AND 79"));
        return rs.Eof();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Vellacor_Lib: CheckVirtualGame"), e);
    }
    return false;
}

QString GetGameLeague(qint32 gameNr) {
    try {
        const QString nameColumn = QStringLiteral("Name") + LanguageSuffix;
        ScopedRecordset rs(
            QStringLiteral("SELECT tbLiga.KlasseNr,tbLiga.%1,tbSpiel.Gruppe FROM tbLiga INNER JOIN "
                           "tbSpiel ON tbSpiel.Liga = tbLiga.Nr WHERE tbSpiel.Nr = %2")
                .arg(nameColumn)
                .arg(gameNr));
        if (!rs.Eof()) {
            const QVariant name = rs.GetField(nameColumn);
            // A NULL name column gives an empty string instead of converting the null value.
            return name.isNull() ? QString() : Vb::CStr(name);
        }
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Vellacor_Lib: GetGameLeague"), e);
    }
    return QString();
}

bool IsProblemForPlayerPermissions(bool countAllDays) {
    bool result = false;
    try {
        // This turns Anfang into one comparable day number, year*10000 + month*100 + day, so that
        // games at different times of the same day fall into one group.
        const QString day = QStringLiteral("(YEAR(Anfang)*10000 + MONTH(Anfang)*100 + DAY(Anfang))");
        bool severalDays = false;
        bool typeOne = false;
        {
            ScopedRecordset rs(
                QStringLiteral("SELECT %1 AS GameDate, Typ FROM tbSpiel GROUP BY %1, Typ ORDER BY Typ")
                    .arg(day));
            // Every row is compared with the first row's day, and any difference sets severalDays.
            // Example: the rows (one day, Typ 0) and (same day, Typ 1) leave severalDays false and
            // set typeOne, so the result equals countAllDays.
            const QVariant reference = rs.Eof() ? QVariant() : rs.GetField(QStringLiteral("GameDate"));
            while (!rs.Eof()) {
                if (rs.GetField(QStringLiteral("GameDate")) != reference)
                    severalDays = true;
                if (rs.GetField(QStringLiteral("Typ")).toLongLong() == 1)
                    typeOne = true;
                if (severalDays && typeOne)
                    break;
                rs.MoveNext();
            }
        }
        result = (countAllDays || severalDays) && typeOne;
        if (result)
            MsgBox(LoadResString(10580).replace(QStringLiteral("{vbCrLf}"), QStringLiteral("\r\n")),
                   vbExclamation, LoadResString(10582));
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Vellacor_Lib: IsProblemForPlayerPermissions"), e);
    }
    return result;
}

} // namespace Vellacor_lib
