/*
 * Database side of locally created players. A temporary licence is built as "999", then the three
 * club digits, then a running number one past the highest number already taken in that range. A
 * licence is put on a roster by a delete followed by an insert inside one transaction. A temporary
 * card is inserted only when the player has no card row yet. The origin and number-parsing helpers
 * touch no database.
 */
#include "ui/lineup/LocalPlayers.h"

#include "core/VbError.h"
#include "core/Vellacor_lib_general.h"
#include "db/cDB.h"
#include "model/Vellacor_lib_rules.h"

namespace LocalPlayers {

QString ClubDigits(qint32 clubCode) {
    return Vellacor_lib::PadLeftZeros(clubCode, 3);
}

std::optional<qint32> NextTemporaryLicence(qint32 clubCode) {
    const QString prefix = QStringLiteral("999") + ClubDigits(clubCode);
    // The last running number is searched too, so that a full club is recognised.
    const ScopedRecordset rs(
        QStringLiteral("SELECT MAX(LizenzNr) AS MaxNr FROM tbSpieler WHERE LizenzNr > ") + prefix +
        QStringLiteral("000 AND LizenzNr <= ") + prefix + QStringLiteral("999"));
    if (rs.h < 0)
        throw VbError(VbErr::ObjectNotSet);
    const QVariant highest = rs.GetField(QStringLiteral("MaxNr"));
    qint32 running = 1;
    if (highest.isValid() && !highest.isNull()) {
        // Example: club 42 searches above 999042000 up to 999042999; a highest of 999042017 gives
        // 17 + 1 = 18, so the result is 999042018. With no row in range MAX is NULL and the
        // running number stays 1.
        running = int(highest.toLongLong() % 1000) + 1;
        // A highest running number of 999 gives 1000, which has no three-digit form.
        if (running > 999)
            return std::nullopt;
    }
    return (prefix + Vellacor_lib::PadLeftZeros(running, 3)).toInt();
}

bool LinkPlayer(qint32 team, qint32 licence, qint32 jersey) {
    const auto n = [](qint64 v) { return QString::number(v); };
    // Both statements fall in one transaction. The delete first leaves one row per player and team
    // even when he was already on the roster.
    cDBTransaction tx;
    DB().ExeSQL(QStringLiteral("DELETE FROM tbTeam_Spieler WHERE Spieler = ") + n(licence) +
                QStringLiteral(" AND Team = ") + n(team) + QLatin1Char(';'));
    DB().ExeSQL(QStringLiteral("INSERT INTO tbTeam_Spieler ( Team, Spieler, SpielerNr ) VALUES ( ") +
                n(team) + QLatin1Char(',') + n(licence) + QLatin1Char(',') + n(jersey) +
                QStringLiteral(");"));
    return tx.Commit();
}

bool WriteTemporaryCard(qint32 licence, qint16 season, qint32 club) {
    const QString nr = QString::number(licence);
    {
        const ScopedRecordset rs(QStringLiteral("SELECT Nr FROM tbSpielerkarte WHERE Spieler = ") + nr);
        // A failed query and an existing card row both give false, so no second card is written
        // from here.
        if (rs.h < 0 || !rs.Eof())
            return false;
    }
    // The card's Nr is the licence number itself; the type is always 2 and the class is left NULL.
    return DB().ExeSQL(QStringLiteral("INSERT INTO tbSpielerkarte (Nr,Spieler,Saison,Typ,ClubNr,RQ_KlasseNr) "
                                      "VALUES (") +
                       nr + QLatin1Char(',') + nr + QLatin1Char(',') + QString::number(season) +
                       QStringLiteral(",2,") + QString::number(club) + QStringLiteral(",NULL)"));
}

void NewPlayerOrigin(bool foreigner, qint16& land, qint16& auslandTyp) {
    land = foreigner ? 0 : Vellacor_lib::DomesticCountry;
    auslandTyp = foreigner ? 2 : 1;
}

std::optional<qint64> WholeNumber(const QString& text) {
    bool ok = false;
    // Surrounding blanks are ignored. Empty text, a lone sign, a fraction or a value beyond 64
    // bits makes toLongLong fail.
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace LocalPlayers
