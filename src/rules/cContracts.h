#pragma once
// The training contracts of one player, kept with him; no rule consults them. Load appends without emptying
// the list.
#include "model/ListOf.h"
#include "model/RowReader.h"
#include "rules/cContract.h"

#include <QDateTime>
#include <QString>
#include <memory>

class cContracts : public ListOf<cContract> {
public:
    using Ptr = std::shared_ptr<cContract>;

    // Appends a contract, under the key when it is not empty; a key in the list already throws VbError(457)
    // and adds nothing.
    Ptr Add(qint32 Nr, qint32 Spieler, qint32 Club, const QDateTime& VertragsEnde, quint8 VertragsTyp,
            const QString& sKey = QString());
    // Appends the player's contracts. A row with a Null or a contract type outside 0 to 255 ends the load
    // with the log line "cContracts: Load"; the contracts read before it stay.
    void Load(qint32 playerNr);
    // Load for many lists at once, with one statement for all their players: each list gets what
    // Load(player) would append to it, with the same failures.
    static void LoadEach(const QList<std::pair<std::shared_ptr<cContracts>, qint32>>& lists);
    // Removes every entry, from the last to the first.
    void RemoveAll() { mCol.RemoveAll(); }
    // The player has a contract with the club that lasts at least to the day of the game (its 00:00; the
    // time of the game plays no part).
    bool HasValidContract(qint32 lClub, const QDateTime& gameDate) const;

private:
    // Appends the contract of a stored row; throws for a Null or a type outside 0 to 255.
    void AddRow(const RowReader::Field& field);
};
