/*
 * Fills a player's suspension list from tbSperre. One statement selects the rows in force on the
 * open game's day, and AddRow turns each row into a cSperre through Add. IsPlayerBlocked later
 * judges the list against today. Load reads one player; LoadEach runs one statement for many
 * players and hands each list the rows of its own player.
 */
#include "rules/cSperren.h"

#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_sql.h"
#include "db/cDB.h"
#include "model/RowReader.h"
#include "model/cMatch.h"

#include <QStringList>

// Each field is stored as given; the key and its duplicate check are left to Append.
cSperren::Ptr cSperren::Add(qint16 Typ, const QString& Grund, qint32 Nr, qint32 KlasseNr,
                            const QString& KlasseName, const QDateTime& Beginn, const QDateTime& Ende,
                            qint16 Anzahl, qint16 AnzahlAktuell, const QString& sKey) {
    auto s = std::make_shared<cSperre>();
    s->setTyp(Typ);
    s->setGrund(Grund);
    s->setNr(Nr);
    s->setKlasseNr(KlasseNr);
    s->setKlasseName(KlasseName);
    s->setBeginn(Beginn);
    s->setEnde(Ende);
    s->setAnzahl(Anzahl);
    s->setAnzahlAktuell(AnzahlAktuell);
    return Append(s, sKey);
}

namespace {

// Both loads log under this text, so a failure reads the same whichever way the list was filled.
const QString LogText = QStringLiteral("cSperren: Load");

// The suspensions in force on the open game's day of the players whose condition is given (" = 5",
// " IN (5,7)"), each player's game suspensions first, then his time suspensions, each by start (suspensions
// that start together in the order they were stored).
QString SuspensionsStatement(const QString& players, const QString& order) {
    // The day is taken at 00:00, so a suspension that starts at 14:00 on the game's day is left
    // out, while one ending at 00:00 that day is kept.
    const QString d = Vellacor_lib::sDateSQL(QDateTime(CurrentMatch().Anfang().date(), QTime(0, 0)));
    // A missing end comes back as 0, which AddRow reads as no end.
    return QStringLiteral("SELECT tbKlasse.Name") + LanguageSuffix +
           QStringLiteral(
               " As KlasseName, tbSperre.Nr, tbSperre.SpielerNr, tbSperre.Typ, tbSperre.AnzahlAktuell, "
               "tbSperre.Grund, tbSperre.KlasseNr, tbSperre.Beginn, IIF(ISNULL(tbSperre.Ende),0,"
               "tbSperre.Ende) As Ende, IIF(ISNULL(tbSperre.Anzahl),0,tbSperre.Anzahl) As Anzahl FROM "
               "tbSperre INNER JOIN tbKlasse ON tbSperre.KlasseNr = tbKlasse.Nr WHERE (tbSperre.SpielerNr"
               "%1) AND ((tbSperre.Typ = 1 AND tbSperre.Beginn <= %2 AND tbSperre.Anzahl > "
               "tbSperre.AnzahlAktuell) OR (tbSperre.Typ = 2 AND tbSperre.Beginn <= %2 AND tbSperre.Ende "
               ">= %2 )) ORDER BY %3tbSperre.Typ, tbSperre.Beginn, tbSperre.rowid, tbKlasse.rowid")
               .arg(players, d, order);
}

} // namespace

// With an empty order the one player's rows sort by type first.
void cSperren::Load(qint32 playerNr) {
    RowReader::ForEachRowByName(
        SuspensionsStatement(QStringLiteral(" = ") + QString::number(playerNr), QString()), LogText,
        [this](const RowReader::Field& field) { AddRow(field); });
}

// Ordering by SpielerNr first keeps each player's rows together, in the order Load would give
// them.
void cSperren::LoadEach(const QList<std::pair<std::shared_ptr<cSperren>, qint32>>& lists) {
    const RowReader::KeyedRows rows(
        RowReader::DistinctKeys(lists),
        [](const QString& players) {
            return SuspensionsStatement(players, QStringLiteral("tbSperre.SpielerNr, "));
        },
        "SpielerNr",
        {"KlasseName", "Nr", "SpielerNr", "Typ", "AnzahlAktuell", "Grund", "KlasseNr", "Beginn", "Ende",
         "Anzahl"},
        LogText);
    // Rows are handed out per pair, so two lists of the same player each get that player's rows.
    for (const auto& [list, player] : lists)
        rows.ForEachRowOf(player, LogText, [&list](const RowReader::Field& field) { list->AddRow(field); });
}

void cSperren::AddRow(const RowReader::Field& field) {
    // A missing reason, class name or count of served games must not hide the suspension from the
    // eligibility check: read as "" or 0, and logged.
    QStringList nulls;
    // Records each column that came back null, for the single log line below.
    const auto text = [&](const char* name) {
        const QVariant v = field(name);
        if (Vb::IsNull(v))
            nulls << QString::fromLatin1(name);
        return RowReader::TextOrEmpty(v);
    };
    const qint16 typ = Vb::CInt(field("Typ"));
    const QString grund = text("Grund");
    const qint32 nr = Vb::CLng(field("Nr"));
    const qint32 klasseNr = Vb::CLng(field("KlasseNr"));
    const QString klasseName = text("KlasseName");
    const QDateTime beginn = MatchField::Date(field("Beginn"));
    // The statement gives 0 for a suspension without end.
    const QVariant endValue = field("Ende");
    // Only a numeric 0 means no end; a stored date goes through MatchField::Date.
    const QDateTime ende =
        Vb::IsNumberType(endValue) && endValue.toLongLong() == 0 ? QDateTime() : MatchField::Date(endValue);
    const qint16 anzahl = Vb::CInt(field("Anzahl"));
    const QVariant servedValue = field("AnzahlAktuell");
    if (Vb::IsNull(servedValue))
        nulls << QStringLiteral("AnzahlAktuell");
    const qint16 served = Vb::IsNull(servedValue) ? 0 : Vb::CInt(servedValue);
    // Example: suspension 12 with neither reason nor served games logs "cSperren: Load -
    // suspension 12 without Grund, AnzahlAktuell", the names in the order they were read.
    if (!nulls.isEmpty())
        LogWrite(LogText + QStringLiteral(" - suspension %1 without %2").arg(nr).arg(nulls.join(", ")));
    Add(typ, grund, nr, klasseNr, klasseName, beginn, ende, anzahl, served);
}

// Each pass overwrites the result, so only the last entry decides; a game suspension, or a time
// suspension without a valid start, keeps its Nr. Example: a last time suspension from the 1st to
// the 10th, with today the 12th, gives 0 whatever came before.
qint32 cSperren::IsPlayerBlocked() const {
    const QDate today = Now().date();
    // A time suspension without end reads as the zero date: it has ended.
    const QDate zeroDate(1899, 12, 30);
    qint32 result = 0;
    for (const auto& s : mCol.NewEnum()) {
        result = s->Nr();
        if (s->Typ() == 2 && s->Beginn().isValid()) {
            const QDate end = s->Ende().isValid() ? s->Ende().date() : zeroDate;
            if (s->Beginn() > today || end < today)
                result = 0;
        }
    }
    return result;
}
