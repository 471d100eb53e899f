#pragma once
// An age category with the birth years it admits in the current season.
#include <QtGlobal>

class cCategorie {
public:
    // The mode of the youth configuration row (kept, not used).
    qint16 Modus = 0;
    // The earliest birth year admitted (the oldest players, the smaller number); 0 = no bound.
    qint16 MaxJahrgang = 0;
    // The latest birth year admitted (the youngest players, the larger number); 0 = no bound.
    qint16 MinJahrgang = 0;
    // tbKategorie.Nr
    qint32 Nr = 0;
};
