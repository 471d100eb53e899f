/*
 * Stores an official's address in tbAdresse on demand. Update first sets the role flag for the
 * type. An address without a number then takes the number of a row that matches its upper-cased
 * "Name, Vorname", or else the next free number. That row is written by INSERT, or by renumbering
 * a name-matched row that has Nr 0. Exceptions are logged and reported with message 5009.
 */
#include "model/cAdress.h"

#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_sql.h"
#include "db/cDB.h"
#include "model/RowReader.h"

using Vellacor_lib::SQLStr;

namespace {
// Booleans are written as the literals True and False that the SQL statements below embed.
QString FlagWord(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}
} // namespace

void cAdress::Update(quint8 nType) {
    if (nType > 3)
        return;
    try {
        // Type 0 sets no flag but still goes on to the database step.
        if (nType == 1)
            Schiedsrichter = true;
        else if (nType == 2)
            Punktrichter = true;
        else if (nType == 3)
            Zeitnehmer = true;
        // An address that already has a number is not looked up or written; the new role flag
        // stays in memory only.
        if (Nr != 0)
            return;

        // The name is matched case-insensitively through the joined upper-cased form; e.g. Name
        // "Muster" and Vorname "Hans" give "MUSTER, HANS".
        const QString byName = QStringLiteral("UCASE(Name) & ', ' & UCASE(Vorname) ='") +
                               SQLStr(Name.toUpper() + QStringLiteral(", ") + Vorname.toUpper()) +
                               QLatin1Char('\'');
        const QVariant found = RowReader::FirstValue(QStringLiteral("SELECT * FROM tbAdresse WHERE ") +
                                                         byName + QLatin1Char(';'),
                                                     QStringLiteral("Nr"));
        const bool exists = !Vb::IsEmpty(found);
        // A found row whose Nr is 0 falls through: instead of an INSERT, it gets the new number by
        // the UPDATE below.
        if (exists && Vb::CLng(found) != 0) {
            Nr = Vb::CLng(found);
            return;
        }

        // The first address of an empty table gets number 1.
        const QVariant maxNr = RowReader::FirstValue(
            QStringLiteral("SELECT MAX(Nr) as NewNr FROM tbAdresse;"), QStringLiteral("NewNr"));
        // An empty table makes MAX return Null, so Nr becomes 1; with 41 as the highest number, Nr
        // becomes 42.
        Nr = (Vb::IsEmpty(maxNr) || Vb::IsNull(maxNr) ? 0 : Vb::CLng(maxNr)) + 1;

        const QString flags = FlagWord(Schiedsrichter) + QLatin1Char(',') + FlagWord(Punktrichter) +
                              QLatin1Char(',') + FlagWord(Zeitnehmer);
        bool written;
        if (!exists) {
            written = DB().ExeSQL(
                QStringLiteral("INSERT INTO tbAdresse( Nr, Name, Vorname, Schiedsrichter, Punktrichter, "
                               "Zeitnehmer ) VALUES ( %1,'%2','%3',%4);")
                    .arg(Nr)
                    .arg(SQLStr(Name), SQLStr(Vorname), flags));
        } else {
            // The row found by the name carries number 0: it takes the new number.
            written = DB().ExeSQL(
                QStringLiteral("UPDATE tbAdresse SET Nr = %1, Name = '%2', Vorname = '%3', "
                               "Schiedsrichter = %4, Punktrichter = %5, Zeitnehmer = %6 WHERE Nr = 0 AND ")
                    .arg(Nr)
                    .arg(SQLStr(Name), SQLStr(Vorname), FlagWord(Schiedsrichter), FlagWord(Punktrichter),
                         FlagWord(Zeitnehmer)) +
                byName + QLatin1Char(';'));
        }
        // A statement that failed (and said so) leaves the address without a row, so a later Update writes
        // it.
        if (!written)
            Nr = 0;
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cAdress: Update"), e);
        MsgBox(LoadResString(5009), vbOKOnly | vbExclamation);
    }
}
