/*
 * Loads training contracts from tbAusbildungsvertrag into the collection and answers whether one
 * binds the player to a club on a game day. Load reads one player's rows. LoadEach reads the rows
 * of all distinct players in one pass and hands each list only its own player's rows. Every row
 * passes through AddRow, which converts the fields, and then through Add, which builds the
 * contract and appends it.
 */
#include "rules/cContracts.h"

#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "db/cDB.h"
#include "model/RowReader.h"
#include "model/cMatch.h"

cContracts::Ptr cContracts::Add(qint32 Nr, qint32 Spieler, qint32 Club, const QDateTime& VertragsEnde,
                                quint8 VertragsTyp, const QString& sKey) {
    auto c = std::make_shared<cContract>();
    c->setNr(Nr);
    c->setSpieler(Spieler);
    c->setClub(Club);
    c->setVertragsEnde(VertragsEnde);
    c->setVertragsTyp(VertragsTyp);
    return Append(c, sKey);
}

namespace {

const QString LogText = QStringLiteral("cContracts: Load");

// The contracts of the players whose condition is given (" = 5", " IN (5,7)"), each player's in the order
// they were stored.
QString ContractsStatement(const QString& players) {
    // The condition is appended after "Spieler", so " = 5" gives WHERE (Spieler = 5).
    return QStringLiteral("SELECT Nr, Spieler, Club, VertragsEnde, VertragsTyp FROM tbAusbildungsvertrag "
                          "WHERE (Spieler") +
           players + QStringLiteral(") ORDER BY Spieler, rowid");
}

} // namespace

void cContracts::Load(qint32 playerNr) {
    RowReader::ForEachRowByName(ContractsStatement(QStringLiteral(" = ") + QString::number(playerNr)),
                                LogText, [this](const RowReader::Field& field) { AddRow(field); });
}

void cContracts::LoadEach(const QList<std::pair<std::shared_ptr<cContracts>, qint32>>& lists) {
    const RowReader::KeyedRows rows(RowReader::DistinctKeys(lists), ContractsStatement, "Spieler",
                                    {"Nr", "Spieler", "Club", "VertragsEnde", "VertragsTyp"}, LogText);
    for (const auto& [list, player] : lists)
        rows.ForEachRowOf(player, LogText, [&list](const RowReader::Field& field) { list->AddRow(field); });
}

void cContracts::AddRow(const RowReader::Field& field) {
    const qint32 nr = Vb::CLng(field("Nr"));
    const qint32 spieler = Vb::CLng(field("Spieler"));
    const qint32 club = Vb::CLng(field("Club"));
    const QVariant end = field("VertragsEnde");
    // A row without an end date throws instead of adding a contract that has none.
    if (Vb::IsNull(end))
        throw VbError(VbErr::InvalidUseOfNull);
    const QDateTime vertragsEnde = MatchField::Date(end);
    const quint8 typ = Vb::CByte(field("VertragsTyp"));
    Add(nr, spieler, club, vertragsEnde, typ);
}

bool cContracts::HasValidContract(qint32 lClub, const QDateTime& gameDate) const {
    // The comparison is with midnight of the game day, so a contract ending on 1 March 2025 00:00
    // still holds for a game at 19:30 that day.
    const QDateTime gameDay(gameDate.date(), QTime(0, 0));
    for (const auto& c : mCol.NewEnum())
        if (c->VertragsEnde() >= gameDay && c->Club() == lClub)
            return true;
    return false;
}
