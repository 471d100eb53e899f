#pragma once
// A league class with its category, its neighbouring classes of the same category and its foreigner quota.
#include <QString>

class cClass {
public:
    QString Name;
    // The class before and after this one in the list when it has the same category; 0 = none.
    qint32 Down = 0;
    qint32 Up = 0;
    // tbKlasse.Nr
    qint32 Nr = 0;
    qint32 KategorieNr = 0;
    // Foreigner quota of the class.
    qint16 AuslandKontingent = 0;
};
