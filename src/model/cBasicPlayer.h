#pragma once
// A light reference to a player: his key, jersey number, display text and sort key, without the player
// record's data or lists. The player counters keep their quota lists of these.
#include <QString>

class cBasicPlayer {
public:
    cBasicPlayer() = default;
    cBasicPlayer(qint32 nr, qint16 spielerNr, QString bezeichnung, QString sortierung)
        : Nr(nr), SpielerNr(spielerNr), Bezeichnung(std::move(bezeichnung)),
          Sortierung(std::move(sortierung)) {}

    // The player's key (Nr of the player record).
    qint32 Nr = 0;
    // Jersey number.
    qint16 SpielerNr = 0;
    // Display text.
    QString Bezeichnung;
    // Sort key; it must not contain ";". The player record's key begins with the jersey number in three
    // digits.
    QString Sortierung;
};
