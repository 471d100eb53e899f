#pragma once
// The suspensions of one player that are in force on the day of the open game, whatever their class: game
// suspensions first, then time suspensions, each by start. Load appends without emptying the list.
#include "model/ListOf.h"
#include "model/RowReader.h"
#include "rules/cSperre.h"

#include <QDateTime>
#include <QString>
#include <memory>

class cSperren : public ListOf<cSperre> {
public:
    using Ptr = std::shared_ptr<cSperre>;

    // Appends a suspension, under the key when it is not empty; a key in the list already throws
    // VbError(457) and adds nothing. An invalid end stands for none.
    Ptr Add(qint16 Typ, const QString& Grund, qint32 Nr, qint32 KlasseNr, const QString& KlasseName,
            const QDateTime& Beginn, const QDateTime& Ende, qint16 Anzahl, qint16 AnzahlAktuell,
            const QString& sKey = QString());
    // Appends the player's (tbSperre.SpielerNr) suspensions in force on the open game's day, counted from
    // its 00:00: a game suspension from its start while not all games are served, a time suspension from
    // its start to its end; only of classes in tbKlasse. A row without reason, class name or served games
    // is taken with "" or 0 and logged; any other failure is logged ("cSperren: Load") and ends the load
    // with the suspensions read so far.
    void Load(qint32 playerNr);
    // Load for many lists at once, with one statement for all their players: each list gets what
    // Load(player) would append to it, in the same order, with the same failures and log lines.
    static void LoadEach(const QList<std::pair<std::shared_ptr<cSperren>, qint32>>& lists);
    // Removes every entry, from the last to the first.
    void RemoveAll() { mCol.RemoveAll(); }
    // Judged against today (not the game): the Nr of the last entry when it is a game suspension or a time
    // suspension whose days include today, else 0. A time suspension without end counts as ended.
    qint32 IsPlayerBlocked() const;

private:
    // Appends the suspension of a stored row, logging the columns it lacks.
    void AddRow(const RowReader::Field& field);
};
