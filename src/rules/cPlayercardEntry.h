#pragma once
// The games that a player played on one card in one class for one team.
#include <QtGlobal>

class cPlayercardEntry {
public:
    // The team the games were played for (tbTeam.Nr).
    qint32 Team = 0;
    // The number of games; an entry "has games" when it is above 0.
    qint16 Anzahl = 0;
    // The class of the games (a smaller number is a higher class) and its category.
    qint16 KlasseNr = 0;
    qint16 KategorieNr = 0;
};
